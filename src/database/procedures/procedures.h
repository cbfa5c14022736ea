#pragma once

namespace database {

class ProcedureRegistry;

// One registration function per source file of this folder. The files are grouped by the
// subsystem that calls their procedures (<subsystem>_<area>.cpp); each procedure's contract
// (arguments in, columns out, refusals) is the comment above it, and tests/database holds a
// contract test per area. A new area adds its function here and to the list in
// register_all.cpp.
void registerAllProcedures(ProcedureRegistry &registry);

// core_user_rights.cpp: the user search and rights store of the rights editor.
void registerCoreUserRightsProcedures(ProcedureRegistry &registry);

// core_account_checks.cpp: department clearances, outpatient rate type, receivable update.
void registerCoreAccountCheckProcedures(ProcedureRegistry &registry);

// core_patient_classification.cpp: patient classification checks and the patient flags.
void registerCorePatientClassificationProcedures(ProcedureRegistry &registry);

// core_request_checks.cpp: request checks, laboratory profiles, standard remarks.
void registerCoreRequestCheckProcedures(ProcedureRegistry &registry);

// core_revenue_lookups.cpp: accounts-receivable codes, medicines not given, stock on hand.
void registerCoreRevenueLookupProcedures(ProcedureRegistry &registry);

// core_rates.cpp: patient type, doctors', procedure and HMO rates.
void registerCoreRateProcedures(ProcedureRegistry &registry);

// core_credit_memos.cpp: credit-memo lines of the medication returns.
void registerCoreCreditMemoProcedures(ProcedureRegistry &registry);

// returns_credit_memos.cpp: unit amounts, return records and memo print lines of the returns.
void registerReturnsCreditMemoProcedures(ProcedureRegistry &registry);

// shell_alerts.cpp: the main window's alert polls and the clearance of discharge notices.
void registerShellAlertProcedures(ProcedureRegistry &registry);

// shell_patient_list.cpp: the patient list and the patient index's posted procedures.
void registerShellPatientListProcedures(ProcedureRegistry &registry);

// delivery_records.cpp: the delivery record, its newborn rows and the mothers in labour.
void registerDeliveryRecordProcedures(ProcedureRegistry &registry);

// delivery_discharge.cpp: the discharge order, the station's notice list and Billing's revoke.
void registerDeliveryDischargeProcedures(ProcedureRegistry &registry);

// nursing_records.cpp: vital-sign readings, nurses' notes and the patient profile.
void registerNursingRecordProcedures(ProcedureRegistry &registry);

// nursing_summary_schedule.cpp: the clinical summary's posted medicines and the operating-room
// schedule request (rooms, one day's bookings, transaction time, the request).
void registerNursingSummaryScheduleProcedures(ProcedureRegistry &registry);

// laboratory_request_forms.cpp: laboratory requests by print group and the form's print rows.
void registerLaboratoryRequestFormProcedures(ProcedureRegistry &registry);

// station_or_records.cpp: the operation record's read.
void registerStationOrRecordProcedures(ProcedureRegistry &registry);
// station_or_chart.cpp: the operating-room nurses' record.
void registerStationOrChartProcedures(ProcedureRegistry &registry);
void registerResultProcedures(ProcedureRegistry &registry);
// results_heart.cpp: the heart-station, rehabilitation, nuclear, pulmonary and neurology lists
// and the ECG and pulmonary report rows.
void registerResultHeartProcedures(ProcedureRegistry &registry);

// orders_exams.cpp: the price of an exam picked for the order grid.
void registerOrderExamProcedures(ProcedureRegistry &registry);

// workspace_status.cpp: the workspace header's membership, request status, revoke and the
// station reports' census and discharge lists.
void registerWorkspaceProcedures(ProcedureRegistry &registry);
// workspace_orders.cpp: the order save, its laboratory form and the charge windows' lists.
void registerWorkspaceOrderProcedures(ProcedureRegistry &registry);

// nursing_transfer_diet.cpp: the diet posting, the station log, maintained rooms, the room
// transfer and the transfer request.
void registerNursingTransferDietProcedures(ProcedureRegistry &registry);

// station_charges.cpp: the list of the charges a station entered for an admission.
void registerStationChargeProcedures(ProcedureRegistry &registry);
// inventory_items.cpp: the company price of a stock item.
void registerInventoryItemProcedures(ProcedureRegistry &registry);
// station_requests.cpp: the request transactions of the reprint and the admission's medicines.
void registerStationRequestProcedures(ProcedureRegistry &registry);

// charges_pricing.cpp: mark-up types, the delivery room's packages and their items.
void registerChargesPricingProcedures(ProcedureRegistry &registry);

// billing_cdf.cpp: an admission's billing lines and the CDF utilised, for the CDF balance.
void registerBillingCdfProcedures(ProcedureRegistry &registry);

// station_receivables.cpp: receivable patients, cash-basis check, unused package items.
void registerStationReceivableProcedures(ProcedureRegistry &registry);

// station_assessments.cpp: assessment lines, their list, revoke and slip buffer.
void registerStationAssessmentProcedures(ProcedureRegistry &registry);

// station_transcription.cpp: pharmacy transcription notes, their list and revoke.
void registerStationTranscriptionProcedures(ProcedureRegistry &registry);

} // namespace database
