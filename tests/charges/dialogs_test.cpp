// The oxygen PSI reading dialog (its look-ups, checks and what it writes into the caller's row)
// and the doctors' meals dialog.
#include "charges/charge_row.h"
#include "charges/frmMeals.h"
#include "charges/frmPSIReading.h"
#include "core/app_state.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/link_label.h"
#include "platform/widgets/picture_label_button.h"
#include "support/test_bases.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using charges::frmMeals;
using charges::frmPSIReading;
using widgets::vbCritical;
using widgets::vbOK;

// Drives two modal dialogs as a user would and checks what they hand back. The helpers queue the
// steps first and then call the dialog's static ask(), which returns once those steps have closed
// it. The oxygen dialog returns the consumed quantity and writes readings, tank and mark into row
// 1 of the caller's grid; the meals dialog returns an amount and remarks. Message boxes are
// answered from a script, so the answers must be queued before the step that raises the box.
class PSIReading : public testsupport::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        grid.setCols(charges::ChargeColumnCount);
        grid.setRows(2);
        // The mark starts at 1 so that leaving the dialog without saving can be seen to turn it to
        // 0.
        grid.setTextMatrix(1, charges::ColOxygenMark, QStringLiteral("1"));
        tank(QStringLiteral("OX1"), QStringLiteral("T-100"), 2000, 1500);
        // A last reading of 0 stands for an emptied tank, while T-100 still has 1500 left. T-300
        // is stored under another item, OX2, for the check of a tank that belongs elsewhere.
        tank(QStringLiteral("OX1"), QStringLiteral("T-200"), 2000, 0);
        tank(QStringLiteral("OX2"), QStringLiteral("T-300"), 1800, 900);
        fixture.insert(
            QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
            {{"OtherSectionID", "OX"}, {"OtherRevenueID", "OX2"}, {"Description", "OXYGEN LARGE"}});
    }
    void tank(const QString &item, const QString &number, double initial, double last)
    {
        fixture.insert(QStringLiteral("INVENTORY..tbCSROxygen"),
                       {{"ItemID", item},
                        {"TankNum", number},
                        {"TransDate", QDateTime(QDate(2024, 3, 1), QTime(8, 0))},
                        {"InitialR", initial},
                        {"LastR", last}});
    }
    // Opens the dialog for row 1 of the grid and runs `drive` on it.
    std::int16_t run(std::function<void(frmPSIReading *)> drive)
    {
        // The steps are queued before ask(), because ask() does not return until the dialog is
        // closed. Each `drive` must therefore end with a click that closes it.
        modal.then([drive](QDialog *dialog) { drive(qobject_cast<frmPSIReading *>(dialog)); });
        return frmPSIReading::ask(QStringLiteral("OX1"), QStringLiteral("OXYGEN"), &grid, 1);
    }
    QString at(int col) const { return grid.textMatrix(1, col); }
    widgets::FlexGrid grid;
};

TEST_F(PSIReading, ANewTankTakesBothReadings)
{
    const std::int16_t consumed = run([](frmPSIReading *d) {
        EXPECT_EQ(d->lblCode->text(), u" OX1");
        EXPECT_EQ(d->lblDescription->text(), u" OXYGEN");
        // The initial reading stays locked until Return in the tank box has looked the number up.
        // Only then is it known whether the tank is new.
        EXPECT_TRUE(d->txtInitialReading->isReadOnly());
        d->txtTank->setText(QStringLiteral("T-NEW"));
        QTest::keyClick(d->txtTank, Qt::Key_Return);
        EXPECT_FALSE(d->txtInitialReading->isReadOnly());
        d->txtInitialReading->setText(QStringLiteral("2000"));
        d->txtLastReading->setText(QStringLiteral("1500"));
        d->lblExit[1]->click();
    });
    // Consumed is the initial less the last reading: 2000 - 1500 = 500.
    EXPECT_EQ(consumed, 500);
    EXPECT_EQ(at(charges::ColInitialPSI), u"2000");
    EXPECT_EQ(at(charges::ColLastPSI), u"1500");
    EXPECT_EQ(at(charges::ColTank), u"T-NEW");
    EXPECT_EQ(at(charges::ColOxygenMark), u"1");
}

TEST_F(PSIReading, AKnownTankContinuesFromItsLastReading)
{
    boxes.answer(vbOK);
    const std::int16_t consumed = run([this](frmPSIReading *d) {
        d->txtTank->setText(QStringLiteral("T-100"));
        QTest::keyClick(d->txtTank, Qt::Key_Return);
        // The stored last reading of T-100 becomes the new initial reading and can't be edited, so
        // consumption carries on without a gap.
        EXPECT_EQ(d->txtInitialReading->text(), u"1500");
        EXPECT_FALSE(d->txtInitialReading->isEnabled());
        // A last reading equal to the initial one is refused as well: for a known tank it must be
        // strictly lower.
        d->txtLastReading->setText(QStringLiteral("1500"));
        d->lblExit[1]->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text,
                  u"INVALID Last Reading! It should be less than the Initial Reading");
        EXPECT_EQ(boxes.shown().at(0).style, vbCritical);
        EXPECT_EQ(boxes.shown().at(0).title, u"Notification");
        // 1500 - 1449.5 leaves exactly one half, 50.5, which tells the two ways of rounding apart:
        // rounding halves up would give 51.
        d->txtLastReading->setText(QStringLiteral("1449.5"));
        d->lblExit[1]->click();
    });
    EXPECT_EQ(consumed, 50); // 50.5 goes to the even neighbour
}

TEST_F(PSIReading, EmptiedTankAndTheDAXSite)
{
    run([](frmPSIReading *d) {
        d->txtTank->setText(QStringLiteral("T-200"));
        QTest::keyClick(d->txtTank, Qt::Key_Return);
        // With no special site code an emptied tank may be used again: its number stays and the
        // initial reading opens for a new value.
        EXPECT_TRUE(d->txtInitialReading->isEnabled());
        EXPECT_EQ(d->txtTank->text(), u"T-200");
        d->lblExit[0]->click();
    });
    EXPECT_EQ(at(charges::ColOxygenMark), u"0");

    // The site code changes the rule for emptied tanks: the number is now refused and wiped, and
    // the initial reading stays disabled. Two answers are queued, one for each message box the
    // steps below raise.
    core::app().HospitalSettings.SiteCode = QStringLiteral("DAX");
    boxes.answer(vbOK).answer(vbOK);
    run([this](frmPSIReading *d) {
        d->txtTank->setText(QStringLiteral("T-200"));
        QTest::keyClick(d->txtTank, Qt::Key_Return);
        EXPECT_EQ(boxes.shown().last().text,
                  u"This Tank # is already consumed. Please enter a new Tank #.");
        EXPECT_EQ(d->txtTank->text(), u"");
        EXPECT_FALSE(d->txtInitialReading->isEnabled());
        // T-300 belongs to OX2 while the dialog was opened for OX1. The message names the tank's
        // own item, with the description taken from the other-revenue table.
        d->txtTank->setText(QStringLiteral("T-300"));
        QTest::keyClick(d->txtTank, Qt::Key_Return);
        EXPECT_EQ(boxes.shown().last().text,
                  u"This tank number is for OXYGEN LARGE. Please make sure the right tank is "
                  u"entered and the corresponding measurement is correct.");
        d->imgLegend->click(); // the exit picture closes as Close does
    });
    EXPECT_EQ(at(charges::ColOxygenMark), u"0");
    EXPECT_EQ(core::app().PSIConsumedQty, 0);
}

TEST_F(PSIReading, SaveRefusals)
{
    struct Case
    {
        const char *tank, *initial, *last, *text;
    };
    // Each row breaks one rule. A blank last reading is refused although the message allows zero,
    // so blank is not taken as 0. In the last row 40000 - 1 = 39999 is more than the 16-bit result
    // can hold, which ends at 32767.
    const Case cases[] = {
        {"", "100", "50", "Please enter Tank #."},
        {"T9", "0", "0", "INVALID Initial Reading! It should be greater than zero(0)"},
        {"T9", "50", "100", "INVALID Initial Reading! It should be greater than the Last Reading"},
        {"T9", "100", "",
         "INVALID Last Reading! It should be greater than zero or equal to "
         "zero(0)."},
        {"T9", "40000", "1", "INVALID Last Reading! Consumed quantity is too large."},
    };
    for (const Case &c : cases) {
        // A fresh script for each case keeps the count of boxes at one per refusal.
        widgets::MsgBoxScript shown;
        shown.answer(vbOK);
        run([&c](frmPSIReading *d) {
            // The texts are set without Return in the tank box, so no look-up runs and the checks
            // made on saving are met on their own.
            d->txtTank->setText(QString::fromLatin1(c.tank));
            d->txtInitialReading->setText(QString::fromLatin1(c.initial));
            d->txtLastReading->setText(QString::fromLatin1(c.last));
            d->lblExit[1]->click();
            // A refusal must leave the dialog open for a correction. The click on the other label
            // then closes it, so that ask() can return.
            EXPECT_TRUE(d->isVisible());
            d->lblExit[0]->click();
        });
        ASSERT_EQ(shown.shown().size(), 1) << c.text;
        EXPECT_EQ(shown.shown().at(0).text, QString::fromLatin1(c.text));
        EXPECT_EQ(shown.shown().at(0).title, u"Notification");
    }
}

TEST_F(PSIReading, ReadingBoxesTakeDigitsOnly)
{
    run([](frmPSIReading *d) {
        d->txtTank->setText(QStringLiteral("T-NEW"));
        QTest::keyClick(d->txtTank, Qt::Key_Return);
        // Real key presses are needed here, since the filter works on keys. From 1a2'.5- the
        // letter, the quote and the minus are dropped while the decimal point passes, which leaves
        // 12.5.
        QTest::keyClicks(d->txtInitialReading, QStringLiteral("1a2'.5-"));
        EXPECT_EQ(d->txtInitialReading->text(), u"12.5");
        d->lblExit[0]->click();
    });
}

class Meals : public testsupport::WindowTest
{
};

TEST_F(Meals, PresetsClearAndOK)
{
    modal.then([](QDialog *dialog) {
        auto *d = qobject_cast<frmMeals *>(dialog);
        EXPECT_EQ(d->Label1[0]->text(), u"Procedure: DELIVERY");
        EXPECT_EQ(d->txtAmount->text(), u"150.5");
        EXPECT_EQ(d->txtRemarks->text(), u"LUNCH");
        // Only the 1 gets through the key filter and lands behind the text already there, so 150.5
        // becomes 150.51.
        QTest::keyClicks(d->txtAmount, QStringLiteral("a-,1"));
        EXPECT_EQ(d->txtAmount->text(), u"150.51");
        // The check box works as a button: ticking it resets the amount to 0, empties the remarks
        // and takes the tick off again.
        d->chkClear->setChecked(true);
        EXPECT_FALSE(d->chkClear->isChecked());
        EXPECT_EQ(d->txtAmount->text(), u"0");
        EXPECT_EQ(d->txtRemarks->text(), u"");
        d->cmdOK->click();
    });
    const auto answer = frmMeals::ask(QStringLiteral("DELIVERY"), QStringLiteral("LUNCH"), 150.5);
    // OK with an amount of 0 is still an answer, so the result holds a value.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->amount, 0);
    EXPECT_EQ(answer->remarks, u"");
}

TEST_F(Meals, AnAmountThatIsNoNumberIsRefused)
{
    modal.then([this](QDialog *dialog) {
        auto *d = qobject_cast<frmMeals *>(dialog);
        // setText bypasses the key filter, so a text with two decimal points reaches the check
        // made by OK.
        d->txtAmount->setText(QStringLiteral("1.2.3"));
        boxes.answer(vbOK);
        d->cmdOK->click();
        EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Please enter a valid number.")});
        // An empty amount is not refused like a malformed one: OK accepts it and returns 0.
        d->txtAmount->clear();
        d->cmdOK->click();
    });
    const auto answer = frmMeals::ask(QStringLiteral("DELIVERY"), QString(), 0);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->amount, 0);
}

} // namespace
