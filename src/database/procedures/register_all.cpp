#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

namespace database {

void registerAllProcedures(ProcedureRegistry &registry)
{
    registerStationUserProcedures(registry);
}

} // namespace database
