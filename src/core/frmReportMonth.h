#pragma once

#include "platform/widgets/window_model.h"

class QLabel;
class QLineEdit;

namespace widgets {
class DatePicker;
class PictureButton;
} // namespace widgets

namespace core {

// The month prompt of the delivery log book: a report month and a starting case number. The
// menu entry that would open it is never shown, so it leaves no results; both buttons close it.
class frmReportMonth : public widgets::Window
{
    Q_OBJECT
public:
    frmReportMonth();

    QLabel *lblMonth = nullptr;
    widgets::DatePicker *dtpMonth = nullptr;
    QLabel *lblCaseNo = nullptr;
    QLineEdit *txtCaseNo = nullptr;
    widgets::PictureButton *cmdOption[2] = {};

protected:
    void onLoad() override;
};

} // namespace core
