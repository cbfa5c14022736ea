/*
 * Starts the date picker's time form on its hour section.
 */
#include "platform/widgets/time_picker.h"

namespace widgets {

TimePicker::TimePicker(QWidget *parent) : DatePicker(Time, parent)
{
    setCurrentSection(QDateTimeEdit::HourSection);
}

} // namespace widgets
