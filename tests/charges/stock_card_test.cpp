// The drug component's stock movement and the list of posted charges it feeds.
#include "components/drug_item.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "support/test_bases.h"

namespace {

using components::DrugItemLib::clsDrug;
using components::DrugItemLib::StockCardLine;

// Posts stock lines through AppendStockCard and checks each effect: the stock card, the inpatient
// or outpatient bill, the stock on hand, and the procedures that list charges and tell what a slip
// still holds. line() builds an ordinary issue, and credit() and revoke() turn it into the two
// ways of taking items back. Every test starts with ten pieces of item 10001 at location CSR, so
// expected stock can be worked out from 10.
class StockCard : public testsupport::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // line() sets no revenue code, yet its bill line is expected under MS; this row pairs MS
        // with the location CSR.
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "MS"}, {"LocationID", "CSR"}});
        fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                       {{"ItemID", "10001"}, {"DrugName", "GAUZE"}});
        ward.item("CSR", "10001", {}, {{"OnHand", 10}});
        // The component works on the fixture's own connection, so a transaction the test opens
        // there also covers what the component posts.
        drug.setConnection(&db());
    }
    data::Connection &db() { return fixture.connection(); }
    // An inpatient line for station DR at 45 a piece. The amount follows the sign of the quantity:
    // 2 gives 90 and -2 gives -90.
    StockCardLine line(const QString &idNum, const QString &slip, double quantity)
    {
        StockCardLine l;
        l.HospNum = QStringLiteral("H001");
        l.IDNum = idNum;
        l.ItemID = QStringLiteral("10001");
        l.TransDate = QStringLiteral("03/07/2024 02:15:00 PM");
        l.RefNum = slip;
        l.Quantity = quantity;
        l.Amount = quantity * 45;
        l.UserID = QStringLiteral("NURSE1");
        l.LocationID = QStringLiteral("CSR");
        l.LocationType = l.LocationType2 = QStringLiteral("CS");
        l.PatientType = QStringLiteral("I");
        l.StationID = QStringLiteral("DR");
        return l;
    }
    int count(const QString &sql) { return db().open(sql).field(0).toInt(); }
    // `quantity` of slip C1D returned under `memo`, as the return window posts it.
    StockCardLine credit(double quantity, const QString &memo)
    {
        // A return keeps the slip number it takes from and a positive quantity; TransType C and
        // the memo number mark it as a credit. A revoke instead carries a negative quantity and
        // TransType D.
        StockCardLine l = line(QStringLiteral("A001"), QStringLiteral("C1D"), quantity);
        l.LocationID = QStringLiteral("21");
        l.LocationType = l.LocationType2 = QStringLiteral("CC");
        l.TransType = QStringLiteral("C");
        l.CreditMemoNum = memo;
        return l;
    }
    StockCardLine revoke(double quantity)
    {
        StockCardLine l = line(QStringLiteral("A001"), QStringLiteral("C1D"), -quantity);
        l.TransType = QStringLiteral("D");
        return l;
    }
    // Really posts the line: after "<accepted>" the stock and the bill have changed, and later
    // steps in a test build on that. The description comes back when the component refuses with a
    // database error; other exceptions pass through.
    QString refusal(const StockCardLine &l)
    {
        try {
            drug.Drug.AppendStockCard(l);
        } catch (const data::DbError &e) {
            return e.description();
        }
        return QStringLiteral("<accepted>");
    }
    // One text per listed charge, made of slip, quantity and amount, as in "C1D 1 45", in the
    // order the procedure returns them.
    QStringList listed()
    {
        QStringList rows;
        for (data::Recordset list
             = db().call(QStringLiteral("STATION..List_All_DRCharges"),
                         {QStringLiteral("H001"), QStringLiteral("A001"), QStringLiteral("DR")});
             !list.eof(); list.moveNext())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(list.text(QStringLiteral("ChargeSlip")))
                        .arg(list.field(QStringLiteral("Qty")).toDouble())
                        .arg(list.field(QStringLiteral("Amount")).toDouble());
        return rows;
    }
    // Asks for item 10001 on slip C1D alone and gives the quantity and amount left, as in "1 45".
    QString stillCharged()
    {
        const data::Recordset left = db().call(QStringLiteral("STATION..sp_VerifyDR_Charges"),
                                               {QStringLiteral("A001"), QStringLiteral("10001"),
                                                QStringLiteral("C1D"), QStringLiteral("MS")});
        return QStringLiteral("%1 %2")
            .arg(left.field(QStringLiteral("Quantity")).toDouble())
            .arg(left.field(QStringLiteral("Amount")).toDouble());
    }
    clsDrug drug;
};

TEST_F(StockCard, OneStockLineOneBillLineAndTheStockMoves)
{
    drug.Drug.AppendStockCard(line(QStringLiteral("A001"), QStringLiteral("C1D"), 2));
    // ISNULL turns a missing package into an empty text, so the check below holds whether Null or
    // an empty text was stored.
    const data::Recordset card
        = db().open(QStringLiteral("SELECT IDNum, RefNum, ISNULL(PackageID, '') AS PackageID, "
                                   "Quantity, LocationType FROM INVENTORY..tbInvStockCard"));
    // ASSERT, because the fields of an empty result cannot be checked.
    ASSERT_FALSE(card.eof());
    EXPECT_EQ(card.text(QStringLiteral("IDNum")), u"A001");
    EXPECT_EQ(card.text(QStringLiteral("PackageID")), u"");
    EXPECT_EQ(card.text(QStringLiteral("LocationType")), u"CS");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE "
                                   "RefNum = 'C1D' AND StationID = 'DR' AND RevenueID = 'MS'")),
              1);
    // Ten on hand less the two issued.
    EXPECT_EQ(count(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock")), 8);
    // A visit's line goes to the outpatient bill.
    drug.Drug.AppendStockCard(line(QStringLiteral("V001B"), QStringLiteral("C2D"), 1));
    // The outpatient id V001B has to bring its line to this table.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut")), 1);
}

TEST_F(StockCard, RollsBackWithTheCaller)
{
    {
        // Not committed, so the end of the block rolls it back. The component's post has succeeded
        // by then; had it committed on its own, the card, the bill and the stock would keep the
        // change.
        data::Transaction outer(db());
        drug.Drug.AppendStockCard(line(QStringLiteral("A001"), QStringLiteral("C1D"), 2));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock")), 10);
}

TEST_F(StockCard, TheListNetsARevokedLineAndShowsNewestFirst)
{
    drug.Drug.AppendStockCard(line(QStringLiteral("A001"), QStringLiteral("C1D"), 2));
    StockCardLine later = line(QStringLiteral("A001"), QStringLiteral("C2D"), 1);
    // One day later than the other charge, which puts C2D on top of the list.
    later.TransDate = QStringLiteral("03/08/2024 09:00:00 AM");
    drug.Drug.AppendStockCard(later);
    // Takes back the whole of C1D and is posted last but dated like the charge, so it must not
    // lift C1D above C2D.
    StockCardLine revoke = line(QStringLiteral("A001"), QStringLiteral("C1D"), -2);
    revoke.TransType = QStringLiteral("D");
    drug.Drug.AppendStockCard(revoke);
    data::Recordset list
        = db().call(QStringLiteral("STATION..List_All_DRCharges"),
                    {QStringLiteral("H001"), QStringLiteral("A001"), QStringLiteral("DR")});
    ASSERT_FALSE(list.eof());
    // Columns are read by position here: 4 is the quantity, 5 the amount, 6 the slip and 9 the
    // location. Moving a column in the procedure breaks this test, while listed() goes by name.
    EXPECT_EQ(list.field(6).toString(), u"C2D");
    list.moveNext();
    EXPECT_EQ(list.field(6).toString(), u"C1D");
    // A charge taken back in full stays in the list with zeros instead of disappearing.
    EXPECT_EQ(list.field(4).toDouble(), 0);
    EXPECT_EQ(list.field(5).toDouble(), 0);
    EXPECT_EQ(list.field(9).toString(), u"CSR");
    list.moveNext();
    // Three lines were posted and two are listed: the revoke is netted into its charge and gets no
    // row of its own.
    EXPECT_TRUE(list.eof());
}

TEST_F(StockCard, BillLinesCarryThePatientRoomAndKindLikeChargeLines)
{
    StockCardLine issue = line(QStringLiteral("A001"), QStringLiteral("C1D"), 2);
    // line() leaves the room empty, so it is set on the charge and again on the revoke below.
    issue.RoomID = QStringLiteral("DR-1");
    drug.Drug.AppendStockCard(issue);
    StockCardLine back = revoke(2);
    back.RoomID = QStringLiteral("DR-1");
    drug.Drug.AppendStockCard(back);
    QStringList rows;
    // Ordered by BillID so that the charge is expected before its revoke.
    for (data::Recordset bill = db().open(
             QStringLiteral("SELECT HospNum, PatientType, RoomID, ISNULL(TransType, '') AS Kind "
                            "FROM BILLING..tbBillDailyBill ORDER BY BillID"));
         !bill.eof(); bill.moveNext())
        rows << bill.text(QStringLiteral("HospNum")) + u'|'
                + bill.text(QStringLiteral("PatientType")) + u'|'
                + bill.text(QStringLiteral("RoomID")) + u'|' + bill.text(QStringLiteral("Kind"));
    // A charge has no kind, hence the empty last part; the revoke carries its D.
    EXPECT_EQ(rows, (QStringList {"H001|I|DR-1|", "H001|I|DR-1|D"}));
}

TEST_F(StockCard, ReturnsCountOnTheirSlipLineAndNothingTakesItBelowZero)
{
    drug.Drug.AppendStockCard(line(QStringLiteral("A001"), QStringLiteral("C1D"), 4));
    // Four issued less three returned leaves one piece, worth 45.
    drug.Drug.AppendStockCard(credit(3, QStringLiteral("CM1")));
    // The list and the check see what the slip still holds; the memo's credit is no line.
    EXPECT_EQ(listed(), QStringList {QStringLiteral("C1D 1 45")});
    EXPECT_EQ(stillCharged(), QStringLiteral("1 45"));
    const QString tooMuch = QStringLiteral(
        "The stock movement takes back more than the charge slip still holds of the item.");
    // One piece is left, so taking two is refused, as a revoke here and as a credit below. Both
    // kinds draw on the same remainder.
    EXPECT_EQ(refusal(revoke(2)), tooMuch);
    EXPECT_EQ(refusal(credit(2, QStringLiteral("CM2"))), tooMuch);
    // Exactly the remainder is allowed and brings the slip to zero.
    drug.Drug.AppendStockCard(revoke(1));
    EXPECT_EQ(listed(), QStringList {QStringLiteral("C1D 0 0")});
    EXPECT_EQ(stillCharged(), QStringLiteral("0 0"));
    // With nothing left even a single piece is refused, in either form.
    EXPECT_EQ(refusal(revoke(1)), tooMuch);
    EXPECT_EQ(refusal(credit(1, QStringLiteral("CM3"))), tooMuch);
    EXPECT_EQ(count(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock")), 10)
        << "four issued, three returned, one revoked";
    // 4 x 45 = 180, less 135 for the credit and 45 for the revoke. The credit was passed with a
    // positive amount, so the bill has to hold it as negative, and the refused lines must have
    // left nothing behind.
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill")), 0);
}

TEST_F(StockCard, AGuardedTakeNeverGoesBeyondTheStockOnHand)
{
    // An issue on slip C1D with KeepOnHand set, which asks for a refusal where the stock would
    // otherwise go below zero.
    const auto guarded = [&](double quantity) {
        StockCardLine take = line(QStringLiteral("A001"), QStringLiteral("C1D"), quantity);
        take.KeepOnHand = true;
        return take;
    };
    // Read as a double because the stock column is compared after falling to zero and below.
    const auto onHand = [&] {
        return db()
            .open(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock"))
            .field(0)
            .toDouble();
    };
    // The item named: a save of several lines says which one ran short.
    const QString notEnough = QStringLiteral(
        "Stock of GAUZE is not enough for the quantity entered. Remaining stock is: ");
    // Eleven against ten on hand; the message ends with what is left.
    EXPECT_EQ(refusal(guarded(11)), notEnough + QStringLiteral("10"));
    // The refusal must come without a card line or a bill line left behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill")), 0);
    EXPECT_EQ(refusal(guarded(10)), u"<accepted>"); // to the last unit
    EXPECT_EQ(onHand(), 0);
    // The message gives the stock at the time of the refusal, now 0, and not the 10 it started
    // with.
    EXPECT_EQ(refusal(guarded(1)), notEnough + QStringLiteral("0"));
    // Slip C1D holds the ten pieces issued above, so four of them can be taken back.
    StockCardLine back = revoke(4); // a revoke adds back, guarded or not
    back.KeepOnHand = true;
    EXPECT_EQ(refusal(back), u"<accepted>");
    EXPECT_EQ(onHand(), 4);
    // Without the guard the stock may go below zero, as when stock is not checked at entry.
    EXPECT_EQ(refusal(line(QStringLiteral("A001"), QStringLiteral("C2D"), 5)), u"<accepted>");
    // Five taken from the four on hand.
    EXPECT_EQ(onHand(), -1);
    // An item the location does not keep has nothing on hand.
    StockCardLine elsewhere = guarded(1);
    // No stock row was set up for PHA; that has to read as zero on hand and bring the usual
    // message, not another error.
    elsewhere.LocationID = QStringLiteral("PHA");
    EXPECT_EQ(refusal(elsewhere), notEnough + QStringLiteral("0"));
}

TEST_F(StockCard, RequireOnHandReadsTheLocationOrEveryLocationOfAClass)
{
    // Puts the item in class 21, so that "21" can be given in place of a location.
    fixture.insert(QStringLiteral("INVENTORY..tbInvItemProfile"),
                   {{"ItemID", "10001"}, {"ItemClass", "21"}});
    // A second location with five pieces: CSR alone has 10, while class 21 counts 10 + 5 = 15.
    ward.item("CS2", "10001", {}, {{"OnHand", 5}});
    struct Case
    {
        // Either a location such as CSR or an item class such as 21.
        const char *where;
        double quantity;
        QString refusal; // "" : enough
    };
    // Each place is tried at its exact stock, which is enough, and at one piece more, which is
    // not.
    const Case cases[] = {
        {"CSR", 10, {}},
        {"CSR", 11,
         QStringLiteral("Stock of GAUZE is not enough for the quantity entered. Remaining "
                        "stock is: 10")},
        {"21", 15, {}},
        {"21", 16,
         QStringLiteral("Stock of GAUZE is not enough for the quantity entered. Remaining "
                        "stock is: 15")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.where) + " " + std::to_string(c.quantity));
        QString got;
        try {
            // The item is passed with a trailing blank, and the exception is expected to name it
            // without one.
            drug.Drug.RequireOnHand(QStringLiteral("10001 "), QLatin1String(c.where), c.quantity);
        } catch (const components::DrugItemLib::StockNotEnough &e) {
            got = e.description();
            EXPECT_EQ(e.ItemID, u"10001");
        }
        // When nothing was thrown, got is still empty and equals the empty refusal of a case with
        // enough stock.
        EXPECT_EQ(got, c.refusal);
    }
}

} // namespace
