/*
 * Holds the process-wide callback tables through which the shell opens windows, and fills the
 * entries the shell serves itself. The exam inquiry functions share one path: the department goes
 * into the application state, then the hook opens the window.
 */
#include "shell/shell_hooks.h"

#include "core/app_state.h"
#include "shell/frmPatientIndex.h"
#include "shell/frmSearch.h"
#include "shell/inquiry_menu.h"
#include "shell/mdiDRMenu.h"
#include "shell/station_reports.h"

namespace shell {

WindowHooks &hooks()
{
    static WindowHooks windowHooks;
    return windowHooks;
}

PatientWindowHooks &patientWindowHooks()
{
    static PatientWindowHooks windowHooks;
    return windowHooks;
}

namespace {
void openExamInquiry(const QString &department, const QString &caption)
{
    // The department is stored first because the hook receives just the caption. With the hook
    // unfilled the department still changes and nothing opens.
    core::app().ExamInquiryDept = department;
    if (hooks().showExamInquiry)
        hooks().showExamInquiry(caption);
}
} // namespace

void OpenXrayInquiry()
{
    openExamInquiry(QStringLiteral("XR"), QStringLiteral("Xray Examination Inquiry"));
}

void OpenUltrasoundInquiry()
{
    openExamInquiry(QStringLiteral("US"), QStringLiteral("Ultrasound Examination Inquiry"));
}

void OpenCTInquiry()
{
    openExamInquiry(QStringLiteral("CT"), QStringLiteral("Ct-Scan Examination Inquiry"));
}

void installShell()
{
    WindowHooks &h = hooks();
    h.showPatientList = [] {
        showPatientList();
    };
    // The index opens for the current patient, never for whatever row the grid points at.
    h.showPatientIndex = [](int mode, const QString &) {
        showPatientIndex(mode, core::app().CurrentPatient.HospNum);
    };
    h.runReport = [](const QString &entry) {
        runStationReport(entry);
    };
    h.runInquiry = [](const QString &entry) {
        runInquiry(entry);
    };
    installDatabaseWaitNotice();
    // Filling hooks can change which entries are usable, so a main window that already exists is
    // refreshed; without one this step is skipped.
    if (mdiDRMenu *menu = mainWindow())
        menu->refreshEntries();
}

} // namespace shell
