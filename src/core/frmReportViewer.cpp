#include "core/frmReportViewer.h"

#include "core/app_state.h"
#include "core/report_runner.h"
#include "platform/report/report_viewer.h"

#include <QMdiArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace core {

frmReportViewer::frmReportViewer() : widgets::Window(widgets::WindowKind::MdiChild)
{
    setObjectName(QStringLiteral("frmReportViewer"));
    connect(this, &widgets::Window::didUnload, this, &QObject::deleteLater);
}

void frmReportViewer::onLoad()
{
    // The viewer keeps its own hold on the report, so a later OpenReport or the closing of
    // another viewer does not blank it.
    CRViewer1 = new report::ReportViewer(app().CurrentReport, this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    CRViewer1->setGroupTreeVisible(ShowGroupTree);
    CRViewer1->groupTree()->setEnabled(ShowGroupTree);
    CRViewer1->setPrintEnabled(app().ReportPrintAllowed);
    CRViewer1->setPrintHandler(printWithDialog);
    CRViewer1->setZoom(125);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer1);
    if (!mdiArea())
        setWindowState(Qt::WindowMaximized);
}

void frmReportViewer::onUnload(bool &cancel)
{
    Q_UNUSED(cancel)
    app().CurrentReport.reset();
    // Gone at once: handed to a later deletion it would live on as a hidden top-level widget
    // with its scroll areas' queued layout calls still pending.
    delete CRViewer1;
    CRViewer1 = nullptr;
}

} // namespace core
