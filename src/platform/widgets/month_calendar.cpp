/*
 * Sets up an English calendar with weeks from Sunday and passes on clicks as dateClick.
 */
#include "platform/widgets/month_calendar.h"

namespace widgets {

MonthCalendar::MonthCalendar(QWidget *parent) : QCalendarWidget(parent)
{
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(false);
    connect(this, &QCalendarWidget::clicked, this, &MonthCalendar::dateClick);
}

void MonthCalendar::setValue(const QDate &date)
{
    setSelectedDate(date);
    // Read back, since the minimum or maximum may have moved the date.
    setCurrentPage(selectedDate().year(), selectedDate().month());
}

} // namespace widgets
