/*
 * Sets up a report window that frees itself on closing and fills the screen when it has no MDI
 * area.
 */
#include "core/frmReportViewer.h"

#include "core/app_state.h"

namespace core {

frmReportViewer::frmReportViewer() : ReportWindow(widgets::WindowKind::MdiChild)
{
    setObjectName(QStringLiteral("frmReportViewer"));
    // Deletion is deferred because the window is still emitting its own signal at this moment.
    connect(this, &widgets::Window::didUnload, this, &QObject::deleteLater);
}

void frmReportViewer::onLoad()
{
    addViewer(app().ReportPrintAllowed, 125);
    if (!mdiArea())
        setWindowState(Qt::WindowMaximized);
}

} // namespace core
