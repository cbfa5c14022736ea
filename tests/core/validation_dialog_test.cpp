/*
 * Drives the dialog that validates a user before an action, and the loops that show it again after
 * a refusal. Scripts registered beforehand act inside the modal dialog and answer its boxes; the
 * outcome is then read from app(), which holds the validated id, name and reason. PostOrCancel
 * chooses the form before each showing and falls back to 0 on closing. The tests also cover the
 * limit on the reason, a slow check, a failing or locked database, and that nothing typed by one
 * person is left for the next.
 */
#include "access_test_support.h"
#include "core/frmCMRemarks.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/user_rights.h"
#include "core/user_validation.h"
#include "core/validate_access_code.h"
#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "platform/data/lock_wait.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

using core::app;
using core::frmTransaction_UserValidation;
using widgets::ModalScript;
using widgets::MsgBoxScript;

namespace {

// Provides one user of the station and one of another department, and plants results of an earlier
// action, so that a dialog which fails to clear them is noticed.
class ValidationDialogTest : public AccessTest
{
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        addUser(QStringLiteral("N001"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"),
                QStringLiteral("SANTOS"), QStringLiteral("ROSE12"));
        // The last argument puts this user in another department; N001 is added without it and
        // gets the default.
        addUser(QStringLiteral("L001"), QStringLiteral("REYES"), QStringLiteral("ANA"),
                QStringLiteral("LIM"), QStringLiteral("LAB99"), QVariant(), QStringLiteral("15"));
        // Left over from an earlier action: the dialog must not hand them on.
        app().ValidatedUserID = QStringLiteral("OLD");
        app().ValidatedUserName = QStringLiteral("OLD NAME");
        app().ValidationRemarks = QStringLiteral("OLD REASON");
    }

    // Gives the same dialog object for each showing, which is why PostOrCancel can be set through
    // one call and used by the next, and why leftovers of an earlier showing matter.
    static frmTransaction_UserValidation &dialog()
    {
        return widgets::instance<frmTransaction_UserValidation>();
    }

    // Types id and code as a user does: Enter after the id moves on, Enter after the code
    // confirms.
    static void signInWith(frmTransaction_UserValidation *d, const QString &id, const QString &code)
    {
        QTest::keyClicks(d->txtUserID, id);
        QTest::keyClick(d->txtUserID, Qt::Key_Return);
        QTest::keyClicks(d->txtAccessCode, code);
        QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
    }

    // Wraps signInWith for a modal script. The texts are captured by value, since the handler runs
    // later, once the dialog is open.
    static ModalScript::Handler typing(const QString &id, const QString &code)
    {
        return [id, code](QDialog *d) {
            signInWith(static_cast<frmTransaction_UserValidation *>(d), id, code);
        };
    }
};

TEST_F(ValidationDialogTest, ValidUserIsHandedBackTrimmedAndEarlierResultsAreCleared)
{
    ModalScript modal;
    // Visibility and focus can only be judged while the dialog is open, so the handler stores them
    // here and they are checked after it has closed.
    bool shortForm = false;
    bool userIdMovedOn = false;
    modal.then([&](QDialog *dlg) {
        auto *d = static_cast<frmTransaction_UserValidation *>(dlg);
        shortForm = !d->fraRemarks->isVisible() && !d->cmdOK->isVisible();
        EXPECT_EQ(app().ValidationRemarks, QString()) << "cleared on opening";
        // Traced through: dropping the apostrophe leaves "  N001 ", and trimming leaves N001, the
        // id expected below.
        QTest::keyClicks(d->txtUserID, QStringLiteral("  N0'01 ")); // the apostrophe is dropped
        QTest::keyClick(d->txtUserID, Qt::Key_Return);
        userIdMovedOn = d->focusWidget() == d->txtAccessCode;
        QTest::keyClicks(d->txtAccessCode, QStringLiteral("ROSE12"));
        QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
    });
    dialog().showModal();

    EXPECT_TRUE(shortForm);
    EXPECT_TRUE(userIdMovedOn);
    EXPECT_EQ(app().ValidatedUserID, QStringLiteral("N001"));
    EXPECT_EQ(app().ValidatedUserName, QStringLiteral("DELA CRUZ, MARIA SANTOS"));
    EXPECT_EQ(app().ValidationRemarks, QString());
    EXPECT_FALSE(dialog().isVisible());
}

TEST_F(ValidationDialogTest, RefusalsShowTheDepartmentMessageAndLeaveNoUser)
{
    struct Case
    {
        // One refused sign-in. asksDatabase tells whether the refusal needs a query or has to come
        // before any statement is sent.
        const char *name;
        QString id;
        QString code;
        bool asksDatabase;
        QString text;
    };
    // A user of the station who has no access code yet.
    fixture.insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                   {{QStringLiteral("EmployeeID"), QStringLiteral("N003")},
                    {QStringLiteral("LastName"), QStringLiteral("LIM")},
                    {QStringLiteral("OriginalDepartment"), QStringLiteral("82")}});
    // Written out in full, so a change to the wording shows up here.
    const QString noCode = QStringLiteral("This user has no access code yet. Please ask your "
                                          "supervisor to set one.");
    // Wrong code, unknown user and foreign department share one text, so the message does not
    // reveal which applied. The user without a code is typed in lower case with blanks and is
    // still found as N003. A code of three blanks counts as empty.
    const Case cases[] = {
        {"wrong code", QStringLiteral("N001"), QStringLiteral("ROSE13"), true, refusalText()},
        {"unknown user", QStringLiteral("X999"), QStringLiteral("ROSE12"), true, refusalText()},
        {"other department's user", QStringLiteral("L001"), QStringLiteral("LAB99"), true,
         refusalText()},
        {"user without a code", QStringLiteral(" n003 "), QStringLiteral("ANY1"), true, noCode},
        {"empty id", QString(), QStringLiteral("ROSE12"), false, refusalText()},
        {"empty code", QStringLiteral("N001"), QStringLiteral("   "), false, refusalText()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The round before cleared this, so the marker is planted again for each case.
        app().ValidatedUserID = QStringLiteral("OLD");
        // Where the database must not be asked, any statement would fail with the error box.
        if (!c.asksDatabase)
            fixture.connection().failStatement(1);
        MsgBoxScript boxes;
        boxes.answer(widgets::vbOK);
        ModalScript modal;
        modal.then(typing(c.id, c.code));
        dialog().showModal();
        // Takes back a failure that was set but not used up, as happens when the database is
        // rightly left alone. Otherwise it could hit a statement of a later step.
        fixture.connection().failStatement(0);

        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, c.text);
        EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
        EXPECT_EQ(boxes.shown().at(0).style, widgets::vbInformation);
        // Both the id and the name have to be cleared, since callers read them separately.
        EXPECT_EQ(app().ValidatedUserID, QString());
        EXPECT_EQ(app().ValidatedUserName, QString());
    }
}

TEST_F(ValidationDialogTest, FailedCheckShowsTheErrorBoxAndNeverValidates)
{
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    ModalScript modal;
    modal.then([this](QDialog *d) {
        // Set from inside the open dialog, so statements run while it opens are not counted. The
        // first two reads succeed and the third statement fails.
        fixture.connection().failStatement(3); // the settings and lock-out reads, then the check
        signInWith(static_cast<frmTransaction_UserValidation *>(d), QStringLiteral("N001"),
                   QStringLiteral("ROSE12"));
    });
    dialog().showModal();

    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().at(0).text.endsWith(
        QStringLiteral("\r\n\r\nPlease notify your IT department.")))
        << boxes.shown().at(0).text.toStdString();
    EXPECT_EQ(app().ValidatedUserID, QString());
    EXPECT_EQ(app().ValidatedUserName, QString());
    // The dialog closes after the failure; it does not stay open for another try.
    EXPECT_FALSE(dialog().isVisible());
}

// The check's hash runs off the user-interface thread: the dialog keeps repainting and timers
// keep running, the hourglass shows, and what the user clicks or types meanwhile is dropped.
TEST_F(ValidationDialogTest, TheFirstClickChecksOnceWhileTheEventLoopTurns)
{
    // A hash with a large work factor, so the check is slow.
    const QByteArray salt("slow-salt-0001");
    // The stored hash is made from the scrambled form of the code, not from the code as typed, so
    // the test has to scramble it the same way first.
    const QString scrambled
        = components::scrambleAccessCode(fixture.connection(), QStringLiteral("SLOW1"));
    // The work factor is written to the row and used for the hash, and the two must agree or the
    // right code would be refused. Salt and hash are stored as hex text, while the hash itself is
    // computed over the raw salt bytes.
    fixture.connection().execute(
        QStringLiteral("UPDATE PASSWORD..tbPasswordHash SET Salt = ?, Iterations = ?, Hash = ? "
                       "WHERE EmployeeID = 'N001'"),
        {QString::fromLatin1(salt.toHex()), 300000,
         QString::fromLatin1(database::pbkdf2Sha256(scrambled.toUtf8(), salt, 300000).toHex())});

    int ticks = 0;
    // Starts at -1, so a handler that never ran is not mistaken for a check without ticks; either
    // one fails the test.
    int ticksDuringCheck = -1;
    Qt::CursorShape cursorDuringCheck = Qt::ArrowCursor;
    QTimer turn;
    // An interval of 0 fires on each turn of the event loop, which makes the tick count a measure
    // of whether the loop is running.
    turn.setInterval(0);
    ModalScript modal;
    modal.then([&](QDialog *dlg) {
        auto *d = static_cast<frmTransaction_UserValidation *>(dlg);
        // The dialog pointer is captured by value because it is local to the handler; the counters
        // are captured by reference so that the ticks reach the test.
        QObject::connect(&turn, &QTimer::timeout, [&, d] {
            // The first tick sends the impatient input; later ticks are only counted.
            if (ticks++ > 0)
                return;
            cursorDuringCheck = QApplication::overrideCursor()
                ? QApplication::overrideCursor()->shape()
                : Qt::ArrowCursor;
            // Impatient input while the check runs: none of it may count.
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
            // Each of these would do harm if it counted: the X would change the code and Escape
            // would leave without a user.
            QTest::keyClicks(d->txtAccessCode, QStringLiteral("X"));
            QTest::keyClick(d->txtAccessCode, Qt::Key_Escape);
        });
        QTest::keyClicks(d->txtUserID, QStringLiteral("N001"));
        QTest::keyClick(d->txtUserID, Qt::Key_Return);
        QTest::keyClicks(d->txtAccessCode, QStringLiteral("SLOW1"));
        // Started after the typing, right before the click, so that the ticks come from the check
        // and not from filling in the fields.
        turn.start();
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        // The click returns once the check is over, so this is the number of turns the event loop
        // made in the meantime.
        ticksDuringCheck = ticks;
        turn.stop();
    });
    dialog().PostOrCancel = 2; // the tall form, with OK
    dialog().showModal();

    EXPECT_GT(ticksDuringCheck, 0) << "the event loop stood still during the check";
    EXPECT_EQ(cursorDuringCheck, Qt::WaitCursor);
    // The hourglass has to be taken off again; an override left behind would stay for the whole
    // application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(app().ValidatedUserID, QStringLiteral("N001"));
    EXPECT_FALSE(dialog().isVisible());
    // The log gets one entry for a check, so a second one would mean that a click or Enter during
    // the wait had started another.
    EXPECT_EQ(fixture.count(QStringLiteral("PASSWORD..tbSignInLog"), QString()), 1)
        << "one check, whatever was clicked meanwhile";
}

TEST_F(ValidationDialogTest, CancellationAsksForAReasonUntilOneIsGiven)
{
    // A reason is asked for when this setting is on and PostOrCancel is 1; either one alone is not
    // enough.
    app().HospitalSettings.IsAllowEntryOfReasonForCancellation = true;
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    ModalScript modal;
    bool tallForm = false;
    bool stayedOpen = false;
    modal.then([&](QDialog *dlg) {
        auto *d = static_cast<frmTransaction_UserValidation *>(dlg);
        tallForm = d->fraRemarks->isVisible() && d->cmdOK->isVisible()
            && d->fraRemarks->title() == QStringLiteral("Reason of Cancellation/Return");
        d->txtRemarks->setPlainText(QStringLiteral("\n\r\n")); // line breaks only: empty
        // The id and code are right, so the missing reason is all that holds the dialog open.
        signInWith(d, QStringLiteral("N001"), QStringLiteral("ROSE12"));
        stayedOpen = d->isVisible();
        // The line break becomes a blank and the trailing blank goes, which gives WRONG PATIENT
        // below. The id and code are not typed again; adding the reason and clicking OK is enough.
        d->txtRemarks->setPlainText(QStringLiteral("WRONG\nPATIENT "));
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    dialog().PostOrCancel = 1;
    dialog().showModal();

    EXPECT_TRUE(tallForm);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("Please enter reason of cancellation!"));
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
    // A missing reason is shown with the critical icon, unlike a refused sign-in, which uses the
    // information icon.
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbCritical);
    EXPECT_EQ(app().ValidatedUserID, QStringLiteral("N001"));
    EXPECT_EQ(app().ValidationRemarks, QStringLiteral("WRONG PATIENT"));
    EXPECT_EQ(dialog().PostOrCancel, 0) << "back to post once closed";
}

// The reason goes into columns of 255 characters: typing stops there and says so, and the reason
// handed on fits.
TEST_F(ValidationDialogTest, TheReasonTakesNoMoreThanItsColumnHolds)
{
    app().HospitalSettings.IsAllowEntryOfReasonForCancellation = true;
    ModalScript modal;
    QString notice;
    modal.then([&](QDialog *dlg) {
        auto *d = static_cast<frmTransaction_UserValidation *>(dlg);
        d->txtRemarks->setFocus();
        // 300 characters are sent as separate key presses; the first 255 are kept and the other 45
        // dropped.
        QTest::keyClicks(d->txtRemarks, QString(300, QLatin1Char('R')));
        // Read before signing in, because the tip is shown for a short time and later input could
        // hide it.
        notice = QToolTip::text();
        signInWith(d, QStringLiteral("N001"), QStringLiteral("ROSE12"));
    });
    dialog().PostOrCancel = 1;
    dialog().showModal();
    EXPECT_EQ(notice, QStringLiteral("At most 255 characters."));
    EXPECT_EQ(app().ValidationRemarks, QString(255, QLatin1Char('R')));
}

TEST_F(ValidationDialogTest, EscapeAfterAMissingReasonLeavesNoUser)
{
    app().HospitalSettings.IsAllowEntryOfReasonForCancellation = true;
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    ModalScript modal;
    modal.then([](QDialog *dlg) {
        auto *d = static_cast<frmTransaction_UserValidation *>(dlg);
        // The sign-in is valid but has no reason, so a user has been checked when Escape comes.
        // That user must not be handed back.
        signInWith(d, QStringLiteral("N001"), QStringLiteral("ROSE12"));
        // Escape is sent to the reason box here, so leaving has to work from there as well as from
        // the id field.
        QTest::keyClick(d->txtRemarks, Qt::Key_Escape);
    });
    dialog().PostOrCancel = 1;
    dialog().showModal();

    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Please enter reason of cancellation!")}));
    EXPECT_EQ(app().ValidatedUserID, QString());
    EXPECT_EQ(app().ValidationRemarks, QString());
    EXPECT_FALSE(dialog().isVisible());
}

TEST_F(ValidationDialogTest, NoReasonIsAskedOrShownWithTheSettingOffOrOutsideCancellation)
{
    // Two halves of the same rule: mode 1 is a cancellation with the setting off, mode 2 is no
    // cancellation with the setting on.
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        app().HospitalSettings.IsAllowEntryOfReasonForCancellation = mode == 2;
        app().ValidationRemarks = QStringLiteral("OLD REASON");
        ModalScript modal;
        // Starts as true, so the test fails if the handler never runs. The handler also compares
        // the height with 2505 twips, so an empty gap where the reason box would be counts as
        // shown.
        bool reasonShown = true;
        modal.then([&](QDialog *dlg) {
            auto *d = static_cast<frmTransaction_UserValidation *>(dlg);
            // No box takes a reason that nothing would keep.
            reasonShown = d->fraRemarks->isVisible() || d->cmdOK->isVisible()
                || d->height() != widgets::twipsToPixels(2505);
            signInWith(d, QStringLiteral("N001"), QStringLiteral("ROSE12"));
        });
        dialog().PostOrCancel = std::int16_t(mode);
        dialog().showModal();
        EXPECT_FALSE(reasonShown);
        EXPECT_EQ(app().ValidatedUserID, QStringLiteral("N001"));
        // The old reason is cleared even though no reason box was on offer.
        EXPECT_EQ(app().ValidationRemarks, QString());
    }
}

TEST_F(ValidationDialogTest, EveryOpeningStartsEmptyWithNothingOfTheLastPersonToUndo)
{
    // The reason box is switched on so that all three fields can hold something of the person
    // before.
    app().HospitalSettings.IsAllowEntryOfReasonForCancellation = true;
    ModalScript modal;
    modal.then([](QDialog *dlg) {
        auto *d = static_cast<frmTransaction_UserValidation *>(dlg);
        d->txtRemarks->setPlainText(QStringLiteral("WRONG PATIENT"));
        signInWith(d, QStringLiteral("N001"), QStringLiteral("ROSE12"));
    });
    dialog().PostOrCancel = 1;
    dialog().showModal();
    // Makes sure that the first showing really had a reason in it; otherwise the emptiness checked
    // next would prove nothing.
    ASSERT_EQ(app().ValidationRemarks, QStringLiteral("WRONG PATIENT"));

    // Opens the dialog once more and leaves it at once; true when it opened empty.
    const auto opensEmpty = [&modal] {
        bool empty = false;
        modal.then([&](QDialog *dlg) {
            auto *d = static_cast<frmTransaction_UserValidation *>(dlg);
            // Empty fields are not enough: with an undo history left, undoing in the id, code or
            // reason box could bring back what the last person typed.
            empty = d->txtUserID->text().isEmpty() && d->txtAccessCode->text().isEmpty()
                && d->txtRemarks->toPlainText().isEmpty() && !d->txtUserID->isUndoAvailable()
                && !d->txtAccessCode->isUndoAvailable()
                && !d->txtRemarks->document()->isUndoAvailable();
            // The cursor has to be back in the id field, not where the last person left it.
            EXPECT_EQ(d->focusWidget(), d->txtUserID);
            QTest::keyClick(d->txtUserID, Qt::Key_Escape);
        });
        // Closing sets PostOrCancel back to 0, so it has to be set again for each showing.
        dialog().PostOrCancel = 1;
        dialog().showModal();
        return empty;
    };
    EXPECT_TRUE(opensEmpty());
    EXPECT_EQ(app().ValidatedUserID, QString());
    EXPECT_EQ(app().ValidationRemarks, QString());

    // A reason typed and erased again leaves the box empty, but not its undo history.
    modal.then([](QDialog *dlg) {
        auto *d = static_cast<frmTransaction_UserValidation *>(dlg);
        QTest::keyClicks(d->txtRemarks, QStringLiteral("WRONG"));
        // Selects the whole reason so that the next key removes it in one step.
        QTest::keyClick(d->txtRemarks, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(d->txtRemarks, Qt::Key_Delete);
        // These two lines confirm the starting point: the box is empty but can still be undone.
        // Clearing the dialog only when it holds text would miss this state.
        ASSERT_TRUE(d->txtRemarks->toPlainText().isEmpty());
        ASSERT_TRUE(d->txtRemarks->document()->isUndoAvailable());
        QTest::keyClick(d->txtUserID, Qt::Key_Escape);
    });
    dialog().PostOrCancel = 1;
    dialog().showModal();
    // Runs after the erased reason, so the undo history has to be dropped even when there is no
    // text to clear.
    EXPECT_TRUE(opensEmpty());
}

TEST_F(ValidationDialogTest, EscapeAnywhereLeavesWithoutAUser)
{
    ModalScript modal;
    modal.then([](QDialog *dlg) {
        auto *d = static_cast<frmTransaction_UserValidation *>(dlg);
        // An id without a code: leaving at this point must not pass the typed id on as a validated
        // user.
        QTest::keyClicks(d->txtUserID, QStringLiteral("N001"));
        QTest::keyClick(d->txtUserID, Qt::Key_Escape);
    });
    dialog().showModal();
    EXPECT_EQ(app().ValidatedUserID, QString());
    EXPECT_EQ(app().ValidatedUserName, QString());
}

TEST_F(ValidationDialogTest, ValidatedUserRightsDecideTheGuardedActions)
{
    // The signed-in user holds every right; the validated one only some of them.
    addUser(QStringLiteral("N002"), QStringLiteral("SANTOS"), QStringLiteral("LIZA"), QString(),
            QStringLiteral("PW2"), QStringLiteral("|22|36"));
    // Gives N001 all three rights, including 37, which N002 lacks. If rights were looked up for
    // the signed-in user, the last check below would fail.
    setRights(QStringLiteral("N001"), QStringLiteral("|22|36|37"));
    signIn(QStringLiteral("N001"));
    ModalScript modal;
    modal.then(typing(QStringLiteral("N002"), QStringLiteral("PW2")));
    dialog().showModal();
    ASSERT_EQ(app().ValidatedUserID, QStringLiteral("N002"));
    // The name is built as last name, comma, first name, blank, middle name. N002 has no middle
    // name, so the blank before it remains at the end.
    EXPECT_EQ(app().ValidatedUserName, QStringLiteral("SANTOS, LIZA "));
    EXPECT_TRUE(core::HasUserRight(QStringLiteral("22"), app().ValidatedUserID));
    EXPECT_TRUE(core::HasUserRight(QStringLiteral("36"), app().ValidatedUserID));
    // This is the check that separates the two users, since 22 and 36 are held by both.
    EXPECT_FALSE(core::HasUserRight(QStringLiteral("37"), app().ValidatedUserID));
}

TEST_F(ValidationDialogTest, CannedReasonIsAddedOnce)
{
    // The reason box before the pick, the text picked, and the box afterwards.
    struct Case
    {
        QString before;
        QString pick;
        QString after;
    };
    // The pick is trimmed and joined with a comma and a blank. No comma is set when the box is
    // empty or holds just blanks, and those blanks stay. A reason already in the list is not added
    // again, and a blank pick changes nothing.
    const Case cases[] = {
        {QString(), QStringLiteral(" WRONG ENTRY "), QStringLiteral("WRONG ENTRY")},
        {QStringLiteral("  "), QStringLiteral("WRONG ENTRY"), QStringLiteral("  WRONG ENTRY")},
        {QStringLiteral("DOUBLE"), QStringLiteral("WRONG ENTRY"),
         QStringLiteral("DOUBLE, WRONG ENTRY")},
        {QStringLiteral("A, WRONG ENTRY"), QStringLiteral("WRONG ENTRY"),
         QStringLiteral("A, WRONG ENTRY")},
        {QStringLiteral("A"), QStringLiteral("  "), QStringLiteral("A")},
    };
    // The dialog is loaded but not shown, so the method can be called directly without a modal
    // script.
    frmTransaction_UserValidation &d = widgets::loaded<frmTransaction_UserValidation>();
    for (const Case &c : cases) {
        d.txtRemarks->setPlainText(c.before);
        d.appendCannedRemark(c.pick);
        EXPECT_EQ(d.txtRemarks->toPlainText(), c.after) << c.before.toStdString();
    }
    // Added to a long reason, the pick stops where the reason's column (255) ends, as a paste.
    d.txtRemarks->setPlainText(QString(250, QLatin1Char('R')));
    // The comma, the blank and the 11 characters would make 263, so 5 of the 13 added characters
    // fit after the 250: ", WRO".
    d.appendCannedRemark(QStringLiteral("WRONG ENTRY"));
    EXPECT_EQ(d.txtRemarks->toPlainText(),
              QString(250, QLatin1Char('R')) + QStringLiteral(", WRO"));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("At most 255 characters."));
}

TEST_F(ValidationDialogTest, CannedReasonButtonTakesThePickListsPick)
{
    app().HospitalSettings.IsAllowEntryOfReasonForCancellation = true;
    ModalScript modal;
    QString tip;
    // The handlers are used in the order the dialogs open. The second serves the pick list, which
    // opens from inside the first, while that handler is still waiting on its click.
    modal
        .then([&](QDialog *dlg) {
            auto *d = static_cast<frmTransaction_UserValidation *>(dlg);
            tip = d->Command1->toolTip();
            d->txtRemarks->setPlainText(QStringLiteral("DOUBLE"));
            // Returns once the pick list has closed, so the picked reason is in the box before the
            // sign-in that follows.
            QTest::mouseClick(d->Command1, Qt::LeftButton);
            signInWith(d, QStringLiteral("N001"), QStringLiteral("ROSE12"));
        })
        .then([](QDialog *list) {
            auto *remarks = static_cast<core::frmCMRemarks *>(list);
            // Sets the choice directly, without clicking through the list, and then closes it.
            remarks->setSelectedRemarks(QStringLiteral("WRONG ENTRY"));
            remarks->unload();
        });
    dialog().PostOrCancel = 1;
    dialog().showModal();
    EXPECT_EQ(tip, QStringLiteral("Search CM Remarks"));
    // Nothing left over means that the pick list really opened and used its handler.
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(app().ValidationRemarks, QStringLiteral("DOUBLE, WRONG ENTRY"));
}

// The loop every save and revoke asks through: a refusal asks the window's own question, Yes
// shows the dialog again, anything else gives up; the accepted user comes back with the reason.
TEST_F(ValidationDialogTest, AskValidatedUserAsksAgainAfterARefusalUntilNo)
{
    app().HospitalSettings.IsAllowEntryOfReasonForCancellation = true;
    // Carries its own icon and title, and both are checked on the box further down.
    const core::RetryQuestion question {QStringLiteral("Not saved!\r\nAre you sure?"),
                                        widgets::vbQuestion, QStringLiteral("Confirm")};
    {
        MsgBoxScript boxes;
        // OK closes the refusal of the first sign-in, and Yes to the question brings the dialog
        // back.
        boxes.answer(widgets::vbOK).answer(widgets::vbYes);
        ModalScript modal;
        modal.then(typing(QStringLiteral("N001"), QStringLiteral("WRONG"))).then([](QDialog *dlg) {
            auto *d = static_cast<frmTransaction_UserValidation *>(dlg);
            EXPECT_TRUE(d->fraRemarks->isVisible()) << "the cancellation form again";
            d->txtRemarks->setPlainText(QStringLiteral("WRONG PATIENT"));
            signInWith(d, QStringLiteral(" N001 "), QStringLiteral("ROSE12"));
        });
        // PostOrCancel is 0 again after each closing, so the second showing has its reason box
        // only because the loop asks for the cancellation form each time.
        const auto user = core::askValidatedUser(question, core::ValidationFor::Cancellation);
        ASSERT_TRUE(user.has_value());
        // The result carries the trimmed id together with the name and reason, so the caller need
        // not read app() for them.
        EXPECT_EQ(user->id, QStringLiteral("N001"));
        EXPECT_EQ(user->name, QStringLiteral("DELA CRUZ, MARIA SANTOS"));
        EXPECT_EQ(user->remarks, QStringLiteral("WRONG PATIENT"));
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown().at(1).text, question.text);
        EXPECT_EQ(boxes.shown().at(1).title, question.title);
        EXPECT_EQ(boxes.shown().at(1).style, widgets::vbYesNo | widgets::vbQuestion);
        EXPECT_EQ(modal.pending(), 0);
    }
    {
        MsgBoxScript boxes;
        // Closing the dialog without a sign-in brings up no refusal, so the question is the first
        // and only box, and No ends the loop.
        boxes.answer(widgets::vbNo);
        ModalScript modal;
        modal.then(
            [](QDialog *dlg) { static_cast<frmTransaction_UserValidation *>(dlg)->unload(); });
        // Called without saying what the validation is for, so the default applies.
        EXPECT_FALSE(core::askValidatedUser(question).has_value());
        EXPECT_EQ(boxes.texts(), QStringList({question.text}));
    }
    {
        // A stand-in that leaves only blanks has validated nobody.
        ModalScript modal;
        // Sets the id behind the dialog's back and closes it. The loop has to trim before it
        // decides whether there is a user.
        modal.then([](QDialog *dlg) {
            app().ValidatedUserID = QStringLiteral("  ");
            static_cast<frmTransaction_UserValidation *>(dlg)->unload();
        });
        // Without a question there is nothing to ask after a refusal: one showing decides, and no
        // box script is needed.
        EXPECT_FALSE(core::askValidatedUser().has_value());
    }
}

// Another workstation keeps the database busy past the command time-out while the access code
// is checked: its error box ends the action. Neither loop asks its question after it (Yes would
// only have shown the dialog again, over a database still held).
TEST_F(ValidationDialogTest, ACheckTheDatabaseFailedEndsTheActionAtItsErrorBox)
{
    // A second, independent connection to the same database folder plays the other workstation.
    auto other = database::openEmbedded(fixture.folder());
    // One second keeps the wait short; the same limit appears as 1000 milliseconds in the expected
    // text below.
    fixture.connection().setCommandTimeout(1);
    // Holds the database from here until the ROLLBACK at the end, so both loops meet the lock.
    database::embeddedBackend(*other)->executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    const core::RetryQuestion question {
        QStringLiteral("Selected charges will not be saved! \r\n"
                       "Are you sure you want to save these charges?")};
    // Finds the fields by object name, not through a cast, because the same handler serves two
    // different dialog classes that use the same field names.
    const auto typingInto = [](QDialog *dlg) {
        auto *id = dlg->findChild<QLineEdit *>(QStringLiteral("txtUserID"));
        auto *code = dlg->findChild<QLineEdit *>(QStringLiteral("txtAccessCode"));
        QTest::keyClicks(id, QStringLiteral("N001"));
        QTest::keyClick(id, Qt::Key_Return);
        QTest::keyClicks(code, QStringLiteral("ROSE12"));
        QTest::keyClick(code, Qt::Key_Return);
    };
    // Both loops are reduced to whether they returned someone, so one body can test them although
    // their results differ in type.
    const std::pair<const char *, std::function<bool()>> loops[] = {
        {"user validation",
         [&] {
             return core::askValidatedUser(question).has_value();
         }},
        {"supervisor",
         [&] {
             return core::askSupervisor(question).has_value();
         }},
    };
    for (const auto &[name, ask] : loops) {
        SCOPED_TRACE(name);
        MsgBoxScript boxes;
        // Only the OK should be used. The Yes is kept ready so that a loop which wrongly asks its
        // question goes on and is caught by the counts below.
        boxes.answer(widgets::vbOK).answer(widgets::vbYes);
        ModalScript modal;
        // The second handler is a spare in the same way: it would serve a dialog shown again, and
        // has to be left over.
        modal.then(typingInto).then(typingInto);
        EXPECT_FALSE(ask());
        ASSERT_EQ(boxes.shown().size(), 1)
            << boxes.texts().join(QStringLiteral(" | ")).toStdString();
        // The text has to name the lock wait, so a box from some other failure does not pass.
        EXPECT_TRUE(boxes.shown().at(0).text.contains(data::lockWaitGaveUpText(1000)))
            << boxes.shown().at(0).text.toStdString();
        // One handler pending means that the dialog was shown exactly once.
        EXPECT_EQ(modal.pending(), 1) << "the dialog was shown again";
    }
    // Releases the lock so that nothing after this test waits for it.
    database::embeddedBackend(*other)->executeScript(QStringLiteral("ROLLBACK"));
}

} // namespace
