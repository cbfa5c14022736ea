#include "platform/data/odbc/connection_string.h"

#include <gtest/gtest.h>

using namespace data;

struct MaskCase
{
    const char *input;
    const char *masked;
};

TEST(ConnectionString, MasksEveryPasswordForm)
{
    const MaskCase cases[] = {
        {"Driver=FreeTDS;Server=db1;UID=nurse;PWD=s3cret;Database=STATION",
         "Driver=FreeTDS;Server=db1;UID=nurse;PWD=****;Database=STATION"},
        {"DSN=station;pwd=s3cret", "DSN=station;pwd=****"},
        {"DSN=station;Password=s3cret;", "DSN=station;Password=****"},
        {"DSN=station; PWD = s3cret ;UID=x", "DSN=station; PWD =****;UID=x"},
        // A braced password may hold ';' and '}}'; none of it must survive.
        {"UID=x;PWD={se;cr}}et};Database=STATION", "UID=x;PWD=****;Database=STATION"},
        {"Driver={FreeTDS};Server=db1", "Driver={FreeTDS};Server=db1"},
        // Keys that merely contain the word are not passwords.
        {"PWDHint=abc;UID=pwd", "PWDHint=abc;UID=pwd"},
        // Malformed: a ';' inside an unbraced or quoted password shows nothing of it.
        {"UID=x;PWD=Se;kr3t", "UID=x;PWD=****"},
        {"UID=x;PWD=Se;kr3t;Database=STATION", "UID=x;PWD=****;Database=STATION"},
        {"UID=x;PWD=\"Se;kr3t\";Database=STATION", "UID=x;PWD=****;Database=STATION"},
        {"UID=x;PWD=\"Se;kr=3t;more\";Server=db1", "UID=x;PWD=****;Server=db1"},
        {"UID=x;PWD={Se;kr3t", "UID=x;PWD=****"},
    };
    for (const MaskCase &c : cases) {
        EXPECT_EQ(maskConnectionPassword(QString::fromUtf8(c.input)), QString::fromUtf8(c.masked))
            << c.input;
    }
}

TEST(ConnectionString, ReadsValuesCaseInsensitively)
{
    const QString cs = QStringLiteral("driver={Free;TDS};Server=db1;PWD={a}}b}");
    EXPECT_EQ(connectionStringValue(cs, QStringLiteral("DRIVER")), QStringLiteral("Free;TDS"));
    EXPECT_EQ(connectionStringValue(cs, QStringLiteral("server")), QStringLiteral("db1"));
    EXPECT_EQ(connectionStringValue(cs, QStringLiteral("pwd")), QStringLiteral("a}b"));
    EXPECT_TRUE(connectionStringValue(cs, QStringLiteral("UID")).isNull());
}

TEST(ConnectionString, FreeTdsIsToldToSpeakUtf8)
{
    EXPECT_EQ(withUtf8ClientCharset(QStringLiteral("Driver=FreeTDS;Server=db1")),
              QStringLiteral("Driver=FreeTDS;Server=db1;ClientCharset=UTF-8"));
    EXPECT_EQ(withUtf8ClientCharset(QStringLiteral("Driver=/usr/lib/odbc/libtdsodbc.so;")),
              QStringLiteral("Driver=/usr/lib/odbc/libtdsodbc.so;ClientCharset=UTF-8"));
    // A profile that chose its own character set keeps it; other drivers are left alone.
    const QString chosen = QStringLiteral("Driver=FreeTDS;ClientCharset=ISO-8859-1");
    EXPECT_EQ(withUtf8ClientCharset(chosen), chosen);
    const QString other = QStringLiteral("Driver=SQLite3;Database=x.db");
    EXPECT_EQ(withUtf8ClientCharset(other), other);
}

TEST(ConnectionString, ReadsAHugeStringInOnePass)
{
    // Once quadratic: every '{' inside a value copied the value read so far.
    const QString cs = QStringLiteral("UID=x;PWD=a") + QString(2000000, QLatin1Char('{'))
        + QStringLiteral(";Server=db1");
    EXPECT_EQ(connectionStringValue(cs, QStringLiteral("Server")), QStringLiteral("db1"));
    EXPECT_EQ(maskConnectionPassword(cs), QStringLiteral("UID=x;PWD=****;Server=db1"));
}
