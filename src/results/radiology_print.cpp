#include "results/radiology_print.h"

#include "core/app_state.h"
#include "core/report_runner.h"
#include "platform/data/connection.h"

namespace results {

namespace {

QString fieldText(const data::Recordset &rs, const char *name, bool trim)
{
    const QVariant v = rs.field(QString::fromLatin1(name));
    const QString text = v.isValid() ? v.toString() : QString();
    return trim ? text.trimmed() : text;
}

} // namespace

bool PrintRadiologyResult(const RadiologyPrintMember &member, const RadiologyPrintRow &row)
{
    core::AppState &state = core::app();
    data::Connection &c = core::db();
    data::Recordset record = c.call(QStringLiteral("STATION..sp_Nurse_Get_RadiologyResults"),
                                    {row.requestNum, int(member.type)});
    if (record.eof())
        return false;

    std::array<QString, 25> v = row.values;
    const bool trim = row.trimRecord;
    v[9] = fieldText(record, "XrayNum", trim);
    v[12] = fieldText(record, "Interpretation", false);
    v[15] = fieldText(record, "TelNum", trim);
    v[16] = fieldText(record, "XrayNum", false);
    v[17] = fieldText(record, "ControlNum", false);
    v[18] = state.User.EmployeeCode;
    v[19] = fieldText(record, "Radiologist2", trim);
    v[20] = fieldText(record, "Remarks", trim);
    v[21].clear();
    v[22] = fieldText(record, "RadCode", true);
    v[23] = fieldText(record, "Radiologist3", trim);
    v[24] = fieldText(record, "Radiologist4", trim);
    record.close();

    data::Params values;
    for (int i = 1; i <= 24; ++i)
        values.append(v[i]);
    {
        // The print rows are replaced whole or not at all.
        data::Transaction transaction(c);
        c.execute(QStringLiteral("DELETE FROM RADIOLOGY..tbRadioResult "
                                 "WHERE UserID = ? AND AdmNum = ?"),
                  {state.User.EmployeeCode, row.admission});
        c.call(QStringLiteral("RADIOLOGY..SPRADIO_ResultPrint"), values);
        transaction.commit();
    }
    core::OpenReport(QStringLiteral("RadioResult.Rpt"),
                     {member.title, state.HospitalSettings.HospitalCompany.trimmed(),
                      state.HospitalSettings.HospitalAddress1.trimmed(),
                      state.User.EmployeeCode.trimmed(), row.admission});
    core::ShowReport(false, member.caption, member.direct, false);
    return true;
}

} // namespace results
