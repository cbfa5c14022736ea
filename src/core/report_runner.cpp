#include "core/report_runner.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmReportMedicationsheet.h"
#include "core/frmReportViewer.h"
#include "core/guarded.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "platform/widgets/msgbox.h"

#include <QApplication>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

namespace core {

namespace {

PrinterFactory &directPrinterFactory()
{
    static PrinterFactory factory;
    return factory;
}

report::Report &currentReport()
{
    if (!app().CurrentReport)
        throw report::ReportError(QStringLiteral("No report has been opened."));
    return *app().CurrentReport;
}

void printDirectly(report::Report &report)
{
    // The engine never prompts; the wish is recorded as the runner has always made it.
    report.setParameterPrompting(false);
    if (const PrinterFactory &factory = directPrinterFactory()) {
        const std::unique_ptr<QPrinter> printer = factory();
        report.print(*printer);
    } else {
        report.printToDefaultPrinter();
    }
}

// Loads a new viewer window; when its report cannot be rendered the window goes and the
// failure reaches the caller, so no empty viewer is left behind.
template<class ViewerWindow> ViewerWindow *loadViewer(bool showGroupTree, const QString &caption)
{
    auto *window = new ViewerWindow;
    window->ShowGroupTree = showGroupTree;
    window->DirectPrint = false;
    try {
        window->load();
    } catch (...) {
        // Unloaded and deleted later like every window: the failed load may have queued events
        // for its controls.
        window->unload();
        window->deleteLater();
        throw;
    }
    // Without a caption of its own the viewer keeps its report's title.
    if (!caption.isEmpty())
        window->setWindowTitle(caption);
    return window;
}

} // namespace

void OpenReport(const QString &templateName, const QVariantList &values)
{
    // The tables are read through the shared connection: no server name, user or password is
    // handed to the engine.
    std::shared_ptr<report::Report> opened
        = report::Report::open(sys::reportsFolder(), templateName, &db());
    opened->setReportTexts(app().HospitalSettings.HospitalCompany,
                           app().HospitalSettings.HospitalAddress1);
    opened->setParameterValues(values);
    app().CurrentReport = std::move(opened);
}

void OpenSubreport(const QString &subreportName, const QVariantList &values)
{
    currentReport().subreport(subreportName).setParameterValues(values);
}

void ShowReport(bool showGroupTree, const QString &caption, bool directPrint, bool modal)
{
    currentReport();
    if (directPrint) {
        std::shared_ptr<report::Report> report = std::move(app().CurrentReport);
        app().CurrentReport.reset();
        printDirectly(*report);
        return;
    }
    if (modal) {
        frmReportMedicationsheet *window
            = loadViewer<frmReportMedicationsheet>(showGroupTree, caption);
        window->showModal();
        window->unload();
        // Its own events may still be delivered or queued when the modal loop ends.
        window->deleteLater();
        return;
    }
    // A viewer opened from a window of its own beside the main window (a list of results) shows
    // in the main window: when it closes, the front goes back to that window, which the main
    // window would otherwise cover.
    const QPointer<QWidget> opener = QApplication::activeWindow();
    frmReportViewer *window = loadViewer<frmReportViewer>(showGroupTree, caption);
    window->showWindow();
    if (opener && opener != window->window())
        QObject::connect(window, &QObject::destroyed, opener, [opener] {
            // After the main window has done its own activation of what the viewer left.
            QTimer::singleShot(0, opener, [opener] {
                if (!opener || !opener->isVisible())
                    return;
                opener->raise();
                opener->activateWindow();
            });
        });
}

ReportPrintRight::ReportPrintRight(bool allowed) : m_before(app().ReportPrintAllowed)
{
    app().ReportPrintAllowed = allowed;
}

ReportPrintRight::~ReportPrintRight()
{
    app().ReportPrintAllowed = m_before;
}

void setDirectPrinterFactory(PrinterFactory factory)
{
    directPrinterFactory() = std::move(factory);
}

bool printWithDialog(report::ReportViewer &viewer)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, &viewer);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (widgets::execModal(&dialog) != QDialog::Accepted)
        return false;
    if (!core::guarded([&] { viewer.print(printer); }))
        return false;
    return true;
}

QString reportDateText(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace core
