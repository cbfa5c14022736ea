/*
 * Checks two ways of reading a number from text. val() takes what it can from the start and gives
 * 0 when nothing is there, while toNumber(), isNumeric() and cDbl() accept the text only as a
 * whole. cInt() and cLng() then round to whole numbers and throw ValueError when the result does
 * not fit their type.
 */
#include "platform/values/value_rules.h"
#include "support/qt_printers.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace values;

TEST(NumberReading, ValTakesTheLeadingNumber)
{
    struct Case
    {
        const char *text;
        double expected;
    };
    // Blanks, tabs and line feeds are skipped even between digits, so "1 500" is 1500, but a
    // carriage return ends the number. An exponent without digits is left off: "1E+" is 1. Four
    // hex digits are read as a signed 16-bit number, which makes &HFFFF -1, while &H10000 is
    // 65536. Digits of other scripts do not count.
    const Case cases[] = {
        {"12AB", 12},     {"1/2", 1},       {"", 0},      {" 450", 450},  {"1,500", 1},
        {"ABC", 0},       {"-.5", -0.5},    {".5", 0.5},  {"+7", 7},      {"1 500", 1500},
        {"\t12\n3", 123}, {"12.5.3", 12.5}, {"3.", 3},    {".", 0},       {"-", 0},
        {"- 4", -4},      {"1e3", 1000},    {"2D2", 200}, {"1E", 1},      {"1E+", 1},
        {"12E-1X", 1.2},  {"007", 7},       {"&H1F", 31}, {"&HFFFF", -1}, {"&H10000", 65536},
        {"&O17", 15},     {"&", 0},         {"-0", 0},    {"1\r\n2", 1},  {"٣", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(val(QString::fromUtf8(c.text)), c.expected);
    }
    // EXPECT_DOUBLE_EQ takes -0 and 0 as equal, so the sign needs a check of its own.
    EXPECT_FALSE(std::signbit(val(QStringLiteral("-0"))));
    EXPECT_THROW(val(QStringLiteral("1E999")), ValueError);
}

TEST(NumberReading, FullReadingNeedsOneNumberAsTheWholeText)
{
    struct Case
    {
        const char *text;
        std::optional<double> expected;
    };
    // Several texts that val() reads in part or in full, such as "12AB", "1 500" and "&H1F", are
    // refused here. Blanks are allowed only around the number.
    const Case cases[] = {
        {"12", 12},
        {" 12.50 ", 12.5},
        {"-3", -3},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1.5D2", 150},
        {"1,500", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"12AB", std::nullopt},
        {"1/2", std::nullopt},
        {"1 500", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"&H1F", std::nullopt},
        {"1E999", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(toNumber(text), c.expected);
        EXPECT_EQ(isNumeric(text), c.expected.has_value());
        if (c.expected) {
            EXPECT_DOUBLE_EQ(cDbl(text), *c.expected);
        } else {
            // EXPECT_THROW would show only the type of the exception; catching it by hand lets the
            // kind and the message be checked too.
            try {
                cDbl(text);
                ADD_FAILURE() << "cDbl accepted it";
            } catch (const ValueError &e) {
                EXPECT_EQ(e.kind(), ValueError::TypeMismatch);
                EXPECT_STREQ(e.what(), "Type mismatch");
            }
        }
    }
}

TEST(NumberReading, WholeNumbersRoundHalfToEvenAndOverflow)
{
    struct Case
    {
        double value;
        std::optional<std::int16_t> asInt; // nullopt: overflow
        std::optional<std::int32_t> asLong;
    };
    // Rounding comes before the range check, and ties go to the even neighbour. So 32767.5 becomes
    // 32768 and overflows 16 bits, whereas -32768.5 becomes -32768 and still fits.
    const Case cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, -2},
        {-3.5, -4, -4},
        {0.5, 0, 0},
        {1.5, 2, 2},
        {2.4999, 2, 2},
        {2.5001, 3, 3},
        {-0.4, 0, 0},
        {32767, 32767, 32767},
        {32767.4, 32767, 32767},
        {32767.5, std::nullopt, 32768},
        {-32768.5, -32768, -32768},
        {-32769, std::nullopt, -32769},
        {2147483647.0, std::nullopt, 2147483647},
        {2147483647.5, std::nullopt, std::nullopt},
        {-2147483648.5, std::nullopt, -2147483647 - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        if (c.asInt) {
            EXPECT_EQ(cInt(c.value), *c.asInt);
        } else {
            try {
                cInt(c.value);
                ADD_FAILURE() << "no overflow";
            } catch (const ValueError &e) {
                EXPECT_EQ(e.kind(), ValueError::Overflow);
                EXPECT_STREQ(e.what(), "Overflow");
            }
        }
        if (c.asLong)
            EXPECT_EQ(cLng(c.value), *c.asLong);
        else
            EXPECT_THROW(cLng(c.value), ValueError);
    }
    EXPECT_DOUBLE_EQ(bankersRound(-1.5), -2);
    EXPECT_DOUBLE_EQ(bankersRound(4.5), 4);
}

TEST(NumberReading, WholeNumbersFromTextReadTheTextFully)
{
    // Text is first read whole as a number and then rounded by the same rule: 12.5 gives 12 and
    // 13.5 gives 14.
    EXPECT_EQ(cInt(QStringLiteral(" 12.5 ")), 12);
    EXPECT_EQ(cInt(QStringLiteral("13.5")), 14);
    EXPECT_EQ(cLng(QStringLiteral("100000")), 100000);
    EXPECT_THROW(cInt(QStringLiteral("12AB")), ValueError);
    EXPECT_THROW(cInt(QStringLiteral("")), ValueError);
    // A well-formed number, but above 32767.
    EXPECT_THROW(cInt(QStringLiteral("40000")), ValueError);
    EXPECT_THROW(cLng(QStringLiteral("1,500")), ValueError);
}
