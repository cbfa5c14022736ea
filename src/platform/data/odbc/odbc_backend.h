#pragma once

#include "platform/data/backend.h"
#include "platform/data/connection.h"

#include <memory>

namespace data {

// A real database server through unixODBC (SQL Server through FreeTDS in production). SQL text
// goes to the server untranslated; values are bound to `?` markers; every result is read whole
// into a client-side Recordset. Text travels as UTF-8.
class OdbcBackend : public Backend
{
public:
    // Connects at once (SQLDriverConnect, no prompt); throws DbError with the driver's message.
    explicit OdbcBackend(const QString &connectionString);
    ~OdbcBackend() override;

    OdbcBackend(const OdbcBackend &) = delete;
    OdbcBackend &operator=(const OdbcBackend &) = delete;

    Recordset open(const QString &sql, const Params &params) override;
    int execute(const QString &sql, const Params &params) override;
    Recordset call(const QString &procedure, const Params &params) override;

    void begin() override;
    void commit() override;
    void rollback() override;

    void setCommandTimeout(int seconds) override;
    QString connectionString() const override;

    // What the server calls itself (SQL_DBMS_NAME), e.g. "Microsoft SQL Server".
    QString dbmsName() const;

private:
    struct Handles;
    class Statement;

    void endTransaction(short completion);

    std::unique_ptr<Handles> m_handles;
    QString m_maskedConnectionString;
    QString m_dbmsName;
    int m_commandTimeout = 30;
    bool m_inTransaction = false;
};

// The statement call() sends for `procedure` ("DB..name") with `count` arguments:
// `EXEC DB..name ?, ?` for SQL Server (and when the server does not say what it is),
// `{CALL name(?, ?)}` for any other server. Throws DbError for a malformed name.
QString odbcCallStatement(const QString &dbmsName, const QString &procedure, qsizetype count);

// The program's connection to a real server, from an ODBC connection string.
std::unique_ptr<Connection> openOdbc(const QString &connectionString);

} // namespace data
