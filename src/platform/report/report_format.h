#pragma once

#include <QString>
#include <QVariant>

namespace report {

// Text of a value for a report object. `format` is a number mask ("#,##0.00", "0.00;(0.00)")
// or a date form ("mm/dd/yyyy", "mm/dd/yyyy hh:nn AM/PM", "mmmm d, yyyy"), or "rtf" (rich text
// read as its plain text); empty gives the plain text of the value. NULL gives an empty text.
QString formatValue(const QVariant &value, const QString &format = QString());

// Whether a value counts as "yes" for a suppression condition: true, a non-zero number, or
// a text "Y", "YES", "TRUE", "1" (any case).
bool isTruthy(const QVariant &value);

// The number in a value (number, or text holding one); nullopt-like: ok is false when none.
double toNumber(const QVariant &value, bool *ok = nullptr);

} // namespace report
