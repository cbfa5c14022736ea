#pragma once

namespace database {

class ProcedureRegistry;

// One registration function per source file of this folder (database and area). Each new area
// adds its function here and a call in registerAllProcedures().
void registerAllProcedures(ProcedureRegistry &registry);

// station_users.cpp: the user search and rights store of the rights editor.
void registerStationUserProcedures(ProcedureRegistry &registry);

// station_orders.cpp: order, exam and pricing checks (and the radiology HMO check).
void registerStationOrderProcedures(ProcedureRegistry &registry);

// inventory_credit_memos.cpp: credit-memo lines and stock on hand.
void registerInventoryCreditMemoProcedures(ProcedureRegistry &registry);

// station_checks.cpp: account, clearance and patient classification checks.
void registerStationCheckProcedures(ProcedureRegistry &registry);

// station_alerts.cpp: the main window's alert polls and the clearance of discharge notices.
void registerStationAlertProcedures(ProcedureRegistry &registry);

// station_patient_list.cpp: the patient list and the patient index's posted procedures.
void registerStationPatientListProcedures(ProcedureRegistry &registry);

} // namespace database
