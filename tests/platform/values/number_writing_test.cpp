/*
 * Checks how numbers become text: numberText() and str() without a mask, format() with a mask for
 * doubles and texts, formatWhole() for 64-bit integers, and formatValue() for whatever a QVariant
 * holds. The tables give the value, the mask and the exact text expected. Where formatWhole() and
 * format() can both write a value exactly, they are checked against each other.
 */
#include "platform/values/value_rules.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace values;

TEST(NumberWriting, PlainTextIsTheShortestWithFifteenDigits)
{
    struct Case
    {
        double value;
        const char *plain;
        const char *noLeadingZero;
        const char *strForm;
    };
    // Fifteen digits hide the binary error, so 0.1 + 0.2 reads 0.3. 123456789012345 just fits;
    // 1e15 would need a sixteenth digit and switches to the exponent form, as 0.00001 does at the
    // small end. Negative zero loses its sign.
    const Case cases[] = {
        {2 * 12.5, "25", "25", " 25"},
        {3 * 12.5, "37.5", "37.5", " 37.5"},
        {2 * 150.25, "300.5", "300.5", " 300.5"},
        {3 * 0.335, "1.005", "1.005", " 1.005"},
        {0.1 + 0.2, "0.3", ".3", " .3"},
        {350 * 1.1, "385", "385", " 385"},
        {1.0 / 3, "0.333333333333333", ".333333333333333", " .333333333333333"},
        {0.5, "0.5", ".5", " .5"},
        {-0.5, "-0.5", "-.5", "-.5"},
        {0, "0", "0", " 0"},
        {-0.0, "0", "0", " 0"},
        {-12, "-12", "-12", "-12"},
        {1205, "1205", "1205", " 1205"},
        {123456789012345, "123456789012345", "123456789012345", " 123456789012345"},
        {1e15, "1E+15", "1E+15", " 1E+15"},
        {0.0001, "0.0001", ".0001", " .0001"},
        {0.00001, "1E-05", "1E-05", " 1E-05"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(numberText(c.value), QString::fromLatin1(c.plain));
        EXPECT_EQ(numberText(c.value, {.leadingZero = false}),
                  QString::fromLatin1(c.noLeadingZero));
        // str() puts a blank where the minus would stand and leaves out the zero before the point:
        // 0.5 gives " .5".
        EXPECT_EQ(str(c.value), QString::fromLatin1(c.strForm));
    }
    // The two options are independent: asking for the blank alone keeps the leading zero, so this
    // is not the form str() writes.
    EXPECT_EQ(numberText(1, {.leadingBlank = true}), QStringLiteral(" 1"));
    EXPECT_EQ(numberText(0.5, {.leadingBlank = true}), QStringLiteral(" 0.5"));
}

TEST(NumberWriting, MasksFollowThePictureRules)
{
    struct Case
    {
        double value;
        const char *mask;
        const char *expected;
    };
    // A # writes a digit only where the number has one, a 0 always writes one, and the point stays
    // even with nothing around it, so 12 under "#####.##" is "12." and 0 is just ".". Digits fill
    // the places from the right, and those left over come out before the first place: 1234567
    // under "000-000" gives 1234-567. Literals between empty places stay, which is why 12 under
    // "###-##0" reads "-12" though it is positive. A second section replaces the minus sign; if it
    // is empty, as in "0;;", the first section is used with the minus.
    const Case cases[] = {
        // amounts typed in grids
        {12.5, "#####.##", "12.5"},
        {12, "#####.##", "12."},
        {0, "#####.##", "."},
        {0.5, "#####.##", ".5"},
        {1234567.891, "#####.##", "1234567.89"},
        {12.345, "#####.##", "12.35"},
        {0, "####.00", ".00"},
        {0, "###0.00", "0.00"},
        {37.5, "###0.00", "37.50"},
        {-37.5, "###0.00", "-37.50"},
        {-0.001, "0.00", "-0.00"},
        {7.125, "##########.##", "7.13"},
        // rounding works on the decimal form, half away from zero
        {3 * 0.335, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {-2.675, "0.00", "-2.68"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {9.995, "0.00", "10.00"},
        {99.5, "#", "100"},
        // thousands
        {1234567.5, "#,##0.00", "1,234,567.50"},
        {0.5, "#,##0.00", "0.50"},
        {999.999, "#,##0.00", "1,000.00"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {-1234.5, "###,###,##0.00", "-1,234.50"},
        {1234567, "#,##0", "1,234,567"},
        {12, "#,##0", "12"},
        // sections
        {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
        {1234.5, "#,##0.00;(#,##0.00)", "1,234.50"},
        {0, "#,##0.00;(#,##0.00);\"nil\"", "nil"},
        {-5, "0;;", "-5"},
        // leading zeros and counters
        {1234, "000000", "001234"},
        {42, "0000000", "0000042"},
        {12345678, "000000", "12345678"},
        {0, "00000", "00000"},
        {123456, "000-000", "123-456"},
        {1234567, "000-000", "1234-567"},
        {12, "###-##0", "-12"},
        // literals, escapes, percent, named masks
        {5, "\"Rs \"0.00", "Rs 5.00"},
        {5, "\\#0", "#5"},
        {-5, "$0", "-$5"},
        {0.256, "0.0%", "25.6%"},
        {1234.5, "Standard", "1,234.50"},
        {3, "Fixed", "3.00"},
        {0.5, "Percent", "50.00%"},
        {37.5, "General Number", "37.5"},
        {37.5, "", "37.5"},
        {12.3, "0.0#", "12.3"},
        {12.345, "0.0#", "12.35"},
    };
    for (const Case &c : cases) {
        // std::to_string writes six decimals, which is enough to name the row; the check itself
        // uses the double.
        SCOPED_TRACE(std::string(c.mask) + " of " + std::to_string(c.value));
        EXPECT_EQ(format(c.value, QString::fromLatin1(c.mask)), QString::fromLatin1(c.expected));
    }
}

// A counter keeps every digit: no double stands between it and its mask. Within 15 digits it
// reads as format() writes it.
TEST(NumberWriting, WholeNumbersKeepEveryDigit)
{
    struct Case
    {
        std::int64_t value;
        const char *mask;
        const char *expected;
    };
    // The smallest 64-bit value is written as a subtraction because its digits without the sign do
    // not fit the type. Zero under "#" has no digit to show and gives an empty text, while a third
    // section takes zero over, as for doubles.
    const Case cases[] = {
        {999999999999999999, "0000000", "999999999999999999"},
        {999999999999999999, "", "999999999999999999"},
        {9007199254740993, "#,##0", "9,007,199,254,740,993"}, // 2^53 + 1: no double holds it
        {-9223372036854775807 - 1, "0", "-9223372036854775808"},
        {42, "0000000", "0000042"},
        {0, "00000", "00000"},
        {0, "#", ""},
        {123456, "000-000", "123-456"},
        {-5, "0;(0)", "(5)"},
        {0, "0;;\"nil\"", "nil"},
        {12, "0.00", "12.00"},
        {3, "0%", "300%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " of " + std::to_string(c.value));
        EXPECT_EQ(formatWhole(c.value, QString::fromLatin1(c.mask)),
                  QString::fromLatin1(c.expected));
        // The large rows stay out of the comparison: as a double, 999999999999999999 would turn
        // into 1000000000000000000. Below a million the conversion is exact, so both functions
        // must write the same.
        if (c.value > -1000000 && c.value < 1000000) {
            EXPECT_EQ(formatWhole(c.value, QString::fromLatin1(c.mask)),
                      format(double(c.value), QString::fromLatin1(c.mask)));
        }
    }
}

TEST(NumberWriting, TextsAndStoredValuesAreFormattedByWhatTheyHold)
{
    // Text that reads as a number goes through the mask like one, with the blanks around it
    // ignored.
    EXPECT_EQ(format(QStringLiteral("1234"), QStringLiteral("000000")), QStringLiteral("001234"));
    EXPECT_EQ(format(QStringLiteral(" 42 "), QStringLiteral("00000")), QStringLiteral("00042"));
    // Text that is neither a number nor a date comes back unchanged instead of failing.
    EXPECT_EQ(format(QStringLiteral("ABC"), QStringLiteral("000")), QStringLiteral("ABC"));
    // Without a mask the text is left as it stands.
    EXPECT_EQ(format(QStringLiteral("1234"), QString()), QStringLiteral("1234"));
    // This text is no number as a whole, but it reads as a date, so the date mask applies.
    EXPECT_EQ(format(QStringLiteral("2024-03-07"), QStringLiteral("mm/dd/yyyy")),
              QStringLiteral("03/07/2024"));

    // An empty QVariant gives an empty text, not a formatted zero.
    EXPECT_EQ(formatValue(QVariant(), QStringLiteral("0.00")), QString());
    EXPECT_EQ(formatValue(QVariant(1234.5), QStringLiteral("#,##0.00")),
              QStringLiteral("1,234.50"));
    EXPECT_EQ(formatValue(QVariant(qint64(42)), QStringLiteral("00000")), QStringLiteral("00042"));
    // A string inside a QVariant follows the text rule above: 57 is read as a number and padded to
    // three digits.
    EXPECT_EQ(formatValue(QVariant(QStringLiteral("57")), QStringLiteral("000")),
              QStringLiteral("057"));
    EXPECT_EQ(formatValue(QVariant(QDateTime(QDate(2024, 3, 7), QTime(14, 15))),
                          QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")),
              QStringLiteral("03/07/2024 02:15:00 PM"));
    EXPECT_EQ(formatValue(QVariant(QDate(2024, 3, 7)), QStringLiteral("Long Date")),
              QStringLiteral("Thursday, March 7, 2024"));
}
