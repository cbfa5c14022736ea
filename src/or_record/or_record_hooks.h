#pragma once

#include <QString>

namespace or_record {

// Fills the seam the operating-room records serve: the patient index's showOperationRecord
// (the surgical procedures record; the chart variants add their names). main() calls it once.
void installOperationRecordHooks();

// Opens frmSurgicalMemo modally for the posted procedure handed over (its reference number, id
// and name as the patient index's hidden boxes hold them); a load that fails shows its error
// and the window does not open.
void showSurgicalMemo(const QString &refNum, const QString &procedureId,
                      const QString &procedureName);

} // namespace or_record
