#pragma once

#include "components/component.h"
#include "components/other_components.h"
#include "components/sign_in_store.h"

#include <memory>

class QWidget;

namespace components {

// The class library of the login component (its ORVANTACLASSES member).
class ClassLibrary
{
public:
    bool UseClasses = false;
    // Prepares the library's objects on the shared connection when UseClasses is set.
    void InitWithDB();
    std::shared_ptr<ORVANTACLASSES::clsCF4> clsCF4;
};

namespace Orvanta_User {

// The login component: signs the user in and holds the program's one database connection.
class clsCurrentuser : public Component
{
public:
    clsCurrentuser();
    ~clsCurrentuser() override;

    QString PasswordDeptCode; // the department whose users may sign in ("82")
    QWidget *hwndParentForm = nullptr;

    // The modal sign-in: opens the profile's database when no connection is there yet, offers
    // the first user's creation on a database where nobody can sign in, then asks for user id
    // and password. Connected() tells the outcome.
    void ShowMain();
    // Asks the signed-in user for the password again; true when it is confirmed.
    bool checkusersettings();
    // The last re-check was left with Cancel, Escape or the close box: no password was given,
    // so none was wrong.
    bool passwordCheckCancelled() const { return m_checkCancelled; }

    bool Connected() const { return m_signedIn; }
    // The embedded data folder could not be opened; the user has been told the file and the
    // cause, so no network failure is to be reported.
    bool DataFolderRefused() const { return m_dataFolderRefused; }
    data::Connection *sqlconnection() const { return m_connection; }
    QString EmployeeCode() const { return m_user.employeeId; }
    QString EmployeeName() const { return m_user.fullName(); }
    QString Initial() const { return m_user.initial; }
    QString Station() const { return m_user.station; }
    QString ServerName() const { return m_serverName; }
    QString Database() const { return m_database; }
    QString UserID() const { return m_databaseUser; }
    // Kept for the report runner's log-on signature: the database engines here take no
    // password from the program, so it is always empty.
    QString ServerPassword() const { return QString(); }
    ClassLibrary &ORVANTACLASSES() { return m_classes; }

    // Signs in on a connection the caller owns (tests, or a program that opened it itself)
    // instead of opening the profile's database.
    void useConnection(data::Connection *connection, const QString &serverName,
                       const QString &database = QString());

private:
    bool openProfileDatabase();
    bool offerFirstUser(QString *userId);

    std::unique_ptr<data::Connection> m_ownConnection;
    data::Connection *m_connection = nullptr;
    bool m_embedded = false;
    bool m_signedIn = false;
    bool m_dataFolderRefused = false;
    bool m_checkCancelled = false;
    SignInUser m_user;
    QString m_serverName;
    QString m_database;
    QString m_databaseUser;
    ClassLibrary m_classes;
};

} // namespace Orvanta_User

} // namespace components
