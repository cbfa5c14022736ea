/*
 * Checks how report values become text and which values count as true. Both tests walk a table and
 * pass each row to one function of report_format.h. Their checks are not fatal, so one wrong row
 * is reported with its value and the remaining rows still run.
 */
#include "platform/report/report_format.h"

#include <QDateTime>
#include <gtest/gtest.h>

using report::formatValue;

TEST(ReportFormat, MasksAndDateForms)
{
    struct Case
    {
        QVariant value;
        const char *format;
        const char *text;
    };
    // The same letters can mean different things by position: in the row for 14:05:07 the first mm
    // gives the month 03, the mm after hh the minutes 05. Strings holding a number or a date are
    // masked like one, while N/A comes back unchanged.
    const Case cases[] = {
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
        {0.5, "#,##0.00", "0.50"},
        {0.5, "#.##", ".5"},
        {-0.001, "0.00", "-0.00"}, // as the windows show it,
        {7, "000", "007"},
        {QStringLiteral("1500"), "#,##0", "1,500"},
        {0.125, "0.0%", "12.5%"},
        {1500, "PHP #,##0.00", "PHP 1,500.00"},
        {QStringLiteral("N/A"), "#,##0.00", "N/A"},
        {QDate(2024, 3, 9), "mm/dd/yyyy", "03/09/2024"},
        {QDate(2024, 3, 9), "mmmm d, yyyy", "March 9, 2024"},
        {QDate(2024, 3, 9), "dd-mmm-yy", "09-Mar-24"},
        {QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)), "mm/dd/yyyy hh:mm:ss AM/PM",
         "03/09/2024 02:05:07 PM"},
        {QDateTime(QDate(2024, 3, 9), QTime(9, 30)), "hh:nn", "09:30"},
        {QStringLiteral("2024-03-09 14:05:07"), "mm/dd/yyyy", "03/09/2024"},
        {QVariant(), "#,##0.00", ""},
        {2.0, "", "2"},
        {2.25, "", "2.25"},
        {true, "", "True"},
        {QDate(2024, 3, 9), "", "03/09/2024"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromLatin1(c.format)), QString::fromUtf8(c.text))
            << c.format << " " << c.value.toString().toStdString();
}

TEST(ReportFormat, TruthOfConditionValues)
{
    for (const QVariant &v :
         {QVariant(true), QVariant(1), QVariant("Y"), QVariant("yes"), QVariant("TRUE")})
        EXPECT_TRUE(report::isTruthy(v)) << v.toString().toStdString();
    // A null value and an empty string count as false, so a condition without data does not hold.
    for (const QVariant &v :
         {QVariant(false), QVariant(0), QVariant("N"), QVariant(""), QVariant()})
        EXPECT_FALSE(report::isTruthy(v)) << v.toString().toStdString();
}
