#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

#include <gtest/gtest.h>

using namespace data;

TEST(Recordset, EmptyResultIsAtBothEnds)
{
    Recordset rs({QStringLiteral("A")}, {});
    EXPECT_TRUE(rs.isOpen());
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_THROW(rs.field(QStringLiteral("A")), DbError);
    EXPECT_THROW(rs.moveNext(), DbError);
}

TEST(Recordset, WalksRowsForwardAndBackToFirst)
{
    Recordset rs({QStringLiteral("Code")}, {{QStringLiteral("1")}, {QStringLiteral("2")}});
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), 1);
    rs.moveNext();
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("2"));
    EXPECT_EQ(rs.absolutePosition(), 2);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_THROW(rs.field(0), DbError);
    rs.moveFirst();
    EXPECT_EQ(rs.field(QStringLiteral("CODE")).toString(), QStringLiteral("1"));
}

TEST(Recordset, FieldsByNameIgnoreCaseAndUnknownNamesFail)
{
    Recordset rs({QStringLiteral("EmployeeRights")}, {{QStringLiteral("|1")}});
    EXPECT_TRUE(rs.hasField(QStringLiteral("employeerights")));
    EXPECT_FALSE(rs.hasField(QStringLiteral("Rights")));
    EXPECT_EQ(rs.field(QStringLiteral("EMPLOYEERIGHTS")).toString(), QStringLiteral("|1"));
    EXPECT_THROW(rs.field(QStringLiteral("Rights")), DbError);
    EXPECT_THROW(rs.field(1), DbError);
    EXPECT_EQ(rs.fieldNames(), QStringList({QStringLiteral("EmployeeRights")}));
}

TEST(Recordset, NullIsNotEmptyText)
{
    Recordset rs({QStringLiteral("A"), QStringLiteral("B")}, {{QVariant(), QString()}});
    EXPECT_TRUE(rs.isNull(QStringLiteral("A")));
    EXPECT_FALSE(rs.isNull(QStringLiteral("B")));
    EXPECT_EQ(rs.field(QStringLiteral("B")).toString(), QString());
}

TEST(Recordset, CloseEmptiesIt)
{
    Recordset rs({QStringLiteral("A")}, {{1}});
    rs.close();
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_FALSE(Recordset().isOpen());
}

TEST(Recordset, TextIsTrimmedWithNullEmptyAndOptionalColumnsTolerated)
{
    Recordset rs({QStringLiteral("Name"), QStringLiteral("Rate"), QStringLiteral("Gone")},
                 {{QStringLiteral("  SANTOS "), 12.5, QVariant()}});
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("SANTOS"));
    EXPECT_EQ(rs.text(QStringLiteral("Rate")), QStringLiteral("12.5"));
    EXPECT_EQ(rs.text(QStringLiteral("Gone")), QString());
    EXPECT_THROW(rs.text(QStringLiteral("BloodType")), DbError) << "a misspelt name is a fault";
    EXPECT_EQ(rs.optionalText(QStringLiteral("BloodType")), QString());
    EXPECT_EQ(rs.optionalText(QStringLiteral("Name")), QStringLiteral("SANTOS"));
    rs.moveNext();
    EXPECT_THROW(rs.text(QStringLiteral("Name")), DbError);
    EXPECT_EQ(rs.optionalText(QStringLiteral("Name")), QString()) << "no current row";
}
