#include "core/frmReportMedicationsheet.h"

#include "core/app_state.h"
#include "core/report_runner.h"
#include "platform/report/report_viewer.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace core {

frmReportMedicationsheet::frmReportMedicationsheet() : widgets::Window(widgets::WindowKind::Dialog)
{
    setObjectName(QStringLiteral("frmReportMedicationsheet"));
}

void frmReportMedicationsheet::onLoad()
{
    CRViewer1 = new report::ReportViewer(app().CurrentReport, this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    CRViewer1->setGroupTreeVisible(ShowGroupTree);
    CRViewer1->groupTree()->setEnabled(ShowGroupTree);
    CRViewer1->setPrintEnabled(true);
    CRViewer1->setPrintHandler(printWithDialog);
    CRViewer1->setZoom(100);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer1);
    // A dialog (no minimise or maximise button) that opens filling the screen.
    setWindowState(Qt::WindowMaximized);
}

void frmReportMedicationsheet::onUnload(bool &cancel)
{
    Q_UNUSED(cancel)
    app().CurrentReport.reset();
    // Gone at once: handed to a later deletion it would live on as a hidden top-level widget
    // with its scroll areas' queued layout calls still pending.
    delete CRViewer1;
    CRViewer1 = nullptr;
}

} // namespace core
