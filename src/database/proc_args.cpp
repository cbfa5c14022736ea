/*
 * Turns the positional parameters of a procedure into typed values. Reads go through value(),
 * which answers an invalid QVariant for an index out of range, so a missing argument behaves like
 * a null one. Blank text becomes 0 in number() and integer() and a null date in date(), but
 * admission() refuses it.
 */
#include "database/proc_args.h"

#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"

#include <QDateTime>

namespace database {

namespace {

// Being noreturn lets date() and optionalDateTime() end with this call and no return value.
[[noreturn]] void refuseDateTime()
{
    throw data::DbError(QStringLiteral(
        "Conversion failed when converting date and/or time from character string."));
}

} // namespace

QVariant ProcArgs::value(int i) const
{
    return i >= 0 && i < m_params.size() ? m_params.at(i) : QVariant();
}

bool ProcArgs::isNull(int i) const
{
    const QVariant v = value(i);
    return !v.isValid() || v.isNull();
}

QString ProcArgs::text(int i) const
{
    return isNull(i) ? QString() : value(i).toString();
}

QString ProcArgs::trimmed(int i) const
{
    return text(i).trimmed();
}

double ProcArgs::number(int i) const
{
    const QVariant v = value(i);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int
        || v.typeId() == QMetaType::LongLong)
        return v.toDouble();
    const QString t = trimmed(i);
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (!ok)
        throw data::DbError(QStringLiteral("Error converting data type varchar to numeric."));
    return n;
}

int ProcArgs::integer(int i) const
{
    const QString t = trimmed(i);
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // Only whole numbers in the range of int convert: 12.5 throws here, though number() accepts
    // it, and so does 3000000000.
    const int n = t.toInt(&ok);
    if (!ok)
        throw data::DbError(QStringLiteral("Error converting data type varchar to int."));
    return n;
}

QDate ProcArgs::date(int i) const
{
    const QVariant v = value(i);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = trimmed(i);
    if (t.isEmpty())
        return {};
    // The slash forms put the month first, so 3/7/2024 is 7 March.
    for (const char *form : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(form));
        if (d.isValid())
            return d;
    }
    refuseDateTime();
}

QDateTime ProcArgs::dateTime(int i) const
{
    const auto value = values::toDateTime(trimmed(i));
    // The optional is tested before it is dereferenced, and a QDateTime it holds can still be
    // invalid.
    if (!value || !value->isValid())
        refuseDateTime();
    return *value;
}

QVariant ProcArgs::optionalDateTime(int i) const
{
    const QVariant v = value(i);
    // Null or blank yields an invalid QVariant, not an error.
    if (isNull(i) || trimmed(i).isEmpty())
        return {};
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDateTime();
    // The last form has no time part, so 03/07/2024 becomes midnight on 7 March.
    for (const char *format : {"MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy h:mm:ss AP", "MM/dd/yyyy"}) {
        const QDateTime parsed = QDateTime::fromString(trimmed(i), QString::fromLatin1(format));
        if (parsed.isValid())
            return parsed;
    }
    refuseDateTime();
}

QString ProcArgs::admission(int i) const
{
    const QString idNum = trimmed(i);
    if (idNum.isEmpty())
        throw data::DbError(QStringLiteral("An admission number is required."));
    return idNum;
}

} // namespace database
