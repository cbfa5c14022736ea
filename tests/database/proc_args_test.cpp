/*
 * Checks how ProcArgs turns the arguments of a stored procedure into text, numbers, dates and
 * admission numbers. Each test builds one list and reads it by position, so the index in an
 * expectation must be matched against the order of that list. The first two tests cover values
 * that convert and values that are absent; the last covers those that must raise a DbError with a
 * fixed text. Inserting a value into a list shifts the indexes after it.
 */
#include "database/proc_args.h"
#include "platform/data/db_error.h"

#include <QDateTime>
#include <gtest/gtest.h>

using database::ProcArgs;

TEST(ProcArgs, ReadsTextNumbersAndDatesAsTheServerConvertsThem)
{
    const ProcArgs args({QVariant(), " N1 ", "12.5", 7, "", "03/05/2024",
                         QDateTime(QDate(2024, 1, 2), QTime(8, 0)), "2024-02-29", " 4 "});
    EXPECT_TRUE(args.isNull(0));
    EXPECT_TRUE(args.isNull(99)); // left out by the caller
    EXPECT_FALSE(args.isNull(4)); // empty text is no Null
    EXPECT_EQ(args.text(0), QString());
    // Plain text keeps its blanks; only the trimmed reading drops them.
    EXPECT_EQ(args.text(1), QStringLiteral(" N1 "));
    EXPECT_EQ(args.trimmed(1), QStringLiteral("N1"));
    EXPECT_EQ(args.text(3), QStringLiteral("7"));
    EXPECT_EQ(args.number(2), 12.5);
    EXPECT_EQ(args.number(3), 7);
    // Null and empty text both read as the number 0 instead of being refused.
    EXPECT_EQ(args.number(0), 0);
    EXPECT_EQ(args.number(4), 0);
    EXPECT_EQ(args.integer(8), 4);
    // Text with slashes is read month first, so 03/05/2024 is the 5th of March. The form with
    // year, month and day is accepted too.
    EXPECT_EQ(args.date(5), QDate(2024, 3, 5));
    // A date-time value gives its day and loses the time.
    EXPECT_EQ(args.date(6), QDate(2024, 1, 2));
    EXPECT_EQ(args.date(7), QDate(2024, 2, 29));
    // Absent dates come back invalid without an error, unlike the required date-time below, which
    // refuses empty text.
    EXPECT_FALSE(args.date(0).isValid());
    EXPECT_FALSE(args.date(4).isValid());
}

TEST(ProcArgs, ReadsTheDateTimesAndAdmissionsTheProceduresTake)
{
    const QDateTime morning(QDate(2024, 3, 5), QTime(8, 5));
    const ProcArgs args({" 03/05/2024 08:05:00 AM ", "03/05/2024 8:05:00 AM", "03/05/2024", morning,
                         QDate(2024, 3, 5), QVariant(), "  ", " A001 "});
    EXPECT_EQ(args.dateTime(0), morning);
    // A date without a time means midnight of that day.
    EXPECT_EQ(args.dateTime(2), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // What may be left out stays Null; values and the client's texts are taken as they come.
    EXPECT_EQ(args.optionalDateTime(0), QVariant(morning));
    EXPECT_EQ(args.optionalDateTime(1), QVariant(morning));
    EXPECT_EQ(args.optionalDateTime(2), QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))));
    EXPECT_EQ(args.optionalDateTime(3), QVariant(morning));
    EXPECT_EQ(args.optionalDateTime(4), QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))));
    EXPECT_FALSE(args.optionalDateTime(5).isValid());
    EXPECT_FALSE(args.optionalDateTime(6).isValid());
    EXPECT_EQ(args.admission(7), QStringLiteral("A001"));
}

TEST(ProcArgs, RefusesWhatDoesNotConvertWithoutNamingTheValue)
{
    // Each entry fails for its own reading: 12.5 is a number but no integer, and 02/30/2024 is
    // well formed but no day of the calendar.
    const ProcArgs args({"ABC", "12.5", "02/30/2024", "", "  ", "TOMORROW"});
    const char *const unreadableDate
        = "Conversion failed when converting date and/or time from character string.";
    const struct
    {
        std::function<void()> read;
        const char *message;
    } cases[] = {
        {[&] { args.number(0); }, "Error converting data type varchar to numeric."},
        {[&] { args.integer(1); }, "Error converting data type varchar to int."},
        {[&] { args.date(2); }, unreadableDate},
        {[&] { args.dateTime(3); }, unreadableDate}, // a required date-time left empty
        {[&] { args.dateTime(5); }, unreadableDate},
        {[&] { args.optionalDateTime(5); }, unreadableDate},
        {[&] { args.admission(4); }, "An admission number is required."},
    };
    for (const auto &c : cases) {
        try {
            c.read();
            // Reached only when the reading did not throw. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const data::DbError &e) {
            EXPECT_EQ(e.description(), QString::fromLatin1(c.message));
        }
    }
}
