// The station reports of the "Nurses Activity Request" tab: a double-click on a row runs its
// report by type, after its right, its date prompt or its procedure.
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmReport.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "core/user_rights.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "workspace/frmFinal.h"
#include "workspace/station_report_types.h"

#include <QLineEdit>

namespace workspace {

namespace {

// Formats the last server clock reading held in app state and does not refresh it. A report whose
// values use the day therefore needs a ProcedureKind that calls RefreshServerDate first, as types
// 1, 13 and 16 have; otherwise it could print an old day.
QString serverDay(const char *format)
{
    return core::app().ServerDateTime.toString(QString::fromLatin1(format));
}

// The prompt's dates as the room-transfer report wants them ("" when closed without a choice).
QString promptDay(const QString &text)
{
    // Text that does not parse as a real MM/dd/yyyy date gives an invalid QDate and so an empty
    // string: "03/05/2024" comes back unchanged, "02/30/2024" comes back as "".
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// Shows the date prompt with `caption` (empty: its own) and says whether the caller goes on.
bool askDates(const QString &caption, DatePromptRule rule)
{
    // The returned dates serve only for the blank test below; the table's values functions read
    // ReportDateFrom and ReportDateTo from app state instead.
    const core::frmReport::Dates dates = core::frmReport::ask(caption);
    const bool from = !dates.from.trimmed().isEmpty();
    const bool to = !dates.to.trimmed().isEmpty();
    // With only a from date filled in, BothDates stops the report and EitherDate lets it run.
    // Untested goes on whatever the prompt returned.
    switch (rule) {
    case DatePromptRule::BothDates:
        return from && to;
    case DatePromptRule::EitherDate:
        return from || to;
    case DatePromptRule::None:
    case DatePromptRule::Untested:
        return true;
    }
    return true;
}

} // namespace

// The table is built on the first call and lives until the program ends, so the pointers
// findStationReportType hands out stay valid.
const QList<StationReportType> &stationReportTypes()
{
    using V = QVariantList;
    // Each entry is filled by position: type, right, refusal, prompt caption, prompt rule,
    // procedure, template, caption, group tree, values. The values functions run only when
    // runStationReport opens the report, after the prompt and the procedure, so they see the state
    // those steps left. Their lists carry no names, so the order of the items is what tells them
    // apart. There is no entry for 11, 12 or 15, and such a type finds nothing.
    static const QList<StationReportType> types = {
        {"0",
         {},
         {},
         {},
         DatePromptRule::None,
         {},
         "Diet_List.Rpt",
         "Diet List",
         false,
         [](const StationReportContext &c) {
             const core::AppState &s = core::app();
             // The patient comes from CurrentPatient in app state, not from the context's
             // admission number.
             return V {s.CurrentPatient.HospNum.trimmed(),
                       s.HospitalSettings.HospitalAddress1.trimmed(), s.StationCode,
                       s.StationDescription.trimmed() + QStringLiteral(" - Diet List")};
             Q_UNUSED(c)
         }},
        {"1",
         {},
         {},
         {},
         DatePromptRule::None,
         ProcedureKind::Census,
         "CensusByStation_JUN.rpt",
         "Census Report by Station",
         false,
         [](const StationReportContext &) {
             // The same day the census procedure was just given, in another format: for March 5,
             // 2024 the procedure gets "2024/03/05" and the report "03/05/2024".
             return V {serverDay("MM/dd/yyyy")};
         }},
        {"2",
         {},
         {},
         {},
         DatePromptRule::None,
         ProcedureKind::DischargeList,
         "NurseDischargeReport.rpt",
         "Discharged List",
         false,
         [](const StationReportContext &) {
             const core::AppState &s = core::app();
             // Neither station code nor day is passed here; both went to the discharge procedure
             // that runs before the report opens.
             return V {s.StationDescription.trimmed(), s.HospitalSettings.HospitalCompany.trimmed(),
                       s.HospitalSettings.HospitalAddress1.trimmed()};
         }},
        {"3",
         {},
         {},
         {},
         DatePromptRule::BothDates,
         {},
         "List_Of_Proccess_Request_AllPatient.rpt",
         "List of Request and Orders",
         true,
         [](const StationReportContext &) {
             const core::AppState &s = core::app();
             return V {s.ReportDateFrom, s.ReportDateTo, s.StationCode, s.StationDescription};
         }},
        {"4",
         {},
         {},
         {},
         DatePromptRule::None,
         {},
         "Posted Medicines.RPT",
         "",
         false,
         [](const StationReportContext &c) {
             return V {core::app().HospitalSettings.IsShowAmount, c.admissionNumber};
         }},
        {"5",
         {},
         {},
         {},
         DatePromptRule::None,
         {},
         "Posted Supplies.RPT",
         "",
         false,
         [](const StationReportContext &c) {
             return V {core::app().HospitalSettings.IsShowAmount, c.admissionNumber};
         }},
        {"6",
         {},
         {},
         {},
         DatePromptRule::None,
         {},
         "List_Of_Proccess_Request_New.rpt",
         "List of Processed Request",
         false,
         [](const StationReportContext &c) {
             return V {c.admissionNumber.trimmed(), core::app().StationCode.trimmed()};
         }},
        {"7",
         {},
         {},
         {},
         DatePromptRule::None,
         {},
         "PatientDischargeNoticeStatus.RPT",
         "Patient Discharge Notice Status",
         false,
         [](const StationReportContext &) {
             return V {core::app().StationCode};
         }},
        {"8",
         "18",
         "Sorry you don't have access right to view Detailed Income Report!",
         "Enter Report Date for Income Report",
         DatePromptRule::EitherDate,
         {},
         "Nurse_Station_Income_Detailed.RPT",
         "Income Report (Detailed)",
         false,
         [](const StationReportContext &) {
             const core::AppState &s = core::app();
             // EitherDate accepts a single filled date, so one of these two may be blank when it
             // reaches the report.
             return V {s.ReportDateFrom, s.ReportDateTo, s.StationCode,
                       s.HospitalSettings.IsShowAmount};
         }},
        {"9",
         "21",
         "Sorry you don't have access right to view Summary Income Report!",
         "Enter Report Date for Income Report",
         DatePromptRule::EitherDate,
         {},
         "Nurse_Station_Income_Summary.RPT",
         "Income Report (Summary)",
         false,
         [](const StationReportContext &) {
             const core::AppState &s = core::app();
             return V {s.ReportDateFrom, s.ReportDateTo, s.StationCode,
                       s.HospitalSettings.IsShowAmount};
         }},
        {"10",
         {},
         {},
         {},
         DatePromptRule::None,
         {},
         "LevelOfCare.RPT",
         "Level Of Care",
         false,
         [](const StationReportContext &) {
             return V {core::app().StationCode};
         }},
        {"13",
         {},
         {},
         {},
         DatePromptRule::None,
         ProcedureKind::ServerClock,
         "CensusAllPatient_JUN.rpt",
         "Census Report (All Station)",
         false,
         [](const StationReportContext &) {
             return V {serverDay("MM/dd/yyyy"), QString()};
         }},
        {"14",
         {},
         {},
         "Enter Report Date for Room Transfer",
         DatePromptRule::BothDates,
         {},
         "DailySummaryOfRoomTransfer.rpt",
         "Room Transfer (By Date)",
         false,
         [](const StationReportContext &) {
             const core::AppState &s = core::app();
             // BothDates tests only that the prompt's dates are not blank, so promptDay still
             // decides here whether each text is a real date.
             return V {promptDay(s.ReportDateFrom), promptDay(s.ReportDateTo), 2};
         }},
        {"16",
         {},
         {},
         {},
         DatePromptRule::None,
         ProcedureKind::ServerClock,
         "DoctorPxList.rpt",
         "Patient List (Group by doctor)",
         true,
         [](const StationReportContext &) {
             return V {serverDay("MM/dd/yyyy"), QString()};
         }},
    };
    return types;
}

const StationReportType *findStationReportType(const QString &type)
{
    // The first entry with the same text wins. The argument is trimmed but compared as text, so "
    // 8 " finds type 8 while "08" or an empty type gives nullptr.
    for (const StationReportType &t : stationReportTypes())
        if (t.type == type.trimmed())
            return &t;
    return nullptr;
}

// Runs the steps in a fixed order: look up the type, check the right, ask for dates, run the
// procedure, open and show the report. False means an unknown type, a missing right or an
// unfinished prompt, all of which return before any procedure is called. True means only that
// ShowReport was reached and returned.
bool runStationReport(const QString &type, const StationReportContext &context)
{
    const StationReportType *report = findStationReportType(type);
    if (!report)
        return false;
    core::AppState &state = core::app();
    // An empty right means the report is open to everyone, so HasUserRight is asked only for types
    // 8 and 9, with "18" and "21".
    if (!report->right.isEmpty() && !core::HasUserRight(report->right)) {
        widgets::msgBox(report->refusal, widgets::vbInformation, QStringLiteral("Notification"));
        return false;
    }
    // For DatePromptRule::None the first test fails and the prompt never appears.
    if (report->prompt != DatePromptRule::None && !askDates(report->promptCaption, report->prompt))
        return false;
    // The census and discharge lists are built by their procedures for the server's day, so
    // the clock is read first (its last reading may be from another day).
    switch (report->procedure) {
    case ProcedureKind::None:
        break;
    // Only the clock is refreshed here; the report's own values then carry the day through
    // serverDay.
    case ProcedureKind::ServerClock:
        core::RefreshServerDate();
        break;
    case ProcedureKind::Census:
        core::RefreshServerDate();
        // This call takes the day first as yyyy/MM/dd, then the station; the discharge call below
        // takes the station first and the day as MM/dd/yyyy.
        core::db().call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"),
                        {serverDay("yyyy/MM/dd"), state.StationCode.trimmed()});
        break;
    case ProcedureKind::DischargeList:
        core::RefreshServerDate();
        core::db().call(QStringLiteral("STATION..Nurse_dischargeList"),
                        {state.StationCode.trimmed(), serverDay("MM/dd/yyyy")});
        break;
    }
    // The values must be computed here, after the switch, because serverDay reads the clock
    // refreshed there.
    core::OpenReport(report->templateName, report->values(context));
    core::ShowReport(report->groupTree, report->caption, false, false);
    return true;
}

void frmFinal::mshflexReports_DblClick()
{
    // Must come before the run, since the procedures and many values functions read StationCode
    // from app state. It is not set back here, so later readers of the shared state see "DR" too.
    core::app().StationCode = QStringLiteral("DR");
    const QString type
        = mshflexReports->record(mshflexReports->row()).optionalText(QStringLiteral("ReportType"));
    // The text of txtId becomes the context's admission number, which types 4, 5 and 6 use. The
    // result is dropped, so an unknown type ends without a message from here.
    core::guarded(this, [&] { runStationReport(type, {txtId->text()}); });
}

} // namespace workspace
