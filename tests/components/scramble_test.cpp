/*
 * Checks the scrambling of access codes, the stored settings it depends on and the PBKDF2 hash.
 * Scrambled text starts with the start value and goes on with two characters for each UTF-8 byte.
 */
#include "components/scramble.h"
#include "database/procedures/components_sign_in.h"
#include "test_database.h"

#include <QRegularExpression>

using namespace components;

namespace {

const QString key = QStringLiteral("ABCDEFGHIJKLM");

TEST(ScrambleTextTest, ScramblesAsTheValidationDialogsSendIt)
{
    struct Case
    {
        const char *what;
        QString text;
        QString expected;
    };
    // The expected values can be traced by hand: add the byte to the previous output, take off 255
    // if the sum exceeds it, then XOR with the next key letter. For "Ae", 5A + 41 = 9B, XOR 41
    // gives DA; DA + 65 = 13F, less FF is 40, XOR 42 gives 2.
    const Case cases[] = {
        {"empty code: the start digits only", QString(), "5A"},
        {"one letter", "A", "5ADA"},
        {"a value below 16: blank and one digit", "Ae", "5ADA 2"},
        {"outside ASCII: a pair for each UTF-8 byte", QString(QChar(0xE5)), "5A5F47"},
        {"three UTF-8 bytes", QString(QChar(0x20AC)), "5A7CBC2A"},
        {"a password", "secret-1", "5AB5D3DB8AAE6923F7"},
        // The 14th character is combined with the key's first letter again (0x69, not 0x66).
        {"fourteen characters", QString(14, QLatin1Char('A')), "5ADA5EDC5ADE66E06AE26EE46AE669"},
    };
    for (const Case &c : cases) {
        const QString scrambled = ScrambleText("E", key, c.text, 0x5A);
        EXPECT_EQ(scrambled, c.expected) << c.what;
        EXPECT_EQ(scrambled.size(), 2 + 2 * c.text.toUtf8().size()) << c.what;
    }
    // Characters without a single-byte form must not all collapse into one.
    EXPECT_NE(ScrambleText("E", key, QString::fromUtf8("пароль"), 0x5A),
              ScrambleText("E", key, QString::fromUtf8("абвгде"), 0x5A));
    EXPECT_NE(ScrambleText("E", key, QString::fromUtf8("пароль"), 0x5A),
              ScrambleText("E", key, "??????", 0x5A));
    EXPECT_EQ(ScrambleText("D", key, "5ADA", 0x5A), QString()) << "only mode E exists";
}

class ScrambleSettingsTest : public ComponentsTest
{
};

TEST_F(ScrambleSettingsTest, SettingsAreDrawnOnceOnAFreshDatabaseAndKeptAfterwards)
{
    TestDatabase db;
    // Without the second argument missing settings are an error; only a call passing true may draw
    // them.
    EXPECT_THROW(loadScrambleSettings(*db.connection), data::DbError);
    const ScrambleSettings first = loadScrambleSettings(*db.connection, true);
    EXPECT_TRUE(QRegularExpression("^[A-Z]{13}$").match(first.key).hasMatch())
        << first.key.toStdString();
    // From 16 up the start value fills two hex digits without a blank.
    EXPECT_GE(first.start, 16);
    EXPECT_LE(first.start, 255);
    const ScrambleSettings again = loadScrambleSettings(*db.connection, true);
    EXPECT_EQ(again.key, first.key);
    EXPECT_EQ(again.start, first.start);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM PASSWORD..tbSignInSettings"), 2);
    EXPECT_EQ(scrambleAccessCode(*db.connection, "x"),
              ScrambleText("E", first.key, "x", first.start));
}

TEST(Pbkdf2Test, MatchesPublishedVectors)
{
    // One iteration is a single HMAC round; two is the smallest count that chains rounds together.
    const QList<QPair<int, QByteArray>> vectors {
        {1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"}};
    for (const auto &[iterations, hex] : vectors)
        EXPECT_EQ(database::pbkdf2Sha256("password", "salt", iterations).toHex(), hex)
            << iterations;
}

} // namespace
