// Enter in the quantity and unit-price columns on rows the test writes: the plain and oxygen
// roads, PSI computation types, Stat/holiday, doctors' meals, the unit-price floor and the
// supervisor's approval.
#include "charge_fixture.h"
#include "charges/frmMeals.h"
#include "charges/frmPSIReading.h"
#include "core/app_state.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"

#include <QLineEdit>
#include <QTest>

namespace {

using charges::frmPSIReading;
using widgets::vbNo;
using widgets::vbOK;
using widgets::vbYes;

// Drives the entry window as a user would: a test writes a grid row, queues the message-box
// answers and dialog handlers it expects, moves to a cell with go(), types with enter(), then
// reads the cells back with at(). The queueing has to come before enter(), since that is the call
// during which the boxes and dialogs appear. The tests steer the window through the
// application-wide settings and parameters, so a value set for one case stays in force for the
// cases after it in the same test.
class Amounts : public ChargeTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first and the window is opened after it, so each test body starts
        // with w ready to use.
        ChargeTest::SetUp();
        open();
    }
    // Returns a reference to the application's own settings and not a copy, so an assignment
    // through it is what the window sees on its next entry.
    core::HospitalSettingValues &settings() { return core::app().HospitalSettings; }
    // The PSI dialog stands in: it leaves `consumed` (0: closed without a reading).
    void psiDialog(std::int16_t consumed)
    {
        // The handler runs later, when the dialog opens, so it captures consumed by value: this
        // function has returned by then. The ASSERT inside leaves only the handler, not the test
        // that queued it.
        modal.then([consumed](QDialog *dialog) {
            auto *psi = qobject_cast<frmPSIReading *>(dialog);
            ASSERT_TRUE(psi);
            if (consumed == 0) {
                psi->closeWithoutReading();
                return;
            }
            psi->txtTank->setText(QStringLiteral("T1"));
            psi->LookUpTank();
            // The reading is made to differ by exactly the wanted amount: for 250 the initial
            // reading is 1250 and the last is 1000.
            psi->txtInitialReading->setText(QString::number(1000 + consumed));
            psi->txtLastReading->setText(QStringLiteral("1000"));
            psi->save();
        });
    }
};

// Each case enters one quantity on a fresh row and checks the quantity text, the amount and the
// mark in column 11, along with the questions asked on the way.
TEST_F(Amounts, QuantityRoads)
{
    struct Case
    {
        const char *dept;
        const char *price;
        const char *typed;
        // Queued in this order, so the PSI answer must come before the Stat one when a case has
        // both.
        QList<int> answers; // PSI?, Stat?
        std::int16_t consumed; // -1: no PSI dialog
        int psiType;
        bool stat;
        // Compared as text, so the leading blank in " 250" and the zero in "02" are part of the
        // expectation. The mark is "1" after a saved PSI reading, "0" on the other oxygen lines
        // and empty on the MS lines.
        const char *quantity, *amount, *mark;
    };
    // On a PSI line the typed 9 is dropped in favour of the reading. Type 2 charges per hundred
    // with a minimum of one hundred: 99 and 100 both cost 300, and 250 costs 2.5 x 300 = 750. Type
    // 1 charges each unit consumed, 250 x 300 = 75000. Closing the dialog without a reading puts
    // the quantity back to 1 at 300. With Stat answered Yes, 25% of the 300 unit price, 75, goes
    // on top of 750 and gives 825.
    const Case cases[] = {
        {.dept = "MS",
         .price = "150.25",
         .typed = "2",
         .answers = {},
         .consumed = -1,
         .psiType = 0,
         .stat = false,
         .quantity = "2",
         .amount = "300.5",
         .mark = ""},
        {.dept = "MS",
         .price = "100",
         .typed = "02",
         .answers = {},
         .consumed = -1,
         .psiType = 0,
         .stat = false,
         .quantity = "02",
         .amount = "200",
         .mark = ""},
        {.dept = "MS",
         .price = "100",
         .typed = "3",
         .answers = {vbYes},
         .consumed = -1,
         .psiType = 0,
         .stat = true,
         .quantity = "3",
         .amount = "325",
         .mark = ""}, // one unit's 25%
        {.dept = "MS",
         .price = "100",
         .typed = "3",
         .answers = {vbNo},
         .consumed = -1,
         .psiType = 0,
         .stat = true,
         .quantity = "3",
         .amount = "300",
         .mark = ""},
        {.dept = "OX",
         .price = "300",
         .typed = "1.5",
         .answers = {vbNo},
         .consumed = -1,
         .psiType = 0,
         .stat = false,
         .quantity = "1.5",
         .amount = "450",
         .mark = "0"},
        {.dept = "OX",
         .price = "300",
         .typed = "9",
         .answers = {vbYes},
         .consumed = 0,
         .psiType = 2,
         .stat = false,
         .quantity = "1",
         .amount = "300",
         .mark = "0"},
        {.dept = "OX",
         .price = "300",
         .typed = "9",
         .answers = {vbYes},
         .consumed = 99,
         .psiType = 2,
         .stat = false,
         .quantity = " 99",
         .amount = "300",
         .mark = "1"},
        {.dept = "OX",
         .price = "300",
         .typed = "9",
         .answers = {vbYes},
         .consumed = 100,
         .psiType = 2,
         .stat = false,
         .quantity = " 100",
         .amount = "300",
         .mark = "1"},
        {.dept = "OX",
         .price = "300",
         .typed = "9",
         .answers = {vbYes},
         .consumed = 250,
         .psiType = 2,
         .stat = false,
         .quantity = " 250",
         .amount = "750",
         .mark = "1"},
        {.dept = "OX",
         .price = "300",
         .typed = "9",
         .answers = {vbYes},
         .consumed = 250,
         .psiType = 1,
         .stat = false,
         .quantity = " 250",
         .amount = "75000",
         .mark = "1"},
        // Stat on a PSI line keeps the reading's amount: No leaves it, Yes adds one unit's 25%.
        {.dept = "OX",
         .price = "300",
         .typed = "9",
         .answers = {vbYes, vbNo},
         .consumed = 250,
         .psiType = 2,
         .stat = true,
         .quantity = " 250",
         .amount = "750",
         .mark = "1"},
        {.dept = "OX",
         .price = "300",
         .typed = "9",
         .answers = {vbYes, vbYes},
         .consumed = 250,
         .psiType = 2,
         .stat = true,
         .quantity = " 250",
         .amount = "825",
         .mark = "1"},
    };
    // The percentage behind the Stat cases: on a price of 100 it adds 25 once, so three units come
    // to 325 and not 375.
    settings().CashStatRate = 25;
    for (const Case &c : cases) {
        settings().PSIOxygenComputationType = std::int16_t(c.psiType);
        settings().isstat = c.stat;
        w->InitEntryGrid();
        // The values fill the row from column 1, so the fourth is the quantity, the fifth the unit
        // price and the sixth the amount. The row starts as one unit at its price, which is why an
        // unchanged amount would show up in the cases that type another quantity.
        writeRow(1, {c.dept, "X1", "ITEM", "1", c.price, c.price, "", "", "", c.price});
        // Created anew for each case, so the first and last boxes looked at below belong to this
        // case alone.
        widgets::MsgBoxScript shown;
        for (int answer : c.answers)
            shown.answer(answer);
        // Zero must pass this test too: it stands for a dialog that opens and is closed without a
        // reading, while -1 means that no dialog is expected.
        if (c.consumed >= 0)
            psiDialog(c.consumed);
        go(1, 4);
        enter(QString::fromLatin1(c.typed));
        const QString label = QStringLiteral("%1 %2 %3").arg(c.dept, c.typed).arg(c.consumed);
        EXPECT_EQ(at(1, 4), QString::fromLatin1(c.quantity)) << label.toStdString();
        EXPECT_EQ(at(1, 6), QString::fromLatin1(c.amount)) << label.toStdString();
        EXPECT_EQ(at(1, 11), QString::fromLatin1(c.mark)) << label.toStdString();
        // An answer left over would mean that a question the case counts on was never asked.
        EXPECT_EQ(shown.pending(), 0) << label.toStdString();
        // The oxygen question is the first box, before any Stat question, whatever the answer to
        // it is.
        if (QString::fromLatin1(c.dept) == u"OX") {
            EXPECT_EQ(shown.shown().at(0).text, u"Is this a PSI Oxygen?");
        }
        if (c.stat) {
            EXPECT_EQ(shown.shown().last().text, u"Is it Stat/Holiday?");
        }
    }
}

// Each refused quantity must show one message, leave the cursor in the quantity column and leave
// the amount uncalculated.
TEST_F(Amounts, QuantityRefusals)
{
    struct Case
    {
        const char *dept, *typed, *price;
        const char *text;
        // Most refusals put the old quantity 1 back, but the stock refusal leaves the cell empty.
        const char *left; // column 4 afterwards
    };
    // Empty text is treated like 0, and "2/3" like a fraction, on a line that is not oxygen. Six
    // against a stock of 5 is one too many. The last case has a valid quantity but no price to
    // multiply it by.
    const Case cases[] = {
        {"MS", "0", "45", "Quantity should be greater than zero(0)!", "1"},
        {"MS", "", "45", "Quantity should be greater than zero(0)!", "1"},
        {"MS", "1.5", "45", "You are only allowed to enter whole number for quantity.", "1"},
        {"MS", "2/3", "45", "You are only allowed to enter whole number for quantity.", "1"},
        {"MS", "6", "45", "Stock is not enough for the quantity entered. Remaining stock is: 5",
         ""},
        {"MS", "2", "",
         "The unit price of this item is missing. \r\nPlease contact EDP for "
         "further assistance.",
         "1"},
    };
    // Even with this setting on, the case of 6 against a stock of 5 is still refused.
    settings().AllowZeroOnHand = true;
    for (const Case &c : cases) {
        w->InitEntryGrid();
        // The row's own item (stock 5), whatever item the drug component looked up last.
        writeRow(1, {c.dept, "10002", "SYRINGE", "1", c.price, "", "CSR", "", "", c.price});
        widgets::MsgBoxScript shown;
        shown.answer(vbOK);
        go(1, 4);
        enter(QString::fromLatin1(c.typed));
        // Guards the at(0) calls below, and also proves that one bad entry is reported once and
        // not by several checks in turn. A failure here ends the whole test, so the later cases do
        // not run.
        ASSERT_EQ(shown.shown().size(), 1) << c.typed;
        EXPECT_EQ(shown.shown().at(0).text, QString::fromLatin1(c.text));
        EXPECT_EQ(shown.shown().at(0).title, u"Notification");
        EXPECT_EQ(shown.shown().at(0).style, widgets::vbInformation);
        EXPECT_EQ(at(1, 4), QString::fromLatin1(c.left)) << c.typed;
        EXPECT_EQ(w->mshflexEntry->col(), 4);
        // The row was written with an empty amount, so any text here would mean that the refused
        // quantity had been charged.
        EXPECT_EQ(at(1, 6), u"");
    }
    // Plain oxygen cannot be charged from a text that is no number.
    w->InitEntryGrid();
    writeRow(1, {"OX", "X1", "OXYGEN", "1", "300", "300", "", "", "", "300"});
    // No answers the PSI question, which comes before the number is checked; OK then closes the
    // refusal.
    boxes.answer(vbNo).answer(vbOK);
    go(1, 4);
    enter(QStringLiteral("2/3"));
    EXPECT_EQ(boxes.texts().last(), u"Please enter a valid number.");
    // Here the row did start with an amount, and it must survive the refusal unchanged.
    EXPECT_EQ(at(1, 6), u"300");
    // Nor without a unit price, which is then said to be missing.
    w->InitEntryGrid();
    writeRow(1, {"OX", "X1", "OXYGEN", "1", "", "", "", "", "", ""});
    boxes.answer(vbNo).answer(vbOK);
    go(1, 4);
    enter(QStringLiteral("2"));
    EXPECT_EQ(boxes.texts().last(),
              u"The unit price of this item is missing. \r\nPlease contact EDP for further "
              u"assistance.");
    EXPECT_EQ(at(1, 6), u"");
}

// Entering a quantity on a DR line opens the meals dialog, and the meal amount is added to
// quantity x price. It is not multiplied by the quantity: 2 x 100 + 150 = 350, where a meal for
// each unit would give 400 + 100 = 500.
TEST_F(Amounts, DoctorsMealIsAddedOnceToADRLine)
{
    fixture.connection().execute(QStringLiteral("INSERT INTO STATION..tbNursing_Settings "
                                                "(ORDRMealDoctors) VALUES (1)"));
    // Called after the insert so that the window picks up the setting just stored.
    w->LoadMealSetting();
    writeRow(1, {"DR", "DR9", "DELIVERY", "1", "100", "100", "", "", "", "100"});
    // The remark is put on the row beforehand to show that the dialog starts from it and that it
    // comes back to the row after OK.
    w->mshflexEntry->setTextMatrix(1, charges::ColMealRemarks, QStringLiteral("LUNCH"));
    modal.then([](QDialog *dialog) {
        auto *meals = qobject_cast<charges::frmMeals *>(dialog);
        ASSERT_TRUE(meals);
        EXPECT_EQ(meals->txtAmount->text(), u"0");
        EXPECT_EQ(meals->txtRemarks->text(), u"LUNCH");
        meals->txtAmount->setText(QStringLiteral("150"));
        meals->cmdOK->click();
    });
    go(1, 4);
    enter(QStringLiteral("2"));
    EXPECT_EQ(at(1, charges::ColMeal), u"150");
    EXPECT_EQ(at(1, charges::ColMealRemarks), u"LUNCH");
    EXPECT_EQ(at(1, 6), u"350");
}

// A typed unit price recalculates the amount from the quantity already on the row, unless it is
// below the floor or the row is a PSI oxygen line.
TEST_F(Amounts, UnitPrice)
{
    // Each test in this class that types into column 5 turns on both this setting and the next one
    // first.
    settings().IsShowAmount = true;
    settings().isAllowEditAmount = true;
    struct Case
    {
        const char *typed;
        const char *price, *amount;
        bool refused;
    };
    // With a quantity of 2, a price equal to the floor of 100 is accepted. The thousands comma is
    // dropped before the price is stored, so "1,250.5" gives 2 x 1250.5 = 2501. A price of 80 is
    // refused, and the row keeps 100 and 200.
    const Case cases[] = {{"100", "100", "200", false},
                          {"1,250.5", "1250.5", "2501", false},
                          {"80", "100", "200", true}};
    for (const Case &c : cases) {
        w->InitEntryGrid();
        writeRow(1, {"MS", "10001", "GAUZE", "2", "100", "200", "CSR", "", "", "100"});
        widgets::MsgBoxScript shown;
        if (c.refused)
            shown.answer(vbOK);
        go(1, 5);
        enter(QString::fromLatin1(c.typed));
        EXPECT_EQ(at(1, 5), QString::fromLatin1(c.price)) << c.typed;
        EXPECT_EQ(at(1, 6), QString::fromLatin1(c.amount)) << c.typed;
        if (c.refused) {
            ASSERT_EQ(shown.shown().size(), 1);
            EXPECT_EQ(shown.shown().at(0).text, u"Unit Price should be greater >= 100");
            EXPECT_EQ(shown.shown().at(0).style, widgets::vbOKOnly);
            // The edit box has to go back to the old price as well, not just the cell, since the
            // cursor stays on it.
            EXPECT_EQ(w->txtEntry->text(), u"100");
            EXPECT_EQ(w->mshflexEntry->col(), 5);
        }
    }
    // A PSI oxygen row keeps its price; another row's typed price is still taken.
    w->InitEntryGrid();
    // The eleventh value is the PSI mark, and it is what sets this row apart. No message is
    // scripted, because the typed 500 is dropped without one.
    writeRow(1, {"OX", "X1", "OXYGEN", " 250", "300", "750", "", "", "", "300", "1"});
    writeRow(2, {"MS", "10001", "GAUZE", "2", "100", "200", "CSR", "", "", "100"});
    go(1, 5);
    enter(QStringLiteral("500"));
    EXPECT_EQ(at(1, 5), u"300");
    EXPECT_EQ(at(1, 6), u"750");
    // Both rows are in the grid together, so this shows that the price is held for the marked row
    // only: 2 x 120 = 240.
    go(2, 5);
    enter(QStringLiteral("120"));
    EXPECT_EQ(at(2, 6), u"240");
}

// The Stat/holiday surcharge is one unit's at the price the quantity was entered with; a later
// change of the unit price, approved, refused by the supervisor or taken without one, keeps it on
// top of quantity x the new price. A quantity entered again asks again.
TEST_F(Amounts, AChangedUnitPriceKeepsTheStatSurcharge)
{
    settings().IsShowAmount = true;
    settings().isAllowEditAmount = true;
    settings().isstat = true;
    settings().CashStatRate = 25;
    struct Case
    {
        const char *name;
        bool supervisorAsked;
        const char *supervisor; // the approval ("" refused)
        const char *price, *amount;
    };
    // The surcharge stays at the 25 worked out from the old price of 100: 3 x 120 + 25 = 385,
    // where a surcharge on the new price would give 390. The case without a supervisor has to come
    // first, since the parameter set by the second case is not cleared again.
    const Case cases[] = {
        {"no supervisor asked", false, "", "120", "385"},
        {"approved", true, "SUP1", "120", "385"},
        {"refused by the supervisor", true, "", "100", "325"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.supervisorAsked)
            core::app().Parameters.applyRow(QStringLiteral("DRSupervisorEditAmountPostCharge"),
                                            QStringLiteral("1"));
        w->InitEntryGrid();
        writeRow(1, {"DR", "DR9", "DELIVERY", "1", "100", "100", "", "", "", "100"});
        boxes.answer(vbYes);
        go(1, 4);
        enter(QStringLiteral("3"));
        ASSERT_EQ(at(1, 6), u"325");
        if (c.supervisorAsked) {
            const QString supervisor = QLatin1String(c.supervisor);
            // The approval travels through SupervisorUserID and not through the dialog's result:
            // both outcomes reject the dialog, and an empty ID is the refusal. The name is
            // captured by value because the local is gone by the time enter() opens the dialog.
            modal.then([supervisor](QDialog *dialog) {
                core::app().SupervisorUserID = supervisor;
                dialog->reject();
            });
        }
        go(1, 5);
        enter(QStringLiteral("120"));
        // Shows that the supervisor dialog really opened in the cases that expect it.
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(at(1, 5), QLatin1String(c.price));
        EXPECT_EQ(at(1, 6), QLatin1String(c.amount));
    }
    // Asked again, No takes the surcharge off: the next price is quantity x price alone.
    boxes.answer(vbNo);
    go(1, 4);
    enter(QStringLiteral("3"));
    EXPECT_EQ(at(1, 6), u"300");
    // The supervisor parameter is still on from the loop, so this price change needs an approval
    // too.
    modal.then([](QDialog *dialog) {
        core::app().SupervisorUserID = QStringLiteral("SUP1");
        dialog->reject();
    });
    go(1, 5);
    enter(QStringLiteral("150"));
    // 3 x 150, with none of the earlier 25 left in it.
    EXPECT_EQ(at(1, 6), u"450");
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(modal.pending(), 0);
}

// On this line the typed figure is the total, and the unit price is worked back from it: 500 over
// a quantity of 2 gives 250. Taken as a unit price it would have given an amount of 1000.
TEST_F(Amounts, ProcedureLineTakesTheTotal)
{
    // Files the item under section PRC before the price is entered; the row below refers to it by
    // the same code, DR001.
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                   {{"OtherSectionID", "DR"}, {"OtherRevenueID", "DR001"}, {"SectionID", "PRC"}});
    settings().IsShowAmount = true;
    settings().isAllowEditAmount = true;
    settings().IsAllowZeroAmountForORProcedures = true;
    writeRow(1, {"DR", "DR001", "DELIVERY", "2", "0", "0", "", "", "", "0"});
    go(1, 5);
    enter(QStringLiteral("500"));
    EXPECT_EQ(at(1, 5), u"250");
    EXPECT_EQ(at(1, 6), u"500");
}

TEST_F(Amounts, SupervisorApprovesOrRefusesAChangedPrice)
{
    settings().IsShowAmount = true;
    settings().isAllowEditAmount = true;
    core::app().Parameters.applyRow(QStringLiteral("DRSupervisorEditAmountPostCharge"),
                                    QStringLiteral("1"));
    // The order matters, because the dialog count checked below runs on from one pass to the next:
    // 1 after the approval, 2 after the refusal.
    for (const QString &supervisor : {QStringLiteral("SUP1"), QString()}) {
        w->InitEntryGrid();
        writeRow(1, {"MS", "10001", "GAUZE", "2", "100", "200", "CSR", "", "", "100"});
        modal.then([supervisor](QDialog *dialog) {
            // The refusing pass has to write the empty ID as well, or the SUP1 left by the
            // approving pass would still be there.
            core::app().SupervisorUserID = supervisor;
            dialog->reject();
        });
        go(1, 5);
        enter(QStringLiteral("150"));
        EXPECT_EQ(modal.shownDialogs().size(), supervisor.isEmpty() ? 2 : 1);
        if (!supervisor.isEmpty()) {
            // An approved price leaves the supervisor's ID in column 11, the same column that
            // holds the PSI mark on oxygen lines.
            EXPECT_EQ(at(1, 11), u"SUP1");
            EXPECT_EQ(at(1, 5), u"150");
            EXPECT_EQ(at(1, 6), u"300");
        } else {
            EXPECT_EQ(at(1, 11), u"");
            EXPECT_EQ(at(1, 5), u"100");
            EXPECT_EQ(at(1, 6), u"200");
            EXPECT_EQ(w->txtEntry->text(), u"100");
        }
    }
    // The same price asks no one.
    w->InitEntryGrid();
    writeRow(1, {"MS", "10001", "GAUZE", "2", "100", "200", "CSR", "", "", "100"});
    go(1, 5);
    enter(QStringLiteral("100"));
    // Still the two dialogs from the loop, so entering the current price opened none.
    EXPECT_EQ(modal.shownDialogs().size(), 2);
}

} // namespace
