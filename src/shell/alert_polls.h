#pragma once

// The queries of the main window's alert polls, and the colours of the blinking alert buttons.
// Each query is one cheap statement on the given connection; a failure throws data::DbError.

#include <QColor>
#include <QString>

namespace data {
class Connection;
}

namespace shell {

// Laboratory results released to the station and not yet received.
bool hasLabResults(data::Connection &connection, const QString &stationCode);
// Patients ready for discharge.
bool hasPatientsForDischarge(data::Connection &connection, const QString &stationCode);
// Open labour records.
bool hasMothersInLabor(data::Connection &connection);
// Verified results waiting to be printed at the station.
bool hasResultsToPrint(data::Connection &connection, const QString &stationCode);
// Discharge notices still to clear (RecCount).
int dischargeNoticeCount(data::Connection &connection);

enum class BlinkButton { Communication, Labor, LabHasResults };
constexpr int blinkPhases = 12;
// The back colour of a blinking button in phase 0..11.
QColor blinkColour(BlinkButton button, int phase);

} // namespace shell
