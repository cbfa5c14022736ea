/*
 * Caps input boxes at the declared size of the schema columns they are saved into, and keeps the
 * column names on the box itself as a dynamic property.
 */
#include "components/column_limits.h"

#include "database/schema_sizes.h"
#include "platform/widgets/length_limit.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace components {

namespace {

const char *const columnProperty = "orvantaColumn";

} // namespace

int columnSize(const QString &column)
{
    return database::schemaColumnSize(column);
}

void limitToColumn(QWidget *box, const QString &column)
{
    limitToColumns(box, {column});
}

void limitToColumns(QWidget *box, const QStringList &columns)
{
    int size = 0;
    for (const QString &column : columns) {
        const int own = columnSize(column);
        // A size of 0 means none is declared and is skipped, so sizes 50, 0 and 30 give 30.
        if (own > 0)
            size = size > 0 ? std::min(size, own) : own;
    }
    // Stored before the early return, so limitedColumns also reports columns without a size.
    box->setProperty(columnProperty, columns);
    if (size <= 0)
        return;
    const int own = widgets::lengthLimit(box);
    widgets::limitLength(box, own > 0 ? std::min(own, size) : size);
}

QStringList limitedColumns(const QWidget *box)
{
    return box ? box->property(columnProperty).toStringList() : QStringList();
}

} // namespace components
