/*
 * Checks a day schedule in which rooms are columns, time steps are rows and bookings fill the
 * cells they cover. The fixture's tests start from one booking inside the day and one before it. A
 * handler on the activated signal logs the value it is given and passes empty slots on to the
 * default handling, so a test can follow an activation through the log, the current booking and
 * the counter.
 */
#include "platform/widgets/schedule.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

using widgets::Schedule;

namespace {

// A day from 7:00 AM, twelve hours in half-hour rows, two rooms, two bookings.
class ScheduleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.setDayStartTime(QDateTime(day, QTime(7, 0)));
        view.setDayLength(720);
        view.setScheduleIncrement(30);
        view.addRoom(QStringLiteral("OR 1"));
        view.addRoom(QStringLiteral("OR 2"));
        view.addBooking({}, day, QStringLiteral("OR 2"), QDateTime(day, QTime(8, 0)), 90,
                        QStringLiteral("CS - DELA CRUZ"), QStringLiteral("Elective"));
        // Ends at 6:30, before the day starts at 7:00, so it is kept as booking 1 but has no cell.
        view.addBooking({}, day, QStringLiteral("OR 1"), QDateTime(day, QTime(6, 0)), 30,
                        QStringLiteral("before the day"), {});
        // The handler reads the current booking while the signal is being delivered, so the
        // schedule must set it before emitting.
        QObject::connect(&view, &Schedule::activated, [this](int &value) {
            seen.append(value);
            if (view.currentBooking().text.isEmpty())
                view.defaultActivation(value);
        });
    }

    const QDate day {2026, 3, 9};
    Schedule view;
    QList<int> seen;
};

TEST_F(ScheduleTest, LaysOutRoomColumnsAndTimeRowsFromTheDayStart)
{
    ASSERT_EQ(view.columnCount(), 2);
    EXPECT_EQ(view.horizontalHeaderItem(1)->text(), "OR 2");
    EXPECT_EQ(view.rowCount(), 24);
    EXPECT_EQ(view.verticalHeaderItem(0)->text(), "7:00 AM");
    // Row 23 starts 23 × 30 = 690 minutes after 7:00 AM.
    EXPECT_EQ(view.verticalHeaderItem(23)->text(), "6:30 PM");
    // A length that is not a whole number of steps still shows its last part.
    view.setDayLength(725);
    EXPECT_EQ(view.rowCount(), 25);
    // A step of zero keeps the previous one instead of endless rows.
    view.setScheduleIncrement(0);
    EXPECT_EQ(view.scheduleIncrement(), 30);
}

TEST_F(ScheduleTest, DrawsABookingOverTheRowsItCoversAndLeavesOutOneOutsideTheDay)
{
    // The point holds the column in x and the row in y: OR 2 is column 1, and 8:00 is two
    // half-hour steps after 7:00.
    EXPECT_EQ(view.bookingCell(0), QPoint(1, 2));
    EXPECT_EQ(view.item(2, 1)->text(), "CS - DELA CRUZ");
    EXPECT_NE(view.item(4, 1), nullptr); // 8:00 to 9:30 covers three rows
    EXPECT_EQ(view.item(5, 1), nullptr);
    EXPECT_EQ(view.bookingCell(1), QPoint(-1, -1));
    // Re-laying out (new rooms) keeps the bookings drawn.
    view.addRoom(QStringLiteral("DR"));
    EXPECT_EQ(view.item(2, 1)->text(), "CS - DELA CRUZ");
    view.clearBookings();
    EXPECT_EQ(view.item(2, 1), nullptr);
    EXPECT_TRUE(view.bookings().isEmpty());
}

TEST_F(ScheduleTest, ActivationMakesTheBookingCurrentAndAnEmptySlotGoesToTheDefaultHandling)
{
    view.resize(600, 800);
    view.show();
    // Row 3 is 8:30, inside the booking but not its first row, so the click must still find
    // booking 0.
    const QRect cell = view.visualRect(view.model()->index(3, 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(seen, QList<int> {0});
    const widgets::ScheduleBooking b = view.currentBooking();
    EXPECT_EQ(b.text, "CS - DELA CRUZ");
    EXPECT_EQ(b.room, "OR 2");
    EXPECT_EQ(b.day, day);
    EXPECT_EQ(b.start, QDateTime(day, QTime(8, 0)));
    EXPECT_EQ(b.length, 90);
    EXPECT_EQ(view.defaultActivations(), 0);

    // OR 1 is free at 7:00, so the value is -1 and the booking clicked before must no longer be
    // current.
    view.activateCell(0, 0);
    EXPECT_EQ(seen.last(), -1);
    EXPECT_TRUE(view.currentBooking().text.isEmpty());
    EXPECT_EQ(view.defaultActivations(), 1);
    EXPECT_EQ(view.bookings().size(), 2); // read-only: nothing was added
}

TEST(ScheduleRooms, ClearingTheRoomsLeavesNoColumns)
{
    Schedule view;
    view.addRoom(QStringLiteral("A"));
    view.addRoom(QStringLiteral("B"));
    view.clearRooms();
    EXPECT_EQ(view.columnCount(), 0);
    EXPECT_TRUE(view.rooms().isEmpty());
}

} // namespace
