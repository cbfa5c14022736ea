// The alert polls with their buttons, the blink, the alarm sound, the discharge-notice character
// and the one-notice-per-outage rule.
#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "platform/agent/agent.h"
#include "platform/agent/character_widget.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/tool_bar.h"
#include "shell/alert_polls.h"
#include "shell/frmClearPatient.h"
#include "shell/frmSearch.h"
#include "shell/shell_hooks.h"
#include "shell_fixture.h"
#include "support/waiting.h"

#include <QDateTime>

using widgets::ModalScript;
using widgets::MsgBoxScript;

namespace {

// Calls the main window's poll handlers by hand, for the most part, instead of waiting for their
// timers, and checks what each makes of the rows in the embedded database. A test inserts or
// updates rows, runs a poll, and then looks at the button, the sound, the timers or the character.
// The toolbar buttons share one blink timer, and the polls share one count of outages, so what one
// poll does can show in another's result. Message answers and statement failures have to be set up
// before the poll that meets them.
class AlertTest : public ShellTest
{
protected:
    // The base SetUp() runs first because the lines after it build on what it prepares. If the
    // start fails, the ASSERT makes GoogleTest skip the test body.
    void SetUp() override
    {
        ShellTest::SetUp();
        settings(QStringLiteral("DEMO"));
        ASSERT_TRUE(startUp(boxes));
        leaveTheStartBehind();
    }

    // isVisibleTo() asks whether the button would show if the toolbar did. isVisible() would be
    // false throughout while the window itself is not on the screen.
    bool shown(QWidget *button) const { return button->isVisibleTo(window->Toolbar1); }

    // The defaults make a row that raises the alert: status R at station DR. Changing either one
    // makes a row the poll must pass over.
    void labResult(const char *idNum, const char *status = "R", const char *station = "DR")
    {
        insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
               {{"RequestNum", "L100"},
                {"HospNum", "H1"},
                {"IDNum", idNum},
                {"StationID", station},
                {"RevenueID", "LB"},
                {"Description", "CBC"},
                {"ResultStatus", status}});
    }

    // A null clearDate means that the station has not cleared the patient yet. The two polls read
    // opposite sides of it: an uncleared notice brings the character, a cleared one brings the
    // discharge button.
    void notice(const char *idNum, const QVariant &clearDate, const char *status = "F")
    {
        insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
               {{"IDNUM", idNum},
                {"HOSPNUM", "H1"},
                {"STATIONID", "DR"},
                {"RECORDSTATUS", status},
                {"NOTICEDATE", QDateTime(QDate(2024, 3, 7), QTime(9, 30))},
                {"CLEARDATE", clearDate}});
    }

    MsgBoxScript boxes;
};

} // namespace

TEST_F(AlertTest, LabResultPollShowsTheButtonWithSoundAndBlink)
{
    // The blink timer is stopped first, so finding it active further down proves that the poll
    // started it.
    window->tmrButton->stop();
    window->tmrLabResults_Timer();
    EXPECT_FALSE(shown(window->cmdLabHasResults));
    EXPECT_TRUE(sounds.isEmpty());

    labResult("A1", "A"); // received already: no alert
    labResult("A2", "R", "ER"); // another station's
    window->tmrLabResults_Timer();
    EXPECT_FALSE(shown(window->cmdLabHasResults));

    labResult("A3");
    window->tmrLabResults_Timer();
    EXPECT_TRUE(shown(window->cmdLabHasResults));
    EXPECT_TRUE(window->tmrLabResults->isActive());
    EXPECT_TRUE(window->tmrButton->isActive());
    ASSERT_EQ(sounds.size(), 1);
    EXPECT_TRUE(sounds[0].endsWith(QStringLiteral("/alarm-sound-37886.mp3")));
    window->tmrLabResults_Timer();
    EXPECT_EQ(sounds.size(), 2); // every poll with a row sounds again

    // There is no WHERE, so all three rows become received and the next poll finds nothing to
    // alert on.
    connection->execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile "
                                       "SET ResultStatus = 'A'"));
    window->tmrLabResults_Timer();
    EXPECT_FALSE(shown(window->cmdLabHasResults));
    // Hiding the button makes no sound, so the count stays at 2.
    EXPECT_EQ(sounds.size(), 2);
}

TEST_F(AlertTest, LabButtonOpensTheReleaseListAndPollsAtOnce)
{
    labResult("A3");
    int opened = 0;
    // The check runs while the list is open: the poll timer must be stopped then, and must be
    // running again once the hook returns.
    shell::hooks().showLabResultRelease = [&] {
        ++opened;
        EXPECT_FALSE(window->tmrLabResults->isActive());
    };
    window->cmdLabHasResults->click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(window->tmrLabResults->isActive());
    EXPECT_TRUE(shown(window->cmdLabHasResults));
    // The test calls no poll itself, so the one sound comes from the poll that the click makes
    // after the list closes.
    EXPECT_EQ(sounds.size(), 1);
}

TEST_F(AlertTest, DischargePollAndItsRight)
{
    // The notice needs an admission behind it: the discharge date set on the patient further down
    // is what takes the button away again.
    testsupport::WardRows(*connection).admission(QStringLiteral("A7"), QStringLiteral("H1"));
    notice("A7", QVariant(), "P");
    window->tmrChkDischarge_Timer();
    EXPECT_FALSE(shown(window->cmdDischarge)); // not cleared by the station yet
    connection->execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET CLEARDATE = ?"),
                        {QDateTime(QDate(2024, 3, 7), QTime(10, 0))});
    window->tmrChkDischarge_Timer();
    EXPECT_TRUE(shown(window->cmdDischarge));

    int opened = 0;
    shell::hooks().showDischargeComm = [&opened] {
        ++opened;
    };
    // The timer is stopped by hand because a poll would start it again. Finding it still stopped
    // after the refused click shows that no poll ran.
    window->tmrChkDischarge->stop();
    boxes.answer(widgets::vbOK);
    window->cmdDischarge->click();
    EXPECT_EQ(boxes.texts().last(),
              QStringLiteral("Sorry, you have no user rights to discharge patients."));
    EXPECT_EQ(boxes.shown().last().title, QStringLiteral("Notification"));
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(window->tmrChkDischarge->isActive()); // no poll again

    rights(QStringLiteral("|4"));
    // The discharge date is set before the click, as if the patient had been discharged in the
    // window. The poll that follows the window then finds nobody left and hides the button.
    connection->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?"),
                        {QDateTime(QDate(2024, 3, 8), QTime(8, 0))});
    window->cmdDischarge->click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(window->tmrChkDischarge->isActive());
    EXPECT_FALSE(shown(window->cmdDischarge));
}

TEST_F(AlertTest, LaborAndPrintPollsStopTheBlinkOnlyWhenBothButtonsAreHidden)
{
    insert(QStringLiteral("STATION..TBMOTHERLABOR"), {{"IDNUM", "A1"}, {"PREVIOUS", 0}});
    insert(QStringLiteral("STATION..TBMOTHERLABOR"), {{"IDNUM", "X9"}, {"PREVIOUS", 0}});
    window->tmrLabor_Timer();
    EXPECT_TRUE(shown(window->cmdLabor));
    insert(QStringLiteral("STATION..tbNurseResultAutoPrint"),
           {{"RequestNum", "R1"}, {"StationID", "DR"}});
    window->tmrComm_Timer();
    EXPECT_TRUE(shown(window->cmdCommunication));

    // The update has no WHERE, so it ends both labor rows; one left open could keep the button up.
    connection->execute(QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET ENDLABOR = ?"),
                        {QDateTime::currentDateTime()});
    window->tmrLabor_Timer();
    EXPECT_FALSE(shown(window->cmdLabor));
    // The timer is shared, so the labor poll may not stop it while the print button is still
    // shown. It stops below, once that button is hidden too.
    EXPECT_TRUE(window->tmrButton->isActive()); // the print button still blinks

    connection->execute(
        QStringLiteral("UPDATE STATION..tbNurseResultAutoPrint SET PrintedDate = ?"),
        {QDateTime::currentDateTime()});
    window->tmrComm_Timer();
    EXPECT_FALSE(shown(window->cmdCommunication));
    EXPECT_FALSE(window->tmrButton->isActive());
}

TEST_F(AlertTest, PrintButtonPausesItsTimersForTheModalWindow)
{
    insert(QStringLiteral("STATION..tbNurseResultAutoPrint"),
           {{"RequestNum", "R1"}, {"StationID", "DR"}});
    bool pausedMeanwhile = false;
    shell::hooks().showAutoPrint = [&] {
        // The state is noted before the throw, since nothing after the throw would run.
        pausedMeanwhile = !window->tmrButton->isActive() && !window->tmrComm->isActive();
        // The failure checks the way back: the click must start both timers again even when the
        // window throws, and must not let the exception out. Otherwise the alerts would stay
        // silent after one failed window.
        throw std::runtime_error("window failed");
    };
    window->cmdCommunication_Click();
    EXPECT_TRUE(pausedMeanwhile);
    EXPECT_TRUE(window->tmrButton->isActive());
    EXPECT_TRUE(window->tmrComm->isActive());
    // No poll ran before the click, so the shown button can only come from the poll after it.
    EXPECT_TRUE(shown(window->cmdCommunication)); // polled again at once
}

TEST_F(AlertTest, BlinkCyclesThroughTwelvePhasesOnVisibleButtonsOnly)
{
    window->cmdLabHasResults->show();
    window->cmdLabor->hide();
    // The colours are kept for two different cases: the labor button is hidden and so is skipped,
    // while the discharge button is visible but takes no part in the blink.
    const QColor laborBefore = window->cmdLabor->backColor();
    const QColor dischargeBefore = window->cmdDischarge->backColor();
    window->cmdDischarge->show();
    EXPECT_EQ(window->blinkPhase(), 0);
    // A tick paints the colour of the current phase and then moves on, so the first tick uses
    // phase 0, the twelfth uses phase 11, and the phase is back at 0 afterwards.
    for (int phase = 0; phase < 12; ++phase) {
        window->tmrButton_Timer();
        EXPECT_EQ(window->cmdLabHasResults->backColor(),
                  shell::blinkColour(shell::BlinkButton::LabHasResults, phase));
    }
    EXPECT_EQ(window->blinkPhase(), 0);
    EXPECT_EQ(window->cmdLabor->backColor(), laborBefore);
    EXPECT_EQ(window->cmdDischarge->backColor(), dischargeBefore);
    // The loop only compares the button with the colour function itself, so a few fixed values are
    // checked as well to pin down the function.
    EXPECT_EQ(shell::blinkColour(shell::BlinkButton::Communication, 5), widgets::bgr(0x00004040));
    EXPECT_EQ(shell::blinkColour(shell::BlinkButton::Labor, 0), widgets::bgr(0x00D0D0FF));
    EXPECT_EQ(shell::blinkColour(shell::BlinkButton::LabHasResults, 10), widgets::bgr(0x00000040));
}

TEST_F(AlertTest, FailingPollShowsOneNoticePerOutageAndHidesItsButton)
{
    labResult("A3");
    window->tmrLabResults_Timer();
    ASSERT_TRUE(shown(window->cmdLabHasResults));
    // The database is gone: every statement of the polls fails.
    boxes.answer(widgets::vbOK);
    for (int tick = 0; tick < 3; ++tick) {
        // One call fails one statement, so it is repeated before each poll.
        connection->failStatement(1);
        window->tmrLabResults_Timer();
        connection->failStatement(1);
        window->tmrLabor_Timer();
    }
    // Six polls failed, from two different timers, but there is one box: the notice belongs to the
    // outage and not to the poll. Only one answer was queued.
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    EXPECT_FALSE(shown(window->cmdLabHasResults)); // an error is never an alert
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Alert poll (Labor)")));
}

TEST_F(AlertTest, NoticeAfterRecoveryCountsAsANewOutage)
{
    // One answer for each of the two outages.
    boxes.answer(widgets::vbOK).answer(widgets::vbOK);
    // Three failures in a row make an outage, so each call of this brings exactly one to the point
    // of notice.
    const auto failingTicks = [this] {
        for (int tick = 0; tick < 3; ++tick) {
            connection->failStatement(1);
            window->tmrNotice_Timer();
        }
    };
    failingTicks();
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(window->tmrNotice->isActive()); // re-armed after the failure
    // A single good poll ends the outage without a message and clears the way for the next notice.
    window->tmrNotice_Timer(); // recovers
    EXPECT_EQ(boxes.shown().size(), 1);
    failingTicks();
    EXPECT_EQ(boxes.shown().size(), 2);
}

TEST_F(AlertTest, ALockByAnotherWorkstationSkipsTicksQuietlyAndOnlyALastingOneIsNoticed)
{
    labResult("A3");
    window->tmrLabResults_Timer();
    ASSERT_TRUE(shown(window->cmdLabHasResults));
    const auto tick = [this] {
        window->tmrLabResults_Timer();
        window->tmrLabor_Timer();
        window->tmrComm_Timer();
        window->tmrNotice_Timer();
    };
    // Another workstation's save holds the write lock across two ticks of every poll.
    auto other = database::openEmbedded(dir.filePath(QStringLiteral("data")));
    database::embeddedBackend(*other)->executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    tick();
    tick();
    // Two rounds of four polls are eight failed polls and still no box, so failures of different
    // polls in the same round do not add up to an outage.
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(shown(window->cmdLabHasResults)) << "a skipped tick changes nothing";
    database::embeddedBackend(*other)->executeScript(QStringLiteral("ROLLBACK"));
    // This good round matters: it ends the run of failures, so the next lock is counted from the
    // start and not from two.
    tick();
    EXPECT_TRUE(shown(window->cmdLabHasResults));

    // Held for three ticks in a row, it is an outage: one notice, whatever the polls.
    database::embeddedBackend(*other)->executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    boxes.answer(widgets::vbOK);
    // The third round in a row brings the notice; the fourth is there to show that it is not
    // repeated.
    for (int n = 0; n < 4; ++n)
        tick();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.texts()[0],
              QStringLiteral("database is locked\r\n\r\nPlease notify your IT department."));
    // A lasting outage hides the button although the row is still in the table. The first good
    // poll after the rollback therefore brings it back.
    EXPECT_FALSE(shown(window->cmdLabHasResults));
    database::embeddedBackend(*other)->executeScript(QStringLiteral("ROLLBACK"));
    tick();
    EXPECT_TRUE(shown(window->cmdLabHasResults));
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(AlertTest, NoticeCountDrivesTheCharacter)
{
    agent::CharacterWidget *merlin = window->Agent1->character(QStringLiteral("merlin"));
    ASSERT_NE(merlin, nullptr);
    window->resize(1366, 768); // room for him in a corner of the child area
    // The character's isVisible() is true only when the window around him is shown, so the window
    // has to be on the screen before the polls.
    window->show();
    window->tmrNotice_Timer();
    EXPECT_FALSE(merlin->isVisible());
    EXPECT_FALSE(window->tmrMerlin->isActive());

    notice("A1", QVariant());
    notice("A2", QDateTime(QDate(2024, 3, 7), QTime(10, 0))); // cleared
    // Of the two notices only A1 counts, because A2 has a clear date.
    EXPECT_EQ(shell::dischargeNoticeCount(*connection), 1);
    window->tmrNotice_Timer();
    EXPECT_TRUE(merlin->isVisible());
    EXPECT_EQ(merlin->spokenText(), QStringLiteral("You have discharge notice."));
    EXPECT_TRUE(window->tmrMerlin->isActive());
    EXPECT_TRUE(window->tmrNotice->isActive());

    // Clearing every notice brings the count to 0; the next poll then hides the character and
    // stops his timer.
    connection->execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET CLEARDATE = ?"),
                        {QDateTime(QDate(2024, 3, 7), QTime(11, 0))});
    window->tmrNotice_Timer();
    EXPECT_FALSE(merlin->isVisible());
    EXPECT_FALSE(window->tmrMerlin->isActive());
}

// While a notice waits he announces over the patient list, where the nurse spends her shift (its
// list's blank rows hold nothing he could cover), at every tick of the notice timer as it runs:
// also at the tick after a failed poll.
TEST_F(AlertTest, TheCharacterShowsOverThePatientListWhileANoticeWaitsAndAfterAFailedPoll)
{
    shell::installShell();
    agent::CharacterWidget *merlin = window->Agent1->character(QStringLiteral("merlin"));
    ASSERT_NE(merlin, nullptr);
    window->resize(1366, 768);
    window->show();
    window->mnuOpen_Click();
    ASSERT_TRUE(widgets::instance<shell::frmSearch>().isVisible());
    // This notice has status S where the other tests use F, and it brings the character just the
    // same.
    notice("A1", QVariant(), "S");
    // The notice poll alone runs statements, so the failure below is its own.
    for (QTimer *other : {window->tmrLabResults, window->tmrChkDischarge, window->tmrLabor,
                          window->tmrComm, window->tmrButton})
        other->stop();
    window->tmrNotice->setInterval(20); // the ticks come quickly; the code is the same
    window->tmrMerlin->setInterval(20);
    window->tmrNotice->start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return merlin->isVisible(); }))
        << "not over the patient list";

    // Hidden meanwhile, then one tick fails: the timer polls again and he comes back.
    window->Agent1->hide(QStringLiteral("merlin"));
    window->tmrMerlin->stop();
    // The failure waits for the next statement on the connection, which the running notice timer
    // will make.
    connection->failStatement(1);
    // The log entry is awaited first, so the failed tick is known to have happened before his
    // return is looked for.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return errorLog().contains(QStringLiteral("Alert poll (Discharge notices)")); }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return merlin->isVisible(); }))
        << "not after a failed poll";
    EXPECT_TRUE(boxes.shown().isEmpty()) << "one failed tick is no outage";
    // Both timers are stopped so that no fast tick fires after the checks are done.
    window->tmrNotice->stop();
    window->tmrMerlin->stop();
}

TEST_F(AlertTest, CharacterClickOpensTheNoticeListAndTheClearance)
{
    notice("A1", QVariant());
    int listed = 0;
    // Both timers must be stopped while the list is open, so that no tick brings the character up
    // over it.
    shell::hooks().showDischargeNotice = [&] {
        ++listed;
        EXPECT_FALSE(window->tmrNotice->isActive());
        EXPECT_FALSE(window->tmrMerlin->isActive());
        return shell::DischargeNoticePick {true, QStringLiteral("A1")};
    };
    // The id is compared with its case, so "Merlin" does not match "merlin".
    window->Agent1_Click(QStringLiteral("Merlin")); // another id: nothing
    EXPECT_EQ(listed, 0);

    ModalScript modal;
    QString shownFor;
    // The admission number is copied while the window is open, because the click on cmdIgnore ends
    // it. The check then runs after the whole click has returned.
    modal.then([&shownFor](QDialog *dialog) {
        auto *clear = qobject_cast<shell::frmClearPatient *>(dialog);
        ASSERT_NE(clear, nullptr);
        shownFor = clear->txtAdmNo->text();
        clear->cmdIgnore->click();
    });
    window->Agent1_Click(QStringLiteral("merlin"));
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(shownFor, QStringLiteral("A1"));
    EXPECT_TRUE(window->tmrNotice->isActive()); // polled again at once
    EXPECT_TRUE(window->tmrMerlin->isActive());

    // Close in the list: no clearance window, the poll still runs.
    shell::hooks().showDischargeNotice = [] {
        // A default pick carries no choice, so the list ends without going on to an admission.
        return shell::DischargeNoticePick {};
    };
    window->ShowDischargeNoticeList();
    // The one dialog is still the clearance from the first click, so no second one was opened.
    EXPECT_EQ(modal.shownDialogs().size(), 1);
    EXPECT_TRUE(window->tmrNotice->isActive());
}
