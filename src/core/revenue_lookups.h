#pragma once

// Catalogue questions the charge, assessment, receivable and package windows ask about a revenue
// code (column 1 of their entry rows) or an item, and two checks of the pharmacy road. They run
// on the shared connection; unless said otherwise a failing statement is thrown (data::DbError)
// to the caller. Text arguments are trimmed unless said otherwise.

#include <QString>
#include <cstdint>

namespace widgets {
class FlexGrid;
}

namespace core {

// The accounts-receivable code of a revenue for a module and kind ("DR"/"1", "DR"/"2",
// "OR"/"3", "ERM"/"1"); "" when there is none.
QString GetARCode(const QString &revenueCode, const QString &moduleCode, const QString &kind);

// True when a data row's department code (column 1) is "DR" or the setup switch
// RevenueForRequestingDoctor: the save must then ask for the requesting doctor. Rows without a
// code (the blank entry row) are skipped.
bool GridHasRequestingDoctorRevenue(const widgets::FlexGrid &grid);

// True when the revenue is a professional fee (DRCR exactly "P"). `revenueCode` untrimmed.
bool IsRevenueDRCRP(const QString &revenueCode);

// True when the revenue belongs to revenue group "P". A failure shows the common error box and
// answers false. `revenueCode` untrimmed.
bool IsRevenueGroupP(const QString &revenueCode);

// The revenue's inventory location into app().RevenueLocation: true when it has one. A revenue
// without a location, and one that is not in the catalogue, leave RevenueLocation empty.
bool GetRevenueLocation(const QString &revenueCode);

// The operating-room section of a "DR" other-revenue item; "". `itemCode` untrimmed.
QString GetORSection(const QString &itemCode);

// True when the item of the section is a procedure ("PRC", or any item of it while the switch
// DRProceduresAllSection is on). An empty `section` becomes "DR" for the caller.
bool IsProcedureSection(const QString &itemCode, QString &section);

// The location's inventory type ("C" central supply, else pharmacy); "".
QString GetInventoryType(const QString &locationCode);

// Stock on hand of an item at a location; 0 when not listed. Both untrimmed.
std::int32_t GetDrugOnHand(const QString &locationCode, const QString &itemCode);

// Whether the patient uses own medicines.
bool IsPatientsMed(const QString &idNum);

// True when medicines of the item requested earlier were not yet given. The item code goes
// untrimmed; `number` is passed as decimal digits (the pharmacy windows pass 2). It guards adding
// a medicine, so a failure shows the common error box and answers true: the medicine is not
// added.
bool CheckNotAdministeredMeds(const QString &idNum, const QString &itemCode, std::int16_t number);

} // namespace core
