// The workspace window: opening order, modes, the main tab switch with its rights and loaders,
// the function keys, the precautions blink, Back to Patient List and opening another patient.
#include "components/icd_code_search.h"
#include "core/frmMessage.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/text_fit.h"
#include "support/report_values.h"
#include "workspace_fixture.h"

#include <QDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using core::app;
using workspace::frmFinal;

namespace {

// Records which loaders ran, in order.
struct LoaderLog
{
    // Names are appended in the order the hooks fire, so one comparison checks both order and
    // count. Tests clear it once the opening is done, to look at later steps alone.
    QStringList calls;
    // The installed closures capture this log by pointer, so it has to stay alive as long as a
    // hook may still run.
    void install()
    {
        workspace::WorkspaceHooks &h = workspace::hooks();
        // Only the pointer to the name is captured. That holds because the names passed in are
        // string literals, which live as long as the program.
        auto rec = [this](const char *name) {
            return [this, name] {
                calls << QString::fromLatin1(name);
            };
        };
        h.Get_XrayResults = rec("Get_XrayResults");
        h.Get_VitalSigns = rec("Get_VitalSigns");
        h.LoadNurseNotes = rec("LoadNurseNotes");
        h.LoadPatientProfile = rec("LoadPatientProfile");
        h.LoadConfinements = rec("LoadConfinements");
        h.LoadORRooms = rec("LoadORRooms");
        h.ResetScheduleEntry = rec("ResetScheduleEntry");
    }
};

// Sends a press and a release to the given widget. The tests pass a text box of the workspace, not
// the window itself, so the window has to act on a key typed in a child control.
void pressKey(QWidget *w, Qt::Key key)
{
    QTest::keyClick(w, key);
}

} // namespace

TEST_F(WorkspaceTest, ViewResultsRefusedBeforeTheHeaderLoadsFallsBackToTab0)
{
    // Right 10, which the results tab needs, is left out. The row has to be rewritten before
    // opening, because the opening itself switches to that tab.
    rights(QStringLiteral("|1"));
    LoaderLog log;
    log.install();
    // The refusal appears inside the openPatient call, so its answer must be queued first.
    boxes.answer(widgets::vbOK);
    frmFinal &w = openPatient("H001", "A001", workspace::TabViewResults, false);
    EXPECT_EQ(boxes.texts(), QStringList {"Sorry, you don't have access right to View Results!"});
    EXPECT_EQ(boxes.shown().at(0).title, "Notification");
    EXPECT_EQ(w.tabSSTab1->tab(), workspace::TabSendRequests);
    EXPECT_TRUE(w.headerPending()) << "the header loads after the list's event";
    // A single blank, not the patient's name: the header boxes have not been filled yet.
    EXPECT_EQ(w.txtPatient->text(), " ");
    EXPECT_TRUE(log.calls.isEmpty());
    // The flag that openPatient raised is still up, since a refused switch runs no loader. The
    // results therefore still count as not loaded.
    EXPECT_TRUE(app().TabReloadFlags[workspace::ReloadXrayResults]);
}

TEST_F(WorkspaceTest, OpeningOnClinicalSummaryLoadsItOnceForTheNewAdmission)
{
    LoaderLog log;
    log.install();
    frmFinal &w = openPatient("H001", "A001", workspace::TabClinicalSummary, false);
    EXPECT_EQ(log.calls, QStringList {"LoadConfinements"});
    EXPECT_FALSE(app().TabReloadFlags[workspace::ReloadClinicalSummary]);
    // Calls the timer's handler directly instead of waiting for it to fire. The summary must not
    // be loaded a second time by it.
    w.Timer1_Timer();
    // The header load prepares the schedule tab.
    EXPECT_EQ(log.calls, (QStringList {"LoadConfinements", "LoadORRooms", "ResetScheduleEntry"}));
}

TEST_F(WorkspaceTest, TabSwitchChecksRightsAndRunsLoadersClearingTheirFlags)
{
    LoaderLog log;
    log.install();
    frmFinal &w = openPatient("H001", "A001");
    // Opening already ran the two schedule loaders through the header load; they are dropped so
    // that only the switches below are counted.
    log.calls.clear();
    // Without right 16: the result prints' own viewers go without printing, the viewers opened
    // later (a laboratory request form) print as before.
    rights(QStringLiteral("|1|2|10|11|12"));
    app().ReportPrintAllowed = true;
    // Nine switches give seven calls: 2, 3, 4, 5 and 6 run one loader each, 7 runs two, 0 runs
    // none, and the second visits to 2 and 6 find their flags already lowered.
    for (int tab : {2, 3, 4, 5, 6, 7, 0, 2, 6})
        w.tabSSTab1->setTab(tab);
    EXPECT_EQ(
        log.calls,
        (QStringList {"Get_XrayResults", "Get_VitalSigns", "LoadNurseNotes", "LoadPatientProfile",
                      "LoadConfinements", "LoadORRooms", "ResetScheduleEntry"}))
        << "the results and the clinical summary load once per opening";
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(app().ReportPrintAllowed);

    // One row per guarded tab: the tab, the number of the right it needs and the exact text of the
    // refusal.
    struct Refusal
    {
        int tab;
        const char *right;
        const char *text;
    };
    const Refusal refusals[]
        = {{2, "10", "Sorry, you don't have access right to View Results!"},
           {5, "11", "Sorry, you don't have access right to Update Patient Profile!"},
           {7, "12", "Sorry, you don't have access right to Schedule Operation!"}};
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.right);
        // Removes one right together with its leading bar, so the list stays well formed: for
        // "10", "|1|10|11|12" becomes "|1|11|12". The workspace stays open meanwhile, so the
        // switch must go by the rights as they are now.
        rights(QStringLiteral("|1|10|11|12").replace(QStringLiteral("|") + r.right, QString()));
        // A script of its own for each pass, so texts() holds only the box of this refusal.
        widgets::MsgBoxScript script;
        script.answer(widgets::vbOK);
        // Starting from tab 0 makes the next setTab a real change, and 0 is also where a refused
        // switch has to end.
        w.tabSSTab1->setTab(0);
        log.calls.clear();
        w.tabSSTab1->setTab(r.tab);
        EXPECT_EQ(script.texts(), QStringList {QString::fromLatin1(r.text)});
        EXPECT_EQ(w.tabSSTab1->tab(), 0);
        EXPECT_TRUE(log.calls.isEmpty());
    }
}

TEST_F(WorkspaceTest, ModeFollowsThePatientKindFixedAtLoad)
{
    // Written through the hook below, which captures it by reference. It shows which mode the
    // workspace last announced.
    bool inpatientSaves = false;
    workspace::hooks().setInpatientSaves = [&](bool on) {
        inpatientSaves = on;
    };
    frmFinal &w = openPatient("H001", "A001");
    EXPECT_TRUE(inpatientSaves);
    EXPECT_TRUE(w.cmdNextPatient[3]->isEnabled());
    EXPECT_TRUE(w.cmdNextPatient[6]->isEnabled());
    EXPECT_FALSE(w.cmdNextPatient[6]->isHidden());
    // The mode is settled when the form loads, so the form is unloaded before the next case to
    // make openPatient load it anew.
    w.unload();

    // The switch is stored while no workspace is loaded, so the next load picks it up. Button 6
    // then hides even for an inpatient.
    settings({}, {}, {{"DRDisableDcrOrder", "1"}});
    frmFinal &noClearance = openPatient("H001", "A001");
    EXPECT_TRUE(noClearance.cmdNextPatient[6]->isHidden());
    noClearance.unload();

    // The trailing B makes openPatient set the patient type to "O", so the same form now loads in
    // its outpatient mode.
    frmFinal &visit = openPatient("H007", "0007B");
    EXPECT_FALSE(inpatientSaves);
    EXPECT_FALSE(visit.cmdNextPatient[3]->isEnabled());
    EXPECT_TRUE(visit.cmdNextPatient[6]->isHidden());
    EXPECT_TRUE(visit.cmdNextPatient[8]->isHidden());
}

TEST_F(WorkspaceTest, F5ReloadsTheHeaderButNotTheListsAlreadyShown)
{
    LoaderLog log;
    log.install();
    frmFinal &w = openPatient("H001", "A001", workspace::TabViewResults);
    // Changes the row behind the open window. The diet box can only become empty if the header is
    // really read again.
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = NULL"));
    log.calls.clear();
    pressKey(w.txtPatient, Qt::Key_F5);
    // F5 merely marks the header as pending; the reading happens in the timer handler called next.
    EXPECT_TRUE(w.headerPending());
    w.Timer1_Timer();
    EXPECT_EQ(w.txtAdiet->text(), "");
    EXPECT_FALSE(log.calls.contains("Get_XrayResults"));
    // Keys without an action do nothing, and none reaches the control.
    for (Qt::Key key : {Qt::Key_F8, Qt::Key_F9, Qt::Key_F2})
        pressKey(w.txtPatient, key);
    // The timer handler cleared the mark, so a value of false here shows that none of the three
    // keys asked for another reload.
    EXPECT_FALSE(w.headerPending());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(WorkspaceTest, F10OpensTheIcdLookUp)
{
    // The look-up works through this component, so it needs the test's connection and its place in
    // the application state before F10 is pressed.
    auto icd = std::make_shared<components::DiagCodeLib::ICDCodeSearch>();
    icd->setConnection(&fixture.connection());
    app().ICDSearch = core::ComponentSlot(icd);
    fixture.insert(QStringLiteral("MEDICARE..tbICD10"),
                   {{"ICDCode", "O80"}, {"Description", "SINGLE SPONTANEOUS DELIVERY"}});
    frmFinal &w = openPatient("H001", "A001");
    QString title;
    // Queued before the key press, because the dialog runs modally inside it and pressKey returns
    // only after the reject. The title is copied out while the dialog still exists.
    modal.then([&title](QDialog *dialog) {
        title = dialog->windowTitle();
        dialog->reject();
    });
    pressKey(w.txtPatient, Qt::Key_F10);
    EXPECT_EQ(title, "ICD-10 Codes");
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(WorkspaceTest, F11ShowsTheStatementOfAccountPerRights)
{
    frmFinal &w = openPatient("H001", "A001");
    // The rights are narrowed with the workspace already open, so the refusal depends on what F11
    // finds when it is pressed.
    rights(QStringLiteral("|1"));
    boxes.answer(widgets::vbOK);
    pressKey(w.txtPatient, Qt::Key_F11);
    EXPECT_EQ(boxes.texts(),
              QStringList {"Sorry, you don't have access right to View Statement Of Account!"});
    EXPECT_TRUE(viewers().isEmpty());

    // Right 19 is in both sets and opens the report. Right 17 is only in the first, so the print
    // button must be on in the first pass and off in the second.
    for (const char *set : {"|19|17", "|19"}) {
        SCOPED_TRACE(set);
        rights(QString::fromLatin1(set));
        // Set to true so that a viewer without printing which left the shared flag lowered would
        // show up below.
        app().ReportPrintAllowed = true;
        pressKey(w.txtPatient, Qt::Key_F11);
        ASSERT_FALSE(viewers().isEmpty());
        // The viewer of the first pass is not closed here, so the last one in the list is taken as
        // the new one.
        core::frmReportViewer *viewer = viewers().last();
        EXPECT_EQ(viewer->windowTitle(), "Statement Of Accounts");
        // Right 17 decides this viewer's print button only; later viewers print as before.
        EXPECT_EQ(viewer->CRViewer1->isPrintEnabled(), QByteArray(set).contains("17"));
        EXPECT_TRUE(app().ReportPrintAllowed);
        const report::Report &r = *viewer->CRViewer1->report();
        EXPECT_EQ(r.name().compare("StatementOfAccountPatientsLedgerByDepartment.RPT",
                                   Qt::CaseInsensitive),
                  0);
        // The values trace back to the fixture's rows: 1500 is the rate of room DR-101, 08:05:09
        // AM the admission time, SANTOS, MARIA the signed-in user and REYES, JOSE attending doctor
        // D001.
        EXPECT_EQ(testsupport::reportTexts(r),
                  (QStringList {"A001", "1 Test Street", "DELA CRUZ, MARIA SANTOS", "", "H001",
                                "PERSONAL", "H001", "03/01/2024", "", "DR-101", "1500",
                                "08:05:09 AM", "", "", "", "SANTOS, MARIA", "REYES, JOSE"}));
    }
}

TEST_F(WorkspaceTest, PrecautionsBlinkThroughTwelveStepsAndStopWhenCleared)
{
    // The setting and a precautions text are both in place before opening, so the first header
    // load finds them and starts the blink.
    settings({}, {{"ShowPrecautions", 1}}, {});
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = 'FALL RISK'"));
    frmFinal &w = openPatient("H001", "A001");
    EXPECT_FALSE(w.cmdPrecautions->isHidden());
    EXPECT_TRUE(w.precautionsBlinking());
    // Yellow fading to dark and back. The table is symmetric, entry k equals entry 11 - k, so the
    // darkest colour is painted twice in a row, at steps 5 and 6.
    const QColor expected[12]
        = {{255, 255, 192}, {255, 255, 128}, {255, 255, 0},   {192, 192, 0},
           {128, 128, 0},   {64, 64, 0},     {64, 64, 0},     {128, 128, 0},
           {192, 192, 0},   {255, 255, 0},   {255, 255, 128}, {255, 255, 192}};
    for (int step = 0; step < 12; ++step) {
        // Read before the call: the step is the index of the colour about to be painted, and
        // blinkPrecautions paints it and then moves on.
        EXPECT_EQ(w.precautionsBlinkStep(), step);
        w.blinkPrecautions();
        EXPECT_EQ(w.cmdPrecautions->palette().color(QPalette::Button), expected[step]);
        // Its caption reads at every step of the blink, the darkest too.
        EXPECT_EQ(widgets::describe(widgets::clippedTexts(w.cmdPrecautions)), QString())
            << "step " << step;
    }
    EXPECT_EQ(w.precautionsBlinkStep(), 0) << "step 11 is followed by 0";
    // Seven ticks from step 0 leave the counter at 7, away from the start, so that a restart from
    // 0 could be told from a resume.
    for (int i = 0; i < 7; ++i)
        w.blinkPrecautions();
    // Two blanks, not an empty string: a text made of blanks counts as no precautions.
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = '  '"));
    w.precautionsCheck();
    EXPECT_FALSE(w.precautionsBlinking());
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = 'X'"));
    w.precautionsCheck();
    EXPECT_TRUE(w.precautionsBlinking());
    EXPECT_EQ(w.precautionsBlinkStep(), 7) << "a stopped blink resumes where it stopped";
}

TEST_F(WorkspaceTest, FailingPrecautionsReadStopsBothTimersAfterOneBox)
{
    settings({}, {{"ShowPrecautions", 1}}, {});
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = 'FALL RISK'"));
    frmFinal &w = openPatient("H001", "A001");
    ASSERT_TRUE(w.tmrPrecautions->isActive());
    // Armed only after the opening, so that the failure hits the read in precautionsCheck and not
    // the header load.
    fixture.connection().failStatement(1);
    boxes.answer(widgets::vbOK);
    w.precautionsCheck();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).title, "Warning");
    // Only the closing sentence is compared; the wording before it is left open.
    EXPECT_TRUE(boxes.shown().at(0).text.endsWith("Please notify the EDP department."));
    EXPECT_FALSE(w.tmrPrecautions->isActive());
    EXPECT_FALSE(w.precautionsBlinking());
    // Marks the header as pending; the handler called next does the load that starts the timer
    // again.
    w.reloadHeader();
    w.Timer1_Timer();
    EXPECT_TRUE(w.tmrPrecautions->isActive()) << "the next header load starts them again";
}

TEST_F(WorkspaceTest, BackToPatientListAsksAndOffersUnsavedOrders)
{
    frmFinal &w = openPatient("H001", "A001");
    // Exactly two rows with an empty DEPT cell: nothing to offer, only the closing question.
    boxes.answer(widgets::vbNo);
    // The result tells whether the workspace was closed: false after No, true after Yes.
    EXPECT_FALSE(w.cmdExit_Click());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, "Do you want to close the current window?");
    EXPECT_EQ(boxes.shown().at(0).title, "Confirmation");
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbYesNo | widgets::vbQuestion);
    EXPECT_TRUE(w.isLoaded());

    // An unsaved order: the message first (NO), then the question; No keeps the order.
    w.mshflexOrders->setTextMatrix(1, 1, "LB");
    modal.then([](QDialog *dialog) {
        auto *message = qobject_cast<core::frmMessage *>(dialog);
        ASSERT_NE(message, nullptr);
        message->cmdOption[1]->click();
    });
    boxes.answer(widgets::vbNo);
    EXPECT_FALSE(w.cmdExit_Click());
    EXPECT_EQ(modal.shownDialogs(), QStringList {"frmMessage"});
    EXPECT_EQ(w.mshflexOrders->textMatrix(1, 1), "LB");

    // The order is still in the grid, so the message comes up again before the question and needs
    // a second handler.
    boxes.answer(widgets::vbYes);
    modal.then(
        [](QDialog *dialog) { qobject_cast<core::frmMessage *>(dialog)->cmdOption[1]->click(); });
    EXPECT_TRUE(w.cmdExit_Click());
    EXPECT_FALSE(w.isLoaded());
}

// The close box and Ctrl+F4 ask what Back asks: the unsaved orders are offered, then the
// question; No keeps the workspace and its orders (they closed it at once, orders gone).
TEST_F(WorkspaceTest, EveryWayOutAsksWhatBackAsksAndNoKeepsTheOrders)
{
    // One way of leaving: a name for the failure trace and the action, which receives the
    // workspace opened in its own pass.
    struct Way
    {
        const char *name;
        std::function<void(frmFinal &)> take;
    };
    const Way ways[] = {
        {"Back to Patient List",
         [](frmFinal &w) {
             w.cmdExit->click();
         }},
        {"close box",
         [](frmFinal &w) {
             // With an MDI area set, the workspace sits in a frame, and closing the frame passes
             // the request on to it. Without a frame the window is closed directly.
             if (QMdiSubWindow *frame = w.subWindow())
                 frame->close(); // as Ctrl+F4 closes the frame's child
             else
                 w.close();
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        frmFinal &w = openPatient("H001", "A001");
        w.mshflexOrders->setTextMatrix(1, 1, "LB");
        modal.then([](QDialog *dialog) {
            auto *message = qobject_cast<core::frmMessage *>(dialog);
            ASSERT_NE(message, nullptr);
            message->cmdOption[1]->click(); // not sent
        });
        widgets::MsgBoxScript asked;
        asked.answer(widgets::vbNo);
        way.take(w);
        // A handler still waiting would mean that no dialog came up, so zero proves the message
        // was shown.
        EXPECT_EQ(modal.pending(), 0) << "the unsaved orders were not offered";
        EXPECT_EQ(asked.texts(), QStringList {"Do you want to close the current window?"});
        // An ASSERT, because the following lines go on using the window.
        ASSERT_TRUE(w.isLoaded()) << "No keeps the workspace";
        EXPECT_EQ(w.mshflexOrders->textMatrix(1, 1), "LB");

        modal.then([](QDialog *dialog) {
            qobject_cast<core::frmMessage *>(dialog)->cmdOption[1]->click();
        });
        asked.answer(widgets::vbYes);
        way.take(w);
        EXPECT_FALSE(w.isLoaded()) << "Yes closes it";
    }
}

TEST_F(WorkspaceTest, AnotherPatientUnloadsTheWorkspaceAndOpensAfresh)
{
    frmFinal &first = openPatient("H001", "A001");
    first.mshflexOrders->setTextMatrix(1, 1, "LB");
    // Only the unsaved-orders message gets a reply. No answer to a closing question is scripted,
    // as opening another patient is not expected to ask one.
    modal.then(
        [](QDialog *dialog) { qobject_cast<core::frmMessage *>(dialog)->cmdOption[1]->click(); });
    frmFinal &second = openPatient("H007", "0007B");
    EXPECT_EQ(modal.shownDialogs(), QStringList {"frmMessage"});
    EXPECT_EQ(second.txtId->text(), "0007B");
    EXPECT_EQ(second.txtPatient->text(), "BAUTISTA, JOY R");
    EXPECT_EQ(second.mshflexOrders->textMatrix(1, 1), "") << "no order of the previous patient";
    // The visit's history row holds only a chief complaint, so a diagnosis shown here could only
    // be left over from A001.
    EXPECT_EQ(second.txtDiagnosis->text(), " ") << "no header box of the previous patient";
    EXPECT_FALSE(second.isInpatient());
}
