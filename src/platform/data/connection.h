#pragma once

#include "platform/data/backend.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

#include <memory>

namespace data {

enum class CursorLocation { Server = 2, Client = 3 };

// The program's one shared connection. Every statement of every window runs on it, on the
// user-interface thread. Failures throw DbError.
//
// Transactions nest by joining: a begin inside an open transaction joins it, only the
// outermost commit commits, and a rollback at any depth undoes the whole transaction.
class Connection
{
public:
    explicit Connection(std::unique_ptr<Backend> backend);
    ~Connection();

    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    Recordset open(const QString &sql, const Params &params = {});
    int execute(const QString &sql, const Params &params = {});
    Recordset call(const QString &procedure, const Params &params = {});

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return m_depth > 0; }

    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds);
    CursorLocation cursorLocation() const { return m_cursorLocation; }
    void setCursorLocation(CursorLocation location) { m_cursorLocation = location; }
    QString connectionString() const;

    // Test hook: the Nth statement from now (1 = the next one) fails with DbError instead of
    // running. Counts open, execute and call alike. 0 switches it off.
    void failStatement(int n) { m_failCountdown = n; }

    Backend &backend() { return *m_backend; }

private:
    void countStatement(const QString &sql);

    std::unique_ptr<Backend> m_backend;
    int m_depth = 0;
    int m_commandTimeout = 30;
    CursorLocation m_cursorLocation = CursorLocation::Server;
    int m_failCountdown = 0;
};

// For its lifetime, statements on the connection wait at most `milliseconds` for another
// workstation's lock, then fail ("database is locked"); the command time-out comes back after.
// For the polls of the user interface, which must never freeze the window.
class LockWait
{
public:
    LockWait(Connection &connection, int milliseconds);
    ~LockWait();
    LockWait(const LockWait &) = delete;
    LockWait &operator=(const LockWait &) = delete;

private:
    Connection &m_connection;
};

// Rolls the transaction back when it goes out of scope without commit().
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Connection &m_connection;
    bool m_done = false;
};

} // namespace data
