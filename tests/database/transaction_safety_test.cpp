// What the embedded engine does when SQLite gives up a transaction by itself, when two
// workstations draw one counter through a procedure, and what a crash leaves in the folder.

#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "database/fixture.h"
#include "platform/data/lock_wait.h"
#include "shell/alert_polls.h"
#include "support/waiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>
#include <utility>

using namespace database;
using data::DbError;

namespace {

// Checks the embedded engine on real SQLite files: a transaction SQLite drops by itself, leftover
// journals, file permissions, waiting for locks, competing counter draws and a kill in the middle
// of writing. The last two need real processes, so the parent test prepares the tables, then
// starts this same program with a filter naming a child test and passes the folder in an
// environment variable. Without that variable the child test skips itself. The drawing children
// report on standard output; the writing child is judged only by what it leaves in the files.
const QString logInsert = QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum) VALUES (?)");

// Makes the next statement's first steps fail as an interrupt does: for a write inside a
// transaction, SQLite then rolls the whole transaction back on its own, as after an I/O error.
void interruptNextStep(data::Connection &connection)
{
    // With an interval of 1 SQLite calls the handler as often as it can, and a result other than 0
    // aborts the running statement. The handler stays on the connection, so stopInterrupting has
    // to run before any statement that is meant to succeed.
    sqlite3_progress_handler(
        embeddedBackend(connection)->handle(), 1, [](void *) { return 1; }, nullptr);
}

void stopInterrupting(data::Connection &connection)
{
    sqlite3_progress_handler(embeddedBackend(connection)->handle(), 0, nullptr, nullptr);
}

} // namespace

// After its own rollback SQLite is back in autocommit mode, where a later statement would be saved
// by itself. The rest of the transaction, procedure calls and the commit must therefore throw
// until the Transaction object is gone.
TEST(TransactionSafety, ATransactionSqliteRolledBackRefusesTheRestAndItsCommit)
{
    Fixture fx;
    data::Connection &c = fx.connection();
    c.execute(logInsert, {QStringLiteral("prepared")}); // the statement is cached from here on
    // Leaves the table empty, so the count of 0 below also proves that "first", which had
    // succeeded, was undone.
    c.execute(QStringLiteral("DELETE FROM STATION..tbStationLogs"));
    {
        data::Transaction save(c);
        c.execute(logInsert, {QStringLiteral("first")});
        interruptNextStep(c);
        EXPECT_THROW(c.execute(logInsert, {QStringLiteral("second")}), DbError);
        // Taken off before the third insert: an interrupt would throw as well and hide whether the
        // engine itself refuses the statement.
        stopInterrupting(c);
        try {
            c.execute(logInsert, {QStringLiteral("third")});
            ADD_FAILURE() << "a statement of the failed transaction ran on its own";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("rolled back")))
                << e.description().toStdString();
        }
        EXPECT_THROW(c.call(QStringLiteral("STATION..spDR_LoadDischargeNoticeCount")), DbError);
        // A commit that returned normally would tell the caller that "first" had been saved.
        EXPECT_THROW(save.commit(), DbError);
    }
    EXPECT_EQ(fx.count(QStringLiteral("STATION..tbStationLogs")), 0);
    // The connection is usable again once the failed transaction is rolled back.
    c.execute(logInsert, {QStringLiteral("after")});
    EXPECT_EQ(fx.count(QStringLiteral("STATION..tbStationLogs")), 1);
}

// SQLite can read a double-quoted name that matches no column as a string. The second query would
// then compare Idnum with the text A1 and find the row inserted here, and a mistyped column would
// pass without an error.
TEST(TransactionSafety, QuotedNamesAreNeverStrings)
{
    Fixture fx;
    fx.insert(QStringLiteral("STATION..tbStationLogs"),
              {{QStringLiteral("Idnum"), QStringLiteral("A1")}});
    for (const char *sql : {"SELECT [NoSuchColumn] FROM STATION..tbStationLogs",
                            "SELECT Idnum FROM STATION..tbStationLogs WHERE Idnum = \"A1\""}) {
        try {
            fx.connection().open(QString::fromLatin1(sql));
            ADD_FAILURE() << sql << " ran";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("no such column")))
                << e.description().toStdString();
        }
    }
}

// SQLite uses a super-journal to commit one transaction across several files, and a crash can
// leave it behind. The planted file follows its naming, the main file's name with -mj and hex
// digits; opening the folder must delete it and keep the stored row.
TEST(TransactionSafety, StaleSuperJournalsAreRemovedOnOpen)
{
    QTemporaryDir dir;
    // The connection is a temporary and closes at the end of this statement, so the folder is not
    // in use when the stale file is put there.
    openEmbedded(dir.path())->execute(logInsert, {QStringLiteral("kept")});
    QFile stale(QDir(dir.path()).filePath(QStringLiteral("master.db-mj1A2B3C4D")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // Names inside a super-journal end with a zero byte, hence the '\0' after the path.
    stale.write(QDir(dir.path()).filePath(QStringLiteral("STATION.db")).toUtf8() + '\0');
    stale.close();
    auto reopened = openEmbedded(dir.path());
    EXPECT_FALSE(QFile::exists(stale.fileName()));
    EXPECT_EQ(reopened->open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs"))
                  .field(0)
                  .toInt(),
              1);
}

TEST(TransactionSafety, TheDataFolderAndItsFilesAreTheOwnersAlone)
{
    QTemporaryDir parent;
    // The folders above it that the program makes are private too.
    const QString folder = QDir(parent.path()).filePath(QStringLiteral("share/Orvanta/data"));
    // Kept open to the end of the test, so the files are examined while the database is in use.
    auto connection = openEmbedded(folder);
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Each level is checked by itself, because making a nested path can leave the upper folders
    // with wider permissions than the last one.
    for (const char *made : {"share", "share/Orvanta", "share/Orvanta/data"})
        EXPECT_EQ(
            QFileInfo(QDir(parent.path()).filePath(QLatin1String(made))).permissions() & others, 0)
            << made;
    for (const QString &file : QDir(folder).entryList(QDir::Files)) {
        const auto mode = QFileInfo(QDir(folder).filePath(file)).permissions();
        EXPECT_EQ(mode & others, 0) << file.toStdString();
        // Compared with the full mask: testing for a non-zero result would also accept a file its
        // owner can read but not write.
        EXPECT_EQ(mode & owner, owner) << file.toStdString();
    }
}

// Two connections in one process play two workstations. The poll has to give up soon on a locked
// database, yet its short wait must not stay on the connection for the statements that follow.
TEST(TransactionSafety, APollWaitsBrieflyForALockAndTheCommandTimeoutComesBack)
{
    Fixture fx;
    auto other = openEmbedded(fx.folder());
    data::Connection &c = fx.connection();
    c.setCommandTimeout(30);
    // A plain BEGIN takes no lock until its first statement; EXCLUSIVE takes it at once, so the
    // poll meets it.
    embeddedBackend(*other)->executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    QElapsedTimer tick;
    tick.start();
    try {
        shell::hasMothersInLabor(c);
        ADD_FAILURE() << "the poll read through another workstation's lock";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("locked")))
            << e.description().toStdString();
    }
    // Goes into the test report only, as the time depends on the machine.
    RecordProperty("pollTickOnLockedDatabaseMs", int(tick.elapsed()));
    // The window's own statements wait for the lock again: the other workstation holds it on
    // until the statement has waited far longer than the poll's short wait (the notice shows
    // then), and lets go.
    std::promise<void> letGo;
    // The main thread will be held inside c.open, so another thread has to give up the lock. It
    // sleeps on the future until then, and the main thread leaves that connection alone until the
    // join.
    std::thread release([&] {
        letGo.get_future().wait();
        embeddedBackend(*other)->executeScript(QStringLiteral("ROLLBACK"));
    });
    bool noticed = false;
    // A statement that gives up before these 1000 ms brings up no notice, so noticed stays false
    // and the last check fails.
    data::setLockWaitNoticeDelay(std::chrono::milliseconds(1000));
    data::setLockWaitNotice({[&] {
                                 // A promise can be set only once and throws the second time; the
                                 // exchange lets just the first notice through.
                                 if (!std::exchange(noticed, true))
                                     letGo.set_value();
                             },
                             [] {
                             }});
    EXPECT_NO_THROW(c.open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")));
    // Without this the releasing thread would wait for ever and the join would hang.
    if (!noticed)
        letGo.set_value(); // the statement gave up first: the check below fails
    release.join();
    EXPECT_TRUE(noticed) << "the statement did not wait past the poll's short wait";
}

// ---------------------------------------------------------------------------------------------
// Two workstations drawing one counter: each draw reads the last number and writes the next.

namespace {

constexpr int drawsPerProcess = 300;
const char *const drawFolderVariable = "ORVANTA_DRAW_FOLDER";

// The read and the write are two statements with no lock of their own here, so the result is right
// only if the procedure call holds the write lock around both. Otherwise two processes could both
// read 41 and both hand out 42.
data::Recordset drawNumber(ProcedureContext &context, const data::Params &)
{
    data::Recordset rs
        = context.open(QStringLiteral("SELECT LastNo FROM STATION..tbDrawTest WHERE Name = ?"),
                       {QStringLiteral("SLIP")});
    const int next = rs.field(0).toInt() + 1;
    context.execute(QStringLiteral("UPDATE STATION..tbDrawTest SET LastNo = ? WHERE Name = ?"),
                    {next, QStringLiteral("SLIP")});
    return data::Recordset({QStringLiteral("No")}, {QVariantList {next}});
}

const ProcedureRegistry &drawRegistry()
{
    // Built on first use and kept until the program ends, so the reference stays valid for as long
    // as a backend may use it.
    static const ProcedureRegistry registry = [] {
        ProcedureRegistry r;
        r.add(QStringLiteral("STATION..spTest_DrawNumber"), drawNumber);
        return r;
    }();
    return registry;
}

} // namespace

// Run by DrawsAreNeverLostOrRepeated in two child processes; skipped on its own.
TEST(ConcurrentDrawChild, Draws)
{
    const QString folder = qEnvironmentVariable(drawFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by ConcurrentDraws";
    data::Connection c(std::make_unique<EmbeddedBackend>(folder, drawRegistry()));
    c.setCommandTimeout(30);
    QTextStream out(stdout);
    for (int i = 0; i < drawsPerProcess; ++i) {
        try {
            // The prefix sets the numbers apart from what GoogleTest prints on the same stream.
            out << "DRAW " << c.call(QStringLiteral("STATION..spTest_DrawNumber")).field(0).toInt()
                << '\n';
        } catch (const DbError &e) {
            out << "ERROR " << e.description() << '\n';
        }
    }
}

TEST(ConcurrentDraws, DrawsAreNeverLostOrRepeated)
{
    QTemporaryDir dir;
    {
        // The block closes this backend before the children start. They do not create the schema
        // or the counter table, so both must be there by then.
        auto backend = std::make_unique<EmbeddedBackend>(dir.path(), drawRegistry());
        createSchema(*backend);
        backend->executeScript(QStringLiteral(
            "CREATE TABLE STATION.tbDrawTest (Name TEXT PRIMARY KEY, LastNo INTEGER);"
            "INSERT INTO STATION.tbDrawTest VALUES ('SLIP', 0);"));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(drawFolderVariable), dir.path());
    QList<QProcess *> children;
    // Both children are started before either is waited for; waiting inside this loop would run
    // them one after the other, and no draws would compete.
    for (int i = 0; i < 2; ++i) {
        auto *child = new QProcess;
        child->setProcessEnvironment(env);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=ConcurrentDrawChild.Draws")});
        children << child;
    }
    QSet<int> drawn;
    int draws = 0, duplicates = 0;
    QStringList errors;
    for (QProcess *child : children) {
        ASSERT_TRUE(child->waitForFinished(300000));
        const QStringList lines
            = QString::fromUtf8(child->readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("DRAW "))) {
                ++draws;
                // Skips the five characters of the prefix: "DRAW 17" gives 17.
                const int number = line.mid(5).toInt();
                // Looked up before the insert, because a set takes a repeated number silently.
                duplicates += drawn.contains(number) ? 1 : 0;
                drawn.insert(number);
            } else if (line.startsWith(QLatin1String("ERROR "))) {
                errors << line;
            }
        }
        delete child;
    }
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(duplicates, 0);
    EXPECT_EQ(draws, 2 * drawsPerProcess);
    // 600 draws must give 600 different numbers; an update lost between the processes would show
    // as a number handed out twice.
    EXPECT_EQ(drawn.size(), 2 * drawsPerProcess);
}

// ---------------------------------------------------------------------------------------------
// A workstation killed (SIGKILL) in the middle of transactions that write two database files:
// every file stays sound and each transaction is there in both files or in neither.

namespace {

const char *const killFolderVariable = "ORVANTA_KILL_FOLDER";

void createKillTables(const QString &folder)
{
    auto backend = std::make_unique<EmbeddedBackend>(folder);
    createSchema(*backend);
    backend->executeScript(QStringLiteral("CREATE TABLE STATION.tbKillA (N INTEGER PRIMARY KEY);"
                                          "CREATE TABLE BILLING.tbKillB (N INTEGER PRIMARY KEY);"));
}

// The transactions the writing child has committed so far, read as another workstation reads
// them (a reader never takes the writer's lock).
int committedKills(const QString &folder)
{
    sqlite3 *db = nullptr;
    // Stays 0 when the file cannot be opened or the query fails, so a caller that is waiting
    // simply asks again.
    int committed = 0;
    const QByteArray file = QDir(folder).filePath(QStringLiteral("STATION.db")).toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Without a timeout, a read that met the child's commit would fail at once and be taken
        // for a count of 0.
        sqlite3_busy_timeout(db, testsupport::generousDeadlineMs);
        sqlite3_exec(
            db, "SELECT COUNT(*) FROM tbKillA",
            [](void *out, int, char **values, char **) {
                *static_cast<int *>(out) = values[0] ? std::atoi(values[0]) : 0;
                return 0;
            },
            &committed, nullptr);
    }
    // Outside the if, because SQLite can hand back a handle even when opening fails; closing a
    // null one does nothing.
    sqlite3_close(db);
    return committed;
}

} // namespace

// Run by KilledMidTransaction; writes until it is killed.
TEST(KilledMidTransactionChild, Writes)
{
    const QString folder = qEnvironmentVariable(killFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by KilledMidTransaction";
    data::Connection c(std::make_unique<EmbeddedBackend>(folder));
    c.setCommandTimeout(30);
    // Goes on after the last committed number, so a later round does not collide with the primary
    // keys already stored. In an empty table MAX is null, which converts to 0, and the first n is
    // 1.
    data::Recordset last = c.open(QStringLiteral("SELECT MAX(N) FROM STATION..tbKillA"));
    for (int n = last.field(0).toInt() + 1;; ++n) {
        // The same n goes into both files in one transaction, which lets the parent pair the rows
        // afterwards.
        c.beginTrans();
        c.execute(QStringLiteral("INSERT INTO STATION..tbKillA (N) VALUES (?)"), {n});
        c.execute(QStringLiteral("INSERT INTO BILLING..tbKillB (N) VALUES (?)"), {n});
        c.commitTrans();
    }
}

// ORVANTA_KILL_ROUNDS sets the number of kills (a handful by default; 200 for a long probe).
TEST(KilledMidTransaction, LeavesEveryTransactionWholeOrAbsent)
{
    QTemporaryDir dir;
    createKillTables(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(killFolderVariable), dir.path());
    // An unset variable, or one that is not a number, reads as 0 and so gives 5 rounds, as does a
    // negative value.
    const int rounds = qEnvironmentVariableIntValue("ORVANTA_KILL_ROUNDS") > 0
        ? qEnvironmentVariableIntValue("ORVANTA_KILL_ROUNDS")
        : 5;
    for (int round = 0; round < rounds; ++round) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=KilledMidTransactionChild.Writes")});
        ASSERT_TRUE(child.waitForStarted());
        // Some transactions into the writing, a different number each round: the kill falls
        // while the child writes, however slowly it started.
        const int target = committedKills(dir.path()) + 1 + (round * 37) % 50;
        EXPECT_TRUE(testsupport::waitUntil([&] { return committedKills(dir.path()) >= target; }))
            << "the child wrote nothing in round " << round;
        child.kill();
        // The child's locks go with its process, so its end is awaited before the folder is opened
        // again.
        child.waitForFinished();

        // Opening and reading the files lets SQLite roll back what the kill cut short, so the
        // checks below see the recovered state.
        auto backend = std::make_unique<EmbeddedBackend>(dir.path());
        data::Connection c(std::move(backend));
        for (const QString &name : databaseNames()) {
            char *error = nullptr;
            QString verdict;
            // A sound file gives the single row "ok". For a damaged one the callback keeps the
            // last row reported, and if the query itself fails the verdict stays empty; both fail
            // the comparison.
            sqlite3_exec(
                embeddedBackend(c)->handle(),
                QStringLiteral("PRAGMA %1.integrity_check").arg(name).toUtf8().constData(),
                [](void *out, int, char **values, char **) {
                    *static_cast<QString *>(out) = QString::fromUtf8(values[0]);
                    return 0;
                },
                &verdict, &error);
            // SQLite allocates the message, so SQLite has to free it; null is allowed.
            sqlite3_free(error);
            ASSERT_EQ(verdict, QStringLiteral("ok")) << name.toStdString() << " round " << round;
        }
        const int inA
            = c.open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbKillA")).field(0).toInt();
        const int inB
            = c.open(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbKillB")).field(0).toInt();
        // Equal counts alone would not prove the pairs: 1, 2, 3 in one table and 1, 2, 4 in the
        // other are 3 rows each, but the join finds only 2. Both counts must equal the join.
        const int both = c.open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbKillA a "
                                               "JOIN BILLING..tbKillB b ON b.N = a.N"))
                             .field(0)
                             .toInt();
        ASSERT_EQ(inA, both) << "round " << round;
        ASSERT_EQ(inB, both) << "round " << round;
        // A repeated key replaces the earlier value, so the report keeps the last round's number.
        RecordProperty("transactionsAfterLastKill", both);
    }
}
