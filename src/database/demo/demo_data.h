#pragma once

#include "platform/data/connection.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace database {

// True while the hospital settings hold no row: a folder that was never filled.
bool isEmpty(data::Connection &connection);

// Fills a fresh embedded database with a small delivery-room station: settings with a neutral
// site code, the rights catalogue, doctors, rooms, admitted mothers and a few outpatient
// visits. One transaction. Holds no password or access code.
void buildDemoData(data::Connection &connection);

// The delivery record's, labour list's and laboratory dialogs' demo rows (demo_delivery.cpp),
// inside buildDemoData's transaction.
void buildDeliveryDemoData(data::Connection &connection, const QDateTime &now);

// The patient workspace's demo rows (demo_workspace.cpp): diets, exam catalogues, the station
// report list, requests in every state; inside buildDemoData's transaction.
void buildWorkspaceDemoData(data::Connection &connection, const QDateTime &now);

// The operation records' demo rows (demo_or_records.cpp): rooms, anaesthesia types and
// procedures, RVS codes, posted operations with one saved record; inside buildDemoData's
// transaction.
void buildOperationRecordDemoData(data::Connection &connection, const QDateTime &now);

// Opens the embedded database in `folder` and builds the demo set when it is empty (first
// start).
std::unique_ptr<data::Connection> openWithDemoData(const QString &folder);

} // namespace database
