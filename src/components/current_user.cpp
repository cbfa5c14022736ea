/*
 * Signs a user in and publishes the connection the rest of the components share. ShowMain works on
 * a connection handed in through useConnection or opens the profile's database, offers to create a
 * first user where an embedded database has none, then runs the login dialog. Only an accepted
 * login marks the user signed in and sets the shared connection; checkusersettings later asks that
 * same user for the password again.
 */
#include "components/current_user.h"

#include "components/connection_profile.h"
#include "components/error_log.h"
#include "components/first_user_dialog.h"
#include "components/login_dialog.h"
#include "components/password_check_dialog.h"
#include "components/scramble.h"
#include "database/embedded_backend.h"
#include "database/procedures/components_sign_in.h"
#include "platform/data/db_error.h"
#include "platform/widgets/msgbox.h"

namespace components {

// May be called repeatedly: the object is created once, and each call hands it the shared
// connection of that moment, if there is one.
void ClassLibrary::InitWithDB()
{
    if (!UseClasses)
        return;
    if (!clsCF4)
        clsCF4 = createComObjectAs<ORVANTACLASSES::clsCF4>(QStringLiteral("ORVANTACLASSES.clsCF4"));
    if (clsCF4 && sharedConnection())
        clsCF4->InitConnection(*sharedConnection(), QString());
}

namespace Orvanta_User {

clsCurrentuser::clsCurrentuser() = default;

clsCurrentuser::~clsCurrentuser()
{
    // Clears the shared pointer only while it still names this object's connection, so one set by
    // somebody else stays in place.
    if (m_connection && sharedConnection() == m_connection)
        setSharedConnection(nullptr);
}

// The caller keeps ownership of the connection. Any database this object opened itself is
// released, and the user has to sign in again through ShowMain.
void clsCurrentuser::useConnection(data::Connection *connection, const QString &serverName,
                                   const QString &database)
{
    m_ownConnection.reset();
    m_connection = connection;
    m_embedded = connection && database::embeddedBackend(*connection) != nullptr;
    m_serverName = serverName;
    m_database = database;
    m_databaseUser.clear();
    m_signedIn = false;
}

bool clsCurrentuser::openProfileDatabase()
{
    const ConnectionProfile profile = readConnectionProfile();
    m_dataFolderRefused = false;
    try {
        // A failure of the early opening is rethrown here and lands in the same catch as a direct
        // one. The early result can be taken once, so a retry opens the database afresh.
        std::optional<OpenedDatabase> early = takeProfileDatabaseOpenedEarly(profile);
        OpenedDatabase opened = early ? std::move(*early) : openDatabase(profile);
        m_ownConnection = std::move(opened.connection);
        m_connection = m_ownConnection.get();
        m_embedded = opened.embedded;
        m_serverName = opened.serverName;
        m_database = opened.database;
        m_databaseUser = opened.userId;
        return true;
    } catch (const data::DbError &e) {
        failureBox(e, QStringLiteral("The database cannot be opened: ") + e.description(),
                   widgets::vbExclamation, QStringLiteral("Warning"));
        // The box named the folder's fault; no network is involved.
        m_dataFolderRefused = profile.kind == ConnectionProfile::Embedded;
        return false;
    }
}

// Writes userId only when a user was created; on false, ShowMain stops before the login dialog.
bool clsCurrentuser::offerFirstUser(QString *userId)
{
    const int answer = widgets::msgBox(
        QStringLiteral("No user can sign in to this database yet. Create the first user now?"),
        widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"));
    if (answer != widgets::vbYes)
        return false;
    frmFirstUser dialog(*m_connection, PasswordDeptCode, hwndParentForm);
    if (widgets::execModal(&dialog) != QDialog::Accepted)
        return false;
    *userId = dialog.createdUserId();
    return true;
}

void clsCurrentuser::ShowMain()
{
    m_signedIn = false;
    m_user = SignInUser();
    // After a failed opening m_connection is still null, so the next ShowMain tries again.
    if (!m_connection && !openProfileDatabase())
        return;
    QString firstUser;
    try {
        // Other databases skip this step and go straight to the login dialog.
        if (m_embedded) {
            loadScrambleSettings(*m_connection, true);
            if (!signin::hasSignInUsers(*m_connection) && !offerFirstUser(&firstUser))
                return;
        }
    } catch (const data::DbError &e) {
        failureBox(e, e.description(), widgets::vbCritical, QStringLiteral("Warning"));
        return;
    }
    frmLogin dialog(*m_connection, PasswordDeptCode, hwndParentForm);
    dialog.setUserId(firstUser);
    if (widgets::execModal(&dialog) != QDialog::Accepted)
        return;
    m_user = dialog.signedInUser();
    m_signedIn = true;
    m_connected = true;
    setSharedConnection(m_connection);
}

bool clsCurrentuser::checkusersettings()
{
    // False has three causes: nobody signed in, dialog cancelled, or password not confirmed. Only
    // cancelling sets m_checkCancelled, which is how a caller tells them apart.
    m_checkCancelled = false;
    if (!m_signedIn)
        return false;
    frmPasswordCheck dialog(*m_connection, PasswordDeptCode, m_user, hwndParentForm);
    if (widgets::execModal(&dialog) != QDialog::Accepted) {
        m_checkCancelled = true;
        return false;
    }
    return dialog.confirmed();
}

} // namespace Orvanta_User

} // namespace components
