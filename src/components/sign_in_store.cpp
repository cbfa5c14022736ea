/*
 * Checks, stores and logs sign-ins against the PASSWORD and STATION tables. attemptAccess is the
 * full path: it reads the scrambling settings once, derives the attempt key, looks up the lock,
 * runs the check procedure and logs the outcome. The lock has no flag of its own; it is worked out
 * from the newest log rows, so what logAttempt writes decides what lockedOutByKey answers next.
 */
#include "components/sign_in_store.h"

#include "components/scramble.h"
#include "platform/data/connection.h"

#include <QMessageAuthenticationCode>
#include <QSysInfo>
#include <algorithm>

namespace components {

// The outer trim removes the blank left by a missing middle name; with all names empty the result
// is just ",".
QString SignInUser::fullName() const
{
    return (lastName.trimmed() + QStringLiteral(", ") + firstName.trimmed() + QLatin1Char(' ')
            + middleName.trimmed())
        .trimmed();
}

namespace signin {

namespace {

// Builds the text that hasRight reads: codes 10, 2 and 1 become "|1|2|10". An empty catalogue
// gives an empty string.
QString allRightsText(data::Connection &connection)
{
    data::Recordset rs
        = connection.open(QStringLiteral("SELECT ItemID FROM STATION..tbNurseUserSettings"));
    QStringList codes;
    for (; !rs.eof(); rs.moveNext())
        codes << rs.field(0).toString().trimmed();
    // Numeric order comes first, so 2 precedes 10; codes with equal numbers, including the 0 that
    // non-numeric text converts to, fall back to text order.
    std::sort(codes.begin(), codes.end(), [](const QString &a, const QString &b) {
        return a.toInt() != b.toInt() ? a.toInt() < b.toInt() : a < b;
    });
    return codes.isEmpty() ? QString() : QLatin1Char('|') + codes.join(QLatin1Char('|'));
}

// Replaces the user's whole rights text rather than adding to it. The insert runs only when the
// update touched no row, that is, when the user has no rights row yet.
void grantRights(data::Connection &connection, const QString &userId, const QString &rights,
                 const QString &changedBy)
{
    const int updated = connection.execute(
        QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ?, UpdatedBy = ?, "
                       "UpdateDate = GETDATE() WHERE EmployeeID = ?"),
        {rights, changedBy, userId});
    if (updated == 0)
        connection.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, "
                                          "EmployeeRights, UpdatedBy, UpdateDate) "
                                          "VALUES (?, ?, ?, GETDATE())"),
                           {userId, rights, changedBy});
}

// The attempt key under settings already read.
QString keyOf(const ScrambleSettings &settings, const QString &userId)
{
    // Ids compare without regard to case or surrounding blanks, as the user table does.
    const QByteArray key = (settings.key + QString::number(settings.start)).toUtf8();
    // hash() takes the message first and the key second. The key is the letters followed by the
    // start value in decimal, so new settings give an id a new attempt key and its earlier
    // failures no longer count.
    return QString::fromLatin1(QMessageAuthenticationCode::hash(userId.trimmed().toUpper().toUtf8(),
                                                                key, QCryptographicHash::Sha256)
                                   .toHex());
}

// Reads at most maxFailures of the newest rows for the key. The 'L' rows are left out, so attempts
// made during a lock neither extend it nor push real failures out of the window.
bool lockedOutByKey(data::Connection &connection, const QString &key)
{
    data::Recordset rs = connection.open(
        QStringLiteral("SELECT TOP %1 Outcome, AttemptDate FROM PASSWORD..tbSignInLog "
                       "WHERE IdKey = ? AND Outcome <> 'L' ORDER BY LogID DESC")
            .arg(maxFailures),
        {key});
    int failures = 0;
    QDateTime last;
    for (; !rs.eof(); rs.moveNext()) {
        // One outcome other than F among these rows breaks the run: F, F, S, F, F is not locked.
        if (rs.field(0).toString() != QLatin1String("F"))
            return false;
        if (failures++ == 0)
            last = rs.field(1).toDateTime();
    }
    if (failures < maxFailures)
        return false;
    data::Recordset clock = connection.open(QStringLiteral("SELECT GETDATE() AS Tdate"));
    // Both times are meant to be the server's GETDATE(), so the workstation clock plays no part.
    // With lockMinutes at 5, an id is still locked 299 seconds after its last failure and free at
    // 300. One more failure after that locks it again at once, because the four before it still
    // count.
    return last.secsTo(clock.field(0).toDateTime()) < lockMinutes * 60;
}

// A row from the procedure means access is granted, an empty result that it is refused. The user
// pointer may be null, and its target is left untouched on refusal.
bool checkScrambled(data::Connection &connection, const QString &userId, const QString &scrambled,
                    const QString &department, SignInUser *user)
{
    data::Recordset rs = connection.call(QStringLiteral("Station..sp_Check_User_Department_Access"),
                                         {userId.trimmed(), scrambled, department});
    if (rs.eof())
        return false;
    // The table row supplies the id, initial and station; the names are then replaced by those the
    // procedure returned.
    if (user) {
        *user = loadUser(connection, userId);
        user->lastName = rs.optionalText(QStringLiteral("Lastname"));
        user->firstName = rs.optionalText(QStringLiteral("FirstName"));
        user->middleName = rs.optionalText(QStringLiteral("MiddleName"));
    }
    return true;
}

void logAttempt(data::Connection &connection, const QString &userId, const QString &key,
                Access outcome)
{
    const QString id = userId.trimmed();
    const bool known = !connection
                            .open(QStringLiteral("SELECT 1 FROM PASSWORD..tbPasswordMain "
                                                 "WHERE EmployeeID = ?"),
                                  {id})
                            .eof();
    const char *code = outcome == Access::Accepted ? "S" : outcome == Access::Locked ? "L" : "F";
    connection.execute(
        QStringLiteral("INSERT INTO PASSWORD..tbSignInLog (EmployeeID, IdKey, "
                       "Workstation, AttemptDate, Outcome) "
                       "VALUES (?, ?, ?, GETDATE(), ?)"),
        {known ? id : unknownUserId, key, workstationName(), QString::fromLatin1(code)});
}

} // namespace

Access attemptAccess(data::Connection &connection, const QString &userId, const QString &accessCode,
                     const QString &department, SignInUser *user)
{
    // The settings are read once: they scramble the code and key the attempt.
    const ScrambleSettings settings = loadScrambleSettings(connection);
    const QString key = keyOf(settings, userId);
    const bool locked = lockedOutByKey(connection, key);
    // Checked while locked too, so a locked id takes the time a refused one takes; but never
    // with the typed code: a code that matched would have its hash renewed (when stored at an
    // older work factor), which takes longer, and the time would tell the right code apart.
    SignInUser checked;
    const QString scrambled = locked
        ? QString()
        : ScrambleText(QStringLiteral("E"), settings.key, accessCode.trimmed(), settings.start)
              .trimmed();
    const bool accepted = checkScrambled(connection, userId, scrambled, department, &checked);
    const Access outcome = locked ? Access::Locked : accepted ? Access::Accepted : Access::Refused;
    // The check fills a local user, so the caller's one changes only on Accepted.
    if (user && outcome == Access::Accepted)
        *user = checked;
    // Logged after the lock look-up, so an attempt does not count toward its own lock: the fifth
    // failure in a row is answered Refused, a sixth right after it Locked.
    logAttempt(connection, userId, key, outcome);
    return outcome;
}

bool checkAccess(data::Connection &connection, const QString &userId, const QString &accessCode,
                 const QString &department, SignInUser *user)
{
    return checkScrambled(connection, userId, scrambleAccessCode(connection, accessCode.trimmed()),
                          department, user);
}

void setAccessCode(data::Connection &connection, const QString &userId, const QString &accessCode,
                   const QString &changedBy)
{
    // The trim and scramble must stay the same as in attemptAccess and checkAccess, or a stored
    // code would not match when checked.
    const QString scrambled = scrambleAccessCode(connection, accessCode.trimmed());
    connection.call(QStringLiteral("PASSWORD..sp_Set_User_Access_Code"),
                    {userId.trimmed(), scrambled, changedBy});
}

bool hasSignInUsers(data::Connection &connection)
{
    data::Recordset rs
        = connection.open(QStringLiteral("SELECT COUNT(*) AS N FROM PASSWORD..tbPasswordHash"));
    return rs.field(0).toInt() > 0;
}

QString attemptKey(data::Connection &connection, const QString &userId)
{
    return keyOf(loadScrambleSettings(connection), userId);
}

bool hasAccessCode(data::Connection &connection, const QString &userId, const QString &department)
{
    // Counts active users of the department without a hash row, a null Status counting as active.
    // A count of 0 gives true, whether the code exists or the user does not.
    data::Recordset rs = connection.open(
        QStringLiteral("SELECT COUNT(*) AS N FROM PASSWORD..tbPasswordMain m "
                       "LEFT JOIN PASSWORD..tbPasswordHash h ON h.EmployeeID = m.EmployeeID "
                       "WHERE m.EmployeeID = ? AND m.OriginalDepartment = ? "
                       "AND ISNULL(m.Status, 'A') = 'A' AND h.EmployeeID IS NULL"),
        {userId.trimmed(), department});
    return rs.field(0).toInt() == 0;
}

bool isLockedOut(data::Connection &connection, const QString &userId)
{
    return lockedOutByKey(connection, attemptKey(connection, userId));
}

void recordAttempt(data::Connection &connection, const QString &userId, Access outcome)
{
    logAttempt(connection, userId, attemptKey(connection, userId), outcome);
}

void saveUser(data::Connection &connection, const SignInUser &user, const QString &department,
              const QString &accessCode, const QString &changedBy, bool allRights)
{
    const QString id = user.employeeId.trimmed();
    QString initial = user.initial.trimmed();
    // Names starting with a, b and c give "ABC"; a missing middle name leaves two letters. An
    // initial that was given is kept apart from the trim.
    if (initial.isEmpty())
        initial = QString(user.firstName.trimmed().left(1) + user.middleName.trimmed().left(1)
                          + user.lastName.trimmed().left(1))
                      .toUpper();
    // The user's rows first, then the code: storing a code hashes it, which never runs inside a
    // transaction. Should the code fail, saving the user again finishes the job.
    data::Transaction transaction(connection);
    // The five values follow the column order of both statements; the id is added last for the
    // update's WHERE and first for the insert's column list.
    const data::Params names {user.lastName.trimmed(), user.firstName.trimmed(),
                              user.middleName.trimmed(), initial, department};
    // Also sets Status to 'A' and the department to the given one, so saving an inactive user
    // makes them active again.
    const int updated = connection.execute(
        QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET LastName = ?, FirstName = ?, "
                       "MiddleName = ?, Initial = ?, OriginalDepartment = ?, Status = 'A' "
                       "WHERE EmployeeID = ?"),
        names + data::Params {id});
    if (updated == 0)
        connection.execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, "
                                          "LastName, FirstName, MiddleName, Initial, "
                                          "OriginalDepartment, Status) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 'A')"),
                           data::Params {id} + names);
    // Done before the commit, so the user row and the rights are saved together or not at all.
    if (allRights)
        grantRights(connection, id, allRightsText(connection), changedBy);
    transaction.commit();
    setAccessCode(connection, id, accessCode, changedBy);
}

SignInUser loadUser(data::Connection &connection, const QString &userId)
{
    data::Recordset rs = connection.open(
        QStringLiteral("SELECT * FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
        {userId.trimmed()});
    SignInUser user;
    if (rs.eof())
        return user;
    user.employeeId = rs.optionalText(QStringLiteral("EmployeeID"));
    user.lastName = rs.optionalText(QStringLiteral("LastName"));
    user.firstName = rs.optionalText(QStringLiteral("FirstName"));
    user.middleName = rs.optionalText(QStringLiteral("MiddleName"));
    user.initial = rs.optionalText(QStringLiteral("Initial"));
    user.station = rs.optionalText(QStringLiteral("Station"));
    return user;
}

bool hasRight(data::Connection &connection, const QString &userId, const QString &right)
{
    data::Recordset rs = connection.open(
        QStringLiteral(
            "SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"),
        {userId.trimmed()});
    if (rs.eof())
        return false;
    // The element before the first bar is never a code.
    const QStringList codes = rs.field(0).toString().split(QLatin1Char('|'));
    // Compares whole elements, so right 1 is not found in "|10|11". The text must begin with a
    // bar, or its first code would be skipped.
    return codes.mid(1).contains(right.trimmed());
}

QString workstationName()
{
    return QSysInfo::machineHostName();
}

} // namespace signin

} // namespace components
