#include "app/install_subsystems.h"

#include "assessment/assessment_hooks.h"
#include "charges/charges_hooks.h"
#include "delivery/delivery_hooks.h"
#include "nursing/nursing_hooks.h"
#include "or_chart/or_chart_hooks.h"
#include "or_record/or_record_hooks.h"
#include "orders/orders_hooks.h"
#include "pharmacy/pharmacy_hooks.h"
#include "receivables/receivables_hooks.h"
#include "results/results_hooks.h"
#include "returns/returns_hooks.h"
#include "shell/shell_hooks.h"
#include "workspace/workspace_hooks.h"

void installSubsystems()
{
    // Each subsystem fills the seams it serves, the one it plugs into first; a subsystem
    // without windows yet has nothing to install.
    shell::installShell();
    workspace::installWorkspaceHooks();
    nursing::installNursingHooks();
    or_chart::installChartHooks();
    or_record::installOperationRecordHooks();
    delivery::installDeliveryHooks();
    orders::installOrdersHooks();
    charges::installChargeHooks();
    results::installResultHooks();
    pharmacy::installPharmacyHooks();
    receivables::installReceivableHooks();
    assessment::installAssessmentHooks();
    returns::installReturnHooks();
}
