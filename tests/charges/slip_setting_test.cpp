// The charge-slip counter dialog and the main window's "Charge Slip Setting" entry: the
// validation and right "20" first, the counter shown, digits only, Enter or Save storing the
// number unless it is at or below the highest number used.
#include "charges/charge_slip.h"
#include "charges/charges_hooks.h"
#include "charges/frmChargeSlipVerification.h"
#include "core/app_state.h"
#include "core/frmTransaction_UserValidation.h"
#include "shell/mdiDRMenu.h"
#include "shell/shell_hooks.h"
#include "support/test_bases.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

using charges::frmChargeSlipVerification;

// Opens the charge-slip counter dialog through the main window's menu entry and checks what it
// shows, stores and refuses. Dialogs and message boxes are scripted: a test queues steps with
// modal.then and answers with boxes.answer before the action that brings them up. withDialog()
// joins the two dialogs of a normal run, the user validation and then the counter dialog, and runs
// the test's own steps in the second. The result is read from the database, beside the texts of
// the boxes shown.
class SlipSetting : public testsupport::WindowTest
{
protected:
    // The base SetUp comes first, as the inserts need its fixture. IChargeSlip gets a value of its
    // own so that counter() can notice if storing touched it.
    void SetUp() override
    {
        WindowTest::SetUp();
        core::app().StationCode = QStringLiteral("DR");
        core::app().StationDescription = QStringLiteral("Delivery Room");
        fixture.insert(QStringLiteral("STATION..tbDRChargeSlip"),
                       {{"CounterID", 1}, {"Chargeslip", 1500}, {"IChargeSlip", 9}});
        // N101 holds the right 20 that the entry asks for. N102 holds only 3, so that user passes
        // the validation and is then turned away.
        fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                       {{"EmployeeID", "N101"}, {"EmployeeRights", "|20"}});
        fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                       {{"EmployeeID", "N102"}, {"EmployeeRights", "|3"}});
        // The hooks are installed before any test builds the main window.
        charges::installChargeHooks();
    }

    // Each call also checks IChargeSlip, so a test that reads the counter proves at the same time
    // that the other one was left alone.
    int counter()
    {
        data::Recordset rs = fixture.connection().open(
            QStringLiteral("SELECT Chargeslip, IChargeSlip FROM STATION..tbDRChargeSlip"));
        EXPECT_EQ(rs.field(1).toInt(), 9) << "the other counters stay";
        return rs.field(0).toInt();
    }

    // Read as text because an 18-digit counter does not fit the int that counter() returns.
    QString counterText()
    {
        return fixture.connection()
            .open(QStringLiteral("SELECT Chargeslip FROM STATION..tbDRChargeSlip"))
            .field(0)
            .toString();
    }

    // Books the slip under another patient, A009; the highest used number is taken over the whole
    // table and not per patient.
    void used(const QString &refNum)
    {
        fixture.insert(QStringLiteral("BILLING..tbBillDailyBill"),
                       {{"IDNum", "A009"}, {"RefNum", refNum}});
    }

    // Queues the answer to the next validation dialog: the user is set directly and the dialog
    // closed, with no password typed. An empty user stands for a validation that failed or was
    // cancelled.
    void validateAs(const QString &user)
    {
        modal.then([user](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            // A failed ASSERT leaves only this lambda; the test itself goes on.
            ASSERT_NE(validation, nullptr) << "expected the user validation";
            core::app().ValidatedUserID = user;
            if (QWidget *focus = validation->focusWidget())
                focus->clearFocus();
            validation->unload();
        });
    }

    // Opens the dialog through the main window's entry and runs `body` in it.
    void withDialog(const std::function<void(frmChargeSlipVerification &)> &body)
    {
        // Queued in the order in which the menu entry opens the dialogs: validation first, counter
        // dialog second.
        validateAs(QStringLiteral("N101"));
        modal.then([body](QDialog *dialog) {
            auto *counterDialog = qobject_cast<frmChargeSlipVerification *>(dialog);
            ASSERT_NE(counterDialog, nullptr) << "expected the counter dialog";
            body(*counterDialog);
            // A body may close the dialog itself, as Save and Close do. One still open is unloaded
            // here so that the menu click can return.
            if (counterDialog->isVisible())
                counterDialog->unload();
        });
        shell::mdiDRMenu menu;
        menu.mnuChargeSlip_Click();
        // Without this check a dialog that did not open would leave the body unrun, and its
        // expectations would pass unnoticed.
        EXPECT_EQ(modal.pending(), 0);
    }

    // setText places the text in one go, past the check on typed characters but still cut at the
    // box's maximum length. The key press that follows is a real key event, Enter unless another
    // key is given.
    static void type(frmChargeSlipVerification &d, const QString &text,
                     Qt::Key key = Qt::Key_Return)
    {
        d.txtChargeSlip->setFocus();
        d.txtChargeSlip->setText(text);
        QTest::keyClick(d.txtChargeSlip, key);
    }
};

TEST_F(SlipSetting, TheEntryNeedsAValidatedUserWithRight20)
{
    shell::mdiDRMenu menu;
    validateAs(QString());
    menu.mnuChargeSlip_Click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << "a refused validation ends quietly";
    validateAs(QStringLiteral("N102"));
    // The answer is queued for the second run only: the first one, without a validated user, must
    // show no box.
    boxes.answer(widgets::vbOK);
    menu.mnuChargeSlip_Click();
    // ASSERT, since the lines below index the first box.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbInformation);
    // Two validations and no counter dialog: neither user got as far as seeing the counter.
    EXPECT_EQ(modal.shownDialogs(),
              (QStringList {"frmTransaction_UserValidation", "frmTransaction_UserValidation"}));
    EXPECT_EQ(counter(), 1500);
}

TEST_F(SlipSetting, ShowsTheCounterAndTakesDigitsOnlyUntilEnter)
{
    boxes.answer(widgets::vbOK);
    withDialog([this](frmChargeSlipVerification &d) {
        EXPECT_EQ(d.txtChargeSlip->text(), QStringLiteral("1500"));
        EXPECT_EQ(d.lblStation[0]->text(), QStringLiteral("DR"));
        EXPECT_EQ(d.lblStation[1]->text(), QStringLiteral("Delivery Room"));
        EXPECT_EQ(d.lblheading->text(), QStringLiteral("Charge Slip Sequence Number"));
        EXPECT_EQ(d.imgLegend->toolTip(), QStringLiteral("Exit"));
        d.txtChargeSlip->setFocus();
        d.txtChargeSlip->clear();
        // The slash comes directly before 0 in the character table and the period just before
        // that, so a digit check that starts too low would let them in.
        QTest::keyClicks(d.txtChargeSlip, QStringLiteral("1a8./0'0"));
        EXPECT_EQ(d.txtChargeSlip->text(), QStringLiteral("1800")) << "only the digits are taken";
        EXPECT_EQ(counter(), 1500) << "no key but Enter stores";
        EXPECT_TRUE(boxes.shown().isEmpty());
        QTest::keyClick(d.txtChargeSlip, Qt::Key_Return);
        EXPECT_EQ(counter(), 1800);
        // Enter stores and leaves the dialog open, unlike Save, which closes it.
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
    });
    EXPECT_EQ(boxes.texts(), (QStringList {"Available Charge Slip Number : 1800"}));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbInformation);
}

// A number at or below the highest slip number already posted (plain "C…D" or masked
// "C000…D" references) would make the next slips collide with printed ones: refused, the
// counter untouched. Other references ("CM…" memos, letters between C and D) do not count.
TEST_F(SlipSetting, ANumberAtOrBelowTheHighestUsedIsRefused)
{
    used(QStringLiteral("C2000D"));
    // The highest number lies in another table and in masked form: C0002050D must be read as 2050
    // and win over the 2000 on the daily bill.
    fixture.insert(QStringLiteral("INVENTORY..tbInvStockCard"),
                   {{"IDNum", "A009"}, {"RefNum", "C0002050D"}, {"ItemID", "X"}});
    // With a letter among its digits this is no slip number. If it counted, the limit in the
    // message would not be 2050.
    fixture.insert(QStringLiteral("BILLING..tbBillOPDailyOut"),
                   {{"IDNum", "V009B"}, {"RefNum", "C9999X9D"}});
    used(QStringLiteral("CM0001"));
    const QString usedText = QStringLiteral(
        "Charge slip numbers up to 2050 are already used. Please enter a number above 2050.");
    const QString digitsText = QStringLiteral("Please enter the charge slip number in digits.");
    struct Case
    {
        const char *typed;
        QString refusal; // empty: stored
    };
    // 2050 equals the highest used number and is still refused; "0012" has as many digits as the
    // limit but is worth 12. The accepted 2051 comes last because it changes the counter, which
    // the refused cases expect at 1500.
    const Case cases[]
        = {{"2050", usedText}, {"0012", usedText}, {"", digitsText}, {"2051", QString()}};
    // One answer for each case, since a stored number brings a box just as a refused one does.
    for (int i = 0; i < int(std::size(cases)); ++i)
        boxes.answer(widgets::vbOK);
    withDialog([&](frmChargeSlipVerification &d) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            type(d, QString::fromLatin1(c.typed));
            EXPECT_EQ(counter(), c.refusal.isEmpty() ? 2051 : 1500);
            EXPECT_EQ(boxes.texts().last(),
                      c.refusal.isEmpty() ? QStringLiteral("Available Charge Slip Number : 2051")
                                          : c.refusal);
            if (!c.refusal.isEmpty()) {
                EXPECT_EQ(boxes.shown().last().style, widgets::vbExclamation);
                EXPECT_EQ(boxes.shown().last().title, QStringLiteral("Notification"));
            }
        }
    });
}

// The highest number is read when the number is stored, inside its transaction: a slip another
// workstation posted after the dialog opened is seen, and the number below it refused.
TEST_F(SlipSetting, ASlipPostedElsewhereMeanwhileIsSeenWhenStoring)
{
    boxes.answer(widgets::vbOK).answer(widgets::vbOK);
    withDialog([this](frmChargeSlipVerification &d) {
        // Posted while the dialog is already open. Nothing was booked when it opened, so a limit
        // read at that moment would let 2500 through.
        onSecondWorkstation([this] { used(QStringLiteral("C3000D")); });
        d.txtChargeSlip->setText(QStringLiteral("2500"));
        // Index 1 is Save and index 0 is Close.
        d.lblExit[1]->click();
        EXPECT_TRUE(d.isVisible()) << "a refused number keeps the dialog open";
        EXPECT_EQ(counter(), 1500);
        d.txtChargeSlip->setText(QStringLiteral("3001"));
        d.lblExit[1]->click();
        EXPECT_FALSE(d.isVisible()) << "Save stores and closes";
    });
    EXPECT_EQ(counter(), 3001);
    EXPECT_EQ(boxes.texts(),
              (QStringList {"Charge slip numbers up to 3000 are already used. Please enter a "
                            "number above 3000.",
                            "Available Charge Slip Number : 3001"}));
}

TEST_F(SlipSetting, CloseAndExitStoreNothing)
{
    withDialog([](frmChargeSlipVerification &d) {
        // No slip is booked in this test, so 777 would be accepted if closing stored it.
        d.txtChargeSlip->setText(QStringLiteral("777"));
        d.lblExit[0]->click();
        EXPECT_FALSE(d.isVisible());
    });
    withDialog([](frmChargeSlipVerification &d) {
        // The second opening reads the database again: 1500 shows that the 777 left in the closed
        // dialog was dropped.
        EXPECT_EQ(d.txtChargeSlip->text(), QStringLiteral("1500")) << "opens from the counter";
        d.txtChargeSlip->setText(QStringLiteral("777"));
        d.imgLegend->click();
    });
    EXPECT_EQ(counter(), 1500);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(SlipSetting, WithoutTheCounterRowItStopsWithTheMessage)
{
    fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRChargeSlip"));
    // One answer covers the opening and the Enter together; the size check below allows a single
    // box for the whole run.
    boxes.answer(widgets::vbOK);
    withDialog([](frmChargeSlipVerification &d) {
        EXPECT_EQ(d.txtChargeSlip->text(), QString());
        type(d, QStringLiteral("10"));
    });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Charge slip counter not found. Please notify your IT department."));
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbCritical);
    // Storing must not create the missing row.
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChargeSlip")), 0);
}

// The number takes as many digits as a slip number's column holds ("C" + 18 + "D" in 20
// characters), shown and stored whole; the box stops there, and a longer number that reaches the
// store (pasted past a box without its limit) is refused as too long, never read as 0 and
// refused as "already used". A used slip of 18 digits counts as used.
TEST_F(SlipSetting, TheNumberHasAtMostTheDigitsTheSlipColumnHolds)
{
    const QString tooLong = QStringLiteral("The charge slip number can have at most 18 digits.");
    // The texts and numbers below are written for 18 digits, so the test stops here if the limit
    // changes.
    ASSERT_EQ(charges::MaxChargeSlipDigits(), 18);
    // Four boxes: one number stored, two refused as too long, one refused as used.
    for (int i = 0; i < 4; ++i)
        boxes.answer(widgets::vbOK);
    withDialog([&](frmChargeSlipVerification &d) {
        d.txtChargeSlip->setFocus();
        d.txtChargeSlip->clear();
        // Twenty digits are typed and the last two, 9 and 0, find no room.
        QTest::keyClicks(d.txtChargeSlip, QStringLiteral("12345678901234567890"));
        EXPECT_EQ(d.txtChargeSlip->text(), QStringLiteral("123456789012345678"));
        QTest::keyClick(d.txtChargeSlip, Qt::Key_Return);
        EXPECT_EQ(counterText(), QStringLiteral("123456789012345678"));

        // Booked after the first number is stored; earlier it would have had that number refused,
        // being higher.
        used(QStringLiteral("C223456789012345678D"));
        // Lifts the box's own limit so that the longer numbers reach the check made when storing.
        d.txtChargeSlip->setMaxLength(32767);
        // The first has 19 digits and still fits a 64-bit integer, the second has 23 and does not.
        // Both must get the same message, so the digits have to be counted before the text is
        // converted.
        for (const char *typed : {"1234567890123456789", "12345678901234567890123"}) {
            SCOPED_TRACE(typed);
            type(d, QString::fromLatin1(typed));
            EXPECT_EQ(boxes.texts().last(), tooLong);
            EXPECT_EQ(boxes.shown().last().style, widgets::vbExclamation);
        }
        // Equal to the booked slip down to the last digit. A comparison in floating point could
        // not tell 18-digit neighbours apart.
        type(d, QStringLiteral("223456789012345678"));
    });
    EXPECT_EQ(boxes.texts(),
              (QStringList {"Available Charge Slip Number : 123456789012345678", tooLong, tooLong,
                            "Charge slip numbers up to 223456789012345678 are already used. "
                            "Please enter a number above 223456789012345678."}));
    // The three refusals left the number stored first.
    EXPECT_EQ(counterText(), QStringLiteral("123456789012345678"));
}

} // namespace
