#pragma once

#include "platform/data/connection.h"

#include <QString>
#include <memory>

namespace database {

// The ten databases of the hospital's server, each one SQLite file in the data folder.
const QStringList &databaseNames();

// Opens the embedded hospital database in `folder`, creating the folder and the ten files when
// they are missing, and brings every file to the program's schema (schema_upgrade.h: missing
// tables, numbered upgrade steps, a copy of the folder first; a file newer than the program is
// refused). No rows are added here (see demo/demo_data.h for the first-start demo set).
std::unique_ptr<data::Connection> openEmbedded(const QString &folder);

} // namespace database
