#pragma once

// Boxes that write a column of the schema take no more than it holds.

#include <QString>
#include <QStringList>

class QWidget;

namespace components {

// The declared size of "DB..table.Column" in the program's schema (database::schemaColumnSize):
// 0 for a column without one; a column the schema lacks throws std::out_of_range.
int columnSize(const QString &column);

// Gives a line or multi-line box the size of the column it is saved into
// (widgets::limitLength): typing and pasting stop there with "At most n characters.". A box
// that also has a smaller limit of its own keeps that; a column without a size leaves the box
// as it is. The box remembers its column for the checks (limitedColumn).
void limitToColumn(QWidget *box, const QString &column);

// A box saved into several columns (the reason every cancellation keeps in a table of its own)
// takes the smallest of their sizes.
void limitToColumns(QWidget *box, const QStringList &columns);

// The columns a box was given with limitToColumn(s); empty for none.
QStringList limitedColumns(const QWidget *box);

} // namespace components
