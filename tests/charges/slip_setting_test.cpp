// The charge-slip counter dialog and the main window's "Charge Slip Setting" entry: the
// validation and right "20" first, the counter shown, the typed number moved past used
// references, stored and reported.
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

class SlipSetting : public testsupport::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        core::app().StationCode = QStringLiteral("DR");
        core::app().StationDescription = QStringLiteral("Delivery Room");
        fixture.insert(QStringLiteral("STATION..tbDRChargeSlip"),
                       {{"CounterID", 1}, {"Chargeslip", 1500}, {"IChargeSlip", 9}});
        fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                       {{"EmployeeID", "N101"}, {"EmployeeRights", "|20"}});
        fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                       {{"EmployeeID", "N102"}, {"EmployeeRights", "|3"}});
        charges::installChargeHooks();
    }

    int counter()
    {
        data::Recordset rs = fixture.connection().open(
            QStringLiteral("SELECT Chargeslip, IChargeSlip FROM STATION..tbDRChargeSlip"));
        EXPECT_EQ(rs.field(1).toInt(), 9) << "the other counters stay";
        return rs.field(0).toInt();
    }

    void used(const QString &refNum)
    {
        fixture.insert(QStringLiteral("BILLING..tbBillDailyBill"),
                       {{"IDNum", "A009"}, {"RefNum", refNum}});
    }

    void validateAs(const QString &user)
    {
        modal.then([user](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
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
        validateAs(QStringLiteral("N101"));
        modal.then([body](QDialog *dialog) {
            auto *counterDialog = qobject_cast<frmChargeSlipVerification *>(dialog);
            ASSERT_NE(counterDialog, nullptr) << "expected the counter dialog";
            body(*counterDialog);
            if (counterDialog->isVisible())
                counterDialog->unload();
        });
        shell::mdiDRMenu menu;
        menu.mnuChargeSlip_Click();
        EXPECT_EQ(modal.pending(), 0);
    }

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
    boxes.answer(widgets::vbOK);
    menu.mnuChargeSlip_Click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbInformation);
    EXPECT_EQ(modal.shownDialogs(),
              (QStringList {"frmTransaction_UserValidation", "frmTransaction_UserValidation"}));
    EXPECT_EQ(counter(), 1500);
}

TEST_F(SlipSetting, ShowsTheCounterAndStoresTheNextFreeNumber)
{
    used(QStringLiteral("C2000D"));
    used(QStringLiteral("C2001D"));
    boxes.answer(widgets::vbOK).answer(widgets::vbOK).answer(widgets::vbOK);
    withDialog([this](frmChargeSlipVerification &d) {
        EXPECT_EQ(d.txtChargeSlip->text(), QStringLiteral("1500"));
        EXPECT_EQ(d.lblStation[0]->text(), QStringLiteral("DR"));
        EXPECT_EQ(d.lblStation[1]->text(), QStringLiteral("Delivery Room"));
        EXPECT_EQ(d.lblheading->text(), QStringLiteral("Charge Slip Sequence Number"));
        EXPECT_EQ(d.imgLegend->toolTip(), QStringLiteral("Exit"));
        type(d, QStringLiteral("1800"));
        EXPECT_EQ(counter(), 1800);
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        type(d, QStringLiteral("2000"), Qt::Key_A); // a refused key stores as Enter does
        EXPECT_EQ(d.txtChargeSlip->text(), QStringLiteral("2002"));
        EXPECT_EQ(counter(), 2002);
        type(d, QStringLiteral("12/5"));
        EXPECT_EQ(counter(), 12);
    });
    EXPECT_EQ(
        boxes.texts(),
        (QStringList {"Available Charge Slip Number : 1800", "Available Charge Slip Number : 2002",
                      "Available Charge Slip Number : 12"}));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbInformation);
}

TEST_F(SlipSetting, CloseAndExitStoreNothingAndSaveCloses)
{
    withDialog([](frmChargeSlipVerification &d) {
        d.txtChargeSlip->setText(QStringLiteral("777"));
        d.lblExit[0]->click();
        EXPECT_FALSE(d.isVisible());
    });
    withDialog([](frmChargeSlipVerification &d) {
        EXPECT_EQ(d.txtChargeSlip->text(), QStringLiteral("1500")) << "opens from the counter";
        d.txtChargeSlip->setText(QStringLiteral("777"));
        d.imgLegend->click();
    });
    EXPECT_EQ(counter(), 1500);
    boxes.answer(widgets::vbOK);
    withDialog([](frmChargeSlipVerification &d) {
        d.txtChargeSlip->setText(QStringLiteral("."));
        d.lblExit[1]->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(boxes.texts(), (QStringList {"Available Charge Slip Number : 0"}));
}

TEST_F(SlipSetting, WithoutTheCounterRowItStopsWithTheMessage)
{
    fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRChargeSlip"));
    boxes.answer(widgets::vbOK);
    withDialog([](frmChargeSlipVerification &d) {
        EXPECT_EQ(d.txtChargeSlip->text(), QString());
        type(d, QStringLiteral("10"));
    });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Charge slip counter not found. Please notify your IT department."));
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbCritical);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChargeSlip")), 0);
}

} // namespace
