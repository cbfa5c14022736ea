#include "app/install_subsystems.h"

#include "assessment/assessment_install.h"
#include "charges/charges_install.h"
#include "delivery/delivery_hooks.h"
#include "nursing/frmPrecautions.h"
#include "nursing/nursing_tabs.h"
#include "or_chart/or_chart_hooks.h"
#include "or_record/or_record_hooks.h"
#include "orders/exam_pickers.h"
#include "orders/frmReprintLabForm.h"
#include "orders/frmRequest.h"
#include "pharmacy/pharmacy_hooks.h"
#include "receivables/receivables_install.h"
#include "results/results_install.h"
#include "returns/returns_install.h"
#include "shell/shell_hooks.h"
#include "workspace/workspace_hooks.h"

void installSubsystems()
{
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
}
