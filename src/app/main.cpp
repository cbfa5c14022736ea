// The delivery-room station program. The main window's load is the whole start-up: the single
// copy check, the sign-in (which offers the first user's creation on an empty data folder), the
// settings, the components and the alert timers.
#include "app/fonts.h"
#include "assessment/assessment_install.h"
#include "charges/charges_install.h"
#include "core/guarded_application.h"
#include "delivery/delivery_hooks.h"
#include "nursing/frmPrecautions.h"
#include "nursing/nursing_tabs.h"
#include "or_chart/or_chart_hooks.h"
#include "or_record/or_record_hooks.h"
#include "orders/exam_pickers.h"
#include "orders/frmReprintLabForm.h"
#include "orders/frmRequest.h"
#include "pharmacy/pharmacy_hooks.h"
#include "platform/system/local_time.h"
#include "receivables/receivables_install.h"
#include "results/results_install.h"
#include "returns/returns_install.h"
#include "shell/mdiDRMenu.h"
#include "shell/shell_hooks.h"
#include "workspace/workspace_hooks.h"

#include <QApplication>

int main(int argc, char **argv)
{
    sys::readLocalTimeZoneOnce();
    // One guard for the whole program: an error a handler lets escape becomes the common error
    // box and an error-log line, and the window stays open.
    core::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvanta-dr"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationVersion(shell::mdiDRMenu::versionText());
    useClassicFonts();

    // Each subsystem fills the seams it serves, the one it plugs into first; a subsystem
    // without windows yet has nothing to install.
    shell::installShell();
    workspace::installWorkspaceHooks();
    nursing::installNursingTabs();
    nursing::installDietAndPrecautions();
    or_chart::installChartHooks();
    or_record::installOperationRecordHooks();
    delivery::installDeliveryHooks();
    orders::installReprintLabFormHook();
    orders::installRequestEntryHook();
    charges::installChargeHooks();
    orders::installExamPickerHooks();
    results::installResultHooks();
    pharmacy::installPharmacyHooks();
    receivables::installReceivableHooks();
    assessment::installAssessmentHooks();
    returns::installReturnHooks();

    auto *window = new shell::mdiDRMenu;
    if (!window->Form_Load()) {
        delete window;
        return 1;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    return app.exec();
}
