// The drug component's members for returns: the credit line, the memo counter, the issued and
// returned quantities and the list of posted lines.
#include "components/connection_profile.h"
#include "components/drug_item.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "support/test_bases.h"

#include <QSet>
#include <thread>

namespace {

using components::DrugItemLib::clsDrug;
using components::DrugItemLib::StockCardLine;

// Fixture with one medicine (20001, class 20, at PHA) and one supply (21001, class 21, at CSR),
// each starting with 50 on hand. The tests post lines through the drug component and then read the
// stock card, location stock and daily bill tables, so the expected stock figures all derive from
// that 50.
class DrugReturns : public testsupport::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        item("20001", "PARACETAMOL", "500MG TAB", "20");
        item("21001", "GAUZE", "4X4", "21");
        ward.item(QStringLiteral("PHA"), QStringLiteral("20001"), {}, {{"OnHand", 50}})
            .item(QStringLiteral("CSR"), QStringLiteral("21001"), {}, {{"OnHand", 50}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "PH"}, {"LocationID", "PHA"}});
        // The posted list shows this name as "CRUZ, ANA" for lines entered by user N1.
        fixture.insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                       {{"EmployeeID", "N1"}, {"LastName", "CRUZ"}, {"FirstName", "ANA"}});
        // The component works on the fixture's own connection, so a transaction opened on db()
        // also encloses what the component writes.
        drug.setConnection(&db());
    }
    // An item needs both rows: the master holds its name and description, the profile its class,
    // which tells medicines from supplies.
    void item(const QString &code, const QString &name, const QString &description,
              const QString &itemClass)
    {
        fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                       {{"ItemID", code}, {"DrugName", name}, {"Description", description}});
        fixture.insert(QStringLiteral("INVENTORY..tbInvItemProfile"),
                       {{"ItemID", code}, {"ItemClass", itemClass}});
    }
    data::Connection &db() { return fixture.connection(); }
    // Reads the first field of the first row, so it suits queries that yield a single value.
    double number(const QString &sql) { return db().open(sql).field(0).toDouble(); }

    // Builds a plain charge line. Tests turn it into a revoke by passing a negative quantity and
    // amount and setting TransType to D; without that change, TransType keeps its default.
    StockCardLine issue(const QString &code, const QString &location, const QString &slip,
                        double quantity, double amount)
    {
        StockCardLine l;
        l.HospNum = QStringLiteral("H001");
        l.IDNum = QStringLiteral("A001");
        l.ItemID = code;
        // Issue lines carry a 12-hour time with AM or PM, while the credit lines below use a
        // 24-hour time; posting has to accept both forms.
        l.TransDate = QStringLiteral("03/07/2024 02:15:00 PM");
        l.RefNum = slip;
        l.Quantity = quantity;
        l.Amount = amount;
        l.UserID = QStringLiteral("N1");
        l.LocationID = location;
        l.LocationType = l.LocationType2 = QStringLiteral("PH");
        l.PatientType = QStringLiteral("I");
        l.StationID = QStringLiteral("DR");
        return l;
    }
    // A return as the return window passes it.
    StockCardLine credit(const QString &slip, double returned, double issued, double amount,
                         const QString &memo)
    {
        StockCardLine l;
        l.HospNum = QStringLiteral("H001");
        l.IDNum = QStringLiteral("A001");
        l.ItemID = QStringLiteral("20001");
        l.TransDate = QStringLiteral("03/09/2024 16:05:00");
        l.RefNum = slip;
        // Quantity and amount are passed as positive numbers; posting turns them negative.
        // QuantityIssued carries what the slip originally issued, not what is left of it.
        l.Quantity = returned;
        l.QuantityIssued = issued;
        l.Amount = amount;
        l.UserID = QStringLiteral("N1");
        l.Position11 = QStringLiteral("D01");
        l.LocationID = QStringLiteral("20");
        l.RoomID = QStringLiteral("DR-1");
        l.LocationType = l.LocationType2 = QStringLiteral("PC");
        l.TransType = QStringLiteral("C");
        l.Position24 = 2;
        l.CreditMemoNum = memo;
        l.EncoderID = QStringLiteral("N1");
        l.StationID = QStringLiteral("DR");
        return l;
    }
    clsDrug drug;
};

TEST_F(DrugReturns, ACreditLinePutsStockBackAndCreditsTheBillOnce)
{
    // The credit refers to slip C10D, so the issue on that slip is posted first. Stock goes from
    // 50 to 46 with the issue and to 49 with the return of 3.
    drug.Drug.AppendStockCard(issue("20001", "PHA", "C10D", 4, 40));
    drug.Drug.AppendStockCard(credit("C10D", 3, 4, 30, "CM0001"));

    // The filter on type C leaves out the issue line, so the checks below read the credit row.
    const data::Recordset card = db().open(QStringLiteral(
        "SELECT RefNum, CreditMemoNum, LocationID, Quantity, Amount, QtyIssued, DoctorID, "
        "ItemClass, RevenueID, TransKind, EncoderID, TransType, TransDate "
        "FROM INVENTORY..tbInvStockCard WHERE TransType = 'C'"));
    ASSERT_FALSE(card.eof());
    EXPECT_EQ(card.text(QStringLiteral("RefNum")), u"C10D");
    EXPECT_EQ(card.text(QStringLiteral("CreditMemoNum")), u"CM0001");
    // The credit was passed with location 20, yet the row is stored under PHA, where the slip was
    // issued and where the stock has to go back.
    EXPECT_EQ(card.text(QStringLiteral("LocationID")), u"PHA");
    // A credit is stored with its sign reversed: 3 units for 30 become -3 and -30, while QtyIssued
    // stays at a positive 4.
    EXPECT_EQ(card.field(QStringLiteral("Quantity")).toDouble(), -3);
    EXPECT_EQ(card.field(QStringLiteral("Amount")).toDouble(), -30);
    EXPECT_EQ(card.field(QStringLiteral("QtyIssued")).toDouble(), 4);
    EXPECT_EQ(card.text(QStringLiteral("DoctorID")), u"D01");
    EXPECT_EQ(card.text(QStringLiteral("ItemClass")), u"20");
    EXPECT_EQ(card.text(QStringLiteral("RevenueID")), u"PC");
    EXPECT_EQ(card.field(QStringLiteral("TransKind")).toInt(), 2);
    EXPECT_EQ(card.text(QStringLiteral("EncoderID")), u"N1");
    // The 24-hour text "03/09/2024 16:05:00" is read month first, as 9 March at 16:05.
    EXPECT_EQ(card.field(QStringLiteral("TransDate")).toDateTime(),
              QDateTime(QDate(2024, 3, 9), QTime(16, 5)));
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard")), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock "
                                    "WHERE ItemID = '20001'")),
              49);
    // On the bill the reference is the memo number, whereas the stock card keeps the slip number
    // as its reference and the memo in a column of its own.
    EXPECT_EQ(fixture.count(QStringLiteral("BILLING..tbBillDailyBill"),
                            QStringLiteral("RefNum = 'CM0001' AND RevenueID = 'PC' AND "
                                           "Amount = -30 AND Quantity = -3 AND TransType = 'C'")),
              1);
    // One charge for the issue and one credit for the return; a credit billed twice would make
    // three.
    EXPECT_EQ(fixture.count(QStringLiteral("BILLING..tbBillDailyBill")), 2);
}

TEST_F(DrugReturns, IssuedLessRevokesAndReturnedPerSlip)
{
    // With nothing posted yet, the sum is 0 and not an error.
    EXPECT_EQ(drug.Drug.QuantityIssued(QStringLiteral("A001"), QStringLiteral("20001")), 0);
    drug.Drug.AppendStockCard(issue("20001", "PHA", "C10D", 4, 40));
    drug.Drug.AppendStockCard(issue("20001", "PHA", "C11D", 2, 20));
    // A revoke is a negative line of type D on the slip it takes from; here it lowers C11D from 2
    // units to 1.
    StockCardLine revoke = issue("20001", "PHA", "C11D", -1, -10);
    revoke.TransType = QStringLiteral("D");
    drug.Drug.AppendStockCard(revoke);
    drug.Drug.AppendStockCard(credit("C10D", 3, 4, 30, "CM0001"));

    // 4 + 2 - 1 = 5: revokes lower the issued quantity, but the 3 units returned under CM0001
    // don't. Blanks around the admission and item codes are ignored, while an item code of blanks
    // alone gives 0.
    EXPECT_EQ(drug.Drug.QuantityIssued(QStringLiteral(" A001 "), QStringLiteral("20001 ")), 5);
    EXPECT_EQ(drug.Drug.QuantityIssued(QStringLiteral("A001"), QStringLiteral("  ")), 0);
    EXPECT_EQ(drug.Drug.QuantityIssued(QStringLiteral("A002"), QStringLiteral("20001")), 0);
    // Returns are counted per slip and reported as a positive number, although the stock card
    // stores -3. Slip C11D had a revoke but no return, so it gives 0.
    EXPECT_EQ(drug.Drug.QuantityReturned(QStringLiteral("A001"), QStringLiteral("C10D"),
                                         QStringLiteral("20001")),
              3);
    EXPECT_EQ(drug.Drug.QuantityReturned(QStringLiteral("A001"), QStringLiteral("C11D"),
                                         QStringLiteral("20001")),
              0);
}

// A return posted while the station does not return supplies directly leaves only the station's
// return record, yet its units go back to the patient: a revoke of the slip takes back only what
// is left beside them.
TEST_F(DrugReturns, ARevokeLeavesUnitsReturnedWithoutACreditAlone)
{
    drug.Drug.AppendStockCard(issue("21001", "CSR", "C20D", 6, 300));
    // Writes the station's return record directly: 2 of the 6 units issued on C20D. No stock card
    // or bill line comes from this call, as the counts of 1 further down confirm.
    db().call(QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile"),
              {"H001", "A001", "CC", "21001", 6, 2, 100, "C20D", "CM0001", "", "N1", "DR"});
    // The amount follows from the issue: 300 for 6 units is 50 a unit, so revoking 4 units takes
    // back 200.
    const auto revoke = [this](double quantity) {
        StockCardLine line = issue("21001", "CSR", "C20D", -quantity, -50 * quantity);
        line.TransType = QStringLiteral("D");
        drug.Drug.AppendStockCard(line);
    };
    const auto onHand = [this] {
        return number(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock "
                                     "WHERE ItemID = '21001'"));
    };
    // Of the 6 units, 2 were already returned, which leaves 4 to revoke. Both 6 and 5 exceed that
    // and must be refused as a whole, without posting the part that would still fit.
    EXPECT_THROW(revoke(6), data::DbError);
    EXPECT_THROW(revoke(5), data::DbError);
    // The refused revokes leave no trace: still one stock card line, one bill line and 50 - 6 = 44
    // on hand.
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard")), 1);
    EXPECT_EQ(fixture.count(QStringLiteral("BILLING..tbBillDailyBill")), 1);
    EXPECT_EQ(onHand(), 44);
    // Exactly the remainder is accepted, and stock rises from 44 to 48. It doesn't reach 50,
    // because the 2 units on the station's record put nothing back into stock here.
    revoke(4);
    EXPECT_EQ(onHand(), 48);
    EXPECT_EQ(drug.Drug.QuantityLeftOnSlip(QStringLiteral("A001"), QStringLiteral("C20D"),
                                           QStringLiteral("21001")),
              0);
    // Nothing is left on the slip, so even a single unit is refused.
    EXPECT_THROW(revoke(1), data::DbError);
}

// The digits at the end of the text are raised by one and padded with zeros to their old width.
// The width grows when the number no longer fits, as from CM9999 to CM10000. Surrounding blanks
// are dropped, text without digits at the end gets a 1, and digits further left stay as they are,
// so A1B9 becomes A1B10.
TEST(CounterText, TrailingDigitsGoUpKeepingTheirWidth)
{
    const QList<std::pair<QString, QString>> cases = {
        {"CM0009", "CM0010"}, {"CM0001", "CM0002"}, {"CM9999", "CM10000"}, {"0099", "0100"},
        {" CM12 ", "CM13"},   {"CM", "CM1"},        {"A1B9", "A1B10"},
    };
    for (const auto &[now, next] : cases)
        EXPECT_EQ(components::DrugItemLib::nextCounterText(now), next) << now.toStdString();
}

TEST_F(DrugReturns, TheCounterSkipsUsedNumbersAndMovesWithTheCaller)
{
    // Without a counter row, reading gives an empty text, but drawing throws, since there is no
    // number to hand out.
    EXPECT_EQ(drug.Drug.Chargeslip.CurrentCreditMemo(), u"");
    EXPECT_THROW(drug.Drug.Chargeslip.DrawCreditMemo(), data::DbError);

    fixture.insert(QStringLiteral("INVENTORY..tbInvSlipCounter"),
                   {{"CounterID", 1}, {"CreditMemo", "CM0001"}, {"AdjustmentSlip", "AJ0007"}});
    EXPECT_EQ(drug.Drug.Chargeslip.CurrentAdjustmentSlip(), u"AJ0007");
    drug.Drug.AppendStockCard(issue("20001", "PHA", "C10D", 4, 40));
    // These two credits use up CM0001 and CM0002 while the counter row still says CM0001, so the
    // counter lags behind the memos already posted.
    drug.Drug.AppendStockCard(credit("C10D", 1, 4, 10, "CM0001"));
    drug.Drug.AppendStockCard(credit("C10D", 1, 4, 10, "CM0002"));

    // The draw starts at CM0001, passes over the two used numbers and hands out CM0003, leaving
    // the counter at the next number, CM0004.
    EXPECT_EQ(drug.Drug.Chargeslip.DrawCreditMemo(), u"CM0003");
    EXPECT_EQ(drug.Drug.Chargeslip.CurrentCreditMemo(), u"CM0004");
    // Moves the counter on by one without handing a number to the caller.
    drug.Drug.Chargeslip.UpdateCreditMemo();
    EXPECT_EQ(drug.Drug.Chargeslip.CurrentCreditMemo(), u"CM0005");
    {
        // The transaction is never committed, so leaving the block rolls it back. The draw inside
        // takes part in it: CM0005 was handed out, yet the counter is back at CM0005 afterwards. A
        // caller whose own work fails therefore doesn't use up a memo number.
        data::Transaction caller(db());
        EXPECT_EQ(drug.Drug.Chargeslip.DrawCreditMemo(), u"CM0005");
    }
    EXPECT_EQ(drug.Drug.Chargeslip.CurrentCreditMemo(), u"CM0005");
}

TEST_F(DrugReturns, TwoConnectionsDrawingAtOnceNeverShareAMemo)
{
    fixture.insert(QStringLiteral("INVENTORY..tbInvSlipCounter"),
                   {{"CounterID", 1}, {"CreditMemo", "CM0001"}});
    constexpr int draws = 15;
    QStringList first, second;
    // Runs in each thread with a connection and drug component of its own. Both connections open
    // the same fixture folder, so they compete for one counter row, while each thread writes to
    // its own list and needs no lock.
    auto drawMany = [this](QStringList &out) {
        auto connection = components::openEmptyEmbeddedDatabase(fixture.folder());
        clsDrug own;
        own.setConnection(connection.get());
        for (int i = 0; i < draws; ++i)
            out << own.Drug.Chargeslip.DrawCreditMemo();
    };
    std::thread a(drawMany, std::ref(first));
    std::thread b(drawMany, std::ref(second));
    // Both threads must have ended before the lists are read, and before the counter is checked.
    a.join();
    b.join();
    const QStringList all = first + second;
    ASSERT_EQ(all.size(), 2 * draws);
    // A set drops duplicates, so 30 entries mean that 30 different memos were drawn.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 2 * draws);
    // Two times 15 draws from CM0001 use CM0001 to CM0030, so the counter stands at CM0031: no
    // number was skipped and no step was lost between the connections.
    EXPECT_EQ(drug.Drug.Chargeslip.CurrentCreditMemo(), u"CM0031");
}

TEST_F(DrugReturns, ThePostedListCarriesKindsReferencesAndPositiveAmounts)
{
    drug.Drug.AppendStockCard(issue("20001", "PHA", "C10D", 4, 1250));
    StockCardLine revoke = issue("20001", "PHA", "C10D", -1, -100);
    revoke.TransType = QStringLiteral("D");
    revoke.TransDate = QStringLiteral("03/08/2024 09:00:00 AM");
    drug.Drug.AppendStockCard(revoke);
    drug.Drug.AppendStockCard(credit("C10D", 1, 4, 250, "CM0001"));
    // The remark is written straight to the table because the credit helper doesn't set one. The
    // list then shows it in a column of its own and at the end of the description.
    db().execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET Remarks = 'UNUSED' "
                                "WHERE CreditMemoNum = 'CM0001'"));
    // A supply for the same admission: it must stay out of the drug list and be the single row of
    // the supply list.
    drug.Drug.AppendStockCard(issue("21001", "CSR", "C12D", 2, 30));

    data::Recordset list = drug.Drug.ListPostedDrugs(QStringLiteral(" A001 "), 2);
    ASSERT_EQ(list.fieldCount(), 14);
    QStringList rows;
    // Joins the 14 fields of a row with bars, so that one comparison checks content, column order
    // and row order together.
    for (; !list.eof(); list.moveNext()) {
        QStringList cells;
        for (int i = 0; i < 14; ++i)
            cells << list.field(i).toString();
        rows << cells.join('|');
    }
    // Quantities and amounts come out positive even for the revoke (-1, -100) and the credit, so
    // the kind column is what tells the direction. Amounts are text with a thousands separator, as
    // in 1,250.00. For the return, the second column holds the memo number, and the slip number
    // stays in the twelfth.
    EXPECT_EQ(rows,
              QStringList({"03/07/2024|C10D|CRUZ, ANA|PARACETAMOL|20001|ISSUED|4|1,250.00|N1|"
                           "500MG TAB|PHA|C10D||Issued on charge slip C10D",
                           "03/08/2024|C10D|CRUZ, ANA|PARACETAMOL|20001|ADJUSTED|1|100.00|N1|"
                           "500MG TAB|PHA|C10D||Adjusted on charge slip C10D",
                           "03/09/2024|CM0001|CRUZ, ANA|PARACETAMOL|20001|Returned|1|250.00|N1|"
                           "500MG TAB|PHA|C10D|UNUSED|Returned under credit memo CM0001 from "
                           "charge slip C10D: UNUSED"}));
    data::Recordset supplies = drug.Drug.ListPostedCSR(QStringLiteral("A001"), 2);
    ASSERT_FALSE(supplies.eof());
    EXPECT_EQ(supplies.field(4).toString(), u"21001");
    supplies.moveNext();
    EXPECT_TRUE(supplies.eof());
}

TEST_F(DrugReturns, SearchDrugGivesGenericAndClassification)
{
    fixture.insert(QStringLiteral("INVENTORY..tbInvGeneric"),
                   {{"GenericID", "G1"}, {"GenericName", "ACETAMINOPHEN"}});
    fixture.insert(QStringLiteral("INVENTORY..tbInvClassification"),
                   {{"ClassificationCode", "I"}, {"Classification", "IMPORTED"}});
    // Links the medicine alone to the generic name and classification, so the supply serves as the
    // case without them.
    db().execute(QStringLiteral("UPDATE INVENTORY..tbInvItemProfile SET GenericID = 'G1', "
                                "ClassificationCode = 'I' WHERE ItemID = '20001'"));
    QString medicines = QStringLiteral("20");
    ASSERT_TRUE(drug.Drug.SearchDrug(QStringLiteral("20001"), medicines));
    EXPECT_EQ(drug.Drug.GenericName, u"ACETAMINOPHEN");
    EXPECT_EQ(drug.Drug.Classification.ClassificationCode, u"I");
    EXPECT_EQ(drug.Drug.Classification.Classification, u"IMPORTED");
    QString supplies = QStringLiteral("21");
    ASSERT_TRUE(drug.Drug.SearchDrug(QStringLiteral("21001"), supplies));
    // The same component object is searched again, so the values found for the first item must be
    // cleared, or ACETAMINOPHEN would seem to belong to the gauze.
    EXPECT_EQ(drug.Drug.GenericName, u"");
    EXPECT_EQ(drug.Drug.Classification.ClassificationCode, u"");
}

} // namespace
