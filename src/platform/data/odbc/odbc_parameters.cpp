/*
 * Binds QVariant values to the markers of a statement as input parameters. For each value
 * prepare() fills a slot with the raw bytes and their length and returns the matching C and SQL
 * types, which bind() hands to SQLBindParameter together with pointers into that slot. The slots
 * belong to the binder, and binding again clears them, so the statement has to be executed before
 * the next bind() and while the binder is alive.
 */
#include "platform/data/odbc/odbc_parameters.h"

#include "platform/data/db_error.h"
#include "platform/data/odbc/odbc_diagnostics.h"

#include <QDateTime>
#include <sqlext.h>

namespace data::odbc {

namespace {

// Beyond these sizes SQL Server wants the long (max) types.
constexpr qsizetype MaxShortText = 4000;
constexpr qsizetype MaxShortBinary = 8000;

// Copies the object's memory as it stands. The driver reads it back by the C type given in the
// Binding, so T must be the exact type that SQL_C_... code names: SQLINTEGER for SQL_C_SLONG,
// SQLBIGINT for SQL_C_SBIGINT.
template<typename T> QByteArray bytesOf(const T &value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

// An invalid date or time cannot travel as a value; it is stored as NULL like a missing one.
bool isNullValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return true;
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    default:
        return false;
    }
}

} // namespace

void ParameterBinder::bind(SQLHSTMT statement, const Params &params, const QString &sql)
{
    // Reserved up front: the driver keeps pointers into the slots until execution.
    m_slots.clear();
    m_slots.reserve(params.size());
    for (qsizetype i = 0; i < params.size(); ++i) {
        Slot &slot = m_slots.emplace_back();
        const Binding b = prepare(params.at(i), slot, sql);
        // The pointer is taken only after prepare() has finished with the slot, since a later
        // change to `data` could move its bytes.
        const SQLRETURN rc = SQLBindParameter(
            statement, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, b.cType, b.sqlType, b.columnSize,
            b.decimalDigits, slot.data.data(), SQLLEN(slot.data.size()), &slot.indicator);
        check(rc, SQL_HANDLE_STMT, statement, QStringLiteral("Binding parameter %1").arg(i + 1),
              sql);
    }
}

ParameterBinder::Binding ParameterBinder::prepare(const QVariant &value, Slot &slot,
                                                  const QString &sql) const
{
    Binding b;
    // NULL keeps the Binding defaults, a one-character varchar. The driver looks at the indicator
    // and ignores the one-byte buffer.
    if (isNullValue(value)) {
        slot.data = QByteArray(1, '\0');
        slot.indicator = SQL_NULL_DATA;
        return b;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        slot.data = bytesOf<SQLCHAR>(value.toBool() ? 1 : 0);
        b = {SQL_C_BIT, SQL_BIT, 1, 0};
        break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        slot.data = bytesOf<SQLINTEGER>(value.toInt());
        b = {SQL_C_SLONG, SQL_INTEGER, 10, 0};
        break;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        slot.data = bytesOf<SQLBIGINT>(value.toLongLong());
        b = {SQL_C_SBIGINT, SQL_BIGINT, 19, 0};
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        slot.data = bytesOf<SQLDOUBLE>(value.toDouble());
        b = {SQL_C_DOUBLE, SQL_DOUBLE, 15, 0};
        break;
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        slot.data = bytesOf(SQL_DATE_STRUCT {SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()),
                                             SQLUSMALLINT(d.day())});
        b = {SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0};
        break;
    }
    // The ODBC time structure has no fraction, so 10:15:30.500 is sent as 10:15:30.
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        slot.data = bytesOf(SQL_TIME_STRUCT {SQLUSMALLINT(t.hour()), SQLUSMALLINT(t.minute()),
                                             SQLUSMALLINT(t.second())});
        b = {SQL_C_TYPE_TIME, SQL_TYPE_TIME, 8, 0};
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        const QDate d = dt.date();
        const QTime t = dt.time();
        SQL_TIMESTAMP_STRUCT ts {};
        ts.year = SQLSMALLINT(d.year());
        ts.month = SQLUSMALLINT(d.month());
        ts.day = SQLUSMALLINT(d.day());
        ts.hour = SQLUSMALLINT(t.hour());
        ts.minute = SQLUSMALLINT(t.minute());
        ts.second = SQLUSMALLINT(t.second());
        // 250 ms becomes 250000000, which the three decimal digits below carry as .250.
        ts.fraction = SQLUINTEGER(t.msec()) * 1000000u; // nanoseconds
        slot.data = bytesOf(ts);
        // "yyyy-mm-dd hh:mm:ss.fff": milliseconds are what the hospital's datetime keeps.
        b = {SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3};
        break;
    }
    case QMetaType::QByteArray: {
        slot.data = value.toByteArray();
        // The size is taken before an empty value gets its stand-by byte, so the indicator stays
        // 0. The column size is still at least 1.
        const qsizetype size = slot.data.size();
        if (slot.data.isEmpty())
            slot.data = QByteArray(1, '\0'); // a valid buffer; the indicator says 0 bytes
        slot.indicator = SQLLEN(size);
        b = {SQL_C_BINARY, SQLSMALLINT(size > MaxShortBinary ? SQL_LONGVARBINARY : SQL_VARBINARY),
             SQLULEN(qMax<qsizetype>(1, size)), 0};
        // Returns early because the shared line after the switch would set the indicator to the
        // buffer size, which is 1 for an empty value.
        return b;
    }
    default: {
        // Types without a case of their own, such as QUuid, go as text when Qt can convert them to
        // QString.
        if (value.typeId() != QMetaType::QString && !value.canConvert<QString>())
            throw DbError(QStringLiteral("A parameter of type %1 cannot be sent to the database.")
                              .arg(QString::fromLatin1(value.typeName())),
                          sql);
        // Text always travels as UTF-8 (FreeTDS is told so by ClientCharset); the wide SQL
        // type makes SQL Server receive it as nvarchar, so no character is lost.
        const QString text = value.toString();
        slot.data = text.toUtf8();
        // Set before the terminator is appended, so that byte is not counted. The column size
        // counts characters instead of bytes: "é" has an indicator of 2 and a column size of 1.
        slot.indicator = SQLLEN(slot.data.size());
        slot.data.append('\0');
        b = {SQL_C_CHAR, SQLSMALLINT(text.size() > MaxShortText ? SQL_WLONGVARCHAR : SQL_WVARCHAR),
             SQLULEN(qMax<qsizetype>(1, text.size())), 0};
        return b;
    }
    }
    // Reached only by the fixed-size types, whose buffer is exactly the value.
    slot.indicator = SQLLEN(slot.data.size());
    return b;
}

} // namespace data::odbc
