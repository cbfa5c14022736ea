/*
 * Runs statements in the server's SQL dialect against a folder of SQLite files and compares what
 * comes back with what was written. Most tests build a Fixture of their own and talk to its
 * data::Connection, so row counts can be exact numbers and the tests need no order among them.
 * Where rows cannot show a property, such as journal mode, query plan or statement cache, a test
 * goes through embeddedBackend() to the backend behind the connection. Two tests open a further
 * connection on the fixture's folder: one to make it wait for a lock, the other to run procedures
 * from its own registry.
 */
#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "database/fixture.h"
#include "platform/data/lock_wait.h"

#include <QDir>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using namespace database;
using data::DbError;
using data::Params;

namespace {

// Spliced into a statement, the quote would end the literal and the rest would run as a DROP of
// table x. The test that uses it first creates an x, so that the drop would have something to hit.
const QString hostile = QStringLiteral("O'Brien'); DROP TABLE x; --");

// Gives the first column of the first row. No row gives an invalid QVariant, and so does a NULL in
// that column, so a caller cannot tell the two apart from the result.
QVariant scalar(data::Connection &c, const QString &sql, const Params &params = {})
{
    data::Recordset rs = c.open(sql, params);
    return rs.eof() ? QVariant() : rs.field(0);
}

} // namespace

TEST(EmbeddedDatabase, CreatesTenFilesAndReopensWithTheirRows)
{
    QTemporaryDir dir;
    {
        // The block closes this connection before the folder is opened again, so the row counted
        // at the end must have come from the files.
        auto c = openEmbedded(dir.path());
        EXPECT_EQ(c->connectionString(),
                  QStringLiteral("Embedded;Folder=") + QDir::toNativeSeparators(dir.path()));
        c->execute(QStringLiteral("INSERT INTO STATION..tbNurseUserSettings (ItemID, Description) "
                                  "VALUES (?, ?)"),
                   {QStringLiteral("1"), QStringLiteral("Request")});
    }
    // A database is one file in the folder, named after it: STATION would be looked for as
    // STATION.db if the list spells it so.
    for (const QString &name : databaseNames())
        EXPECT_TRUE(QFile::exists(dir.filePath(name + QStringLiteral(".db"))))
            << name.toStdString();
    auto again = openEmbedded(dir.path()); // the schema script runs again harmlessly
    // The row was inserted through STATION and is counted through Station: database names are
    // matched without case. A count of 1 also shows that the second opening neither emptied the
    // table nor added to it.
    EXPECT_EQ(scalar(*again, QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseUserSettings")),
              1);
}

// SQLite commits a transaction over several attached files as one unit with a rollback journal,
// but not in WAL mode, where a crash during the commit could leave some files changed and others
// not. The saves tested below span several files, so a change of journal mode would break their
// promise without breaking their tests.
TEST(EmbeddedDatabase, EveryFileUsesARollbackJournalWithFullSync)
{
    Fixture fx;
    EmbeddedBackend *backend = embeddedBackend(fx.connection());
    ASSERT_NE(backend, nullptr);
    // Both settings belong to a single attached file, so they are asked for under each database's
    // name; asking once would tell about one file.
    for (const QString &name : databaseNames()) {
        sqlite3_stmt *stmt = nullptr;
        const QByteArray sql = QStringLiteral("PRAGMA %1.journal_mode").arg(name).toUtf8();
        ASSERT_EQ(sqlite3_prepare_v2(backend->handle(), sql.constData(), -1, &stmt, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        // The text belongs to the statement, so it has to be compared before sqlite3_finalize
        // releases it.
        EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), "delete");
        sqlite3_finalize(stmt);
        const QByteArray sync = QStringLiteral("PRAGMA %1.synchronous").arg(name).toUtf8();
        sqlite3_prepare_v2(backend->handle(), sync.constData(), -1, &stmt, nullptr);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(stmt, 0), 2) << "FULL";
        sqlite3_finalize(stmt);
    }
}

// The injected failure throws before commit() is reached. Leaving the try block then destroys t
// uncommitted, and that alone has to undo what was already written; the test makes no rollback
// call of its own.
TEST(EmbeddedDatabase, FailedSecondStatementOfACrossDatabaseSaveLeavesNoRow)
{
    Fixture fx;
    data::Connection &c = fx.connection();
    // Set before the transaction starts, so the failure strikes inside the save.
    c.failStatement(2);
    try {
        data::Transaction t(c);
        c.execute(
            QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES (?, ?)"),
            {QStringLiteral("A1"), QStringLiteral("save")});
        c.execute(
            QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, Amount) VALUES (?, ?)"),
            {QStringLiteral("A1"), 100.5});
        c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum) VALUES (?)"),
                  {QStringLiteral("A1")});
        t.commit();
        FAIL() << "the injected failure did not happen";
    } catch (const DbError &) { }
    // Three databases means three files: the rollback has to reach the ones already written, not
    // just the one whose statement failed.
    EXPECT_EQ(fx.count(QStringLiteral("STATION..tbStationLogs")), 0);
    EXPECT_EQ(fx.count(QStringLiteral("BILLING..tbBillDailyBill")), 0);
    EXPECT_EQ(fx.count(QStringLiteral("INVENTORY..tbInvStockCard")), 0);
}

TEST(EmbeddedDatabase, CommittedCrossDatabaseSaveKeepsEveryRow)
{
    Fixture fx;
    data::Connection &c = fx.connection();
    data::Transaction outer(c);
    {
        // The block ends inner before the next insert, which is then made with just outer open.
        // Both rows must be there after outer commits, whichever of the two objects was open when
        // they were written.
        data::Transaction inner(c); // a component's save joins the window's
        c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum) VALUES (?)"),
                  {QStringLiteral("A1")});
        inner.commit();
    }
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum) VALUES (?)"),
              {QStringLiteral("A1")});
    outer.commit();
    EXPECT_EQ(fx.count(QStringLiteral("STATION..tbStationLogs")), 1);
    EXPECT_EQ(fx.count(QStringLiteral("PATIENT_DATA..tbPatient2")), 1);
}

// Follows the server, where a ROLLBACK ends the whole nest of transactions and not just its
// innermost level. Two beginTrans() calls are answered here by a single rollbackTrans().
TEST(EmbeddedDatabase, InnerRollbackUndoesWhatTheOuterSaveWrote)
{
    Fixture fx;
    data::Connection &c = fx.connection();
    c.beginTrans();
    c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum) VALUES (?)"),
              {QStringLiteral("A1")});
    c.beginTrans();
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum) VALUES (?)"),
              {QStringLiteral("A1")});
    c.rollbackTrans();
    // After an inner rollback the outer save has no transaction left to commit. Code that nests
    // saves has to check this or stop, or its later statements run outside a transaction.
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(fx.count(QStringLiteral("STATION..tbStationLogs")), 0);
    EXPECT_EQ(fx.count(QStringLiteral("PATIENT_DATA..tbPatient2")), 0);
}

TEST(EmbeddedDatabase, HostileTextIsStoredAndReadBackUnchanged)
{
    Fixture fx;
    data::Connection &c = fx.connection();
    // executeScript() is given SQLite's own form, with one dot between database and table, unlike
    // the two dots of the server's dialect.
    embeddedBackend(c)->executeScript(QStringLiteral("CREATE TABLE STATION.x (a INTEGER)"));
    EXPECT_EQ(c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) "
                                       "VALUES (?, ?)"),
                        {QStringLiteral("A1"), hostile}),
              1);
    // The text is bound twice, once as the value stored and once as the value searched for, so it
    // has to survive both ways in as well as the way back.
    EXPECT_EQ(scalar(c,
                     QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Remarks = ?"),
                     {hostile})
                  .toString(),
              hostile);
    // The value also goes through a stored procedure's arguments.
    c.call(QStringLiteral("STATION..spNurse_SaveUserRights"),
           {hostile, hostile, QStringLiteral("N1")});
    // The same text was passed as the employee and as the rights, so finding the row checks the
    // key and reading it checks the other column.
    EXPECT_EQ(scalar(c,
                     QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights "
                                    "WHERE EmployeeID = ?"),
                     {hostile})
                  .toString(),
              hostile);
    // Had the DROP run, this SELECT would throw for want of the table; a count of 0 needs the
    // table to be there.
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM STATION.x")), 0) << "x still exists";
}

// An invalid QVariant is stored as NULL, while a null QString inside a QVariant is still text and
// is stored as an empty string. Qt treats the two much alike, so a binding that tested the
// QVariant with isNull() could easily merge them.
TEST(EmbeddedDatabase, NullAndEmptyTextStayApart)
{
    Fixture fx;
    data::Connection &c = fx.connection();
    c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES (?, ?)"),
              {QStringLiteral("NULL"), QVariant()});
    c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES (?, ?)"),
              {QStringLiteral("EMPTY"), QString()});
    // The Idnum values double as labels: EMPTY sorts before NULL, so the first row is the one with
    // the empty remark.
    data::Recordset rs = c.open(
        QStringLiteral("SELECT Idnum, Remarks FROM STATION..tbStationLogs ORDER BY Idnum"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_FALSE(rs.isNull(QStringLiteral("Remarks"))) << "EMPTY";
    EXPECT_EQ(rs.field(QStringLiteral("Remarks")), QVariant(QString()));
    rs.moveNext();
    EXPECT_TRUE(rs.isNull(QStringLiteral("Remarks"))) << "NULL";
    // Asks the engine itself, so that the difference is known to be in the stored rows and not
    // just in how the Recordset reports them.
    EXPECT_EQ(fx.count(QStringLiteral("STATION..tbStationLogs"), QStringLiteral("Remarks IS NULL")),
              1);
}

TEST(EmbeddedDatabase, ValuesComeBackWithTheirColumnTypes)
{
    Fixture fx;
    data::Connection &c = fx.connection();
    // A leap day with a seconds part, so that a loss in either the date or the time would show.
    const QDateTime admitted(QDate(2024, 2, 29), QTime(23, 5, 7));
    fx.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
              {{"HospNum", "H1"}, {"BirthDate", QDate(1990, 1, 31)}});
    fx.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
              {{"IDNum", "A1"}, {"HospNum", "H1"}, {"AdmDate", admitted}, {"CashBasis", true}});
    fx.insert(QStringLiteral("PATIENT_DATA..tbPatient2"),
              {{"IDNum", "A1"}, {"CreditLine", 2500.75}});
    // The length is given because the bytes begin with a zero: taken as a C string the image would
    // be empty.
    fx.insert(QStringLiteral("BUILD_FILE..tbDBImage"),
              {{"TableName", "tbCoDoctor"},
               {"FieldName", "Signature"},
               {"IDKey", "D1"},
               {"Image", QByteArray("\x00\x01\xff", 3)}});
    data::Recordset rs = c.open(
        QStringLiteral("SELECT P.AdmDate, M.BirthDate, P.CashBasis, P2.CreditLine, P.DcrDate "
                       "FROM PATIENT_DATA..tbPatient P "
                       "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum "
                       "JOIN PATIENT_DATA..tbPatient2 P2 ON P2.IDNum = P.IDNum"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("AdmDate")), QVariant(admitted));
    EXPECT_EQ(rs.field(QStringLiteral("BirthDate")), QVariant(QDate(1990, 1, 31)));
    // A true written to this column is read back as the number 1 of type int, not as a bool.
    EXPECT_EQ(rs.field(QStringLiteral("CashBasis")).typeId(), QMetaType::Int);
    EXPECT_EQ(rs.field(QStringLiteral("CashBasis")).toInt(), 1);
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("CreditLine")).toDouble(), 2500.75);
    // No DcrDate was inserted, so the column is NULL, and a NULL reads as an invalid QVariant and
    // not as some default date.
    EXPECT_FALSE(rs.field(QStringLiteral("DcrDate")).isValid());
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT Image FROM BUILD_FILE..tbDBImage")).toByteArray(),
              QByteArray("\x00\x01\xff", 3));
}

// The server's datetime counts in steps of 1/300 second, so its milliseconds end in 0, 3 or 7. A
// given 251 ms is 75.3 steps, rounds to 75 and reads 250; 5 ms is 1.5 steps, rounds up to 2 and
// reads 7; 1 ms is 0.3 of a step and reads 0. At 999 ms, 299.7 steps round to 300, a full second,
// which here carries over midnight.
TEST(EmbeddedDatabase, DateTimesKeepTheirMillisecondsInTheServersSteps)
{
    Fixture fx;
    const QDate day(2024, 3, 5);
    struct Case
    {
        // Both are times of day; the date that goes with stored is worked out when the rows are
        // read.
        QTime given, stored;
    };
    const Case cases[] = {
        {QTime(8, 9, 10, 251), QTime(8, 9, 10, 250)},
        {QTime(8, 9, 10, 5), QTime(8, 9, 10, 7)},
        {QTime(8, 9, 10, 1), QTime(8, 9, 10, 0)},
        {QTime(23, 59, 59, 999), QTime(0, 0)}, // the next day
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        fx.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                  {{"IDNum", QStringLiteral("A%1").arg(i)},
                   {"HospNum", "H"},
                   {"AdmDate", QDateTime(day, cases[i].given)}});
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // Index 3 is the 23:59:59.999 case, the one that moves into the next day. Reordering or
        // inserting cases means changing this index too.
        const QDateTime stored(i == 3 ? day.addDays(1) : day, cases[i].stored);
        data::Recordset rs = fx.connection().open(
            QStringLiteral("SELECT AdmDate, CONVERT(varchar(23), AdmDate, 121) FROM "
                           "PATIENT_DATA..tbPatient WHERE IDNum = ?"),
            {QStringLiteral("A%1").arg(i)});
        EXPECT_EQ(rs.field(0).toDateTime(), stored) << i;
        // This column comes back as text, and toDateTime() parses it. The date-time and its
        // printed form therefore have to agree to the millisecond.
        EXPECT_EQ(rs.field(1).toDateTime(), stored) << i; // "yyyy-MM-dd HH:mm:ss.fff"
        // The stored value is found again by the same date-time and by its conversion.
        EXPECT_EQ(fx.count(QStringLiteral("PATIENT_DATA..tbPatient"),
                           QStringLiteral("AdmDate = ? AND AdmDate = CONVERT(datetime, ?)"),
                           {QDateTime(day, cases[i].given),
                            QDateTime(day, cases[i].given)
                                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))}),
                  1)
            << i;
    }
}

TEST(EmbeddedDatabase, DateParametersCompareAcrossMonthsAndYears)
{
    Fixture fx;
    // The times sit on the edges the ranges test: a second before the new year, and midnight
    // exactly on January 31 and February 1. The index gives the IDNum, so the last one is A5.
    const QList<QDateTime> admissions {QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)),
                                       QDateTime(QDate(2024, 1, 2), QTime(8, 0)),
                                       QDateTime(QDate(2024, 1, 31), QTime(0, 0)),
                                       QDateTime(QDate(2024, 2, 1), QTime(0, 0)),
                                       QDateTime(QDate(2024, 10, 5), QTime(9, 30)),
                                       QDateTime(QDate(2025, 1, 1), QTime(0, 1))};
    for (int i = 0; i < admissions.size(); ++i)
        fx.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                  {{"IDNum", QStringLiteral("A%1").arg(i)},
                   {"HospNum", "H"},
                   {"AdmDate", admissions[i]}});
    struct Case
    {
        // Held as QVariant so that a bound can be a plain date or a date-time; both are compared
        // with the same column.
        QVariant from, to;
        int expected;
    };
    // The lower bound is included and the upper is not. January finds A1 and A2 and leaves out A3,
    // which lies at midnight on February 1; the fourth range ends one second after that midnight
    // and so finds A2 and A3.
    const Case cases[] = {
        {QDate(2024, 1, 1), QDate(2024, 2, 1), 2}, // January only (a date is its midnight)
        {QDate(2023, 12, 1), QDate(2024, 1, 1), 1}, // across the year end
        {QDate(2024, 2, 1), QDate(2024, 12, 31), 2}, // February 1 itself counts
        {QDateTime(QDate(2024, 1, 31), QTime(0, 0)), QDateTime(QDate(2024, 2, 1), QTime(0, 0, 1)),
         2},
        {QDate(2024, 9, 30), QDate(2024, 10, 30), 1}, // 9 vs 10: no text trap
    };
    for (const Case &k : cases)
        EXPECT_EQ(fx.count(QStringLiteral("PATIENT_DATA..tbPatient"),
                           QStringLiteral("AdmDate >= ? AND AdmDate < ?"), {k.from, k.to}),
                  k.expected)
            << k.from.toString().toStdString() << " .. " << k.to.toString().toStdString();
    // The latest admission is also the one with the smallest month and day. Sorted as month-first
    // text, 12/31/2023 would lead instead of 1/1/2025.
    data::Recordset rs = fx.connection().open(
        QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient ORDER BY AdmDate DESC"));
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("A5"));
}

// The server's usual text comparison ignores case and pads the shorter value with blanks, whereas
// SQLite's default compares byte by byte. Lookups by a typed code rely on the server's way.
TEST(EmbeddedDatabase, TextComparesWithoutCaseOrTrailingBlanks)
{
    Fixture fx;
    fx.insert(QStringLiteral("STATION..tbNurseUserRights"),
              {{"EmployeeID", "n1001"}, {"EmployeeRights", "|1"}});
    struct Case
    {
        const char *value;
        int expected;
    };
    // Blanks are ignored at the end alone: a leading blank makes another value, and N100 does not
    // match as a prefix of N1001.
    const Case cases[] = {{"N1001", 1}, {"n1001   ", 1}, {"N1001", 1}, {" N1001", 0}, {"N100", 0}};
    for (const Case &k : cases)
        EXPECT_EQ(fx.count(QStringLiteral("STATION..tbNurseUserRights"),
                           QStringLiteral("EmployeeID = ?"), {QString::fromLatin1(k.value)}),
                  k.expected)
            << k.value;
    // The key compares the same way: a second row for "N1001 " is a duplicate.
    EXPECT_THROW(
        fx.insert(QStringLiteral("STATION..tbNurseUserRights"), {{"EmployeeID", "N1001 "}}),
        DbError);
}

TEST(EmbeddedDatabase, FailuresCarryTheServerTextAndTheStatement)
{
    Fixture fx;
    const QString sql = QStringLiteral("SELECT Missing FROM STATION..tbNoSuchTable");
    try {
        fx.connection().open(sql);
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("no such table"))) << e.what();
        // The error reports the caller's own text, two dots included, and not a form rewritten for
        // SQLite, so a logged statement can be found in the source.
        EXPECT_EQ(e.statement(), sql);
    }
    // SQLite by itself treats an unbound parameter as NULL, and a comparison with NULL matches no
    // row. The mistake would then look like an empty result.
    EXPECT_THROW(fx.connection().open(QStringLiteral("SELECT * FROM STATION..tbNurseSetup WHERE "
                                                     "Field = ?")),
                 DbError)
        << "a missing parameter is an error, not a NULL";
}

TEST(EmbeddedDatabase, ExecuteCountsTheRowsItChanged)
{
    Fixture fx;
    for (const char *field : {"A", "B", "C"})
        fx.insert(QStringLiteral("STATION..tbNurseSetup"), {{"Field", field}, {"status", "1"}});
    data::Connection &c = fx.connection();
    // The parameter is a lower-case a, yet the row A is left out because text compares without
    // case. B and C change, which makes 2; a case-sensitive comparison would change 3.
    EXPECT_EQ(
        c.execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = ? WHERE Field <> ?"),
                  {QStringLiteral("1"), QStringLiteral("a")}),
        2);
    // Matching no row is a normal outcome that gives 0, not an error.
    EXPECT_EQ(c.execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"),
                        {QStringLiteral("zzz")}),
              0);
}

TEST(EmbeddedDatabase, StatementsArePreparedOncePerText)
{
    Fixture fx;
    EmbeddedBackend *backend = embeddedBackend(fx.connection());
    // Taken as a starting value because building the fixture may already have filled the cache;
    // the test looks at the growth alone.
    const int before = backend->cachedStatementCount();
    const QString sql = QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights "
                                       "WHERE EmployeeID = ?");
    // Three different arguments with one text add one entry. Building the value into the text
    // would add three.
    for (int i = 0; i < 3; ++i)
        fx.connection().open(sql, {QStringLiteral("N%1").arg(i)});
    EXPECT_EQ(backend->cachedStatementCount(), before + 1);
}

// The first workstation's transaction holds the write lock until the second one is seen
// waiting (the lock-wait notice, at once here): the second's insert then goes through.
TEST(EmbeddedDatabase, SecondConnectionWaitsForTheFirstOnesTransaction)
{
    Fixture fx;
    // Opened on the same folder, as another workstation would, so the two connections compete for
    // the same files.
    auto second = openEmbedded(fx.folder());
    second->setCommandTimeout(10);
    // The promises fix the order: locked tells the test that the first transaction has written,
    // and letGo tells the thread that it may commit.
    std::promise<void> locked;
    std::promise<void> letGo;
    // The first transaction needs its own thread, because this one will be held up inside the
    // second connection's execute() until the lock is free.
    std::thread first([&] {
        fx.connection().beginTrans();
        fx.connection().execute(
            QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum) VALUES (?)"),
            {QStringLiteral("first")});
        // Signalled after the insert, when the write lock is certainly held.
        locked.set_value();
        letGo.get_future().wait();
        fx.connection().commitTrans();
    });
    // Without this wait the second insert could run first and find nothing to wait for.
    locked.get_future().wait();
    int waits = 0;
    data::setLockWaitNoticeDelay(std::chrono::milliseconds(0));
    // The first notice releases the first transaction. The count guards set_value(), since a
    // promise throws if it is set twice.
    data::setLockWaitNotice({[&] {
                                 if (waits++ == 0)
                                     letGo.set_value();
                             },
                             [] {
                             }});
    // The error is kept and checked after the join: leaving the test while the thread is still
    // joinable would end the program.
    QString failure;
    try {
        second->execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum) VALUES (?)"),
                        {QStringLiteral("second")});
    } catch (const DbError &e) {
        failure = e.description();
    }
    // With no notice given, the thread would still be waiting for letGo and the join below would
    // hang.
    if (waits == 0)
        letGo.set_value(); // never waited: the check below fails, the first still commits
    // From here on the fixture's connection is used by this thread again, so the other one must be
    // done with it before the final count.
    first.join();
    EXPECT_EQ(waits, 1) << "the second connection did not wait for the lock";
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(fx.count(QStringLiteral("STATION..tbStationLogs")), 2);
}

TEST(EmbeddedDatabase, ResultAlertPollUsesAnIndex)
{
    Fixture fx;
    // The statement is given in the server's dialect, as the program would send it; SQLite itself
    // knows no TOP.
    const QStringList plan
        = embeddedBackend(fx.connection())
              ->queryPlan(QStringLiteral("SELECT TOP 1 1 FROM STATION..tbNurseCommunicationFile "
                                         "WHERE StationID = ? AND ResultStatus = ?"));
    ASSERT_FALSE(plan.isEmpty());
    const QString steps = plan.join(QLatin1Char('\n'));
    EXPECT_TRUE(steps.contains(QStringLiteral("USING INDEX"))
                || steps.contains(QStringLiteral("USING COVERING INDEX")))
        << steps.toStdString();
    // An index in the plan is not enough: SQLite also reports a SCAN that uses an index when it
    // walks the whole of it. A SEARCH is what keeps a repeated poll cheap as the table grows.
    EXPECT_FALSE(steps.contains(QStringLiteral("SCAN"))) << steps.toStdString();
}

// SCOPE_IDENTITY() is the number the running procedure's own last insert into a table with an
// identity gave; a statement of the client, and a procedure whose insert wrote no row, have
// none, whatever was inserted before.
TEST(EmbeddedDatabase, ScopeIdentityIsTheNumberOfTheProceduresOwnInsert)
{
    Fixture fx;
    ProcedureRegistry registry;
    // The second parameter decides whether a row is written: 1 writes it, while 0 makes the insert
    // succeed without writing, which is the case that could leave an old number behind.
    const auto log
        = QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum) SELECT ? WHERE ? = 1");
    registry.add(QStringLiteral("STATION..logAndRead"),
                 [log](ProcedureContext &c, const Params &params) {
                     c.execute(log, params);
                     // No identity in this table: the log's number stays the scope's.
                     c.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserSettings (ItemID) "
                                              "VALUES (?)"),
                               {params.value(0)});
                     return c.open(QStringLiteral("SELECT SCOPE_IDENTITY(), @@IDENTITY"));
                 });
    // Uses insertedIdentity(), which throws when the scope has no number, where logAndRead hands
    // back the plain NULL.
    registry.add(QStringLiteral("STATION..logAndSave"),
                 [log](ProcedureContext &c, const Params &params) {
                     c.execute(log, params);
                     return data::Recordset({QStringLiteral("LogID")}, {{insertedIdentity(c)}});
                 });
    // A connection of its own, because the two procedures are known to this registry. BEFORE is
    // inserted through the fixture's connection and takes number 1, CLIENT through c and takes 2.
    data::Connection c(std::make_unique<EmbeddedBackend>(fx.folder(), registry));
    fx.insert(QStringLiteral("STATION..tbStationLogs"), {{"Idnum", "BEFORE"}});
    c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum) VALUES ('CLIENT')"));
    EXPECT_FALSE(scalar(c, QStringLiteral("SELECT SCOPE_IDENTITY()")).isValid());
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT @@IDENTITY")).toInt(), 2);

    // The log row gets 3, and the insert into the table without an identity must not clear or
    // replace it.
    data::Recordset rs = c.call(QStringLiteral("STATION..logAndRead"), {QStringLiteral("A"), 1});
    EXPECT_EQ(rs.field(0).toInt(), 3);
    // The procedure's insert writes nothing. SCOPE_IDENTITY() must be NULL and not the 3 left by
    // the call before.
    rs = c.call(QStringLiteral("STATION..logAndRead"), {QStringLiteral("B"), 0});
    EXPECT_FALSE(rs.field(0).isValid());
    EXPECT_TRUE(rs.field(1).isValid()); // the session's last insert is another matter

    // Number 4 follows 3 directly: the call that wrote no row used up no number.
    EXPECT_EQ(c.call(QStringLiteral("STATION..logAndSave"), {QStringLiteral("C"), 1}).field(0), 4);
    c.beginTrans();
    try {
        c.call(QStringLiteral("STATION..logAndSave"), {QStringLiteral("D"), 0});
        // Records the failure and goes on, where FAIL() would return from the test and skip the
        // rollback below.
        ADD_FAILURE() << "an insert that wrote nothing gave a number";
    } catch (const DbError &e) {
        EXPECT_EQ(e.description(),
                  QStringLiteral("The new record was not saved: it was given no number."));
    }
    c.rollbackTrans();
}
