#pragma once

// How the shared look-ups read a database value as text. A Null is empty text (never an error),
// a date-time is written in the runtime's general date form or in a given mask, anything else in
// its plain text form.

#include "platform/values/value_rules.h"

#include <QDateTime>
#include <QVariant>

namespace core {

inline QDateTime fieldDateTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    if (const auto parsed = values::toDateTime(value.toString()))
        return *parsed;
    return {};
}

// Null gives ""; a date or date-time its general date form; others their text.
inline QString fieldText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return values::dateText(fieldDateTime(value));
    return value.toString();
}

// A date field written in `mask`; Null gives "", a text that is no date stays as it is.
inline QString fieldDateText(const QVariant &value, const QString &mask)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QDateTime when = fieldDateTime(value);
    return when.isValid() ? values::format(when, mask) : value.toString();
}

} // namespace core
