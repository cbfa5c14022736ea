/*
 * Turns loosely typed column values into typed settings. The read functions chain two steps that
 * can each yield nothing: columnValue fetches the cell, then a converter interprets it, and the
 * target is assigned only when both succeed. Whatever the target held before the call therefore
 * acts as the default. The numeric conversions share numberOf, while text has its own rules.
 */
#include "core/setting_columns.h"

#include "platform/data/recordset.h"
#include "platform/values/value_rules.h"

#include <QDateTime>

namespace core::settings {

namespace {

// Bool is left out on purpose: numberOf and toText each handle it before asking here, as -1 or 0
// and as "True" or "False". Adding it to this list would not change them, but a new caller must
// make the same test first.
bool isNumberType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The number a value stands for, as the runtime reads it: True is -1.
std::optional<double> numberOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    if (isNumberType(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return values::toNumber(value.toString());
    return std::nullopt;
}

} // namespace

std::optional<QVariant> columnValue(const data::Recordset &rs, const QString &column)
{
    try {
        if (!rs.hasField(column))
            return std::nullopt;
        // A Null cell is a successful read here; the converters are what turn it into nothing.
        return rs.field(column);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<bool> toYesNo(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Any number but zero is yes, so -1, 1 and 2 all count.
    if (const auto number = numberOf(value))
        return *number != 0;
    // Reached only by text that numberOf gave no number for. Case and outer blanks are ignored, so
    // " true " is yes, while any other word yields nothing.
    if (value.typeId() == QMetaType::QString) {
        const QString text = values::trim(value.toString());
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return std::nullopt;
}

std::optional<std::int16_t> toInt16(const QVariant &value)
{
    const auto number = numberOf(value);
    if (!number)
        return std::nullopt;
    // A number that cInt rejects with ValueError becomes nothing, so readInt16 keeps the old
    // setting instead of passing the exception on.
    try {
        return values::cInt(*number);
    } catch (const values::ValueError &) {
        return std::nullopt;
    }
}

std::optional<double> toDouble(const QVariant &value)
{
    return numberOf(value);
}

std::optional<QString> toText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
        return values::dateText(value.toDateTime());
    case QMetaType::QDate:
        // dateText takes a date with a time, so a plain date is given the start of its day.
        return values::dateText(value.toDate().startOfDay());
    default:
        break;
    }
    if (isNumberType(value))
        return values::numberText(value.toDouble());
    return value.toString();
}

QString joinedText(const QVariant &value)
{
    return toText(value).value_or(QString());
}

// A Null column passes the outer test as an invalid value and is stopped by toYesNo, so a target
// of true stays true.
void readYesNo(const data::Recordset &rs, const QString &column, bool &target)
{
    if (const auto value = columnValue(rs, column))
        if (const auto yes = toYesNo(*value))
            target = *yes;
}

void readInt16(const data::Recordset &rs, const QString &column, std::int16_t &target)
{
    if (const auto value = columnValue(rs, column))
        if (const auto number = toInt16(*value))
            target = *number;
}

void readDouble(const data::Recordset &rs, const QString &column, double &target)
{
    if (const auto value = columnValue(rs, column))
        if (const auto number = toDouble(*value))
            target = *number;
}

// An empty string is a value and replaces the target; only a Null or unreadable column leaves it
// alone.
void readText(const data::Recordset &rs, const QString &column, QString &target)
{
    if (const auto value = columnValue(rs, column))
        if (const auto text = toText(*value))
            target = *text;
}

} // namespace core::settings
