// Save of Post Charges against a second workstation: what Billing or another nurse changes while
// this save's questions are open (stock taken, account closed or cleared, bill run up to the
// credit line) is found inside the save's transaction, refused with the words the earlier checks
// use, and nothing of the save is written.
#include "charges/charge_writes.h"
#include "core/load_settings.h"
#include "post_fixture.h"

#include <functional>

namespace {

using widgets::vbOK;
using widgets::vbYes;

// Shared pattern of the tests: set the rows, reopen the window, fill one gauze row, queue the
// answers, then click Command1[0]. The callback handed to validateAs runs while the validation
// dialog is open, so the other workstation's change lands after the first checks and before the
// write.
class PostRecheck : public PostTest
{
protected:
    void SetUp() override
    {
        PostTest::SetUp();
        // The tests count from 120: a save of 100 elsewhere leaves 20, too few for a row of 100
        // and exactly enough for a row of 20.
        fixture.connection().execute(QStringLiteral(
            "UPDATE INVENTORY..tbInvLocationStock SET OnHand = 120 WHERE ItemID = '10001'"));
        // A numeric admission number: only those have their credit line checked.
        ward.admission(QStringLiteral("24001"), QStringLiteral("H001"),
                       {{"RoomID", "DR-1"}, {"AccountNum", "H001"}});
        openAdmission();
    }

    void openAdmission() { open(QStringLiteral("24001")); }

    // Another nurse's save of `quantity` gauze for the same mother, on her own workstation.
    void gauzeTakenElsewhere(int quantity)
    {
        // The other save is committed before the callback returns, so this window's write meets
        // the lowered stock and not a transaction still open.
        onSecondWorkstation([&] {
            data::Transaction transaction(core::db());
            charges::ChargePosting who;
            who.HospNum = QStringLiteral("H001");
            who.IDNum = QStringLiteral("24001");
            who.Room = QStringLiteral("DR-1");
            who.PatientType = QStringLiteral("I");
            who.StationID = who.ChargeStation = QStringLiteral("DR");
            who.UserID = QStringLiteral("N102");
            who.TransDate = charges::ServerTimeText();
            charges::ChargeLine line;
            line.Dept = QStringLiteral("MS");
            line.Item = QStringLiteral("10001");
            line.Qty = QString::number(quantity);
            line.Amount = QString::number(quantity * 45);
            line.Location = QStringLiteral("CSR");
            // C0999D differs from the C1234D this window would draw, which lets the stock card
            // checks tell the two saves apart.
            charges::AppendStockLine(who, line, QStringLiteral("C0999D"), QStringLiteral("CS"));
            transaction.commit();
        });
    }

    void elsewhere(const char *sql)
    {
        onSecondWorkstation([&] { core::db().execute(QString::fromLatin1(sql)); });
    }

    double onHand()
    {
        return value(QStringLiteral(
                         "SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE ItemID = '10001'"))
            .toDouble();
    }
};

// Each case posts the same 100 gauze at 45, 4500 in amount, and differs in the stock setting and
// in what happens during the validation. The cases share one database, so the end of the loop must
// undo whatever a case wrote.
TEST_F(PostRecheck, WhatChangedDuringTheQuestionsIsFoundAtTheWrite)
{
    struct Case
    {
        const char *name;
        bool stockChecked; // AllowZeroOnHand
        std::function<void()> meanwhile;
        QString refusal; // "" : the save posts
        // Compared for refusals; the posting case leaves it 0.
        int style;
        double onHand; // of the gauze afterwards
    };
    // Gauze afterwards: 120 - 100 = 20 when this save is refused, 120 - 100 - 100 = -80 when both
    // post, and 120 when the other workstation touches no stock.
    const Case cases[] = {
        {"the stock taken by another workstation", true, [&] { gauzeTakenElsewhere(100); },
         QStringLiteral("Stock of GAUZE is not enough for the quantity entered. Remaining stock "
                        "is: 20"),
         widgets::vbInformation, 20},
        {"the same without the stock check: both take, the stock goes below zero", false,
         [&] { gauzeTakenElsewhere(100); }, QString(), 0, -80},
        {"the account closed by Billing", true,
         [&] {
             elsewhere("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2024-03-15' WHERE "
                       "IDNum = '24001'");
         },
         QStringLiteral("The patient's account has already been closed. \r\n\r\nIf you have "
                        "transactions to make, please notify the Billing staff immediately for "
                        "further instructions."),
         widgets::vbExclamation, 120},
        {"the station's department cleared", true,
         [&] {
             elsewhere("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentID, "
                       "ClearDate) VALUES ('24001', 'DR', '2024-03-15')");
         },
         QStringLiteral("Patient is already cleared by (DR Department). If you have charges to "
                        "make, notify the Billing staff immediately for further instructions."),
         widgets::vbInformation, 120},
        {"the bill run up to the credit line", true,
         [&] {
             // The line of 10000 less 5999.5 leaves 4000.5, below the 4500 of this save. Before
             // this row is added the 4500 fits, so the questions are reached.
             elsewhere("INSERT INTO BILLING..tbBillDailyBill (IDNum, Amount) VALUES ('24001', "
                       "5999.5)");
         },
         QStringLiteral("Credit amount not enough. Remaining credit balance is 4000.5."),
         widgets::vbInformation, 120},
    };
    fixture.insert(QStringLiteral("PATIENT_DATA..tbPatient2"),
                   {{"IDNum", "24001"}, {"CreditLine", 10000}, {"OKeyDR", 1}});
    setupSwitch("CheckCredLim", QStringLiteral("1"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hospitalSetting("AllowZeroOnHand", c.stockChecked ? 1 : 0);
        // AllowZeroOnHand is read when the window loads, so it has to be reopened after the
        // setting changes.
        w->unload();
        openAdmission();
        stockRow(1, "MS", "10001", "GAUZE", "100", "45", "4500", "CSR");
        widgets::MsgBoxScript shown;
        // Yes goes to the confirmation and OK to the refusal. A save that posts leaves the second
        // answer unused.
        shown.answer(vbYes).answer(vbOK);
        // Queued before the click, because the click runs the whole save, dialogs included, before
        // it returns.
        validateAs(QStringLiteral("N101"), QString(), c.meanwhile);
        w->Command1[0]->click();

        // Proves that the validation dialog came up and the change was made; a refusal by an
        // earlier check would leave it queued.
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(onHand(), c.onHand);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(shown.shown().size(), 1); // the confirmation only
            EXPECT_EQ(counter(), 1235);
        } else {
            // Stops here on a wrong count, since the lines below index the second box.
            ASSERT_EQ(shown.shown().size(), 2);
            EXPECT_EQ(shown.shown()[1].text, c.refusal);
            EXPECT_EQ(shown.shown()[1].style, c.style);
            EXPECT_EQ(shown.shown()[1].title, QStringLiteral("Notification"));
            EXPECT_EQ(counter(), 1234) << "the number is not used";
            // The first case's other nurse has her own stock card row, so it is left out of the
            // count.
            EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                                    QStringLiteral("RefNum <> 'C0999D'")),
                      0);
            EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChargePrint")), 0);
            EXPECT_EQ(at(1, charges::ColQty), QStringLiteral("100")) << "the grid is kept";
            EXPECT_TRUE(w->Command1[0]->isEnabled());
            EXPECT_FALSE(core::app().SlipNumberDrawn);
        }
        // Back as it was for the next case.
        fixture.connection().execute(QStringLiteral(
            "UPDATE INVENTORY..tbInvLocationStock SET OnHand = 120 WHERE ItemID = '10001'"));
        // Rows left behind would spoil later cases: the posted case's stock card would break the
        // next count of 0, and a clearance would refuse the saves after it.
        for (const char *table :
             {"INVENTORY..tbInvStockCard", "BILLING..tbBillDailyBill", "STATION..tbDRChargePrint",
              "STATION..tbNurseDepartmentClearance"})
            fixture.connection().execute(
                QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        fixture.connection().execute(QStringLiteral(
            "UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IDNum = '24001'"));
        // The posted case moved the counter to 1235, while the refusals after it expect 1234.
        fixture.connection().execute(
            QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = 1234"));
    }
}

// A post whose slip number would not fit its 20 characters is refused with the message and
// writes nothing: at the save's checks when the counter is already there, inside the write
// when another workstation's post takes the last number that fits during the questions.
TEST_F(PostRecheck, ASlipNumberPastItsColumnIsRefusedAndNothingIsWritten)
{
    // C, 19 digits and D make 21 characters. The number before it, 999999999999999999, has 18
    // digits and makes exactly 20.
    const QString refusal = QStringLiteral(
        "The next charge slip number, C1000000000000000000D, has more than the 20 characters a "
        "charge slip number can have. Nothing was posted. Please notify your IT department to "
        "set the charge slip counter.");
    const struct
    {
        const char *name;
        const char *counter;
        bool duringQuestions;
    } cases[] = {{"at the save's checks", "1000000000000000000", false},
                 {"inside the write", "999999999999999999", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fixture.connection().execute(
            QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = ?"),
            {QString::fromLatin1(c.counter).toLongLong()});
        w->unload();
        openAdmission();
        stockRow(1, "MS", "10001", "GAUZE", "2", "45", "90", "CSR");
        widgets::MsgBoxScript shown;
        // With the counter already too high the save stops before its questions, so no validation
        // is queued; one left waiting would fail the pending check.
        if (c.duringQuestions) {
            shown.answer(vbYes).answer(vbOK);
            validateAs(QStringLiteral("N101"), QString(), [this] {
                // Moves the counter from 999999999999999999, which still fits, to
                // 1000000000000000000, which does not, after the first checks have passed.
                elsewhere("UPDATE STATION..tbDRChargeSlip SET Chargeslip = Chargeslip + 1");
            });
        } else {
            shown.answer(vbOK);
        }
        w->Command1[0]->click();

        EXPECT_EQ(modal.pending(), 0);
        ASSERT_FALSE(shown.shown().isEmpty());
        EXPECT_EQ(shown.shown().size(), c.duringQuestions ? 2 : 1) << "no question before it";
        EXPECT_EQ(shown.shown().last().text, refusal);
        EXPECT_EQ(shown.shown().last().style, widgets::vbCritical);
        EXPECT_EQ(shown.shown().last().title, QStringLiteral("Notification"));
        // Read as a 64-bit value because counter() goes through toInt(), which cannot hold 19
        // digits.
        EXPECT_EQ(
            value(QStringLiteral("SELECT Chargeslip FROM STATION..tbDRChargeSlip")).toLongLong(),
            1000000000000000000LL)
            << "the number is not used";
        // The other workstation moves just the counter here, so the tables must be empty with no
        // row to leave out.
        for (const char *table :
             {"INVENTORY..tbInvStockCard", "BILLING..tbBillDailyBill", "STATION..tbDRChargePrint"})
            EXPECT_EQ(fixture.count(QString::fromLatin1(table)), 0) << table;
        EXPECT_EQ(onHand(), 120);
        EXPECT_EQ(at(1, charges::ColQty), QStringLiteral("2")) << "the grid is kept";
        EXPECT_TRUE(w->Command1[0]->isEnabled());
    }
}

// The boundary of the stock check: 120 less the 100 taken elsewhere leaves 20, and a row of 20
// must still post. A recheck that refused an equal quantity would fail here.
TEST_F(PostRecheck, ThePostTakesWhatIsLeftToTheLastUnit)
{
    // With the stock check off the save would post whatever was left, and the boundary would not
    // be tested.
    hospitalSetting("AllowZeroOnHand", 1);
    w->unload();
    openWindow();
    stockRow(1, "MS", "10001", "GAUZE", "20", "45", "900", "CSR");
    boxes.answer(vbYes);
    validateAs(QStringLiteral("N101"), QString(), [&] { gauzeTakenElsewhere(100); });
    w->Command1[0]->click();
    EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(onHand(), 0);
    // Looked up by this save's own slip number, so the other nurse's row of 100 under C0999D is
    // not the one read.
    EXPECT_EQ(value(QStringLiteral("SELECT Quantity FROM INVENTORY..tbInvStockCard WHERE RefNum = "
                                   "'C1234D'"))
                  .toDouble(),
              20);
}

} // namespace
