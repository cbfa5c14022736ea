#pragma once

#include <QDateTime>
#include <QString>

namespace data {
class Connection;
}

namespace components {

// A sign-in user as PASSWORD..tbPasswordMain describes them.
struct SignInUser
{
    QString employeeId;
    QString lastName;
    QString firstName;
    QString middleName;
    QString initial;
    QString station;

    // "Lastname, FirstName MiddleName", trimmed.
    QString fullName() const;
};

// The sign-in rules on the shared connection. Every value is a bound parameter; no access code
// is ever written, logged or shown: it goes only, scrambled, to the check and store procedures.
namespace signin {

// Failures in a row that lock an id, and for how long.
constexpr int maxFailures = 5;
constexpr int lockMinutes = 5;

// Asks Station..sp_Check_User_Department_Access; true (and `user` filled) when the user may
// work for the department with that access code.
bool checkAccess(data::Connection &connection, const QString &userId, const QString &accessCode,
                 const QString &department, SignInUser *user = nullptr);

// Stores a new access code for an existing user (PASSWORD..sp_Set_User_Access_Code).
void setAccessCode(data::Connection &connection, const QString &userId, const QString &accessCode,
                   const QString &changedBy);

// True when at least one user has an access code (else it is the first start).
bool hasSignInUsers(data::Connection &connection);

// True while the id is locked: its last `maxFailures` attempts failed, the last one less than
// `lockMinutes` ago by the server's clock.
bool isLockedOut(data::Connection &connection, const QString &userId);

// One row of the sign-in log: id, workstation, server time, outcome. Never the typed secret.
void recordAttempt(data::Connection &connection, const QString &userId, bool signedIn);

// Adds the user (or renames an existing one) under the department and stores the access code,
// in one transaction. With `allRights`, the user gets every right of the rights catalogue.
void saveUser(data::Connection &connection, const SignInUser &user, const QString &department,
              const QString &accessCode, const QString &changedBy, bool allRights);

// The user's row, or an empty user when the id is unknown.
SignInUser loadUser(data::Connection &connection, const QString &userId);

// True when the code is one of the user's rights in STATION..tbNurseUserRights ("|1|2|...").
bool hasRight(data::Connection &connection, const QString &userId, const QString &right);

// The name of this workstation as the sign-in log records it.
QString workstationName();

} // namespace signin

} // namespace components
