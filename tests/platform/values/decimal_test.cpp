/*
 * Checks Decimal, which keeps a number as decimal digits with a count of places, so that sums and
 * roundings come out as they would on paper. Numbers enter through fromText(), fromDouble() or
 * fromVariant(), and each of these gives an empty optional for input it cannot take. The checked
 * operations also answer with an empty optional when no result fits, whereas operator+ throws
 * ValueError. The helpers dec() and textOf() turn texts into values and results back into texts.
 */
#include "platform/values/decimal.h"
#include "platform/values/value_rules.h"

#include <gtest/gtest.h>

using values::Decimal;

namespace {

// Bad text is recorded as a failure of the running test, and zero is returned so that the caller
// can go on without touching an empty optional.
Decimal dec(const char *text)
{
    const auto d = Decimal::fromText(QString::fromLatin1(text));
    if (!d)
        ADD_FAILURE() << "no decimal: " << text;
    return d.value_or(Decimal());
}

// An empty result becomes "none", so refusals and values can be compared in the same way.
std::string textOf(const std::optional<Decimal> &d)
{
    return d ? d->toString().toStdString() : std::string("none");
}

TEST(ExactDecimal, AddsAmountsWithoutBinaryDrift)
{
    // The double sum is 10.799999999999999: over a line of 10.80 by a hair.
    const Decimal sum
        = *Decimal::fromDouble(10.50) + *Decimal::fromDouble(0.10) + *Decimal::fromDouble(0.20);
    // The sum has one place, as fromDouble(10.50) sees only 10.5. It still equals 10.80 in the
    // next line, since comparison goes by value and not by the places written.
    EXPECT_EQ(sum.toString(), "10.8");
    EXPECT_EQ(sum, dec("10.80"));
    EXPECT_EQ(sum.toDouble(), 10.8);
    EXPECT_TRUE(*Decimal::fromDouble(0.1) + *Decimal::fromDouble(0.2) == dec("0.3"));
    EXPECT_LT(sum, dec("10.8001"));
    EXPECT_GT(sum, dec("10.7999"));
    EXPECT_EQ(dec("-0.5") + dec("0.5"), Decimal());
}

TEST(ExactDecimal, ReadsDoublesAndTextsAsWritten)
{
    struct Case
    {
        double value;
        const char *text;
    };
    // 9223372036854775807.0 has no double of its own and becomes 2^63, so its text ends in 808.
    // 0.1 + 0.2 keeps its binary error here, because the addition was done in double before
    // Decimal saw it.
    const Case doubles[] = {{0.1, "0.1"},
                            {10.5, "10.5"},
                            {-1234.5678, "-1234.5678"},
                            {428571428.571428, "428571428.571428"},
                            {1e20, "100000000000000000000"},
                            {0.1 + 0.2, "0.30000000000000004"},
                            {9223372036854775807.0, "9223372036854775808"},
                            {3, "3"}};
    for (const Case &c : doubles) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(textOf(Decimal::fromDouble(c.value)), c.text);
        EXPECT_EQ(Decimal::fromDouble(c.value)->toDouble(), c.value);
    }
    // Text keeps its trailing zero, unlike a double, which cannot carry one.
    EXPECT_EQ(textOf(Decimal::fromText(u" 10.50 ")), "10.50");
    EXPECT_EQ(textOf(Decimal::fromText(u"+.5")), "0.5");
    EXPECT_EQ(textOf(Decimal::fromText(u"-1.5E3")), "-1500");
    // The second argument set to false refuses an exponent.
    EXPECT_EQ(textOf(Decimal::fromText(u"1.5E3", false)), "none");
    EXPECT_EQ(textOf(Decimal::fromText(u"2.5e-3")), "0.0025");
    for (const char16_t *bad : {u"", u" ", u"-", u".", u"1,500", u"12AB", u"1.2.3", u"1e"})
        EXPECT_EQ(textOf(Decimal::fromText(bad)), "none")
            << QStringView(bad).toString().toStdString();
    EXPECT_EQ(textOf(Decimal::fromDouble(std::numeric_limits<double>::infinity())), "none");
    EXPECT_EQ(textOf(Decimal::fromVariant(QVariant())), "none");
    EXPECT_EQ(textOf(Decimal::fromVariant(QVariant(12))), "12");
    EXPECT_EQ(textOf(Decimal::fromVariant(QVariant(0.2))), "0.2");
    EXPECT_EQ(textOf(Decimal::fromVariant(QVariant(QStringLiteral("10.50")))), "10.50");
    // The zero after the point counts as a digit, the one before it does not: 0.05 has precision
    // 2.
    EXPECT_EQ(dec("0.05").precision(), 2);
    EXPECT_EQ(dec("10.50").precision(), 4);
    EXPECT_EQ(dec("3000000000").precision(), 10);
}

TEST(ExactDecimal, DividesAtTheScaleAskedCuttingTheRest)
{
    // The exact quotient goes on as 428571428.571428571..., and by default the places beyond the
    // sixth are cut, not rounded.
    EXPECT_EQ(textOf(Decimal::checkedDivide(dec("3000000000"), dec("7"), 6)), "428571428.571428");
    EXPECT_EQ(textOf(Decimal::checkedDivide(dec("2.0"), dec("3"), 6)), "0.666666");
    EXPECT_EQ(textOf(Decimal::checkedDivide(dec("2.0"), dec("3"), 6,
                                            Decimal::Rounding::HalfAwayFromZero)),
              "0.666667");
    EXPECT_EQ(textOf(Decimal::checkedDivide(dec("-10"), dec("4"), 2)), "-2.50");
    EXPECT_EQ(textOf(Decimal::checkedDivide(dec("1"), dec("0"), 2)), "none");
    EXPECT_EQ(textOf(Decimal::checkedModulo(dec("5.5"), dec("2"))), "1.5");
    // The remainder takes the sign of the dividend: -7 is 3 times -2, less 1.
    EXPECT_EQ(textOf(Decimal::checkedModulo(dec("-7"), dec("3"))), "-1");
}

TEST(ExactDecimal, RoundsHalfAwayFromZeroAndKeepsThirtyEightDigits)
{
    // As a double, 2.675 lies slightly below the tie and would round down; read from text it is an
    // exact tie and goes away from zero.
    EXPECT_EQ(dec("2.675").rescaled(2)->toString(), "2.68");
    EXPECT_EQ(dec("-2.675").rescaled(2)->toString(), "-2.68");
    EXPECT_EQ(dec("2.675").rescaled(2, Decimal::Rounding::Truncate)->toString(), "2.67");
    EXPECT_EQ(dec("0.00005").money().toString(), "0.0001");
    EXPECT_EQ(dec("10.5").money().toString(), "10.5000");
    const Decimal big = dec("99999999999999999999999999999999999999"); // 38 nines
    // The sum would need a 39th digit, so there is no result; operator+ reports the same case by
    // throwing.
    EXPECT_EQ(textOf(Decimal::checkedAdd(big, dec("1"))), "none");
    EXPECT_THROW(big + dec("1"), values::ValueError);
    EXPECT_EQ(textOf(Decimal::fromText(u"999999999999999999999999999999999999999")), "none");
    // A product with more places than fit gives up its last places, rounded.
    EXPECT_EQ(textOf(Decimal::checkedMultiply(dec("0.11111111111111111111"),
                                              dec("0.11111111111111111111"))),
              "0.01234567901234567901209876543209876543");
    EXPECT_EQ(textOf(Decimal::checkedMultiply(dec("-1.5"), dec("1.5"))), "-2.25");
    // Only a value without a fraction converts: 1.10 is refused, while the zero places of 12.00 do
    // no harm.
    EXPECT_EQ(dec("1.10").toInt64(), std::nullopt);
    EXPECT_EQ(dec("12.00").toInt64(), 12);
}

} // namespace
