// The cash assessment's doctor's-fee, procedure mark-up and oxygen roads, the Stat surcharge and
// the CDF button, driven through the entry box with the dialogs scripted.
#include "cash_fixture.h"
#include "charges/frmCdfViewing.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmMarkUp.h"
#include "charges/frmPSIReading.h"

#include <QCheckBox>

namespace {

using namespace assessmenttest;
using namespace charges;
using widgets::vbNo;
using widgets::vbOK;
using widgets::vbYes;

class CashPricing : public CashAssessment
{
protected:
    void SetUp() override
    {
        CashAssessment::SetUp();
        // Added before open(), which copies the department list into the window's setup.
        departments << QStringLiteral("MD") << QStringLiteral("OX") << QStringLiteral("DR");
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "MD"}, {"DRCR", "P"}, {"LocationID", ""}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "OX"}, {"DRCR", "C"}, {"LocationID", ""}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "DR"}, {"DRCR", "C"}, {"LocationID", ""}});
        // The stray spaces around the names check the trimming: the fee list is expected to show
        // "SANTOS, MARIA".
        for (const char *id : {"D1", "D2"})
            ward.doctor(QLatin1String(id), QStringLiteral("SANTOS "), QStringLiteral(" MARIA"));
        // D1 alone gets a fee line, so MD with D1 opens the fee list and D2 takes the road without
        // one.
        fixture.insert(
            QStringLiteral("BUILD_FILE..tbCoDoctorBill"),
            {{"DoctorID", "D1"}, {"Description", "VISIT"}, {"Amount", 800}, {"Status", 1}});
        revenue("OX", "OX001", "OXYGEN PER PSI", "", 150);
        revenue("DR", "PR001", "EPISIOTOMY", "PRC", 100);
        // This row serves the new scheme and the tbMarkUp row below the old one; their different
        // values let the price tell which was used.
        fixture.insert(QStringLiteral("STATION..tbDRMarkUp"),
                       {{"MarkupID", "001"},
                        {"Markup", "0.3"},
                        {"Description", "PERCENT"},
                        {"Status", "A"},
                        {"Operation", "*"}});
        fixture.insert(QStringLiteral("STATION..tbMarkUp"),
                       {{"MarkupName", "SPECIAL"}, {"MarkUp", 1.2}});
    }
    // Writes the same rate to RateA through RateH, so the price a test expects does not depend on
    // which rate column the admission uses.
    void revenue(const char *section, const char *id, const char *name, const char *kind,
                 double rate)
    {
        QVariantMap row {{"OtherSectionID", section},
                         {"OtherRevenueID", id},
                         {"Description", name},
                         {"SectionID", kind}};
        for (int i = 0; i < 8; ++i)
            row.insert(QStringLiteral("Rate") + QChar(u'A' + i), rate);
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"), row);
    }
    // Changes the hospital row the fixture inserted. The column name goes into the SQL text as it
    // stands, so pass a literal; the value is bound.
    void setting(const char *column, const QVariant &value)
    {
        fixture.connection().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ")
                                         + QLatin1String(column) + QStringLiteral(" = ?"),
                                     {value});
    }
    // Adds a row and replaces none, so a test that runs several cases clears tbNurseSetup between
    // them.
    void stationSwitch(const char *field, const char *value)
    {
        fixture.insert(QStringLiteral("STATION..tbNurseSetup"),
                       {{"Field", field}, {"value", value}, {"status", "1"}});
    }
    QStringList cells(int row, int from, int to) const
    {
        QStringList out;
        for (int c = from; c <= to; ++c)
            out << at(row, c);
        return out;
    }
    // The PSI dialog stands in: a reading of `consumed` (0: closed without one).
    void psiReading(int consumed)
    {
        modal.then([consumed](QDialog *dialog) {
            auto *psi = qobject_cast<frmPSIReading *>(dialog);
            ASSERT_TRUE(psi) << "expected the PSI reading";
            if (consumed == 0) {
                psi->closeWithoutReading();
                return;
            }
            psi->txtTank->setText(QStringLiteral("7"));
            psi->LookUpTank();
            // The reading is initial less last: 250 is entered as 1250 and 1000.
            psi->txtInitialReading->setText(QString::number(1000 + consumed));
            psi->txtLastReading->setText(QStringLiteral("1000"));
            psi->save();
        });
    }
};

// Three ends of the doctor's line: a fee picked from the list, the list left with Esc, and a
// doctor without fees while amounts are hidden. Each dialog is scripted before the entry that
// raises it, because enter() does not return until the dialog has closed.
TEST_F(CashPricing, DoctorsFeeRoads)
{
    open();
    // A doctor with fee lines opens the list even while amounts are shown.
    modal.then([](QDialog *dialog) {
        auto *fees = qobject_cast<frmDoctorsFee *>(dialog);
        ASSERT_TRUE(fees) << "expected the fee list";
        EXPECT_EQ(fees->DoctorName, u"SANTOS, MARIA");
        fees->mshFlexDoctorsFee->setRow(1);
        // The double click takes the selected fee; its 800 becomes unit price, amount and price
        // before.
        emit fees->mshFlexDoctorsFee->dblClick();
    });
    go(1, ColDept);
    enter(QStringLiteral("MD"));
    go(1, ColItem);
    enter(QStringLiteral("D1"));
    EXPECT_EQ(cells(1, ColItem, ColPriceBefore),
              (QStringList {"D1", "SANTOS, MARIA", "1", "800", "800", "", "", "", "800"}))
        << "no AR code on a doctor's line";
    EXPECT_EQ(w->mshflexEntry->col(), ColQty);

    // The same doctor may stand on another line; Esc on the list leaves no fee at all.
    modal.then([](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    go(2, ColDept);
    enter(QStringLiteral("MD"));
    go(2, ColItem);
    enter(QStringLiteral("D1"));
    // The doctor's code goes too, so the line does not keep an item without a price.
    EXPECT_EQ(cells(2, ColItem, ColAmount), (QStringList {"", "", "", "", ""}));

    // No fee lines and amounts hidden: refused, the line emptied, back to column 1.
    boxes.answer(vbOK);
    go(2, ColItem);
    enter(QStringLiteral("D2"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("No Record(s) found in the Doctor's Fee "
                             "table! \r\nPlease contact EDP for further "
                             "assistance."));
    // 0x70 masks the icon bits of the message box style, so the buttons do not matter here.
    EXPECT_EQ(boxes.shown()[0].style & 0x70, widgets::vbCritical);
    EXPECT_EQ(cells(2, ColNumber, ColDept), (QStringList {"", ""}));
    EXPECT_EQ(w->mshflexEntry->col(), ColDept);
}

// The same doctor D2 that is refused above gets a price here: with IsShowAmount on, the rate for
// the admission's class "B" room, 1200, is taken as unit price, amount and price before, and no
// box appears.
TEST_F(CashPricing, DoctorWithoutFeesTakesTheClassRateWhileAmountsShow)
{
    setting("IsShowAmount", 1);
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoDoctorRate"),
                   {{"DoctorID", "D2"}, {"RoomClassID", "B"}, {"Amount", 1200}, {"Status", 1}});
    open();
    go(1, ColDept);
    enter(QStringLiteral("MD"));
    go(1, ColItem);
    enter(QStringLiteral("D2"));
    EXPECT_EQ(cells(1, ColQty, ColAmount), (QStringList {"1", "1200", "1200"}));
    EXPECT_EQ(at(1, ColPriceBefore), QStringLiteral("1200"));
    EXPECT_EQ(boxes.shown().size(), 0);
}

TEST_F(CashPricing, ProcedureMarkUpUnderBothSchemes)
{
    struct Case
    {
        bool newScheme;
        bool ticked;
        const char *price;
    };
    // PR001 costs 100. The old scheme gives 100 x 1.2 = 120, the new one 100 + 30% = 130, and a
    // cancelled dialog leaves 100.
    const Case cases[] = {{false, true, "120"}, {true, true, "130"}, {false, false, "100"}};
    for (const Case &c : cases) {
        // A switch left from the case before would turn the old scheme into the new one.
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        if (c.newScheme)
            stationSwitch("UseNewDRMarkUp", "1");
        open();
        w->InitEntryGrid();
        modal.then([&c](QDialog *dialog) {
            auto *markUp = qobject_cast<frmMarkUp *>(dialog);
            ASSERT_TRUE(markUp) << "expected the mark-up dialog";
            if (!c.ticked) {
                markUp->cmdCancel->click();
                return;
            }
            markUp->mshFlexMarkUp->setRow(1);
            markUp->chkMarkup->setChecked(true);
            markUp->cmdOption->click();
        });
        go(1, ColDept);
        enter(QStringLiteral("DR"));
        go(1, ColItem);
        enter(QStringLiteral("PR001"));
        EXPECT_EQ(at(1, ColUnitPrice), QLatin1String(c.price)) << c.newScheme << c.ticked;
        EXPECT_EQ(at(1, ColPriceBefore), QLatin1String(c.price));
        EXPECT_EQ(at(1, ColARCode), QString());
        w->unload();
    }
}

// Oxygen at 150 a unit, with and without a PSI reading. A reading of 250 gives 150 x 250 / 100 =
// 375; 40 would give 60 that way, but one unit's 150 is expected as the least. A dialog closed
// without a reading puts the quantity back to 1, and answering No keeps the typed quantity: 2 x
// 150 = 300.
TEST_F(CashPricing, OxygenReadingsAndStat)
{
    struct Case
    {
        QList<int> answers; // PSI?, Stat?
        int consumed; // -1: no reading dialog
        bool stat;
        // The typed quantity counts on the No road alone; a reading replaces it, and its text then
        // has a leading space.
        const char *typed, *quantity, *amount, *mark;
    };
    const Case cases[] = {
        {.answers = {vbYes},
         .consumed = 250,
         .stat = false,
         .typed = "9",
         .quantity = " 250",
         .amount = "375",
         .mark = "1"},
        {.answers = {vbYes},
         .consumed = 40,
         .stat = false,
         .typed = "9",
         .quantity = " 40",
         .amount = "150",
         .mark = "1"},
        {.answers = {vbYes},
         .consumed = 0,
         .stat = false,
         .typed = "9",
         .quantity = "1",
         .amount = "150",
         .mark = "0"},
        {.answers = {vbNo},
         .consumed = -1,
         .stat = false,
         .typed = "2",
         .quantity = "2",
         .amount = "300",
         .mark = "0"},
        // Stat on a PSI line adds one unit's surcharge to the reading's amount.
        {.answers = {vbYes, vbYes},
         .consumed = 250,
         .stat = true,
         .typed = "9",
         .quantity = " 250",
         .amount = "420",
         .mark = "1"},
        {.answers = {vbYes, vbNo},
         .consumed = 250,
         .stat = true,
         .typed = "9",
         .quantity = " 250",
         .amount = "375",
         .mark = "1"},
    };
    // 30 percent of one unit's 150 is 45, so Stat on the 250 reading makes 375 + 45 = 420.
    setting("CashStatRate", 30);
    open();
    for (const Case &c : cases) {
        // Switched while the window is open: the line entered next has to follow the new value.
        setting("isstat", c.stat ? 1 : 0);
        w->InitEntryGrid();
        go(1, ColDept);
        enter(QStringLiteral("OX"));
        go(1, ColItem);
        enter(QStringLiteral("OX001"));
        // Opened after the item is entered, so it records the boxes of the quantity step and the
        // PSI question comes first in it.
        widgets::MsgBoxScript shown;
        for (int answer : c.answers)
            shown.answer(answer);
        // A scripted dialog that never opens would stay queued for the next case, so none is
        // queued after a No.
        if (c.consumed >= 0)
            psiReading(c.consumed);
        go(1, ColQty);
        enter(QLatin1String(c.typed));
        const std::string label = std::to_string(c.consumed) + (c.stat ? " stat" : "");
        EXPECT_EQ(cells(1, ColQty, ColAmount), (QStringList {c.quantity, "150", c.amount}))
            << label;
        EXPECT_EQ(at(1, ColOxygenMark), QLatin1String(c.mark)) << label;
        EXPECT_EQ(at(1, ColTank), QLatin1String(c.consumed > 0 ? "7" : "")) << label;
        ASSERT_FALSE(shown.shown().isEmpty()) << label;
        EXPECT_EQ(shown.shown()[0].text, QStringLiteral("Is this a PSI Oxygen?"));
        EXPECT_EQ(shown.shown()[0].title, QStringLiteral("Confirmation"));
        // Nothing left over proves the Stat question came in the cases that script an answer to
        // it.
        EXPECT_EQ(shown.pending(), 0) << label;
    }
    // Without a reading the quantity is checked like any other.
    w->InitEntryGrid();
    go(1, ColDept);
    enter(QStringLiteral("OX"));
    go(1, ColItem);
    enter(QStringLiteral("OX001"));
    widgets::MsgBoxScript shown;
    // isstat is still on from the last case, yet two boxes are expected: the fraction is refused
    // before the Stat question is reached.
    shown.answer(vbNo).answer(vbOK);
    go(1, ColQty);
    enter(QStringLiteral("1.5"));
    ASSERT_EQ(shown.shown().size(), 2);
    EXPECT_EQ(shown.shown()[1].text,
              QStringLiteral("You are only allowed to enter whole number for quantity."));
    EXPECT_EQ(at(1, ColQty), QStringLiteral("1"));
}

// The surcharge is a share of one unit, not of the line: 3 x 100 + 30% of 100 = 330, where 30% of
// the whole line would give 390.
TEST_F(CashPricing, StatSurchargeOnOrdinaryLines)
{
    setting("isstat", 1);
    setting("CashStatRate", 30);
    // The bed's stock is too small for a quantity of 3; ten on hand keeps the stock check out of
    // this test.
    fixture.connection().execute(
        QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = 10"));
    fixture.connection().execute(
        QStringLiteral("UPDATE INVENTORY..tbInvMaster SET SellingPriceIn = 100"));
    open();
    for (const auto &[answer, amount] : {std::pair {vbYes, "330"}, std::pair {vbNo, "300"}}) {
        w->InitEntryGrid();
        go(1, ColDept);
        enter(QStringLiteral("PH"));
        go(1, ColItem);
        enter(QStringLiteral("20001"));
        widgets::MsgBoxScript shown;
        shown.answer(answer);
        go(1, ColQty);
        enter(QStringLiteral("3"));
        EXPECT_EQ(at(1, ColAmount), QLatin1String(amount));
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.shown()[0].text, QStringLiteral("Is it Stat/Holiday?"));
    }
}

// A later unit price keeps the line's Stat surcharge on top of quantity x the new price, taken
// or refused; a quantity or an item entered again starts the line without it.
TEST_F(CashPricing, AChangedUnitPriceKeepsTheStatSurcharge)
{
    setting("isstat", 1);
    setting("CashStatRate", 25);
    setting("isAllowEditAmount", 1);
    fixture.connection().execute(
        QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = 10"));
    fixture.connection().execute(
        QStringLiteral("UPDATE INVENTORY..tbInvMaster SET SellingPriceIn = 100"));
    open();
    go(1, ColDept);
    enter(QStringLiteral("PH"));
    go(1, ColItem);
    enter(QStringLiteral("20001"));
    struct Step
    {
        const char *name;
        int col;
        const char *typed;
        QList<int> answers;
        const char *price, *amount;
    };
    // The steps run on one line and build on each other, so their order matters. At 25% the first
    // surcharge is 25 and stays 25 when the price rises: 3 x 120 + 25 = 385. The refused 90 goes
    // back to the looked-up 100, not to 120, hence 325. Stat asked again at 120 gives 30: 3 x 120
    // + 30 = 390, then 3 x 150 + 30 = 480.
    const Step steps[] = {
        {"Stat on 3 at 100: one unit's surcharge", ColQty, "3", {vbYes}, "100", "325"},
        {"a higher price keeps it", ColUnitPrice, "120", {}, "120", "385"},
        {"a price below the looked-up one is refused, the surcharge kept",
         ColUnitPrice,
         "90",
         {vbOK},
         "100",
         "325"},
        {"the quantity again, not Stat", ColQty, "2", {vbNo}, "100", "200"},
        {"no surcharge is left to keep", ColUnitPrice, "120", {}, "120", "240"},
        {"Stat again, on the price then", ColQty, "3", {vbYes}, "120", "390"},
        {"kept on the next price", ColUnitPrice, "150", {}, "150", "480"},
        {"the item looked up again", ColItem, "20002", {}, "100", "100"},
        {"nothing kept from before", ColUnitPrice, "120", {}, "120", "120"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        widgets::MsgBoxScript shown;
        for (int answer : step.answers)
            shown.answer(answer);
        go(1, step.col);
        enter(QLatin1String(step.typed));
        EXPECT_EQ(shown.pending(), 0);
        EXPECT_EQ(at(1, ColUnitPrice), QLatin1String(step.price));
        EXPECT_EQ(at(1, ColAmount), QLatin1String(step.amount));
    }
}

// Enter in Quantity moves on: to Unit Price where the price may be edited, else to the next line.
// It once stayed on Quantity wherever Unit Price was the line's last column.
TEST_F(CashPricing, EnterInQuantityMovesOnToUnitPriceOrTheNextLine)
{
    setting("IsShowAmount", 1);
    for (const auto &[editable, row, col] :
         {std::tuple {1, 1, int(ColUnitPrice)}, std::tuple {0, 2, int(ColDept)}}) {
        SCOPED_TRACE(editable);
        setting("isAllowEditAmount", editable);
        // w is null until the first open(). The second pass closes the window so that it opens
        // again under the changed setting.
        if (w)
            w->unload();
        open();
        line(1, "PH", "20001", "2");
        EXPECT_EQ(at(1, ColQty), QStringLiteral("2"));
        EXPECT_EQ(w->mshflexEntry->row(), row);
        EXPECT_EQ(w->mshflexEntry->col(), col);
        EXPECT_TRUE(w->txtEntry->isVisible());
    }
}

// A supply whose selling price is Null has none: no price and no amount show, its quantity says
// the price is missing (once 0, quantity 2 and an assessment of 0 were stored), and the save
// refuses the line. A price of 0 is a price.
TEST_F(CashPricing, ASupplyWithoutASellingPriceIsNamedAndNeverSavedAtZero)
{
    // One supply with a Null price and one priced 0; both get a stock of 5, so quantity 2 is not
    // refused for want of stock.
    for (const auto &[id, name, price] : {std::tuple {"20003", "CORD CLAMP", QVariant()},
                                          std::tuple {"20004", "SAMPLE SACHET", QVariant(0)}}) {
        fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                       {{"ItemID", id},
                        {"DrugName", name},
                        {"Status", 0},
                        {"SellingPriceIn", price},
                        {"SellingPriceOut", price}});
        ward.item("PHA", id, {}, {{"OnHand", 5}});
    }
    setting("IsShowAmount", 1);
    open();
    line(1, "PH", "20004", "2");
    EXPECT_EQ(cells(1, ColQty, ColAmount), (QStringList {"2", "0", "0"}));
    go(2, ColDept);
    enter(QStringLiteral("PH"));
    go(2, ColItem);
    enter(QStringLiteral("20003"));
    // The lookup still sets quantity 1, and the empty cells set this line apart from the "0" of
    // the line above.
    EXPECT_EQ(cells(2, ColQty, ColAmount), (QStringList {"1", "", ""}));
    widgets::MsgBoxScript shown;
    shown.answer(vbOK);
    go(2, ColQty);
    enter(QStringLiteral("2"));
    ASSERT_EQ(shown.shown().size(), 1);
    expectMissingPriceNotice(shown.shown()[0]);
    EXPECT_EQ(cells(2, ColQty, ColAmount), (QStringList {"1", "", ""}));
    EXPECT_EQ(w->mshflexEntry->col(), ColQty) << "the keyboard stays on the quantity";

    widgets::MsgBoxScript refused;
    refused.answer(vbOK);
    // No user validation is scripted because the refusal comes before it. One incomplete row stops
    // the whole save, so the complete row 1 is not stored and number 7 stays unused.
    w->Command1[0]->click();
    ASSERT_EQ(refused.shown().size(), 1);
    EXPECT_EQ(refused.shown()[0].text,
              QStringLiteral("Row 2 (CORD CLAMP) is not complete. Please "
                             "complete or delete it before saving."));
    EXPECT_TRUE(saved().isEmpty());
    EXPECT_EQ(assessNum(), 7);
}

// Two rows make the button appear: a daily bill under the admission and a CDF entry under the
// hospital number. Without them it is hidden.
TEST_F(CashPricing, CdfButtonFollowsTheAdmissionsBalance)
{
    open();
    EXPECT_TRUE(w->cmdCDF->isHidden());
    // The rows are inserted with the window closed, so the next open() sets the button from them.
    w->unload();
    fixture.insert(QStringLiteral("BILLING..tbBillDailyBill"),
                   {{"IDNum", "A001"}, {"RevenueID", "RM"}, {"Amount", 10000}});
    fixture.insert(QStringLiteral("BILLING..tbParsCDFTransaction"),
                   {{"HospNum", "H001"}, {"Amount", 3000}, {"UtilizedAmount", 500}});
    open();
    ASSERT_FALSE(w->cmdCDF->isHidden());
    modal.then([](QDialog *dialog) {
        auto *cdf = qobject_cast<frmCdfViewing *>(dialog);
        ASSERT_TRUE(cdf) << "expected the CDF window";
        // 3000 less the 500 utilized.
        EXPECT_EQ(cdf->txtCDFBalance->text(), QStringLiteral("2,500.00"));
        cdf->cmdClose->click();
    });
    w->cmdCDF->click();
    EXPECT_EQ(modal.pending(), 0);
}

} // namespace
