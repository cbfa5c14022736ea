// Money and stock add up across workstations: two workstations post, return, revoke and reprint
// on a few patients in a seeded random order, each acting on its own list as it last read it
// (so often on a line the other one has taken back since), through the writes the windows use.
// Afterwards no slip line holds less than nothing, the stock on hand is the start less every
// movement, each bill is the sum of the lines the station lists, and no number is used twice.
#include "charges/charge_slip.h"
#include "charges/charge_writes.h"
#include "components/drug_item.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/credit_memos.h"
#include "database/tsql_functions.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "returns/return_posting.h"
#include "support/test_bases.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <random>

namespace {

using charges::ChargeLine;
using charges::ChargePosting;

// A patient is known here by a hospital number and an admission number. The last letter of idNum
// matters: a trailing B switches the admission, the patient type and the bill table throughout the
// test.
struct Patient
{
    const char *hospNum, *idNum;
};
// V003B ends in B, so SetUp admits it without a room, postingFor marks it "O", and the closing
// checks read tbBillOPDailyOut for it. The other two are admitted to DR-1, marked "I" and checked
// in tbBillDailyBill.
const Patient patients[] = {{"H001", "A001"}, {"H002", "A002"}, {"H003", "V003B"}};

// One stocked item with the department and location it is charged from. price is per unit, and
// start is both the seeded OnHand and the figure the closing stock check counts from.
struct Stock
{
    const char *dept, *item, *location, *itemClass;
    double price, start;
};
// The order is relied on: post uses kinds 0 and 1 as indexes here, and returnPart takes entry 0
// for item 10001 and entry 1 for anything else. A further entry needs both places changed.
const Stock stocks[]
    = {{"MS", "10001", "CSR", "21", 45, 500}, {"PH", "20001", "PHA", "20", 150.25, 500}};

// Tolerance for sums of money held as doubles. It is half of 0.01, so rounding noise passes while
// a difference of one whole hundredth fails.
constexpr double cent = 0.005;

// Seeds the ward, the stock and the number counters, and offers one method for each thing a
// workstation does. Those methods write through db(), while most closing checks read through the
// fixture's own connection. The slip and memo numbers and the refusal counts gather here across
// both workstations, so the test can judge the whole run at its end.
class MoneyInvariant : public testsupport::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        core::AppState &state = core::app();
        state.StationCode = QStringLiteral("DR");
        // A fixed server time keeps the dates on the posted lines the same in every run.
        database::setServerClock([] { return QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)); });
        ward.station(QStringLiteral("DR"), QStringLiteral("Delivery Room"))
            .room(QStringLiteral("DR-1"));
        for (const Patient &p : patients) {
            const QString idNum = QLatin1String(p.idNum);
            ward.patient(QLatin1String(p.hospNum), QStringLiteral("MOTHER"), QStringLiteral("ANA"))
                .admission(idNum, QLatin1String(p.hospNum),
                           idNum.endsWith(u'B') ? QVariantMap() : QVariantMap {{"RoomID", "DR-1"}});
        }
        for (const Stock &s : stocks) {
            // InventoryType is the first letter of the location: CSR gives C and PHA gives P.
            fixture.insert(QStringLiteral("INVENTORY..tbInvLocation"),
                           {{"LocationID", s.location},
                            {"InventoryType", QString::fromLatin1(s.location).left(1)}});
            fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                           {{"RevenueID", s.dept}, {"LocationID", s.location}});
            fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                           {{"ItemID", s.item}, {"DrugName", s.item}, {"Description", "PC"}});
            fixture.insert(QStringLiteral("INVENTORY..tbInvItemProfile"),
                           {{"ItemID", s.item}, {"ItemClass", s.itemClass}});
            // OnHand must start at s.start, because the last stock check subtracts all movements
            // from that same value.
            ward.item(s.location, s.item, {}, {{"OnHand", s.start}});
        }
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "DR"}, {"LocationID", ""}});
        fixture.insert(QStringLiteral("STATION..tbDRChargeSlip"),
                       {{"CounterID", 1}, {"Chargeslip", 100}, {"AssessNum", 1}});
        fixture.insert(QStringLiteral("INVENTORY..tbInvSlipCounter"),
                       {{"CounterID", 1}, {"CreditMemo", "CM0001"}});
        // The drug component works on the fixture's connection and is put in the application
        // state, where the code under test can reach it.
        auto drug = std::make_shared<components::DrugItemLib::clsDrug>();
        drug->setConnection(&fixture.connection());
        state.DrugItem = core::ComponentSlot(drug);
    }

    // Asks core::db() afresh on each call instead of keeping a connection, so a method run inside
    // onSecondWorkstation is not tied to one looked up earlier.
    data::Connection &db() { return core::db(); }

    // Builds the header shared by a post and a revoke. TransDate is read from the server time,
    // which is why both callers run RefreshServerDate first. Room is DR-1 even for the patient
    // admitted without one.
    static ChargePosting postingFor(const Patient &p, const QString &user)
    {
        ChargePosting who;
        who.HospNum = QLatin1String(p.hospNum);
        who.IDNum = QLatin1String(p.idNum);
        who.Room = QStringLiteral("DR-1");
        who.PatientType = who.IDNum.endsWith(u'B') ? QStringLiteral("O") : QStringLiteral("I");
        who.StationID = who.ChargeStation = QStringLiteral("DR");
        who.UserID = user;
        who.TransDate = charges::ServerTimeText();
        return who;
    }

    // One save of Post Charges: a few lines under one new slip, as its rows post them.
    void post(std::mt19937 &random, const Patient &p, const QString &user)
    {
        core::RefreshServerDate();
        const ChargePosting who = postingFor(p, user);
        charges::LocationTypes types;
        // The slip number, the cleared print buffer and the lines stand in one transaction, so an
        // exception before commit leaves none of them behind.
        data::Transaction transaction(db());
        const QString slip = charges::DrawChargeSlipNumber(who.IDNum);
        charges::EmptyChargePrintBuffer(db());
        // One to three lines of different kinds, as the window takes no item twice in a save.
        std::array<int, 3> kinds {0, 1, 2};
        // Shuffling and then taking the first few entries gives distinct kinds: an order of 2, 0,
        // 1 with two lines posts DR01 and item 10001.
        std::shuffle(kinds.begin(), kinds.end(), random);
        const int lines = 1 + int(random() % 3);
        for (int i = 0; i < lines; ++i) {
            ChargeLine line;
            const int quantity = 1 + int(random() % 5);
            line.Qty = QString::number(quantity);
            // Kinds 0 and 1 are stock lines and go to the stock card. Kind 2 is a plain charge,
            // which names no location and moves no stock.
            if (kinds[i] < 2) {
                const Stock &s = stocks[kinds[i]];
                line.Dept = QLatin1String(s.dept);
                line.Item = QLatin1String(s.item);
                line.Location = QLatin1String(s.location);
                // Amount is for the whole line, not per unit: 3 of item 20001 give 3 x 150.25 =
                // 450.75.
                line.Amount = values::numberText(quantity * s.price);
                charges::AppendStockLine(who, line, slip, types.of(line.Location));
                charges::SaveChargePrintLine(line);
            } else {
                line.Dept = QStringLiteral("DR");
                line.Item = QStringLiteral("DR01");
                line.Description = QStringLiteral("DELIVERY ROOM USE");
                line.Amount = values::numberText(quantity * 500);
                charges::AppendChargeLine(who, line, slip);
            }
        }
        transaction.commit();
        // Recorded only after the commit, so reprint and the uniqueness check work with slips that
        // were really posted.
        slips << slip;
    }

    // The return window's post of part of a stock line it listed.
    void returnPart(std::mt19937 &random, const Patient &p, const data::Recordset &line,
                    const QString &user)
    {
        // This is the quantity as the workstation last read it. The other one may have returned or
        // revoked part of it since.
        const double listed = line.field(QStringLiteral("Qty")).toDouble();
        // Charge lines have no location and cannot go back to stock. The test for less than 1 also
        // protects the modulo below, which would divide by zero for a line already taken back in
        // full.
        if (line.text(QStringLiteral("LocationID")).isEmpty() || listed < 1)
            return;
        const QString item = line.text(QStringLiteral("ItemID"));
        const Stock &s = item == u"10001" ? stocks[0] : stocks[1];
        // Draws from 1 up to the whole listed quantity: for 4 listed, the remainder is 0 to 3 and
        // the quantity 1 to 4. On a stale line this can be more than is left.
        const int quantity = 1 + int(random() % unsigned(listed));
        returns::ReturnPosting posting;
        posting.HospNum = QLatin1String(p.hospNum);
        posting.IDNum = QLatin1String(p.idNum);
        posting.Room = QStringLiteral("DR-1");
        posting.supplies = item == u"10001";
        posting.UserID = user;
        posting.Remarks = QStringLiteral("NOT USED");
        posting.StationCode = QStringLiteral("DR");
        // Carries the stale listed quantity as well as the drawn one, with the amount worked out
        // from the unit price.
        const returns::ReturnLine returned {line.text(QStringLiteral("ChargeSlip")),
                                            item,
                                            item,
                                            values::numberText(listed),
                                            QString::number(quantity),
                                            values::numberText(quantity * s.price)};
        // Only the limit refusal is expected and counted. Any other exception leaves the method
        // and fails the test. A refused return adds no memo number.
        try {
            memos << returns::PostReturns(posting, {returned});
        } catch (const returns::ReturnLimitExceeded &) {
            ++refusedReturns;
        }
    }

    // Takes back a whole listed line. A false result is counted and not treated as a failure,
    // since the other workstation may have been there first.
    void revoke(const Patient &p, const data::Recordset &line, const QString &user)
    {
        core::RefreshServerDate();
        const ChargePosting who = postingFor(p, user);
        charges::LocationTypes types;
        if (!charges::RevokePostedLine(who, line, types, who.Room, who.TransDate,
                                       charges::UnlistedLine::GoesOn))
            ++refusedRevokes;
    }

    // Reprints one earlier slip and rebuilds one earlier memo, if there are any. Nothing is
    // checked here: a reprint that moved stock or money would upset the sums compared at the end.
    void reprint(std::mt19937 &random)
    {
        if (!slips.isEmpty())
            db().call(QStringLiteral("STATION..sp_DR_ReprintChargeSlip"),
                      {slips.at(int(random() % unsigned(slips.size())))});
        if (!memos.isEmpty()) {
            const QString memo = memos.at(int(random() % unsigned(memos.size())));
            // memos keeps only the numbers, so the admission a memo belongs to is looked up on the
            // stock card.
            const QString idNum = db().open(QStringLiteral("SELECT TOP 1 IDNum FROM "
                                                           "INVENTORY..tbInvStockCard WHERE "
                                                           "CreditMemoNum = ?"),
                                            {memo})
                                      .text(QStringLiteral("IDNum"));
            core::RebuildCreditMemo(QStringLiteral("N1"), idNum, memo,
                                    {{QStringLiteral("REPRINT"), 1, -1, QString(), 0}});
        }
    }

    // The station's own list of a patient's charges. It feeds the workstations' copies during the
    // run and is compared with the bill afterwards, so both rest on the same procedure.
    data::Recordset listOf(const Patient &p)
    {
        return db().call(QStringLiteral("STATION..List_All_DRCharges"),
                         {QLatin1String(p.hospNum), QLatin1String(p.idNum), QStringLiteral("DR")});
    }

    // Returns the first field of the first row as a number. The sums passed in use ISNULL, so a
    // patient or item without rows counts as 0.
    double number(const QString &sql, const data::Params &params = {})
    {
        return fixture.connection().open(sql, params).field(0).toDouble();
    }

    // Numbers from both workstations together, since a number drawn once by each would be a
    // duplicate too.
    QStringList slips, memos;
    // Both counters must end above zero. Otherwise the random run never acted on a stale line and
    // the sums would prove little.
    int refusedRevokes = 0;
    int refusedReturns = 0;
};

TEST_F(MoneyInvariant, TwoWorkstationsNeverTakeBackMoreThanWasIssued)
{
    // The fixed seed makes a failing run repeatable with the same standard library; std::shuffle
    // may order things differently in another one.
    std::mt19937 random(20240315);
    // Each workstation's list of each patient, as it last read it.
    QHash<QString, QList<data::Recordset>> lists[2];
    // Copies each listed row into a one-row record set of its own, so a workstation can later act
    // on any single line as it stood at this moment. The new list replaces that workstation's
    // earlier one for the patient.
    const auto readList = [&](int ws, const Patient &p) {
        QList<data::Recordset> rows;
        for (data::Recordset list = listOf(p); !list.eof(); list.moveNext()) {
            QVector<QVariantList> row {{}};
            for (int f = 0; f < list.fieldCount(); ++f)
                row[0] << list.field(f);
            rows << data::Recordset(list.fieldNames(), row);
        }
        lists[ws][QLatin1String(p.idNum)] = rows;
    };
    for (int op = 0; op < 300; ++op) {
        const int ws = int(random() % 2);
        // The 3 is the number of entries in patients and has to follow it.
        const Patient &p = patients[random() % 3];
        const QString user = ws == 0 ? QStringLiteral("N101") : QStringLiteral("N102");
        // Out of ten draws, 0 to 2 post, 3 and 4 return, 5 to 7 revoke, 8 reprints and 9 reads the
        // list again. With no lines listed yet, 3 to 9 only read the list.
        const unsigned what = random() % 10;
        const auto act = [&] {
            if (what < 3 || lists[ws].value(QLatin1String(p.idNum)).isEmpty()) {
                if (what < 3)
                    post(random, p, user);
                // Only the acting workstation's list is refreshed. The other's stays old, which is
                // where stale lines come from.
                readList(ws, p);
                return;
            }
            const QList<data::Recordset> &rows = lists[ws][QLatin1String(p.idNum)];
            // Returning or revoking does not refresh the list, so even the same workstation may
            // pick this line again after taking it back.
            const data::Recordset &line = rows.at(int(random() % unsigned(rows.size())));
            if (what < 5)
                returnPart(random, p, line, user);
            else if (what < 8)
                revoke(p, line, user);
            else if (what < 9)
                reprint(random);
            else
                readList(ws, p);
        };
        // A failure names the step number, which with the fixed seed finds the same step again.
        SCOPED_TRACE(op);
        if (ws == 0)
            act();
        else
            onSecondWorkstation(act);
    }
    // The sequence met the races it is about.
    EXPECT_GT(refusedRevokes, 0);
    EXPECT_GT(refusedReturns, 0);
    EXPECT_GT(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                            QStringLiteral("TransType = 'D'")),
              0);

    // Every item of every slip: issued - returned - reversed >= 0.
    for (data::Recordset line = fixture.connection().open(QStringLiteral(
             "SELECT IDNum, RefNum, ItemID, "
             "SUM(CASE WHEN ISNULL(TransType, '') = '' THEN Quantity ELSE 0 END) AS Issued, "
             "SUM(CASE WHEN TransType = 'C' THEN -Quantity ELSE 0 END) AS Returned, "
             "SUM(CASE WHEN TransType = 'D' THEN -Quantity ELSE 0 END) AS Reversed "
             "FROM INVENTORY..tbInvStockCard GROUP BY IDNum, RefNum, ItemID"));
         !line.eof(); line.moveNext()) {
        SCOPED_TRACE(
            (line.text(QStringLiteral("RefNum")) + u' ' + line.text(QStringLiteral("ItemID")))
                .toStdString());
        // Returns and reversals are stored as negative quantities and turned positive by the
        // query. Issued 5, returned 2 and reversed 3 leave 0 and pass; one more unit taken back
        // would leave -1.
        EXPECT_GE(line.field(QStringLiteral("Issued")).toDouble()
                      - line.field(QStringLiteral("Returned")).toDouble()
                      - line.field(QStringLiteral("Reversed")).toDouble(),
                  0);
    }
    for (const Patient &p : patients) {
        SCOPED_TRACE(p.idNum);
        // The same test on the last letter as in postingFor, so the bill read here is the one for
        // the patient type posted.
        const QString bill = QString::fromLatin1(p.idNum).endsWith(u'B')
            ? QStringLiteral("BILLING..tbBillOPDailyOut")
            : QStringLiteral("BILLING..tbBillDailyBill");
        // A charge line's reversals never pass its posting.
        for (data::Recordset line = fixture.connection().open(
                 QStringLiteral("SELECT RefNum, SUM(Quantity), SUM(Amount) FROM %1 WHERE IDNum = "
                                "? AND ItemID = 'DR01' GROUP BY RefNum")
                     .arg(bill),
                 {QLatin1String(p.idNum)});
             !line.eof(); line.moveNext()) {
            EXPECT_GE(line.field(1).toDouble(), 0) << line.field(0).toString().toStdString();
            // Amounts are sums of doubles, so a fully reversed charge may end a hair below zero;
            // quantities are whole and get no such allowance.
            EXPECT_GE(line.field(2).toDouble(), -cent) << line.field(0).toString().toStdString();
        }
        // The bill is the sum of the lines the station lists, none below nothing.
        double listed = 0;
        for (data::Recordset list = listOf(p); !list.eof(); list.moveNext()) {
            EXPECT_GE(list.field(QStringLiteral("Qty")).toDouble(), 0);
            EXPECT_GE(list.field(QStringLiteral("Amount")).toDouble(), -cent);
            listed += list.field(QStringLiteral("Amount")).toDouble();
        }
        // Compares the whole bill, stock lines and DR01 charges alike, with what the list showed.
        // A line missing from either side shows up as a difference.
        EXPECT_NEAR(
            number(
                QStringLiteral("SELECT ISNULL(SUM(Amount), 0) FROM %1 WHERE IDNum = ?").arg(bill),
                {QLatin1String(p.idNum)}),
            listed, cent);
    }
    // The stock on hand is the start less every movement.
    for (const Stock &s : stocks) {
        SCOPED_TRACE(s.item);
        // Issues count positive and returns negative, so 5 issued and 2 returned sum to 3 and must
        // leave 497 of 500. Quantities are whole, hence the much tighter tolerance.
        EXPECT_NEAR(number(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE "
                                          "ItemID = ?"),
                           {QLatin1String(s.item)}),
                    s.start
                        - number(QStringLiteral("SELECT ISNULL(SUM(Quantity), 0) FROM "
                                                "INVENTORY..tbInvStockCard WHERE ItemID = ?"),
                                 {QLatin1String(s.item)}),
                    1e-9);
    }
    // No slip or memo number twice: each drawn once, each under one admission.
    EXPECT_EQ(QSet<QString>(slips.cbegin(), slips.cend()).size(), slips.size());
    // A set drops repeats, so equal sizes mean that no number was handed out twice.
    EXPECT_EQ(QSet<QString>(memos.cbegin(), memos.cend()).size(), memos.size());
    // Looks for a number shared by two admissions, leaving out rows where the column is blank.
    // Inside this loop the name number is the column and hides the helper method above.
    for (const char *number : {"RefNum", "CreditMemoNum"})
        EXPECT_EQ(fixture.connection()
                      .open(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM "
                                           "INVENTORY..tbInvStockCard WHERE ISNULL(%1, '') <> '' "
                                           "GROUP BY %1 HAVING COUNT(DISTINCT IDNum) > 1) T")
                                .arg(QLatin1String(number)))
                      .field(0)
                      .toInt(),
                  0)
            << number;
}

} // namespace
