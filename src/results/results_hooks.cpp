/*
 * Connects the result tabs and windows to the workspace, the shell and the laboratory viewer by
 * filling their hook tables with callbacks. The page callbacks create the tabs and keep them in
 * file-level guarded pointers, through which the loaders, the sub-tab switch and the public
 * accessors then reach them. A switch to a sub-tab with a reload flag runs its loader while that
 * flag is set and clears the flag afterwards. A laboratory result is either printed directly or
 * shown in a modal window, and the presenter answers whether it was printed.
 */
#include "results/results_hooks.h"

#include "components/results.h"
#include "core/app_state.h"
#include "core/report_runner.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/window_model.h"
#include "platform/widgets/window_parts.h"
#include "results/frmAutoPrint.h"
#include "results/frmXray.h"
#include "results/heart_station_tab.h"
#include "results/lab_release_lists.h"
#include "results/lab_results_tab.h"
#include "results/radiology_results_tab.h"
#include "results/result_list_tab.h"
#include "shell/shell_hooks.h"
#include "workspace/frmFinal.h"
#include "workspace/workspace_hooks.h"

#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <array>

namespace results {

namespace {

// QPointer turns null by itself when the tab is destroyed, so these globals own nothing and a
// callback that runs after the workspace has gone finds null instead of a dangling pointer. The
// index is the tab's RadiologyResultsTab::Kind.
std::array<QPointer<RadiologyResultsTab>, 3> radiologyTabs;
QPointer<LabResultsTab> laboratoryTab;
QPointer<HeartStationTab> heartTab;
std::array<QPointer<ResultListTab>, 4> listTabs; // sub-tabs 5 to 8

// Sub-tab 5 maps to slot 0 and sub-tab 8 to slot 3. The index is not checked, so callers must pass
// 5 to 8. It returns a reference because the page callback stores the new tab through it.
QPointer<ResultListTab> &listTab(int subTab)
{
    return listTabs[std::size_t(subTab - ResultListTab::Rehabilitation)];
}

// The modal viewer of one laboratory result; it remembers whether the user printed it.
class LabResultViewerWindow : public widgets::Window
{
public:
    LabResultViewerWindow(std::shared_ptr<report::Report> report, bool printAllowed)
        : widgets::Window(widgets::WindowKind::Dialog), m_report(std::move(report)),
          m_printAllowed(printAllowed)
    {
        setObjectName(QStringLiteral("LabResultViewerWindow"));
    }
    // Set by the print handler once printWithDialog answers true. A later attempt that does not
    // print leaves an earlier true in place.
    bool printed = false;

protected:
    void onLoad() override
    {
        setWindowTitle(QStringLiteral("Laboratory Result"));
        resizeTwips(12000, 9000);
        // The page view reaches the window's edges.
        widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(this).margins(0, 0, 0, 0);
        auto *viewer = new report::ReportViewer(m_report, this);
        viewer->setZoom(100);
        viewer->setPrintEnabled(m_printAllowed);
        // The handler may capture this because the viewer is created as a child of the window and
        // is destroyed with it.
        viewer->setPrintHandler([this](report::ReportViewer &v) {
            if (core::printWithDialog(v))
                printed = true;
        });
        layout.add(viewer);
        // The page shows its whole width at its size: the hospital's name and the patient's
        // age and sex stand at its edges. Wider than the design's window when the page needs it.
        if (auto *scroll = viewer->findChild<QScrollArea *>(); scroll && scroll->widget()) {
            // Whatever stands beside the page in the viewer keeps its room: the window grows
            // by what the page lacks once laid out.
            if (QLayout *own = this->layout())
                own->activate();
            // What the page lacks, with the vertical scroll bar's width added. A page of 900
            // pixels in a viewport of 800 with a bar of 16 lacks 116, and the window grows by that
            // much; a page of 700 gives -84 and the window keeps its size.
            const int lacking = scroll->widget()->width() - scroll->viewport()->width()
                + scroll->verticalScrollBar()->sizeHint().width();
            const QScreen *screen = this->screen();
            // Growth stops 40 pixels short of the screen's available width. Without a screen the
            // limit equals the wanted width, so it has no effect.
            const int room = screen ? screen->availableGeometry().width() - 40 : width() + lacking;
            if (lacking > 0)
                resize(std::min(width() + lacking, room), height());
        }
    }

private:
    std::shared_ptr<report::Report> m_report;
    bool m_printAllowed;
};

// Opens the report with the viewer's request and patient values, then takes one of two ways.
// Direct printing answers true as soon as ShowReport returns; the modal window answers true only
// if the user printed from it.
bool presentLabResult(const components::ResultViewerLib::Labresultviewer &viewer)
{
    core::OpenReport(QStringLiteral("LabResult.RPT"),
                     {viewer.RequestNum, viewer.CSNumber, viewer.IDNumber, viewer.PatientName,
                      viewer.HospitalNumber, viewer.RoomNumber, viewer.Age, viewer.Sex,
                      viewer.UserID});
    if (viewer.printsDirectly()) {
        core::ShowReport(false, QStringLiteral("Laboratory Result"), true, false);
        return true;
    }
    // The window takes over the report and the application state is left without a current one, so
    // later work on CurrentReport does not reach the report shown here.
    std::shared_ptr<report::Report> report = std::move(core::app().CurrentReport);
    core::app().CurrentReport.reset();
    auto *window = new LabResultViewerWindow(report, viewer.PrintAllowed);
    window->showModal();
    // Read before the window is unloaded and handed to deleteLater, which frees it once control is
    // back in the event loop.
    const bool printed = window->printed;
    window->unload();
    window->deleteLater();
    return printed;
}

// Calls a member on a tab that may not exist; with a null pointer nothing happens. The call passes
// no arguments, so it compiles only for members that take none.
template<class Tab, class... Args> void runOn(QPointer<Tab> &tab, void (Tab::*member)(Args...))
{
    if (tab)
        (tab.data()->*member)();
}

// Clears the value labels of each radiology tab that exists, but loads the X-ray list alone.
// Ultrasound and CT wait for their reload flags in resultSubTabClick.
void Get_XrayResults()
{
    for (const auto &tab : radiologyTabs)
        if (tab)
            tab->clearValueLabels();
    if (radiologyTabs[RadiologyResultsTab::Xray])
        radiologyTabs[RadiologyResultsTab::Xray]->Get_Results();
}

// The sub-tab switch: a list loads the first time its sub-tab shows for the opened patient.
void resultSubTabClick(int subTab)
{
    // A reference, since clearing a flag has to change the application state and not a copy.
    auto &flags = core::app().TabReloadFlags;
    auto once = [&flags](int flag, const std::function<void()> &loader) {
        if (!flags[std::size_t(flag)])
            return;
        // The flag is cleared after the loader returns, so a loader that throws leaves it set and
        // the next click on the sub-tab tries again.
        loader();
        flags[std::size_t(flag)] = false;
    };
    switch (subTab) {
    case 1:
        once(workspace::ReloadUltrasoundResults, [] {
            runOn(radiologyTabs[RadiologyResultsTab::Ultrasound],
                  &RadiologyResultsTab::Get_Results);
        });
        break;
    case 2:
        once(workspace::ReloadCTResults, [] {
            runOn(radiologyTabs[RadiologyResultsTab::CT], &RadiologyResultsTab::Get_Results);
        });
        break;
    case 3:
        once(workspace::ReloadLabResults,
             [] { runOn(laboratoryTab, &LabResultsTab::Get_LabResults); });
        break;
    case 4:
        once(workspace::ReloadHeartResults,
             [] { runOn(heartTab, &HeartStationTab::Get_HeartResults); });
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        // The four list flags must stay consecutive and in sub-tab order from ReloadPTResults on:
        // sub-tab 7 uses ReloadPTResults + 2.
        once(workspace::ReloadPTResults + (subTab - 5),
             [subTab] { runOn(listTab(subTab), &ResultListTab::Get_Results); });
        break;
    default:
        break;
    }
}

// The slot in resultPages is the sub-tab number: 0 to 2 radiology, 3 laboratory, 4 heart station,
// 5 to 8 the list tabs. The loop variables are captured by value because the callbacks run after
// the loops have ended.
void installWorkspacePages()
{
    workspace::WorkspaceHooks &h = workspace::hooks();
    for (int kind = 0; kind < 3; ++kind)
        h.resultPages[std::size_t(kind)] = [kind](workspace::frmFinal &w, QWidget *page) {
            radiologyTabs[std::size_t(kind)]
                = new RadiologyResultsTab(w, page, RadiologyResultsTab::Kind(kind));
        };
    h.resultPages[3] = [](workspace::frmFinal &w, QWidget *page) {
        laboratoryTab = new LabResultsTab(w, page);
    };
    h.resultPages[4] = [](workspace::frmFinal &w, QWidget *page) {
        heartTab = new HeartStationTab(w, page);
    };
    for (int sub = ResultListTab::Rehabilitation; sub <= ResultListTab::Neurology; ++sub)
        h.resultPages[std::size_t(sub)] = [sub](workspace::frmFinal &w, QWidget *page) {
            listTab(sub) = new ResultListTab(w, page, ResultListTab::Kind(sub));
        };
    h.applyPulmoLayout = [] {
        runOn(listTab(ResultListTab::Pulmonary), &ResultListTab::applyPulmoLayout);
    };
    h.Get_XrayResults = Get_XrayResults;
    h.resultSubTabClick = resultSubTabClick;
    h.setResultViewButtons = [](bool visible) {
        for (const auto &tab : radiologyTabs)
            if (tab)
                tab->cmdResult[2]->setVisible(visible);
    };
}

// A window already on screen is brought to the front as it stands, without loading again.
// Otherwise it is loaded, and shown only if it is still loaded afterwards, since a window can
// unload itself while loading.
template<class W> void showModeless()
{
    W &window = widgets::instance<W>();
    if (window.isLoaded() && window.isVisible()) {
        window.raise();
        window.activateWindow();
        return;
    }
    window.load();
    if (window.isLoaded())
        window.showWindow();
}

} // namespace

// The kind must be 0 to 2; it is not checked. Callers have to test the result for null.
RadiologyResultsTab *radiologyTab(int kind)
{
    return radiologyTabs[std::size_t(kind)];
}

LabResultsTab *labTab()
{
    return laboratoryTab;
}

HeartStationTab *heartStationTab()
{
    return heartTab;
}

ResultListTab *resultListTab(int subTab)
{
    return listTab(subTab);
}

// Only stores callbacks and opens no window. It has to run before the workspace asks for its
// result pages, or the slots would have nothing to build them with.
void installResultHooks()
{
    installWorkspacePages();
    shell::WindowHooks &s = shell::hooks();
    s.showAutoPrint = [] {
        frmAutoPrint::openVerified();
    };
    s.showLabResultRelease = [] {
        showModeless<frmForLabRelease>();
    };
    s.showLabResultReceived = [] {
        showModeless<frmPatientLabResultReceived>();
    };
    s.showExamInquiry = [](const QString &caption) {
        frmXray::openInquiry(caption);
    };
    components::ResultViewerLib::Labresultviewer::setPresenter(presentLabResult);
}

} // namespace results
