#pragma once

namespace database {

class ProcedureRegistry;

// One registration function per source file of this folder (database and area). Each new area
// adds its function here and a call in registerAllProcedures().
void registerAllProcedures(ProcedureRegistry &registry);

} // namespace database
