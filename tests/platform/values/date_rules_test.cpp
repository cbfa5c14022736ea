/*
 * Checks how format() and dateText() write a date and time, and how toDateTime(), isDate(),
 * toDate() and cDate() read one from text. The tests share four fixed moments and mostly run
 * tables in a loop, with SCOPED_TRACE naming the row that fails. The last test joins both
 * directions: what format() writes, toDateTime() must read back. One test swaps the process-wide
 * default locale and has to put it back before it ends, since the other tests run in the same
 * process.
 */
#include "platform/values/value_rules.h"
#include "support/qt_printers.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace values;

namespace {

// Month, day, minute and second have one digit each, so a missing padding zero shows, and hour 14
// differs from its twelve-hour form 02.
const QDateTime afternoon(QDate(2024, 3, 7), QTime(14, 5, 9));
// Half past midnight: the twelve-hour clock must write hour 0 as 12 AM.
const QDateTime morning(QDate(2023, 12, 25), QTime(0, 30, 0));
// The time is exactly zero, which makes the general date leave the time part out.
const QDateTime midnight(QDate(2024, 11, 1), QTime(0, 0, 0));
const QDateTime noon(QDate(2024, 1, 2), QTime(12, 0, 0));

} // namespace

TEST(DateRules, MasksWriteFixedForms)
{
    struct Case
    {
        QDateTime value;
        const char *mask;
        const char *expected;
    };
    // The letter m stands for the month or the minute by its neighbours: in "m:ss" the value
    // 03/07/2024 14:05:09 gives 5, the minute, because seconds follow. An AM/PM, AP, tt or A/P
    // part anywhere in the mask turns the hours to the twelve-hour clock, so "hh" gives 14 without
    // it and 02 with it. A lone "y" is the day of the year: 31 + 29 + 7 = 67 in a leap year. An
    // empty mask writes the same as "General Date", which drops a zero time and also drops the
    // date when it is zeroDate().
    const Case cases[] = {
        {afternoon, "mm/dd/yyyy", "03/07/2024"},
        {afternoon, "MM/DD/YYYY", "03/07/2024"},
        {afternoon, "mm/dd/yyyy hh:mm:ss AM/PM", "03/07/2024 02:05:09 PM"},
        {afternoon, "MM/DD/YYYY HH:MM:SS AM/PM", "03/07/2024 02:05:09 PM"},
        {afternoon, "MM/dd/yyyy hh:mm:ss AP", "03/07/2024 02:05:09 PM"},
        {afternoon, "MM/dd/yyy hh:mm:ss tt", "03/07/2024 02:05:09 PM"},
        {afternoon, "mm/dd/yyyy hh:mm:ss", "03/07/2024 14:05:09"},
        {afternoon, "hh:mm:ss", "14:05:09"},
        {afternoon, "HH:mm:ss", "14:05:09"},
        {afternoon, "HH:mm", "14:05"},
        {afternoon, "hh:mm:ss AM/PM", "02:05:09 PM"},
        {afternoon, " hh:mm:ss AM/PM", " 02:05:09 PM"},
        {afternoon, "h:00:00 AM/PM", "2:00:00 PM"},
        {morning, "h:00:00 AM/PM", "12:00:00 AM"},
        {noon, "h:00:00 AM/PM", "12:00:00 PM"},
        {morning, "hh:mm:ss AM/PM", "12:30:00 AM"},
        {morning, "hh:nn am/pm", "12:30 am"},
        {afternoon, "h:nn A/P", "2:05 P"},
        {afternoon, "h:nn a/p", "2:05 p"},
        {afternoon, "mm/dd/yy", "03/07/24"},
        {afternoon, "yyyy/mm/dd", "2024/03/07"},
        {afternoon, "m/d/yyyy", "3/7/2024"},
        {afternoon, "mmm d, yyyy", "Mar 7, 2024"},
        {afternoon, "ddd dd-mmmm-yyyy", "Thu 07-March-2024"},
        {afternoon, "y", "67"},
        {afternoon, "m:ss", "5:09"},
        {afternoon, "\"Date: \"mm/dd", "Date: 03/07"},
        {afternoon, "\\h h", "h 14"},
        {afternoon, "Short Date", "03/07/2024"},
        {afternoon, "Long Date", "Thursday, March 7, 2024"},
        {afternoon, "long date", "Thursday, March 7, 2024"},
        {afternoon, "Medium Date", "07-Mar-24"},
        {afternoon, "Long Time", "02:05:09 PM"},
        {afternoon, "Medium Time", "02:05 PM"},
        {afternoon, "Short Time", "14:05"},
        {afternoon, "ddddd", "03/07/2024"},
        {afternoon, "dddddd", "Thursday, March 7, 2024"},
        {afternoon, "ttttt", "02:05:09 PM"},
        {afternoon, "General Date", "03/07/2024 02:05:09 PM"},
        {afternoon, "", "03/07/2024 02:05:09 PM"},
        {midnight, "General Date", "11/01/2024"},
        {QDateTime(zeroDate(), QTime(9, 15)), "General Date", "09:15:00 AM"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(format(c.value, QString::fromLatin1(c.mask)), QString::fromLatin1(c.expected));
    }
}

// Masks are read once and kept; a named part formats through the kept masks again, also while
// hundreds of other masks push the older ones out.
TEST(DateRules, KeptMasksGiveTheSameFormsAsNewOnes)
{
    // The second round asks for the 300 masks of the first one again, so a mask that was kept and
    // one that was pushed out and read anew must both give the same text.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 300; ++i) {
            // The number sits in a quoted literal, so each mask is a different text with its own
            // output; a kept mask handed out for the wrong text would show in the tail.
            const QString mask = QStringLiteral("ddddd ttttt \"#%1\"").arg(i);
            ASSERT_EQ(format(afternoon, mask), QStringLiteral("03/07/2024 02:05:09 PM #%1").arg(i));
        }
        EXPECT_EQ(format(morning, QStringLiteral("h:nn am/pm")), QStringLiteral("12:30 am"));
        EXPECT_EQ(dateText(midnight), QStringLiteral("11/01/2024"));
    }
}

// The general date writes its two parts itself; they must stay what the masks write.
TEST(DateRules, GeneralDateIsTheShortDateAndLongTimeMasks)
{
    const QString both = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
    // The moments cover what a hand-written form could get wrong: hour 0, hour 12, the last second
    // of a day, and a year of three digits, where the padding has to agree with "yyyy".
    for (const QDateTime &when :
         {afternoon, morning, noon, QDateTime(QDate(2024, 6, 30), QTime(23, 59, 59)),
          QDateTime(QDate(987, 4, 5), QTime(1, 2, 3))})
        EXPECT_EQ(dateText(when), format(when, both)) << when.toString(Qt::ISODate).toStdString();
    // On zeroDate() only the time is written, so the mask to compare with has no date part.
    EXPECT_EQ(dateText(QDateTime(zeroDate(), QTime(12, 0, 1))),
              format(QDateTime(zeroDate(), QTime(12, 0, 1)), QStringLiteral("hh:mm:ss AM/PM")));
}

TEST(DateRules, FormsIgnoreTheMachineLocale)
{
    // A default-constructed QLocale is a copy of the current default, taken before the next line
    // replaces it. The checks below are EXPECT and not ASSERT, so a failed one still reaches the
    // line that restores it.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German conventions would give other day and month names, and 1.234,50 for the number below.
    EXPECT_EQ(format(afternoon, QStringLiteral("Long Date")),
              QStringLiteral("Thursday, March 7, 2024"));
    EXPECT_EQ(dateText(afternoon), QStringLiteral("03/07/2024 02:05:09 PM"));
    EXPECT_EQ(format(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    EXPECT_EQ(numberText(0.5), QStringLiteral("0.5"));
    QLocale::setDefault(saved);
}

TEST(DateRules, DatesAndTimesAloneAreFormatted)
{
    // A date without a time counts as midnight: a mask that asks for the time gets 12:00:00 AM,
    // while the empty mask leaves the time out.
    EXPECT_EQ(format(QDate(2024, 3, 7), QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")),
              QStringLiteral("03/07/2024 12:00:00 AM"));
    EXPECT_EQ(format(QDate(2024, 3, 7), QString()), QStringLiteral("03/07/2024"));
    EXPECT_EQ(format(QTime(14, 30), QStringLiteral("hh:mm:ss AM/PM")),
              QStringLiteral("02:30:00 PM"));
    EXPECT_EQ(format(QTime(14, 30), QString()), QStringLiteral("02:30:00 PM"));
    // An invalid date or date and time gives an empty text, whatever the mask asks for.
    EXPECT_EQ(format(QDateTime(), QStringLiteral("mm/dd/yyyy")), QString());
    EXPECT_EQ(format(QDate(), QStringLiteral("mm/dd/yyyy")), QString());
}

TEST(DateRules, ExchangedTextsAreRead)
{
    struct Case
    {
        const char *text;
        QDateTime expected; // invalid: not a date
    };
    // Numeric dates are read month first, and 13/01/2024 is refused instead of being turned round
    // to day first. Two-digit years fall into two centuries: 24 becomes 2024 and 45 becomes 1945.
    // A time alone lands on zeroDate(). A plain number such as "12" or "1,500" is no date, and
    // words left over after a good date spoil the whole text.
    const Case cases[] = {
        {"03/07/2024", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"3/7/2024", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {" 03/07/2024 ", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"03/07/2024 02:05:09 PM", afternoon},
        {"03/07/2024 2:05:09 pm", afternoon},
        {"03/07/2024 14:05:09", afternoon},
        {"3/7/2024 2:05:09 P", afternoon},
        {"12/25/2023 12:30:00 AM", morning},
        {"01/02/2024 12:00:00 PM", noon},
        {"03-07-2024", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"03/07/24", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"03/07/45", QDateTime(QDate(1945, 3, 7), QTime(0, 0))},
        {"2024-03-07", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"2024-03-07 14:05:09", afternoon},
        {"2024-03-07T14:05:09", afternoon},
        {"2024-03-07 14:05:09.250", QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9, 250))},
        {"2024/03/07", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"March 7, 2024", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"Thursday, March 7, 2024", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"7-Mar-2024", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"07-Mar-24 02:05:09 PM", afternoon},
        {"02:05:09 PM", QDateTime(zeroDate(), QTime(14, 5, 9))},
        {"14:05", QDateTime(zeroDate(), QTime(14, 5))},
        {"2 PM", QDateTime(zeroDate(), QTime(14, 0))},
        {"02/29/2024", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"02/29/2023", {}},
        {"13/01/2024", {}},
        {"02/30/2024", {}},
        {"03/07/2024 25:00:00", {}},
        {"03/07/2024 13:00:00 PM", {}},
        {"03/07/2024 10:60:00", {}},
        {"03/07/2024 garbage", {}},
        {"Smarch 7, 2024", {}},
        {"2024-13-01", {}},
        {"12", {}},
        {"", {}},
        {"ABC", {}},
        {"1,500", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        const std::optional<QDateTime> read = toDateTime(text);
        EXPECT_EQ(isDate(text), c.expected.isValid());
        if (c.expected.isValid()) {
            // ASSERT leaves the test here, because the lines below dereference the optional.
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(read->date(), c.expected.date());
            EXPECT_EQ(read->time(), c.expected.time());
            EXPECT_EQ(toDate(text), c.expected.date());
            EXPECT_EQ(cDate(text), *read);
        } else {
            EXPECT_FALSE(read.has_value());
            // The same text that gives toDateTime() an empty optional makes cDate() throw.
            EXPECT_THROW(cDate(text), ValueError);
        }
    }
}

TEST(DateRules, WrittenFormsReadBackToTheSameValue)
{
    // All these masks keep the full date. "Medium Date" writes two year digits, which works here
    // because 23 and 24 are read back as 2023 and 2024.
    const QStringList masks
        = {QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"), QStringLiteral("General Date"),
           QStringLiteral("Long Date"), QStringLiteral("Medium Date"),
           QStringLiteral("yyyy-mm-dd hh:nn:ss")};
    for (const QDateTime &value : {afternoon, morning, noon}) {
        for (const QString &mask : masks) {
            SCOPED_TRACE(mask.toStdString());
            const std::optional<QDateTime> read = toDateTime(format(value, mask));
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(read->date(), value.date());
            // "Long Date" and "Medium Date" write no time, so it cannot come back. "General Date"
            // has the word in its name but does write the time, hence the exception.
            if (!mask.contains(u"Date") || mask == u"General Date") {
                EXPECT_EQ(read->time(), value.time());
            }
        }
    }
}
