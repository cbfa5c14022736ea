// The inventory road of the item-code column: typed and picked items, each refusal and question
// with its text, icon and title, prices (in/out, company), the formulary, repeats, duplicates,
// dosages and the zero-amount closing check.
#include "charge_fixture.h"
#include "components/pick_list_dialog.h"
#include "core/app_state.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"

#include <QLineEdit>
#include <QTest>

namespace {

using widgets::vbCritical;
using widgets::vbExclamation;
using widgets::vbInformation;
using widgets::vbNo;
using widgets::vbOK;
using widgets::vbYes;

// Enters department and item code in the charge grid and checks what the look-up makes of them. An
// accepted item fills name, quantity, prices and location on its row; a refused one shows a
// message and leaves the name empty. Settings on the shared application state steer the outcome
// and are changed after the window is open. Pick-lists and message boxes appear while a key is
// being handled, so their steps and answers must be queued before the code is entered.
class InventoryRoad : public ChargeTest
{
protected:
    void SetUp() override
    {
        ChargeTest::SetUp();
        // 10003 has a price but nothing on hand, and 10004 has stock but is inactive, which Status
        // 1 stands for. Each can therefore be refused for one reason only.
        stockItem(QStringLiteral("CSR"), QStringLiteral("10003"), QStringLiteral("CLAMP"), 20, 0);
        stockItem(QStringLiteral("CSR"), QStringLiteral("10004"), QStringLiteral("OLD GLOVES"), 5,
                  10, {{"Status", 1}});
        fixture.insert(QStringLiteral("INVENTORY..tbInvDosage"),
                       {{"DosageID", "Q6"}, {"Description", "EVERY 6 HOURS"}, {"Frequency", 4}});
    }
    core::AppState &state() { return core::app(); }
    // Department `dept` on row 1, then `code` in the item column.
    void item(const QString &dept, const QString &code)
    {
        go(1, 1);
        enter(dept);
        enter(code);
    }
    // Picks `code` from the drug pick-list when it opens.
    void pickFromList(const QString &code)
    {
        modal.then([code](QDialog *dialog) {
            auto *list = qobject_cast<components::frmPickList *>(dialog);
            ASSERT_TRUE(list);
            list->txtSearch->setText(code);
            QTest::keyClick(list->txtSearch, Qt::Key_Return);
        });
    }
};

TEST_F(InventoryRoad, ATypedCodeFillsTheRow)
{
    open();
    item(QStringLiteral("MS"), QStringLiteral("10001"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(at(1, 2), u"10001");
    EXPECT_EQ(at(1, 3), u"GAUZE");
    // The quantity starts at 1, so the amount equals the unit price of 45 until another quantity
    // is typed.
    EXPECT_EQ(at(1, 4), u"1");
    EXPECT_EQ(at(1, 5), u"45");
    EXPECT_EQ(at(1, 6), u"45");
    // The department decides where the stock comes from: MS draws on CSR, while PH in the next
    // test draws on PHA.
    EXPECT_EQ(at(1, 7), u"CSR");
    EXPECT_EQ(at(1, 8), u"AR-MS");
    EXPECT_EQ(at(1, 10), u"45");
    // The cursor now waits on the quantity, the next thing to type.
    EXPECT_EQ(w->mshflexEntry->col(), 4);
}

TEST_F(InventoryRoad, APickedNameFillsTheRowAndAppendsTheDescription)
{
    open();
    state().NursingSettings.AppendDrugDescCharge = true;
    go(1, 1);
    enter(QStringLiteral("PH"));
    pickFromList(QStringLiteral("OXY"));
    // OXY is no item code, so entering it opens the pick-list. The row then gets the code of the
    // picked item, 20001, and not the typed text.
    enter(QStringLiteral("OXY"));
    EXPECT_EQ(at(1, 2), u"20001");
    // With the setting on, the description PC is added behind the drug name.
    EXPECT_EQ(at(1, 3), u"OXYTOCIN PC");
    EXPECT_EQ(at(1, 6), u"150.25");
    EXPECT_EQ(at(1, 7), u"PHA");
}

TEST_F(InventoryRoad, Refusals)
{
    struct Case
    {
        const char *code;
        // Goes into AllowZeroOnHand. Despite that name, the case that turns it on is the one where
        // an item without stock is refused.
        bool zeroOnHandCheck;
        const char *text;
        int style;
    };
    const Case cases[] = {
        {"99999", false, "Code does not exist.", vbInformation},
        {"10004", false, "Record is inactive. Please check build file of items.", vbExclamation},
        {"10003", true, "CLAMP has no stocks left. The system can't process the specified item.",
         vbCritical},
    };
    open();
    for (const Case &c : cases) {
        state().HospitalSettings.AllowZeroOnHand = c.zeroOnHandCheck;
        // Clears the row left by the case before, so that an empty name below is the result of
        // this refusal.
        w->InitEntryGrid();
        widgets::MsgBoxScript shown;
        shown.answer(vbOK);
        item(QStringLiteral("MS"), QString::fromLatin1(c.code));
        ASSERT_EQ(shown.shown().size(), 1) << c.code;
        EXPECT_EQ(shown.shown().at(0).text, QString::fromLatin1(c.text));
        EXPECT_EQ(shown.shown().at(0).style, c.style);
        EXPECT_EQ(shown.shown().at(0).title, u"Notification");
        EXPECT_EQ(at(1, 3), u"");
        // The cursor stays in the item column so that another code can be typed at once.
        EXPECT_EQ(w->mshflexEntry->col(), 2);
    }
}

TEST_F(InventoryRoad, AClosedPickListEndsTheKeyWithAnEmptyEditor)
{
    open();
    go(1, 1);
    enter(QStringLiteral("MS"));
    modal.then([](QDialog *dialog) { dialog->reject(); });
    // Entering 0 opens the pick-list as well. Closing it without a pick is no error: no message
    // appears and the typed 0 is gone from the editor.
    enter(QStringLiteral("0"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(at(1, 2), u"");
    EXPECT_EQ(w->txtEntry->text(), u"");
    EXPECT_EQ(w->mshflexEntry->col(), 2);
}

TEST_F(InventoryRoad, DuplicateInTheSameDepartment)
{
    open();
    item(QStringLiteral("MS"), QStringLiteral("10001"));
    // Entering the quantity finishes row 1, so the same code on row 2 meets a complete charge of
    // the same department.
    enter(QStringLiteral("1"));
    go(2, 1);
    enter(QStringLiteral("MS"));
    // KEEP is put in the name column so that the check at the end can see the refusal clear it. An
    // untouched empty cell would prove nothing.
    writeRow(2, {"MS", "", "KEEP"});
    boxes.answer(vbOK);
    enter(QStringLiteral("10001"));
    EXPECT_EQ(boxes.texts(),
              QStringList {QStringLiteral("Can't charge the same Medicine/Supply.")});
    EXPECT_EQ(at(2, 3), u"");
}

TEST_F(InventoryRoad, PricesByPatientAndCompany)
{
    // A second visit that is charged the other selling price, 55 where the default visit pays 45.
    // Its account is a company, which the company price further down needs.
    ward.patient(QStringLiteral("H009"), QStringLiteral("LIM"))
        .admission(QStringLiteral("V009B"), QStringLiteral("H009"), {{"AccountNum", "COMPANY1"}});
    fixture.insert(QStringLiteral("INVENTORY..tbInvCompanyPrice"),
                   {{"ItemID", "10001"}, {"LocationID", "CSR"}, {"CompanyPrice", 40}});
    open();
    // The parameter is on from the first item, so the 45 below shows that it does not change the
    // price of an inpatient.
    state().Parameters.applyRow(QStringLiteral("DRSupplyRateBasePType"), QStringLiteral("1"));
    item(QStringLiteral("MS"), QStringLiteral("10001"));
    EXPECT_EQ(at(1, 5), u"45"); // an inpatient always takes the inpatient price
    open(QStringLiteral("V009B"), QStringLiteral("H009"));
    item(QStringLiteral("MS"), QStringLiteral("10001"));
    EXPECT_EQ(at(1, 5), u"55");
    // The company price of 40 now replaces the 55, in the unit price and in column 10 alike.
    state().HospitalSettings.IsCompanyPrice = true;
    w->InitEntryGrid();
    item(QStringLiteral("MS"), QStringLiteral("10001"));
    EXPECT_EQ(at(1, 5), u"40");
    EXPECT_EQ(at(1, 10), u"40");
    // An item without a company price keeps its selling price, not the last one found.
    w->InitEntryGrid();
    item(QStringLiteral("MS"), QStringLiteral("10002"));
    EXPECT_EQ(at(1, 5), u"22.5");
}

TEST_F(InventoryRoad, OutsideTheFormulary)
{
    // The membership is written before open(), so the window finds it on the patient's record from
    // the start.
    fixture.connection().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET "
                                                "PHICMembership = 'M' WHERE IDNum = 'A001'"));
    open();
    state().Parameters.applyRow(QStringLiteral("CheckPNF"), QStringLiteral("1"));
    boxes.answer(vbNo);
    item(QStringLiteral("PH"), QStringLiteral("20001"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, u"Item is not under PNF list. Would you like to continue?");
    EXPECT_EQ(boxes.shown().at(0).title, u"Confirmation");
    EXPECT_EQ(at(1, 3), u"");
    // With this parameter on there is no choice any more: the question turns into a plain notice,
    // which is answered with OK.
    state().Parameters.applyRow(QStringLiteral("NoPNFByPass"), QStringLiteral("1"));
    boxes.answer(vbOK);
    // The code can be entered without going back to the row, because the No above left the cursor
    // in the item column.
    enter(QStringLiteral("20001"));
    EXPECT_EQ(boxes.shown().last().text, u"Item is not under PNF list.");
    // Central supply items are not questioned.
    go(1, 1);
    enter(QStringLiteral("MS"));
    enter(QStringLiteral("10001"));
    EXPECT_EQ(at(1, 3), u"GAUZE");
}

TEST_F(InventoryRoad, DosagePickSetsQuantityAndAmount)
{
    open();
    state().Parameters.applyRow(QStringLiteral("DRShowDosagePostMedicines"), QStringLiteral("1"));
    // The dosage list opens while the item is still being entered, so its steps are queued ahead
    // of item().
    modal.then([](QDialog *dialog) {
        auto *list = qobject_cast<components::frmPickList *>(dialog);
        ASSERT_TRUE(list);
        list->txtSearch->setText(QStringLiteral("Q6"));
        QTest::keyClick(list->txtSearch, Qt::Key_Return);
    });
    item(QStringLiteral("PH"), QStringLiteral("20001"));
    EXPECT_EQ(at(1, charges::ColDosage), u"Q6");
    // The quantity comes from the dosage's frequency: Q6 has 4, and 4 x 150.25 gives the amount of
    // 601.
    EXPECT_EQ(at(1, 4), u"4");
    EXPECT_EQ(at(1, 6), u"601");

    // Cancelled with no dosage on the row: refused.
    w->InitEntryGrid();
    modal.then([](QDialog *dialog) { dialog->reject(); });
    boxes.answer(vbOK);
    item(QStringLiteral("PH"), QStringLiteral("20001"));
    EXPECT_EQ(boxes.texts().last(),
              u"DOSAGE ID for OXYTOCIN is empty. The system can't process the specified item.");
    EXPECT_EQ(w->mshflexEntry->col(), 2);
}

TEST_F(InventoryRoad, AZeroPriceIsRefusedWhileAmountsAreHidden)
{
    stockItem(QStringLiteral("CSR"), QStringLiteral("10009"), QStringLiteral("FREE"), 0, 10);
    open();
    boxes.answer(vbOK);
    item(QStringLiteral("MS"), QStringLiteral("10009"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              u"Record(s) indicate that the amount of the item is "
              u"zero! \r\nPlease contact EDP for further assistance.");
    EXPECT_EQ(boxes.shown().at(0).style, vbCritical);
    // This refusal goes further than the others: department and code are cleared too and the
    // cursor returns to column 1, so the row is started again.
    EXPECT_EQ(at(1, 0), u"");
    EXPECT_EQ(at(1, 2), u"");
    EXPECT_EQ(w->mshflexEntry->col(), 1);
    // With amounts shown the user can see the zero, and the same item is accepted.
    state().HospitalSettings.IsShowAmount = true;
    go(1, 1);
    enter(QStringLiteral("MS"));
    enter(QStringLiteral("10009"));
    EXPECT_EQ(at(1, 3), u"FREE");
}

// A supply whose selling price is Null has no price, as an item without a rate has none: its
// unit price stays empty and the quantity says so. A price of 0 is a price.
TEST_F(InventoryRoad, AnItemWithoutSellingPriceSaysSoAtItsQuantity)
{
    // The empty QVariant stores Null in the inpatient price in place of the 0 passed as the price.
    // Item 10009 keeps a real 0, which makes the pair differ in just this point.
    stockItem(QStringLiteral("CSR"), QStringLiteral("10010"), QStringLiteral("CORD CLAMP"), 0, 10,
              {{"SellingPriceIn", QVariant()}});
    stockItem(QStringLiteral("CSR"), QStringLiteral("10009"), QStringLiteral("FREE"), 0, 10);
    open();
    // Amounts must be shown here, since an item priced at 0 is refused at once while they are
    // hidden.
    state().HospitalSettings.IsShowAmount = true;
    item(QStringLiteral("MS"), QStringLiteral("10010"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(at(1, 3), u"CORD CLAMP");
    EXPECT_EQ(at(1, charges::ColUnitPrice), u"");
    ASSERT_EQ(w->mshflexEntry->col(), charges::ColQty);
    expectQuantityRefusedForMissingPrice(QStringLiteral("1"));

    w->InitEntryGrid();
    item(QStringLiteral("MS"), QStringLiteral("10009"));
    EXPECT_EQ(at(1, charges::ColUnitPrice), u"0");
    enter(QStringLiteral("2"));
    // The one box counted is the refusal of the first item's quantity. The item priced at 0 adds
    // none, and its amount is 2 x 0 = 0.
    EXPECT_EQ(boxes.shown().size(), 1) << "nothing more is said";
    EXPECT_EQ(at(1, charges::ColQty), u"2");
    EXPECT_EQ(at(1, charges::ColAmount), u"0");
}

} // namespace
