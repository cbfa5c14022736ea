#pragma once

#include "core/report_window.h"

namespace core {

// The modal report viewer: a dialog of its own showing the report the runner opened last, at
// 100 %, with its print button always enabled. A new window is made for every report shown.
class frmReportMedicationsheet : public ReportWindow
{
    Q_OBJECT
public:
    frmReportMedicationsheet();

protected:
    void onLoad() override;
};

} // namespace core
