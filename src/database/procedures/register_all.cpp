#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "database/procedures/station_access.h"

namespace database {

void registerAllProcedures(ProcedureRegistry &registry)
{
    registerStationUserProcedures(registry);
    registerStationAccessProcedures(registry);
    registerStationOrderProcedures(registry);
    registerInventoryCreditMemoProcedures(registry);
    registerStationCheckProcedures(registry);
    registerStationAlertProcedures(registry);
    registerStationPatientListProcedures(registry);
}

} // namespace database
