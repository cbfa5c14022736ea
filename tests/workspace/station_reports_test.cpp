// The station reports list: its rows and icons, each report type's right, prompt, procedure,
// values and viewer; and every template of the workspace rendered from fixture rows.
#include "core/frmReport.h"
#include "core/report_runner.h"
#include "database/embedded_backend.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/picture_button.h"
#include "support/report_values.h"
#include "workspace/station_report_types.h"
#include "workspace_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using core::app;
using workspace::frmFinal;

namespace {

// Turns the values handed to a report into plain strings, with dates written month first, so a
// test can compare them with literals such as "03/01/2024" and booleans with "true".
QStringList valueTexts(const report::Report &report)
{
    return testsupport::reportTexts(report, testsupport::ReportText::DatesMonthDayYear);
}

using testsupport::pdfText;

} // namespace

// Base for the report tests: a patient workspace in which amounts are shown, plus a helper that
// fills in the date prompt.
class StationReports : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        // The setting is written after the base set-up has run. The expected "true" among the
        // values of report types 4, 5, 8 and 9 follows from it.
        WorkspaceTest::SetUp();
        app().HospitalSettings.IsShowAmount = true;
    }

    // Queues the answer to a date prompt that has not opened yet, so it has to be called before
    // the report is run: a modal prompt blocks the caller until something clicks it. The range
    // entered is 1 to 9 March 2024, which the value lists below write as 03/01/2024 and
    // 03/09/2024.
    void answerPrompt(const QString &caption, bool view = true)
    {
        // The caption and the flag are captured by value because the handler runs after this
        // function has returned.
        modal.then([caption, view](QDialog *dialog) {
            auto *prompt = qobject_cast<core::frmReport *>(dialog);
            // A failed ASSERT inside the lambda leaves just the lambda. It keeps the null pointer
            // from being used, and the calling test carries on with the failure recorded.
            ASSERT_NE(prompt, nullptr) << "expected the date prompt";
            EXPECT_EQ(prompt->windowTitle(), caption);
            prompt->dtpFrom->setValue(QDate(2024, 3, 1));
            prompt->dtpTo->setValue(QDate(2024, 3, 9));
            // Button 0 goes on to the report; button 1 closes the prompt and the report run then
            // returns false.
            prompt->cmdOption[view ? 0 : 1]->click();
        });
    }
};

// Checks the order of the list, its column layout and that a row runs its own report. By name the
// rows come out as Census 1, Diet 2, Discharged 3, Patient Discharge 4, Posted Medicines 5 and
// Posted Supplies 6, and the row numbers used below rest on that order.
TEST_F(StationReports, ListShowsActiveReportsByNameWithIconsByPosition)
{
    // The names are inserted out of alphabetical order, so a list that merely kept the insertion
    // order would fail. Type 7 is stored with a blank on both sides on purpose.
    const char *reports[][2] = {{" 7 ", "Patient Discharge Notice Status"},
                                {"0", "Diet List"},
                                {"4", "Posted Medicines"},
                                {"1", "Census Report by Station"},
                                {"5", "Posted Supplies"},
                                {"2", "Discharged List"}};
    for (const auto &r : reports)
        fixture.insert(QStringLiteral("STATION..tbNurse_ReportList"),
                       {{"ReportType", r[0]}, {"ReportName", r[1]}, {"RecordStatus", 1}});
    // The inactive row must not reach the grid; were it listed, the row count below would be 8.
    fixture.insert(QStringLiteral("STATION..tbNurse_ReportList"),
                   {{"ReportType", "3"}, {"ReportName", "Hidden"}, {"RecordStatus", 0}});
    frmFinal &w = openPatient("H001", "A001");
    widgets::FlexGrid &g = *w.mshflexReports;
    // One heading row plus six active reports. This is an ASSERT because the checks after it read
    // rows up to 6.
    ASSERT_EQ(g.rows(), 7);
    EXPECT_TRUE(g.isEnabled());
    EXPECT_EQ(g.textMatrix(1, 3), "Census Report by Station");
    EXPECT_EQ(g.textMatrix(6, 3), "Posted Supplies");
    EXPECT_EQ(g.textMatrix(0, 3), "Report Name");
    // A width of 0 hides the column; the names stand in column 3.
    EXPECT_EQ(g.colWidth(1), 0);
    EXPECT_EQ(g.colWidth(2), 350);
    EXPECT_EQ(g.colWidth(3), 4800);
    // At 96 dots per inch a pixel is 15 twips, so 280 twips is 18.67 pixels and can only be stored
    // as 270 or 285. A tolerance of one pixel accepts both.
    EXPECT_NEAR(g.rowHeight(1), 280, 15) << "280 twips, to the nearest pixel";

    // A type stored with blanks runs as without them.
    g.setRow(4);
    // The handler works on the current row, so the row has to be set first. Row 4 is the report
    // whose type was stored as " 7 ".
    w.mshflexReports_DblClick();
    // Stops the test before last() is called on an empty list, which Qt does not allow.
    ASSERT_EQ(viewers().size(), 1);
    EXPECT_EQ(viewers().last()->windowTitle(), "Patient Discharge Notice Status");
    // Enter on a row runs it as a double-click does.
    g.setRow(2);
    // keyClick delivers the key before it returns, so the new viewer can be counted straight away.
    QTest::keyClick(&g, Qt::Key_Return);
    ASSERT_EQ(viewers().size(), 2);
    EXPECT_EQ(viewers().last()->windowTitle(), "Diet List");
}

// With no reports the grid still has its heading and one row under it. The heading text is read
// from column 2 here, while the filled list has it in column 3.
TEST_F(StationReports, EmptyReportTableLeavesADisabledGridWithItsHeading)
{
    frmFinal &w = openPatient("H001", "A001");
    EXPECT_FALSE(w.mshflexReports->isEnabled());
    EXPECT_EQ(w.mshflexReports->rows(), 2);
    EXPECT_EQ(w.mshflexReports->textMatrix(0, 2), "Report Name");
}

TEST_F(StationReports, EachTypeRunsItsStepsAndShowsItsTemplateWithValuesInOrder)
{
    // One report type with what running it must lead to. The values are compared as a whole list,
    // so their order and number count as much as their content.
    struct Case
    {
        const char *type;
        const char *prompt; // nullptr: no prompt
        const char *templ;
        const char *caption;
        bool tree;
        QStringList values;
    };
    const QString f = QStringLiteral("03/01/2024"), t = QStringLiteral("03/09/2024");
    // Stands in the value lists for the day of the server clock and is swapped for the real day
    // after the run. It is the same text as the prompt's end date, which works only while the
    // sentinel below falls on that same day.
    const QString today = QStringLiteral("03/09/2024");
    // The blanks are deliberate: the Diet List case expects the number back as "H001".
    app().CurrentPatient.HospNum = QStringLiteral(" H001 ");
    // Entries are in the order in which the template receives them. Types 1, 13 and 16 carry the
    // clock's day as a value; type 2 reads the clock too but passes no date.
    const QList<Case> cases = {
        {.type = "0",
         .prompt = nullptr,
         .templ = "Diet_List.Rpt",
         .caption = "Diet List",
         .tree = false,
         .values = {"H001", "1 Test Street", "DR", "Delivery Room - Diet List"}},
        {.type = "1",
         .prompt = nullptr,
         .templ = "CensusByStation_JUN.rpt",
         .caption = "Census Report by Station",
         .tree = false,
         .values = {today}},
        {.type = "2",
         .prompt = nullptr,
         .templ = "NurseDischargeReport.rpt",
         .caption = "Discharged List",
         .tree = false,
         .values = {"Delivery Room", "TEST HOSPITAL", "1 Test Street"}},
        {.type = "3",
         .prompt = "ENTER Report Date",
         .templ = "List_Of_Proccess_Request_AllPatient.rpt",
         .caption = "List of Request and Orders",
         .tree = true,
         .values = {f, t, "DR", "Delivery Room"}},
        {.type = "4",
         .prompt = nullptr,
         .templ = "Posted Medicines.RPT",
         .caption = "Posted Medicines", // the report's own title: the table gives none
         .tree = false,
         .values = {"true", "A001"}},
        {.type = "5",
         .prompt = nullptr,
         .templ = "Posted Supplies.RPT",
         .caption = "Posted Supplies", // the report's own title: the table gives none
         .tree = false,
         .values = {"true", "A001"}},
        {.type = "6",
         .prompt = nullptr,
         .templ = "List_Of_Proccess_Request_New.rpt",
         .caption = "List of Processed Request",
         .tree = false,
         .values = {"A001", "DR"}},
        {.type = "7",
         .prompt = nullptr,
         .templ = "PatientDischargeNoticeStatus.RPT",
         .caption = "Patient Discharge Notice Status",
         .tree = false,
         .values = {"DR"}},
        {.type = "8",
         .prompt = "Enter Report Date for Income Report",
         .templ = "Nurse_Station_Income_Detailed.RPT",
         .caption = "Income Report (Detailed)",
         .tree = false,
         .values = {f, t, "DR", "true"}},
        {.type = "9",
         .prompt = "Enter Report Date for Income Report",
         .templ = "Nurse_Station_Income_Summary.RPT",
         .caption = "Income Report (Summary)",
         .tree = false,
         .values = {f, t, "DR", "true"}},
        {.type = "10",
         .prompt = nullptr,
         .templ = "LevelOfCare.RPT",
         .caption = "Level Of Care",
         .tree = false,
         .values = {"DR"}},
        {.type = "13",
         .prompt = nullptr,
         .templ = "CensusAllPatient_JUN.rpt",
         .caption = "Census Report (All Station)",
         .tree = false,
         .values = {today, ""}},
        {.type = "14",
         .prompt = "Enter Report Date for Room Transfer",
         .templ = "DailySummaryOfRoomTransfer.rpt",
         .caption = "Room Transfer (By Date)",
         .tree = false,
         .values = {f, t, "2"}},
        {.type = "16",
         .prompt = nullptr,
         .templ = "DoctorPxList.rpt",
         .caption = "Patient List (Group by doctor)",
         .tree = true,
         .values = {today, ""}},
    };
    // The clock the types 1, 2, 13 and 16 read first.
    fixture.connection(); // the embedded clock is the workstation's unless set
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // Put back before every case so that a clock read by an earlier type cannot be mistaken
        // for one by this type. A real clock reading will not equal this past moment, so any
        // change shows that the clock was read.
        const QDateTime sentinel(QDate(2024, 3, 9), QTime(10, 0, 7));
        app().ServerDateTime = sentinel;
        // The answer must be waiting before the report starts, because the prompt holds up the run
        // until it is closed.
        if (c.prompt)
            answerPrompt(QString::fromLatin1(c.prompt));
        // Viewers pile up from case to case, so the check is for one more than before and not for
        // a fixed number.
        const int before = viewers().size();
        EXPECT_TRUE(workspace::runStationReport(QString::fromLatin1(c.type), {"A001"}));
        // A handler still waiting here means that the report skipped the prompt it should have
        // shown.
        EXPECT_EQ(modal.pending(), 0);
        ASSERT_EQ(viewers().size(), before + 1);
        core::frmReportViewer *viewer = viewers().last();
        EXPECT_EQ(viewer->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(viewer->CRViewer1->isGroupTreeVisible(), c.tree);
        const report::Report &r = *viewer->CRViewer1->report();
        // Case is ignored because the template names mix .rpt, .RPT and .Rpt.
        EXPECT_EQ(r.name().compare(QString::fromLatin1(c.templ), Qt::CaseInsensitive), 0)
            << r.name().toStdString();
        QStringList expected = c.values;
        // Taken after the run. For types that read the clock this is the current day; for the
        // others it is still 9 March 2024, so the end dates of types 3, 8, 9 and 14, which also
        // match the marker, are replaced by the same text.
        const QString clockDay = app().ServerDateTime.toString("MM/dd/yyyy");
        for (QString &v : expected)
            if (v == today)
                v = clockDay;
        EXPECT_EQ(valueTexts(r), expected);
        // The list holds QByteArray so that the type is compared by its characters; a list of
        // const char pointers would compare addresses.
        const bool readsClock = QList<QByteArray> {"1", "2", "13", "16"}.contains(c.type);
        // Works both ways: the four listed types must have changed the clock value, and the others
        // must have left it alone.
        EXPECT_EQ(app().ServerDateTime != sentinel, readsClock);
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_FALSE(workspace::runStationReport("11", {"A001"})) << "unknown types end silently";
    EXPECT_FALSE(workspace::runStationReport("15", {"A001"}));
}

// Covers two ways in which a report ends early with false and no viewer: a missing right, for
// types 8 and 9, and a prompt closed by its second button, for types 3 and 14.
TEST_F(StationReports, RightsAndClosedPromptsEndTheReport)
{
    rights(QStringLiteral("|1"));
    // One answer for each refusal, queued before the calls that show the boxes.
    boxes.answer(widgets::vbOK).answer(widgets::vbOK);
    EXPECT_FALSE(workspace::runStationReport("8", {"A001"}));
    EXPECT_FALSE(workspace::runStationReport("9", {"A001"}));
    EXPECT_EQ(boxes.texts(),
              (QStringList {"Sorry you don't have access right to view Detailed Income Report!",
                            "Sorry you don't have access right to view Summary Income Report!"}));
    // Proves that the right is checked before the prompt. It has to stand ahead of the loop below,
    // which does open prompts.
    EXPECT_EQ(modal.shownDialogs(), QStringList {}) << "the prompt never opens";
    for (const char *type : {"3", "14"}) {
        SCOPED_TRACE(type);
        modal.then([](QDialog *dialog) {
            qobject_cast<core::frmReport *>(dialog)->cmdOption[1]->click();
        });
        EXPECT_FALSE(workspace::runStationReport(type, {"A001"}));
    }
    EXPECT_TRUE(viewers().isEmpty());
}

// Opens the form with a working database and then takes away a table that the census report needs,
// so the failure happens while the report runs and not while the form loads.
TEST_F(StationReports, FailingProcedureShowsTheErrorBoxAndOpensNoViewer)
{
    fixture.insert(QStringLiteral("STATION..tbNurse_ReportList"),
                   {{"ReportType", "1"}, {"ReportName", "Census"}, {"RecordStatus", 1}});
    frmFinal &w = openPatient("H001", "A001");
    // The script goes straight to the embedded engine, so the table name has a single dot, unlike
    // the double-dot names passed to the fixture.
    database::embeddedBackend(fixture.connection())
        ->executeScript(QStringLiteral("DROP TABLE PATIENT_DATA.tbCensusByStation"));
    w.mshflexReports->setRow(1);
    // Queued beforehand, since the error box is shown during the double-click call.
    boxes.answer(widgets::vbOK);
    w.mshflexReports_DblClick();
    expectErrorBox(boxes);
    EXPECT_TRUE(viewers().isEmpty());
}

// Adds the rows that the templates print. Nearly all dates are 4 March 2024, inside the 1 to 9
// March range and equal to the "03/04/2024" given to the census templates; moving that day means
// changing those values as well.
class WorkspaceTemplates : public StationReports
{
protected:
    void SetUp() override
    {
        // Must come first: the UPDATE below needs patient A001 to exist, and an UPDATE that
        // matches no row changes nothing and raises no error.
        StationReports::SetUp();
        const QDateTime day(QDate(2024, 3, 4), QTime(9, 30));
        fixture.connection().execute(
            QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AdmDate = ? WHERE IDNum = 'A001'"),
            {day});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "PH"}, {"Description", "PHARMACY"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "PF"}, {"Description", "PROFESSIONAL FEE"}, {"DRCR", "P"}});
        // One bill for each place that is checked: PH gives the 120.50 on Posted Medicines and the
        // statement, CS gives the gloves on Posted Supplies, and PF gives the 5,000.00 fee on the
        // statement.
        for (const QVariantMap &bill : {QVariantMap {{"IDNum", "A001"},
                                                     {"RefNum", "S-1"},
                                                     {"RevenueID", "PH"},
                                                     {"ItemID", "PARACETAMOL"},
                                                     {"Quantity", 2},
                                                     {"Amount", 120.5},
                                                     {"TransDate", day}},
                                        QVariantMap {{"IDNum", "A001"},
                                                     {"RefNum", "S-2"},
                                                     {"RevenueID", "CS"},
                                                     {"ItemID", "GLOVES"},
                                                     {"Quantity", 4},
                                                     {"Amount", 80},
                                                     {"TransDate", day}},
                                        QVariantMap {{"IDNum", "A001"},
                                                     {"RefNum", "S-3"},
                                                     {"RevenueID", "PF"},
                                                     {"ItemID", "D001"},
                                                     {"Quantity", 1},
                                                     {"Amount", 5000},
                                                     {"TransDate", day}}})
            fixture.insert(QStringLiteral("BILLING..tbBillDailyBill"), bill);
        // An empty RecordStatus puts this request on the pending list. The next one, with "X" and
        // a ProcessBy, is the one looked for on the processed list.
        fixture.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                       {{"RequestNum", "R9"},
                        {"IDNum", "A001"},
                        {"HospNum", "H001"},
                        {"RevenueID", "LB"},
                        {"Description", "COMPLETE BLOOD COUNT"},
                        {"RequestDate", day},
                        {"StationID", "DR"},
                        {"RecordStatus", ""}});
        fixture.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                       {{"RequestNum", "R8"},
                        {"IDNum", "A001"},
                        {"HospNum", "H001"},
                        {"RevenueID", "XR"},
                        {"Description", "CHEST PA"},
                        {"RequestDate", day},
                        {"StationID", "DR"},
                        {"RecordStatus", "X"},
                        {"ProcessBy", "XR01"},
                        {"ProcessDate", day}});
        // Status "F" is what the notice report prints as FINAL.
        fixture.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                       {{"IDNUM", "A001"},
                        {"HOSPNUM", "H001"},
                        {"STATIONID", "DR"},
                        {"RECORDSTATUS", "F"},
                        {"NOTICEDATE", day}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRoomClass"),
                       {{"RoomClassID", "B"}, {"Description", "SEMI-PRIVATE"}});
        fixture.insert(QStringLiteral("PATIENT_DATA..tbRoomTransfer"),
                       {{"IDNum", "A001"},
                        {"FromRoom", "DR-101"},
                        {"ToRoom", "DR-102"},
                        {"TransferDate", day},
                        {"UserID", "N001"}});
        // The name is stored in the row itself and differs from that of patient A001, so finding
        // it shows that the report read this table.
        fixture.insert(QStringLiteral("STATION..tbNurseDischargeList"),
                       {{"StationID", "DR"},
                        {"IDNum", "A009"},
                        {"PatientName", "REYES, LUZ"},
                        {"RoomID", "DR-101"},
                        {"AdmDate", day},
                        {"DcrDate", day}});
        fixture.insert(QStringLiteral("PATIENT_DATA..tbCensusByStation"),
                       {{"CensusDate", QDate(2024, 3, 4)},
                        {"StationID", "DR"},
                        {"IDNum", "A001"},
                        {"PatientName", "DELA CRUZ, MARIA SANTOS"},
                        {"RoomID", "DR-101"},
                        {"AdmDate", day}});
    }

    // Opens a template with its values, fills any subreports, writes a PDF and returns the text
    // read back from it, so the checks cover what really lands on the page.
    QString render(const QString &templ, const QVariantList &values,
                   const QList<std::pair<QString, QVariantList>> &subs = {})
    {
        // The main report has to be opened first: the subreport calls name no parent, and the
        // current report is what gets rendered.
        core::OpenReport(templ, values);
        for (const auto &[name, subValues] : subs)
            core::OpenSubreport(name, subValues);
        // The file is named after the template, so rendering the same template again in one test
        // replaces the earlier PDF. The text is read at once, so nothing is lost.
        const QString path = dir.filePath(templ + QStringLiteral(".pdf"));
        app().CurrentReport->renderPdf(path);
        return pdfText(path);
    }

    // Removed with its PDFs when the fixture is destroyed, which googletest does after each test.
    QTemporaryDir dir;
};

TEST_F(WorkspaceTemplates, EveryNewTemplateRendersFromFixtureRows)
{
    app().HospitalSettings.HospitalCompany = QStringLiteral("TEST HOSPITAL");
    struct Case
    {
        const char *templ;
        QVariantList values;
        QStringList texts;
    };
    // Values go directly to the template, without the report runner, so the first value of the two
    // Posted reports decides about amounts here, whatever the hospital setting is. The pending
    // list in the last entry is not among the types run above; its only check is this one.
    const QList<Case> cases = {
        {"Diet_List.Rpt",
         {"H001", "1 Test Street", "DR", "Delivery Room - Diet List"},
         {"Delivery Room - Diet List", "DELA CRUZ, MARIA SANTOS", "REGULAR DIET"}},
        {"CensusByStation_JUN.rpt",
         {"03/04/2024"},
         {"CENSUS REPORT BY STATION", "DELA CRUZ, MARIA SANTOS"}},
        {"NurseDischargeReport.rpt",
         {"Delivery Room", "TEST HOSPITAL", "1 Test Street"},
         {"DISCHARGED LIST - Delivery Room", "REYES, LUZ"}},
        {"Posted Medicines.RPT", {true, "A001"}, {"POSTED MEDICINES", "PARACETAMOL", "120.50"}},
        {"Posted Supplies.RPT", {false, "A001"}, {"POSTED SUPPLIES", "GLOVES"}},
        {"List_Of_Proccess_Request_New.rpt",
         {"A001", "DR"},
         {"LIST OF PROCESSED REQUEST", "CHEST PA", "XR01"}},
        {"PatientDischargeNoticeStatus.RPT", {"DR"}, {"PATIENT DISCHARGE NOTICE STATUS", "FINAL"}},
        {"LevelOfCare.RPT", {"DR"}, {"LEVEL OF CARE", "SEMI-PRIVATE"}},
        {"CensusAllPatient_JUN.rpt",
         {"03/04/2024", ""},
         {"CENSUS REPORT (ALL STATION)", "Delivery Room", "DELA CRUZ"}},
        {"DailySummaryOfRoomTransfer.rpt",
         {"03/01/2024", "03/09/2024", 2},
         {"DAILY SUMMARY OF ROOM TRANSFER", "DR-102"}},
        {"DoctorPxList.rpt",
         {"03/04/2024", ""},
         {"PATIENT LIST (GROUP BY DOCTOR)", "DR. REYES, JOSE"}},
        {"List_Of_All_PendingRequest_ByAll_Station.Rpt",
         {""},
         {"LIST OF ALL PENDING REQUESTS", "STATION: DR", "COMPLETE BLOOD COUNT"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.templ);
        const QString text = render(QString::fromLatin1(c.templ), c.values);
        for (const QString &expected : c.texts)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                                 << text.toStdString();
    }
    // The gloves cost 80, which would print as "80.00" just as 120.5 prints as "120.50". The case
    // above has already found GLOVES with the same values, so the missing amount is not due to a
    // missing row.
    EXPECT_FALSE(render("Posted Supplies.RPT", {false, "A001"}).contains("80.00"))
        << "amounts hidden without IsShowAmount";
}

TEST_F(WorkspaceTemplates, StatementOfAccountWithItsTwoSubreports)
{
    // The main report takes 17 values by position, so the empty strings must stay to keep the
    // later ones in place. Both subreports get the admission number in their own value lists.
    const QString text = render("StatementOfAccountPatientsLedgerByDepartment.RPT",
                                {"A001", "1 Test Street", "DELA CRUZ, MARIA SANTOS", "PORT ELM",
                                 "H001", "PERSONAL", "H001", "03/04/2024", "", "DR-101", "1500",
                                 "09:30:00 AM", "", "", "", "SANTOS, MARIA", "REYES, JOSE"},
                                {{"HospitalBill", {"A001"}}, {"MedicalFee", {"A001"}}});
    for (const char *expected :
         {"STATEMENT OF ACCOUNT", "DELA CRUZ, MARIA SANTOS", "PERSONAL", "PHARMACY", "120.50",
          "PROFESSIONAL FEE", "5,000.00", "Prepared by: SANTOS, MARIA", "REYES, JOSE"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                  << text.toStdString();
    // The signature line closes the statement: under the doctors' fees and their total.
    EXPECT_GT(text.indexOf(QStringLiteral("Prepared by")),
              text.lastIndexOf(QStringLiteral("5,000.00")))
        << text.toStdString();
}
