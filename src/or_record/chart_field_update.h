#pragma once

// The one-column updates of the operation record (STATION..tbDRChart): one function for every
// window of the record, and the list a save sends, taken from the record model's table.

#include "or_record/operation_record.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace or_record {

// Writes `value` into `column` of the record `operatingNum`, inside the caller's transaction:
// "UPDATE STATION..tbDRChart SET <column> = ? WHERE OperatingNum = ?", value and number bound.
// The column must be one the model's table updates (its own spelling, "[Maintenance]"
// included); any other name is a programming error (std::logic_error) and never reaches SQL.
// Every "'" of a text value is sent as "`". A failure is thrown (data::DbError).
void UpdateChartField(const QString &operatingNum, const QString &column, const QVariant &value);

// Whether `column` is a column the model's table updates.
bool isChartUpdateColumn(const QString &column);

// One update of a save: its number in the model, the column as the update spells it, the value.
struct ChartUpdate
{
    int number;
    QString column;
    QVariant value; // text or code, a date-time for a picker (Null for one showing none)
};

// The updates of `window`'s save in their numbered order, each read from its control under its
// condition (at site "MIVEK" the fixed count boxes and birth section, 38-75, are left out:
// the sponge grid writes its rows in their place).
QList<ChartUpdate> chartUpdatePlan(const RecordControls &controls, const RecordContext &context,
                                   RecordWindow window);

// The numbers the sponge grid's rows stand in for at site "MIVEK".
constexpr int firstSpongeSiteUpdate = 38;
constexpr int lastSpongeSiteUpdate = 75;

} // namespace or_record
