/*
 * Reads the current result set of an executed statement into memory. readResultSet() first has
 * describe() list the columns and sort their SQL types into kinds, then fetches row by row and has
 * readValue() pick the C type and the reader for each kind. Fixed-size values go through
 * readFixed() in one call, while text, binary and decimals go through readVariable() piece by
 * piece. Failed ODBC calls leave through check() as a DbError, so a partly read result is never
 * returned.
 */
#include "platform/data/odbc/odbc_results.h"

#include "platform/data/odbc/odbc_diagnostics.h"

#include <QDateTime>
#include <sqlext.h>

namespace data::odbc {

namespace {

// The kind decides which C type readValue() asks the driver for and which QVariant type comes out.
enum class Kind { Text, Int, BigInt, Double, Decimal, Bit, Date, Time, Timestamp, Binary };

struct Column
{
    QString name;
    Kind kind = Kind::Text;
    // Digits after the decimal point; only Kind::Decimal uses it.
    SQLSMALLINT scale = 0;
};

Kind kindOf(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
        return Kind::Int;
    case SQL_BIGINT:
        return Kind::BigInt;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return Kind::Double;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return Kind::Decimal;
    case SQL_BIT:
        return Kind::Bit;
    // Dates, times and timestamps are matched by both their ODBC 3 and their older ODBC 2 type
    // codes.
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return Kind::Date;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return Kind::Time;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return Kind::Timestamp;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return Kind::Binary;
    default:
        // Character types, GUIDs and anything the driver invents are read as text.
        return Kind::Text;
    }
}

QList<Column> describe(SQLHSTMT statement, SQLSMALLINT count, const QString &sql)
{
    QList<Column> columns;
    // ODBC numbers columns from 1, while the returned list starts at 0.
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(count); ++i) {
        SQLCHAR name[256] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN size = 0;
        SQLSMALLINT scale = 0;
        SQLSMALLINT nullable = 0;
        check(SQLDescribeCol(statement, i, name, sizeof name, &nameLength, &sqlType, &size, &scale,
                             &nullable),
              SQL_HANDLE_STMT, statement, QStringLiteral("Describing the result"), sql);
        columns.append(
            {QString::fromUtf8(reinterpret_cast<const char *>(name)), kindOf(sqlType), scale});
    }
    return columns;
}

// Text and binary values of any length, read in pieces. Returns false for SQL NULL.
bool readVariable(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, QByteArray &out,
                  const QString &sql)
{
    // A character piece ends in a terminator the driver adds; binary pieces use the whole buffer.
    const SQLLEN terminator = cType == SQL_C_CHAR ? 1 : 0;
    char buffer[4096];
    out.clear();
    // Each SQLGetData call on the same column continues where the last one stopped. A text of
    // 10000 bytes arrives as 4095, 4095 and 1810 bytes, with the indicator giving what was left
    // before each call: 10000, 5905, 1810.
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc
            = SQLGetData(statement, column, cType, buffer, sizeof buffer, &indicator);
        // Must come before check(), which would throw for it: here it only means that the earlier
        // pieces already made up the whole value.
        if (rc == SQL_NO_DATA)
            return true;
        check(rc, SQL_HANDLE_STMT, statement, QStringLiteral("Reading a column"), sql);
        if (indicator == SQL_NULL_DATA)
            return false;
        const SQLLEN room = SQLLEN(sizeof buffer) - terminator;
        // SQL_SUCCESS_WITH_INFO alone may be some other warning, so the indicator has to confirm
        // the cut. SQL_NO_TOTAL means the driver cannot tell how much is left, only that there is
        // more.
        const bool truncated
            = rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator > room);
        if (!truncated) {
            out.append(buffer, qsizetype(indicator));
            return true;
        }
        out.append(buffer, qsizetype(room));
    }
}

template<typename T>
bool readFixed(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, T &out,
               const QString &sql)
{
    SQLLEN indicator = 0;
    check(SQLGetData(statement, column, cType, &out, sizeof out, &indicator), SQL_HANDLE_STMT,
          statement, QStringLiteral("Reading a column"), sql);
    // For NULL the caller must ignore `out`.
    return indicator != SQL_NULL_DATA;
}

// A decimal of scale 0 becomes a 64-bit integer, so "9007199254740993" keeps its last digit, which
// a double would lose. Whole numbers beyond 64 bits and decimals with a scale become doubles:
// "12.50" gives 12.5.
QVariant decimalValue(const QByteArray &text, SQLSMALLINT scale)
{
    if (scale == 0) {
        bool ok = false;
        const qlonglong whole = text.trimmed().toLongLong(&ok);
        if (ok)
            return whole;
    }
    return text.trimmed().toDouble();
}

QVariant readValue(SQLHSTMT statement, SQLUSMALLINT n, const Column &column, const QString &sql)
{
    switch (column.kind) {
    case Kind::Int: {
        SQLINTEGER v = 0;
        return readFixed(statement, n, SQL_C_SLONG, v, sql) ? QVariant(int(v)) : QVariant();
    }
    case Kind::BigInt: {
        SQLBIGINT v = 0;
        return readFixed(statement, n, SQL_C_SBIGINT, v, sql) ? QVariant(qlonglong(v)) : QVariant();
    }
    case Kind::Double: {
        SQLDOUBLE v = 0;
        return readFixed(statement, n, SQL_C_DOUBLE, v, sql) ? QVariant(double(v)) : QVariant();
    }
    case Kind::Bit: {
        SQLCHAR v = 0;
        return readFixed(statement, n, SQL_C_BIT, v, sql) ? QVariant(v != 0) : QVariant();
    }
    case Kind::Date: {
        SQL_DATE_STRUCT v {};
        if (!readFixed(statement, n, SQL_C_TYPE_DATE, v, sql))
            return QVariant();
        return QDate(v.year, v.month, v.day);
    }
    case Kind::Time: {
        SQL_TIME_STRUCT v {};
        if (!readFixed(statement, n, SQL_C_TYPE_TIME, v, sql))
            return QVariant();
        return QTime(v.hour, v.minute, v.second);
    }
    case Kind::Timestamp: {
        SQL_TIMESTAMP_STRUCT v {};
        if (!readFixed(statement, n, SQL_C_TYPE_TIMESTAMP, v, sql))
            return QVariant();
        // The fraction is in nanoseconds: 123000000 gives 123 ms, and anything finer is dropped.
        return QDateTime(QDate(v.year, v.month, v.day),
                         QTime(v.hour, v.minute, v.second, int(v.fraction / 1000000u)));
    }
    case Kind::Binary: {
        QByteArray bytes;
        return readVariable(statement, n, SQL_C_BINARY, bytes, sql) ? QVariant(bytes) : QVariant();
    }
    // Read as text so that decimalValue() sees all the digits and can choose between integer and
    // double.
    case Kind::Decimal: {
        QByteArray text;
        return readVariable(statement, n, SQL_C_CHAR, text, sql) ? decimalValue(text, column.scale)
                                                                 : QVariant();
    }
    case Kind::Text:
        break;
    }
    QByteArray text;
    if (!readVariable(statement, n, SQL_C_CHAR, text, sql))
        return QVariant();
    // Never a null QString: an empty text is a value, distinct from SQL NULL.
    return text.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(QString::fromUtf8(text));
}

} // namespace

Recordset readResultSet(SQLHSTMT statement, const QString &sql)
{
    SQLSMALLINT count = 0;
    check(SQLNumResultCols(statement, &count), SQL_HANDLE_STMT, statement,
          QStringLiteral("Counting result columns"), sql);
    const QList<Column> columns = describe(statement, count, sql);

    QStringList names;
    for (const Column &c : columns)
        names.append(c.name);

    QVector<QVariantList> rows;
    for (;;) {
        const SQLRETURN rc = SQLFetch(statement);
        // The normal end of the rows, tested before check() because check() would throw for it.
        if (rc == SQL_NO_DATA)
            break;
        check(rc, SQL_HANDLE_STMT, statement, QStringLiteral("Fetching a row"), sql);
        QVariantList row;
        row.reserve(columns.size());
        // Columns are read from left to right because ODBC lets a driver refuse SQLGetData in any
        // other order.
        for (qsizetype i = 0; i < columns.size(); ++i)
            row.append(readValue(statement, SQLUSMALLINT(i + 1), columns.at(i), sql));
        rows.append(std::move(row));
    }
    // No name index is passed, so the Recordset builds its own when a wide result is first
    // searched by name.
    return Recordset(std::move(names), std::move(rows));
}

} // namespace data::odbc
