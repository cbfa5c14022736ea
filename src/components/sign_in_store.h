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

// Every checked sign-in or access code goes through here: refused while the id is locked out,
// otherwise checked; either way one row is logged. The id is logged only when it names a user
// (people type their password into the id box), and an unknown id costs the same time.
enum class Access { Accepted, Refused, Locked };
Access attemptAccess(data::Connection &connection, const QString &userId, const QString &accessCode,
                     const QString &department, SignInUser *user = nullptr);

// Asks Station..sp_Check_User_Department_Access; true (and `user` filled) when the user may
// work for the department with that access code. Neither locks nor logs: use attemptAccess.
bool checkAccess(data::Connection &connection, const QString &userId, const QString &accessCode,
                 const QString &department, SignInUser *user = nullptr);

// Stores a new access code for an existing user (PASSWORD..sp_Set_User_Access_Code).
void setAccessCode(data::Connection &connection, const QString &userId, const QString &accessCode,
                   const QString &changedBy);

// True when at least one user has an access code (else it is the first start).
bool hasSignInUsers(data::Connection &connection);

// True while the id is locked: its last `maxFailures` checked attempts failed, the last one less
// than `lockMinutes` ago by the server's clock. Attempts refused while locked do not count.
bool isLockedOut(data::Connection &connection, const QString &userId);

// One row of the sign-in log: id (or `unknownUserId`), workstation, server time, outcome
// ('S' signed in, 'F' failed, 'L' refused while locked). Never the typed secret.
inline const QString unknownUserId = QStringLiteral("(unknown)");
void recordAttempt(data::Connection &connection, const QString &userId, Access outcome);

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
