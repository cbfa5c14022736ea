/*
 * Checks the text helpers: trimming on either side or both, upper case, the all-digits test, and
 * splitting a name at its commas into last, first and middle parts. Each table row runs through
 * the function under test and is compared field by field.
 */
#include "platform/values/value_rules.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace values;

TEST(TextRules, TrimRemovesBlanksOnly)
{
    struct Case
    {
        const char *text;
        const char *trimmed;
        const char *left;
        const char *right;
    };
    // Only the blank character is removed. Tabs and line ends stay, and they also shield blanks
    // behind them from being trimmed.
    const Case cases[] = {
        {"  A B  ", "A B", "A B  ", "  A B"},
        {"", "", "", ""},
        {"   ", "", "", ""},
        {"\tA\t", "\tA\t", "\tA\t", "\tA\t"},
        {" A\r\n", "A\r\n", "A\r\n", " A\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(trim(text), QString::fromLatin1(c.trimmed));
        EXPECT_EQ(ltrim(text), QString::fromLatin1(c.left));
        EXPECT_EQ(rtrim(text), QString::fromLatin1(c.right));
    }
}

TEST(TextRules, UpperAndAllDigits)
{
    // The ñ must change as well, so the conversion has to reach beyond ASCII.
    EXPECT_EQ(upper(QStringLiteral("dela cruz, ñino 3")), QStringLiteral("DELA CRUZ, ÑINO 3"));

    struct Case
    {
        const char *text;
        bool allDigits;
    };
    // The empty text passes, as it has no character that fails, so a caller that needs a number
    // must check for emptiness itself. Signs, points, blanks and digits of other scripts are
    // refused.
    const Case cases[] = {
        {"", true},     {"0", true},    {"0123456789", true}, {"1.5", false}, {"-1", false},
        {" 12", false}, {"12 ", false}, {"1A", false},        {"١٢", false},  {"+1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isAllDigits(QString::fromUtf8(c.text)), c.allDigits);
    }
}

TEST(TextRules, SplitNameByCommas)
{
    struct Case
    {
        const char *text;
        const char *last;
        const char *first;
        const char *middle;
    };
    // Only the first two commas split; the middle part keeps later ones, so "REYES , JR" stays
    // together. Blanks around each part are trimmed, and parts that are absent come back empty.
    const Case cases[] = {
        {"DELA CRUZ", "DELA CRUZ", "", ""},
        {"  DELA CRUZ  ", "DELA CRUZ", "", ""},
        {"DELA CRUZ, JUAN", "DELA CRUZ", "JUAN", ""},
        {"DELA CRUZ,JUAN PEDRO", "DELA CRUZ", "JUAN PEDRO", ""},
        {"SANTOS, MARIA, REYES", "SANTOS", "MARIA", "REYES"},
        {"SANTOS , MARIA , REYES , JR", "SANTOS", "MARIA", "REYES , JR"},
        {", MARIA", "", "MARIA", ""},
        {"SANTOS,,", "SANTOS", "", ""},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const PersonName name = splitName(QString::fromLatin1(c.text));
        EXPECT_EQ(name.last, QString::fromLatin1(c.last));
        EXPECT_EQ(name.first, QString::fromLatin1(c.first));
        EXPECT_EQ(name.middle, QString::fromLatin1(c.middle));
    }
}
