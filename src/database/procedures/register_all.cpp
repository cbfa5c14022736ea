/*
 * Fills a procedure registry by running a fixed table of registration functions over it, one per
 * area. Each function adds its own procedures, so this code knows areas but no procedure names.
 */
#include "database/procedure_registry.h"
#include "database/procedures/components_sign_in.h"
#include "database/procedures/procedures.h"

namespace database {

void registerAllProcedures(ProcedureRegistry &registry)
{
    // Every area of the folder, by the subsystem that calls it.
    using Area = void (*)(ProcedureRegistry &);
    // An area is registered here only if it stands in this table; declaring its function in the
    // header is not enough, and the build does not report one left out. Each entry must take a
    // ProcedureRegistry reference and return nothing to fit the Area type.
    static constexpr Area areas[] = {
        registerStationAccessProcedures,
        registerCoreUserRightsProcedures,
        registerCoreAccountCheckProcedures,
        registerCorePatientClassificationProcedures,
        registerCoreRequestCheckProcedures,
        registerCoreRevenueLookupProcedures,
        registerCoreRateProcedures,
        registerCoreCreditMemoProcedures,
        registerShellAlertProcedures,
        registerShellPatientListProcedures,
        registerDeliveryRecordProcedures,
        registerLaboratoryRequestFormProcedures,
        registerStationOrRecordProcedures,
        registerWorkspaceProcedures,
        registerNursingRecordProcedures,
        registerNursingSummaryScheduleProcedures,
        registerOrderExamProcedures,
        registerNursingTransferDietProcedures,
        registerDeliveryDischargeProcedures,
        registerWorkspaceOrderProcedures,
        registerStationChargeProcedures,
        registerInventoryItemProcedures,
        registerStationOrChartProcedures,
        registerChargesPricingProcedures,
        registerBillingCdfProcedures,
        registerResultProcedures,
        registerResultHeartProcedures,
        registerStationRequestProcedures,
        registerStationReceivableProcedures,
        registerStationAssessmentProcedures,
        registerStationTranscriptionProcedures,
        registerReturnsCreditMemoProcedures,
    };
    // Calls run in table order, and an exception from one area ends the loop with the later areas
    // unregistered.
    for (const Area area : areas)
        area(registry);
}

} // namespace database
