#pragma once

#include <QString>

namespace database {

// Refuses a data folder the program cannot work in, naming the folder or file and the cause
// ("… is read-only", "… is not a database file"), before the engine reports it in its own
// words. A missing folder or file is no fault: opening creates it. Throws data::DbError.
void checkDataFolder(const QString &folder);

} // namespace database
