/*
 * Draws bookings into a table whose columns are rooms and whose rows are time steps, and reports
 * which booking an activated cell holds. The list of bookings is the master copy; a drawn cell
 * carries an index into it. Changing the rooms, the day or the step rebuilds the table from that
 * list through relayOut, while adding a booking draws just that one. A booking may therefore
 * arrive before its room and stays undrawn until a rebuild finds its column.
 */
#include "platform/widgets/schedule.h"

#include <QHeaderView>

namespace widgets {

namespace {

constexpr int bookingRole = Qt::UserRole + 1;

const QColor bookingColour(0xbb, 0xde, 0xfb);

} // namespace

Schedule::Schedule(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setDragEnabled(false);
    setAcceptDrops(false);
    horizontalHeader()->setDefaultSectionSize(150);
    // The rooms share the width the schedule has: a booking's text is not cut beside empty room.
    horizontalHeader()->setMinimumSectionSize(150);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setDefaultSectionSize(24);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_dayStart = QDateTime(QDate::currentDate(), QTime(0, 0));
    connect(this, &QTableWidget::cellClicked, this, &Schedule::activateCell);
    connect(this, &QTableWidget::cellActivated, this, &Schedule::activateCell);
    relayOut();
}

void Schedule::clearRooms()
{
    m_rooms.clear();
    relayOut();
}

void Schedule::addRoom(const QString &name)
{
    m_rooms.append(name);
    relayOut();
}

void Schedule::setDayStartTime(const QDateTime &start)
{
    m_dayStart = start;
    relayOut();
}

void Schedule::setDayLength(int minutes)
{
    m_dayLength = qMax(0, minutes);
    relayOut();
}

void Schedule::setScheduleIncrement(int minutes)
{
    // A step of zero or less would give endless rows; such a value leaves the step as it was.
    if (minutes > 0)
        m_increment = minutes;
    relayOut();
}

void Schedule::clearBookings()
{
    m_bookings.clear();
    m_current = {};
    relayOut();
}

void Schedule::addBooking(const QString &key, const QDate &day, const QString &room,
                          const QDateTime &start, int length, const QString &text,
                          const QString &category)
{
    m_bookings.append({key, day, room, start, length, text, category});
    drawBooking(int(m_bookings.size()) - 1);
}

// Puts the column in x and the row in y. With a day start of 8:00 and a step of 30, a 9:45 start
// is 105 minutes in, so row 105 / 30 = 3, labelled 9:30.
QPoint Schedule::bookingCell(int index) const
{
    if (index < 0 || index >= m_bookings.size())
        return {-1, -1};
    const ScheduleBooking &b = m_bookings.at(index);
    const int column = int(m_rooms.indexOf(b.room));
    const int minutes = m_dayStart.time().secsTo(b.start.time()) / 60;
    const int row = minutes < 0 ? -1 : minutes / m_increment;
    if (column < 0 || row < 0 || row >= rowCount())
        return {-1, -1};
    return {column, row};
}

void Schedule::activateCell(int row, int column)
{
    const int index = bookingAt(row, column);
    m_current = index >= 0 ? m_bookings.at(index) : ScheduleBooking {};
    // Handlers get a reference to this local number, so changing it does not touch m_current,
    // which is already set for them to read.
    int value = index;
    emit activated(value);
}

void Schedule::defaultActivation(int &value)
{
    Q_UNUSED(value)
    ++m_defaultActivations;
}

void Schedule::relayOut()
{
    // Old items must go first: drawBooking skips cells that still hold a booking, so leftovers
    // would block the redraw.
    clear();
    setColumnCount(int(m_rooms.size()));
    setHorizontalHeaderLabels(m_rooms);
    // Rounds up so a part step still gets a row: 100 minutes at 30 give 129 / 30 = 4 rows.
    const int rows = m_dayLength <= 0 ? 0 : (m_dayLength + m_increment - 1) / m_increment;
    setRowCount(rows);
    QStringList times;
    for (int r = 0; r < rows; ++r)
        times
            << m_dayStart.time().addSecs(r * m_increment * 60).toString(QStringLiteral("h:mm AP"));
    setVerticalHeaderLabels(times);
    for (int i = 0; i < m_bookings.size(); ++i)
        drawBooking(i);
}

void Schedule::drawBooking(int index)
{
    const QPoint cell = bookingCell(index);
    if (cell.x() < 0)
        return;
    const ScheduleBooking &b = m_bookings.at(index);
    // A 45-minute booking at a step of 30 takes 74 / 30 = 2 rows, and a length of zero still takes
    // one. Rows past the table's end are cut off.
    const int rows = qMax(1, (b.length + m_increment - 1) / m_increment);
    const int last = qMin(rowCount() - 1, cell.y() + rows - 1);
    for (int r = cell.y(); r <= last; ++r) {
        if (bookingAt(r, cell.x()) >= 0)
            continue; // an earlier booking keeps the slot
        auto *item = new QTableWidgetItem(r == cell.y() ? b.text : QString());
        item->setData(bookingRole, index);
        item->setBackground(bookingColour);
        item->setToolTip(b.text);
        setItem(r, cell.x(), item);
    }
}

int Schedule::bookingAt(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    // An invalid value would turn into 0 and pass for the first booking, hence the test before
    // toInt.
    if (!cell || !cell->data(bookingRole).isValid())
        return -1;
    return cell->data(bookingRole).toInt();
}

} // namespace widgets
