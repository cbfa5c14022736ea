/*
 * Builds the logged form of a patient's name from a lookup of the master record by trimmed
 * hospital number.
 */
#include "database/procedures/patient_names.h"

#include <QStringList>

namespace database {

QString loggedPatientName(ProcedureContext &context, const QString &hospNum)
{
    const data::Recordset rs = context.open(
        QStringLiteral("SELECT TOP 1 LastName, FirstName, MiddleName FROM PATIENT_DATA..tbMaster "
                       "WHERE HospNum = ?"),
        {hospNum.trimmed()});
    if (rs.eof())
        return {};
    // The outer trim removes the blank the join adds beside an empty part: "ANA" and "" join as
    // "ANA ", then become "ANA".
    const QString given = QStringList {rs.field(QStringLiteral("FirstName")).toString().trimmed(),
                                       rs.field(QStringLiteral("MiddleName")).toString().trimmed()}
                              .join(u' ')
                              .trimmed();
    return rs.field(QStringLiteral("LastName")).toString().trimmed() + QStringLiteral(", ") + given;
}

} // namespace database
