#pragma once

#include "platform/widgets/window_model.h"

class QLabel;

namespace widgets {
class DatePicker;
class PictureButton;
} // namespace widgets

namespace core {

// The date-range prompt of the station reports: leaves the first and last date in
// app().ReportDateFrom and app().ReportDateTo ("mm/dd/yyyy"), both empty when closed without a
// choice. Callers set its caption after loading it, then show it modally.
class frmReport : public widgets::Window
{
    Q_OBJECT
public:
    frmReport();

    // The dates chosen ("mm/dd/yyyy"), both empty when the prompt was closed without a choice.
    struct Dates
    {
        QString from;
        QString to;
    };
    // Shows the prompt, under `caption` unless it is empty, and returns the dates chosen.
    static Dates ask(const QString &caption = QString());

    QLabel *lblFrom = nullptr;
    widgets::DatePicker *dtpFrom = nullptr;
    QLabel *lblTo = nullptr;
    widgets::DatePicker *dtpTo = nullptr;
    widgets::PictureButton *cmdOption[2] = {};

protected:
    void onLoad() override;
    QSize sizeHint() const override;

private:
    void cmdOptionClick(int index);
};

} // namespace core
