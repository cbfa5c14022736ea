// The clearance window, the patient information window and the menu handlers.
#include "components/password_check_dialog.h"
#include "components/patient_search.h"
#include "core/current_patient.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/tool_bar.h"
#include "shell/frmClearPatient.h"
#include "shell/frmInfo.h"
#include "shell/frmSearch.h"
#include "shell_fixture.h"
#include "support/waiting.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

using widgets::ModalScript;
using widgets::MsgBoxScript;

namespace {

// Each test starts from a started shell with one patient, H1, one admission, A1, and the doctor D1
// in the database. The tests act on the base fixture's `window` and `connection` and on the shared
// state in `core::app()`. Every expected message box has its answer queued in `boxes` before the
// click that raises it.
class WindowTest : public ShellTest
{
protected:
    // The order matters: the base fixture comes first, then the settings the start needs, then the
    // start itself, and the rows last. A failed ASSERT here makes googletest skip the test body,
    // so no test runs against a shell that did not start.
    void SetUp() override
    {
        ShellTest::SetUp();
        settings(QStringLiteral("DEMO"));
        ASSERT_TRUE(startUp(boxes));
        leaveTheStartBehind();
        // These values come back in the expectations: "DR-2" and "LIM, JOSE" in the clearance
        // window, and "DR-2" again for the inpatient in the patient information window.
        testsupport::WardRows(*connection)
            .patient(QStringLiteral("H1"), QStringLiteral("DELA CRUZ"), QStringLiteral("ANA"),
                     {{"MiddleName", "REYES"}})
            .admission(QStringLiteral("A1"), QStringLiteral("H1"),
                       {{"AdmDate", QDateTime(QDate(2024, 3, 5), QTime(14, 15))},
                        {"RoomID", "DR-2"},
                        {"AttendingDr1", "D1"}})
            .doctor(QStringLiteral("D1"), QStringLiteral("LIM"), QStringLiteral("JOSE"));
    }

    // Adds a discharge notice for A1. A null `clearDate` leaves it waiting to be cleared; a date
    // makes it one already cleared, and then the other two arguments say by whom and with what
    // remark.
    void notice(const QVariant &clearDate, const QVariant &clearedBy = QVariant(),
                const QVariant &clearRemarks = QVariant())
    {
        // The remark is longer than 30 characters on purpose: the window is expected to show only
        // "Go home after lunch, follow-up", which is exactly 30.
        insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
               {{"IDNUM", "A1"},
                {"HOSPNUM", "H1"},
                {"STATIONID", "DR"},
                {"RECORDSTATUS", "F"},
                {"NOTICEDATE", QDateTime(QDate(2024, 3, 7), QTime(9, 30))},
                {"ORDEREDDATE", QDateTime(QDate(2024, 3, 7), QTime(8, 0))},
                {"DISCHARGENURSE", "NURSE JOY"},
                {"REMARKS", "Go home after lunch, follow-up in two weeks at the OPD"},
                {"CLEARDATE", clearDate},
                {"CLEAREDBY", clearedBy},
                {"CLEARREMARKS", clearRemarks}});
    }

    // Shows the clearance window for A1 and runs `drive` inside it.
    void showClearance(const std::function<void(shell::frmClearPatient &)> &drive)
    {
        // The script has to be in place before `showModal`, which does not return until the window
        // closes; everything that happens inside the window runs from this lambda.
        ModalScript modal;
        modal.then([&drive](QDialog *dialog) {
            auto *w = qobject_cast<shell::frmClearPatient *>(dialog);
            ASSERT_NE(w, nullptr);
            drive(*w);
            // A successful save has closed the window by now. After any other `drive` it is still
            // open and has to be left here, or `showModal` would not return.
            if (w->isVisible()) {
                widgets::MsgBoxScript leaving; // what is left unsaved is dropped
                leaving.answer(widgets::vbYes);
                w->cmdIgnore->click();
            }
        });
        shell::frmClearPatient &w = widgets::instance<shell::frmClearPatient>();
        // Set before the window is shown, because the notice to display is looked up by this
        // admission number.
        w.IDNum = QStringLiteral("A1");
        w.showModal();
        // Zero pending steps proves that the window opened and `drive` ran. Without this check, a
        // window that never appeared would skip every expectation inside `drive` and the test
        // would still pass.
        EXPECT_EQ(modal.pending(), 0);
    }

    // Records the boxes over the whole test: `texts()` and `shown()` keep growing, so a test that
    // looks at several rounds has to count from where the round began.
    MsgBoxScript boxes;
};

} // namespace

TEST_F(WindowTest, NoticeToClearShowsThePatientAndSavesTheClearance)
{
    // The null clear date is what makes the window offer Save and "&Ignore" and show "For
    // clearing" in place of a date.
    notice(QVariant());
    showClearance([this](shell::frmClearPatient &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Clear Patient"));
        EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Clear Patient for Discharge"));
        EXPECT_EQ(w.txtSname->text(), QStringLiteral("DELA CRUZ"));
        EXPECT_EQ(w.txtFname->text(), QStringLiteral("ANA"));
        EXPECT_EQ(w.txtHospNo->text(), QStringLiteral("H1"));
        EXPECT_EQ(w.txtAdmNo->text(), QStringLiteral("A1"));
        EXPECT_EQ(w.txtAdmDate->text(), QStringLiteral("03/05/2024")); // cut to 10
        EXPECT_EQ(w.txtRoomNo->text(), QStringLiteral("DR-2"));
        // Put together from the row of D1, last name first; the admission itself holds only the
        // doctor's code.
        EXPECT_EQ(w.txtDoctor->text(), QStringLiteral("LIM, JOSE"));
        EXPECT_EQ(w.txtNoticeDate->text(), QStringLiteral("03/07/2024 09:30:00 AM"));
        EXPECT_EQ(w.txtDischargeNurse->text(), QStringLiteral("NURSE JOY"));
        EXPECT_EQ(w.txtRemarks->toPlainText(), QStringLiteral("Go home after lunch, follow-up"));
        // Before saving, this is the signed-in user with code and full name. The save writes only
        // the user's ID to CLEAREDBY, as checked below.
        EXPECT_EQ(w.txtClearedBy->text(), QStringLiteral("(N001) SANTOS, MARIA CRUZ"));
        EXPECT_EQ(w.txtClearDate->text(), QStringLiteral("For clearing"));
        EXPECT_TRUE(w.cmdSave->isEnabled());
        EXPECT_EQ(w.cmdIgnore->text(), QStringLiteral("&Ignore"));
        EXPECT_FALSE(w.txtClearRemarks->isReadOnly());

        // Typed key by key so that the box's own limit applies. It keeps 30 characters, "Mother's
        // papers complete, baby", so the second apostrophe and all after it are lost while the
        // first one stays to test how it is stored.
        QTest::keyClicks(w.txtClearRemarks,
                         QStringLiteral("Mother's papers complete, baby's too; all done here"));
        EXPECT_EQ(w.txtClearRemarks->toPlainText().size(), 30);
        // Queued before the click, since the success box opens during the save and needs its
        // answer at once.
        boxes.answer(widgets::vbOK);
        w.cmdSave->click();
        // A successful save closes the window by itself, so `showClearance` has nothing left to
        // dismiss.
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_EQ(boxes.texts(),
              QStringList {QStringLiteral("Patient has been cleared for discharge.")});
    EXPECT_EQ(boxes.shown()[0].title, widgets::programTitle());
    // No WHERE clause is needed: `notice` inserted the only row.
    data::Recordset row = connection->open(QStringLiteral(
        "SELECT CLEAREDBY, CLEARREMARKS, CLEARDATE FROM STATION..TBNURSEDISCHARGENOTICE"));
    EXPECT_EQ(row.field(0).toString(), testUserId);
    // The apostrophe typed in the window is stored as a backquote; the rest of the 30 characters
    // is unchanged.
    EXPECT_EQ(row.field(1).toString(), QStringLiteral("Mother`s papers complete, baby"));
    EXPECT_FALSE(row.field(2).isNull());
}

TEST_F(WindowTest, ClearedNoticeIsReadOnly)
{
    notice(QDateTime(QDate(2024, 3, 7), QTime(13, 5)), QStringLiteral("N002"),
           QStringLiteral("ALL CLEAR"));
    showClearance([](shell::frmClearPatient &w) {
        // A notice already cleared shows the stored code as it is, without the name that the
        // signed-in user gets on an open notice.
        EXPECT_EQ(w.txtClearedBy->text(), QStringLiteral("N002"));
        // The stored 13:05 appears on the twelve-hour clock with seconds.
        EXPECT_EQ(w.txtClearDate->text(), QStringLiteral("03/07/2024 01:05:00 PM"));
        EXPECT_EQ(w.txtClearRemarks->toPlainText(), QStringLiteral("ALL CLEAR"));
        EXPECT_TRUE(w.txtClearRemarks->isReadOnly());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_EQ(w.cmdIgnore->text(), QStringLiteral("&Close"));
    });
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Admission A1 exists but has no notice. Even the admission number stays empty, so the window
// fills its fields from the notice and not from the admission alone.
TEST_F(WindowTest, NoNoticeLeavesEverythingEmptyAndSaveDisabled)
{
    showClearance([](shell::frmClearPatient &w) {
        EXPECT_TRUE(w.txtAdmNo->text().isEmpty());
        EXPECT_TRUE(w.txtClearDate->text().isEmpty());
        EXPECT_FALSE(w.cmdSave->isEnabled());
    });
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(WindowTest, FailedSaveShowsTheErrorBoxAndNoSuccess)
{
    notice(QVariant());
    showClearance([this](shell::frmClearPatient &w) {
        boxes.answer(widgets::vbOK);
        // Armed only now, after the window has read its data, so that the failure hits the save
        // and not the loading.
        connection->failStatement(1);
        w.cmdSave->click();
        // The window stays open after the failure, so what was entered is not lost;
        // `showClearance` then leaves it through Ignore.
        EXPECT_TRUE(w.isVisible());
    });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    EXPECT_TRUE(boxes.texts()[0].endsWith(QStringLiteral("Please notify your IT department.")));
    // The error box alone does not prove that nothing was written, so the table is asked as well:
    // no notice may carry a clear date.
    EXPECT_EQ(connection
                  ->open(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSEDISCHARGENOTICE "
                                        "WHERE CLEARDATE IS NOT NULL"))
                  .field(0)
                  .toInt(),
              0);
}

// One patient state and what the information window must show for it.
struct InfoCase
{
    // Text put into the current patient's admission date as it stands, whether or not it can be
    // read as a date.
    const char *admitted;
    bool inpatient;
    // Expected text of the date label; the same as `admitted` where that is no date.
    const char *date;
    const char *room;
};

TEST_F(WindowTest, PatientInformationReadsTheCurrentPatient)
{
    auto *search = core::app().PatientSearch.get<components::PatientFinderLib::clsPatientSearch>();
    ASSERT_NE(search, nullptr);
    // The loop below sets no room on the current patient, so the expected "DR-2" has to come from
    // the admission, which must therefore be found first.
    ASSERT_TRUE(search->ValidateAdmission(QStringLiteral("A1")));
    // A full date and time gets two-digit parts, and a date alone gets midnight: "3/5/2024"
    // becomes "03/05/2024 12:00:00 AM". Empty text and "pending" pass through unchanged.
    // Outpatients show "ER/OPD" even though A1 has a room.
    const InfoCase cases[] = {
        {"3/5/2024 2:15:00 PM", true, "03/05/2024 02:15:00 PM", "DR-2"},
        {"3/5/2024", false, "03/05/2024 12:00:00 AM", "ER/OPD"},
        {"", false, "", "ER/OPD"},
        {"pending", false, "pending", "ER/OPD"},
    };
    for (const InfoCase &c : cases) {
        SCOPED_TRACE(c.admitted);
        // A reference to the shared patient, not a copy: the window reads the same object, and
        // each round overwrites all five fields.
        core::PatientInfo &p = core::app().CurrentPatient;
        p.HospNum = QStringLiteral("H1");
        p.IDNum = QStringLiteral("A1");
        p.PatientName = QStringLiteral("DELA CRUZ, ANA REYES");
        p.AdmissionDate = QLatin1String(c.admitted);
        p.PatientType = c.inpatient ? QStringLiteral("I") : QStringLiteral("O");
        ModalScript modal;
        modal.then([&c](QDialog *dialog) {
            auto *w = qobject_cast<shell::frmInfo *>(dialog);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Patient Information"));
            EXPECT_EQ(w->lblPatient->text(), QStringLiteral("DELA CRUZ, ANA REYES"));
            EXPECT_EQ(w->lblInfo[0]->text(), QStringLiteral("H1"));
            EXPECT_EQ(w->lblInfo[1]->text(), QStringLiteral("A1"));
            EXPECT_EQ(w->lblInfo[2]->text(), QLatin1String(c.date));
            EXPECT_EQ(w->lblInfo[3]->text(), QLatin1String(c.room));
            // Ends the modal window, so that `mnuInfo_Click` returns and the next case can start.
            w->unload();
        });
        window->mnuInfo_Click();
        EXPECT_EQ(modal.pending(), 0);
    }
}

TEST_F(WindowTest, ReceivableUpdateChecksTheRightFirst)
{
    int opened = 0;
    // Stands in for the real window, so the test can count how often the handler gets as far as
    // opening it.
    shell::hooks().showReceivable = [&opened] {
        ++opened;
    };
    window->patientSelected();
    // Set to false so that the later true can only come from the permitted click; the refused one
    // must leave it alone.
    core::app().ReportPrintAllowed = false;
    boxes.answer(widgets::vbOK);
    window->mnuRUpdate_Click();
    EXPECT_EQ(
        boxes.texts(),
        QStringList {QStringLiteral("Sorry, you don't have access right for Receivable Entry.")});
    EXPECT_FALSE(core::app().ReportPrintAllowed);
    EXPECT_EQ(opened, 0);
    // Being refused must not disturb the selection: the patient entries stay enabled.
    EXPECT_TRUE(window->entryEnabled(QStringLiteral("mnuInfo")));

    // With this right the same click raises no box, sets the print flag and opens the window once.
    rights(QStringLiteral("|13"));
    window->mnuRUpdate_Click();
    EXPECT_TRUE(core::app().ReportPrintAllowed);
    EXPECT_EQ(opened, 1);
    // The patient entries then follow the window in front (tests/walk, inquiry_walk_test.cpp).
}

TEST_F(WindowTest, PatientEntriesFollowTheSelection)
{
    const QStringList patientEntries {"mnuDeliveryList", "mnuClinical", "mnuInfo", "mnuLedger",
                                      "mnuRS"};
    for (const QString &name : patientEntries)
        EXPECT_FALSE(window->entryEnabled(name)) << name.toStdString();
    window->patientSelected();
    for (const QString &name : patientEntries)
        EXPECT_TRUE(window->entryEnabled(name)) << name.toStdString();
    // Shown enabled only once their windows exist.
    EXPECT_FALSE(window->entry(QStringLiteral("mnuDeliveryList"))->isEnabled());
    // `entryEnabled` answers whether the patient selection allows an entry, while the action's own
    // `isEnabled` also needs a window to open. Installing the hook supplies the window, and
    // `refreshEntries` carries that over to the action.
    shell::hooks().showPatientIndex = [](int, const QString &) {
    };
    window->refreshEntries();
    EXPECT_TRUE(window->entry(QStringLiteral("mnuDeliveryList"))->isEnabled());
    EXPECT_TRUE(window->entry(QStringLiteral("mnuInfo"))->isEnabled());

    window->patientListClosed();
    for (const QString &name : patientEntries)
        EXPECT_FALSE(window->entryEnabled(name)) << name.toStdString();
    // Inquiry does not depend on a patient, so closing the list leaves it enabled.
    EXPECT_TRUE(window->entryEnabled(QStringLiteral("mnuInquiry")));
}

TEST_F(WindowTest, PatientIndexGetsTheCurrentPatientsHospitalNumber)
{
    QList<std::pair<int, QString>> opened;
    shell::hooks().showPatientIndex = [&opened](int mode, const QString &hospNum) {
        opened.append({mode, hospNum});
    };
    // H22 is not in the database: the index must receive the current patient's number as it is,
    // without a lookup.
    core::app().CurrentPatient.HospNum = QStringLiteral("H22");
    window->patientSelected();
    window->entry(QStringLiteral("mnuDeliveryList"))->trigger();
    window->entry(QStringLiteral("mnuClinical"))->trigger();
    ASSERT_EQ(opened.size(), 2);
    // Both entries share one hook and differ only in the mode: 0 for the delivery list, 1 for the
    // clinical entry.
    EXPECT_EQ(opened[0], std::make_pair(0, QStringLiteral("H22")));
    EXPECT_EQ(opened[1], std::make_pair(1, QStringLiteral("H22")));
}

// Delivery List Entry, taken by Alt and its letter, leaves the bar before its index opens: it
// does not stay highlighted, nor does the bar keep the keyboard, while the index is open (every
// entry of the bar itself goes the same way).
TEST_F(WindowTest, AnEntryOfTheBarTakenByItsLetterLetsTheBarGo)
{
    QStringList seen;
    // Looks at the menu bar while the entry's handler is still running, the moment at which the
    // index would be opening.
    shell::hooks().showPatientIndex = [this, &seen](int mode, const QString &) {
        QAction *lit = window->menuBar()->activeAction();
        seen << QStringLiteral("%1 %2 %3")
                    .arg(mode)
                    .arg(lit ? lit->objectName() : QStringLiteral("none"))
                    .arg(window->menuBar()->hasFocus() ? QStringLiteral("bar") : QString());
    };
    core::app().CurrentPatient.HospNum = QStringLiteral("H1");
    window->patientSelected();
    window->refreshEntries();
    window->show();
    // Alt and a letter reach the menu only in the active window, so the test waits for activation
    // before typing.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(testsupport::waitForWindowActive(window.get()));
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QTest::keyClick(focus, Qt::Key_L, Qt::AltModifier);
    // Mode 0, no highlighted entry, and an empty third part because the bar has no focus, which
    // leaves the blank at the end.
    EXPECT_EQ(seen, QStringList {"0 none "});
}

TEST_F(WindowTest, BuildPackagesNeedsItsRightAndExitClosesAtOnce)
{
    int built = 0;
    shell::hooks().showBuildPackage = [&built] {
        ++built;
    };
    boxes.answer(widgets::vbOK);
    window->BuildPackages_Click();
    EXPECT_EQ(
        boxes.texts(),
        QStringList {QStringLiteral("Sorry you don't have access right to build DR Packages.")});
    rights(QStringLiteral("|18"));
    window->BuildPackages_Click();
    // Checked after both clicks: had the refused one built anything, the count would be 2.
    EXPECT_EQ(built, 1);

    window->entry(QStringLiteral("mnuExitApps"))->trigger();
    // Exit signs the user off. The box count is still 1, from the refusal above.
    EXPECT_FALSE(core::app().CurrentUser.isSet());
    EXPECT_EQ(boxes.shown().size(), 1); // no question asked
}

TEST_F(WindowTest, PatientEntriesFollowTheCurrentPatientWhileTheListIsOpen)
{
    shell::hooks().showPatientIndex = [](int, const QString &) {
    };
    window->refreshEntries();
    // The list has to be loaded, since its unloading further down is what switches the entries
    // off.
    shell::frmSearch &list = widgets::loaded<shell::frmSearch>();
    // Nothing calls `patientSelected` here: selecting through the current patient must enable the
    // entries by itself.
    ASSERT_TRUE(core::currentPatient().select(QStringLiteral("H1"), QStringLiteral("A1"), true, 1));
    for (const char *name : {"mnuDeliveryList", "mnuClinical", "mnuInfo", "mnuLedger", "mnuRS"})
        EXPECT_TRUE(window->entryEnabled(QLatin1String(name))) << name;
    EXPECT_TRUE(window->entry(QStringLiteral("mnuDeliveryList"))->isEnabled());

    list.unload();
    EXPECT_FALSE(window->entryEnabled(QStringLiteral("mnuDeliveryList")));
    EXPECT_FALSE(window->entry(QStringLiteral("mnuInfo"))->isEnabled());
    EXPECT_EQ(core::app().CurrentPatient.IDNum, QStringLiteral("A1"))
        << "closing the list keeps the patient for the windows still open on it";

    // Choosing the same patient again must enable the entries anew, although the patient's number
    // never changed in between.
    ASSERT_TRUE(core::currentPatient().select(QStringLiteral("H1"), QStringLiteral("A1"), true, 1));
    EXPECT_TRUE(window->entryEnabled(QStringLiteral("mnuInfo")));
    // Unlike closing the list, clearing both disables the entries and empties the patient.
    core::currentPatient().clear();
    EXPECT_FALSE(window->entryEnabled(QStringLiteral("mnuInfo")));
    EXPECT_TRUE(core::app().CurrentPatient.IDNum.isEmpty());
}

TEST_F(WindowTest, EntriesWhoseWindowIsNotBuiltAreDisabled)
{
    shell::installShell(); // reports and inquiries are there, the labour record is not
    // Qt keeps a hidden action disabled, so the entry is made visible first; what is then tested
    // is the missing window and not the hiding.
    window->entry(QStringLiteral("mnuLabor"))->setVisible(true);
    window->refreshEntries();
    struct Case
    {
        const char *entry;
        bool enabled;
    };
    for (const Case &c :
         {Case {"mnuLabor", false}, Case {"mnuReprintLab", false}, Case {"mnuDetailed", true},
          Case {"mnuListOfPatientLabResultReceived", false}, Case {"mnuListDischargeNotice", false},
          Case {"mnuOpen", true}})
        EXPECT_EQ(window->entry(QLatin1String(c.entry))->isEnabled(), c.enabled) << c.entry;

    int opened = 0;
    shell::patientWindowHooks().showLabor = [&opened](const QString &, const QString &) {
        ++opened;
    };
    window->refreshEntries();
    EXPECT_TRUE(window->entry(QStringLiteral("mnuLabor"))->isEnabled());
    core::app().CurrentPatient.HospNum = QStringLiteral("H1");
    core::app().CurrentPatient.IDNum = QStringLiteral("A1");
    core::app().CurrentPatient.PatientType = QStringLiteral("I");
    window->entry(QStringLiteral("mnuLabor"))->trigger();
    EXPECT_EQ(opened, 1);
    // The hook holds a reference to the local `opened`, so the shared hooks are put back to their
    // defaults before that variable goes away.
    shell::patientWindowHooks() = shell::PatientWindowHooks();
}

// Ctrl+F4 (or the close box) closes the list and the toolbar's "Patient List" builds it anew, as
// often as the nurse likes: the new list takes typing and the right button, and nothing reaches
// the controls of a list closed before.
TEST_F(WindowTest, PatientListClosedAndOpenedAgainFromTheToolbarTakesEvents)
{
    shell::installShell();
    window->refreshEntries();
    window->show();
    // The same form object serves all three rounds while its controls are rebuilt, so `txtSearch`
    // and `mshflexList` are read through it afresh each time and never kept.
    auto &list = widgets::instance<shell::frmSearch>();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        window->Toolbar1->button(QStringLiteral("Open"))->click();
        ASSERT_TRUE(list.isVisible());
        QTest::keyClicks(list.txtSearch[0], QStringLiteral("dela"));
        // The box turns typing into capitals. The exact match also shows that nothing is left over
        // from the round before.
        EXPECT_EQ(list.txtSearch[0]->text(), QStringLiteral("DELA"));
        // Sent to the viewport, the part of a scrolling widget that receives its mouse events.
        QTest::mouseClick(list.mshflexList->viewport(), Qt::RightButton, {}, QPoint(20, 10));
        ASSERT_NE(list.lastPopup(), nullptr);
        list.lastPopup()->hide();
        window->mdiArea->closeActiveSubWindow(); // what Ctrl+F4 does
        EXPECT_FALSE(list.isLoaded());
        // The closed list's controls go, as the event loop deletes them before the next click.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The Window menu lists the open windows by their titles under a bar; no blank line offers itself
// before them.
TEST_F(WindowTest, WindowMenuListsTheOpenWindowsByTheirTitles)
{
    shell::installShell();
    window->refreshEntries();
    window->show();
    window->mnuOpen_Click();
    QMenu *menu = window->menu(QStringLiteral("mnuWindow"));
    ASSERT_NE(menu, nullptr);
    // The menu is never really opened, so the signal that brings its window list up to date is
    // sent by hand.
    emit menu->aboutToShow();
    QStringList entries;
    // Separators and hidden entries are passed over; a visible entry with no text would still be
    // collected and make the comparison fail.
    for (QAction *action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            entries << action->text();
    EXPECT_EQ(entries, QStringList {QStringLiteral("&1 Patient List")});
}

// User Settings asks for the password again: a wrong one is "Invalid Password."; Cancel, Escape
// and the close box give none and leave without a word; the right one opens the rights editor.
TEST_F(WindowTest, UserSettingsSaysInvalidPasswordOnlyForAWrongOne)
{
    rights(QStringLiteral("|29"));
    // One way of answering the password check, and whether it must be called invalid.
    struct Case
    {
        const char *road;
        std::function<void(QDialog *)> answer;
        bool invalid;
    };
    // Returns a step for the script that types the given password and presses OK. The inner lambda
    // keeps only the pointer, which is fine for the string literals passed here.
    const auto typed = [](const char *password) {
        return [password](QDialog *dialog) {
            auto *check = qobject_cast<components::frmPasswordCheck *>(dialog);
            ASSERT_NE(check, nullptr) << "expected the password check";
            check->txtPassword->setText(QString::fromLatin1(password));
            check->cmdOK->click();
        };
    };
    const Case cases[] = {
        {"wrong password", typed("Blue moon 7"), true},
        {"Cancel",
         [](QDialog *dialog) {
             qobject_cast<components::frmPasswordCheck *>(dialog)->cmdCancel->click();
         },
         false},
        {"Escape",
         [](QDialog *dialog) {
             QTest::keyClick(qobject_cast<components::frmPasswordCheck *>(dialog)->txtPassword,
                             Qt::Key_Escape);
         },
         false},
        {"close box", [](QDialog *dialog) { dialog->close(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.road);
        // `boxes` still holds the texts of earlier rounds, so only those after this count belong
        // to the current one.
        const int before = int(boxes.shown().size());
        ModalScript modal;
        modal.then(c.answer);
        // An answer is queued only where a box is due; the three ways of cancelling must show
        // none.
        if (c.invalid)
            boxes.answer(widgets::vbOK);
        window->mnuUser_Click();
        EXPECT_EQ(modal.pending(), 0);
        // One dialog means the password check alone; a second would be the rights editor.
        EXPECT_EQ(modal.shownDialogs().size(), 1) << "the rights editor did not open";
        EXPECT_EQ(boxes.texts().mid(before),
                  c.invalid ? QStringList {QStringLiteral("Invalid Password.")} : QStringList());
    }
    ModalScript modal;
    // The steps run in the order the dialogs open: first the password check, then the editor,
    // which is rejected at once so that `mnuUser_Click` can return.
    modal.then(typed("Secret-42"));
    modal.then([](QDialog *editor) { editor->reject(); });
    window->mnuUser_Click();
    EXPECT_EQ(modal.pending(), 0) << "the rights editor opens after the right password";
}
