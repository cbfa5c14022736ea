/*
 * Runs the station reports from one static table that says, for each menu entry, which checks come
 * first and which template is shown. A run looks the entry up, passes the right check, the user
 * validation and the date prompt as the entry demands, then collects the template's values from
 * the application state and opens the viewer. The table and the value lists are tied by the entry
 * name alone, so a new report needs a row in one and a branch in the other.
 */
#include "shell/station_reports.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmReport.h"
#include "core/frmStockMonitoring.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "core/user_rights.h"
#include "core/user_validation.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_model.h"

namespace shell {

namespace {

const QString notification = QStringLiteral("Notification");

// Leaves right and refusal empty and validateUser false; withRight and census add those on top of
// the result.
StationReport dated(const char *entry, const char *prompt, const char *templ, const char *caption,
                    bool tree = false)
{
    StationReport r;
    r.entry = QString::fromLatin1(entry);
    r.datePrompt = true;
    r.promptCaption = QString::fromLatin1(prompt);
    r.templateName = QString::fromLatin1(templ);
    r.viewerCaption = QString::fromLatin1(caption);
    r.groupTree = tree;
    return r;
}

StationReport plain(const char *entry, const char *templ, const char *caption, bool tree)
{
    StationReport r;
    r.entry = QString::fromLatin1(entry);
    r.templateName = QString::fromLatin1(templ);
    r.viewerCaption = QString::fromLatin1(caption);
    r.groupTree = tree;
    return r;
}

// Works on a copy of the row, so it can wrap the result of dated or plain inside the table's
// initialiser.
StationReport withRight(StationReport r, const char *right, const char *refusal)
{
    r.right = QString::fromLatin1(right);
    r.refusal = QString::fromUtf8(refusal);
    return r;
}

// The census entries share this prompt, template and caption. What tells them apart is the pair of
// letters stationReportValues sends, for example "D" and "H" for mnuCensusDetailed against "S" and
// "A" for mnuCensusAllSummary.
StationReport census(const char *entry)
{
    StationReport r = dated(entry, "Enter Report Dates for Census Report", "MonthlyCensus.RPT",
                            "Census Report");
    r.validateUser = true;
    return r;
}

// The match is exact and case-sensitive. The pointer leads into the static table, so it stays
// valid after the call; null means the name has no row.
const StationReport *find(const QString &entry)
{
    for (const StationReport &r : stationReports())
        if (r.entry == entry)
            return &r;
    return nullptr;
}

// Census only: until a user is validated, or the user gives up.
bool validateForCensus()
{
    return core::askValidatedUser({QStringLiteral("Census Report will not be generated. \r\nAre "
                                                  "you sure you want to print this report?"),
                                   widgets::vbInformation, notification})
        .has_value();
}

bool askDates(const StationReport &r)
{
    // The returned dates are just tested here, and one empty date is enough to stop the report.
    // The template's values are read from ReportDateFrom and ReportDateTo in the application
    // state, so these must be set by the time the prompt returns.
    const core::frmReport::Dates dates = core::frmReport::ask(r.promptCaption);
    return !dates.from.isEmpty() && !dates.to.isEmpty();
}

} // namespace

const QList<StationReport> &stationReports()
{
    static const QList<StationReport> reports = {
        dated("mnuEquipment", "Enter Report Date for Income Report", "EquipmentPostCharge.RPT",
              "Equipment Charges (EQ)"),
        withRight(dated("mnuDetailed", "Enter Report Date for Income Report",
                        "Nurse_Station_Income_Detailed.RPT", "Income Report (Detailed)"),
                  "18", "Sorry, you don't have access right to view Detailed Income Report."),
        withRight(dated("mnuSummary", "Enter Report Date for Income Report",
                        "Nurse_Station_Income_Summary.RPT", "Income Report (Summary)"),
                  "21", "Sorry, you don't have access right to view Summary Income Report."),
        plain("mnuLedger", "Patient_Ledger.RPT", "Patient Ledger", false),
        dated("mnuAudit", "Enter Report Date for Audit Report", "Audit_report.RPT", "Audit Report"),
        census("mnuCensusDetailed"),
        census("mnuCensusSummary"),
        census("mnuCenssusAllDetailed"),
        census("mnuCensusAllSummary"),
        dated("mnuCaesarean", "Enter Report Date for Delivery List Report", "Delivery_List.RPT",
              "Caesarean Section Report"),
        dated("mnuNormal", "Enter Report Date for Delivery List Report", "NormalDelivery_List.RPT",
              "Normal Delivery Report"),
        dated("mnuMonthly", "Enter Report Date for Monthly Report", "Monthly_Report.RPT",
              "Monthly Report", true),
        dated("mnuMICUMonthly", "", "List_Of_Proccess_Request_AllPatient.rpt",
              "List of Request and Orders", true),
        plain("mnuProcedureSupplies", "ListProceduresMeds.RPT",
              "List of Clinical Procedures and Supplies/Drugs", true),
        plain("mnuPriceList", "ListProcedures.RPT", "List of Procedures and Supplies", false),
    };
    return reports;
}

// Values are matched to the template by position, so the order within a branch must not change. It
// differs between reports: the dates lead for mnuAudit but come last for mnuMonthly.
QVariantList stationReportValues(const QString &entry)
{
    const core::AppState &s = core::app();
    const QString &from = s.ReportDateFrom;
    const QString &to = s.ReportDateTo;
    const QString &name = s.HospitalSettings.HospitalCompany;
    const QString &address = s.HospitalSettings.HospitalAddress1;
    const core::PatientInfo &p = s.CurrentPatient;
    const bool showAmount = s.HospitalSettings.IsShowAmount;
    const QString station = s.StationCode;
    if (entry == QLatin1String("mnuEquipment") || entry == QLatin1String("mnuCaesarean"))
        return {from, to};
    if (entry == QLatin1String("mnuDetailed") || entry == QLatin1String("mnuSummary"))
        return {from, to, station, showAmount};
    // Sixteen values. The empty text in sixth place keeps the later ones in position, and the
    // hospital and admission numbers appear twice, the second time in reverse order.
    if (entry == QLatin1String("mnuLedger"))
        return {name,
                address,
                s.HospitalSettings.TinNo,
                QStringLiteral("PATIENT'S DR LEDGER"),
                p.PatientName,
                QString(),
                p.AccountNumber,
                p.Company,
                p.IDNum.trimmed(),
                p.HospNum.trimmed(),
                p.AdmissionDate,
                p.DischargeDate,
                p.RoomID,
                p.HospNum.trimmed(),
                p.IDNum.trimmed(),
                QStringLiteral("DR")};
    if (entry == QLatin1String("mnuAudit"))
        return {from, to, name, address, QStringLiteral("DR AUDIT REPORT")};
    if (entry == QLatin1String("mnuCensusDetailed"))
        return {address, name, QStringLiteral("D"), QStringLiteral("H"), from, to};
    if (entry == QLatin1String("mnuCensusSummary"))
        return {address, name, QStringLiteral("S"), QStringLiteral("H"), from, to};
    if (entry == QLatin1String("mnuCenssusAllDetailed"))
        return {address, name, QStringLiteral("D"), QStringLiteral("A"), from, to};
    if (entry == QLatin1String("mnuCensusAllSummary"))
        return {address, name, QStringLiteral("S"), QStringLiteral("A"), from, to};
    if (entry == QLatin1String("mnuNormal"))
        return {from, to, QVariant::fromValue<qint16>(2)};
    // The explicit qint16 makes the variant carry a 16-bit integer; a bare 2 would be stored as an
    // int.
    if (entry == QLatin1String("mnuMonthly"))
        return {name, address, from, to};
    if (entry == QLatin1String("mnuMICUMonthly"))
        return {from, to, QStringLiteral("MIC"), QStringLiteral("MICU Department")};
    if (entry == QLatin1String("mnuProcedureSupplies"))
        // The template's first field is the patient's hospital number (empty before a pick).
        return {p.HospNum, address};
    if (entry == QLatin1String("mnuPriceList"))
        return {QStringLiteral("DR")};
    // An unknown name gives an empty list; every row of the table has a branch above.
    return {};
}

bool runStationReport(const QString &entry)
{
    // This entry has no row in the table, so it must be handled before the lookup, which would
    // otherwise answer false.
    if (entry == QLatin1String("mnuPHCS")) {
        widgets::loaded<core::frmStockMonitoring>().showModal();
        return true;
    }
    const StationReport *r = find(entry);
    if (!r)
        return false;
    // The returns inside the lambda leave the lambda alone. A refused right or a cancelled prompt
    // therefore still ends in true, which says that the name is a station report and not that a
    // report was shown.
    core::guarded([&] {
        // The right is tested before anything is asked, so a user without right "18" sees the
        // refusal for mnuDetailed and never the date prompt.
        if (!r->right.isEmpty() && !core::HasUserRight(r->right)) {
            widgets::msgBox(r->refusal, widgets::vbInformation, notification);
            return;
        }
        if (r->validateUser && !validateForCensus())
            return;
        if (r->datePrompt && !askDates(*r))
            return;
        // The values are collected after the date prompt, so they carry the range just entered.
        // OpenReport has to precede ShowReport, which is not told the template.
        core::OpenReport(r->templateName, stationReportValues(entry));
        core::ShowReport(r->groupTree, r->viewerCaption, false, false);
    });
    return true;
}

} // namespace shell
