#pragma once

#include "platform/data/recordset.h"

#include <QString>
#include <QVariant>

namespace data {

// A field of a result found by name once and read by position on every row: a loop over
// thousands of rows then reads each row's fields without looking their names up. A name the
// result lacks is read by name, so it fails as Recordset::field(name) does.
class FieldPosition
{
public:
    FieldPosition(const Recordset &rs, const QString &name) : m_name(name)
    {
        const QStringList names = rs.fieldNames();
        for (int k = 0; k < names.size() && m_ordinal < 0; ++k)
            if (names.at(k).compare(name, Qt::CaseInsensitive) == 0)
                m_ordinal = k;
    }

    QVariant value(const Recordset &rs) const
    {
        return m_ordinal >= 0 ? rs.field(m_ordinal) : rs.field(m_name);
    }
    // As Recordset::text(): trimmed, Null as "".
    QString text(const Recordset &rs) const
    {
        const QVariant v = value(rs);
        return v.isValid() ? v.toString().trimmed() : QString();
    }

private:
    QString m_name;
    int m_ordinal = -1;
};

} // namespace data
