#pragma once

#include <QString>

namespace data {

// ODBC connection strings are `key=value` pairs separated by `;`; a value may be wrapped in
// braces (`{a;b}`, with `}}` standing for one `}`) so it can hold `;`. Keys match
// case-insensitively.

// The string with every PWD/Password value replaced by "****": the only form ever shown or logged.
QString maskConnectionPassword(const QString &connectionString);

// The value of `key` (braces removed), or a null QString when the key is absent.
QString connectionStringValue(const QString &connectionString, const QString &key);

// FreeTDS hands text over in the server's code page unless told otherwise; we always exchange
// UTF-8 with the driver, so a FreeTDS string without a ClientCharset gets "ClientCharset=UTF-8".
QString withUtf8ClientCharset(const QString &connectionString);

} // namespace data
