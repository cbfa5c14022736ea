/*
 * Turns a list's design columns into grid columns behind the hidden one: with hiddenWidth 1, a
 * column designed 1000 wide is declared 1001 wide.
 */
#include "results/result_columns.h"

namespace results {

widgets::GridColumns resultColumns(const QList<ResultColumn> &columns)
{
    constexpr int hiddenWidth = 1;
    widgets::GridColumns declared {{QStringLiteral(" "), hiddenWidth, {}, QString()}};
    for (const ResultColumn &column : columns)
        declared.append({QString::fromLatin1(column.heading), hiddenWidth + column.width,
                         Qt::AlignLeft, QString::fromLatin1(column.field)});
    return declared;
}

} // namespace results
