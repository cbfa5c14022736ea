// The Inquiry menu: every entry serves the current patient (or asks for one), the report
// entries' viewers and values, the CF4 entry, the labour and reprint windows, and the inquiry
// templates rendered from fixture rows.
#include "components/cf4_entry.h"
#include "core/app_state.h"
#include "core/frmReportViewer.h"
#include "core/report_runner.h"
#include "database/fixture.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"
#include "shell/current_patient.h"
#include "shell/inquiry_menu.h"
#include "support/build_paths.h"
#include "support/test_bases.h"
#include "support/ward_rows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using core::app;

namespace {

// Runs the Inquiry menu's entries against a fixture database and an MDI area of its own, without
// the main window. SetUp points the global application state at both, selectPatient fills in the
// current patient, and shell::runInquiry then does what a click on the entry would. What comes out
// is read from three places: the viewers opened in the area, the scripted message boxes and
// dialogs, and the hooks that stand in for the labour and reprint windows. Because state, hooks
// and folders are global, SetUp and TearDown both reset them.
class Inquiry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::resetAppState();
        shell::patientWindowHooks() = shell::PatientWindowHooks();
        widgets::installGTestScriptFailureHandler();
        // Report templates are looked up below the program folder, so it is pointed at the source
        // tree.
        sys::setProgramFolder(testsupport::sourceDir());
        widgets::Window::setMdiArea(&mdi);
        // The state holds a bare pointer into this fixture's db, which is why TearDown resets the
        // state while db still exists.
        app().SqlConnection = &db.connection();
        app().StationCode = QStringLiteral("DR");
        app().User.EmployeeCode = QStringLiteral("N001");
        app().HospitalSettings.HospitalCompany = QStringLiteral("TEST HOSPITAL");
        app().HospitalSettings.HospitalAddress1 = QStringLiteral("1 Test Street");
        app().ReportPrintAllowed = true;
    }

    void TearDown() override
    {
        // subWindowList returns its list by value, so a viewer may leave the area while the loop
        // is still running. The viewers go first, while the area and the connection they were
        // opened with are still set.
        for (QMdiSubWindow *sub : mdi.subWindowList())
            if (auto *viewer = qobject_cast<widgets::Window *>(sub->widget()))
                viewer->unload();
        widgets::windows::destroyAll();
        widgets::Window::setMdiArea(nullptr);
        sys::setProgramFolder(QString());
        widgets::setScriptFailureHandler({});
        shell::patientWindowHooks() = shell::PatientWindowHooks();
        core::resetAppState();
    }

    // Not part of SetUp, because one test needs the state without a patient. The admission number
    // A001 and the hospital number H001 differ, so a mix-up of the two shows in the expected
    // values.
    static void selectPatient()
    {
        core::PatientInfo &p = app().CurrentPatient;
        p.HospNum = QStringLiteral("H001");
        p.IDNum = QStringLiteral("A001");
        p.PatientType = QStringLiteral("I");
        p.PatientName = QStringLiteral("DELA CRUZ, MARIA S");
    }

    QList<core::frmReportViewer *> viewers() const { return testsupport::reportViewers(mdi); }

    QMdiArea mdi;
    database::Fixture db;
};

// The nine report entries of the template test's table, plus the CF4, labour and reprint entries,
// which open something other than a report viewer.
const QStringList patientEntries = {"mnuAssessOB",
                                    "mnuCF4",
                                    "mnuLabor",
                                    "mnuMonitoringSheet",
                                    "mnuLabChemistry",
                                    "mnuLabHematology",
                                    "mnuLabImmunoSerology",
                                    "mnuLabMicrobiology",
                                    "mnuLabMicroscopic",
                                    "mnuRiskFactor",
                                    "mnuReprintLab",
                                    "mnuRS"};

TEST_F(Inquiry, WithoutASelectedPatientEveryEntryAsksForOne)
{
    int windowsOpened = 0;
    // The hooks refer to a local counter, so they must not outlive the test; TearDown replaces
    // them.
    shell::patientWindowHooks().showLabor = [&](const QString &, const QString &) {
        ++windowsOpened;
    };
    shell::patientWindowHooks().showReprintLabForm = [&](const QString &, const QString &) {
        ++windowsOpened;
    };
    for (const QString &entry : patientEntries) {
        SCOPED_TRACE(entry.toStdString());
        // Made anew for each entry, so that texts() holds the box of this entry alone and a second
        // box would show up.
        widgets::MsgBoxScript boxes;
        widgets::ModalScript modal; // nothing may open
        boxes.answer(widgets::vbOK);
        // True means that the entry was recognised, even though nothing was opened. The unknown
        // mnuInfo at the end gives false.
        EXPECT_TRUE(shell::runInquiry(entry));
        EXPECT_EQ(boxes.texts(), QStringList {"Please select patient."});
        EXPECT_EQ(boxes.shown().first().title, QStringLiteral("Notification"));
        EXPECT_EQ(boxes.shown().first().style, int(widgets::vbInformation));
    }
    EXPECT_TRUE(viewers().isEmpty());
    EXPECT_EQ(windowsOpened, 0);
    EXPECT_FALSE(shell::runInquiry(QStringLiteral("mnuInfo"))) << "not an inquiry of this module";
}

TEST_F(Inquiry, ReportEntriesShowTheAdmissionsReportInItsViewer)
{
    selectPatient();
    for (const shell::InquiryReport &r : shell::inquiryReports()) {
        SCOPED_TRACE(r.entry.toStdString());
        shell::runInquiry(r.entry);
        // The viewers stay open from pass to pass, so the newest is the last one, and after the
        // loop there must be as many viewers as report entries.
        core::frmReportViewer *viewer = viewers().last();
        EXPECT_EQ(viewer->windowTitle(), r.viewerCaption);
        // Of the reports, the request status alone shows the group tree.
        EXPECT_EQ(viewer->CRViewer1->isGroupTreeVisible(), r.entry == QLatin1String("mnuRS"));
        const report::Report &report = *viewer->CRViewer1->report();
        EXPECT_EQ(report.name().compare(r.templateName, Qt::CaseInsensitive), 0);
        // The report is filtered by the admission number, not by the hospital number H001.
        EXPECT_EQ(report.parameterValue(QStringLiteral("IDNum")).toString(),
                  QStringLiteral("A001"));
    }
    EXPECT_EQ(viewers().size(), shell::inquiryReports().size());
    EXPECT_EQ(viewers().last()->windowTitle(), QStringLiteral("Request Status"))
        << "every viewer has its title: an empty one left the main window's title a blank";
}

TEST_F(Inquiry, LaborAndReprintGetThePatientFromTheSelection)
{
    selectPatient();
    QStringList calls;
    // The two hooks take their arguments in different orders, admission number first here and
    // patient name first for the reprint window. The expected texts, A001|... and ...|A001, would
    // catch a swap.
    shell::patientWindowHooks().showLabor = [&](const QString &id, const QString &heading) {
        calls << id + QLatin1Char('|') + heading;
    };
    shell::patientWindowHooks().showReprintLabForm = [&](const QString &name, const QString &id) {
        calls << name + QLatin1Char('|') + id;
    };
    shell::runInquiry(QStringLiteral("mnuLabor"));
    shell::runInquiry(QStringLiteral("mnuReprintLab"));
    EXPECT_EQ(
        calls,
        (QStringList {"A001|Mother in Labor - DELA CRUZ, MARIA S", "DELA CRUZ, MARIA S|A001"}));
}

TEST_F(Inquiry, CF4EntryIsTitledForThePatientAndSavesItsRequirements)
{
    selectPatient();
    // Taken once and used again at the end: the same properties fail the requirements before the
    // save and meet them after it, so the change comes from the stored row.
    const components::cf4::CF4Properties cf4 = shell::cf4PropertiesForCurrentPatient();
    EXPECT_EQ(cf4.Title, QStringLiteral("PhilHealth CF4 Entries  - DELA CRUZ, MARIA S ( A001 )"));
    EXPECT_EQ(cf4.IDNum, QStringLiteral("A001"));
    EXPECT_EQ(cf4.StationID, QStringLiteral("DR"));
    EXPECT_FALSE(cf4.ShowPrint);
    EXPECT_EQ(cf4.HospitalName, QStringLiteral("TEST HOSPITAL"));
    EXPECT_EQ(cf4.HospitalAddress, QStringLiteral("1 Test Street"));
    EXPECT_TRUE(cf4.ReportPath.endsWith(QStringLiteral("Reports")));
    EXPECT_EQ(cf4.EmployeeCode, QStringLiteral("N001"));
    EXPECT_FALSE(components::cf4::ValidateRequirements(db.connection(), cf4));

    widgets::ModalScript modal;
    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    modal.then([](QDialog *dialog) {
        auto *entry = qobject_cast<components::cf4::frmCF4Entry *>(dialog);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->windowTitle(),
                  QStringLiteral("PhilHealth CF4 Entries  - DELA CRUZ, MARIA S ( A001 )"));
        // The semicolon, the apostrophe and the percent sign have to reach the table unchanged;
        // the count below looks for the exact text through bound parameters.
        entry->txtChiefComplaint->setPlainText(QStringLiteral("LABOR PAINS; O'CLOCK 100%"));
        entry->txtAdmittingDiagnosis->setPlainText(QStringLiteral("G1P0 PU 39 WEEKS"));
        entry->txtCourse->setPlainText(QStringLiteral("DELIVERED NSD"));
        entry->cmdSave->click();
    });
    shell::runInquiry(QStringLiteral("mnuCF4"));
    EXPECT_EQ(boxes.texts(), QStringList {"CF4 entries saved."});
    // UserID N001 is the employee code from SetUp, so the row also proves who is recorded as
    // having saved it.
    EXPECT_EQ(db.count(QStringLiteral("STATION..tbDRCF4Entry"),
                       QStringLiteral("IDNum = ? AND ChiefComplaint = ? AND UserID = ?"),
                       {"A001", "LABOR PAINS; O'CLOCK 100%", "N001"}),
              1);
    EXPECT_TRUE(components::cf4::ValidateRequirements(db.connection(), cf4));
}

TEST_F(Inquiry, EveryInquiryTemplateRendersFromFixtureRows)
{
    // One moment serves the admission, the start of labour and the requests; the monitoring sheet
    // has to print it as 03/04/2024 09:30 AM.
    const QDateTime day(QDate(2024, 3, 4), QTime(9, 30));
    testsupport::WardRows(db)
        .patient(QStringLiteral("H001"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"),
                 {{"Sex", "F"}, {"BirthDate", QDate(1995, 6, 1)}})
        .admission(QStringLiteral("A001"), QStringLiteral("H001"),
                   {{"RoomID", "DR-101"}, {"AdmDate", day}});
    db.insert(QStringLiteral("STATION..TBMOTHERLABOR"),
              {{"IDNUM", "A001"}, {"STARTEDLABOR", day}, {"PREVIOUS", 0}});
    // One request for each laboratory section. Each section's report must show its own exam, and
    // the request status must count all of them, hence "Requests: 5".
    const struct
    {
        const char *section;
        const char *exam;
    } exams[] = {
        {"CH", "FBS"}, {"HE", "CBC"}, {"IS", "HBSAG"}, {"MB", "GRAM STAIN"}, {"MS", "URINALYSIS"}};
    // Just the HE request gets the status R, so haematology prints RELEASED while chemistry, whose
    // status is empty, prints PENDING.
    for (const auto &e : exams)
        db.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                  {{"RequestNum", QStringLiteral("L-%1").arg(QLatin1String(e.section))},
                   {"IDNum", "A001"},
                   {"RevenueID", "LB"},
                   {"LabSectionID", e.section},
                   {"Description", e.exam},
                   {"Quantity", 1},
                   {"RequestDate", day},
                   {"ResultStatus", QLatin1String(e.section) == QLatin1String("HE") ? "R" : ""},
                   {"StationID", "DR"}});
    struct Case
    {
        const char *entry;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"mnuAssessOB",
         {"ADMISSION ASSESSMENT FOR OB PATIENT", "Patient: DELA CRUZ, MARIA", "Fetal heart tone"}},
        {"mnuMonitoringSheet", {"LABOR MONITORING SHEET", "03/04/2024 09:30 AM"}},
        {"mnuLabChemistry", {"LABORATORY RESULT - CHEMISTRY", "FBS", "PENDING"}},
        {"mnuLabHematology", {"LABORATORY RESULT - HEMATOLOGY", "CBC", "RELEASED"}},
        {"mnuLabImmunoSerology", {"LABORATORY RESULT - IMMUNOSEROLOGY", "HBSAG"}},
        {"mnuLabMicrobiology", {"LABORATORY RESULT - MICROBIOLOGY", "GRAM STAIN"}},
        {"mnuLabMicroscopic", {"LABORATORY RESULT - MICROSCOPIC", "URINALYSIS"}},
        {"mnuRiskFactor",
         {"MATERNAL RISK FACTOR CHECKLIST", "Birth Date: 06/01/1995",
          "Previous caesarean section"}},
        {"mnuRS", {"REQUEST STATUS", "Department: LB", "Requests: 5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        QString templ;
        // The template name comes from the menu's own table, so the test renders what the entry
        // would open. An entry missing from that table would leave the name empty.
        for (const shell::InquiryReport &r : shell::inquiryReports())
            if (r.entry == QLatin1String(c.entry))
                templ = r.templateName;
        // Leaves the opened report in app().CurrentReport, from which the next line renders it
        // without a viewer.
        core::OpenReport(templ, {QStringLiteral("A001")});
        const auto document = app().CurrentReport->render();
        QStringList texts;
        for (int i = 0; i < document->pageCount(); ++i)
            texts << document->pageTexts(i);
        // The pages are joined, so an expected text may stand on any of them, and a failure prints
        // the whole document.
        const QString all = texts.join(QLatin1Char('\n'));
        for (const QString &text : c.expected)
            EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\n" << all.toStdString();
    }
}

} // namespace
