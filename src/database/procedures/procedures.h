#pragma once

namespace database {

class ProcedureRegistry;

// One registration function per source file of this folder (database and area). Each new area
// adds its function here and a call in registerAllProcedures().
void registerAllProcedures(ProcedureRegistry &registry);

// station_users.cpp: the user search and rights store of the rights editor.
void registerStationUserProcedures(ProcedureRegistry &registry);

} // namespace database
