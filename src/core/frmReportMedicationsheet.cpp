#include "core/frmReportMedicationsheet.h"

namespace core {

frmReportMedicationsheet::frmReportMedicationsheet() : ReportWindow(widgets::WindowKind::Dialog)
{
    setObjectName(QStringLiteral("frmReportMedicationsheet"));
}

void frmReportMedicationsheet::onLoad()
{
    addViewer(true, 100);
    // A dialog (no minimise or maximise button) that opens filling the screen.
    setWindowState(Qt::WindowMaximized);
}

} // namespace core
