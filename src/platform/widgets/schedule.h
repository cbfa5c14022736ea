#pragma once

#include <QDateTime>
#include <QList>
#include <QTableWidget>

namespace widgets {

// One booked slot of the day-schedule view. Times are minutes: the booking covers `length`
// minutes from `start`.
struct ScheduleBooking
{
    QString key;
    QDate day;
    QString room;
    QDateTime start;
    int length = 0;
    QString text;
    QString category;
};

// The read-only day-schedule view: one column per room, one row per increment from the day's
// start time for the day's length (both in minutes), and the bookings drawn over the rows they
// cover. The user cannot add, move or edit anything; activating a cell (click or Enter) makes its
// booking (or the empty slot) current and raises `activated`. The view knows nothing about where
// rooms and bookings come from.
class Schedule : public QTableWidget
{
    Q_OBJECT
public:
    explicit Schedule(QWidget *parent = nullptr);

    void clearRooms();
    void addRoom(const QString &name);
    QStringList rooms() const { return m_rooms; }

    QDateTime dayStartTime() const { return m_dayStart; }
    void setDayStartTime(const QDateTime &start);
    int dayLength() const { return m_dayLength; }
    void setDayLength(int minutes);
    int scheduleIncrement() const { return m_increment; }
    void setScheduleIncrement(int minutes);

    void clearBookings();
    void addBooking(const QString &key, const QDate &day, const QString &room,
                    const QDateTime &start, int length, const QString &text,
                    const QString &category);
    const QList<ScheduleBooking> &bookings() const { return m_bookings; }

    // The booking the user last activated; an empty one (empty text) after an empty slot.
    ScheduleBooking currentBooking() const { return m_current; }

    // The cell (row, column) the booking begins in, or (-1, -1) when it falls outside the day
    // or its room has no column.
    QPoint bookingCell(int index) const;
    // Activates a cell as a click does.
    void activateCell(int row, int column);

    // The view's own handling of an activation that found no booking: the slot stays selected
    // and nothing is added (the view is read-only). The number is the one `activated` carried.
    void defaultActivation(int &value);
    int defaultActivations() const { return m_defaultActivations; }

signals:
    // Raised on every activation, with the index of the activated booking in bookings(), or -1
    // for an empty slot; a handler may change the number before handing it to
    // defaultActivation.
    void activated(int &value);

private:
    void relayOut();
    void drawBooking(int index);
    int bookingAt(int row, int column) const;

    QStringList m_rooms;
    QDateTime m_dayStart;
    int m_dayLength = 24 * 60;
    int m_increment = 30;
    QList<ScheduleBooking> m_bookings;
    ScheduleBooking m_current;
    int m_defaultActivations = 0;
};

} // namespace widgets
