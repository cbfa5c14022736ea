#pragma once

#include "platform/data/connection.h"

#include <QString>
#include <memory>

namespace database {

// The ten databases of the hospital's server, each one SQLite file in the data folder.
const QStringList &databaseNames();

// Opens the embedded hospital database in `folder`, creating the folder, the ten files and
// every table and index of the schema when they are missing. No rows are added here (see
// demo/demo_data.h for the first-start demo set).
std::unique_ptr<data::Connection> openEmbedded(const QString &folder);

} // namespace database
