#pragma once

// The columns of the workspace's result lists, declared as the lists are designed.

#include "platform/widgets/flex_grid.h"

#include <QList>

namespace results {

// One data column: its heading (blanks kept, they widen nothing but are the design's), its
// design width in twips and the result field it shows ("" for none).
struct ResultColumn
{
    const char *heading;
    int width;
    const char *field;
};

// The hidden column 0, then each column left-aligned and one twip wider than its design width
// (the lists add column 0's width to every column).
widgets::GridColumns resultColumns(const QList<ResultColumn> &columns);

} // namespace results
