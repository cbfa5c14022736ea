/*
 * Turns a failed ODBC return code into a DbError whose text comes from the driver's own records.
 * check() lets success codes pass; otherwise diagnostics() walks the handle's records through
 * readRecord() until none is left. The records belong to the latest call on the handle, so check()
 * has to run before any other ODBC call on it.
 */
#include "platform/data/odbc/odbc_diagnostics.h"

#include "platform/data/db_error.h"

#include <QByteArray>
#include <QStringList>
#include <sqlext.h>

namespace data::odbc {

namespace {

struct Record
{
    QString state;
    QString message;
};

bool readRecord(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT number, Record &record)
{
    SQLCHAR state[6] = {};
    SQLINTEGER nativeError = 0;
    QByteArray message(1024, '\0');
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRec(handleType, handle, number, state, &nativeError,
                                 reinterpret_cast<SQLCHAR *>(message.data()),
                                 SQLSMALLINT(message.size()), &length);
    // `length` leaves out the terminator, so a message of 1024 bytes no longer fits the 1024-byte
    // buffer. It is read again with one byte more than its length.
    if (rc == SQL_SUCCESS_WITH_INFO && length >= message.size()) {
        message.resize(length + 1);
        rc = SQLGetDiagRec(handleType, handle, number, state, &nativeError,
                           reinterpret_cast<SQLCHAR *>(message.data()), SQLSMALLINT(message.size()),
                           &length);
    }
    if (!SQL_SUCCEEDED(rc))
        return false;
    record.state = QString::fromLatin1(reinterpret_cast<const char *>(state));
    record.message
        = QString::fromUtf8(message.constData(), qMin<qsizetype>(length, message.size())).trimmed();
    return true;
}

} // namespace

QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    if (handle == SQL_NULL_HANDLE)
        return QString();
    QStringList errors;
    QStringList warnings;
    Record record;
    // Record numbers start at 1, and the first number without a record ends the loop.
    for (SQLSMALLINT n = 1; readRecord(handleType, handle, n, record); ++n) {
        if (record.message.isEmpty())
            continue;
        (record.state.startsWith(u"01") ? warnings : errors).append(record.message);
    }
    return (errors.isEmpty() ? warnings : errors).join(u'\n');
}

void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const QString &what,
           const QString &statement)
{
    // SQL_NO_DATA is not a success here, so a caller that expects it must test for it before
    // calling check().
    if (SQL_SUCCEEDED(rc))
        return;
    QString description = diagnostics(handleType, handle);
    if (description.isEmpty())
        description = QStringLiteral("%1 failed (ODBC return code %2).").arg(what).arg(rc);
    throw DbError(description, statement);
}

} // namespace data::odbc
