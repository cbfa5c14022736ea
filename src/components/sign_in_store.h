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

// Every checked sign-in or access code goes through here: checked, then refused while the id is
// locked out; either way one row is logged. An id that names nobody is counted and locked like
// a known one, and every answer costs one check, so neither the answer nor its time tells
// which ids exist.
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

// False only for an active user of the department who has no access code stored yet (true for
// an id that names no such user: there is nothing to tell about it).
bool hasAccessCode(data::Connection &connection, const QString &userId, const QString &department);

// What the sign-in log keys attempts by: a keyed hash (HMAC-SHA256 under the database's
// scrambling settings) of the typed id, trimmed and upper-cased, so that what someone typed into
// the id box (a password, now and then) is never stored as typed.
QString attemptKey(data::Connection &connection, const QString &userId);

// True while the typed id is locked, whether or not it names a user: its last `maxFailures`
// checked attempts failed, the last one less than `lockMinutes` ago by the server's clock.
// Attempts refused while locked do not count.
bool isLockedOut(data::Connection &connection, const QString &userId);

// One row of the sign-in log: the id when it names a user (else `unknownUserId`), the attempt
// key, workstation, server time, outcome ('S' signed in, 'F' failed, 'L' refused while locked).
// Never the typed secret, never an unknown id as typed.
inline const QString unknownUserId = QStringLiteral("(unknown)");
void recordAttempt(data::Connection &connection, const QString &userId, Access outcome);

// Adds the user (or renames an existing one) under the department, in one transaction, then
// stores the access code (its hash is never made inside a transaction). With `allRights`, the
// user gets every right of the rights catalogue.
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
