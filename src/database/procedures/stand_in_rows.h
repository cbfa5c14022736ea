#pragma once

// Small answers the stand-ins share.

#include "platform/data/recordset.h"

namespace database {

// Outpatient and emergency visits are numbered with a trailing "B"; admissions are not.
inline bool isOutpatientNumber(const QString &id)
{
    return id.endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

// An answer of one row with one column, and the same column with no row.
inline data::Recordset oneRow(const QString &column, const QVariant &value)
{
    return data::Recordset({column}, {{value}});
}

inline data::Recordset noRow(const QString &column)
{
    return data::Recordset({column}, {});
}

} // namespace database
