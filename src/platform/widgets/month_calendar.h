#pragma once

#include <QCalendarWidget>

namespace widgets {

// The month calendar. DateClick fires when the user clicks a day, with that day; setting the
// value from code fires nothing.
class MonthCalendar : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit MonthCalendar(QWidget *parent = nullptr);

    QDate value() const { return selectedDate(); }
    void setValue(const QDate &date);
    QDate minDate() const { return minimumDate(); }
    void setMinDate(const QDate &date) { setMinimumDate(date); }
    QDate maxDate() const { return maximumDate(); }
    void setMaxDate(const QDate &date) { setMaximumDate(date); }

signals:
    void dateClick(const QDate &date);
};

} // namespace widgets
