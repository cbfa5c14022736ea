/*
 * Tests data::Recordset as a plain in-memory table: a list of field names, rows of values and a
 * cursor that starts on the first row. Reading needs a current row, so the tests walk the cursor
 * over both ends and check which calls throw DbError there and which give an empty answer. Field
 * look-up by name is checked for narrow results and for wide ones that use an index.
 */
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

#include <gtest/gtest.h>

using namespace data;

TEST(Recordset, EmptyResultIsAtBothEnds)
{
    // A query that found nothing still has its columns and counts as open, which sets it apart
    // from a closed recordset.
    Recordset rs({QStringLiteral("A")}, {});
    EXPECT_TRUE(rs.isOpen());
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.recordCount(), 0);
    // Positions count from 1, so 0 is free to mean that there is no current row.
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
    // Stepping off the last row is allowed and lands on eof. A moveNext() with no current row to
    // leave, as in the empty result above, throws.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_THROW(rs.field(0), DbError);
    // Being at eof is not final: moveFirst() makes the rows readable again.
    rs.moveFirst();
    EXPECT_EQ(rs.field(QStringLiteral("CODE")).toString(), QStringLiteral("1"));
}

TEST(Recordset, FieldsByNameIgnoreCaseAndUnknownNamesFail)
{
    Recordset rs({QStringLiteral("EmployeeRights")}, {{QStringLiteral("|1")}});
    EXPECT_TRUE(rs.hasField(QStringLiteral("employeerights")));
    // The whole name must match; being the tail of a longer one is not enough.
    EXPECT_FALSE(rs.hasField(QStringLiteral("Rights")));
    EXPECT_EQ(rs.field(QStringLiteral("EMPLOYEERIGHTS")).toString(), QStringLiteral("|1"));
    EXPECT_THROW(rs.field(QStringLiteral("Rights")), DbError);
    EXPECT_THROW(rs.field(1), DbError);
    EXPECT_EQ(rs.fieldNames(), QStringList({QStringLiteral("EmployeeRights")}));
}

TEST(Recordset, NullIsNotEmptyText)
{
    // QVariant() holds no value and stands for a database NULL. QString() is a null string to Qt
    // but still a text value, so it must count as empty, not as NULL.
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
    // A default-constructed recordset is closed, unlike an open one without rows.
    EXPECT_FALSE(Recordset().isOpen());
}

TEST(Recordset, TextIsTrimmedWithNullEmptyAndOptionalColumnsTolerated)
{
    Recordset rs({QStringLiteral("Name"), QStringLiteral("Rate"), QStringLiteral("Gone")},
                 {{QStringLiteral("  SANTOS "), 12.5, QVariant()}});
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("SANTOS"));
    EXPECT_EQ(rs.text(QStringLiteral("Rate")), QStringLiteral("12.5"));
    EXPECT_EQ(rs.text(QStringLiteral("Gone")), QString());
    // text() forgives NULL but not an unknown column, while optionalText() accepts both, for
    // columns that a result may lack.
    EXPECT_THROW(rs.text(QStringLiteral("BloodType")), DbError) << "a misspelt name is a fault";
    EXPECT_EQ(rs.optionalText(QStringLiteral("BloodType")), QString());
    EXPECT_EQ(rs.optionalText(QStringLiteral("Name")), QStringLiteral("SANTOS"));
    rs.moveNext();
    // Past the last row the two differ in the same way: text() throws and optionalText() gives
    // empty text.
    EXPECT_THROW(rs.text(QStringLiteral("Name")), DbError);
    EXPECT_EQ(rs.optionalText(QStringLiteral("Name")), QString()) << "no current row";
}

// A wide result is looked up through an index (its own, or the one its statement shares):
// the same answers as the search of a narrow one, the first of two like-named fields winning.
TEST(Recordset, WideResultsFindFieldsAsNarrowOnesDo)
{
    QStringList names;
    QVariantList row;
    // Each value equals its column number, so the value that comes back tells which column the
    // look-up chose.
    for (int i = 0; i < 20; ++i) {
        names << QStringLiteral("Col%1").arg(i);
        row << i;
    }
    // "col3" now fits columns 3 and 15, and 3 must win. An index that let later names overwrite
    // earlier ones would answer 15.
    names[15] = QStringLiteral("COL3"); // a second field named like the fourth
    names[16] = QStringLiteral("Straße");
    // Comparing without case matches letter by letter, so "STRASSE" does not equal this name. An
    // index keyed on toUpper() would turn ß into SS and find it wrongly.
    const QStringList lookups {QStringLiteral("col3"),    QStringLiteral("Col3"),
                               QStringLiteral("COL3"),    QStringLiteral("COL19"),
                               QStringLiteral("STRASSE"), QStringLiteral("straße")};
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "index shared by the statement" : "index built on first look-up");
        // With nullptr the recordset builds its own index when first asked; otherwise it gets one
        // made beforehand from the same names.
        Recordset rs(names, {row}, shared ? Recordset::NameIndex::forNames(names) : nullptr);
        for (const QString &name : lookups) {
            SCOPED_TRACE(name.toStdString());
            // What a field-by-field search from the left finds.
            int expected = -1;
            // The plain search is the reference: it stops at the first match and leaves -1 for
            // none, so the expected answers need no table.
            for (int i = 0; i < names.size() && expected < 0; ++i)
                if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
                    expected = i;
            EXPECT_EQ(rs.hasField(name), expected >= 0);
            if (expected >= 0) {
                EXPECT_EQ(rs.field(name).toInt(), expected);
            }
        }
        EXPECT_THROW(rs.field(QStringLiteral("Col20")), DbError);
    }
}
