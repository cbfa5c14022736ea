#pragma once

#include "core/report_window.h"

namespace core {

// The modeless report viewer: a child window of the main window showing the report the runner
// opened last, at 125 %, with its print button as ReportPrintAllowed allows. A new window is
// made for every report shown and deletes itself when it closes.
class frmReportViewer : public ReportWindow
{
    Q_OBJECT
public:
    frmReportViewer();

protected:
    void onLoad() override;
};

} // namespace core
