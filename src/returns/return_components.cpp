#include "returns/return_components.h"

#include "core/app_state.h"
#include "platform/data/db_error.h"

namespace returns {

namespace {

template<class T> T &component(const core::ComponentSlot &slot, const char *name)
{
    T *object = slot.get<T>();
    if (!object)
        throw data::DbError(
            QStringLiteral("The %1 component is not available.").arg(QLatin1String(name)));
    return *object;
}

} // namespace

components::DrugItemLib::clsDrug &drugItem()
{
    return component<components::DrugItemLib::clsDrug>(core::app().DrugItem, "drug item");
}

components::IssuedMedsLib::clsIssuedMedicines &issuedMeds()
{
    return component<components::IssuedMedsLib::clsIssuedMedicines>(core::app().IssuedMeds,
                                                                    "issued medicines");
}

components::PatientRecLib::Patient &patientRecord()
{
    return component<components::PatientRecLib::Patient>(core::app().PatientRecord,
                                                         "patient record");
}

} // namespace returns
