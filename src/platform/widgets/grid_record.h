#pragma once

// Reading a bound grid's rows by field name (see FlexGrid::bind and FlexGrid::record).

#include <QString>

namespace widgets {

class FlexGrid;

// A field of a data row's bound record as its cell shows it: the value rules, untrimmed (for a
// label that repeats the list's cell). "" for a row without a record; throws like
// data::Recordset::field for a field the bound result lacks.
QString recordText(const FlexGrid &grid, int row, const QString &field);

} // namespace widgets
