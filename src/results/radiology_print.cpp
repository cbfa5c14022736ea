/*
 * Produces the report of one radiology result by way of a print table. The result record is read
 * and merged with the caller's values, the user's former print rows for the admission are
 * replaced, and the report is then opened and shown. Without a record it returns false before
 * anything is deleted or shown. Exceptions from the database or report calls are not caught here
 * and pass to the caller.
 */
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

    const RadiologyPrintValues &v = row.values;
    // Trimming differs by field: trimRecord governs the first XrayNum, TelNum, Remarks and the
    // Radiologist fields, RadCode is trimmed regardless, and Interpretation, ControlNum and the
    // second XrayNum are passed as read.
    const bool trim = row.trimRecord;
    // In the order of the print row's fields.
    const data::Params values {v.patientName,
                               v.hospNum,
                               v.attendingDoctor,
                               v.examName,
                               v.civilStatus,
                               v.age,
                               v.sex,
                               v.admNum,
                               fieldText(record, "XrayNum", trim),
                               v.roomID,
                               v.transDate,
                               fieldText(record, "Interpretation", false),
                               v.doctorName,
                               v.resultInfo,
                               fieldText(record, "TelNum", trim),
                               fieldText(record, "XrayNum", false), // FilmNum
                               fieldText(record, "ControlNum", false),
                               state.User.EmployeeCode,
                               fieldText(record, "Radiologist2", trim),
                               fieldText(record, "Remarks", trim),
                               QString(), // Spare
                               fieldText(record, "RadCode", true),
                               fieldText(record, "Radiologist3", trim),
                               fieldText(record, "Radiologist4", trim)};
    record.close();

    {
        // The print rows are replaced whole or not at all.
        data::Transaction transaction(c);
        // The delete must precede the insert, or it could take the new row with it. It goes by
        // row.admission while the new values carry v.admNum, so a caller has to give the same
        // admission in both.
        c.execute(QStringLiteral("DELETE FROM RADIOLOGY..tbRadioResult "
                                 "WHERE UserID = ? AND AdmNum = ?"),
                  {state.User.EmployeeCode, row.admission});
        c.call(QStringLiteral("RADIOLOGY..SPRADIO_ResultPrint"), values);
        // Committed before the report is opened, so that the replacement is complete by then.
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
