#pragma once

#include "platform/widgets/window_model.h"

namespace report {
class ReportViewer;
}

namespace core {

// The modeless report viewer: a child window of the main window showing the report the runner
// opened last, at 125 %, with its print button as ReportPrintAllowed allows. A new window is
// made for every report shown and deletes itself when it closes.
class frmReportViewer : public widgets::Window
{
    Q_OBJECT
public:
    frmReportViewer();

    // Set before the window loads.
    bool ShowGroupTree = false;
    bool DirectPrint = false;

    report::ReportViewer *CRViewer1 = nullptr;

protected:
    void onLoad() override;
    void onUnload(bool &cancel) override;
};

} // namespace core
