// Receivable entry: the item-code roads (stock item, other revenue by room class, doctor's fee)
// with this window's texts and AR codes, the quantity, unit-price and amount rules, plain oxygen,
// and the move after Enter.
#include "charges/frmDoctorsFee.h"
#include "components/code_search.h"
#include "components/drug_list.h"
#include "core/app_state.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "receivable_fixture.h"

#include <QTest>

namespace {

using namespace charges;
using widgets::vbCritical;
using widgets::vbInformation;
using widgets::vbNo;
using widgets::vbOK;

// Every test starts with the window open and account A001 picked. Typed cells go through enter(),
// so the window's own handling of Return sets prices, asks and refuses. writeRow() only lays down
// the rows a test starts from.
class Entry : public ReceivableTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the connection and the ward used below belong to it.
        ReceivableTest::SetUp();
        // Takes and returns the same shared pointer, so a component has its connection before it
        // goes into its slot in the application state.
        const auto connect = [this](auto component) {
            component->setConnection(&fixture.connection());
            return component;
        };
        core::AppState &state = core::app();
        state.DrugList2 = core::ComponentSlot(
            connect(std::make_shared<components::DrugListLib::clsListDrugs>()));
        state.CodeSearch = core::ComponentSlot(
            connect(std::make_shared<components::CodeFinderLib::clsCodeSearch>()));
        fixture.insert(QStringLiteral("STATION..tbNurseChargingDepartment"),
                       {{"StationID", "DR"}, {"RevenueID", "MD"}, {"ItemName", "DOCTORS"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "MD"}, {"DRCR", "P"}, {"LGRP", "F"}});
        // The two AR codes differ, so the first test can tell them apart: a supply under MS must
        // come out with AR-OR, a service under DR with AR-DR.
        fixture.insert(
            QStringLiteral("BUILD_FILE..tbCoRevenueARCode"),
            {{"RevenueID", "MS"}, {"ModuleID", "OR"}, {"Kind", "3"}, {"ARCode", "AR-OR"}});
        fixture.insert(
            QStringLiteral("BUILD_FILE..tbCoRevenueARCode"),
            {{"RevenueID", "DR"}, {"ModuleID", "DR"}, {"Kind", "1"}, {"ARCode", "AR-DR"}});
        QVariantMap service {
            {"OtherSectionID", "DR"}, {"OtherRevenueID", "S100"}, {"Description", "DR USE"}};
        // The loop turns the index into a column letter, so i = 1 stores 1000 as RateB, the price
        // expected at room class B. All nine rates differ, so a price read from another class's
        // column fails the test.
        const double rates[] = {500, 1000, 300, 400, 450, 600, 700, 2000, 3000};
        for (int i = 0; i < 9; ++i)
            service.insert(QStringLiteral("Rate") + QChar(u'A' + i), rates[i]);
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"), service);
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                       {{"OtherSectionID", "OX"},
                        {"OtherRevenueID", "O1"},
                        {"Description", "OXYGEN"},
                        {"RateB", 10}});
        ward.doctor(QStringLiteral("D1"), QStringLiteral("REYES"), QStringLiteral("JOSE"));
        // The only fee on file for D1, so row 1 of the fee list is this one and 8000 is the price
        // it must bring.
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoDoctorBill"),
                       {{"DoctorID", "D1"},
                        {"Description", "NORMAL DELIVERY"},
                        {"RoomClassID", "B"},
                        {"Amount", 8000},
                        {"Status", 1}});
        // The window opens only once the components and the rows above are in place, and the
        // account is picked before any line is typed.
        open();
        searchAndPick(QStringLiteral("A001"));
        // Set after the opening and the pick, so the tests run with these values whatever those
        // steps leave in the shared settings.
        core::app().HospitalSettings.IsShowAmount = true;
        core::app().HospitalSettings.isAllowEditAmount = true;
    }

    void enter(const QString &text)
    {
        // The text is put in whole and only Return is sent as a key, so the rules under test are
        // those run on Return.
        w->txtEntry->setText(text);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
    }
    void go(int row, int col)
    {
        // rows() is a count and row an index from 0, hence <=: reaching row 3 needs four rows, the
        // heading row among them.
        while (w->mshflexEntry->rows() <= row)
            w->mshflexEntry->setRows(w->mshflexEntry->rows() + 1);
        w->mshflexEntry->setRow(row);
        w->mshflexEntry->setCol(col);
    }
    void charge(const QString &dept, const QString &code, int row = 1)
    {
        // The department goes in first because it decides how the item code is looked up. Both
        // cells are chosen by go(), so the helper does not depend on where the window moves after
        // Enter.
        go(row, ColDept);
        enter(dept);
        go(row, ColItem);
        enter(code);
    }
};

TEST_F(Entry, ItemRoadsFillTheRowWithThisWindowsCodesAndTexts)
{
    struct Case
    {
        const char *name, *dept, *code;
        QStringList cells; // columns 2 to 8, then 10
    };
    // No quantity is typed in either case: the window fills in 1, so the amount equals the unit
    // price. 1000 is RateB of the service stored in SetUp.
    const Case cases[] = {
        {"stock item typed",
         "MS",
         "10001",
         {"10001", "GAUZE", "1", "45", "45", "CSR", "AR-OR", "45"}},
        {"other revenue at room class B",
         "DR",
         "S100",
         {"S100", "DR USE", "1", "1000", "1000", "", "AR-DR", "1000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves all cases, so the grid is emptied before each.
        w->InitEntryGrid();
        widgets::MsgBoxScript shown;
        charge(QString::fromLatin1(c.dept), QString::fromLatin1(c.code));
        // Same order as the cells of a case; column 9 is passed over and not checked.
        const QStringList got {at(1, ColItem),      at(1, ColDescription), at(1, ColQty),
                               at(1, ColUnitPrice), at(1, ColAmount),      at(1, ColLocation),
                               at(1, ColARCode),    at(1, ColPriceBefore)};
        EXPECT_EQ(got, c.cells);
        EXPECT_TRUE(shown.shown().isEmpty()) << shown.texts().join(u'|').toStdString();
    }
}

TEST_F(Entry, RefusalsOfTheItemRoads)
{
    struct Case
    {
        const char *name, *dept, *code, *text;
        int icon;
    };
    const Case cases[] = {
        {"unknown stock code", "MS", "99999", "Code does not exist.", vbInformation},
        {"same supply twice", "MS", "10001", "Can't charge the same Medicine/Supply.",
         vbInformation},
        {"same service twice", "DR", "S100", "Can't charge the same Service!", vbInformation},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->InitEntryGrid();
        // The grid already holds one supply and one service. Typed in row 3, 10001 repeats row 1
        // and S100 repeats row 2, while 99999 matches neither and fails in the lookup.
        writeRow(1, {"MS", "10001", "GAUZE", "1", "45", "45", "CSR"});
        writeRow(2, {"DR", "S100", "DR USE", "1", "1000", "1000"});
        w->mshflexEntry->setRows(4);
        widgets::MsgBoxScript shown;
        shown.answer(vbOK);
        charge(QString::fromLatin1(c.dept), QString::fromLatin1(c.code), 3);
        // An ASSERT, since the checks below read the first box and need it to exist.
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.shown().at(0).text, QString::fromLatin1(c.text));
        EXPECT_EQ(shown.shown().at(0).title, u"Notification");
        // 0x70 keeps only the icon bits of a message box style (vbInformation is 0x40), so the
        // buttons play no part in the comparison.
        EXPECT_EQ(shown.shown().at(0).style & 0x70, c.icon);
        // A refused code must not leave a price behind in its row.
        EXPECT_EQ(at(3, ColAmount), QString());
    }
}

TEST_F(Entry, ADoctorsFeeComesFromTheFeeList)
{
    // Queued before charge(), because the fee list opens while the Return on the item code is
    // still being handled.
    modal.then([](QDialog *dialog) {
        auto *d = qobject_cast<charges::frmDoctorsFee *>(dialog);
        // ASSERT_TRUE leaves only this lambda; the cell checks after charge() still run.
        ASSERT_TRUE(d);
        d->mshFlexDoctorsFee->setRow(1);
        QTest::keyClick(d->mshFlexDoctorsFee, Qt::Key_Return);
    });
    charge(QStringLiteral("MD"), QStringLiteral("D1"));
    EXPECT_EQ(at(1, ColItem), u"D1");
    // The description is the doctor's name, last name first, and not the NORMAL DELIVERY text of
    // the fee row.
    EXPECT_EQ(at(1, ColDescription), u"REYES, JOSE");
    EXPECT_EQ(at(1, ColUnitPrice), u"8000");
    EXPECT_EQ(at(1, ColAmount), u"8000");
    EXPECT_EQ(at(1, ColARCode), QString()); // doctors' fees carry no AR code
}

TEST_F(Entry, QuantityUnitPriceAndAmountRules)
{
    struct Case
    {
        const char *name;
        int col;
        // A null text means the entry is accepted without a box. The last three are the cells
        // afterwards, whether the entry was taken or refused.
        const char *typed, *text, *qty, *price, *amount;
    };
    // Each case starts from 2 x 45 = 90. An accepted quantity or price works the amount out again
    // (3 x 45 = 135, 2 x 50 = 100), an accepted amount of 95 stands beside an unchanged quantity
    // and price, and a refused entry leaves 2, 45 and 90.
    const Case cases[] = {
        {.name = "quantity",
         .col = ColQty,
         .typed = "3",
         .text = nullptr,
         .qty = "3",
         .price = "45",
         .amount = "135"},
        {.name = "zero quantity",
         .col = ColQty,
         .typed = "0",
         .text = "Quantity should be greater than zero(0)!",
         .qty = "2",
         .price = "45",
         .amount = "90"},
        {.name = "decimal quantity",
         .col = ColQty,
         .typed = "1.5",
         .text = "You are only allowed to enter whole number for quantity.",
         .qty = "2",
         .price = "45",
         .amount = "90"},
        {.name = "unit price below the looked-up price",
         .col = ColUnitPrice,
         .typed = "40",
         .text = "Unit Price should be greater >= 45",
         .qty = "2",
         .price = "45",
         .amount = "90"},
        {.name = "higher unit price",
         .col = ColUnitPrice,
         .typed = "50",
         .text = nullptr,
         .qty = "2",
         .price = "50",
         .amount = "100"},
        {.name = "zero amount",
         .col = ColAmount,
         .typed = "0",
         .text = "Amount should be greater than zero(0).",
         .qty = "2",
         .price = "45",
         .amount = "90"},
        {.name = "amount below quantity x price",
         .col = ColAmount,
         .typed = "80",
         .text = "Total Amount should be greater than or equal to QTY * Unit Price!",
         .qty = "2",
         .price = "45",
         .amount = "90"},
        {.name = "higher amount",
         .col = ColAmount,
         .typed = "95",
         .text = nullptr,
         .qty = "2",
         .price = "45",
         .amount = "95"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->InitEntryGrid();
        // The last value fills column 10, the looked-up price. The unit price is held against it,
        // so 40 is refused and 50 is taken.
        writeRow(1, {"MS", "10001", "GAUZE", "2", "45", "90", "CSR", "", "", "45"});
        widgets::MsgBoxScript shown;
        if (c.text)
            shown.answer(vbOK);
        go(1, c.col);
        enter(QString::fromLatin1(c.typed));
        // The whole list is compared, so a missing box and an extra one both fail.
        EXPECT_EQ(shown.texts(),
                  c.text ? QStringList {QString::fromLatin1(c.text)} : QStringList {});
        EXPECT_EQ(at(1, ColQty), QString::fromLatin1(c.qty));
        EXPECT_EQ(at(1, ColUnitPrice), QString::fromLatin1(c.price));
        EXPECT_EQ(at(1, ColAmount), QString::fromLatin1(c.amount));
    }
}

TEST_F(Entry, PlainOxygenIsChargedByTheQuantityTyped)
{
    // Quantity and amount start blank, with 10 as both the unit price and the looked-up price.
    writeRow(1, {"OX", "O1", "OXYGEN", "", "10", "", "", "", "", "10"});
    widgets::MsgBoxScript shown;
    // No is the answer that leads to the plain charge: 3 x 10 = 30, with the oxygen mark at 0.
    shown.answer(vbNo);
    go(1, ColQty);
    enter(QStringLiteral("3"));
    ASSERT_EQ(shown.shown().size(), 1);
    EXPECT_EQ(shown.shown().at(0).text, u"Is this a PSI Oxygen?");
    EXPECT_EQ(shown.shown().at(0).title, u"Confirmation");
    EXPECT_EQ(at(1, ColQty), u"3");
    EXPECT_EQ(at(1, ColAmount), u"30");
    EXPECT_EQ(at(1, ColOxygenMark), u"0");
}

} // namespace
