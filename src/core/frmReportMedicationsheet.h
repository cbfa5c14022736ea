#pragma once

#include "platform/widgets/window_model.h"

namespace report {
class ReportViewer;
}

namespace core {

// The modal report viewer: a dialog of its own showing the report the runner opened last, at
// 100 %, with its print button always enabled. A new window is made for every report shown.
class frmReportMedicationsheet : public widgets::Window
{
    Q_OBJECT
public:
    frmReportMedicationsheet();

    // Set before the window loads.
    bool ShowGroupTree = false;
    bool DirectPrint = false;

    report::ReportViewer *CRViewer1 = nullptr;

protected:
    void onLoad() override;
    void onUnload(bool &cancel) override;
};

} // namespace core
