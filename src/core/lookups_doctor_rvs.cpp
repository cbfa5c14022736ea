/*
 * Answers look-ups on the procedure scale and on doctors through parameterised queries on the
 * shared connection. Two error policies are in use: the scale reads let a DbError reach the
 * caller, while the doctor checks and the pick list run under the guarded helpers. The doctor
 * checks share rowExists(), which looks only at whether a row came back.
 */
#include "core/lookups_doctor_rvs.h"

#include "components/rvs.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"

namespace core {

namespace {

// True when the statement answers with at least one row; a failure shows the common error box
// and answers false (a signature is never stamped on a failed check).
bool rowExists(const QString &sql, const data::Params &params)
{
    return core::guardedOr<bool>(false, [&]() -> bool {
        data::Recordset rs = db().open(sql, params);
        const bool found = !rs.eof();
        rs.close();
        return found;
    });
}

} // namespace

// The left join keeps a scale row that has no hospital procedure; isnull then falls back to the
// scale's own text. Only the first row is read.
RVSEntry GetRVSEntry(const QString &rvsCode)
{
    // The hospital's own description wins over the scale's.
    static const QString sql = QStringLiteral(
        "select isnull(MP.Description,rvs.description) as Description, rvs.Unit as Unit "
        "from medicare..tbmedrvs rvs "
        "left outer join medicare..tbmed_procedures mp on RVS.node_key = MP.rvscode "
        "where rvs.node_key = ?");
    data::Recordset rs = db().open(sql, {rvsCode});
    if (rs.eof())
        return {};
    return {rs.field(QStringLiteral("Description")).toString().toUpper(),
            values::formatValue(rs.field(QStringLiteral("Unit")), QString())};
}

QString GetRVSDescription(const QString &rvsCode)
{
    return GetRVSEntry(rvsCode).description;
}

// Reads the scale table alone, because the unit does not depend on the hospital's procedure table.
QString GetRVSUnit(const QString &rvsCode)
{
    static const QString sql
        = QStringLiteral("SELECT Unit FROM MEDICARE..tbMedRVS WHERE node_key = ?");
    data::Recordset rs = db().open(sql, {rvsCode});
    if (rs.eof())
        return {};
    return values::formatValue(rs.field(QStringLiteral("Unit")), QString());
}

void ShowRVSList()
{
    // The missing-component error is thrown inside the guard, so it ends in the same error box as
    // a failed database read.
    core::guarded([&] {
        using components::RVSOrvanta::RVS;
        RVS *rvs = app().RVSLookup.get<RVS>();
        if (!rvs)
            throw data::DbError(QStringLiteral("The relative value scale look-up is not loaded."));
        rvs->List();
    });
}

bool IsDoctorUser(const QString &userId, const QString &doctorId)
{
    return rowExists(
        QStringLiteral("SELECT 1 FROM build_File..tbcoDoctor where DoctorID = ? and UserID = ?"),
        {doctorId, userId});
}

bool HasDoctorSignature(const QString &signatureKey)
{
    return rowExists(QStringLiteral("SELECT 1 FROM build_File..tbDBImage WHERE TableName = "
                                    "'tbCoDoctor' and FieldName = 'Signature' and IDKey = ?"),
                     {signatureKey});
}

} // namespace core
