// Charge-slip numbers: the forms chosen by the setup switches and the admission, the counter each
// form advances, used numbers skipped, the missing counter row, and two workstations drawing at
// the same moment.
#include "charges/charge_slip.h"
#include "database/embedded_database.h"
#include "platform/data/connection.h"
#include "support/test_bases.h"

#include <QSet>
#include <limits>
#include <thread>

namespace {

using charges::SlipNumberForms;

// Draws charge-slip numbers from a database holding one counter row, then checks both the text
// returned and what the row holds afterwards. SetUp gives each test the same starting row, and
// counters() reads it back to show which column moved. Tests prepare a state with an UPDATE or
// with booked references, draw, and compare. The refusal tests also read the counter again,
// because a refused draw must leave it as it was.
class SlipNumbers : public testsupport::DatabaseTest
{
protected:
    // The base SetUp runs first because the insert needs its fixture. The four counters start at
    // different values, so a draw that took or advanced the wrong column shows in the result.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        fixture.insert(QStringLiteral("STATION..tbDRChargeSlip"),
                       {{"CounterID", 1},
                        {"Chargeslip", 1234},
                        {"IChargeSlip", 500},
                        {"OChargeSlip", 42},
                        {"AssessNum", 7}});
    }

    // The list order is fixed: the expected lists and first() rely on Chargeslip being at index 0.
    // toInt suits the small values used here; the 18-digit test compares slip texts instead.
    QList<int> counters()
    {
        data::Recordset rs = fixture.connection().open(QStringLiteral(
            "SELECT Chargeslip, IChargeSlip, OChargeSlip, AssessNum FROM STATION..tbDRChargeSlip"));
        return {rs.field(0).toInt(), rs.field(1).toInt(), rs.field(2).toInt(), rs.field(3).toInt()};
    }
};

TEST_F(SlipNumbers, FormsAndTheCounterEachAdvances)
{
    struct Case
    {
        // The mask sets a minimum width: 1234 under "000000" becomes 001234, and an empty mask
        // leaves the digits as they are.
        const char *mask;
        // Takes effect only together with a mask. It then replaces the C...D form with a DR form
        // that has its own counter.
        bool fifteen;
        // In the DR form a trailing B selects DR1 and OChargeSlip; an id without it gets DR2 and
        // IChargeSlip.
        const char *idNum;
        const char *number;
        QList<int> after; // Chargeslip, IChargeSlip, OChargeSlip, AssessNum
    };
    const Case cases[] = {
        {.mask = "",
         .fifteen = false,
         .idNum = "12345",
         .number = "C1234D",
         .after = {1235, 500, 42, 7}},
        {.mask = "",
         .fifteen = true,
         .idNum = "12345B",
         .number = "C1234D",
         .after = {1235, 500, 42, 7}}, // no mask: the switch is not read
        {.mask = "000000",
         .fifteen = false,
         .idNum = "12345",
         .number = "C001234D",
         .after = {1235, 500, 42, 7}},
        {.mask = "000000",
         .fifteen = true,
         .idNum = "12345B",
         .number = "DR10000042",
         .after = {1234, 500, 43, 7}},
        {.mask = "000000",
         .fifteen = true,
         .idNum = " 12345 ",
         .number = "DR20000500",
         .after = {1234, 501, 42, 7}},
    };
    for (const Case &c : cases) {
        // Each case starts from the same counters, so its expected list does not depend on the
        // cases before it. AssessNum is not reset because no case may move it from 7.
        fixture.connection().execute(QStringLiteral(
            "UPDATE STATION..tbDRChargeSlip SET Chargeslip = 1234, IChargeSlip = 500, "
            "OChargeSlip = 42"));
        // The third value pads the DR forms: 42 becomes 0000042 after DR1, giving DR10000042. The
        // first mask has six zeros and this one seven, so mixing them up would change the text.
        const SlipNumberForms forms {QLatin1String(c.mask), c.fifteen, QStringLiteral("0000000")};
        EXPECT_EQ(
            charges::DrawChargeSlipNumber(fixture.connection(), QLatin1String(c.idNum), forms),
            QLatin1String(c.number))
            << c.mask << " " << c.idNum;
        // Comparing the whole list proves that one counter went up by one and that the other three
        // stayed.
        EXPECT_EQ(counters(), c.after) << c.number;
    }
}

// A reference in any of the three tables makes a number used, whoever it was booked for: these
// belong to A009 and A009B while the draws are for A001. With 1234, 1235 and 1237 taken, the draws
// must give 1236, 1238 and 1239.
TEST_F(SlipNumbers, UsedNumbersAreSkippedAndStayConsumed)
{
    fixture.insert(QStringLiteral("BILLING..tbBillDailyBill"),
                   {{"IDNum", "A009"}, {"RefNum", "C1234D"}});
    fixture.insert(QStringLiteral("INVENTORY..tbInvStockCard"),
                   {{"IDNum", "A009"}, {"RefNum", "C1235D"}});
    // This one lies beyond the first free number, so the second draw has to skip as well.
    fixture.insert(QStringLiteral("BILLING..tbBillOPDailyOut"),
                   {{"IDNum", "A009B"}, {"RefNum", "C1237D"}});
    data::Connection &c = fixture.connection();
    EXPECT_EQ(charges::DrawChargeSlipNumber(c, QStringLiteral("A001"), {}),
              QStringLiteral("C1236D"));
    // The counter passes 1234 and 1235, hands out 1236 and stops at 1237. It holds the next
    // candidate, which may itself be used, not the next free number.
    EXPECT_EQ(counters().first(), 1237) << "two used numbers: three advances in all";
    EXPECT_EQ(charges::DrawChargeSlipNumber(c, QStringLiteral("A001"), {}),
              QStringLiteral("C1238D"));
    EXPECT_EQ(charges::DrawChargeSlipNumber(c, QStringLiteral("A001"), {}),
              QStringLiteral("C1239D"))
        << "two draws in a row give consecutive numbers";
}

TEST_F(SlipNumbers, WithoutTheCounterRowNothingIsDrawn)
{
    fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRChargeSlip"));
    EXPECT_FALSE(charges::SlipCounterExists(fixture.connection()));
    EXPECT_THROW(charges::DrawChargeSlipNumber(fixture.connection(), QStringLiteral("A001"), {}),
                 charges::SlipCounterMissing);
    // The direct advance of a counter must refuse in the same way as the draw does.
    EXPECT_THROW(charges::AdvanceSlipCounter(fixture.connection(), charges::SlipCounter::AssessNum),
                 charges::SlipCounterMissing);
    // Neither refused call may create the missing row, which would start a new sequence from an
    // arbitrary value.
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChargeSlip")), 0);
}

// Every digit of a counter of 18 digits reaches its number, masked or not; the number after it
// would not fit the slip columns (20 characters) and is refused, the counter left where it was
// inside the caller's transaction.
TEST_F(SlipNumbers, ANumberPastTheSlipColumnIsRefusedAndEveryDigitKept)
{
    struct Case
    {
        const char *mask;
        bool fifteen;
        const char *idNum;
        const char *counter; // Chargeslip, IChargeSlip
        // "C" + 18 digits + "D" makes 20 characters, and "DR2" + 17 digits makes 20 too, so the DR
        // case starts from a counter one digit shorter.
        const char *last; // the last number that fits
    };
    // The seven-zero mask is shorter than these counters: it may pad a number but must not cut
    // one.
    const Case cases[] = {
        {"", false, "12345", "999999999999999999", "C999999999999999999D"},
        {"0000000", false, "12345", "999999999999999999", "C999999999999999999D"},
        {"0000000", true, "12345", "99999999999999999", "DR299999999999999999"},
    };
    data::Connection &c = fixture.connection();
    for (const Case &k : cases) {
        SCOPED_TRACE(k.last);
        // Both columns get the value because the case's form decides which of them is read.
        c.execute(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = ?, "
                                 "IChargeSlip = ?"),
                  {QString::fromLatin1(k.counter).toLongLong(),
                   QString::fromLatin1(k.counter).toLongLong()});
        const SlipNumberForms forms {QLatin1String(k.mask), k.fifteen, QStringLiteral("0000000")};
        const QString idNum = QLatin1String(k.idNum);
        // Looking at the next number does not use it up, so the draw below returns the same one.
        EXPECT_EQ(charges::NextChargeSlipNumber(c, idNum, forms), QLatin1String(k.last));
        EXPECT_EQ(charges::DrawChargeSlipNumber(c, idNum, forms), QLatin1String(k.last));
        const QString next = charges::NextChargeSlipNumber(c, idNum, forms);
        // The draw moved the counter from 999999999999999999 to a 1 with 18 zeros, one digit more,
        // so the text grows from 20 to 21 characters. The look-ahead still returns it; the refusal
        // comes from the draw.
        EXPECT_EQ(next.size(), 21) << next.toStdString();
        {
            // The transaction is not committed, so leaving the block undoes whatever the draw
            // changed before it refused.
            data::Transaction post(c);
            try {
                charges::DrawChargeSlipNumber(c, idNum, forms);
                ADD_FAILURE() << "a number of 21 characters was drawn";
            } catch (const charges::SlipNumberTooLong &refusal) {
                // The refusal must name the very number the look-ahead showed.
                EXPECT_EQ(QString::fromUtf8(refusal.what()), charges::slipNumberTooLongText(next));
            }
        }
        EXPECT_EQ(charges::NextChargeSlipNumber(c, idNum, forms), next) << "the counter stays";
    }
    // The loop compares the message with the function that builds it, so the wording is spelled
    // out once here.
    EXPECT_EQ(charges::slipNumberTooLongText(QStringLiteral("C1000000000000000000D")),
              QStringLiteral("The next charge slip number, C1000000000000000000D, has more than "
                             "the 20 characters a charge slip number can have. Nothing was "
                             "posted. Please notify your IT department to set the charge slip "
                             "counter."));
}

TEST_F(SlipNumbers, TwoWorkstationsDrawingAtOnceNeverShareANumber)
{
    // Eighty draws starting at 1234 are enough to pass the booked 1250.
    constexpr int perWorkstation = 40;
    // A number already booked in between must be skipped by whichever workstation meets it.
    fixture.insert(QStringLiteral("BILLING..tbBillDailyBill"),
                   {{"IDNum", "A009"}, {"RefNum", "C1250D"}});
    const QString folder = fixture.folder();
    QStringList drawn[2];
    QString failures[2];
    // Each thread opens its own connection to the same folder and writes only to its own index of
    // the two arrays, so the results need no lock.
    auto workstation = [&](int i) {
        // An exception leaving a thread's function would end the whole test program, so it is kept
        // as text and checked after the joins.
        try {
            std::unique_ptr<data::Connection> connection = database::openEmbedded(folder);
            for (int n = 0; n < perWorkstation; ++n)
                drawn[i] << charges::DrawChargeSlipNumber(*connection, QStringLiteral("A001"), {});
        } catch (const std::exception &e) {
            failures[i] = QString::fromUtf8(e.what());
        }
    };
    std::thread first(workstation, 0);
    std::thread second(workstation, 1);
    // Both joins come before any result is read; until then the threads may still be writing.
    first.join();
    second.join();
    EXPECT_EQ(failures[0], QString());
    EXPECT_EQ(failures[1], QString());
    // A set drops repeats, so a number drawn twice, by one workstation or by both, makes the total
    // fall below 80.
    const QSet<QString> all = QSet<QString>(drawn[0].cbegin(), drawn[0].cend())
        + QSet<QString>(drawn[1].cbegin(), drawn[1].cend());
    EXPECT_EQ(all.size(), 2 * perWorkstation) << "no number handed out twice";
    EXPECT_FALSE(all.contains(QStringLiteral("C1250D")));
    // 80 numbers drawn and one skipped: 1234 + 80 + 1 = 1315.
    EXPECT_EQ(counters().first(), 1234 + 2 * perWorkstation + 1);
}

} // namespace

namespace {

// A counter holding what no number can be made of (text, Null, a negative, a fraction, or the
// last whole number, which an increment cannot pass, or one past it) is refused by the check
// before the questions and by the draw, never offered as "C0D", "C-5D" or
// "C-9223372036854775808D"; the counter keeps what it held, shown with all its digits. The last
// whole number is told that no next number exists (it was told it was no whole number).
TEST_F(SlipNumbers, ACounterThatIsNoWholeNumberIsRefusedAndKept)
{
    struct Case
    {
        const char *name;
        // Bound as it is, so the column receives text, Null, an integer or a real, not just whole
        // numbers.
        QVariant stored;
        // The quotes are part of the expected message; Null is worded as "no value" without them.
        const char *held;
        const char *why;
    };
    const char *noWholeNumber
        = "not a whole number from 0 up, so no charge slip number can be drawn from it.";
    const char *last
        = "the largest whole number it can hold, so no next charge slip number exists.";
    const char *pastLast
        = "past the largest whole number it can hold, so no next charge slip number exists.";
    const Case cases[] = {
        {"text", QStringLiteral("C0"), "\"C0\"", noWholeNumber},
        {"Null", QVariant(), "no value", noWholeNumber},
        {"negative", -5, "\"-5\"", noWholeNumber},
        {"a fraction", 12.5, "\"12.5\"", noWholeNumber},
        {"the last whole number", std::numeric_limits<qint64>::max(), "\"9223372036854775807\"",
         last},
        {"one past the last, typed", QStringLiteral("9223372036854775808"),
         "\"9223372036854775808\"", pastLast},
        {"far past the last", 1e30, "\"1e+30\"", pastLast},
    };
    data::Connection &c = fixture.connection();
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        c.execute(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = ?"), {k.stored});
        // Returns the field unconverted, since toInt would hide the difference between text, Null
        // and a number.
        const auto held = [&c] {
            return c.open(QStringLiteral("SELECT Chargeslip FROM STATION..tbDRChargeSlip"))
                .field(0);
        };
        const QVariant stored = held(); // as the database keeps it
        const QString text
            = QStringLiteral("The charge slip counter Chargeslip holds %1, %2 Nothing was posted. "
                             "Please notify your IT department to set the charge slip counter.")
                  .arg(QLatin1String(k.held), QLatin1String(k.why));
        // Yields the message of SlipCounterUnusable, or "not refused" when the call returns.
        // Another kind of exception is not caught and fails the test.
        const auto refusal = [&](const std::function<void()> &act) {
            try {
                act();
            } catch (const charges::SlipCounterUnusable &e) {
                return QString::fromUtf8(e.what());
            }
            return QStringLiteral("not refused");
        };
        // The early check and the draw must refuse with the same text, so the user reads one
        // explanation whichever of them meets the bad counter.
        EXPECT_EQ(
            refusal([&] { charges::RequireNextChargeSlipNumber(c, QStringLiteral("A001"), {}); }),
            text);
        EXPECT_EQ(refusal([&] { charges::DrawChargeSlipNumber(c, QStringLiteral("A001"), {}); }),
                  text);
        EXPECT_EQ(held(), stored) << "the counter keeps what it held";
    }
    // A whole number stored as a real or as digits is a counter all the same.
    c.execute(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = 1240.0"));
    EXPECT_EQ(charges::DrawChargeSlipNumber(c, QStringLiteral("A001"), {}),
              QStringLiteral("C1240D"));
    // After the draw from 1240.0 the counter has gone up by one like any other.
    EXPECT_EQ(counters()[0], 1241);
}

} // namespace
