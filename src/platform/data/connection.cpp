#include "platform/data/connection.h"

namespace data {

Connection::Connection(std::unique_ptr<Backend> backend) : m_backend(std::move(backend)) { }

Connection::~Connection()
{
    // An open transaction that nobody committed is undone, never left half-written.
    if (m_depth > 0) {
        try {
            m_backend->rollback();
        } catch (...) { }
    }
}

void Connection::countStatement(const QString &sql)
{
    if (m_failCountdown <= 0)
        return;
    if (--m_failCountdown == 0)
        throw DbError(QStringLiteral("Injected failure for testing."), sql);
}

Recordset Connection::open(const QString &sql, const Params &params)
{
    countStatement(sql);
    return m_backend->open(sql, params);
}

int Connection::execute(const QString &sql, const Params &params)
{
    countStatement(sql);
    return m_backend->execute(sql, params);
}

Recordset Connection::call(const QString &procedure, const Params &params)
{
    countStatement(procedure);
    return m_backend->call(procedure, params);
}

void Connection::beginTrans()
{
    if (m_depth == 0)
        m_backend->begin();
    ++m_depth;
}

void Connection::commitTrans()
{
    if (m_depth == 0)
        throw DbError(QStringLiteral("No transaction is active."));
    if (m_depth == 1)
        m_backend->commit();
    --m_depth;
}

void Connection::rollbackTrans()
{
    if (m_depth == 0)
        throw DbError(QStringLiteral("No transaction is active."));
    // A rollback at any depth undoes the whole transaction: the outer save must not commit
    // half of what an inner save wrote.
    m_depth = 0;
    m_backend->rollback();
}

void Connection::setCommandTimeout(int seconds)
{
    m_commandTimeout = seconds;
    m_backend->setCommandTimeout(seconds);
}

QString Connection::connectionString() const
{
    return m_backend->connectionString();
}

LockWait::LockWait(Connection &connection, int milliseconds) : m_connection(connection)
{
    m_connection.backend().setLockWait(milliseconds);
}

LockWait::~LockWait()
{
    try {
        m_connection.backend().setCommandTimeout(m_connection.commandTimeout());
    } catch (...) { }
}

Transaction::Transaction(Connection &connection) : m_connection(connection)
{
    m_connection.beginTrans();
}

Transaction::~Transaction()
{
    if (m_done || !m_connection.inTransaction())
        return;
    try {
        m_connection.rollbackTrans();
    } catch (...) {
        // Destructors never throw; the backend already reported the failure once.
    }
}

void Transaction::commit()
{
    m_connection.commitTrans();
    m_done = true; // only now: a failed commit still rolls back on destruction
}

} // namespace data
