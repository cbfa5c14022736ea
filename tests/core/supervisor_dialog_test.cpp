/*
 * Drives the supervisor approval dialog with scripted keys and clicks, and checks what it leaves
 * in the shared state. A modal script runs while the dialog is open and a message box script
 * answers the boxes, so both are prepared before the dialog is shown. Approval depends on the
 * rights of the person typed in, not of the one signed in. The result is SupervisorUserID, empty
 * after a refusal, a failure or leaving, while the user and reason of the preceding validation
 * have to survive.
 */
#include "access_test_support.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/user_validation.h"
#include "core/validate_access_code.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using core::app;
using core::frmSupervisorAccessCode;
using widgets::ModalScript;
using widgets::MsgBoxScript;

namespace {

// Two users of the same station, one with supervisor rights and one without, plus the leftovers of
// a user validation that the dialog has to respect.
class SupervisorDialogTest : public AccessTest
{
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        // The rights lists differ in 29, held by S001 alone, and 1, held by N001 alone; both have
        // 3. That difference is what lets S001 approve while N001 is refused.
        addUser(QStringLiteral("S001"), QStringLiteral("GARCIA"), QStringLiteral("ELENA"),
                QStringLiteral("TAN"), QStringLiteral("HEAD7"), QStringLiteral("|3|29"));
        addUser(QStringLiteral("N001"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"),
                QStringLiteral("SANTOS"), QStringLiteral("ROSE12"), QStringLiteral("|1|3"));
        // What the user validation left for the same action.
        app().ValidatedUserID = QStringLiteral("N001");
        app().ValidatedUserName = QStringLiteral("DELA CRUZ, MARIA SANTOS");
        app().ValidationRemarks = QStringLiteral("WRONG PATIENT");
        // A stale approval. Tests that end without one expect an empty text, so merely leaving the
        // old value in place would fail them.
        app().SupervisorUserID = QStringLiteral("OLD");
    }

    // Signs in through the dialog as a person would: Enter after the id moves to the code, Enter
    // after the code confirms. The handler is registered first because showModal does not return
    // until the dialog has closed.
    static void run(const QString &id, const QString &code)
    {
        ModalScript modal;
        modal.then([id, code](QDialog *dlg) {
            auto *d = static_cast<frmSupervisorAccessCode *>(dlg);
            QTest::keyClicks(d->txtUserID, id);
            QTest::keyClick(d->txtUserID, Qt::Key_Return);
            QTest::keyClicks(d->txtAccessCode, code);
            QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
        });
        widgets::instance<frmSupervisorAccessCode>().showModal();
    }

    // Guards the state shared with the user validation dialog: an approval or refusal must not
    // replace the validated user or a typed reason.
    void expectValidationUntouched()
    {
        EXPECT_EQ(app().ValidatedUserID, QStringLiteral("N001"));
        EXPECT_EQ(app().ValidatedUserName, QStringLiteral("DELA CRUZ, MARIA SANTOS"));
        EXPECT_EQ(app().ValidationRemarks, QStringLiteral("WRONG PATIENT"));
    }
};

TEST_F(SupervisorDialogTest, TypedSupervisorWithTheRightApproves)
{
    signIn(QStringLiteral("N001")); // the signed-in user holds no supervisor right
    // The blanks around the id are typed on purpose; the id handed back has to be trimmed.
    run(QStringLiteral(" S001 "), QStringLiteral("HEAD7"));
    EXPECT_EQ(app().SupervisorUserID, QStringLiteral("S001"));
    expectValidationUntouched();
}

TEST_F(SupervisorDialogTest, ApprovalWithoutATypedReasonRecordsAllowed)
{
    signIn(QStringLiteral("N001"));
    // An empty reason and one of blanks are treated alike: both are replaced by "Allowed " with
    // its trailing blank.
    for (const QString &before : {QString(), QStringLiteral("  ")}) {
        app().ValidationRemarks = before;
        run(QStringLiteral("S001"), QStringLiteral("HEAD7"));
        EXPECT_EQ(app().SupervisorUserID, QStringLiteral("S001"));
        EXPECT_EQ(app().ValidationRemarks, QStringLiteral("Allowed "));
    }
    // Refused: nothing is recorded, and an earlier approval's mark is no reason of this action.
    app().ValidationRemarks = QStringLiteral("Allowed ");
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    run(QStringLiteral("S001"), QStringLiteral("HEAD8"));
    // The leftover mark is cleared although the attempt was refused. A typed reason such as WRONG
    // PATIENT survives a refusal, so the dialog has to tell the two apart.
    EXPECT_EQ(app().ValidationRemarks, QString());
}

TEST_F(SupervisorDialogTest, TypedUserWithoutTheRightIsRefusedWhateverTheSignedInUserHolds)
{
    signIn(QStringLiteral("S001")); // the signed-in user is a supervisor
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    // The id and code are both right, so the refusal can come from nothing but the missing right.
    run(QStringLiteral("N001"), QStringLiteral("ROSE12"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              QStringLiteral("Sorry, you don't have supervisory rights."));
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbInformation);
    EXPECT_EQ(app().SupervisorUserID, QString());
    expectValidationUntouched();
}

TEST_F(SupervisorDialogTest, RefusedCheckShowsTheDepartmentMessage)
{
    // A wrong code and an empty one lead to the same message, so the user is not told which it
    // was.
    for (const QString &code : {QStringLiteral("HEAD8"), QString()}) {
        SCOPED_TRACE(code.toStdString());
        // Set again in each round, because the round before has already cleared it.
        app().SupervisorUserID = QStringLiteral("OLD");
        MsgBoxScript boxes;
        boxes.answer(widgets::vbOK);
        run(QStringLiteral("S001"), code);
        EXPECT_EQ(boxes.texts(), QStringList({refusalText()}));
        EXPECT_EQ(app().SupervisorUserID, QString());
        expectValidationUntouched();
    }
}

TEST_F(SupervisorDialogTest, AUserWithoutAnAccessCodeIsToldSo)
{
    // Removes the stored hash but not the user. The code typed below is the one set up for S001,
    // yet the box must say that no code exists and not that it was wrong.
    fixture.connection().execute(
        QStringLiteral("DELETE FROM PASSWORD..tbPasswordHash WHERE EmployeeID = 'S001'"));
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    run(QStringLiteral("S001"), QStringLiteral("HEAD7"));
    EXPECT_EQ(boxes.texts(), QStringList({core::noAccessCodeText()}));
    EXPECT_EQ(app().SupervisorUserID, QString());
}

TEST_F(SupervisorDialogTest, FailedCheckNeverApproves)
{
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    // The first two statements succeed and the third fails. A further read ahead of the check
    // would shift this count, and the failure would then hit something else.
    fixture.connection().failStatement(3); // the settings and lock-out reads, then the check
    run(QStringLiteral("S001"), QStringLiteral("HEAD7"));
    ASSERT_EQ(boxes.shown().size(), 1);
    // Only the ending is compared, since the text before it belongs to the error itself.
    EXPECT_TRUE(
        boxes.shown().at(0).text.endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(app().SupervisorUserID, QString());
}

TEST_F(SupervisorDialogTest, EscapeAndExitLeaveWithoutApproval)
{
    // Both ways out are tried after an id has been typed, so a half-filled dialog must not count
    // as an approval.
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Exit");
        app().SupervisorUserID = QStringLiteral("OLD");
        ModalScript modal;
        QString exitCaption;
        modal.then([&](QDialog *dlg) {
            auto *d = static_cast<frmSupervisorAccessCode *>(dlg);
            // Read while the dialog is open and compared after it has closed.
            exitCaption = d->cmdOption[1]->text();
            QTest::keyClicks(d->txtUserID, QStringLiteral("S001"));
            if (escape)
                QTest::keyClick(d->txtUserID, Qt::Key_Escape);
            else
                QTest::mouseClick(d->cmdOption[1], Qt::LeftButton);
        });
        widgets::instance<frmSupervisorAccessCode>().showModal();
        EXPECT_EQ(exitCaption, QStringLiteral("Exit"));
        EXPECT_EQ(app().SupervisorUserID, QString());
        expectValidationUntouched();
    }
}

TEST_F(SupervisorDialogTest, AskSupervisorAsksAgainAfterARefusalUntilNo)
{
    signIn(QStringLiteral("N001"));
    // Only the text is given, so the title and icon checked further down are the question's
    // defaults.
    const core::RetryQuestion question {QStringLiteral("Will not be saved.\r\nContinue?")};
    {
        MsgBoxScript boxes;
        // The answers are used in order: OK closes the refusal, Yes agrees to try again.
        boxes.answer(widgets::vbOK).answer(widgets::vbYes);
        ModalScript modal;
        // Builds a handler for one showing of the dialog. The id and code are captured by value
        // because the handler runs later, from within the loop.
        const auto typing = [](const QString &id, const QString &code) {
            return [id, code](QDialog *dlg) {
                auto *d = static_cast<frmSupervisorAccessCode *>(dlg);
                QTest::keyClicks(d->txtUserID, id);
                QTest::keyClick(d->txtUserID, Qt::Key_Return);
                QTest::keyClicks(d->txtAccessCode, code);
                QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
            };
        };
        // One handler for each showing: N001 is refused for lack of the right, then S001 approves.
        modal.then(typing(QStringLiteral("N001"), QStringLiteral("ROSE12")))
            .then(typing(QStringLiteral(" S001 "), QStringLiteral("HEAD7")));
        // The returned id is trimmed, although it was typed with blanks on both sides.
        EXPECT_EQ(core::askSupervisor(question), std::optional<QString>(QStringLiteral("S001")));
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown().at(0).text,
                  QStringLiteral("Sorry, you don't have supervisory rights."));
        EXPECT_EQ(boxes.shown().at(1).text, question.text);
        EXPECT_EQ(boxes.shown().at(1).title, QStringLiteral("Confirmation"));
        // The loop adds the Yes and No buttons itself to the icon the question carries.
        EXPECT_EQ(boxes.shown().at(1).style, widgets::vbYesNo | widgets::vbInformation);
    }
    {
        MsgBoxScript boxes;
        // Leaving through Exit brings up no refusal box, so the first box is already the question,
        // and No ends the loop.
        boxes.answer(widgets::vbNo);
        ModalScript modal;
        modal.then([](QDialog *dlg) {
            QTest::mouseClick(static_cast<frmSupervisorAccessCode *>(dlg)->cmdOption[1],
                              Qt::LeftButton);
        });
        EXPECT_FALSE(core::askSupervisor(question).has_value());
        EXPECT_EQ(boxes.texts(), QStringList({question.text}));
        EXPECT_EQ(app().SupervisorUserID, QString());
    }
}

} // namespace
