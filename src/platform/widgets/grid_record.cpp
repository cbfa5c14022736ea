/*
 * Looks the field up only after eof() has ruled out a row without a record.
 */
#include "platform/widgets/grid_record.h"

#include "platform/widgets/flex_grid.h"

namespace widgets {

QString recordText(const FlexGrid &grid, int row, const QString &field)
{
    const data::Recordset bound = grid.record(row);
    return bound.eof() ? QString() : FlexGrid::cellText(bound.field(field));
}

} // namespace widgets
