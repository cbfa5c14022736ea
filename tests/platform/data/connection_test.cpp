/*
 * Checks how data::Connection counts nested transactions, injects a failing statement and passes
 * settings on, without any database. A fake backend writes each call it gets to a string list, and
 * the tests compare the whole list, so a call that is missing, extra or out of order fails them.
 * Transaction is tested on top as the scoped form of the same begin, commit and rollback.
 */
#include "platform/data/connection.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

// Records what the connection asks of its backend.
class RecordingBackend : public Backend
{
public:
    // The list is borrowed, not owned, and must outlive the backend.
    explicit RecordingBackend(QStringList *log) : m_log(log) { }
    Recordset open(const QString &sql, const Params &) override
    {
        *m_log << QStringLiteral("open ") + sql;
        // One row with one column, enough for a caller that reads a value.
        return Recordset({QStringLiteral("N")}, {{1}});
    }
    int execute(const QString &sql, const Params &) override
    {
        *m_log << QStringLiteral("execute ") + sql;
        return 1;
    }
    Recordset call(const QString &procedure, const Params &) override
    {
        *m_log << QStringLiteral("call ") + procedure;
        return {};
    }
    void begin() override { *m_log << QStringLiteral("begin"); }
    void commit() override { *m_log << QStringLiteral("commit"); }
    void rollback() override { *m_log << QStringLiteral("rollback"); }
    void setCommandTimeout(int seconds) override
    {
        *m_log << QStringLiteral("timeout %1").arg(seconds);
    }
    QString connectionString() const override { return QStringLiteral("Fake"); }

private:
    QStringList *m_log;
};

// log is declared before connection and so destroyed after it. A connection that goes away inside
// a transaction still logs a rollback, and needs the list to exist then.
struct ConnectionTest : ::testing::Test
{
    QStringList log;
    Connection connection {std::make_unique<RecordingBackend>(&log)};
};

} // namespace

TEST_F(ConnectionTest, NestedBeginJoinsAndOnlyTheOutermostCommitCommits)
{
    connection.beginTrans();
    connection.beginTrans(); // a component's save inside a window's save
    connection.execute(QStringLiteral("A"));
    // The depth goes 1, 2, then back to 1 here, so the backend hears nothing yet. The next commit
    // brings it to 0 and is the one passed on.
    connection.commitTrans();
    EXPECT_TRUE(connection.inTransaction());
    connection.commitTrans();
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(log, QStringList({"begin", "execute A", "commit"}));
}

TEST_F(ConnectionTest, InnerRollbackUndoesTheWholeTransaction)
{
    connection.beginTrans();
    connection.beginTrans();
    // Unlike a commit, a rollback does not step back one level: it drops from depth 2 straight to
    // no transaction.
    connection.rollbackTrans();
    EXPECT_FALSE(connection.inTransaction());
    // The outer save must not believe it can still commit half of the work.
    EXPECT_THROW(connection.commitTrans(), DbError);
    EXPECT_EQ(log, QStringList({"begin", "rollback"}));
}

TEST_F(ConnectionTest, CommitOrRollbackWithoutTransactionFails)
{
    EXPECT_THROW(connection.commitTrans(), DbError);
    EXPECT_THROW(connection.rollbackTrans(), DbError);
    // Both calls are refused by the connection itself, before the backend is asked.
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ConnectionTest, TransactionRollsBackUnlessCommitted)
{
    {
        // The constructor begins and the destructor rolls back, unless commit() was called in
        // between.
        Transaction t(connection);
        connection.execute(QStringLiteral("A"));
    }
    {
        Transaction t(connection);
        connection.execute(QStringLiteral("B"));
        t.commit();
    }
    EXPECT_EQ(log, QStringList({"begin", "execute A", "rollback", "begin", "execute B", "commit"}));
}

TEST_F(ConnectionTest, InnerTransactionLeftUncommittedRollsBackTheOuterToo)
{
    // When this object is destroyed at the end, its transaction is already gone. Its destructor
    // has to cope with that, since rollbackTrans() throws without a transaction and an exception
    // leaving a destructor ends the program.
    Transaction outer(connection);
    {
        Transaction inner(connection);
    } // inner save failed
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_THROW(outer.commit(), DbError);
    EXPECT_EQ(log, QStringList({"begin", "rollback"}));
}

TEST_F(ConnectionTest, FailStatementCountsOpenExecuteAndCallAlike)
{
    // The count runs over all three kinds of statement: open is the first, call the second,
    // execute the third.
    connection.failStatement(3);
    connection.open(QStringLiteral("A"));
    connection.call(QStringLiteral("STATION..spB"));
    try {
        connection.execute(QStringLiteral("C"));
        FAIL() << "the third statement should fail";
    } catch (const DbError &e) {
        EXPECT_EQ(e.statement(), QStringLiteral("C"));
    }
    connection.execute(QStringLiteral("D")); // one failure only
    // C is absent, so the injected failure strikes before the statement reaches the backend.
    EXPECT_EQ(log, QStringList({"open A", "call STATION..spB", "execute D"}));
}

TEST(ConnectionLifetime, DestroyingAConnectionInsideATransactionRollsBack)
{
    QStringList log;
    {
        // Uses its own log outside the inner scope, because the rollback is written during
        // destruction and read afterwards.
        Connection connection(std::make_unique<RecordingBackend>(&log));
        connection.beginTrans();
        connection.execute(QStringLiteral("A"));
    }
    EXPECT_EQ(log, QStringList({"begin", "execute A", "rollback"}));
}

TEST_F(ConnectionTest, CommandTimeoutReachesTheBackend)
{
    connection.setCommandTimeout(120);
    EXPECT_EQ(connection.commandTimeout(), 120);
    // The value is handed on as soon as it is set, without waiting for a statement.
    EXPECT_EQ(log, QStringList({"timeout 120"}));
    connection.setCursorLocation(CursorLocation::Client);
    EXPECT_EQ(connection.cursorLocation(), CursorLocation::Client);
}
