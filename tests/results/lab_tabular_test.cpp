/*
 * Checks how laboratory results are pivoted into a table with one row per examination and one
 * column per day, and how that table is written to a grid. Small recordsets stand for the two
 * inputs: the span gives the number of days and the first date, the values give the results in
 * display order. buildLabTable turns them into cells, widths and a flag for whether there are
 * examinations, and writeLabTable carries these over to the widget. Most tests flatten the cells
 * to joined strings so that a whole table compares at once.
 */
#include "platform/widgets/flex_grid.h"
#include "results/lab_tabular.h"

#include <gtest/gtest.h>

namespace {

using results::buildLabTable;
using results::LabTable;

struct Value
{
    // One result row. A null pointer for the examination stands for a missing name.
    const char *section, *exam, *normal;
    QVariant date;
    const char *result, *code;
};

// Holds a single row: how many day columns the table gets and the date of the first. An empty
// QVariant as start means that no date is known.
data::Recordset span(int days, const QVariant &start)
{
    return data::Recordset({"maxcol", "StartDate"}, {{days, start}});
}

data::Recordset values(std::initializer_list<Value> rows)
{
    // The order of the values in each row must match the field names given below.
    QVector<QVariantList> out;
    for (const Value &v : rows)
        out.append({v.section, v.exam, v.normal, v.date, v.result, v.code});
    return data::Recordset({"Section", "Exam", "NormalValue", "Resultdate", "Result", "LabExamID"},
                           out);
}

// The hour lets two results fall on the same day at different times, which the table must still
// treat as one column.
QDateTime day(int d, int hour = 8)
{
    return QDateTime(QDate(2024, 3, d), QTime(hour, 0));
}

// The table's rows as "col0|col1|days...|code" for compact comparison.
QStringList rowsOf(const LabTable &t)
{
    // Two bars side by side mean an empty cell, and a closing bar means an empty code cell.
    QStringList out;
    for (int r = 0; r < t.rows; ++r)
        out << t.cells[r].join(QLatin1Char('|'));
    return out;
}

TEST(LabTable, GroupsSectionsExamsAndDays)
{
    const LabTable t = buildLabTable(
        span(3, QDate(2024, 3, 1)),
        values({{"HEMATOLOGY", "HEMOGLOBIN", "120-160 ", day(1), " 118 ", "101"},
                {"HEMATOLOGY", "HEMOGLOBIN", " 120-165 ", day(1, 14), "121", "101"},
                {"HEMATOLOGY", "HEMOGLOBIN", "120-170", day(3), "125", "101"},
                {"HEMATOLOGY", "HEMATOCRIT", "0.37", day(1), "0.36", "102"},
                {"SEROLOGY", "HBSAG", "NONREACTIVE", day(3), "NONREACTIVE", "201"}}));
    // Two leading columns, three days and the code column make six.
    ASSERT_EQ(t.cols, 6);
    EXPECT_EQ(rowsOf(t),
              QStringList({"             EXAMINATION|NORMAL VALUES|03/01/24|03/02/24|03/03/24|",
                           "HEMATOLOGY|||||",
                           // same day joined; the normal value is the last row's, trimmed
                           " HEMOGLOBIN|120-170|118, 121||125|101", " HEMATOCRIT|0.37|0.36|||102",
                           "SEROLOGY|||||", " HBSAG|NONREACTIVE|||NONREACTIVE|201"}));
    // The day without results is hidden, the others stay 800 twips; the code column is hidden.
    EXPECT_EQ(t.widths, QList<int>({3500, 2000, 800, 0, 800, 0}));
    EXPECT_TRUE(t.hasExams);
}

TEST(LabTable, ASectionOpeningWithThePreviousSectionsLastExamStartsItsOwnRow)
{
    // Both sections hold an examination called GLUCOSE. Comparing the name alone would merge the
    // urine result into the chemistry row, so a change of section must also start a new row.
    const LabTable t = buildLabTable(span(1, QDate(2024, 3, 1)),
                                     values({{"CHEMISTRY", "GLUCOSE", "3-6", day(1), "5", "110"},
                                             {"URINE", "GLUCOSE", "NEG", day(1), "NEG", "310"}}));
    EXPECT_EQ(rowsOf(t),
              QStringList({"             EXAMINATION|NORMAL VALUES|03/01/24|", "CHEMISTRY|||",
                           " GLUCOSE|3-6|5|110", "URINE|||", " GLUCOSE|NEG|NEG|310"}));
}

TEST(LabTable, AFirstExamWithoutANameStillGetsItsOwnRowBelowTheTitle)
{
    // Names are indented by one space, so a missing name leaves a cell holding just that space.
    // The row must still open, or the result 5 would land in the section's title row.
    const LabTable t = buildLabTable(span(1, QDate(2024, 3, 1)),
                                     values({{"CHEMISTRY", nullptr, "", day(1), "5", "110"}}));
    EXPECT_EQ(rowsOf(t),
              QStringList({"             EXAMINATION|NORMAL VALUES|03/01/24|", "CHEMISTRY|||",
                           " ||5|110"}));
}

TEST(LabTable, DayHeadingsAndPlacement)
{
    struct Case
    {
        const char *name;
        data::Recordset span;
        QStringList headings; // the day columns
        QString placed; // the exam row's day cells
        QList<int> widths;
    };
    // The same result of 1 January 2000, 09:00, is placed in three spans. Without a start date it
    // fits no column and both days are hidden; with that day as start it lands in the first column
    // despite its time of day; without a span row just the examination, normal value and code
    // columns remain.
    const Case cases[] = {
        {"null start date empties the headings",
         span(2, QVariant()),
         {"", ""},
         "|",
         {3500, 2000, 0, 0, 0}},
        {"1 January 2000 is a date",
         span(2, QDate(2000, 1, 1)),
         {"01/01/00", "01/02/00"},
         "7|",
         {3500, 2000, 800, 0, 0}},
        {"no day columns", data::Recordset({"maxcol", "StartDate"}, {}), {}, "", {3500, 2000, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LabTable t = buildLabTable(
            c.span,
            values({{"HEMA", "HGB", "N", QDateTime(QDate(2000, 1, 1), QTime(9, 0)), "7", "1"}}));
        EXPECT_EQ(t.cell(0, 0), "             EXAMINATION");
        EXPECT_EQ(t.cell(0, 1), "NORMAL VALUES");
        // Skips the two leading columns and the code column: with five columns, mid(2, 2) yields
        // the two days.
        EXPECT_EQ(t.cells[0].mid(2, t.cols - 3), c.headings);
        // Row 0 holds the headings and row 1 the section title, so the examination is in row 2.
        EXPECT_EQ(t.cells[2].mid(2, t.cols - 3).join('|'), c.placed);
        EXPECT_EQ(t.widths, c.widths);
    }
}

TEST(LabTable, NoResultsGiveThreeEmptyRowsAndHiddenColumns)
{
    // Without results even the headings stay blank, although a start date is given.
    const LabTable t = buildLabTable(span(2, QDate(2024, 3, 1)), values({}));
    EXPECT_EQ(t.rows, 3);
    EXPECT_EQ(rowsOf(t), QStringList({"||||", "||||", "||||"}));
    EXPECT_EQ(t.widths, QList<int>({3500, 2000, 0, 0, 0}));
    EXPECT_FALSE(t.hasExams);
}

TEST(LabTable, TheGridKeepsItsBackgroundAfterAnEmptyLoad)
{
    // The colour is set by a load that has examinations. An empty load leaves the colour as it
    // finds it, be it the original or the one from an earlier load, but it still clears the old
    // texts and returns to three rows.
    widgets::FlexGrid grid;
    const QColor original = grid.backColor();
    results::writeLabTable(buildLabTable(span(0, QVariant()), values({})), grid);
    EXPECT_EQ(grid.backColor(), original);
    results::writeLabTable(
        buildLabTable(span(1, QDate(2024, 3, 1)), values({{"HEMA", "HGB", "N", day(1), "7", "1"}})),
        grid);
    EXPECT_EQ(grid.backColor(), QColor(255, 192, 192));
    EXPECT_EQ(grid.textMatrix(2, 0), " HGB");
    EXPECT_EQ(grid.fixedCols(), 2);
    results::writeLabTable(buildLabTable(span(0, QVariant()), values({})), grid);
    EXPECT_EQ(grid.backColor(), QColor(255, 192, 192));
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.textMatrix(2, 0), "");
}

} // namespace
