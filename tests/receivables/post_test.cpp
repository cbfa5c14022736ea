// Save of the Receivable Update: refusals in order with nothing written; one stock row and one
// charge row posted under "C57D" with the late-charge mark; a used number skipped; a visit's
// lines on the outpatient bill; a failure at any write or an invoice since the pick leaving no
// row and the counter as it was.
#include "charges/charge_writes.h"
#include "core/app_state.h"
#include "core/load_settings.h"
#include "database/embedded_backend.h"
#include "platform/widgets/flex_grid.h"
#include "receivable_fixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using widgets::vbNo;
using widgets::vbOK;
using widgets::vbYes;

// Compared character by character with what the window shows, so the \n\r in the middle has to
// stay in that order.
const QString confirmation
    = QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the "
                     "Department Code and the Item Code of the Procedure/Item.\n\rDo you want to "
                     "proceed in saving this charge(s)?");

// SetUp opens the window but picks no account, since the tests need different ones. They start
// with the slip counter at 57 and the late-charge mark of A001 at 1.
class Post : public ReceivableTest
{
protected:
    void SetUp() override
    {
        ReceivableTest::SetUp();
        open();
    }

    void twoRows()
    {
        // A stock line and a service line, so that one save writes both to the stock card and to
        // the bill. The empty seventh value in row 2 keeps AR-DR in column 8.
        writeRow(1, {"MS", "10001", "GAUZE", "2", "45", "90", "CSR", "AR-MS"});
        writeRow(2, {"DR", "P100", "DELIVERY FEE", "1", "5000", "5000", "", "AR-DR"});
    }

    void expectNothingPosted()
    {
        // Holds only for a test that put no rows of its own into these four tables and left the
        // counter at 57. The mark still at 1 shows that the patient's record was not updated
        // either, as a completed save sets it to 0.
        EXPECT_EQ(counter(), 57);
        for (const char *table : {"INVENTORY..tbInvStockCard", "BILLING..tbBillDailyBill",
                                  "BILLING..tbBillOPDailyOut", "STATION..tbDRChargePrint"})
            EXPECT_EQ(fixture.count(QLatin1String(table)), 0) << table;
        EXPECT_EQ(value(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient WHERE "
                                       "IDNum = 'A001'"))
                      .toInt(),
                  1);
        // The save button has to come back after a refusal, so that the user can correct the lines
        // and try again.
        EXPECT_TRUE(w->Command1[0]->isEnabled());
    }
};

TEST_F(Post, PostsStockAndChargeRowsUnderOneNumberAndMarksTheLateCharges)
{
    searchAndPick(QStringLiteral("A001"));
    twoRows();
    // The answer and the access code are prepared before the click, because click() returns only
    // when the whole save is over.
    boxes.answer(vbYes);
    validateAs(QStringLiteral("N101"));
    w->Command1[0]->click();
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(boxes.shown().at(0).text, confirmation);
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Important Message"));
    // The counter holds the next number to use: 57 gives C57D, and 58 is left for the next slip.
    EXPECT_EQ(counter(), 58);
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                            QStringLiteral("RefNum = 'C57D' AND IDNum = 'A001' AND ItemID = "
                                           "'10001' AND Quantity = 2")),
              1);
    EXPECT_EQ(fixture.count(QStringLiteral("BILLING..tbBillDailyBill"),
                            QStringLiteral("RefNum = 'C57D' AND RevenueID = 'DR' AND ItemID = "
                                           "'P100' AND UserID = 'N101' AND PatientType = 'I'")),
              1);
    // The save has two lines but leaves one row here.
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChargePrint")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient WHERE IDNum "
                                   "= 'A001'"))
                  .toInt(),
              0);
    // The window is reset with the header kept; the list shows the posted lines.
    EXPECT_EQ(w->mshflexEntry->rows(), 2);
    // Of the two rows left, one is the heading and the other a blank line ready for the next
    // charge.
    EXPECT_EQ(at(1, 1), QString());
    EXPECT_EQ(w->txtId->text(), QStringLiteral("A001"));
    EXPECT_TRUE(w->Command1[0]->isEnabled());
    EXPECT_TRUE(w->mshflexList->isEnabled());
    // This flag lives in the shared application state, so it must not stay set once the save is
    // over.
    EXPECT_FALSE(core::app().SlipNumberDrawn);
}

TEST_F(Post, AUsedNumberIsSkippedAndAVisitPostsToTheOutpatientBill)
{
    // Another account already holds C57D, so the save passes over 57, posts under C58D and leaves
    // the counter at 59.
    fixture.insert(QStringLiteral("BILLING..tbBillOPDailyOut"),
                   {{"IDNum", "X1"}, {"RefNum", "C57D"}, {"ItemID", "OLD"}});
    searchAndPick(QStringLiteral("V004B"), 1);
    writeRow(1, {"DR", "P100", "DELIVERY FEE", "1", "5000", "5000"});
    boxes.answer(vbYes);
    validateAs(QStringLiteral("N101"));
    w->Command1[0]->click();
    EXPECT_EQ(counter(), 59);
    EXPECT_EQ(fixture.count(QStringLiteral("BILLING..tbBillOPDailyOut"),
                            QStringLiteral("RefNum = 'C58D' AND IDNum = 'V004B' AND PatientType "
                                           "= 'O' AND RoomID = 'ER/OPD'")),
              1);
    // A visit carries its late-charge mark in tbOutPatient, while an admission such as A001 has it
    // in tbPatient.
    EXPECT_EQ(value(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbOutPatient WHERE "
                                   "IDNum = 'V004B'"))
                  .toInt(),
              0);
}

TEST_F(Post, RefusalsInOrderWriteNothing)
{
    struct Case
    {
        const char *name;
        QList<QStringList> rows;
        // The answers for the boxes of this case, in the order they appear.
        QList<int> answers;
        QString text;
        int style;
        QString title;
    };
    const QString notification = QStringLiteral("Notification");
    // Each case must end at one box. In "incomplete", row 2 stops after the quantity, so its price
    // and amount are blank. Both "contained description" and "not confirmed" get as far as the
    // confirmation, and there the answer No ends the save.
    const Case cases[] = {
        {.name = "blank",
         .rows = {},
         .answers = {vbOK},
         .text = "Can't Save a Blank Charge! Enter a Charge first.",
         .style = widgets::vbExclamation,
         .title = notification},
        {.name = "no quantity",
         .rows = {{"MS", "10001", "GAUZE", "", "45", "90", "CSR"}},
         .answers = {vbOK},
         .text = "Please enter quantity to request for GAUZE.",
         .style = widgets::vbInformation,
         .title = notification},
        {.name = "nothing described",
         .rows = {{"MS", "10001", "", "2", "45", "90", "CSR"}},
         .answers = {vbOK},
         .text = "Can't save a blank data! Please enter charges first.",
         .style = widgets::vbExclamation,
         .title = notification},
        {.name = "duplicates",
         .rows = {{"DR", "P100", "DELIVERY FEE", "1", "5000", "5000"},
                  {"DR", "P100", "DELIVERY FEE", "1", "5000", "5000"}},
         .answers = {vbOK},
         .text = "Please double-check list for duplicate items.",
         .style = widgets::vbInformation,
         .title = notification},
        // Keys are compared whole: one description inside another is no duplicate.
        {.name = "contained description",
         .rows
         = {{"DR", "P100", "FEE", "1", "5000", "5000"}, {"DR", "P100", "FEE 80", "1", "80", "80"}},
         .answers = {vbNo},
         .text = confirmation,
         .style = widgets::vbYesNo | widgets::vbInformation,
         .title = "Important Message"},
        {.name = "incomplete",
         .rows = {{"DR", "P100", "DELIVERY FEE", "1", "5000", "5000"}, {"DR", "P200", "CARE", "1"}},
         .answers = {vbOK},
         .text = "Row 2 (CARE) is not complete. Please complete or delete it before saving.",
         .style = widgets::vbInformation,
         .title = notification},
        {.name = "not confirmed",
         .rows = {{"DR", "P100", "DELIVERY FEE", "1", "5000", "5000"}},
         .answers = {vbNo},
         .text = confirmation,
         .style = widgets::vbYesNo | widgets::vbInformation,
         .title = "Important Message"},
    };
    searchAndPick(QStringLiteral("A001"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cutting the grid to two rows drops the second line of an earlier case, and the loop then
        // blanks the line that remains. Without this, a case with fewer rows or cells would be
        // judged on leftovers.
        w->mshflexEntry->setRows(2);
        for (int col = 1; col < 19; ++col)
            w->mshflexEntry->setTextMatrix(1, col, QString());
        for (int r = 0; r < c.rows.size(); ++r)
            writeRow(r + 1, c.rows[r]);
        widgets::MsgBoxScript script;
        for (int answer : c.answers)
            script.answer(answer);
        // No access code is prepared, because every case stops at the confirmation or before it.
        w->Command1[0]->click();
        ASSERT_EQ(script.shown().size(), 1) << script.texts().join(u'|').toStdString();
        EXPECT_EQ(script.shown().at(0).text, c.text);
        // The whole style is compared here, buttons as well as icon.
        EXPECT_EQ(script.shown().at(0).style, c.style);
        EXPECT_EQ(script.shown().at(0).title, c.title);
        // Checked after each case and not once at the end, so the trace names the case that wrote
        // something.
        expectNothingPosted();
    }
}

TEST_F(Post, AFailureAtAnyWriteLeavesNoRowAndTheCounterAsItWas)
{
    // One pass for each write, given as database, table and event. Whichever of them fails, the
    // rows already written in the same save have to go too, and so does the step of the counter.
    const std::tuple<const char *, const char *, const char *> writes[]
        = {{"INVENTORY", "tbInvStockCard", "INSERT"},
           {"STATION", "tbDRChargePrint", "INSERT"},
           {"BILLING", "tbBillDailyBill", "INSERT"},
           {"PATIENT_DATA", "tbPatient", "UPDATE"}};
    searchAndPick(QStringLiteral("A001"));
    for (const auto &[db, table, event] : writes) {
        SCOPED_TRACE(table);
        twoRows();
        failOn(QLatin1String(db), QLatin1String(table), QLatin1String(event));
        widgets::MsgBoxScript script;
        // Yes is for the confirmation, OK for the box that reports the failure.
        script.answer(vbYes).answer(vbOK);
        validateAs(QStringLiteral("N101"));
        w->Command1[0]->click();
        ASSERT_EQ(script.shown().size(), 2);
        // The box carries the database's own message first and the advice to the user after it.
        EXPECT_TRUE(script.shown().at(1).text.contains(QStringLiteral("Injected failure")));
        EXPECT_TRUE(script.shown().at(1).text.endsWith(
            QStringLiteral("\r\n\r\nPlease notify your IT department.")));
        // Since each failed pass leaves the counter at 57 and the tables empty, the next pass can
        // expect the same values.
        expectNothingPosted();
        EXPECT_EQ(at(1, 3), QStringLiteral("GAUZE"));
        // A cast to a reference throws when the connection runs on another backend, so the test
        // cannot go on with the trigger still in place.
        auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
        // The trigger is dropped before the next pass; otherwise that pass could fail at this
        // table and never reach its own.
        backend.executeScript(
            QStringLiteral("DROP TRIGGER IF EXISTS %1.injectedFailure;").arg(QLatin1String(db)));
    }
}

// A counter whose next number would not fit the 20 characters of the slip columns, or that holds
// no whole number, is refused before the confirmation and the access code, with the words of Post
// Charges; nothing is written, the counter as it was. (The draw inside the save's transaction
// checks again: the slip-number tests.)
TEST_F(Post, ASlipNumberPastItsColumnIsRefusedBeforeTheQuestions)
{
    struct Case
    {
        const char *name;
        QVariant stored;
        QString text;
    };
    // 10^18 has 19 digits, so with C and D around it the slip number has 21 characters, one too
    // many; an 18-digit number would just fit. -5 is short enough but below 0.
    const Case cases[] = {
        {"past the column", 1000000000000000000LL,
         QStringLiteral("The next charge slip number, C1000000000000000000D, has more than "
                        "the 20 characters a charge slip number can have. Nothing was "
                        "posted. Please notify your IT department to set the charge slip "
                        "counter.")},
        {"negative", -5,
         QStringLiteral("The charge slip counter Chargeslip holds \"-5\", not a whole number from "
                        "0 up, so no charge slip number can be drawn from it. Nothing was posted. "
                        "Please notify your IT department to set the charge slip counter.")},
    };
    // Account and lines are entered once for both cases, which works only because a refusal keeps
    // the grid.
    searchAndPick(QStringLiteral("A001"));
    twoRows();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fixture.connection().execute(
            QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = ?"), {c.stored});
        // The list of dialogs grows through the whole test, so the count is taken just before the
        // click and compared after it.
        const qsizetype dialogs = modal.shownDialogs().size();
        widgets::MsgBoxScript shown;
        // Only one answer is given: a confirmation box would be a second one and fail the count
        // below.
        shown.answer(vbOK);
        w->Command1[0]->click();
        EXPECT_EQ(modal.shownDialogs().size(), dialogs) << "no access code was asked";
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.shown().at(0).text, c.text);
        EXPECT_EQ(shown.shown().at(0).style, widgets::vbCritical);
        EXPECT_EQ(shown.shown().at(0).title, QStringLiteral("Notification"));
        // Compared with the value stored for this case; expectNothingPosted() does not fit here,
        // as it wants the counter at 57.
        EXPECT_EQ(
            value(QStringLiteral("SELECT Chargeslip FROM STATION..tbDRChargeSlip")).toLongLong(),
            c.stored.toLongLong());
        for (const char *table :
             {"INVENTORY..tbInvStockCard", "BILLING..tbBillDailyBill", "STATION..tbDRChargePrint"})
            EXPECT_EQ(fixture.count(QLatin1String(table)), 0) << table;
        EXPECT_EQ(at(1, 3), QStringLiteral("GAUZE")) << "the lines stay for another save";
    }
}

TEST_F(Post, AnAccountInvoicedSinceThePickIsRefused)
{
    searchAndPick(QStringLiteral("A001"));
    twoRows();
    // Added after the pick, so the account was still open when it was chosen and only a check made
    // during the save can find the invoice.
    fixture.insert(QStringLiteral("BILLING..tbBillInvoice"), {{"IDNum", "A001"}});
    // Two answers, because the refusal comes after the user has confirmed.
    boxes.answer(vbYes).answer(vbOK);
    validateAs(QStringLiteral("N101"));
    w->Command1[0]->click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().at(1).text,
              QStringLiteral("Record indicates that the Patient's Account was already been "
                             "invoiced ! \r\n Please contact Accounts Receivable Section.."));
    expectNothingPosted();
}

TEST_F(Post, StockTakenElsewhereSinceTheRowsWereEnteredIsRefused)
{
    hospitalSetting("AllowZeroOnHand", 1);
    // Settings are held in the application state, so they are loaded again after the change and
    // before the account is picked.
    core::LoadSettings();
    // With 120 on hand the 100 entered below is covered. Once the other workstation has taken its
    // 100, only 20 are left and the same line is too much.
    fixture.connection().execute(QStringLiteral(
        "UPDATE INVENTORY..tbInvLocationStock SET OnHand = 120 WHERE ItemID = '10001'"));
    searchAndPick(QStringLiteral("A001"));
    writeRow(1, {"MS", "10001", "GAUZE", "100", "45", "4500", "CSR", "AR-MS"});
    // Another workstation posts 100 of the 120 after this row was entered.
    onSecondWorkstation([] {
        data::Transaction transaction(core::db());
        charges::ChargePosting who;
        who.HospNum = QStringLiteral("H001");
        who.IDNum = QStringLiteral("A001");
        who.PatientType = QStringLiteral("I");
        who.StationID = who.ChargeStation = QStringLiteral("DR");
        who.UserID = QStringLiteral("N102");
        who.TransDate = charges::ServerTimeText();
        charges::ChargeLine line;
        line.Item = QStringLiteral("10001");
        line.Qty = QStringLiteral("100");
        line.Amount = QStringLiteral("4500");
        line.Location = QStringLiteral("CSR");
        // C0999D is far from the C57D this window would draw, so the checks below can tell the two
        // postings apart. The number is given directly, so the counter does not move.
        charges::AppendStockLine(who, line, QStringLiteral("C0999D"), QStringLiteral("CS"));
        // Has to be committed before the save under test, which must find the lowered stock.
        transaction.commit();
    });
    boxes.answer(vbYes).answer(vbOK);
    validateAs(QStringLiteral("N101"));
    w->Command1[0]->click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(
        boxes.shown().at(1).text,
        QStringLiteral("Stock of GAUZE is not enough for the quantity entered. Remaining stock is: "
                       "20"));
    // These checks stand in for expectNothingPosted(), which would fail on the stock row the other
    // workstation posted.
    EXPECT_EQ(counter(), 57);
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                            QStringLiteral("RefNum <> 'C0999D'")),
              0);
    // 120 - 100 = 20: the other posting stands, and the refused line took nothing more.
    EXPECT_EQ(value(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE ItemID "
                                   "= '10001'"))
                  .toDouble(),
              20);
    EXPECT_EQ(value(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient WHERE IDNum "
                                   "= 'A001'"))
                  .toInt(),
              1);
    EXPECT_EQ(at(1, 4), QStringLiteral("100")) << "the grid is kept";
}

} // namespace
