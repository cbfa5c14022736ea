// Stand-ins called by the rights editor (core): finding the station's users and storing rights.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/like_pattern.h"

namespace database {

namespace {

// spNurse_SearchNurseUsers (station code, search text): users whose code or last name starts
// with the text, as (employee code, employee name, position), by name. An empty text lists all.
data::Recordset searchNurseUsers(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString pattern = data::likePrefix(args.trimmed(1));
    data::Recordset users = context.open(
        QStringLiteral("SELECT EmployeeID, LastName, FirstName, MiddleName, Position "
                       "FROM PASSWORD..tbPasswordMain "
                       "WHERE ISNULL(Status, 'A') = 'A' AND (EmployeeID LIKE ? ESCAPE '\\' OR "
                       "LastName LIKE ? ESCAPE '\\') "
                       "ORDER BY LastName, FirstName, EmployeeID"),
        {pattern, pattern});
    QVector<QVariantList> rows;
    for (; !users.eof(); users.moveNext()) {
        const QString name = users.field(1).toString().trimmed() + QStringLiteral(", ")
            + users.field(2).toString().trimmed() + QLatin1Char(' ')
            + users.field(3).toString().trimmed();
        rows.append({users.field(0), name.trimmed(), users.field(4)});
    }
    return data::Recordset(
        {QStringLiteral("EmployeeID"), QStringLiteral("EmployeeName"), QStringLiteral("Position")},
        rows);
}

// spNurse_SaveUserRights (employee id, rights text, saving user): replaces the employee's
// rights, creating the row on the first save.
data::Recordset saveUserRights(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString employee = args.trimmed(0);
    const QString rights = args.text(1);
    const QString savedBy = args.trimmed(2);
    const QDateTime now = context.now();
    const int updated = context.execute(
        QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ?, UpdatedBy = ?, "
                       "UpdateDate = ? WHERE EmployeeID = ?"),
        {rights, savedBy, now, employee});
    if (updated == 0) {
        context.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights "
                                       "(EmployeeID, EmployeeRights, UpdatedBy, UpdateDate) "
                                       "VALUES (?, ?, ?, ?)"),
                        {employee, rights, savedBy, now});
    }
    return {};
}

} // namespace

void registerCoreUserRightsProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..spNurse_SearchNurseUsers"), searchNurseUsers);
    registry.add(QStringLiteral("STATION..spNurse_SaveUserRights"), saveUserRights);
}

} // namespace database
