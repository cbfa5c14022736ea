/*
 * Runs the ODBC backend against a real SQLite database through its ODBC driver, covering
 * parameters, result types, transactions, errors and password masking. The fixture makes a new
 * database file with a table x for each test, and committedRows() looks at it through a separate
 * connection to see what was really committed. The last test needs no database and checks how
 * odbcCallStatement() writes a procedure call for different servers.
 */
#include "platform/data/odbc/odbc_backend.h"
#include "sqlite_odbc.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace data;

namespace {

// The quote would end a text literal and the rest would run as SQL if this were ever pasted into a
// statement. Sent as a parameter it is just text.
const QString Hostile = QStringLiteral("O'Brien'); DROP TABLE x; --");

class OdbcBackendTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use db without
    // checking it.
    void SetUp() override
    {
        driver = sqliteOdbcDriver();
        ASSERT_FALSE(driver.isEmpty()) << "libsqliteodbc is not installed (scripts/setup adds it)";
        ASSERT_TRUE(dir.isValid());
        db = openOdbc(connectionString());
        db->execute(QStringLiteral("CREATE TABLE x (id INTEGER, name VARCHAR(80))"));
    }

    // A short lock timeout: a test that wrongly leaves a write open fails fast instead of waiting.
    QString connectionString(const QString &extra = QString()) const
    {
        // extra is appended directly after the timeout, so it has to bring its own leading
        // semicolon. Filling all places in one arg() call keeps a percent sign in the driver or
        // folder path from being read as a marker.
        return QStringLiteral("Driver=%1;Database=%2;Timeout=2000%3")
            .arg(driver, dir.filePath(QStringLiteral("station.db")), extra);
    }

    // Counted through a second connection: only what was really committed is seen.
    int committedRows()
    {
        // Opened anew for each count and closed on return, so it holds no lock on the file when
        // the test goes on writing.
        auto other = openOdbc(connectionString());
        return other->open(QStringLiteral("SELECT COUNT(*) AS n FROM x")).field(0).toInt();
    }

    // Takes the connection as an argument so that a test can also write through a second one. Id 7
    // is stored with the name "row 7".
    void insert(Connection &c, int id)
    {
        c.execute(QStringLiteral("INSERT INTO x (id, name) VALUES (?, ?)"),
                  {id, QStringLiteral("row %1").arg(id)});
    }

    // Destruction runs from the bottom up: db closes the database first, then dir deletes the
    // folder with the file in it.
    QString driver;
    QTemporaryDir dir;
    std::unique_ptr<Connection> db;
};

} // namespace

TEST_F(OdbcBackendTest, ConnectionStringNeverShowsThePassword)
{
    auto withPassword = openOdbc(connectionString(QStringLiteral(";UID=nurse;PWD=s3cret")));
    // Only the password is replaced; the user name and the database path must stay readable, since
    // this text helps to tell connections apart.
    const QString shown = withPassword->connectionString();
    EXPECT_FALSE(shown.contains(u"s3cret"));
    EXPECT_TRUE(shown.contains(u"UID=nurse;PWD=****"));
    EXPECT_TRUE(shown.contains(dir.filePath(QStringLiteral("station.db"))));
}

TEST_F(OdbcBackendTest, AFailedConnectSaysWhyWithoutThePassword)
{
    // SQLite creates a missing database file but not a missing folder, so this connect fails in
    // the driver, with the password in the string it was given.
    const QString bad = QStringLiteral("Driver=%1;Database=%2;PWD=s3cret")
                            .arg(driver, QStringLiteral("/no/such/folder/station.db"));
    try {
        openOdbc(bad);
        FAIL() << "connected to a database in a missing folder";
    } catch (const DbError &e) {
        EXPECT_FALSE(e.description().isEmpty());
        EXPECT_FALSE(e.description().contains(u"s3cret"));
        // The statement kept in the error is checked too, as it could otherwise carry the
        // connection string.
        EXPECT_FALSE(e.statement().contains(u"s3cret"));
    }
    try {
        // Fails earlier than the case above, when the driver library itself cannot be loaded. The
        // message has to name that library.
        openOdbc(QStringLiteral("Driver=/no/such/driver.so;PWD=s3cret"));
        FAIL() << "connected through a missing driver";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.description().contains(u"/no/such/driver.so"))
            << e.description().toStdString();
        EXPECT_FALSE(e.description().contains(u"s3cret"));
    }
}

// A column type and a value that must come back from it unchanged, in type as well as content.
struct RoundTrip
{
    const char *columnType;
    QVariant value;
};

TEST_F(OdbcBackendTest, EveryParameterTypeRoundTripsWithItsType)
{
    // Values are picked at the edges: empty text that must not turn into NULL, 1 << 40 =
    // 1099511627776 that does not fit 32 bits, 98.625 that a double holds exactly, a leap day, and
    // milliseconds. The blob states its length of 5 because it begins with a zero byte.
    const RoundTrip cases[] = {
        {"VARCHAR(80)", QStringLiteral("Zoë Müller – 日本")},
        {"VARCHAR(80)", QStringLiteral("")},
        {"VARCHAR(80)", Hostile},
        {"INTEGER", -2147483647},
        {"BIGINT", qlonglong(1) << 40},
        {"DOUBLE", 98.625},
        {"BIT", true},
        {"BIT", false},
        {"DATE", QDate(2024, 2, 29)},
        {"TIMESTAMP", QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 123))},
        {"BLOB", QByteArray("\x00\x01\xff'\"", 5)},
        {"INTEGER", QVariant()},
    };
    int id = 0;
    for (const RoundTrip &c : cases) {
        // One table per case, v1, v2 and so on, so each SELECT sees a single row. The column type
        // has to be part of the SQL text, as a type cannot be bound; the value is.
        const QString table = QStringLiteral("v%1").arg(++id);
        db->execute(
            QStringLiteral("CREATE TABLE %1 (v %2)").arg(table, QLatin1String(c.columnType)));
        EXPECT_EQ(
            db->execute(QStringLiteral("INSERT INTO %1 (v) VALUES (?)").arg(table), {c.value}), 1);
        Recordset rs = db->open(QStringLiteral("SELECT v FROM %1").arg(table));
        ASSERT_EQ(rs.recordCount(), 1) << c.columnType;
        const QVariant back = rs.field(QStringLiteral("V"));
        // Checked apart from the value, because QVariant compares numbers of different types as
        // equal and a wrong type could slip through.
        EXPECT_EQ(back.typeId(), c.value.typeId()) << c.columnType << " " << back.typeName();
        EXPECT_EQ(back, c.value) << c.columnType << " " << back.toString().toStdString();
    }
}

TEST_F(OdbcBackendTest, ParametersSelectRowsAndCompareDates)
{
    db->execute(QStringLiteral("CREATE TABLE visits (patient VARCHAR(20), seen TIMESTAMP)"));
    // The rows fall at 22:00, 23:00 and 00:00 on New Year's Day. Asking for 23:00 or later must
    // give P1 and P2, and P2 qualifies only if the date counts along with the time.
    const QDateTime base(QDate(2023, 12, 31), QTime(22, 0));
    for (int i = 0; i < 3; ++i)
        db->execute(QStringLiteral("INSERT INTO visits VALUES (?, ?)"),
                    {QStringLiteral("P%1").arg(i), base.addSecs(3600 * i)}); // across the year
    Recordset rs = db->open(QStringLiteral("SELECT patient FROM visits WHERE seen >= ? "
                                           "ORDER BY seen"),
                            {QDateTime(QDate(2023, 12, 31), QTime(23, 0))});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("P1"));
    rs.moveNext();
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("P2"));
}

TEST_F(OdbcBackendTest, RecordsetKeepsNullApartFromEmptyText)
{
    // The first name is empty text and the second is NULL; after storing they must still be
    // different.
    db->execute(QStringLiteral("INSERT INTO x (id, name) VALUES (?, ?), (?, ?), (?, ?)"),
                {1, QString(), 2, QVariant(), 3, QStringLiteral("Ann")});
    Recordset rs = db->open(QStringLiteral("SELECT id AS PatientID, name FROM x ORDER BY id"));
    // Field names keep the spelling of the query, although look-up ignores case.
    EXPECT_EQ(rs.fieldNames(), QStringList({QStringLiteral("PatientID"), QStringLiteral("name")}));
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_TRUE(rs.field(QStringLiteral("NAME")).isValid());
    EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), QString());
    rs.moveNext();
    EXPECT_TRUE(rs.isNull(QStringLiteral("name")));
    EXPECT_EQ(rs.field(QStringLiteral("patientid")).toInt(), 2);
    rs.moveNext();
    EXPECT_EQ(rs.field(1).toString(), QStringLiteral("Ann"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());

    Recordset none = db->open(QStringLiteral("SELECT id FROM x WHERE id > ?"), {99});
    EXPECT_TRUE(none.isOpen());
    EXPECT_TRUE(none.eof() && none.bof());
    // The columns are known even when no row came back, so code that inspects them works on an
    // empty result.
    EXPECT_EQ(none.fieldNames(), QStringList {QStringLiteral("id")});
}

TEST_F(OdbcBackendTest, LongValuesAreReadWhole)
{
    // Longer than one read buffer, with multi-byte characters straddling the piece boundaries.
    const QString text = QStringLiteral("äöü€").repeated(3000);
    // The text above is 12000 characters, or 27000 bytes in UTF-8, as the four letters take 2 + 2
    // + 2 + 3 bytes.
    QByteArray blob(20000, '\0');
    // The cast keeps the low byte, and since 7 is odd the pattern runs through all 256 byte
    // values, zero included, before it repeats. A lost or doubled piece shifts it and shows up in
    // the comparison.
    for (int i = 0; i < blob.size(); ++i)
        blob[i] = char(i * 7);
    db->execute(QStringLiteral("CREATE TABLE notes (body TEXT, scan BLOB)"));
    db->execute(QStringLiteral("INSERT INTO notes VALUES (?, ?)"), {text, blob});
    Recordset rs = db->open(QStringLiteral("SELECT body, scan FROM notes"));
    EXPECT_EQ(rs.field(0).toString(), text);
    EXPECT_EQ(rs.field(1).toByteArray(), blob);
}

TEST_F(OdbcBackendTest, ExecuteReturnsRowsAffected)
{
    for (int id = 1; id <= 3; ++id)
        insert(*db, id);
    // Rows 2 and 3 match, so the count is 2.
    EXPECT_EQ(db->execute(QStringLiteral("UPDATE x SET name = ? WHERE id >= ?"),
                          {QStringLiteral("seen"), 2}),
              2);
    // Matching no row is a normal result of 0, not an error.
    EXPECT_EQ(db->execute(QStringLiteral("UPDATE x SET name = ? WHERE id = ?"),
                          {QStringLiteral("none"), 42}),
              0);
    EXPECT_EQ(db->execute(QStringLiteral("DELETE FROM x")), 3);
}

TEST_F(OdbcBackendTest, CommitKeepsAndRollbackUndoes)
{
    db->beginTrans();
    insert(*db, 1);
    db->rollbackTrans();
    EXPECT_EQ(committedRows(), 0);

    db->beginTrans();
    insert(*db, 2);
    db->commitTrans();
    EXPECT_EQ(committedRows(), 1);

    // Outside a transaction every statement commits on its own again.
    insert(*db, 3);
    // Row 1 was undone, so rows 2 and 3 are left. Row 3 is visible without a commit, which shows
    // that the earlier transaction was properly ended.
    EXPECT_EQ(committedRows(), 2);
}

TEST_F(OdbcBackendTest, InnerSavesJoinTheOuterTransaction)
{
    // An inner commit commits nothing; the outer rollback undoes the inner work too.
    db->beginTrans();
    insert(*db, 1);
    db->beginTrans();
    insert(*db, 2);
    db->commitTrans();
    db->rollbackTrans();
    EXPECT_EQ(committedRows(), 0);

    // An inner rollback undoes the whole; the outer commit then has nothing to commit.
    db->beginTrans();
    insert(*db, 3);
    db->beginTrans();
    insert(*db, 4);
    db->rollbackTrans();
    // The inner rollback has already ended the transaction, so the outer save learns here that its
    // row 3 is gone as well.
    EXPECT_THROW(db->commitTrans(), DbError);
    EXPECT_EQ(committedRows(), 0);

    {
        Transaction save(*db);
        insert(*db, 5);
        // Leaves scope uncommitted, as when a save throws.
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(committedRows(), 0);
}

TEST_F(OdbcBackendTest, AFailedStatementInsideATransactionLeavesNoRow)
{
    try {
        // Row 1 goes in without trouble, then the missing table throws. On the way to the catch
        // block save is destroyed uncommitted and takes the row back.
        Transaction save(*db);
        insert(*db, 1);
        db->execute(QStringLiteral("INSERT INTO missing_table VALUES (?)"), {1});
        save.commit();
    } catch (const DbError &) { }
    // Also covers a failure that is not reported: commit() would then run, and row 1 would be
    // counted.
    EXPECT_EQ(committedRows(), 0);
}

TEST_F(OdbcBackendTest, ClosingWithAnOpenTransactionRollsBack)
{
    auto other = openOdbc(connectionString());
    other->beginTrans();
    insert(*other, 1);
    // Destroying the connection must roll back by itself. The count afterwards goes through yet
    // another connection.
    other.reset();
    EXPECT_EQ(committedRows(), 0);
}

TEST_F(OdbcBackendTest, ABadStatementThrowsTheServersText)
{
    const QString sql = QStringLiteral("SELECT name FROM no_such_table WHERE id = ?");
    try {
        db->open(sql, {1});
        FAIL() << "a missing table was not reported";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.description().contains(u"no such table: no_such_table"))
            << e.description().toStdString();
        // The error keeps the statement as written, with its placeholder and not the value bound
        // to it.
        EXPECT_EQ(e.statement(), sql);
    }
    // The connection is still usable afterwards.
    EXPECT_EQ(db->execute(QStringLiteral("DELETE FROM x")), 0);
}

TEST_F(OdbcBackendTest, HostileTextIsStoredAndReadBackUnchanged)
{
    db->execute(QStringLiteral("INSERT INTO x (id, name) VALUES (?, ?)"), {1, Hostile});
    // The same text is used to search, so a row is found only if it was stored and compared
    // exactly.
    Recordset rs = db->open(QStringLiteral("SELECT id, name FROM x WHERE name = ?"), {Hostile});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), Hostile);

    // SQLite has no stored procedures: call() goes out in the ODBC call form, the driver
    // refuses it, and the value still travels only as a parameter.
    try {
        db->call(QStringLiteral("STATION..spSaveName"), {1, Hostile});
        FAIL() << "the SQLite driver ran a procedure call";
    } catch (const DbError &e) {
        // The database prefix is dropped for this driver, and two values become two question
        // marks. The hostile text appears nowhere in the statement.
        EXPECT_EQ(e.statement(), QStringLiteral("{CALL spSaveName(?, ?)}"));
        EXPECT_FALSE(e.description().isEmpty());
    }
    // Reading the count also proves that table x still exists.
    EXPECT_EQ(db->open(QStringLiteral("SELECT COUNT(*) FROM x")).field(0).toInt(), 1);
}

TEST_F(OdbcBackendTest, CommandTimeoutIsAcceptedForEveryStatement)
{
    // The SQLite driver keeps its own lock timeout, so only acceptance can be checked here.
    db->setCommandTimeout(120);
    EXPECT_EQ(db->commandTimeout(), 120);
    // With the timeout set, statements with and without parameters must still run.
    insert(*db, 1);
    EXPECT_EQ(db->open(QStringLiteral("SELECT id FROM x")).recordCount(), 1);
}

TEST(OdbcCallStatement, SqlServerGetsExecAndOthersTheCallEscape)
{
    const QString proc = QStringLiteral("STATION..spGetNurse");
    // SQL Server takes the full name, including the empty owner between the two dots, and one
    // question mark for each value.
    EXPECT_EQ(odbcCallStatement(QStringLiteral("Microsoft SQL Server"), proc, 2),
              QStringLiteral("EXEC STATION..spGetNurse ?, ?"));
    // An empty server name is treated like SQL Server.
    EXPECT_EQ(odbcCallStatement(QString(), QStringLiteral("Patient_data.dbo.spList"), 1),
              QStringLiteral("EXEC Patient_data.dbo.spList ?"));
    EXPECT_EQ(odbcCallStatement(QStringLiteral("Microsoft SQL Server"), proc, 0),
              QStringLiteral("EXEC STATION..spGetNurse"));
    // For other servers the name loses everything up to its last dot and goes into the ODBC call
    // form.
    EXPECT_EQ(odbcCallStatement(QStringLiteral("SQLite"), proc, 3),
              QStringLiteral("{CALL spGetNurse(?, ?, ?)}"));
    // Without parameters the parentheses are left out too, not written empty.
    EXPECT_EQ(odbcCallStatement(QStringLiteral("SQLite"), proc, 0),
              QStringLiteral("{CALL spGetNurse}"));
    // A procedure name cannot be bound as a parameter and becomes part of the SQL text. An empty
    // name, or one with a semicolon, a space or a quote, must therefore be refused before any text
    // is built from it.
    for (const char *bad : {"", "STATION..sp; DROP TABLE x", "sp 1", "STATION..sp'--"})
        EXPECT_THROW(
            odbcCallStatement(QStringLiteral("Microsoft SQL Server"), QString::fromUtf8(bad), 0),
            DbError)
            << bad;
}
