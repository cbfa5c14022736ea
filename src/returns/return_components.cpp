/*
 * Fetches three components from the slots of the application state as typed references; nothing is
 * cached here, so every call looks the slot up again and the slots must be filled beforehand.
 */
#include "returns/return_components.h"

#include "core/app_state.h"

namespace returns {

components::DrugItemLib::clsDrug &drugItem()
{
    return core::app().DrugItem.require<components::DrugItemLib::clsDrug>("drug item component");
}

components::IssuedMedsLib::clsIssuedMedicines &issuedMeds()
{
    return core::app().IssuedMeds.require<components::IssuedMedsLib::clsIssuedMedicines>(
        "issued medicines component");
}

components::PatientRecLib::Patient &patientRecord()
{
    return core::app().PatientRecord.require<components::PatientRecLib::Patient>(
        "patient record component");
}

} // namespace returns
