#pragma once

#include "platform/widgets/date_picker.h"

namespace widgets {

// The date picker in its time form: "h:mm:ss AM" with up-down arrows in place of a calendar.
class TimePicker : public DatePicker
{
    Q_OBJECT
public:
    explicit TimePicker(QWidget *parent = nullptr);
};

} // namespace widgets
