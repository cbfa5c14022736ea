#include "platform/data/odbc/odbc_backend.h"

#include "platform/data/odbc/connection_string.h"
#include "platform/data/odbc/odbc_diagnostics.h"
#include "platform/data/odbc/odbc_parameters.h"
#include "platform/data/odbc/odbc_results.h"

#include <QRegularExpression>
#include <sql.h>
#include <sqlext.h>

namespace data {

using odbc::check;

namespace {

// Seconds to wait for the server to answer a connect before giving up.
constexpr SQLUINTEGER LoginTimeout = 15;

bool usesExecSyntax(const QString &dbmsName)
{
    return dbmsName.isEmpty() || dbmsName.contains(u"SQL Server", Qt::CaseInsensitive)
        || dbmsName.contains(u"Adaptive Server", Qt::CaseInsensitive)
        || dbmsName.contains(u"Sybase", Qt::CaseInsensitive);
}

void checkProcedureName(const QString &procedure)
{
    // Names come from the code; anything else is refused rather than sent as SQL.
    static const QRegularExpression valid(QStringLiteral(R"(^(\[?\w+\]?)?(\.{1,2}\[?\w+\]?)*$)"));
    if (procedure.isEmpty() || !valid.match(procedure).hasMatch())
        throw DbError(QStringLiteral("Invalid stored procedure name: %1").arg(procedure));
}

QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

} // namespace

struct OdbcBackend::Handles
{
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;

    ~Handles()
    {
        if (connected)
            SQLDisconnect(dbc);
        if (dbc != SQL_NULL_HDBC)
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        if (env != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
};

// One statement handle for one execution: bound, run, read, freed.
class OdbcBackend::Statement
{
public:
    Statement(SQLHDBC dbc, int timeoutSeconds, QString sql) : m_sql(std::move(sql))
    {
        check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_handle), SQL_HANDLE_DBC, dbc,
              QStringLiteral("Allocating a statement"), m_sql);
        // Not every driver honours a timeout; a refusal is no reason to fail the statement.
        SQLSetStmtAttr(m_handle, SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(SQLULEN(qMax(0, timeoutSeconds))), 0);
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, m_handle); }

    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void run(const Params &params)
    {
        m_binder.bind(m_handle, params, m_sql);
        QByteArray text = m_sql.toUtf8();
        const SQLRETURN rc = SQLExecDirect(m_handle, reinterpret_cast<SQLCHAR *>(text.data()),
                                           SQLINTEGER(text.size()));
        // NO_DATA: a searched UPDATE or DELETE that touched no row.
        if (rc != SQL_NO_DATA)
            check(rc, SQL_HANDLE_STMT, m_handle, QStringLiteral("Executing"), m_sql);
    }

    bool hasColumns() const
    {
        SQLSMALLINT count = 0;
        check(SQLNumResultCols(m_handle, &count), SQL_HANDLE_STMT, m_handle,
              QStringLiteral("Counting result columns"), m_sql);
        return count > 0;
    }

    SQLLEN rowCount() const
    {
        SQLLEN rows = -1;
        if (!SQL_SUCCEEDED(SQLRowCount(m_handle, &rows)))
            return -1;
        return rows;
    }

    // Moves to the next result; false when there is none. An error in a later statement of a
    // batch or procedure surfaces here and is thrown.
    bool nextResult()
    {
        const SQLRETURN rc = SQLMoreResults(m_handle);
        if (rc == SQL_NO_DATA)
            return false;
        check(rc, SQL_HANDLE_STMT, m_handle, QStringLiteral("Reading the next result"), m_sql);
        return true;
    }

    // The first result that has columns (row counts before it are skipped), or an empty
    // recordset. Later results are drained so that their errors are not lost.
    Recordset firstResultSet()
    {
        Recordset result(QStringList(), {});
        bool found = false;
        bool more = true;
        while (more) {
            if (!found && hasColumns()) {
                result = odbc::readResultSet(m_handle, m_sql);
                found = true;
            }
            more = nextResult();
        }
        return result;
    }

    // Rows changed by the first statement that reports a count; later results are drained.
    int rowsAffected()
    {
        SQLLEN rows = -1;
        bool more = true;
        while (more) {
            if (rows < 0 && !hasColumns())
                rows = rowCount();
            more = nextResult();
        }
        return int(qMax<SQLLEN>(0, rows));
    }

private:
    SQLHSTMT m_handle = SQL_NULL_HSTMT;
    QString m_sql;
    odbc::ParameterBinder m_binder;
};

OdbcBackend::OdbcBackend(const QString &connectionString)
    : m_handles(std::make_unique<Handles>()),
      m_maskedConnectionString(maskConnectionPassword(connectionString))
{
    Handles &h = *m_handles;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h.env)))
        throw DbError(QStringLiteral("The ODBC driver manager could not be initialised."));
    check(
        SQLSetEnvAttr(h.env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
        SQL_HANDLE_ENV, h.env, QStringLiteral("Selecting ODBC 3"));
    check(SQLAllocHandle(SQL_HANDLE_DBC, h.env, &h.dbc), SQL_HANDLE_ENV, h.env,
          QStringLiteral("Allocating a connection"));
    SQLSetConnectAttr(h.dbc, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(SQLULEN(LoginTimeout)), 0);

    // The real string (with its password) goes to the driver only; errors never quote it.
    QByteArray text = withUtf8ClientCharset(connectionString).toUtf8();
    SQLSMALLINT outLength = 0;
    check(SQLDriverConnect(h.dbc, nullptr, reinterpret_cast<SQLCHAR *>(text.data()),
                           SQLSMALLINT(text.size()), nullptr, 0, &outLength, SQL_DRIVER_NOPROMPT),
          SQL_HANDLE_DBC, h.dbc, QStringLiteral("Connecting to the database"));
    text.fill('\0');
    h.connected = true;

    SQLCHAR name[256] = {};
    SQLSMALLINT nameLength = 0;
    if (SQL_SUCCEEDED(SQLGetInfo(h.dbc, SQL_DBMS_NAME, name, sizeof name, &nameLength)))
        m_dbmsName = QString::fromUtf8(reinterpret_cast<const char *>(name)).trimmed();
}

OdbcBackend::~OdbcBackend()
{
    if (m_inTransaction) {
        try {
            rollback();
        } catch (...) { }
    }
}

Recordset OdbcBackend::open(const QString &sql, const Params &params)
{
    Statement statement(m_handles->dbc, m_commandTimeout, sql);
    statement.run(params);
    return statement.firstResultSet();
}

int OdbcBackend::execute(const QString &sql, const Params &params)
{
    Statement statement(m_handles->dbc, m_commandTimeout, sql);
    statement.run(params);
    return statement.rowsAffected();
}

QString odbcCallStatement(const QString &dbmsName, const QString &procedure, qsizetype count)
{
    checkProcedureName(procedure);
    if (usesExecSyntax(dbmsName))
        return count == 0 ? QStringLiteral("EXEC %1").arg(procedure)
                          : QStringLiteral("EXEC %1 %2").arg(procedure, placeholders(count));
    // Other servers know no "DB..name": the procedure is called by its own name.
    const QString name = procedure.section(u'.', -1);
    return count == 0 ? QStringLiteral("{CALL %1}").arg(name)
                      : QStringLiteral("{CALL %1(%2)}").arg(name, placeholders(count));
}

Recordset OdbcBackend::call(const QString &procedure, const Params &params)
{
    return open(odbcCallStatement(m_dbmsName, procedure, params.size()), params);
}

void OdbcBackend::begin()
{
    check(SQLSetConnectAttr(m_handles->dbc, SQL_ATTR_AUTOCOMMIT,
                            reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
          SQL_HANDLE_DBC, m_handles->dbc, QStringLiteral("Beginning a transaction"));
    m_inTransaction = true;
}

void OdbcBackend::commit()
{
    // A failed commit leaves the transaction open, so the caller can still roll it back.
    endTransaction(SQL_COMMIT);
}

void OdbcBackend::rollback()
{
    try {
        endTransaction(SQL_ROLLBACK);
    } catch (...) {
        // Back to autocommit whatever happened: the next statement must not join a dead
        // transaction.
        SQLSetConnectAttr(m_handles->dbc, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        m_inTransaction = false;
        throw;
    }
}

void OdbcBackend::endTransaction(short completion)
{
    SQLHDBC dbc = m_handles->dbc;
    check(SQLEndTran(SQL_HANDLE_DBC, dbc, completion), SQL_HANDLE_DBC, dbc,
          completion == SQL_COMMIT ? QStringLiteral("Committing") : QStringLiteral("Rolling back"));
    m_inTransaction = false;
    check(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT,
                            reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
          SQL_HANDLE_DBC, dbc, QStringLiteral("Ending the transaction"));
}

void OdbcBackend::setCommandTimeout(int seconds)
{
    m_commandTimeout = seconds;
}

QString OdbcBackend::connectionString() const
{
    return m_maskedConnectionString;
}

QString OdbcBackend::dbmsName() const
{
    return m_dbmsName;
}

std::unique_ptr<Connection> openOdbc(const QString &connectionString)
{
    return std::make_unique<Connection>(std::make_unique<OdbcBackend>(connectionString));
}

} // namespace data
