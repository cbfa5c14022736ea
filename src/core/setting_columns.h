#pragma once

// How a settings column's content becomes a setting. Each read is guarded on its own: a column
// that is missing, Null or does not convert leaves the setting as it was.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace data {
class Recordset;
}

namespace core::settings {

// The column's value on the current row; nothing when the column is missing or unreadable.
// A Null column gives an invalid QVariant.
std::optional<QVariant> columnValue(const data::Recordset &rs, const QString &column);

// Conversions of one value, nothing when it does not convert (Null included).
std::optional<bool> toYesNo(const QVariant &value);
std::optional<std::int16_t> toInt16(const QVariant &value);
std::optional<double> toDouble(const QVariant &value);
std::optional<QString> toText(const QVariant &value);
// A value joined to an empty text: Null gives "".
QString joinedText(const QVariant &value);

void readYesNo(const data::Recordset &rs, const QString &column, bool &target);
void readInt16(const data::Recordset &rs, const QString &column, std::int16_t &target);
void readDouble(const data::Recordset &rs, const QString &column, double &target);
void readText(const data::Recordset &rs, const QString &column, QString &target);

} // namespace core::settings
