// The start-up steps in their order, the status bar, caption, sign-in log row, menu rules by site
// and switch, the timers armed by the settings, the splash and the shutdown.
#include "core/common_services.h"
#include "platform/agent/agent.h"
#include "platform/agent/character_widget.h"
#include "platform/system/single_copy.h"
#include "platform/widgets/access_key_check.h"
#include "platform/widgets/status_bar.h"
#include "shell/frmSplash.h"
#include "shell_fixture.h"
#include "support/build_paths.h"
#include "support/waiting.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QMenuBar>

using widgets::ModalScript;
using widgets::MsgBoxScript;

namespace {

// These texts are compared as whole strings, so the line breaks, the double blank line and the
// final stops count as much as the words. Each one belongs to a different step that can end the
// start-up, which lets a test tell from the single box shown how far the start-up got.
const QString characterText = QStringLiteral("There's something wrong with Microsoft Agent "
                                             "Merlin.\r\n\r\nPlease make sure he's not missing.");
const QString pictureText = QStringLiteral(
    "The file 'Main Menu1.jpg' is missing.\r\n\r\nPlease notify your IT administrator.");
const QString connectionText
    = QStringLiteral("Connection failed. Please check if you are connected to the network.");

// A child of the frame holding entered lines: leaving it asks.
class AsksBeforeLeaving : public widgets::Window
{
public:
    // The window is a child of the frame, so closing the frame has to go through it. It claims to
    // hold work at all times, which leaves the outcome of a close to the answer given in
    // confirmLeave.
    AsksBeforeLeaving() : Window(widgets::WindowKind::MdiChild) { }
    bool holdsWork() const override { return true; }

protected:
    // Yes alone lets the window go. No returns false, and that refusal must travel up to the
    // frame's own close.
    bool confirmLeave() override
    {
        return widgets::msgBox(QStringLiteral("You have unsaved entry.  Do you wish to exit?"),
                               widgets::vbYesNo | widgets::vbQuestion,
                               QStringLiteral("Confirmation"))
            == widgets::vbYes;
    }
};

} // namespace

TEST_F(ShellTest, SecondCopyIsRefusedBeforeTheSignIn)
{
    settings(QStringLiteral("DEMO"));
    MsgBoxScript boxes;
    // The answer is queued before Form_Load, because the box opens and is answered inside that
    // call.
    boxes.answer(widgets::vbOK);
    ModalScript modal; // no dialog may open
    window = makeWindow();
    // The lock question is replaced by a plain refusal, so this test needs no lock file and no
    // second process. The refusal has to end Form_Load before the sign-in: one box, no dialog and
    // no user set.
    window->acquireSingleCopy = [] {
        return false;
    };
    EXPECT_FALSE(window->Form_Load());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Program is already loaded."));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Warning"));
    EXPECT_TRUE(modal.shownDialogs().isEmpty());
    EXPECT_FALSE(core::app().CurrentUser.isSet());
}

// The program takes the per-user lock before it opens the data folder and hands it to the main
// window: the start-up's check asks that lock, so a second copy is refused as before and the
// first holds the lock for its run.
TEST_F(ShellTest, TheLockTakenAtTheStartIsTheOneTheStartUpAsks)
{
    QTemporaryDir locks;
    const QString path = locks.filePath(QStringLiteral("station.lock"));
    // This guard plays the first copy. The lock file lives in a temporary folder, so a station
    // copy running on the same machine can't disturb the result.
    sys::SingleCopyGuard running(path);
    ASSERT_TRUE(running.tryAcquire());
    auto refused = std::make_unique<sys::SingleCopyGuard>(path);
    ASSERT_FALSE(refused->tryAcquire());

    window = std::make_unique<shell::mdiDRMenu>();
    // A guard that failed to get the lock is handed over as well. The window keeps it and answers
    // from it, which is how the refusal reaches the start-up.
    window->holdSingleCopy(std::move(refused));
    EXPECT_FALSE(window->acquireSingleCopy()) << "another copy runs";

    // The first guard must let go before a new one tries the same path, or the assertion on the
    // new guard fails. The second hand-over then takes the place of the refused guard.
    running.release();
    auto taken = std::make_unique<sys::SingleCopyGuard>(path);
    ASSERT_TRUE(taken->tryAcquire());
    window->holdSingleCopy(std::move(taken));
    // The guard already has the lock when the window asks it again, and asking must still give
    // true. A guard that took its own lock for another copy's would refuse the first copy too.
    EXPECT_TRUE(window->acquireSingleCopy());
    EXPECT_FALSE(sys::SingleCopyGuard(path).tryAcquire()) << "the window holds the lock";
}

TEST_F(ShellTest, MissingCharacterIsReportedAfterTheSignIn)
{
    settings(QStringLiteral("DEMO"));
    // The empty folder lacks the picture as well as the character. A single box with the
    // character's text therefore shows that the character is checked first and that its absence
    // ends the start-up before the picture is looked for.
    QTemporaryDir empty;
    sys::setProgramFolder(empty.path());
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    ModalScript modal;
    queueSignIn(modal);
    window = makeWindow();
    EXPECT_FALSE(window->Form_Load());
    EXPECT_EQ(modal.shownDialogs().size(), 1); // the sign-in came first
    ASSERT_EQ(boxes.texts(), QStringList {characterText});
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Warning"));
    EXPECT_FALSE(core::app().StartupCompleted);
    // The notice poll runs even with the switches off, so finding it idle shows that a failed
    // start-up stops before arming it.
    EXPECT_FALSE(window->tmrNotice->isActive());
}

TEST_F(ShellTest, CancelledSignInIsAFailedConnection)
{
    settings(QStringLiteral("DEMO"));
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    ModalScript modal;
    // Rejecting the dialog is how a user cancels the sign-in. The start-up reports it with the
    // connection text, and no user and no connection may remain in the shared state.
    modal.then([](QDialog *dialog) { dialog->reject(); });
    window = makeWindow();
    EXPECT_FALSE(window->Form_Load());
    ASSERT_EQ(boxes.texts(), QStringList {connectionText});
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Warning"));
    EXPECT_FALSE(core::app().CurrentUser.isSet());
    EXPECT_EQ(core::app().SqlConnection, nullptr);
    EXPECT_FALSE(core::app().StartupCompleted);
}

TEST_F(ShellTest, MissingPictureIsReportedAfterTheCharacterAndConnection)
{
    settings(QStringLiteral("DEMO"));
    // Copying just the character file in gets the start-up past the character check, so the
    // picture is the first thing found missing.
    QTemporaryDir folder;
    QFile::copy(testsupport::sourcePath("/assets/merlin.acs"),
                folder.filePath(QStringLiteral("merlin.acs")));
    sys::setProgramFolder(folder.path());
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    ModalScript modal;
    queueSignIn(modal);
    window = makeWindow();
    EXPECT_FALSE(window->Form_Load());
    ASSERT_EQ(boxes.texts(), QStringList {pictureText});
    EXPECT_FALSE(core::app().StartupCompleted);
    // The sign-in itself succeeded here, yet no log row may exist: the row is written after the
    // picture check, not at the moment of signing in.
    EXPECT_EQ(connection->open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs"))
                  .field(0)
                  .toInt(),
              0);
}

TEST_F(ShellTest, SignedInStartUpFillsTheWindowAndLogsTheSignIn)
{
    settings(QStringLiteral("DEMO"));
    MsgBoxScript boxes;
    ASSERT_TRUE(startUp(boxes));
    // No answers were queued, and a good start-up shows no box. If one does appear, its text is
    // printed with the failure.
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();

    const core::AppState &state = core::app();
    EXPECT_TRUE(state.StartupCompleted);
    EXPECT_TRUE(state.ReportPrintAllowed);
    EXPECT_EQ(state.StationCode, QStringLiteral("DR"));
    EXPECT_EQ(state.StationDescription, QStringLiteral("Delivery Room"));
    EXPECT_TRUE(state.ServerDateTime.isValid());
    EXPECT_EQ(state.HospitalSettings.SiteCode, QStringLiteral("DEMO"));
    EXPECT_EQ(connection->commandTimeout(), 120);
    EXPECT_EQ(connection->cursorLocation(), data::CursorLocation::Client);

    // The version comes from the same function the window uses, so a new version number needs no
    // change here. The blank after the description separates the two parts.
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Orvanta - Delivery Room ") + shell::mdiDRMenu::versionText());
    EXPECT_EQ(window->StbEr->panelText(1), QStringLiteral("USER'S INITIAL "));
    // The initials run first, middle, last name, while the next panel puts the last name first:
    // SANTOS, MARIA CRUZ gives MCS.
    EXPECT_EQ(window->StbEr->panelText(2), QStringLiteral("MCS"));
    EXPECT_EQ(window->StbEr->panelText(3), QStringLiteral("SANTOS, MARIA CRUZ"));
    EXPECT_EQ(window->StbEr->panelText(8), QStringLiteral("Server Name : SRV1"));
    EXPECT_FALSE(window->StbEr->panelToolTip(7).isEmpty());

    data::Recordset log = connection->open(
        QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs"));
    // The check for an empty result has to be an assertion, because the field reads below need a
    // row. Idnum carries the user's ID just as UserID does, since a sign-in concerns no patient.
    ASSERT_FALSE(log.eof());
    EXPECT_EQ(log.field(0).toString(), testUserId);
    EXPECT_EQ(log.field(1).toString(),
              QStringLiteral("Log In: Version: ") + shell::mdiDRMenu::versionText());
    EXPECT_EQ(log.field(2).toString(), testUserId);
    EXPECT_EQ(log.field(3).toString(), QStringLiteral("DR"));

    // Every component slot holds its object; the character is loaded but hidden.
    for (const core::ComponentSlot *slot :
         {&state.DrugList, &state.PatientSearch, &state.DrugItem, &state.DrugList2,
          &state.LabResultViewer, &state.KeyPressHelper, &state.CodeSearch, &state.KeyPressHelper2,
          &state.ICDSearch, &state.RequestActivity, &state.ResultActivity,
          &state.ConfinementResultActivity, &state.ConfinementActivity, &state.RVSLookup,
          &state.ChargeSlipList, &state.IssuedMeds, &state.PatientRecord})
        EXPECT_TRUE(slot->isSet());
    // This slot is filled when the DRShowCF4 setting is on, as the test of the switches shows.
    // Here the setting is absent and the slot must stay empty.
    EXPECT_FALSE(state.CF4Form.isSet());
    EXPECT_TRUE(window->Agent1->isLoaded(QStringLiteral("merlin")));
    EXPECT_FALSE(window->mdiArea->picture().isNull());
}

// One pairing of the live and test server settings, with the panel text expected when the
// connected server is SRV1.
struct ServerCase
{
    const char *live;
    const char *test;
    const char *panel;
};

TEST_F(ShellTest, ServerPanelUnderHideServerIP)
{
    // The live setting is tried first: when both name SRV1, the panel says LIVE SERVER. With OTHER
    // and SRV1 the test setting matches, and with OTHER and ELSE neither does. The last row shows
    // that "srv1 ", differing in case and by a trailing blank, is not taken for SRV1.
    const ServerCase cases[] = {
        {"SRV1", "SRV1", "Server Name : LIVE SERVER"},
        {"OTHER", "SRV1", "Server Name : TEST SERVER"},
        {"OTHER", "ELSE", "Server Name : UNKNOWN SERVER"},
        {"srv1 ", "", "Server Name : UNKNOWN SERVER"},
    };
    core::clsParameters &p = core::app().Parameters;
    for (const ServerCase &c : cases) {
        // The parameters belong to the shared state, and serverPanelText reads them from there.
        // Resetting them each round keeps one row's values from deciding the next.
        p.resetToDefaults();
        p.applyRow(QStringLiteral("HideServerIP"), QStringLiteral("1"));
        p.applyRow(QStringLiteral("LiveServerIP"), QLatin1String(c.live));
        p.applyRow(QStringLiteral("TestServerIP"), QLatin1String(c.test));
        EXPECT_EQ(shell::mdiDRMenu::serverPanelText(QStringLiteral("SRV1")), QLatin1String(c.panel))
            << c.live << "/" << c.test;
    }
    // With the defaults back, HideServerIP is off and the server's own name is shown.
    p.resetToDefaults();
    EXPECT_EQ(shell::mdiDRMenu::serverPanelText(QStringLiteral("SRV1")),
              QStringLiteral("Server Name : SRV1"));
}

TEST_F(ShellTest, ServerPanelOfAStartUpWithHideServerIP)
{
    settings(QStringLiteral("DEMO"), {}, {},
             {{"HideServerIP", "1"}, {"LiveServerIP", "SRV1"}, {"TestServerIP", "SRV1"}});
    MsgBoxScript boxes;
    ASSERT_TRUE(startUp(boxes));
    EXPECT_EQ(window->StbEr->panelText(8), QStringLiteral("Server Name : LIVE SERVER"));
}

// Alt+E once opened "Reports" and "Exit" in turn, so Alt+E, Down, Enter ended the program.
// Every entry is shown here, those of every site and switch and those never shown alike.
TEST_F(ShellTest, NoAccessKeyIsMarkedTwiceInTheMenuBarOrAnyMenu)
{
    settings(QStringLiteral("DEMO"));
    MsgBoxScript boxes;
    ASSERT_TRUE(startUp(boxes));
    // Hidden entries are made visible first, because a site or a switch can bring them up beside
    // any other entry of their menu.
    for (QAction *action : window->menuBar()->findChildren<QAction *>())
        action->setVisible(true);
    // Clashes are gathered per scope, so the same letter may serve in the bar and again inside a
    // menu. Each clash adds its own failure without ending the test, and one run lists them all.
    for (const widgets::AccessKeyClash &clash : widgets::accessKeyClashes(window->menuBar()))
        ADD_FAILURE() << clash.scope.toStdString() << ": " << clash.letter.toLatin1() << " in "
                      << clash.captions.join(QStringLiteral(", ")).toStdString();
}

TEST_F(ShellTest, MenuBarAtANeutralSiteWithEverySwitchOff)
{
    settings(QStringLiteral("DEMO"));
    MsgBoxScript boxes;
    ASSERT_TRUE(startUp(boxes));
    // A null menu name asks for the bar itself. Whole lists are compared, so a changed order fails
    // as well as a missing entry. The letters after the ampersands are F, P, Q, U, L, W, O and T,
    // with none used twice.
    EXPECT_EQ(window->visibleCaptions(QString()),
              (QStringList {"&File", "Re&ports", "In&quiry", "Receivable &Update",
                            "Delivery &List Entry", "&Window", "List Dcr. N&otices", "Exi&t"}));
    EXPECT_EQ(window->visibleCaptions(QStringLiteral("mnuFile")),
              (QStringList {"&Patient List", "User Logs", "User Settings"}));
    EXPECT_EQ(window->visibleCaptions(QStringLiteral("mnuReports")),
              (QStringList {"Equipment Charges (EQ)", "Income Report (Detailed)",
                            "Income Report (Summary)", "Patient's Ledger", "Census Report",
                            "Delivery Logbook", "Monthly Report", "DR Stock Monitoring",
                            "List of Procedures and Supplies/Drugs", "Price List"}));
    EXPECT_EQ(window->visibleCaptions(QStringLiteral("mnuInquiry")),
              (QStringList {"Personal Info", "Request Status"}));
    // Being shown and being enabled are separate states. The caption lists above prove nothing
    // about whether an entry can be chosen, so these are checked on their own.
    EXPECT_FALSE(window->entryEnabled(QStringLiteral("mnuLedger")));
    EXPECT_FALSE(window->entryEnabled(QStringLiteral("mnuInfo")));
    EXPECT_FALSE(window->entryEnabled(QStringLiteral("mnuRS")));
    EXPECT_FALSE(window->entryEnabled(QStringLiteral("mnuDeliveryList")));
    // Timers with every switch off: the notice poll and the blink only.
    EXPECT_TRUE(window->tmrNotice->isActive());
    EXPECT_TRUE(window->tmrButton->isActive());
    // This timer is waiting to bring up the splash and the patient list. It stops once it has done
    // so, unlike the two polls above.
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_FALSE(window->tmrLabResults->isActive());
    EXPECT_FALSE(window->tmrChkDischarge->isActive());
    EXPECT_FALSE(window->tmrLabor->isActive());
    EXPECT_FALSE(window->tmrComm->isActive());
    EXPECT_FALSE(window->tmrMerlin->isActive());
}

// The entries are given by object name rather than caption, and each list holds what must or must
// not show at that site.
struct SiteCase
{
    const char *site;
    QStringList visible;
    QStringList hidden;
};

TEST_F(ShellTest, SiteSwitchesShowTheirEntries)
{
    // These entries appear together at one site, so the list serves as the visible half of that
    // case and as part of the hidden half of the others.
    const QStringList hunar {"mnuRiskFactor",     "mnuMonitoringSheet",  "mnuAssessOB",
                             "mnuLabChemistry",   "mnuLabHematology",    "mnuLabMicrobiology",
                             "mnuLabMicroscopic", "mnuLabImmunoSerology"};
    // The lower-case "botex" gets none of what "BOTEX" gets, which fixes the site comparison as
    // case-sensitive. GAL shows no extra entry; its difference is the timer checked below.
    const SiteCase cases[] = {
        {"BOTEX", {"mnuMICU"}, hunar + QStringList {"mnuStock"}},
        {"HUNAR", hunar, {"mnuMICU", "mnuStock"}},
        {"YOSKIB", {"mnuStock", "mnuDeliver"}, QStringList {"mnuMICU"} + hunar},
        {"botex", {}, QStringList {"mnuMICU", "mnuStock"} + hunar},
        {"GAL", {}, QStringList {"mnuMICU", "mnuStock"} + hunar},
    };
    for (const SiteCase &c : cases) {
        SCOPED_TRACE(c.site);
        // The rows of the previous site must go before settings writes new ones, or the start-up
        // could read the old site. The shared state is reset for the same reason.
        connection->execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbHospitalInfo"));
        connection->execute(QStringLiteral("DELETE FROM STATION..tbNursing_Settings"));
        settings(QLatin1String(c.site));
        core::resetAppState();
        MsgBoxScript boxes;
        ASSERT_TRUE(startUp(boxes));
        for (const QString &name : c.visible)
            EXPECT_TRUE(window->entry(name)->isVisible()) << name.toStdString();
        for (const QString &name : c.hidden)
            EXPECT_FALSE(window->entry(name)->isVisible()) << name.toStdString();
        // YOSKIB shows this entry, but even there it starts disabled.
        EXPECT_FALSE(window->entry(QStringLiteral("mnuStock"))->isEnabled());
        const bool gal = QLatin1String(c.site) == QLatin1String("GAL");
        EXPECT_EQ(window->tmrComm->isActive(), gal);
        // The window is destroyed while the state it started with still stands; the next round
        // clears that state.
        window.reset();
    }
}

TEST_F(ShellTest, SetupSwitchesAndSettingsArmTimersAndEntries)
{
    // The three lists are separate sources: two groups of switches, then the named parameters,
    // whose values are texts. The site stays DEMO, so any difference from the neutral test comes
    // from these switches.
    settings(QStringLiteral("DEMO"), {{"IsAllowNurseToDischarge", 1}, {"Bygeneric", 1}},
             {{"EnableMotherLabor", 1}},
             {{"HideProcedureSuppliesRpt", "1"},
              {"DRShowReprintLab", "1"},
              {"DREnableChartEntry", "1"},
              {"DRShowCF4", "1"},
              {"UseNewDRMarkUp", "1"},
              {"EnableLabResultRelease", "1"}});
    MsgBoxScript boxes;
    ASSERT_TRUE(startUp(boxes));
    auto visible = [this](const char *name) {
        return window->entry(QLatin1String(name))->isVisible();
    };
    // Both entries show at the neutral site, and the one HideProcedureSuppliesRpt setting takes
    // both away.
    EXPECT_FALSE(visible("mnuPriceList"));
    EXPECT_FALSE(visible("mnuProcedureSupplies"));
    EXPECT_TRUE(visible("mnuReprintLab"));
    EXPECT_TRUE(visible("mnuClinical"));
    EXPECT_TRUE(visible("mnuCF4"));
    EXPECT_TRUE(visible("mnuMarkUp"));
    EXPECT_TRUE(visible("mnuLabor"));
    EXPECT_TRUE(visible("mnuListOfPatientLabResultReceived"));
    // These three timers are idle in the neutral test at the same site, so here the switches must
    // have started them.
    EXPECT_TRUE(window->tmrLabor->isActive());
    EXPECT_TRUE(window->tmrChkDischarge->isActive());
    EXPECT_TRUE(window->tmrLabResults->isActive());
    EXPECT_TRUE(core::app().CF4Form.isSet());
    // The class is named because isSet would be true for either kind of list. With these switches
    // the first slot holds the generic list, while the second still holds the plain drug list.
    EXPECT_NE(core::app().DrugList.get<components::GenericListLib::clsListGeneric>(), nullptr);
    EXPECT_NE(core::app().DrugList2.get<components::DrugListLib::clsListDrugs>(), nullptr);
}

TEST_F(ShellTest, StartTimerShowsTheSplashThenThePatientList)
{
    settings(QStringLiteral("DEMO"));
    int listShown = 0;
    // The hook takes the place of the real list window and counts the calls. It is set before the
    // start-up arms the timer that will call it.
    shell::hooks().showPatientList = [&listShown] {
        ++listShown;
    };
    MsgBoxScript boxes;
    ASSERT_TRUE(startUp(boxes));
    ModalScript modal;
    bool splashTimerOn = false;
    // The action is queued before the wait below lets the timer fire. A count of zero inside it
    // proves that the splash comes before the list, not merely alongside it.
    modal.then([&](QDialog *dialog) {
        EXPECT_EQ(listShown, 0);
        auto *splash = qobject_cast<shell::frmSplash *>(dialog);
        ASSERT_NE(splash, nullptr);
        splashTimerOn = splash->Timer1->isActive() && splash->Timer1->interval() == 1000;
        // The splash closes itself after its second.
        QElapsedTimer shown;
        shown.start();
        // Nothing here closes the splash, so the wait succeeds only if its own timer does.
        EXPECT_TRUE(testsupport::waitUntil([splash] { return !splash->isVisible(); }));
        // The limit lies below the 1000 ms interval on purpose. Counting starts after the splash
        // is already up, and a Qt timer of the default coarse kind may fire 5 percent early, at
        // about 950 ms.
        EXPECT_GE(shown.elapsed(), 900);
    });
    EXPECT_TRUE(testsupport::waitUntil([&listShown] { return listShown > 0; }));
    EXPECT_EQ(modal.shownDialogs(), QStringList {QStringLiteral("frmSplash")});
    EXPECT_TRUE(splashTimerOn);
    EXPECT_EQ(listShown, 1);
    // The timer must stop after its first shot, or the splash and the list would come back at each
    // interval.
    EXPECT_FALSE(window->Timer1->isActive());
}

TEST_F(ShellTest, ClosingAsksAChildHoldingWorkThenStopsTheTimersAndUnloadsTheCharacter)
{
    settings(QStringLiteral("DEMO"));
    MsgBoxScript boxes;
    ASSERT_TRUE(startUp(boxes));
    // A child holding lines asks its own question first: No keeps the program and the child.
    auto &child = widgets::instance<AsksBeforeLeaving>();
    child.showWindow();
    boxes.answer(widgets::vbNo);
    // The refusal has to come before any part of the shutdown. Had the timers or the connection
    // gone first, the user who answered No would be left with a program that no longer works.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(child.isLoaded());
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_NE(core::app().SqlConnection, nullptr);
    boxes.answer(widgets::vbYes);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(child.isLoaded());
    // Two closes give exactly two questions: the child asks once each time, and the frame adds no
    // question of its own.
    EXPECT_EQ(boxes.texts(), QStringList(2, "You have unsaved entry.  Do you wish to exit?"));
    // Some of these timers never ran at this site. They are listed all the same, so the check
    // covers the full set whatever the switches had started.
    for (QTimer *timer :
         {window->Timer1, window->tmrLabResults, window->tmrButton, window->tmrNotice,
          window->tmrChkDischarge, window->tmrLabor, window->tmrComm, window->tmrMerlin})
        EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
    EXPECT_FALSE(window->Agent1->isLoaded(QStringLiteral("merlin")));
    EXPECT_EQ(core::app().SqlConnection, nullptr);
    EXPECT_TRUE(core::app().ICDSearch.isSet()); // goes with the process
}
