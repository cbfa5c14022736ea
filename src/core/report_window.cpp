#include "core/report_window.h"

#include "core/app_state.h"
#include "core/report_runner.h"
#include "platform/report/report_viewer.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace core {

ReportWindow::ReportWindow(widgets::WindowKind kind) : widgets::Window(kind) { }

void ReportWindow::addViewer(bool printEnabled, int zoom)
{
    // The viewer keeps its own hold on the report, so a later OpenReport or the closing of
    // another viewer does not blank it.
    CRViewer1 = new report::ReportViewer(app().CurrentReport, this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    CRViewer1->setGroupTreeVisible(ShowGroupTree);
    CRViewer1->groupTree()->setEnabled(ShowGroupTree);
    CRViewer1->setPrintEnabled(printEnabled);
    CRViewer1->setPrintHandler(printWithDialog);
    CRViewer1->setZoom(zoom);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer1);
}

void ReportWindow::onUnload(bool &cancel)
{
    Q_UNUSED(cancel)
    app().CurrentReport.reset();
    // Gone at once: handed to a later deletion it would live on as a hidden top-level widget
    // with its scroll areas' queued layout calls still pending.
    delete CRViewer1;
    CRViewer1 = nullptr;
}

} // namespace core
