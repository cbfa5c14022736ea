#pragma once

// The process-wide components the return windows call; a missing one is a database-side
// failure for the common error box.

#include "components/drug_item.h"
#include "components/other_components.h"

namespace returns {

components::DrugItemLib::clsDrug &drugItem();
components::IssuedMedsLib::clsIssuedMedicines &issuedMeds();
components::PatientRecLib::Patient &patientRecord();

} // namespace returns
