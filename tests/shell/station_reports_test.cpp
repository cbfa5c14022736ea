// The station reports of the main menu: rights, user validation, date prompts, the values in
// order and the viewer each entry opens; and every station template rendered from fixture rows.
#include "core/app_state.h"
#include "core/frmReport.h"
#include "core/frmReportViewer.h"
#include "core/frmStockMonitoring.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/report_runner.h"
#include "database/fixture.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/script_failure_gtest.h"
#include "shell/station_reports.h"
#include "support/build_paths.h"
#include "support/report_values.h"
#include "support/ward_rows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using core::app;

namespace {

// The census entries pass the address before the name, so the two texts must differ for a swapped
// pair to be noticed.
const QString hospitalName = QStringLiteral("TEST HOSPITAL");
const QString hospitalAddress = QStringLiteral("1 Test Street");

// The reports run against fixture rows, and their viewers open in an MDI area owned by the test,
// where viewers() finds them again. Users' answers to dialogs are queued beforehand, because each
// dialog opens and ends inside the call that runs the report.
class StationReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first, since everything below fills the state it would clear. The
        // program folder, the MDI area and the failure handler are set for the whole process, so
        // TearDown has to undo them.
        core::resetAppState();
        widgets::installGTestScriptFailureHandler();
        sys::setProgramFolder(testsupport::sourceDir());
        widgets::Window::setMdiArea(&mdi);
        app().SqlConnection = &db.connection();
        app().StationCode = QStringLiteral("DR");
        app().User.EmployeeCode = QStringLiteral("N001");
        app().HospitalSettings.HospitalCompany = hospitalName;
        app().HospitalSettings.HospitalAddress1 = hospitalAddress;
        app().HospitalSettings.TinNo = QStringLiteral("123-456");
        // This switch is passed to the income reports as a value, which is the "true" at the end
        // of their lists.
        app().HospitalSettings.IsShowAmount = true;
        app().ServerDateTime = QDateTime(QDate(2024, 3, 9), QTime(10, 0));
        app().ReportPrintAllowed = true;
        // The rights are numbers, each led by a bar. These two open the detailed and summary
        // income reports; a text without them gets both refused.
        rights(QStringLiteral("|18|21"));
    }

    void TearDown() override
    {
        // The viewers are unloaded while the area and the database still exist. subWindowList
        // returns a copy, so a viewer that leaves the area during the loop does not disturb it.
        for (QMdiSubWindow *sub : mdi.subWindowList())
            if (auto *viewer = qobject_cast<widgets::Window *>(sub->widget()))
                viewer->unload();
        widgets::windows::destroyAll();
        widgets::Window::setMdiArea(nullptr);
        sys::setProgramFolder(QString());
        widgets::setScriptFailureHandler({});
        // The shared state holds a pointer to this test's connection, which dies with the fixture,
        // so the state is cleared last.
        core::resetAppState();
    }

    void rights(const QString &text)
    {
        // The old rows go first, so a second call replaces the rights instead of adding to them.
        // The employee is the one SetUp signs in.
        db.connection().execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights"));
        db.insert(QStringLiteral("STATION..tbNurseUserRights"),
                  {{"EmployeeID", "N001"}, {"EmployeeRights", text}});
    }

    // The area lists its windows in order of creation by default, so last() is the newest viewer
    // and an index follows the order of the runs. Windows of other kinds are skipped by the cast.
    QList<core::frmReportViewer *> viewers() const
    {
        QList<core::frmReportViewer *> list;
        for (QMdiSubWindow *sub : mdi.subWindowList())
            if (auto *viewer = qobject_cast<core::frmReportViewer *>(sub->widget()))
                list << viewer;
        return list;
    }

    // Answers the date prompt with 03/01/2024 - 03/09/2024 (or closes it), checking its caption.
    static void answerPrompt(widgets::ModalScript &modal, const QString &caption, bool view = true)
    {
        // The action runs later, when the prompt opens, so the caption and the choice are captured
        // by copy. A failed assertion leaves just this action, not the test that queued it.
        modal.then([caption, view](QDialog *dialog) {
            auto *prompt = qobject_cast<core::frmReport *>(dialog);
            ASSERT_NE(prompt, nullptr) << "expected the date prompt";
            EXPECT_EQ(prompt->windowTitle(), caption);
            prompt->dtpFrom->setValue(QDate(2024, 3, 1));
            prompt->dtpTo->setValue(QDate(2024, 3, 9));
            // The first button views the report and the second closes the prompt.
            prompt->cmdOption[view ? 0 : 1]->click();
        });
    }

    static void answerValidation(widgets::ModalScript &modal, const QString &user)
    {
        // An empty user plays a refused validation, and any other text an accepted one.
        modal.then([user](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr) << "expected the user validation";
            // The caller reads the user from the shared state once the dialog has closed, so it
            // must be stored before the unload below.
            app().ValidatedUserID = user;
            // Stand-in for the dialog: no control of it may keep the focus once discarded.
            if (QWidget *focus = validation->focusWidget())
                focus->clearFocus();
            validation->unload();
        });
    }

    static QStringList valueTexts(const report::Report &report)
    {
        // Values keep their types in the report, so dates are turned into month/day/year text
        // here. March 1, 2024 compares as "03/01/2024", and a true switch as "true".
        return testsupport::reportTexts(report, testsupport::ReportText::DatesMonthDayYear);
    }

    QMdiArea mdi;
    database::Fixture db;
};

TEST_F(StationReports, EachDatedEntryPromptsThenShowsItsTemplateWithValuesInOrder)
{
    // One menu entry with everything its run should show: the prompt's caption, the template, the
    // viewer's caption, whether the group tree is open, and the values.
    struct Case
    {
        const char *entry;
        const char *prompt;
        const char *templ;
        const char *caption;
        bool tree;
        QStringList values;
    };
    // The same two days that answerPrompt enters, written the way valueTexts prints them.
    const QString f = QStringLiteral("03/01/2024"), t = QStringLiteral("03/09/2024");
    // Templates take their values by position, so the order matters as much as the content: the
    // monthly report wants the hospital before the dates, the audit report after them. The "2" of
    // the normal delivery report is the delivery mode it lists, and "MIC" is the station whose
    // requests the last entry shows.
    const QList<Case> cases = {
        {.entry = "mnuEquipment",
         .prompt = "Enter Report Date for Income Report",
         .templ = "EquipmentPostCharge.RPT",
         .caption = "Equipment Charges (EQ)",
         .tree = false,
         .values = {f, t}},
        {.entry = "mnuDetailed",
         .prompt = "Enter Report Date for Income Report",
         .templ = "Nurse_Station_Income_Detailed.RPT",
         .caption = "Income Report (Detailed)",
         .tree = false,
         .values = {f, t, "DR", "true"}},
        {.entry = "mnuSummary",
         .prompt = "Enter Report Date for Income Report",
         .templ = "Nurse_Station_Income_Summary.RPT",
         .caption = "Income Report (Summary)",
         .tree = false,
         .values = {f, t, "DR", "true"}},
        {.entry = "mnuAudit",
         .prompt = "Enter Report Date for Audit Report",
         .templ = "Audit_report.RPT",
         .caption = "Audit Report",
         .tree = false,
         .values = {f, t, hospitalName, hospitalAddress, "DR AUDIT REPORT"}},
        {.entry = "mnuCaesarean",
         .prompt = "Enter Report Date for Delivery List Report",
         .templ = "Delivery_List.RPT",
         .caption = "Caesarean Section Report",
         .tree = false,
         .values = {f, t}},
        {.entry = "mnuNormal",
         .prompt = "Enter Report Date for Delivery List Report",
         .templ = "NormalDelivery_List.RPT",
         .caption = "Normal Delivery Report",
         .tree = false,
         .values = {f, t, "2"}},
        {.entry = "mnuMonthly",
         .prompt = "Enter Report Date for Monthly Report",
         .templ = "Monthly_Report.RPT",
         .caption = "Monthly Report",
         .tree = true,
         .values = {hospitalName, hospitalAddress, f, t}},
        {.entry = "mnuMICUMonthly",
         .prompt = "ENTER Report Date",
         .templ = "List_Of_Proccess_Request_AllPatient.rpt",
         .caption = "List of Request and Orders",
         .tree = true,
         .values = {f, t, "MIC", "MICU Department"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        // Viewers from earlier rounds stay open, so each round compares with the count before it
        // rather than with a fixed number.
        const int before = viewers().size();
        widgets::ModalScript modal;
        answerPrompt(modal, QString::fromLatin1(c.prompt));
        EXPECT_TRUE(shell::runStationReport(QString::fromLatin1(c.entry)));
        // Nothing left pending means the prompt did open; a report that skipped it would leave the
        // action in the queue.
        EXPECT_EQ(modal.pending(), 0);
        // This must be an assertion, because last() on an empty list is not allowed.
        ASSERT_EQ(viewers().size(), before + 1) << "every run opens another viewer";
        core::frmReportViewer *viewer = viewers().last();
        EXPECT_EQ(viewer->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(viewer->CRViewer1->isGroupTreeVisible(), c.tree);
        const report::Report &report = *viewer->CRViewer1->report();
        // Case is ignored because the names mix .RPT and .rpt.
        EXPECT_EQ(report.name().compare(QString::fromLatin1(c.templ), Qt::CaseInsensitive), 0)
            << report.name().toStdString();
        EXPECT_EQ(valueTexts(report), c.values);
    }
}

TEST_F(StationReports, CensusValidatesAUserBeforeItsPrompt)
{
    struct Case
    {
        const char *entry;
        QStringList values;
    };
    // The third value chooses the layout, D for detailed and S for summary, and the fourth the
    // patients, H for those with an HMO and A for all. The address comes before the hospital name
    // here, the reverse of the other reports.
    const QList<Case> cases = {
        {"mnuCensusDetailed",
         {hospitalAddress, hospitalName, "D", "H", "03/01/2024", "03/09/2024"}},
        {"mnuCensusSummary", {hospitalAddress, hospitalName, "S", "H", "03/01/2024", "03/09/2024"}},
        {"mnuCenssusAllDetailed",
         {hospitalAddress, hospitalName, "D", "A", "03/01/2024", "03/09/2024"}},
        {"mnuCensusAllSummary",
         {hospitalAddress, hospitalName, "S", "A", "03/01/2024", "03/09/2024"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        widgets::ModalScript modal;
        widgets::MsgBoxScript boxes;
        boxes.answer(widgets::vbYes);
        // The queue follows the path of a user who fails once: an empty validation, Yes to the
        // question, a second validation as N002, and then the dates. The prompt comes last, so a
        // census that asked for dates first would meet the wrong dialog.
        answerValidation(modal, QString()); // refused: asked whether to go on
        answerValidation(modal, QStringLiteral("N002"));
        answerPrompt(modal, QStringLiteral("Enter Report Dates for Census Report"));
        shell::runStationReport(QString::fromLatin1(c.entry));
        // Exactly one question is expected, raised by the first validation; the accepted one must
        // go on without asking.
        ASSERT_EQ(boxes.texts(),
                  QStringList {"Census Report will not be generated. \r\nAre you "
                               "sure you want to print this report?"});
        EXPECT_EQ(boxes.shown().first().title, QStringLiteral("Notification"));
        EXPECT_EQ(boxes.shown().first().style, widgets::vbYesNo | widgets::vbInformation);
        EXPECT_EQ(viewers().last()->windowTitle(), QStringLiteral("Census Report"));
        EXPECT_EQ(valueTexts(*viewers().last()->CRViewer1->report()), c.values);
    }

    // Refused and No: nothing more, no prompt.
    const int before = viewers().size();
    widgets::ModalScript modal;
    widgets::MsgBoxScript boxes;
    // Answering No ends the run at once. Just one validation is queued, so neither a second try
    // nor a date prompt has an answer waiting.
    boxes.answer(widgets::vbNo);
    answerValidation(modal, QString());
    shell::runStationReport(QStringLiteral("mnuCensusDetailed"));
    EXPECT_EQ(viewers().size(), before);
    EXPECT_EQ(modal.pending(), 0);
}

TEST_F(StationReports, MissingRightRefusesAndAClosedPromptEndsSilently)
{
    // This text holds neither of the two numbers given in SetUp, so both income reports must be
    // refused.
    rights(QStringLiteral("|1"));
    struct Case
    {
        const char *entry;
        const char *refusal;
    };
    for (const Case &c :
         {Case {"mnuDetailed",
                "Sorry, you don't have access right to view Detailed Income Report."},
          Case {"mnuSummary",
                "Sorry, you don't have access right to view Summary Income Report."}}) {
        // The script stays empty, which places the check of the right before the prompt: the
        // refusal has to come without any date being asked.
        widgets::ModalScript modal; // no prompt may show
        widgets::MsgBoxScript boxes;
        boxes.answer(widgets::vbOK);
        shell::runStationReport(QString::fromLatin1(c.entry));
        EXPECT_EQ(boxes.texts(), QStringList {QString::fromLatin1(c.refusal)});
        EXPECT_EQ(boxes.shown().first().title, QStringLiteral("Notification"));
    }
    widgets::ModalScript modal;
    // The equipment report opens its prompt even with these rights, so it needs neither number.
    // The false presses the closing button.
    answerPrompt(modal, QStringLiteral("Enter Report Date for Income Report"), false);
    shell::runStationReport(QStringLiteral("mnuEquipment"));
    // No viewer at all covers the two refused reports above as well as the closed prompt.
    EXPECT_TRUE(viewers().isEmpty());
}

TEST_F(StationReports, LedgerAndListsTakeTheCurrentPatient)
{
    // A reference into the shared state: filling it is what choosing a patient amounts to for
    // these reports.
    core::PatientInfo &p = app().CurrentPatient;
    p.HospNum = QStringLiteral("H001");
    p.IDNum = QStringLiteral("A001");
    p.PatientName = QStringLiteral("DELA CRUZ, MARIA S");
    p.AccountNumber = QStringLiteral("C100");
    p.Company = QStringLiteral("ACME HMO");
    p.AdmissionDate = QStringLiteral("03/01/2024 08:00:00 AM");
    p.RoomID = QStringLiteral("DR-101");
    // The list is checked without opening the report. The blanks hold the places of unset details,
    // so that the values after them don't shift. The hospital and admission numbers come twice,
    // first among the heading details and again with the station code at the end.
    EXPECT_EQ(shell::stationReportValues(QStringLiteral("mnuLedger")),
              (QVariantList {hospitalName, hospitalAddress, "123-456", "PATIENT'S DR LEDGER",
                             "DELA CRUZ, MARIA S", "", "C100", "ACME HMO", "A001", "H001",
                             "03/01/2024 08:00:00 AM", "", "DR-101", "H001", "A001", "DR"}));
    // These three entries need no dates and no validation, so no answers are queued. They open one
    // after the other, which is why the viewers below can be told apart by index.
    for (const char *entry : {"mnuLedger", "mnuProcedureSupplies", "mnuPriceList"})
        shell::runStationReport(QString::fromLatin1(entry));
    ASSERT_EQ(viewers().size(), 3);
    EXPECT_EQ(viewers()[0]->windowTitle(), QStringLiteral("Patient Ledger"));
    EXPECT_EQ(viewers()[1]->windowTitle(),
              QStringLiteral("List of Clinical Procedures and Supplies/Drugs"));
    EXPECT_TRUE(viewers()[1]->CRViewer1->isGroupTreeVisible());
    // The values are the patient's hospital number and the hospital's address, with no admission
    // number among them.
    EXPECT_EQ(valueTexts(*viewers()[1]->CRViewer1->report()),
              (QStringList {"H001", hospitalAddress}));
    EXPECT_EQ(viewers()[2]->windowTitle(), QStringLiteral("List of Procedures and Supplies"));

    // The permission is changed before another run, and the check looks at the viewer that run
    // opened, so it is read again for each new viewer.
    app().ReportPrintAllowed = false;
    shell::runStationReport(QStringLiteral("mnuPriceList"));
    EXPECT_FALSE(viewers().last()->CRViewer1->isPrintEnabled());

    widgets::ModalScript modal;
    // This entry leads to the stock monitoring dialog instead of a viewer. The action must unload
    // it, since the call below does not return while the dialog is open.
    modal.then([](QDialog *dialog) {
        EXPECT_NE(qobject_cast<core::frmStockMonitoring *>(dialog), nullptr);
        static_cast<widgets::Window *>(dialog)->unload();
    });
    // The result tells whether the name is a known entry: true even for one that opens a dialog,
    // false for a name that is not in the menu.
    EXPECT_TRUE(shell::runStationReport(QStringLiteral("mnuPHCS")));
    EXPECT_FALSE(shell::runStationReport(QStringLiteral("mnuNoSuchReport")));
}

// --- templates ---------------------------------------------------------------------------------

class StationTemplates : public StationReports
{
protected:
    void SetUp() override
    {
        // The base goes first, because it resets the shared state and connects it to the database.
        StationReports::SetUp();
        // March 4 lies inside the range of March 1 to 9 used by the tests, so the dated rows below
        // are all picked up.
        const QDateTime day(QDate(2024, 3, 4), QTime(9, 30));
        testsupport::WardRows ward(db);
        ward.room(QStringLiteral("DR-101"));
        db.insert(QStringLiteral("BUILD_FILE..tbCoCompany"),
                  {{"AccountNum", "C100"}, {"Company", "ACME HMO"}});
        // The first admission has the account of ACME HMO and the second has none. The HMO census
        // therefore counts one patient and the full census two, with the second under PERSONAL.
        ward.patient(QStringLiteral("H001"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"))
            .patient(QStringLiteral("H002"), QStringLiteral("REYES"), QStringLiteral("LUZ"))
            .admission(QStringLiteral("A001"), QStringLiteral("H001"),
                       {{"RoomID", "DR-101"}, {"AdmDate", day}, {"AccountNum", "C100"}})
            .admission(QStringLiteral("A002"), QStringLiteral("H002"),
                       {{"RoomID", "DR-101"}, {"AdmDate", day}});
        db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                  {{"OtherSectionID", "DR"},
                   {"OtherRevenueID", "P01"},
                   {"Description", "NORMAL SPONTANEOUS DELIVERY"},
                   {"SectionID", "PRC"},
                   {"Amount", 8000}});
        // The equipment item belongs to section EQ and carries no price. The price list is
        // expected to show P01 and to leave this one out.
        db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                  {{"OtherSectionID", "EQ"},
                   {"OtherRevenueID", "E01"},
                   {"Description", "FETAL MONITOR"}});
        // One bill for the station and one for equipment keep the reports apart: the income report
        // totals 8,000.00, the equipment report shows 1,250.50, and the ledger adds both to
        // 9,250.50. The amount is already that of the whole line: multiplying it by the quantity
        // of 2 would give a ledger total of 10,501.00.
        for (const QVariantMap &bill : {QVariantMap {{"IDNum", "A001"},
                                                     {"RefNum", "C0001D"},
                                                     {"RevenueID", "DR"},
                                                     {"ItemID", "P01"},
                                                     {"Quantity", 1},
                                                     {"Amount", 8000},
                                                     {"TransDate", day}},
                                        QVariantMap {{"IDNum", "A001"},
                                                     {"RefNum", "C0002D"},
                                                     {"RevenueID", "EQ"},
                                                     {"ItemID", "E01"},
                                                     {"Quantity", 2},
                                                     {"Amount", 1250.5},
                                                     {"TransDate", day}}})
            db.insert(QStringLiteral("BILLING..tbBillDailyBill"), bill);
        db.insert(QStringLiteral("STATION..tbStationLogs"),
                  {{"Idnum", "A001"},
                   {"Transdate", day},
                   {"Remarks", "Log In: Version: 1.0.0"},
                   {"UserID", "N001"},
                   {"StationID", "DR"}});
        // Mode 2 is listed as a normal delivery and mode 1 as a caesarean. Each diagnosis appears
        // on just one of the two rows, so it shows which report picked up which delivery.
        db.insert(QStringLiteral("STATION..tbDRMasterFile"),
                  {{"IDNum", "A001"},
                   {"RefNum", "C0001D"},
                   {"DateofDelivery", day},
                   {"deliverymode", "2"},
                   {"postopdiagnosis", "G1P1 TERM"}});
        db.insert(QStringLiteral("STATION..tbDRMasterFile"),
                  {{"IDNum", "A002"},
                   {"DateofDelivery", day},
                   {"deliverymode", "1"},
                   {"postopdiagnosis", "CPD"}});
        // The request is filed under MIC, not DR, because the MICU report selects by that station.
        db.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                  {{"RequestNum", "L100"},
                   {"IDNum", "A001"},
                   {"RevenueID", "LB"},
                   {"Description", "CBC"},
                   {"Quantity", 1},
                   {"RequestDate", day},
                   {"StationID", "MIC"}});
    }

    QStringList render(const QString &templ, const QVariantList &values)
    {
        // OpenReport leaves the opened report in the shared state, and the next lines render it
        // from there. The texts of all pages are put into one list in page order, each piece of
        // text an element of its own.
        core::OpenReport(templ, values);
        QStringList texts;
        const auto document = app().CurrentReport->render();
        for (int i = 0; i < document->pageCount(); ++i)
            texts << document->pageTexts(i);
        return texts;
    }
};

TEST_F(StationTemplates, EveryStationTemplateRendersFromFixtureRows)
{
    // Both lists are searched in the report's full text. The absent ones guard the selection:
    // without them a template that ignored its values and printed every row would still pass.
    struct Case
    {
        const char *entry;
        QStringList expected;
        QStringList absent;
    };
    const QList<Case> cases = {
        {"mnuEquipment",
         {"EQUIPMENT CHARGES (EQ)", "FETAL MONITOR", "1,250.50"},
         {"NORMAL SPONTANEOUS DELIVERY"}},
        {"mnuDetailed",
         {"INCOME REPORT (DETAILED)", "C0001D", "NORMAL SPONTANEOUS DELIVERY", "8,000.00"},
         {"FETAL MONITOR"}},
        {"mnuSummary",
         {"INCOME REPORT (SUMMARY)", "NORMAL SPONTANEOUS DELIVERY", "Total income: 8,000.00"},
         {}},
        {"mnuLedger",
         {"PATIENT'S DR LEDGER", "Patient: DELA CRUZ, MARIA", "C0002D", "Total: 9,250.50"},
         {}},
        {"mnuAudit", {"DR AUDIT REPORT", "Log In: Version: 1.0.0", "Entries: 1"}, {}},
        {"mnuCensusDetailed",
         {"CENSUS REPORT - HMO PATIENTS", "ACME HMO", "Total patients: 1"},
         {"REYES"}},
        {"mnuCensusAllSummary",
         {"CENSUS REPORT - ALL PATIENTS", "Payer", "ACME HMO", "Total patients: 2"},
         {"Adm. No.", "REYES"}},
        {"mnuCaesarean", {"CAESAREAN SECTION REPORT", "CPD", "Deliveries: 1"}, {"G1P1 TERM"}},
        {"mnuNormal", {"NORMAL DELIVERY REPORT", "G1P1 TERM", "Deliveries: 1"}, {"CPD"}},
        {"mnuMonthly",
         {"MONTHLY REPORT", "Subtotal CAESAREAN SECTION: 1", "Total deliveries: 2"},
         {}},
        {"mnuMICUMonthly",
         {"LIST OF REQUEST AND ORDERS", "MICU Department (MIC)", "CBC", "PENDING"},
         {}},
        {"mnuProcedureSupplies",
         {"Hospital No.: H001", "Revenue: DR", "Revenue: EQ", "Total: 9,250.50"},
         {}},
        {"mnuPriceList", {"LIST OF PROCEDURES AND SUPPLIES", "P01", "8,000.00"}, {"FETAL MONITOR"}},
    };
    core::PatientInfo &p = app().CurrentPatient;
    p.HospNum = QStringLiteral("H001");
    p.IDNum = QStringLiteral("A001");
    p.PatientName = QStringLiteral("DELA CRUZ, MARIA");
    // No prompt runs in this test, so the dates it would have left in the shared state are put
    // there by hand, as text.
    app().ReportDateFrom = QStringLiteral("03/01/2024");
    app().ReportDateTo = QStringLiteral("03/09/2024");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        const QString entry = QString::fromLatin1(c.entry);
        QString templ;
        // The template's name is looked up in the menu's own table, so the test renders whatever
        // the entry really opens.
        for (const shell::StationReport &r : shell::stationReports())
            if (r.entry == entry)
                templ = r.templateName;
        // Joining with line breaks keeps two neighbouring texts from forming a match together,
        // since none of the expected texts contains a break.
        const QString all
            = render(templ, shell::stationReportValues(entry)).join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(hospitalName));
        for (const QString &text : c.expected)
            EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\n" << all.toStdString();
        for (const QString &text : c.absent)
            EXPECT_FALSE(all.contains(text)) << text.toStdString();
    }
    // A whole quantity prints as "1", never "1." (the point of an empty optional decimal).
    const QStringList detailed = render(QStringLiteral("Nurse_Station_Income_Detailed.RPT"),
                                        shell::stationReportValues(QStringLiteral("mnuDetailed")));
    EXPECT_TRUE(detailed.contains(QStringLiteral("1")))
        << detailed.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(detailed.contains(QStringLiteral("1.")));
    // The switch is read when the values are built, so it has to change before the call below. The
    // same template then gets false in that place and must leave the amounts out.
    app().HospitalSettings.IsShowAmount = false;
    const QString hidden = render(QStringLiteral("Nurse_Station_Income_Detailed.RPT"),
                                  shell::stationReportValues(QStringLiteral("mnuDetailed")))
                               .join(QLatin1Char('\n'));
    EXPECT_FALSE(hidden.contains(QStringLiteral("8,000.00"))) << "amounts hidden";
}

// The census summary: under its own heading, one line per payer with its number of patients
// (the payers apart however the admissions are dated), then the total; no admission is listed.
TEST_F(StationTemplates, TheCensusSummaryCountsThePatientsOfEachPayer)
{
    // The new patient has no account and is dated March 2, before the other two of March 4. Sorted
    // by date alone, the payers would run PERSONAL, ACME HMO, PERSONAL, and the personal patients
    // would fall into two groups.
    testsupport::WardRows(db)
        .patient(QStringLiteral("H003"), QStringLiteral("SANTOS"), QStringLiteral("ANA"))
        .admission(QStringLiteral("A003"), QStringLiteral("H003"),
                   {{"RoomID", "DR-101"}, {"AdmDate", QDateTime(QDate(2024, 3, 2), QTime(7, 0))}});
    app().ReportDateFrom = QStringLiteral("03/01/2024");
    app().ReportDateTo = QStringLiteral("03/09/2024");
    const QStringList texts
        = render(QStringLiteral("MonthlyCensus.RPT"),
                 shell::stationReportValues(QStringLiteral("mnuCensusAllSummary")));
    // The search compares whole elements, so it finds the column heading itself and not a longer
    // text containing the word. The assertion guards the slice below against a position of -1.
    const int heading = int(texts.indexOf(QStringLiteral("Payer")));
    ASSERT_GE(heading, 0) << texts.join(QLatin1Char('|')).toStdString();
    // Seven texts in a row cover the whole summary: two headings, a name and a count for each of
    // the two payers, and the total. ACME HMO has A001, PERSONAL has A002 and A003, and 1 and 2
    // make 3.
    EXPECT_EQ(
        texts.mid(heading, 7),
        (QStringList {"Payer", "Patients", "ACME HMO", "1", "PERSONAL", "2", "Total patients: 3"}))
        << texts.join(QLatin1Char('|')).toStdString();
    // Whole elements are compared here too, so the blank at the end of the patient's name is part
    // of the text being looked for.
    for (const char *detailed : {"Adm. No.", "Hosp. No.", "A003", "SANTOS, ANA "})
        EXPECT_FALSE(texts.contains(QLatin1String(detailed))) << detailed;
}

} // namespace
