#pragma once

// Internal to the ODBC backend: binding QVariant values to `?` markers.

#include "platform/data/backend.h"

#include <QByteArray>
#include <sql.h>
#include <sqlext.h>
#include <vector>

namespace data::odbc {

// Owns the buffers the driver reads at execution, so it must outlive SQLExecDirect.
class ParameterBinder
{
public:
    // Binds params[i] to marker i+1. Throws DbError for a value type that has no SQL form.
    void bind(SQLHSTMT statement, const Params &params, const QString &sql);

private:
    struct Slot
    {
        QByteArray data;
        SQLLEN indicator = 0;
    };
    struct Binding
    {
        SQLSMALLINT cType = SQL_C_CHAR;
        SQLSMALLINT sqlType = SQL_VARCHAR;
        SQLULEN columnSize = 1;
        SQLSMALLINT decimalDigits = 0;
    };

    Binding prepare(const QVariant &value, Slot &slot, const QString &sql) const;

    std::vector<Slot> m_slots;
};

} // namespace data::odbc
