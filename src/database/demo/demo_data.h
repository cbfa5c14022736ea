#pragma once

#include "platform/data/connection.h"

#include <QString>
#include <memory>

namespace database {

// True while the hospital settings hold no row: a folder that was never filled.
bool isEmpty(data::Connection &connection);

// Fills a fresh embedded database with a small delivery-room station: settings with a neutral
// site code, the rights catalogue, doctors, rooms, admitted mothers and a few outpatient
// visits. One transaction. Holds no password or access code.
void buildDemoData(data::Connection &connection);

// Opens the embedded database in `folder` and builds the demo set when it is empty (first
// start).
std::unique_ptr<data::Connection> openWithDemoData(const QString &folder);

} // namespace database
