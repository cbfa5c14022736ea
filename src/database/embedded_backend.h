#pragma once

#include "database/procedure_registry.h"
#include "platform/data/backend.h"
#include "platform/data/connection.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace database {

// The embedded stand-in for the hospital's SQL Server: one SQLite connection with the ten
// database files of a folder attached under their names. Statements arrive as T-SQL and are
// translated; translations and prepared statements are cached by statement text.
class EmbeddedBackend : public data::Backend
{
public:
    // Opens (creating when missing) the ten files of `folder`. Throws data::DbError.
    explicit EmbeddedBackend(const QString &folder,
                             const ProcedureRegistry &registry = ProcedureRegistry::standard());
    ~EmbeddedBackend() override;

    EmbeddedBackend(const EmbeddedBackend &) = delete;
    EmbeddedBackend &operator=(const EmbeddedBackend &) = delete;

    data::Recordset open(const QString &sql, const data::Params &params) override;
    int execute(const QString &sql, const data::Params &params) override;
    data::Recordset call(const QString &procedure, const data::Params &params) override;

    // A transaction SQLite rolled back by itself (disk full, I/O error, out of memory) stays
    // failed: every later statement of it is refused and its commit fails, until rollback().
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const { return m_inTransaction; }

    void setCommandTimeout(int seconds) override;
    void setLockWait(int milliseconds) override;
    QString connectionString() const override;

    // SQLite's plan for a T-SQL statement, one line per step ("SEARCH t USING INDEX ...").
    QStringList queryPlan(const QString &sql);

    // Runs plain SQLite SQL (schema scripts, pragmas), untranslated and uncached.
    void executeScript(const QString &sqliteSql);

    // The server clock behind GETDATE() and ProcedureContext::now(), and the name HOST_NAME()
    // gives: the workstation's own unless a test sets them. They are process-wide, as the
    // translated functions read them.
    static void setClock(std::function<QDateTime()> clock);
    QDateTime now() const;
    static void setHostName(const QString &name);
    QString hostName() const;

    // Switching the cache off makes every statement translate and prepare anew (benchmarks).
    void setCacheEnabled(bool enabled);
    int cachedStatementCount() const { return int(m_cache.size()); }

    QString folder() const { return m_folder; }
    sqlite3 *handle() const { return m_db; }

private:
    struct Prepared
    {
        std::vector<sqlite3_stmt *> statements; // a batch may hold several
        QStringList names; // columns of the first row-returning statement
        std::shared_ptr<const data::Recordset::NameIndex> index; // of the names, when wide
        std::vector<int> kinds; // ColumnKind per column of that statement
        int rowStatement = -1;
        std::vector<char> identityInserts; // per statement: an insert into a table with identity
    };

    Prepared *prepare(const QString &sql);
    void release(Prepared *prepared);
    void clearCache();
    // Runs every statement of the batch; returns the rows of the first that returns columns.
    data::Recordset run(const QString &sql, const data::Params &params, int *affected);
    [[noreturn]] void fail(const QString &sql);
    void checkTransaction(const QString &sql);
    void startTransaction(bool immediate);
    // The statements every transaction and every procedure call inside one run, prepared once.
    enum class Control { Begin, BeginImmediate, Commit, Rollback, Savepoint, Release, Count };
    void runControl(Control which);
    data::Recordset callInSavepoint(const Procedure &procedure, const data::Params &params);
    data::Recordset callAlone(const QString &name, const Procedure &procedure,
                              const data::Params &params);
    data::Recordset callOutsideTransaction(const QString &name, const Procedure &procedure,
                                           const data::Params &params);
    void removeStaleSuperJournals();
    bool insertsIdentity(const QByteArray &table, const QByteArray &db);
    // SCOPE_IDENTITY(): the identity the last insert of the running procedure made, NULL when
    // it made none; a statement of the client is a scope of its own, so NULL there.
    static void scopeIdentity(sqlite3_context *ctx, int, sqlite3_value **);

    // Waiting for another workstation's lock (platform/data/lock_wait.h): the busy handler
    // waits up to the bound, across every lock one statement (or one procedure call) meets, and
    // shows the notice once the wait grows long.
    static int busyHandler(void *self, int count);
    bool keepWaiting(int count);
    class StatementScope;
    friend class StatementScope;
    void statementDone();

    QString m_folder;
    const ProcedureRegistry &m_registry;
    sqlite3 *m_db = nullptr;
    QHash<QString, Prepared *> m_cache;
    std::array<sqlite3_stmt *, std::size_t(Control::Count)> m_control {};
    bool m_cacheEnabled = true;
    bool m_inTransaction = false;
    bool m_transactionFailed = false;
    bool m_lastFailureBusy = false;
    int m_lockBound = 30000; // milliseconds; the command time-out or a poll's LockWait
    bool m_boundIsCommandTimeout = true;
    int m_statementDepth = 0;
    std::chrono::steady_clock::time_point m_waitingSince;
    bool m_waiting = false;
    bool m_noticeShown = false;
    bool m_gaveUp = false;
    // Procedures seen writing: called outside a transaction, they take the write lock first.
    QSet<QString> m_writers;
    // One entry per running procedure: the identity its last insert made.
    std::vector<std::optional<qint64>> m_identityScopes;
};

} // namespace database

namespace database {

// The embedded backend behind a connection, or nullptr for another kind (ODBC).
EmbeddedBackend *embeddedBackend(data::Connection &connection);

// Creates every table and index of the schema that is missing, in one transaction.
void createSchema(EmbeddedBackend &backend);

} // namespace database
