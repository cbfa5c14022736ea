#include "core/report_window.h"

#include "core/app_state.h"
#include "core/report_runner.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/window_parts.h"

#include <QFileInfo>
#include <QTreeWidget>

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
    // Every viewer has a title: its report's, unless its opener gives it a caption (an empty
    // one left the main window's title and its Window menu a blank).
    if (const std::shared_ptr<report::Report> &shown = app().CurrentReport)
        setWindowTitle(QFileInfo(shown->name()).completeBaseName());

    // The viewer fills the window edge to edge.
    widgets::LayoutBuilder(this, 0).add(CRViewer1);
}

void ReportWindow::onUnload(bool &cancel)
{
    Q_UNUSED(cancel)
    // A viewer whose load failed never took the report: it stays with the caller.
    if (CRViewer1)
        app().CurrentReport.reset();
    // The unload discards the viewer with the other controls, deleted once the events queued
    // for its scroll areas are delivered.
    CRViewer1 = nullptr;
}

} // namespace core
