/*
 * Holds translateTsql to tables of rows, each a T-SQL statement and what must become of it. One
 * group compares the translated text. Another prepares the translation on an in-memory SQLite
 * database, binds the parameters and compares the rows, joined into one string. A third expects a
 * data::DbError that names the construct, and a fourth accepts rows, run-time errors or refusals,
 * told apart by a prefix. The tests on rows share one static connection, opened and filled before
 * a suite's first test and closed after its last. A closing test bounds the nesting of
 * parentheses.
 */
#include "database/tsql_functions.h"
#include "database/tsql_translator.h"
#include "platform/data/db_error.h"

#include <QLocale>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <vector>

using database::translateTsql;

namespace {

// A row of the text-to-text table, with no database behind it. Both members point at string
// literals, so the struct owns nothing and copies of it stay valid for the whole run.
struct SyntaxCase
{
    // Decoded with QString::fromUtf8, which is why a row may hold N'Niño'. Blanks, tabs, comments
    // and letter case are part of the input: some rows exist just to show that they are dropped or
    // carried over.
    const char *tsql;
    // The exact output, blanks and case included: select stays select, while patient_data becomes
    // PATIENT_DATA. Helper calls may end in a text for the run time. In
    // 'Amount|STATION.tbBill|.tbX' a column is followed by the tables to look it up in, nearest
    // first, and .tbX is one written without a database. In 'a|.t;int' the semicolon parts the
    // left operand from the right, and parentheses mark a nested expression.
    const char *sqlite;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SyntaxCase. Without it a failing row would be shown as the raw bytes of two pointers, which
// tell nothing and differ from run to run.
void PrintTo(const SyntaxCase &c, std::ostream *os)
{
    *os << c.tsql;
}

// Empty on purpose: translateTsql is a plain function from text to text here, so these tests need
// neither the connection nor the fixed clock that TsqlOnRows prepares.
class TsqlSyntax : public ::testing::TestWithParam<SyntaxCase>
{
};

// Runs once for each row of syntaxCases. A refusal is not caught, so a data::DbError thrown for a
// statement that should translate fails that row by itself and leaves the other rows running.
TEST_P(TsqlSyntax, TranslatesToSqlite)
{
    // Converting to std::string makes this a comparison of characters, not of pointers, and lets
    // GoogleTest print both texts in a readable form when they differ.
    EXPECT_EQ(translateTsql(QString::fromUtf8(GetParam().tsql)).toStdString(), GetParam().sqlite);
}

// A TOP becomes a LIMIT at the end of its own SELECT. SQLite takes LIMIT only after a whole UNION,
// so a member with a TOP is wrapped: SELECT TOP 1 a FROM t UNION ALL ... gives SELECT * FROM
// (SELECT a FROM t LIMIT 1) UNION ALL .... In the text builders a flag tells the kind of text
// found: 0 by default, 1 with an N'...' literal, 2 with a max type, as in tsql_concat(1, 'x', a).
// A varchar without a length is written as 30, and max as -1.
const SyntaxCase syntaxCases[] = {
    // Database names, any case, both forms; brackets; hints dropped.
    {"SELECT * FROM Station..tbX", "SELECT * FROM STATION.tbX"},
    {"select * from patient_data.dbo.tbPatient p", "select * from PATIENT_DATA.tbPatient p"},
    {"SELECT * FROM Inventory.DBO.tbStock", "SELECT * FROM INVENTORY.tbStock"},
    {"SELECT [Last Name] FROM [Station]..[tbNurse]",
     "SELECT \"Last Name\" FROM STATION.\"tbNurse\""},
    {"SELECT a FROM Station..tbX WITH (NOLOCK) WHERE b = ?",
     "SELECT a FROM STATION.tbX WHERE b = ?"},
    {"SELECT a FROM Station..tbX x (NOLOCK, READPAST)", "SELECT a FROM STATION.tbX x"},
    {"SELECT x.a, y.b FROM Station..tbX x WITH (NOLOCK) INNER JOIN Billing.dbo.tbY y WITH "
     "(NOLOCK) ON y.id = x.id",
     "SELECT x.a, y.b FROM STATION.tbX x INNER JOIN BILLING.tbY y ON y.id = x.id"},
    // TOP in its forms.
    {"SELECT TOP 1 1 FROM Station..tbX WHERE a = ?",
     "SELECT 1 FROM STATION.tbX WHERE a = ? LIMIT 1"},
    {"SELECT TOP (5) a FROM t ORDER BY b DESC", "SELECT a FROM t ORDER BY b DESC LIMIT 5"},
    {"SELECT DISTINCT TOP 3 a FROM t", "SELECT DISTINCT a FROM t LIMIT 3"},
    {"SELECT a FROM t WHERE b = (SELECT TOP 1 c FROM u ORDER BY d)",
     "SELECT a FROM t WHERE b = (SELECT c FROM u ORDER BY d LIMIT 1) COLLATE TSQL"},
    {"SELECT TOP 1 a FROM t UNION ALL SELECT b FROM u ORDER BY 1",
     "SELECT * FROM (SELECT a FROM t LIMIT 1) UNION ALL SELECT b FROM u ORDER BY 1"},
    {"SELECT a FROM t UNION SELECT TOP 2 b FROM u",
     "SELECT a FROM t UNION SELECT * FROM (SELECT b FROM u LIMIT 2)"},
    {"(SELECT TOP 1 a FROM t ORDER BY a) UNION ALL (SELECT TOP 1 b FROM u ORDER BY b)",
     "SELECT * FROM (SELECT a FROM t ORDER BY a LIMIT 1) UNION ALL SELECT * FROM (SELECT b FROM u "
     "ORDER BY b LIMIT 1)"},
    {"SELECT ISNULL((SELECT TOP 1 a FROM t), 0)",
     "SELECT ifnull((SELECT a FROM t LIMIT 1), 0) COLLATE TSQL"},
    {"INSERT INTO t (a) SELECT TOP 2 a FROM u ORDER BY a",
     "INSERT INTO t (a) SELECT a FROM u ORDER BY a LIMIT 2"},
    // A column converted to an integer type names the tables its declared type is looked up
    // in, nearest first; none past a source of unknown columns.
    {"SELECT CAST(b.Amount AS int), CAST(Amount AS bigint) FROM Station..tbBill b WITH (NOLOCK) "
     "LEFT JOIN dbo.tbX x ON x.a = b.a",
     "SELECT tsql_int(b.Amount, 0, 'Amount|STATION.tbBill'), tsql_bigint(Amount, 0, "
     "'Amount|STATION.tbBill|.tbX') FROM STATION.tbBill b LEFT JOIN tbX x ON x.a = b.a"},
    {"SELECT (SELECT CONVERT(smallint, Amount) FROM Billing.dbo.tbY) FROM Station..tbBill",
     "SELECT (SELECT tsql_smallint(Amount, 0, 'Amount|BILLING.tbY|STATION.tbBill') FROM "
     "BILLING.tbY) FROM STATION.tbBill"},
    {"SELECT CAST(Amount AS int), CAST(d.Amount AS int) FROM (SELECT Amount FROM t) d",
     "SELECT tsql_int(Amount), tsql_int(d.Amount) FROM (SELECT Amount FROM t) d"},
    {"WITH c AS (SELECT Amount FROM t) SELECT CAST(Amount AS int) FROM c",
     "WITH c AS (SELECT Amount FROM t) SELECT tsql_int(Amount) FROM c"},
    {"UPDATE Station..tbBill SET n = CAST(Amount AS int) WHERE a = ?",
     "UPDATE STATION.tbBill SET n = tsql_int(Amount, 0, 'Amount|STATION.tbBill') WHERE a = ?"},
    // Functions.
    {"SELECT x'41' FROM t", "SELECT x '41' FROM t"},
    {"SELECT REPLICATE(a, 3), REPLICATE(CAST(a AS varchar(max)), 3), REPLICATE(N'ab', 3)",
     "SELECT tsql_replicate(a, 3, 0) COLLATE TSQL, tsql_replicate(tsql_varchar(a, -1) COLLATE "
     "TSQL, 3, 2) COLLATE TSQL, tsql_replicate('ab', 3, 1) COLLATE TSQL"},
    {"SELECT IsNull(a, 0), ISNULL(b, '') FROM t",
     "SELECT ifnull(a, 0) COLLATE TSQL, ifnull(b, '') COLLATE TSQL FROM t"},
    {"SELECT GetDate(), GETDATE (), HOST_NAME()",
     "SELECT tsql_getdate(), tsql_getdate(), tsql_host_name() COLLATE TSQL"},
    {"SELECT CURRENT_TIMESTAMP", "SELECT tsql_getdate()"},
    {"SELECT CONVERT(varchar(10), d, 101), CONVERT(VARCHAR(23), d, 121) FROM t",
     "SELECT tsql_varchar(d, 10, 101, 0, 'd|.t') COLLATE TSQL, tsql_varchar(d, 23, 121, 0, "
     "'d|.t') COLLATE TSQL FROM t"},
    {"SELECT CONVERT(datetime, ?), CONVERT(int, a), CONVERT(decimal(10,2), b), CONVERT(money, c)",
     "SELECT tsql_datetime(?), tsql_int(a), tsql_decimal(b, 10, 2), tsql_money(c)"},
    {"SELECT CAST(a AS varchar), CAST(b AS nvarchar(max)), CAST(CAST(c AS int) AS char(4))",
     "SELECT tsql_varchar(a, 30) COLLATE TSQL, tsql_varchar(b, -1) COLLATE TSQL, "
     "tsql_char(tsql_int(c), 4) COLLATE TSQL"},
    {"SELECT DATEDIFF(dd, a, b), DATEADD(mi, -5, ?), DATEPART(dw, c), DATENAME(m, c)",
     "SELECT tsql_datediff('day', a, b), tsql_dateadd('minute', -5, ?), "
     "tsql_datepart('weekday', c), tsql_datename('month', c) COLLATE TSQL"},
    {"SELECT YEAR(d), MONTH(d), DAY(d) FROM t",
     "SELECT tsql_datepart('year', d), tsql_datepart('month', d), tsql_datepart('day', d) FROM t"},
    {"SELECT LEN(a), LEFT(a, 2), RIGHT(a, ?), SUBSTRING(a, 2, 3), CHARINDEX(?, a), LEFT(a, ?)",
     "SELECT length(rtrim(a)), substr(a, 1, 2) COLLATE TSQL, tsql_right(a, ?) COLLATE TSQL, "
     "tsql_substring(a, 2, 3) COLLATE TSQL, tsql_charindex(?, a), tsql_left(a, ?) COLLATE TSQL"},
    {"SELECT CONCAT(a, ' ', ?), CONCAT(N'x', a), CONCAT(a, CAST(b AS varchar(max))) FROM t",
     "SELECT tsql_concat(0, a, ' ', ?) COLLATE TSQL, tsql_concat(1, 'x', a) COLLATE TSQL, "
     "tsql_concat(2, a, tsql_varchar(b, -1, NULL, 0, 'b|.t') COLLATE TSQL) COLLATE TSQL FROM t"},
    {"SELECT IIF(a > 1, 'x', 'y')", "SELECT CASE WHEN a > 1 THEN 'x' ELSE 'y' END COLLATE TSQL"},
    {"SELECT CASE a WHEN 1 THEN 'x' END, (SELECT b FROM u) FROM t WHERE (SELECT c FROM v) = ?",
     "SELECT CASE a WHEN 1 THEN 'x' END COLLATE TSQL, (SELECT b FROM u) FROM t WHERE (SELECT c "
     "FROM v) COLLATE TSQL = ?"},
    {"SELECT COUNT(*), COUNT(DISTINCT a), MAX(b) FROM t",
     "SELECT count(*), count(DISTINCT a), max(b) FROM t"},
    {"SELECT @@IDENTITY", "SELECT last_insert_rowid()"},
    {"SELECT SCOPE_IDENTITY()", "SELECT tsql_scope_identity()"},
    // Literals, operators, names SQLite would read as keywords.
    {"SELECT N'Niño' WHERE a <> 'it''s' AND b != 2 AND c !< 3",
     "SELECT 'Niño' WHERE a <> 'it''s' AND b != 2 AND c >= 3"},
    // Arithmetic whose result SQLite could give differently is the server's: see TsqlServer. What
    // may make it money is named for the run time: columns (by their tables), ints, money.
    {"SELECT a + b, a - 1, -a, 2 * 3, COUNT(*) % 2, a * 1.5, a / 2, a / b FROM t GROUP BY a, b",
     "SELECT tsql_add(a, b, -1, 'a|.t;b|.t'), tsql_subtract_intx(a, 1, -1, 'a|.t;int'), -a, "
     "tsql_multiply_int(2, 3), count(*) % 2, tsql_multiply_dec(a, 1.5, -1), tsql_divide_intx(a, "
     "2, -1, 'a|.t;int'), tsql_divide(a, b, -1, 'a|.t;b|.t') FROM t GROUP BY a, b"},
    // A decimal's scale where the statement tells it; a float stays binary.
    {"SELECT 3000000000 / 7, CAST(b AS money) * 2, 1e0 / 3, SUM(a) FROM t GROUP BY b",
     "SELECT tsql_divide_dec(3000000000, 7, 6), tsql_multiply_dec(tsql_money(b), 2, 4, 'money'), "
     "tsql_divide_float(1e0, 3), tsql_sum(a, 'a|.t') FROM t GROUP BY b"},
    // A text compared with money is converted to it; a column's type is looked up at run time.
    {"SELECT a FROM t WHERE a > '$10' AND CAST(b AS money) = '12' AND ROUND(c, 2) < 1",
     "SELECT a FROM t WHERE a > tsql_money('$10', 'a|.t') AND tsql_money(b) COLLATE TSQL = "
     "tsql_money('12') AND tsql_round(c, 2, 0, -1, 'c|.t') COLLATE TSQL < 1"},
    {"SELECT a - b * (c + 1) - d, -a + ROW_NUMBER() OVER (ORDER BY a) FROM t",
     "SELECT tsql_subtract(tsql_subtract(a, tsql_multiply(b, (tsql_add_intx(c, 1, -1, "
     "'c|.t;int')), -1, 'b|.t;(c|.t;int)'), -1, 'a|.t;(b|.t;(c|.t;int))'), d, -1, "
     "'(a|.t;(b|.t;(c|.t;int)));d|.t'), tsql_add(-a, row_number() OVER (ORDER BY a)) FROM t"},
    {"SELECT Limit, [Match] FROM t", "SELECT \"Limit\", \"Match\" FROM t"},
    {"SELECT Total = COUNT(*), 'Ward Name' = w FROM t GROUP BY w",
     "SELECT count(*) AS Total, w AS \"Ward Name\" FROM t GROUP BY w"},
    // Blanks, comments, the trailing semicolon.
    {"  SELECT   a,\n\tb  -- a comment ? with 'quote'\n FROM /* block ? */ t ;  ",
     "SELECT a, b FROM t"},
    {"SELECT '--not a comment', '?' FROM t WHERE a = ?",
     "SELECT '--not a comment', '?' FROM t WHERE a = ?"},
    // Writing statements.
    {"INSERT INTO Station..tbLog (Msg, At) VALUES (?, GETDATE())",
     "INSERT INTO STATION.tbLog (Msg, At) VALUES (?, tsql_getdate())"},
    {"INSERT Station..tbLog (Msg) VALUES (?)", "INSERT INTO STATION.tbLog (Msg) VALUES (?)"},
    {"UPDATE Station..tbLog SET Msg = ? WHERE Id = ?",
     "UPDATE STATION.tbLog SET Msg = ? WHERE Id = ?"},
    {"DELETE FROM Station..tbLog WHERE Id = ?", "DELETE FROM STATION.tbLog WHERE Id = ?"},
    {"DELETE Station..tbLog WHERE Id = ?", "DELETE FROM STATION.tbLog WHERE Id = ?"},
    {"TRUNCATE TABLE Station..tbLog", "DELETE FROM STATION.tbLog"},
    {"SELECT a FROM t WHERE a LIKE ? AND b IS NOT NULL AND c IN (SELECT c FROM u) AND EXISTS "
     "(SELECT 1 FROM v)",
     "SELECT a FROM t WHERE a LIKE ? AND b IS NOT NULL AND c IN (SELECT c FROM u) AND EXISTS "
     "(SELECT 1 FROM v)"},
};

// Without an instantiation the TEST_P body would not run on any row. The tests are numbered by
// position, Table/TsqlSyntax.TranslatesToSqlite/0 being the first row, so a row put in the middle
// shifts the numbers of those after it; filters that use a number have to follow.
INSTANTIATE_TEST_SUITE_P(Table, TsqlSyntax, ::testing::ValuesIn(syntaxCases));

// ---------------------------------------------------------------------------------------------
// Statements run on real rows.

struct ResultCase
{
    // T-SQL as a caller writes it, with a ? for each value in params. It goes through
    // translateTsql first, so SQLite sees only the translation.
    const char *tsql;
    // Values for the placeholders in order of appearance. The C++ type matters, because run()
    // binds by it: 1 goes in as an integer, 0.1 as a double and "12" as text, and the answers
    // depend on that. With ? + 1, the text "12" gives 13 while "1.5" is a conversion error.
    QVariantList params;
    // An empty string stands for a statement that gives no rows, as a write does. A failure in
    // SQLite is written as "ERROR: " and its message, and a refusal by the translator as "REFUSED:
    // " and the description, the latter only in the TsqlServer tests. Separators inside values are
    // not escaped: a CONCAT that ends in '|' simply puts one more bar in the expected text.
    std::string expected; // rows joined by ";", columns by "|", NULL as "NULL"
};

// The statement alone identifies a row in the failure output. Without this overload GoogleTest
// would dump the bytes of the parameter list and the string, internal pointers included.
void PrintTo(const ResultCase &c, std::ostream *os)
{
    *os << c.tsql;
}

// Fixture for statements that are executed. The connection belongs to the suite, not to the test,
// while the clock and host name are set again for each test. TsqlServer derives from it and so
// inherits the tables, run() and the static set-up and tear-down.
class TsqlOnRows : public ::testing::TestWithParam<ResultCase>
{
protected:
    // The clock and host name are process-wide and reset between tests, so each test sets them.
    void SetUp() override
    {
        // The expected dates are worked out from this moment, a Tuesday. Against it the four
        // HireDate values lie 65, 64, 5 and 4 days back, and AdmitDate >= DATEADD(hour, -24,
        // GETDATE()) means from 2024-03-04 14:30:15 on, which takes P1 (23:15 that day) and P2 but
        // not P3. Moving the clock means working out those rows again.
        database::setServerClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)); });
        // The value that the HOST_NAME() row expects back. A fixed name keeps that answer the same
        // on whatever machine runs the tests.
        database::setHostName(QStringLiteral("DR-STATION-1"));
    }
    // GoogleTest calls this once before the first test of a suite. Each instantiation counts as a
    // suite of its own, and so do the tests written with TEST_F, so Table/TsqlOnRows, TsqlOnRows,
    // Table/TsqlServer and Answers/TsqlServer each start from freshly built tables, and a write in
    // one cannot be seen in another.
    static void SetUpTestSuite()
    {
        // An in-memory database is private to its connection and vanishes when that is closed, so
        // there is no file to clean up. The main database stays empty: the tables below go into
        // attached ones.
        sqlite3_open(":memory:", &db);
        // Has to come before the tables are created. They declare COLLATE TSQL, also on text
        // primary keys whose index needs the collation for each insert, and nothing else here
        // registers it.
        database::registerTsqlFunctions(db);
        // The databases are attached under the capital names the translator writes, so that
        // STATION.tbNurse resolves. The rows are picked for their edge cases. 'DR', 'dr' and 'DR '
        // are one ward to the collation, so a count of Ward = 'dr' is 3, and the patient's 'N02'
        // finds the nurse 'n02'. The declared types MONEY and SMALLMONEY are data too: they are
        // what makes a column money at run time. tbTill holds the largest money value twice, so
        // that a sum of the two overflows. Changing a row changes expected texts in several
        // tables.
        exec("ATTACH ':memory:' AS STATION; ATTACH ':memory:' AS PATIENT_DATA;"
             "CREATE TABLE STATION.tbNurse (NurseCode TEXT COLLATE TSQL PRIMARY KEY,"
             "  Name TEXT COLLATE TSQL, Ward TEXT COLLATE TSQL, HireDate TEXT, Shifts INTEGER,"
             "  Pay MONEY);"
             "INSERT INTO STATION.tbNurse VALUES"
             "  ('N01', 'Smith  ', 'DR', '2023-12-31 22:00:00', 5, 12.5),"
             "  ('n02', 'JONES', 'dr', '2024-01-01 06:00:00', 3, NULL),"
             "  ('N03', 'adams', 'OR', '2024-02-29', NULL, 0),"
             "  ('N04', 'Brown', 'DR ', '2024-03-01 00:00:00', 7, 25);"
             "CREATE TABLE PATIENT_DATA.tbPatient (PatientNo TEXT COLLATE TSQL PRIMARY KEY,"
             "  LastName TEXT COLLATE TSQL, AdmitDate TEXT, NurseCode TEXT COLLATE TSQL);"
             "INSERT INTO PATIENT_DATA.tbPatient VALUES"
             "  ('P1', 'Garcia', '2024-03-04 23:15:00', 'N02'),"
             "  ('P2', 'Lee', '2024-03-05 01:00:00', 'n01'),"
             "  ('P3', 'Okafor', '2024-02-10 09:00:00', NULL);"
             "CREATE TABLE STATION.tbLog (LogId INTEGER PRIMARY KEY, Msg TEXT COLLATE TSQL,"
             "  At TEXT);"
             "CREATE TABLE STATION.tbBill (BillId INTEGER PRIMARY KEY, Amount MONEY);"
             "INSERT INTO STATION.tbBill (Amount) VALUES (10.50), (0.10), (0.20);"
             "CREATE TABLE STATION.tbLedger (LedgerId INTEGER PRIMARY KEY, Amount MONEY,"
             "  Fee SMALLMONEY, Qty INTEGER, Note TEXT COLLATE TSQL);"
             "INSERT INTO STATION.tbLedger VALUES (1, 900000000000000, 200000, 2, '$10'),"
             "  (2, 922337203685477, 1.5, 1, NULL), (3, 12.5, -3, 3, NULL), (4, 25, 0, 4, NULL);"
             "CREATE TABLE STATION.tbTill (TillId INTEGER PRIMARY KEY, Amt MONEY,"
             "  Txt VARCHAR(20) COLLATE TSQL, Qty INTEGER);"
             "INSERT INTO STATION.tbTill VALUES (1, 10, '10.00', 3), (2, NULL, '$10', NULL),"
             "  (3, 2.55, 'abc', NULL), (4, 25, '', NULL), (5, 922337203685477.5807, NULL, NULL),"
             "  (6, 922337203685477.5807, NULL, NULL), (7, 1.5, '$2.1667', NULL),"
             "  (8, '', NULL, NULL);");
    }
    // Runs after the last test of each suite and undoes both the connection and the process-wide
    // settings, so that the next suite starts as the first one did.
    static void TearDownTestSuite()
    {
        // sqlite3_close refuses with SQLITE_BUSY while a statement is still open. It can close
        // here because run() finalizes the statements it prepares.
        sqlite3_close(db);
        // Clears the shared pointer so that no closed connection stays reachable through it; the
        // next suite's set-up stores a new one.
        db = nullptr;
        // An empty function takes the place of the fixed clock, so that tests of other suites in
        // the same process do not go on reading 2024-03-05.
        database::setServerClock({});
        // A null name takes the place of DR-STATION-1 for the same reason as the clock: the
        // setting is process-wide and would outlive this suite.
        database::setHostName(QString());
    }

    // Runs set-up SQL straight on the connection, several statements in one text and without
    // translation, so it must be written in SQLite's own dialect. It returns void because
    // GoogleTest's ASSERT macros can only be used in such a function.
    static void exec(const char *sql)
    {
        // sqlite3_exec stores a message here when it fails. Started as null, it stays null on
        // success, and it is streamed only when the assertion fails.
        char *err = nullptr;
        // ASSERT ends only this helper, not its caller. sqlite3_exec stops at the first statement
        // that fails, so the statements after it are not carried out, and the message tells which
        // kind of error it was.
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << err;
    }

public:
    // Translates one statement, binds the values, steps through the rows and gives the outcome
    // back as a single string. Errors from SQLite become part of that string instead of failing
    // the test, so that a row can expect them. A data::DbError from the translator is let through:
    // TsqlServer catches it, and in the other tests it fails the test.
    static QString run(const QString &tsql, const QVariantList &params)
    {
        // Kept in a named variable because sqlite3_prepare_v2 reads the bytes through a pointer; a
        // temporary would be gone before the call that uses it.
        const QByteArray sql = translateTsql(tsql).toUtf8();
        // Filled in by the prepare below. From then on this function owns the statement and has to
        // finalize it on the way out.
        sqlite3_stmt *stmt = nullptr;
        // Names and syntax that SQLite does not know come out here, before a single row is read.
        // On failure SQLite leaves stmt null, so returning at once leaks nothing. With a null tail
        // pointer only the first statement of the text is compiled and what follows is ignored.
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(db));
        // SQLite numbers placeholders from 1 and the list from 0, hence i + 1: params[0] goes to
        // the first ?. This relies on the translator keeping the placeholders in their order. One
        // without a value in the list stays NULL.
        for (int i = 0; i < params.size(); ++i) {
            const QVariant &v = params[i];
            // Null is tested first, since a null variant must not be bound as an empty text. Int
            // and LongLong both go in as 64-bit integers, which lets a row pass
            // qlonglong(2147483648LL) to overflow an int argument. Whatever is left is bound as
            // text, and SQLITE_TRANSIENT makes SQLite copy it: the UTF-8 array is a temporary that
            // dies at the end of the call, long before the first step reads it.
            if (v.isNull())
                sqlite3_bind_null(stmt, i + 1);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(stmt, i + 1, v.toDouble());
            else
                sqlite3_bind_text(stmt, i + 1, v.toString().toUtf8().constData(), -1,
                                  SQLITE_TRANSIENT);
        }
        // Collected separately and joined at the end, so that the separator stands between rows
        // only: two rows give "N01;n02" with no trailing semicolon.
        QStringList rows;
        // Declared outside the loop because the code that ended it is needed afterwards to tell a
        // finished statement from a failed one.
        int rc;
        // The functions the translation calls run inside sqlite3_step, so overflows and failed
        // conversions appear here and not at prepare. An INSERT, UPDATE or DELETE does its whole
        // work in the first step, which returns SQLITE_DONE at once: the loop body is skipped and
        // the result is "".
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList cols;
            // Going by the column count keeps empty columns in place: RIGHT('abc', 0) between two
            // others shows as two bars side by side, as in "ab|ef||345".
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // The storage class of this very value, which in SQLite may differ from row to row
                // in the same column. It has to be read before sqlite3_column_text, because that
                // call may convert the value and leave its type undefined.
                switch (sqlite3_column_type(stmt, c)) {
                // Spelled out so that NULL and an empty text can be told apart: LEN(NULL) shows as
                // NULL, while an empty SUBSTRING shows as nothing between the bars.
                case SQLITE_NULL:
                    cols << QStringLiteral("NULL");
                    break;
                // Formatted here and not by SQLite, which writes a whole double with a decimal
                // part, 150.0, where the server shows 150.
                case SQLITE_FLOAT: {
                    // Every digit the double holds: a whole one in full, any other at its
                    // shortest form.
                    const double d = sqlite3_column_double(stmt, c);
                    // A whole double below 1e21 is written without an exponent, so
                    // 9223372036854775808 appears with all its digits. Others use the shortest
                    // text that reads back as the same double: 10.8 stays 10.8, and 0.1e0 + 0.2e0
                    // shows as 0.30000000000000004, so a stray binary digit cannot hide. It also
                    // means that the string does not tell a double 3 from an integer 3.
                    cols << (d == std::trunc(d) && std::fabs(d) < 1e21
                                 ? QString::number(d, 'f', 0)
                                 : QString::number(d, 'g', QLocale::FloatingPointShortest));
                    break;
                }
                // Integers and texts. SQLite writes an integer as its decimal digits, and a text
                // comes through as stored, trailing blanks included, which is why one row expects
                // "Smith  ".
                default:
                    // fromUtf8 copies at once, as it must: the pointer belongs to SQLite and holds
                    // only until the next step or conversion of this column.
                    cols << QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)));
                }
            }
            // A row with one empty text adds an empty string to the list, so on its own it looks
            // the same as no row at all. Where that matters, put a second column or a CONCAT with
            // '|' beside it.
            rows << cols.join(u'|');
        }
        // Built before the check below, and thrown away if the statement did not finish.
        QString result = rows.join(u';');
        // Whatever is not SQLITE_DONE is an error, and it replaces the rows read so far, as half
        // an answer is not an answer: the conversion of a good date beside '02/30/2024' expects
        // the error alone. The message is copied here, before the finalize, because SQLite may
        // overwrite it in a later call.
        if (rc != SQLITE_DONE)
            result = QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(db));
        // Needed after success and failure alike. A statement left open would keep the connection
        // from closing in TearDownTestSuite.
        sqlite3_finalize(stmt);
        return result;
    }

    // One connection for a whole suite, static because GoogleTest makes a new fixture object for
    // each test. What a test writes is therefore seen by the tests that run after it in the same
    // suite.
    static sqlite3 *db;
};

// Null until SetUpTestSuite opens a connection and again after TearDownTestSuite, so exec() and
// run() may be called only between the two.
sqlite3 *TsqlOnRows::db = nullptr;

// Runs on each row of resultCases, with the clock and host name set just before. These statements
// must translate: a refusal throws out of run() and fails the row, unlike in TsqlServer.
TEST_P(TsqlOnRows, GivesTheServersResult)
{
    const ResultCase &c = GetParam();
    // One string comparison covers the number of rows, their order, the NULLs and the error text.
    // A statement without ORDER BY should therefore give a single row, or its expected text rests
    // on the order in which SQLite happens to read.
    EXPECT_EQ(run(QString::fromUtf8(c.tsql), c.params).toStdString(), c.expected);
}

// The answers are the server's, worked out by its rules. SUBSTRING('abc', 0, 2) covers positions 0
// and 1, so it gives "a", and a start of -1 with length 3 ends at position 1 too. DATEDIFF(week,
// ...) from Saturday 2024-03-02 to Sunday 2024-03-03 is 1, as a week begins on Sunday. 2147483647
// ms is 24 days 20:31:23.647, hence January 25. REPLICATE('é', 9000) stops at 8000 characters,
// since a varchar counts é as one byte although UTF-8 takes two.
const ResultCase resultCases[] = {
    // Comparisons through the collation: case and trailing blanks do not count.
    {"SELECT NurseCode FROM Station..tbNurse WHERE Name = 'smith'", {}, "N01"},
    {"SELECT COUNT(*) FROM STATION.dbo.tbNurse WHERE Ward = ?", {"dr"}, "3"},
    {"SELECT Name FROM Station..tbNurse WHERE NurseCode = ?", {"N02"}, "JONES"},
    {"SELECT NurseCode FROM Station..tbNurse ORDER BY NurseCode DESC", {}, "N04;N03;n02;N01"},
    {"SELECT COUNT(DISTINCT Ward) FROM Station..tbNurse", {}, "2"},
    {"SELECT p.LastName, n.Name FROM Patient_Data..tbPatient p INNER JOIN Station.dbo.tbNurse n "
     "ON n.NurseCode = p.NurseCode ORDER BY p.PatientNo",
     {},
     "Garcia|JONES;Lee|Smith  "},
    {"SELECT p.PatientNo FROM Patient_Data..tbPatient p LEFT JOIN Station..tbNurse n ON "
     "n.NurseCode = p.NurseCode WHERE n.NurseCode IS NULL",
     {},
     "P3"},
    // TOP with ORDER BY, in sub-selects and in unions; dates ordering across months and years.
    {"SELECT TOP 2 NurseCode FROM Station..tbNurse ORDER BY HireDate DESC", {}, "N04;N03"},
    {"SELECT TOP 1 1 FROM Station..tbNurse WHERE Ward = 'or'", {}, "1"},
    {"SELECT TOP 1 1 FROM Station..tbNurse WHERE Ward = 'ICU'", {}, ""},
    {"SELECT NurseCode FROM Station..tbNurse WHERE HireDate < ? ORDER BY HireDate",
     {"2024-01-01"},
     "N01"},
    {"SELECT NurseCode FROM Station..tbNurse WHERE HireDate BETWEEN ? AND ? ORDER BY HireDate",
     {"2024-01-01", "2024-02-29 23:59:59"},
     "n02;N03"},
    {"SELECT LastName FROM Patient_Data..tbPatient WHERE NurseCode = (SELECT TOP 1 NurseCode "
     "FROM Station..tbNurse ORDER BY HireDate)",
     {},
     "Lee"},
    {"(SELECT TOP 1 NurseCode FROM Station..tbNurse ORDER BY HireDate DESC) UNION ALL (SELECT "
     "TOP 1 NurseCode FROM Station..tbNurse ORDER BY HireDate)",
     {},
     "N04;N01"},
    {"SELECT TOP 1 NurseCode FROM Station..tbNurse WHERE Ward = 'OR' UNION ALL SELECT NurseCode "
     "FROM Station..tbNurse WHERE Shifts > 4 ORDER BY 1",
     {},
     "N01;N03;N04"},
    // CONVERT and CAST.
    {"SELECT CONVERT(varchar(10), HireDate, 101) FROM Station..tbNurse WHERE NurseCode = 'N01'",
     {},
     "12/31/2023"},
    {"SELECT CONVERT(varchar(10), GETDATE(), 101), CONVERT(varchar(10), GETDATE(), 121)",
     {},
     "03/05/2024|2024-03-05"},
    {"SELECT CONVERT(varchar(23), GETDATE(), 121), CONVERT(varchar, GETDATE(), 120)",
     {},
     "2024-03-05 14:30:15.000|2024-03-05 14:30:15"},
    {"SELECT CONVERT(varchar(30), CAST(? AS datetime), 100), CONVERT(varchar(8), CAST(? AS "
     "datetime), 108)",
     {"2024-03-05 09:05:00", "2024-03-05 14:30:15"},
     "Mar  5 2024  9:05AM|14:30:15"},
    {"SELECT CAST(GETDATE() AS varchar(20)), CAST(? AS varchar(10))",
     {"2024-03-05"},
     "Mar  5 2024  2:30PM|2024-03-05"},
    {"SELECT CONVERT(datetime, ?), CONVERT(datetime, ?), CONVERT(datetime, ?)",
     {"03/05/2024 02:30:00 PM", "3/5/2024", "12/31/2023 12:00 AM"},
     "2024-03-05 14:30:00|2024-03-05 00:00:00|2023-12-31 00:00:00"},
    {"SELECT CONVERT(datetime, ?), CONVERT(date, ?), CONVERT(datetime, ?, 103)",
     {"2024-03-05T08:09:10.250", "2024-03-05 23:59:59", "05/03/2024"},
     "2024-03-05 08:09:10.250|2024-03-05|2024-03-05 00:00:00"},
    {"SELECT CONVERT(datetime, ?), CONVERT(datetime, ?)",
     {"2024-03-05", "02/30/2024"},
     "ERROR: The conversion of a varchar data type to a datetime data type resulted in an "
     "out-of-range value."},
    {"SELECT CONVERT(datetime, ?)",
     {"the 5th"},
     "ERROR: Conversion failed when converting date and/or time from character string."},
    {"SELECT CONVERT(int, ?), CONVERT(int, 4.9), CAST(-4.9 AS int), CAST(? AS int)",
     {" 42 ", ""},
     "42|4|-4|0"},
    {"SELECT CONVERT(int, ?)",
     {"4.5"},
     // Never the value: the message reaches the error log.
     "ERROR: Conversion failed when converting the varchar value to data type int."},
    {"SELECT CONVERT(decimal(10,2), ?), CONVERT(decimal(10,2), 2.675), CONVERT(money, ?)",
     {"12.345", ""},
     "12.35|2.68|0"},
    {"SELECT CAST(? AS varchar(3)), CAST(12 AS varchar), CONCAT(CAST(? AS char(5)), '|')",
     {"abcdef", "ab"},
     "abc|12|ab   |"},
    {"SELECT CAST(? AS float), CONVERT(bit, ?), CONVERT(bit, 0)", {"1.5e2", "true"}, "150|1|0"},
    // DATEDIFF counts boundaries crossed.
    {"SELECT DATEDIFF(year, '2023-12-31 23:59:59', '2024-01-01 00:00:00'),"
     " DATEDIFF(yy, '2024-01-01', '2024-12-31')",
     {},
     "1|0"},
    {"SELECT DATEDIFF(month, '2024-01-31', '2024-02-01'), DATEDIFF(mm, ?, ?)",
     {"2023-11-15", "2024-02-14"},
     "1|3"},
    {"SELECT DATEDIFF(day, '2024-02-28 23:59', '2024-03-01 00:00'),"
     " DATEDIFF(dd, '2024-03-05', '2024-03-01'), DATEDIFF(d, ?, ?)",
     {"01/31/2024", "03/01/2024"},
     "2|-4|30"},
    {"SELECT DATEDIFF(hour, '2024-03-05 10:59:59', '2024-03-05 11:00:00'),"
     " DATEDIFF(mi, '2024-03-05 10:00:59', '2024-03-05 10:01:00'),"
     " DATEDIFF(ss, '2024-03-05 10:00:00', '2024-03-05 10:01:01')",
     {},
     "1|1|61"},
    {"SELECT DATEDIFF(week, '2024-03-02', '2024-03-03'), DATEDIFF(wk, '2024-03-03', '2024-03-09')",
     {},
     "1|0"},
    {"SELECT DATEDIFF(day, HireDate, GETDATE()) FROM Station..tbNurse ORDER BY NurseCode",
     {},
     "65;64;5;4"},
    {"SELECT NurseCode FROM Station..tbNurse WHERE DATEDIFF(month, HireDate, ?) = 2",
     {"03/05/2024"},
     "n02"},
    {"SELECT DATEDIFF(day, 0, ?), DATEDIFF(day, ?, NULL)", {"1900-01-02", "2024-01-01"}, "1|NULL"},
    // DATEADD keeps date-only values date-only.
    {"SELECT DATEADD(month, 1, '2024-01-31'), DATEADD(yy, 1, '2024-02-29 10:00:00'),"
     " DATEADD(day, 1, '2023-12-31')",
     {},
     "2024-02-29|2025-02-28 10:00:00|2024-01-01"},
    {"SELECT DATEADD(hh, 3, '2023-12-31 22:00:00'), DATEADD(mi, 30, '2024-03-05'),"
     " DATEADD(day, -1, ?)",
     {"03/01/2024"},
     "2024-01-01 01:00:00|2024-03-05 00:30:00|2024-02-29"},
    {"SELECT DATEADD(dd, DATEDIFF(dd, 0, GETDATE()), 0), DATEADD(wk, 2, '2024-02-20')",
     {},
     "2024-03-05 00:00:00|2024-03-05"},
    {"SELECT COUNT(*) FROM Patient_Data..tbPatient WHERE AdmitDate >= DATEADD(hour, -24, "
     "GETDATE())",
     {},
     "2"},
    // DATEPART: dw counts Sunday as 1.
    {"SELECT DATEPART(dw, '2024-03-03'), DATEPART(weekday, '2024-03-09'), DATEPART(dw, ?)",
     {"03/04/2024"},
     "1|7|2"},
    {"SELECT DATEPART(dy, '2024-12-31'), DATEPART(wk, '2024-01-06'), DATEPART(wk, '2024-01-07')",
     {},
     "366|1|2"},
    {"SELECT DATEPART(hour, ?), DATEPART(n, ?), DATEPART(s, ?), DATEPART(q, ?)",
     {"2024-08-05 14:30:15", "2024-08-05 14:30:15", "2024-08-05 14:30:15", "2024-08-05"},
     "14|30|15|3"},
    {"SELECT YEAR(?), MONTH(?), DAY(?), DATENAME(month, GETDATE()), DATENAME(dw, GETDATE())",
     {"12/31/2023", "12/31/2023", "12/31/2023"},
     "2023|12|31|March|Tuesday"},
    // Text functions.
    {"SELECT LEN('abc   '), LEN('  abc'), LEN(''), LEN(NULL), LEN(Name) FROM Station..tbNurse "
     "WHERE NurseCode = 'N01'",
     {},
     "3|5|0|NULL|5"},
    {"SELECT CHARINDEX('c', 'abcabc'), CHARINDEX('C', 'abcabc', 4), CHARINDEX('z', 'abc'),"
     " CHARINDEX(?, Name) FROM Station..tbNurse WHERE NurseCode = 'n02'",
     {"nes"},
     "3|6|0|3"},
    {"SELECT SUBSTRING('abcdef', 2, 3), SUBSTRING('abc', 0, 2), SUBSTRING('abc', -1, 3),"
     " SUBSTRING('abc', 3, 10)",
     {},
     "bcd|a|a|c"},
    {"SELECT LEFT('abcdef', 2), RIGHT('abcdef', 2), RIGHT('abc', 0), RIGHT(12345, 3)",
     {},
     "ab|ef||345"},
    {"SELECT REPLACE('Abc abc', 'ABC', 'x'), UPPER('abc'), LOWER('ABC'), LTRIM('  a '),"
     " CONCAT(RTRIM('  a '), '|')",
     {},
     "x x|ABC|abc|a |  a|"},
    {"SELECT CONCAT('a', NULL, 1, ?), ISNULL(NULL, 'x'), IsNull(Shifts, 0) FROM Station..tbNurse "
     "WHERE NurseCode = 'N03'",
     {"z"},
     "a1z|x|0"},
    {"SELECT REPLICATE('ab', 3), CONCAT(SPACE(2), '|'), ROUND(2.675, 2), ROUND(1250, -2), "
     "FLOOR(-1.5),"
     " CEILING(1.2)",
     {},
     "ababab|  ||2.68|1300|-2|2"},
    // LIKE: case-insensitive, sets, trailing blanks of the value, escape.
    {"SELECT NurseCode FROM Station..tbNurse WHERE Name LIKE 's%h' OR Name LIKE '[j]ONES'"
     " ORDER BY NurseCode",
     {},
     "N01;n02"},
    {"SELECT NurseCode FROM Station..tbNurse WHERE Name LIKE '[^a-j]%'", {}, "N01"},
    {"SELECT NurseCode FROM Station..tbNurse WHERE Name NOT LIKE ? ORDER BY NurseCode",
     {"%o%"},
     "N01;N03"},
    {"SELECT CASE WHEN '10%' LIKE '10!%' ESCAPE '!' THEN 1 ELSE 0 END,"
     " CASE WHEN '105' LIKE '10!%' ESCAPE '!' THEN 1 ELSE 0 END, CASE WHEN 'a_c' LIKE 'a[_]c'"
     " THEN 1 ELSE 0 END",
     {},
     "1|0|1"},
    // Server clock, workstation, CASE, IIF, alias assignment, brackets, blanks.
    {"SELECT GETDATE(), HOST_NAME()", {}, "2024-03-05 14:30:15|DR-STATION-1"},
    {"SELECT CASE WHEN Shifts IS NULL THEN 'none' WHEN Shifts > 4 THEN 'many' ELSE 'few' END,"
     " IIF(Ward = 'dr', 'D', 'O') FROM Station..tbNurse ORDER BY NurseCode",
     {},
     "many|D;few|D;none|O;many|D"},
    {"SELECT Total = COUNT(*) FROM Station..tbNurse WHERE Ward <> 'OR' AND Shifts != 3", {}, "2"},
    {"SELECT [Name] FROM [Station]..[tbNurse] WHERE [NurseCode] = N'N04'", {}, "Brown"},
    {"  SELECT  Name   FROM   Station..tbNurse -- the nurse\n  WHERE NurseCode = 'N04' ;",
     {},
     "Brown"},
    // A text made by a function compares as a column does: without case or trailing blanks.
    {"SELECT COUNT(*) FROM Station..tbNurse WHERE ISNULL(Ward, 'A') = 'dr'", {}, "3"},
    {"SELECT COUNT(*) FROM Station..tbNurse WHERE RTRIM(Name) = 'smith'", {}, "1"},
    {"SELECT COUNT(*) FROM Station..tbNurse WHERE UPPER(Name) = 'jones '", {}, "1"},
    {"SELECT COUNT(*) FROM Station..tbNurse WHERE ? = LTRIM(Ward)", {"Dr"}, "3"},
    {"SELECT COUNT(*) FROM Station..tbNurse WHERE CONCAT(Ward, '') IN ('dr')", {}, "3"},
    {"SELECT COUNT(*) FROM Station..tbNurse WHERE CONVERT(varchar(5), Ward) = 'Dr'", {}, "3"},
    {"SELECT COUNT(DISTINCT UPPER(Ward)) FROM Station..tbNurse", {}, "2"},
    // x'41' is a column and its alias, as T-SQL reads it.
    {"SELECT NurseCode'41' FROM Station..tbNurse WHERE NurseCode = 'N04'", {}, "N04"},
    // Integer arguments past int overflow as on the server instead of wrapping.
    {"SELECT DATEADD(hour, 9223372036854775807, '2024-01-01')",
     {},
     "ERROR: Arithmetic overflow error converting expression to data type int."},
    {"SELECT DATEADD(hour, ?, '2024-01-01')",
     {qlonglong(2147483648LL)},
     "ERROR: Arithmetic overflow error converting expression to data type int."},
    {"SELECT DATEADD(year, 2147483647, '2024-01-01')",
     {},
     "ERROR: Adding a value to a 'datetime' column caused an overflow."},
    {"SELECT DATEADD(month, -2147483647, '2024-01-01')",
     {},
     "ERROR: Adding a value to a 'datetime' column caused an overflow."},
    {"SELECT DATEADD(ms, 2147483647, '2024-01-01')", {}, "2024-01-25 20:31:23.647"},
    // SUBSTRING's start and length are the server's bigint.
    {"SELECT SUBSTRING('abc', 9223372036854775807, 2), SUBSTRING('abcdef', 3, "
     "9223372036854775807)",
     {},
     "|cdef"},
    {"SELECT SUBSTRING('abc', 1, 9223372036854775808)",
     {},
     "ERROR: Arithmetic overflow error converting expression to data type bigint."},
    {"SELECT SUBSTRING('abcdef', 2147483647, 2147483647), SUBSTRING('abc', -2147483648, 5)",
     {},
     "|"},
    {"SELECT RIGHT('abc', 4294967297)",
     {},
     "ERROR: Arithmetic overflow error converting expression to data type int."},
    {"SELECT REPLICATE('ab', 4294967297)",
     {},
     "ERROR: Arithmetic overflow error converting expression to data type int."},
    {"SELECT CHARINDEX('b', 'abc', 9999999999)",
     {},
     "ERROR: Arithmetic overflow error converting expression to data type int."},
    // A number written past bigint's digits is a decimal: rounding it is a value.
    {"SELECT ROUND(9223372036854775807, -1), ROUND(CAST(9223372036854775807 AS bigint), -1)",
     {},
     "ERROR: Arithmetic overflow error converting expression to data type bigint."},
    // The server's 9223372036854775810, carried as the double nearest it.
    {"SELECT ROUND(9223372036854775807, -1)", {}, "9223372036854775808"},
    {"SELECT ROUND(1.25, 2147483647), ROUND(1.25, 1)", {}, "1.25|1.3"},
    {"SELECT DATEDIFF(ms, '1900-01-01', '2024-01-01')",
     {},
     "ERROR: The datediff function resulted in an overflow. The number of dateparts separating "
     "two date/time instances is too large. Try to use datediff with a less precise datepart."},
    {"SELECT DATEDIFF(day, 9223372036854775807, 0)",
     {},
     "ERROR: Arithmetic overflow error converting expression to data type datetime."},
    // Text builders stop at 8,000 bytes unless their text is of a max type.
    {"SELECT LEN(REPLICATE('ab', 5000)), LEN(REPLICATE(CAST('ab' AS varchar(max)), 5000))",
     {},
     "8000|10000"},
    // CONCAT of 8,000 blanks and 'x' keeps the blanks only.
    {"SELECT LEN(CONCAT(SPACE(9000), 'x')), LEN(REPLACE(REPLICATE('a', 8000), 'a', 'bb'))",
     {},
     "0|8000"},
    {"SELECT LEN(REPLICATE('é', 4001)), LEN(REPLICATE('é', 9000))", {}, "4001|8000"},
    // What used to end the process with an exception inside SQLite is the statement's error.
    {"SELECT LEN(REPLICATE(CAST('x' AS varchar(max)), 2000000000))",
     {},
     "ERROR: string or blob too big"},
};

// The rows share one database and only read from it, so they can run in whatever order or alone
// under a filter. A statement that writes does not belong in this table, because it would change
// what later rows see; the test below keeps its writes together for that reason.
INSTANTIATE_TEST_SUITE_P(Table, TsqlOnRows, ::testing::ValuesIn(resultCases));

// A plain test on the same fixture, so GetParam() must not be called in it. The steps depend on
// each other and on tbLog being empty at the start: the first insert then gets LogId 1, which the
// later statements use. The last step leaves the table empty again.
TEST_F(TsqlOnRows, WritesAndReadsBackTheIdentity)
{
    // A quote, a closing parenthesis, a second statement and a comment mark: if the value were
    // pasted into the SQL text, the insert would break or do something else. Bound as a parameter
    // it must come back unchanged, as the SELECT further down checks.
    const QString value = QStringLiteral("O'Brien'); DROP TABLE x; --");
    // An empty result means that the statement ran to its end and gave no rows; a failure would
    // show as "ERROR: ...". GETDATE() is stored as text in a column without a date type.
    EXPECT_EQ(run("INSERT INTO Station..tbLog (Msg, At) VALUES (?, GETDATE())", {value}), "");
    // A statement of the client is a scope of its own: no insert of it has finished.
    EXPECT_EQ(run("SELECT @@IDENTITY, SCOPE_IDENTITY()", {}), "1|NULL");
    // The text fills the first placeholder and the integer the second. The result is empty whether
    // or not a row matched, so it is the SELECT after it that proves the change.
    EXPECT_EQ(run("UPDATE Station..tbLog SET Msg = CONCAT(Msg, ?) WHERE LogId = ?", {"!", 1}), "");
    // The stored text is the bound value plus the "!" of the update, and the time is the one fixed
    // in SetUp, written without a fraction because its milliseconds are zero.
    EXPECT_EQ(run("SELECT Msg, At FROM Station..tbLog", {}),
              value + QStringLiteral("!|2024-03-05 14:30:15"));
    // Tests two things at once: DELETE without FROM, and a LIKE that ignores case, since the
    // lower-case pattern o'brien% has to match O'Brien. The quote in the pattern is harmless for
    // being bound.
    EXPECT_EQ(run("DELETE Station..tbLog WHERE Msg LIKE ?", {"o'brien%"}), "");
    // The delete answers "" even if its pattern matches nothing, so the count is what shows that
    // the row is gone.
    EXPECT_EQ(run("SELECT COUNT(*) FROM Station..tbLog", {}), "0");
}

// ---------------------------------------------------------------------------------------------
// Statements outside the subset fail, naming the construct.

struct RejectCase
{
    // Compared again after the failure, as the error has to carry this same statement back to its
    // caller.
    const char *tsql;
    // A part of the error's description, looked for with regard to case. Rows give just enough to
    // name the construct, so the rest of the wording can change without touching them; a longer
    // part, such as the one with error 207, holds the hint to the maintainer fixed as well.
    const char *named;
};

// Shows the refused statement beside the row number, where GoogleTest would otherwise print the
// bytes of two pointers.
void PrintTo(const RejectCase &c, std::ostream *os)
{
    *os << c.tsql;
}

// Holds no state: these statements have to fail in the translator, before a database would come
// into play.
class TsqlRejected : public ::testing::TestWithParam<RejectCase>
{
};

// Passes only if translateTsql throws a data::DbError whose text names the construct and which
// carries the statement. It is not enough that SQLite would reject the translation later, since
// then the message would speak of SQL that the caller did not write.
TEST_P(TsqlRejected, FailsNamingTheConstruct)
{
    // Kept for the comparison in the handler: the error must return this text and not a partly
    // translated one.
    const QString tsql = QString::fromUtf8(GetParam().tsql);
    // Only data::DbError is handled. An exception of another type leaves the test body and is
    // reported by GoogleTest as a failure.
    try {
        const QString sql = translateTsql(tsql);
        // Reached only if nothing was thrown. FAIL() records the failure and returns from the
        // test, and the streamed translation shows what the construct was let through as.
        FAIL() << "translated to: " << sql.toStdString();
    } catch (const data::DbError &e) {
        // Streaming the description shows, when this fails, which other reason the translator
        // gave: a statement can be refused for something else than the row is about.
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(GetParam().named)))
            << e.description().toStdString();
        // An exact match, blanks and line breaks included, so that the error can be traced to the
        // place that sent the statement.
        EXPECT_EQ(e.statement(), tsql);
    }
}

// Several rows mark the near side of a border whose far side is accepted elsewhere. A trailing
// semicolon translates, but SELECT 1; SELECT 2 does not. Two plain columns a + b become tsql_add,
// but LTRIM(a) + RTRIM(b) joins texts and is refused. Lengths sit just past the server's bounds or
// well beyond: nvarchar(4001) against 4000, varchar(9000) against 8000, decimal(40, 2) against a
// precision of 38, and decimal(5, 6) has more decimals than digits.
const RejectCase rejectCases[] = {
    {"EXEC Station..spGetNurse ?", "EXEC is not supported"},
    {"DECLARE @n int", "DECLARE"},
    {"SELECT * FROM Station..tbNurse WHERE Name = @name", "Variable @name"},
    {"SELECT 1\nGO", "GO"},
    {"IF EXISTS (SELECT 1 FROM t) SELECT 1", "IF"},
    {"WHILE 1 = 1 SELECT 1", "WHILE"},
    {"MERGE Station..t AS x USING u ON x.a = u.a", "MERGE"},
    {"BEGIN TRAN", "BEGIN"},
    {"SET NOCOUNT ON", "SET statement"},
    {"CREATE TABLE x (a int)", "CREATE"},
    {"SELECT Name + ' ' FROM t", "String concatenation with +"},
    {"SELECT 'Dr. ' + Name FROM t", "String concatenation with +"},
    {"SELECT LTRIM(a) + RTRIM(b) FROM t", "String concatenation with +"},
    {"SELECT ISNULL(a, '') + b FROM t", "String concatenation with +"},
    {"SELECT CONVERT(varchar(10), a) + b FROM t", "String concatenation with +"},
    {"SELECT GETDATE() + 1", "Date arithmetic with +"},
    {"SELECT a FROM t WHERE d > GETDATE() - 7", "Date arithmetic with -"},
    {"SELECT SOUNDEX(Name) FROM t", "Function SOUNDEX()"},
    {"SELECT dbo.fnAge(x) FROM t", "Function FNAGE()"},
    {"SELECT TRY_CONVERT(int, x) FROM t", "Function TRY_CONVERT()"},
    {"SELECT ISNULL(a) FROM t", "Wrong number of arguments for ISNULL()"},
    {"SELECT a FROM t WHERE a ISNULL", "ISNULL without parentheses"},
    {"SELECT TOP (?) Name FROM t", "TOP with a ? parameter"},
    {"SELECT TOP 10 PERCENT Name FROM t", "TOP ... PERCENT"},
    {"SELECT TOP 5 WITH TIES Name FROM t ORDER BY Name", "TOP ... WITH TIES"},
    {"UPDATE TOP (1) t SET a = 1", "UPDATE TOP"},
    {"UPDATE n SET Name = ? FROM Station..tbNurse n JOIN u ON u.a = n.a", "UPDATE ... FROM"},
    {"DELETE n FROM Station..tbNurse n WHERE n.a = 1", "DELETE ... FROM"},
    {"SELECT * INTO #tmp FROM t", "SELECT ... INTO"},
    {"SELECT * FROM #tmp", "Temporary table #tmp"},
    {"SELECT 1; SELECT 2", "More than one statement"},
    {"SELECT 1 SELECT 2", "More than one statement"},
    {"SELECT * FROM Foo..tbX", "Database 'Foo'"},
    {"SELECT * FROM Srv.Station.dbo.tbX", "Four-part name"},
    {"SELECT CONVERT(varchar(10), x, 999) FROM t", "CONVERT style 999"},
    {"SELECT CONVERT(varchar(10), x, ?) FROM t", "CONVERT style that is not a number"},
    {"SELECT CONVERT(uniqueidentifier, x) FROM t", "Conversion to uniqueidentifier"},
    {"SELECT DATEDIFF(fortnight, a, b) FROM t", "Date part fortnight"},
    {"SELECT * FROM t WITH (INDEX(ix))", "Table hint WITH"},
    {"SELECT Name FROM t ORDER BY Name OFFSET 5 ROWS", "OFFSET"},
    {"SELECT * FROM t LIMIT 5", "LIMIT"},
    {"SELECT a || b FROM t", "Operator ||"},
    {"SELECT * FROM a, b WHERE a.x *= b.x", "Operator *="},
    {"SELECT 0x1F", "Binary literal"},
    {"SELECT 'abc", "Unterminated string literal"},
    {"SELECT [abc FROM t", "Unterminated quoted name"},
    {"SELECT (1", "Unbalanced parentheses"},
    {"SELECT 1 /* open", "Unterminated comment"},
    {"SELECT @@TRANCOUNT", "@@TRANCOUNT"},
    {"SELECT Name FROM t WHERE Name COLLATE Latin1_General_CS_AS = ?", "COLLATE"},
    {"SELECT * FROM t FOR XML AUTO", "FOR"},
    {"SELECT x FROM t CROSS APPLY u", "APPLY"},
    {"SELECT CURRENT_USER", "CURRENT_USER"},
    {"SELECT {fn NOW()}", "Unexpected character '{'"},
    // Function names in brackets or quotes pass the same list as bare ones.
    {"SELECT [printf]('%s', a) FROM t", "Function [printf]()"},
    {"SELECT \"randomblob\"(16)", "Function \"randomblob\"()"},
    {"SELECT * FROM [pragma_table_info]('tbX')", "Name pragma_table_info"},
    {"SELECT * FROM pragma_table_info('tbX')", "Name pragma_table_info"},
    // SQLite's own syntax.
    {"INSERT INTO t (a) VALUES (1) ON CONFLICT DO NOTHING", "ON CONFLICT"},
    {"INSERT OR REPLACE INTO t (a) VALUES (1)", "INSERT OR"},
    {"UPDATE OR REPLACE t SET a = 1", "UPDATE OR"},
    {"DELETE FROM t WHERE a = 1 RETURNING a", "RETURNING"},
    {"SELECT a FROM t WHERE a IS ?", "IS between values"},
    {"SELECT a FROM t WHERE a IS NOT b", "IS between values"},
    {"SELECT a FROM t WHERE a IS DISTINCT FROM b", "IS between values"},
    {"SELECT a FROM t ORDER BY a NULLS FIRST", "NULLS FIRST/LAST"},
    {"SELECT a FROM t ORDER BY a DESC NULLS LAST", "NULLS FIRST/LAST"},
    {"SELECT a << 2 FROM t", "Operator <<"},
    {"SELECT a>>2 FROM t", "Operator >>"},
    {"SELECT a->'$.b' FROM t", "Operator ->"},
    {"WITH c AS (SELECT a FROM u) UPDATE t SET a = c.a FROM c", "UPDATE ... FROM"},
    {"SELECT a FROM t WHERE a IN u", "IN without parentheses"},
    {"SELECT ?1", "Numbered placeholder ?1"},
    // Type lengths within the server's bounds.
    {"SELECT CONVERT(varchar(0), a) FROM t", "Length or precision 0 is invalid"},
    {"SELECT CONVERT(varchar(99999999999), a) FROM t",
     "Length or precision 99999999999 is invalid"},
    {"SELECT CAST(a AS varchar(9000)) FROM t", "The size (9000) given to the type 'varchar'"},
    {"SELECT CAST(a AS nvarchar(4001)) FROM t", "The size (4001) given to the type 'nvarchar'"},
    {"SELECT CONVERT(decimal(40, 2), a) FROM t", "The size (40) given to the type 'decimal'"},
    {"SELECT CONVERT(decimal(5, 6), a) FROM t", "The size (6) given to the type 'decimal'"},
    // Forms the server refuses and SQLite answers.
    {"SELECT Ward, COUNT(*) FROM t", "Column Ward outside the GROUP BY and any aggregate"},
    {"SELECT Ward, n.Name FROM t n GROUP BY Ward", "Column n.Name outside the GROUP BY"},
    {"SELECT n.Ward FROM t n GROUP BY Ward HAVING MAX(Shifts) > Shifts",
     "Column Shifts outside the GROUP BY"},
    {"SELECT Ward FROM t GROUP BY Ward ORDER BY Name", "Column Name outside the GROUP BY"},
    {"SELECT *, COUNT(*) FROM t GROUP BY a", "Column * outside the GROUP BY"},
    {"SELECT x.*, COUNT(*) FROM t x", "Column x.* outside the GROUP BY"},
    {"SELECT Shifts * 2 AS Twice FROM t WHERE Twice > 4",
     "Alias Twice of the select list in WHERE is not supported by the embedded database; the "
     "server reads no alias there (error 207)"},
    {"SELECT LEFT(Ward, 1) W, COUNT(*) FROM t GROUP BY W",
     "Alias W of the select list in GROUP BY"},
    {"SELECT Ward AS W, COUNT(*) FROM t GROUP BY Ward HAVING W <> 'x'",
     "Alias W of the select list in HAVING"},
    {"SELECT DISTINCT Ward FROM t ORDER BY Name",
     "ORDER BY Name outside the select list of SELECT DISTINCT is not supported by the embedded "
     "database; the server refuses it (error 145)"},
    {"SELECT DISTINCT UPPER(Ward) FROM t ORDER BY Ward DESC", "ORDER BY Ward outside"},
    {"SELECT a FROM t JOIN u", "JOIN without ON"},
    {"SELECT a FROM t LEFT JOIN u WHERE a = 1", "JOIN without ON"},
    {"SELECT a FROM t INNER JOIN u ON u.a = t.a LEFT OUTER JOIN v", "JOIN without ON"},
    {"SELECT a FROM t NATURAL JOIN u", "NATURAL JOIN"},
    {"SELECT a FROM t NATURAL LEFT JOIN u", "NATURAL JOIN"},
    // SQLite's syntax refused by its own name.
    {"SELECT a FROM t WHERE a GLOB 'x*'", "GLOB is not supported"},
    {"SELECT a FROM t WHERE a NOT REGEXP ?", "REGEXP is not supported"},
    {"SELECT a FROM t WHERE t MATCH 'x'", "MATCH is not supported"},
    {"SELECT a FROM t JOIN u USING (a)", "JOIN ... USING (...) is not supported"},
    {"SELECT a FROM t NOT INDEXED WHERE a = 1", "NOT INDEXED is not supported"},
    {"SELECT a FROM t INDEXED BY ixT WHERE a = 1", "INDEXED BY is not supported"},
};

// A newly supported construct must leave this table when its row is added to one of the others, or
// the two contradict each other.
INSTANTIATE_TEST_SUITE_P(Table, TsqlRejected, ::testing::ValuesIn(rejectCases));

// ---------------------------------------------------------------------------------------------
// Where SQLite would answer differently from the server: the server's answer or error, or a
// refusal naming the construct ("REFUSED: ...") where the server refuses too.

class TsqlServer : public TsqlOnRows
{
};

TEST_P(TsqlServer, AnswersAsTheServerDoes)
{
    const ResultCase &c = GetParam();
    // Assigned on both paths below, and declared outside the try so that one comparison at the end
    // serves them both.
    QString answer;
    // Covers the whole of run(), but what is caught comes from the translation, which is the first
    // thing run() does. No statement has been prepared by then, so the exception leaves none open
    // on the shared connection.
    try {
        answer = run(QString::fromUtf8(c.tsql), c.params);
    } catch (const data::DbError &e) {
        // Takes the whole description, so these rows fix the full wording, hint included, where
        // TsqlRejected looks for a part of it.
        answer = QStringLiteral("REFUSED: ") + e.description();
    }
    // Both sides are UTF-8, so characters such as € and Ĭ in the expected texts compare byte for
    // byte.
    EXPECT_EQ(answer.toStdString(), c.expected);
}

// Makes long parameter values for the 8,000 and 4,000 limits without writing them out. With 5000
// letters in each of two parameters, ? + ? would be 10000 long, and LEN has to give 8000.
QString many(int n, char c)
{
    return QString(n, QLatin1Char(c));
}

// The middle of the refusal messages, with its leading blank. It is a plain pointer, so the left
// side of a + has to be a std::string already: two character pointers cannot be added.
const char *const unsupported = " is not supported by the embedded database";
// The constants from here to the tables are written before them because objects in one source file
// are initialized in order, and the rows copy these strings. This one answers 2147483647 + 1, and
// also 46341 * 46341, which is 2147488281: the smallest square past the int range.
const std::string intOverflow = "ERROR: Arithmetic overflow error converting expression to data "
                                "type int.";
// For results past 64 bits, where SQLite by itself would go on with a float.
// CAST(9223372036854775807 AS bigint) + 1 gives this error, while the bare literal plus 1 does
// not: written without a cast, the number makes the sum a decimal, and 9223372036854775808 is
// expected.
const std::string bigintOverflow = "ERROR: Arithmetic overflow error converting expression to "
                                   "data type bigint.";
// SQLite answers NULL here, so this shows that the division went through a helper. It holds for /,
// for % and for decimals. A NULL dividend comes first, though: Shifts / 0 for the nurse whose
// Shifts is NULL expects NULL and no error.
const std::string divideByZero = "ERROR: Divide by zero error encountered.";
// Leaves the value out, as the text of a parameter must not end up in a message. A number too
// large for an int, such as '3000000000', has a message of its own that is written out in its row.
const std::string conversionToInt = "ERROR: Conversion failed when converting the varchar value "
                                    "to data type int.";
// The range ends at 214,748.3647, so 200000 * 2 is already too much. It applies after rounding to
// four places: 214748.36475 becomes 214748.3648 and is refused, while 214748.3647 converts.
const std::string smallmoneyOverflow = "ERROR: Arithmetic overflow error converting expression "
                                       "to data type smallmoney.";
// The range ends at 922,337,203,685,477.5807. Adding 1 to 922337203685477 passes it, but
// multiplying that amount by 1.5 does not fail, since the result is then a decimal and no longer
// money.
const std::string moneyOverflow = "ERROR: Arithmetic overflow error converting expression to data "
                                  "type money.";
// For a negative length, written or bound, in LEFT and SUBSTRING; RIGHT has a wording of its own.
// A negative start is no error: SUBSTRING('abc', -1, 3) is expected to give "a".
const std::string leftLength = "ERROR: Invalid length parameter passed to the LEFT or SUBSTRING "
                               "function.";

const std::vector<ResultCase> serverCases = {
    // SQLite's own tables, pragmas, row ids and syntax: no names or forms of the server.
    {"SELECT * FROM pragma_database_list",
     {},
     std::string("REFUSED: Name pragma_database_list") + unsupported},
    {"SELECT name FROM sqlite_master",
     {},
     std::string("REFUSED: Name sqlite_master") + unsupported},
    {"SELECT sql FROM Station..sqlite_schema",
     {},
     std::string("REFUSED: Name sqlite_schema") + unsupported},
    {"SELECT * FROM [sqlite_temp_master]",
     {},
     std::string("REFUSED: Name sqlite_temp_master") + unsupported},
    {"SELECT rowid FROM Station..tbNurse",
     {},
     std::string("REFUSED: Column rowid") + unsupported + "; name the key column"},
    {"SELECT n._rowid_ FROM Station..tbNurse n",
     {},
     std::string("REFUSED: Column _rowid_") + unsupported + "; name the key column"},
    {"SELECT NurseCode FROM Station..tbNurse WHERE [oid] = 1",
     {},
     std::string("REFUSED: Column oid") + unsupported + "; name the key column"},
    {"SELECT NurseCode FROM Station..tbNurse WHERE Shifts NOT NULL",
     {},
     std::string("REFUSED: expr NOT NULL") + unsupported + "; use IS NOT NULL"},
    {"SELECT NurseCode FROM Station..tbNurse WHERE Shifts NOTNULL",
     {},
     std::string("REFUSED: expr NOTNULL") + unsupported + "; use IS NOT NULL"},
    {"SELECT NurseCode FROM Station..tbNurse UNION VALUES ('x')",
     {},
     std::string("REFUSED: UNION VALUES (...)") + unsupported},
    {"SELECT 1 UNION ALL VALUES (2)",
     {},
     std::string("REFUSED: UNION ALL VALUES (...)") + unsupported},
    {"SELECT * FROM (VALUES (1)) v",
     {},
     std::string("REFUSED: VALUES outside INSERT ... VALUES") + unsupported},
    {"SELECT COUNT(*) FROM Station..tbNurse WHERE Shifts IS NOT NULL OR NOT NULL IS NULL", {}, "3"},
    // LEFT, RIGHT and SUBSTRING: a negative length is an error, a long one the whole text.
    {"SELECT LEFT('abc', -1)", {}, leftLength},
    {"SELECT LEFT('abc', ?)", {-1}, leftLength},
    {"SELECT SUBSTRING('abc', 1, -1)", {}, leftLength},
    {"SELECT RIGHT('abc', -1)",
     {},
     "ERROR: Invalid length parameter passed to the right function."},
    {"SELECT LEFT('abc', 10), RIGHT('abc', 10), SUBSTRING('abc', 2, 10), LEFT(?, ?), LEFT(NULL, 2)",
     {"abc", 10},
     "abc|abc|bc|abc|NULL"},
    // Integer arithmetic overflows instead of turning into a float.
    {"SELECT 2147483647 + 1", {}, intOverflow},
    {"SELECT 46341 * 46341", {}, intOverflow},
    {"SELECT -2147483647 - COUNT(*) FROM Station..tbNurse", {}, intOverflow},
    {"SELECT CAST(2147483647 AS bigint) + 1, 2147483647 - 1, 1 + ?",
     {qlonglong(3000000000LL)},
     "2147483648|2147483646|3000000001"},
    {"SELECT CAST(9223372036854775807 AS bigint) + 1", {}, bigintOverflow},
    {"SELECT Shifts * CAST(9223372036854775807 AS bigint) FROM Station..tbNurse WHERE NurseCode = "
     "'N01'",
     {},
     bigintOverflow},
    {"SELECT ? - 1", {qlonglong(std::numeric_limits<qint64>::min())}, bigintOverflow},
    // Division: by zero an error (never NULL); integers divide into integers.
    {"SELECT 7 / 2, -7 / 2, 7 % 3, 7.0 / 2, Shifts / 2, Shifts % 3 FROM Station..tbNurse WHERE "
     "NurseCode = 'N01'",
     {},
     "3|-3|1|3.5|2|2"},
    {"SELECT Shifts / 0 FROM Station..tbNurse WHERE NurseCode = 'N01'", {}, divideByZero},
    {"SELECT 1 / ?", {0}, divideByZero},
    {"SELECT 1.5 / ?", {0.0}, divideByZero},
    {"SELECT 5 % ?", {0}, divideByZero},
    {"SELECT Shifts / ?, ? / 4.0 FROM Station..tbNurse WHERE NurseCode = 'N03'",
     {0, 10},
     "NULL|2.5"},
    // A text beside a number is read as that number; two texts are joined.
    {"SELECT ? + 1, ? * 2, ? + ?", {"12", " 2 ", "12", "3"}, "13|4|123"},
    {"SELECT ? + 1",
     {"1.5"},
     "ERROR: Conversion failed when converting the varchar value to data type int."},
    {"SELECT LEN(? + ?)", {many(5000, 'a'), many(5000, 'b')}, "8000"},
    // CAST to decimal: a value that does not fit is the overflow error.
    {"SELECT CAST(99.994 AS decimal(4,2)), CAST(-12 AS decimal(2,0)), CONVERT(decimal(5,2), ?)",
     {"123.456"},
     "99.99|-12|123.46"},
    {"SELECT CAST(123.45 AS decimal(4,2))",
     {},
     "ERROR: Arithmetic overflow error converting numeric to data type numeric."},
    {"SELECT CAST(12345 AS decimal(5,1))",
     {},
     "ERROR: Arithmetic overflow error converting int to data type numeric."},
    {"SELECT CAST(? AS decimal(4,2))",
     {"99.995"},
     "ERROR: Arithmetic overflow error converting varchar to data type numeric."},
    // CONCAT stops at 8,000 bytes, at 4,000 characters with an nvarchar, never with a max type.
    {"SELECT LEN(CONCAT(REPLICATE('a', 5000), REPLICATE('b', 5000)))", {}, "8000"},
    {"SELECT LEN(CONCAT(N'x', REPLICATE('a', 5000))), LEN(CONCAT(CAST('x' AS nvarchar(10)), ?))",
     {many(5000, 'a')},
     "4000|4000"},
    {"SELECT LEN(CONCAT(CAST('a' AS varchar(max)), REPLICATE('b', 8000)))", {}, "8001"},
    // datetime keeps its milliseconds in steps of .000, .003 and .007.
    {"SELECT CAST('2024-03-05 08:09:10.251' AS datetime), CONVERT(datetime, '2024-03-05 "
     "23:59:59.999')",
     {},
     "2024-03-05 08:09:10.250|2024-03-06 00:00:00"},
    {"SELECT CONVERT(varchar(23), CAST(? AS datetime), 121), CONVERT(varchar(23), ?, 121)",
     {"2024-03-05 08:09:10.005", "2024-03-05 08:09:10.994"},
     "2024-03-05 08:09:10.007|2024-03-05 08:09:10.994"},
    {"SELECT DATEADD(ms, 1, '2024-03-05 08:09:10'), DATEADD(ms, 2, '2024-03-05 08:09:10'), "
     "DATEPART(ms, ?)",
     {"2024-03-05 08:09:10.998"},
     "2024-03-05 08:09:10|2024-03-05 08:09:10.003|998"},
    {"SELECT CASE WHEN CAST(? AS datetime) = CAST(? AS datetime) THEN 1 ELSE 0 END, CASE WHEN "
     "CAST(? AS datetime) < ? THEN 1 ELSE 0 END",
     {"2024-03-05 08:09:10.001", "2024-03-05 08:09:10", "2024-03-05 08:09:10.004",
      "2024-03-05 08:09:10.004"},
     "1|0"},
    // CASE ... END and a scalar subquery compare without regard to case, as a column does.
    {"SELECT COUNT(*) FROM Station..tbNurse WHERE CASE WHEN Shifts > 4 THEN Ward ELSE 'x' END = "
     "'dr'",
     {},
     "2"},
    {"SELECT CASE WHEN IIF(1 = 1, 'Yes', 'No') = 'YES ' THEN 1 ELSE 0 END", {}, "1"},
    {"SELECT COUNT(*) FROM Station..tbNurse WHERE (SELECT Name FROM Station..tbNurse WHERE "
     "NurseCode = 'n02') = 'jones'",
     {},
     "4"},
    {"SELECT COUNT(*) FROM Station..tbNurse WHERE 'GARCIA' = (SELECT LastName FROM "
     "Patient_Data..tbPatient WHERE PatientNo = 'P1') AND (SELECT LastName FROM "
     "Patient_Data..tbPatient WHERE PatientNo = 'P2') IN ('LEE')",
     {},
     "4"},
};

// Rows where the server answers otherwise than SQLite would.
std::string refused(const char *what, const char *hint)
{
    // Puts a refusal together as the translator words it: refused("TRUE", "use 1 or 0") is
    // "REFUSED: TRUE is not supported by the embedded database; use 1 or 0". Starting from a
    // std::string is what makes the additions after it legal. Refusals without a hint, or with
    // another sentence, are written out in their rows.
    return std::string("REFUSED: ") + what + unsupported + "; " + hint;
}
// Expected where a comparison stands in the place of a value, as in SELECT 1 = 1. SQLite would
// answer 1 there, while T-SQL has no value for the truth of a condition.
const char *const compareHint = "compare only in WHERE, HAVING, ON, CASE WHEN or IIF";
// The reverse of the case above: a bare value where a condition belongs, as in WHERE Shifts or
// CASE WHEN 1. SQLite would take nonzero as true.
const char *const conditionHint = "write a condition, as Flag = 1";

// Money becomes an int rounded, a decimal cut: 2.5 gives 3 and 2. A money quotient is cut to four
// places: 12.5 / 3 is 4.1666. AVG(Amt) for the first four rows of tbTill is (10 + 2.55 + 25) / 3 =
// 12.5166, the NULL left out of the sum and the count. For rows 1 and 7, Amt + Txt is 20 and
// 3.6667, so the average is 11.8333. The two largest amounts overflow in the running sum, although
// their average would fit.
const std::vector<ResultCase> serverAnswers = {
    // Money and decimals are exact: sums, comparisons and quotients as the server's.
    {"SELECT CASE WHEN 0.1 + 0.2 = 0.3 THEN 1 ELSE 0 END, CASE WHEN CAST(0.1 AS money) + CAST(0.2 "
     "AS money) = 0.3 THEN 1 ELSE 0 END, 0.1 + 0.2",
     {},
     "1|1|0.3"},
    {"SELECT SUM(Amount), CASE WHEN SUM(Amount) = 10.8 THEN 1 ELSE 0 END, CASE WHEN SUM(Amount) "
     "> 10.8 THEN 1 ELSE 0 END FROM Station..tbBill",
     {},
     "10.8|1|0"},
    {"SELECT SUM(Amount) OVER (ORDER BY BillId), Amount * 1.12, Amount - 0.1 FROM Station..tbBill",
     {},
     "10.5|11.76|10.4;10.6|0.112|0;10.8|0.224|0.1"},
    {"SELECT ISNULL(SUM(Amount), 0) FROM Station..tbBill WHERE BillId > 3", {}, "0"},
    {"SELECT 3000000000 / 7, 2.0 / 3, 1 / 3.0, CAST(10 AS money) / 3, CAST(1 AS decimal(10, 2)) / "
     "3, 5.5 % 2",
     {},
     "428571428.571428|0.666666|0.333333|3.3333|0.333333|1.5"},
    {"SELECT 9223372036854775807 + 1, 2147483648 * 2, CAST(0.3 AS money) * CAST(0.5 AS money)",
     {},
     "9223372036854775808|4294967296|0.15"},
    {"SELECT ? + 0.2, ? * 3, ? / 4.0", {0.1, 0.1, 1}, "0.3|0.3|0.25"},
    // Money becomes a whole number rounded, a decimal truncated; a money column rounds too, by
    // its declared type (tbBill's first Amount is 10.50).
    {"SELECT CAST(CAST(2.5 AS money) AS int), CAST(CAST(-2.5 AS money) AS int), CAST(2.5 AS int), "
     "CONVERT(smallint, CAST(1.5 AS money) * 3), CAST(CAST(-0.5 AS money) AS bigint), "
     "CAST(CAST(2.4999 AS money) AS tinyint)",
     {},
     "3|-3|2|5|-1|2"},
    {"SELECT CAST(Amount AS int), CONVERT(bigint, b.Amount), (SELECT CAST(Amount AS smallint) "
     "FROM Station..tbNurse WHERE NurseCode = 'N01'), CAST(BillId + 0.5 AS int) FROM "
     "Station..tbBill b WHERE BillId = 1",
     {},
     "11|11|11|1"},
    {"SELECT CAST(x AS int) FROM (SELECT 10.5 AS x) d", {}, "10"},
    {"SELECT CAST(CAST(3000000000 AS money) AS int)", {}, intOverflow},
    // A text becomes money with a currency sign and thousands separators; a decimal takes
    // neither.
    {"SELECT CAST('1,234.56' AS money), CAST('$12' AS money), CONVERT(money, ' -$1,000.5 '), "
     "CAST(N'€7' AS money), CAST('$-3' AS money), CAST('1,2,3' AS money)",
     {},
     "1234.56|12|-1000.5|7|-3|123"},
    {"SELECT CAST('1,234.56' AS decimal(10, 2))",
     {},
     "ERROR: Error converting data type varchar to numeric."},
    {"SELECT CAST(? AS money)", {"12,"}, "ERROR: Cannot convert a char value to money."},
    {"SELECT CAST(? AS money)", {",12"}, "ERROR: Cannot convert a char value to money."},
    {"SELECT CAST(? AS money)", {"$$12"}, "ERROR: Cannot convert a char value to money."},
    {"SELECT CAST(? AS money)", {"1.2,5"}, "ERROR: Cannot convert a char value to money."},
    // smallmoney holds -214,748.3648 to 214,748.3647 after rounding; money down to
    // -922,337,203,685,477.5808.
    {"SELECT CAST(214748.3647 AS smallmoney), CAST(? AS smallmoney), CAST('$1,234.5' AS "
     "smallmoney), CAST(? AS money)",
     {-214748.3648, "-922337203685477.5808"},
     "214748.3647|-214748.3648|1234.5|-922337203685477.6"},
    {"SELECT CAST(214748.36475 AS smallmoney)", {}, smallmoneyOverflow},
    {"SELECT CAST('1,234,567.891' AS smallmoney)", {}, smallmoneyOverflow},
    {"SELECT CONVERT(smallmoney, ?)", {-214748.36485}, smallmoneyOverflow},
    {"SELECT CAST(? AS money)",
     {"-922337203685477.5809"},
     "ERROR: Arithmetic overflow error converting expression to data type money."},
    // Money written as text takes the style: 0 two places, 1 commas and two places, 2 and 126
    // four places; a money column by its declared type. A decimal keeps its digits.
    {"SELECT CONVERT(varchar, CAST(1234.5 AS money), 1), CONVERT(varchar, CAST(1234.5 AS money), "
     "2), CONVERT(varchar, CAST(1234.5678 AS money), 0), CONVERT(varchar, CAST(0 AS money)), "
     "CAST(CAST(-1234567.895 AS money) AS varchar(12)), CONVERT(nvarchar(20), "
     "CAST(-12345.678 AS smallmoney) * 10, 1), CONVERT(char(10), CAST(? AS money), 126), "
     "CONVERT(varchar, 1234.5, 1), CONVERT(varchar, CAST(NULL AS money), 1)",
     {"7"},
     "1,234.50|1234.5000|1234.57|0.00|-1234567.90|-123,456.78|7.0000    |1234.5|NULL"},
    {"SELECT CONVERT(varchar, Amount, 1), CAST(b.Amount AS varchar(5)) FROM Station..tbBill b "
     "WHERE BillId = 1",
     {},
     "10.50|10.50"},
    {"SELECT CONVERT(varchar(6), CAST(1234.5 AS money))",
     {},
     "ERROR: Arithmetic overflow error converting expression to data type varchar."},
    {"SELECT CAST(CAST(1234.5 AS money) AS nchar(6))",
     {},
     "ERROR: Arithmetic overflow error converting expression to data type nvarchar."},
    // Money keeps its range: arithmetic, ROUND and SUM past it are the server's error 8115, for
    // money the statement makes and for money columns (tbLedger's Amount and Fee), alone or in
    // an expression. Beside a decimal or a float money is no longer money.
    {"SELECT CAST(922337203685477 AS money) + 1", {}, moneyOverflow},
    {"SELECT CAST(900000000000000 AS money) * 2", {}, moneyOverflow},
    {"SELECT CAST(-922337203685477 AS money) - 1", {}, moneyOverflow},
    {"SELECT CAST(922337203685477 AS money) / CAST(0.5 AS money)", {}, moneyOverflow},
    {"SELECT CAST(200000 AS smallmoney) * 2", {}, smallmoneyOverflow},
    {"SELECT ROUND(CAST(922337203685477.5 AS money), 0)", {}, moneyOverflow},
    {"SELECT ROUND(CAST(-922337203685477 AS money), -1)", {}, moneyOverflow},
    {"SELECT Amount * Qty FROM Station..tbLedger WHERE LedgerId = 1", {}, moneyOverflow},
    {"SELECT Amount + l.Amount FROM Station..tbLedger l WHERE LedgerId = 2", {}, moneyOverflow},
    {"SELECT (Qty + 1) * Amount FROM Station..tbLedger WHERE LedgerId = 1", {}, moneyOverflow},
    {"SELECT Fee * 2 FROM Station..tbLedger WHERE LedgerId = 1", {}, smallmoneyOverflow},
    {"SELECT SUM(Amount) FROM Station..tbLedger", {}, moneyOverflow},
    {"SELECT ISNULL(SUM(Amount * Qty), 0) FROM Station..tbLedger WHERE LedgerId > 1",
     {},
     moneyOverflow},
    {"SELECT ROUND(Amount, -1) FROM Station..tbLedger WHERE LedgerId = 2", {}, moneyOverflow},
    {"SELECT CONVERT(varchar, CAST(922337203685477 AS money) + CAST(0.5807 AS money), 2), "
     "CAST(922337203685477 AS money) * 1.5, CAST(922337203685477 AS money) * 2e0, "
     "ROUND(CAST(922337203685477 AS money), -3), SUM(Amount) FROM Station..tbLedger WHERE "
     "LedgerId > 2",
     {},
     "922337203685477.5807|1383505805528215.5|1844674407370954|922337203685000|37.5"},
    // The ends of the range convert, written as numbers too (carried as the doubles nearest
    // them).
    {"SELECT CONVERT(varchar, CAST(922337203685477.5807 AS money), 2), CONVERT(varchar, "
     "CAST(-922337203685477.5808 AS money), 2), CONVERT(varchar(30), "
     "CAST('922337203685477.5807' AS money), 1)",
     {},
     "922337203685477.5807|-922337203685477.5808|922,337,203,685,477.58"},
    // Money columns keep four places: a quotient cut, a whole amount divided as money.
    {"SELECT Amount / Qty, Amount * Amount, Fee / 7, CONVERT(varchar, Amount * Qty, 1) FROM "
     "Station..tbLedger WHERE LedgerId > 2 ORDER BY LedgerId",
     {},
     "4.1666|156.25|-0.4285|37.50;6.25|625|0|100.00"},
    // A text compared with money becomes money ('$10' is 10, '1,5' is 15); beside a text column
    // it stays a text.
    {"SELECT LedgerId FROM Station..tbLedger WHERE Amount < '1,5' OR Note = '$10'", {}, "1;3"},
    {"SELECT LedgerId FROM Station..tbLedger l WHERE l.Amount BETWEEN '$10' AND '$30' AND "
     "Amount IN ('$25', '12.50') OR '€900,000,000,000,000' = Amount",
     {},
     "1;3;4"},
    {"SELECT CASE WHEN CAST(12 AS money) = '$12' THEN 1 ELSE 0 END, CASE WHEN CAST(12 AS money) "
     "> '1,5' THEN 1 ELSE 0 END, CASE WHEN 1 = 0 THEN CAST(1 AS money) ELSE '$5' END",
     {},
     "1|0|5"},
    {"SELECT CASE WHEN CAST(12 AS money) = 'abc' THEN 1 ELSE 0 END",
     {},
     "ERROR: Cannot convert a char value to money."},
    // Money written as a literal is money ($12.50); a text beside money, money too: in COALESCE,
    // CASE and UNION beside a money column (tbNurse's Pay), in arithmetic (a + is then no
    // concatenation), compared with money the statement makes (a text column's '$10'), and ''
    // is 0.00; 'abc' and a number with an exponent are no money. STATION.tbNurse is the table
    // of STATION..tbNurse here.
    {"SELECT $10, $12.345 * 2, -$.5, CONVERT(varchar, $1234.5, 1), CASE WHEN Amount = $12.50 THEN "
     "1 ELSE 0 END, Amount / $3 FROM Station..tbLedger WHERE LedgerId = 3",
     {},
     "10|24.69|-0.5|1,234.50|1|4.1666"},
    {"SELECT $922337203685477 + 1", {}, moneyOverflow},
    {"SELECT NurseCode, COALESCE(Pay, '$3'), CASE WHEN Pay > 20 THEN '1,000' ELSE Pay END, "
     "COALESCE(NurseCode, '$3') FROM Station..tbNurse ORDER BY NurseCode",
     {},
     "N01|12.5|12.5|N01;n02|3|NULL|n02;N03|0|0|N03;N04|25|1000|N04"},
    {"SELECT COALESCE(Pay, 'abc') FROM Station..tbNurse",
     {},
     "ERROR: Cannot convert a char value to money."},
    {"SELECT Amount FROM Station..tbLedger WHERE LedgerId = 3 UNION ALL SELECT '$2' UNION SELECT "
     "'' ORDER BY 1",
     {},
     "0;2;12.5"},
    {"SELECT Pay FROM Station..tbNurse UNION ALL SELECT 'abc'",
     {},
     "ERROR: Cannot convert a char value to money."},
    {"SELECT Amount + '$1', Amount * '1,5', '$1' + Fee, CAST(2 AS money) + '3', Amount / '$3' "
     "FROM Station..tbLedger WHERE LedgerId = 3",
     {},
     "13.5|187.5|-2|5|4.1666"},
    {"SELECT Note + '$1' FROM Station..tbLedger WHERE LedgerId = 1", {}, "$10$1"},
    {"SELECT LedgerId FROM Station..tbLedger WHERE Note = CAST(10 AS money) AND ? BETWEEN CAST(9 "
     "AS smallmoney) AND $11",
     {"$10.00"},
     "1"},
    {"SELECT NurseCode FROM Station..tbNurse WHERE Name = CAST(10 AS money)",
     {},
     "ERROR: Cannot convert a char value to money."},
    {"SELECT LedgerId FROM Station..tbLedger WHERE Amount > '1e1'",
     {},
     "ERROR: Cannot convert a char value to money."},
    {"SELECT NurseCode FROM Station..tbNurse WHERE Pay = '' AND Ward <> '  '", {}, "N03"},
    {"SELECT NurseCode FROM STATION.tbNurse WHERE Pay > '$10' ORDER BY NurseCode", {}, "N01;N04"},
    // Beside money a text is money: a text column's '10.00' or '$10', a parameter's "$1" and
    // "1,5", and a text among COALESCE's arguments, so a + beside it adds; '' is 0.00, 'abc' no
    // money. Beside an int a text stays an int, and COALESCE(Txt, '') + ... a concatenation.
    // tbTill: Amt MONEY, Txt a text column.
    {"SELECT Amt - Txt, Txt * Amt, Txt + Amt, Amt / Txt FROM Station..tbTill WHERE TillId = 1",
     {},
     "0|100|20|1"},
    {"SELECT Txt + Amt, Amt / Txt FROM Station..tbTill WHERE TillId = 2", {}, "NULL|NULL"},
    {"SELECT Amt + Txt FROM Station..tbTill WHERE TillId = 4", {}, "25"},
    {"SELECT Amt + Txt FROM Station..tbTill WHERE TillId = 3",
     {},
     "ERROR: Cannot convert a char value to money."},
    {"SELECT TillId + Txt FROM Station..tbTill WHERE TillId = 1", {}, conversionToInt},
    {"SELECT Amt + ?, ? * Amt, CAST(1 AS money) + ?, Amt - ? FROM Station..tbTill WHERE TillId = 1",
     {"$1", "1,5", "$2", 2},
     "11|150|3|8"},
    {"SELECT Fee + ? FROM Station..tbLedger WHERE LedgerId = 3", {"$300000"}, smallmoneyOverflow},
    {"SELECT COALESCE(Amt, '$7') + 1, COALESCE(Amt, '1,5') + TillId FROM Station..tbTill WHERE "
     "TillId < 3 ORDER BY TillId",
     {},
     "11|11;8|17"},
    {"SELECT COALESCE(Txt, '$7') + 1 FROM Station..tbTill WHERE TillId = 1", {}, conversionToInt},
    {"SELECT COALESCE(Txt, '') + Txt FROM Station..tbTill",
     {},
     refused("String concatenation with +", "use CONCAT(...)")},
    // A subquery's string compared with money is money too.
    {"SELECT TillId FROM Station..tbTill WHERE Amt IN (SELECT '$25' UNION SELECT '1,0') OR Amt "
     "= (SELECT '$2.55') ORDER BY TillId",
     {},
     "1;3;4"},
    // AVG of money is money: its running sum keeps money's range, and the average four places.
    {"SELECT AVG(Amt) FROM Station..tbTill WHERE TillId > 4", {}, moneyOverflow},
    {"SELECT AVG(Amt), (SELECT AVG(Amount) FROM Station..tbBill) FROM Station..tbTill WHERE "
     "TillId < 5",
     {},
     "12.5166|3.6"},
    {"SELECT AVG(Txt) FROM Station..tbTill WHERE TillId = 3",
     {},
     "ERROR: Operand data type varchar is invalid for avg operator."},
    // A text column beside money makes money, as the server's types rank: a quotient and an
    // average keep four places, CONVERT writes money's styles, a string compared with it is
    // money, and a text beside it (or beside money and a parameter) is read as money.
    {"SELECT (Amt + Txt) / Qty, CONVERT(varchar(30), Amt + Txt, 2), CONVERT(varchar(30), Amt + "
     "Txt, 0) FROM Station..tbTill WHERE TillId = 1",
     {},
     "6.6666|20.0000|20.00"},
    {"SELECT AVG(Amt + Txt) FROM Station..tbTill WHERE TillId IN (1, 7)", {}, "11.8333"},
    {"SELECT TillId FROM Station..tbTill WHERE TillId IN (1, 4) AND Amt + Txt = '$20'", {}, "1"},
    {"SELECT Amt + ? + ?, Amt + Txt + ? FROM Station..tbTill WHERE TillId = 1",
     {"$1", "$2", "$1"},
     "13|21"},
    // NULLIF compares its second argument converted to the first's type: to money beside money.
    // Beside a text column it is left as it is, in the column's collation.
    {"SELECT NULLIF(Amt, Txt), NULLIF(Amt, ?), NULLIF(Amt, '$10'), NULLIF(Amt, '10'), "
     "NULLIF(Txt, '') FROM Station..tbTill WHERE TillId = 1",
     {"$10"},
     "NULL|NULL|NULL|NULL|10.00"},
    {"SELECT NULLIF(Amt, Txt), NULLIF(CAST(Amt AS money), Txt) FROM Station..tbTill WHERE "
     "TillId = 4",
     {},
     "25|25"},
    {"SELECT NULLIF(Amt, Txt) FROM Station..tbTill WHERE TillId = 3",
     {},
     "ERROR: Cannot convert a char value to money."},
    {"SELECT NULLIF(Ward, 'dr'), NULLIF(Name, ''), NULLIF(MAX(Pay), '$25') FROM "
     "Station..tbNurse WHERE NurseCode = 'N01' GROUP BY Ward, Name",
     {},
     "NULL|Smith  |12.5"},
    // SUM and AVG refuse a text column whatever it holds (error 8117); a money column's ''
    // (the server's 0.00) counts.
    {"SELECT SUM(Txt) FROM Station..tbTill WHERE TillId = 1",
     {},
     "ERROR: Operand data type varchar is invalid for sum operator."},
    {"SELECT AVG(Txt) FROM Station..tbTill WHERE TillId = 1",
     {},
     "ERROR: Operand data type varchar is invalid for avg operator."},
    {"SELECT SUM(Amt), AVG(Amt) FROM Station..tbTill WHERE TillId IN (1, 8)", {}, "10|5"},
    // Money has the styles 0, 1, 2 and 126 only (error 281).
    {"SELECT CONVERT(varchar, CAST(1234.5 AS money), 3)",
     {},
     "REFUSED: 3 is not a valid style number when converting from money to a character string."},
    {"SELECT CONVERT(nvarchar, CAST(1 AS smallmoney) * 2, 127)",
     {},
     "REFUSED: 127 is not a valid style number when converting from smallmoney to a character "
     "string."},
    {"SELECT CONVERT(varchar, Amount, 100) FROM Station..tbLedger",
     {},
     "ERROR: 100 is not a valid style number when converting from money to a character string."},
    {"SELECT CONVERT(char(10), Fee, 21) FROM Station..tbLedger WHERE LedgerId = 3",
     {},
     "ERROR: 21 is not a valid style number when converting from smallmoney to a character "
     "string."},
    // ORDER BY takes an alias alone, never inside an expression; GROUP BY needs a column.
    {"SELECT Shifts AS s FROM Station..tbNurse WHERE Shifts IS NOT NULL ORDER BY s DESC",
     {},
     "7;5;3"},
    {"SELECT Shifts AS s FROM Station..tbNurse ORDER BY s + 1",
     {},
     refused("Alias s of the select list in an ORDER BY expression",
             "the server reads no alias there (error 207): repeat the expression")},
    {"SELECT Shifts AS s FROM Station..tbNurse ORDER BY -s",
     {},
     refused("Alias s of the select list in an ORDER BY expression",
             "the server reads no alias there (error 207): repeat the expression")},
    {"SELECT Shifts AS s FROM Station..tbNurse ORDER BY CASE WHEN s IS NULL THEN 1 ELSE 0 END, s",
     {},
     refused("Alias s of the select list in an ORDER BY expression",
             "the server reads no alias there (error 207): repeat the expression")},
    {"SELECT UPPER(RTRIM(Ward)) AS Ward, COUNT(*) FROM Station..tbNurse GROUP BY Ward ORDER BY "
     "UPPER(Ward), 2",
     {},
     "DR|3;OR|1"},
    {"SELECT Ward, COUNT(*) FROM Station..tbNurse GROUP BY 1",
     {},
     refused("GROUP BY 1 without a column",
             "the server refuses it (error 164): group by a column or an expression of one")},
    {"SELECT COUNT(*) FROM Station..tbNurse GROUP BY Ward, ?",
     {"x"},
     refused("GROUP BY ? without a column",
             "the server refuses it (error 164): group by a column or an expression of one")},
    // A parenthesised GROUP BY item groups its column; a correlated subquery groups by columns
    // of its own.
    {"SELECT UPPER(RTRIM(Ward)), COUNT(*) FROM Station..tbNurse n GROUP BY (n.Ward), (Shifts + 1) "
     "HAVING Shifts + 1 > 4 ORDER BY (Ward)",
     {},
     "DR|1;DR|1"},
    {"SELECT (SELECT COUNT(*) FROM Patient_Data..tbPatient p GROUP BY n.Ward) FROM "
     "Station..tbNurse n",
     {},
     refused("GROUP BY n.Ward without a column of its own SELECT",
             "the server refuses it (error 164): group by a column or an expression of one")},
    {"SELECT COUNT(*) FROM Station..tbNurse n WHERE EXISTS (SELECT 1 FROM Patient_Data..tbPatient "
     "p GROUP BY p.NurseCode, CONCAT(n.Ward, p.LastName))",
     {},
     refused("Outer column n.Ward in GROUP BY",
             "group by the columns of its own SELECT: the outer column is one value there")},
    {"SELECT COUNT(*) FROM Station..tbNurse n WHERE EXISTS (SELECT n.Ward FROM Station..tbNurse n "
     "GROUP BY n.Ward HAVING COUNT(*) > 2)",
     {},
     "4"},
    // A float is binary on the server too.
    {"SELECT 0.1e0 + 0.2e0, 1e0 / 3", {}, "0.30000000000000004|0.3333333333333333"},
    {"SELECT 1.5 / 0", {}, divideByZero},
    {"SELECT ? + 1.5", {"x"}, "ERROR: Error converting data type varchar to numeric."},
    // Every comparison of texts follows the collation: case and trailing blanks do not count.
    {"SELECT CASE WHEN 'abc' = 'ABC' THEN 1 ELSE 0 END, CASE WHEN 'abc' = 'abc   ' THEN 1 ELSE 0 "
     "END, CASE WHEN 'a' > 'B' THEN 1 ELSE 0 END, CASE WHEN 'b' BETWEEN 'A' AND 'C' THEN 1 ELSE 0 "
     "END, CASE WHEN N'é' = N'É' THEN 1 ELSE 0 END",
     {},
     "1|1|0|1|1"},
    {"SELECT COUNT(*) FROM Station..tbNurse WHERE ? = 'Y'", {"y"}, "4"},
    {"SELECT CASE WHEN ? IN ('A', 'B') THEN 1 ELSE 0 END, NULLIF('abc', 'ABC'), CASE ? WHEN 'X' "
     "THEN 1 ELSE 0 END",
     {"a", "x"},
     "1|NULL|1"},
    // A date written as text is converted before it is compared with a stored date.
    {"SELECT NurseCode FROM Station..tbNurse WHERE HireDate > '2024-1-1' ORDER BY NurseCode",
     {},
     "n02;N03;N04"},
    {"SELECT NurseCode FROM Station..tbNurse WHERE HireDate = '2024-02-29 00:00:00' OR HireDate "
     "BETWEEN '5 Mar 2023' AND '2023-12-31 23:00' ORDER BY NurseCode",
     {},
     "N01;N03"},
    {"SELECT CASE WHEN GETDATE() > ? THEN 1 ELSE 0 END",
     {"tomorrow"},
     "ERROR: Conversion failed when converting date and/or time from character string."},
    {"SELECT CAST('2024-03-05 08:09:10.0015' AS datetime)",
     {},
     "ERROR: Conversion failed when converting date and/or time from character string."},
    // DATEDIFF and DATEPART read a text as datetime2; datetime2 keeps seven digits.
    {"SELECT DATEDIFF(ms, '2024-03-05 08:09:10.001', '2024-03-05 08:09:10.002'), DATEPART(ms, "
     "'2024-03-05 08:09:10.998'), CAST('2024-03-05 08:09:10.1234567' AS datetime2), CAST('5 Mar "
     "2024' AS date)",
     {},
     "1|998|2024-03-05 08:09:10.1234567|2024-03-05"},
    // A text keeps its form whatever the style; a date column takes the style.
    {"SELECT CAST(? AS varchar(30)), CONVERT(varchar(10), ?, 101), CONVERT(varchar(10), HireDate, "
     "101) FROM Station..tbNurse WHERE NurseCode = 'N01'",
     {"2024-03-05 14:30:00", "2024-03-05"},
     "2024-03-05 14:30:00|2024-03-05|12/31/2023"},
    // Integers: int stays int through ABS, negation, CASE and a parameter beside it.
    {"SELECT ABS(-2147483647 - 1)", {}, intOverflow},
    {"SELECT -(-2147483647 - 1)", {}, intOverflow},
    {"SELECT CASE WHEN Shifts > 4 THEN 2147483647 ELSE 0 END + 2147483647 FROM Station..tbNurse "
     "WHERE NurseCode = 'N01'",
     {},
     intOverflow},
    {"SELECT 2147483647 + ?", {1}, intOverflow},
    {"SELECT ROUND(748.58, -3)",
     {},
     "ERROR: Arithmetic overflow error converting expression to data type numeric."},
    {"SELECT CAST(1e300 AS decimal(10, 2))",
     {},
     "ERROR: Arithmetic overflow error converting float to data type numeric."},
    {"SELECT 1e308 * 10",
     {},
     "ERROR: Arithmetic overflow error converting expression to data type float."},
    {"SELECT CAST(40000 AS smallint)",
     {},
     "ERROR: Arithmetic overflow error for data type smallint."},
    {"SELECT CAST('3000000000' AS int)",
     {},
     "ERROR: The conversion of the varchar value overflowed an int column."},
    // Conversions.
    {"SELECT CAST(123456 AS varchar(3)), CAST(-5 AS char(1)), CAST(? AS varchar(1))",
     {2.0},
     "*|*|2"},
    {"SELECT CAST(1.5 AS varchar(2))",
     {},
     "ERROR: Arithmetic overflow error converting numeric to data type varchar."},
    {"SELECT CAST(1 AS TEXT)", {}, refused("Conversion to TEXT", "use varchar(max)")},
    {"SELECT ISNULL(CAST(NULL AS varchar(2)), 'abcdef')", {}, "ab"},
    {"SELECT CASE WHEN Shifts > 4 THEN 'a' ELSE 1 END FROM Station..tbNurse WHERE NurseCode = "
     "'N01'",
     {},
     "ERROR: Conversion failed when converting the varchar value to data type int."},
    {"SELECT CHAR(300), CHAR(-1), CHAR(65), CHAR(128), NCHAR(300)", {}, "NULL|NULL|A|€|Ĭ"},
    // nvarchar holds 4,000 characters, varchar 8,000 of the server's one-byte characters.
    {"SELECT LEN(REPLICATE(N'ab', 3000)), LEN(REPLICATE(N'x', 5000)), LEN(REPLACE(REPLICATE(N'a', "
     "4000), 'a', 'bb'))",
     {},
     "4000|4000|4000"},
    // The members of a UNION and the arguments of COALESCE take the highest type: a text beside
    // an int is converted to int.
    {"SELECT 1 UNION SELECT 'a'", {}, conversionToInt},
    {"SELECT 'a' UNION ALL SELECT 1", {}, conversionToInt},
    {"SELECT COALESCE(NULL, 'a', 1)", {}, conversionToInt},
    {"SELECT '1' UNION SELECT 1", {}, "1"},
    {"SELECT 2 UNION ALL SELECT '3' UNION ALL SELECT 4.5 ORDER BY 1", {}, "2;3;4.5"},
    {"SELECT CASE WHEN COALESCE(NULL, '07', 1) = 7 THEN 1 ELSE 0 END, COALESCE(Name, 'x') FROM "
     "Station..tbNurse WHERE NurseCode = 'N04'",
     {},
     "1|Brown"},
    // A UNION drops the rows the collation makes equal.
    {"SELECT COUNT(*) FROM (SELECT 'a' AS x UNION SELECT 'A') u", {}, "1"},
    {"SELECT COUNT(*) FROM (SELECT 'a ' AS x UNION SELECT ?) u", {"a"}, "1"},
    {"SELECT COUNT(*) FROM (SELECT 'a' AS x UNION ALL SELECT 'A') u", {}, "2"},
    {"SELECT COUNT(*) FROM (SELECT Ward FROM Station..tbNurse UNION SELECT 'DR') u", {}, "2"},
    // Characters and conversions as the server answers them.
    {"SELECT ASCII('€'), ASCII('A'), ASCII(''), UNICODE('€'), ASCII(CHAR(150)), ASCII(N'Ā')",
     {},
     "128|65|NULL|8364|150|63"},
    {"SELECT CAST('5-' AS int)", {}, conversionToInt},
    {"SELECT CAST('2024-02-30' AS datetime)",
     {},
     "ERROR: The conversion of a varchar data type to a datetime data type resulted in an "
     "out-of-range value."},
    {"SELECT CAST(1e10 AS int)",
     {},
     "ERROR: Arithmetic overflow error converting float to data type int."},
    // What the server refuses and answers.
    {"SELECT UPPER(RTRIM(Ward)) AS W, COUNT(*) FROM Station..tbNurse GROUP BY UPPER(RTRIM(Ward)) "
     "ORDER BY W",
     {},
     "DR|3;OR|1"},
    {"SELECT COUNT(*), MAX(n.Name) FROM Station..tbNurse n WHERE n.Shifts > 4 HAVING COUNT(*) > 1 "
     "ORDER BY COUNT(*)",
     {},
     "2|Smith  "},
    {"SELECT DISTINCT n.Ward AS W FROM Station..tbNurse n WHERE n.Ward = 'OR' ORDER BY W, 1, Ward",
     {},
     "OR"},
    {"SELECT COUNT(*) FROM Station..tbNurse n CROSS JOIN Patient_Data..tbPatient p", {}, "12"},
    {"SELECT Name AS Name FROM Station..tbNurse WHERE Name = 'brown' GROUP BY Name", {}, "Brown"},
    // SQLite's forms the server refuses.
    {"SELECT 1 = 1", {}, refused("Comparison = as a value", compareHint)},
    {"SELECT 'abc' LIKE 'A%'", {}, refused("LIKE as a value", compareHint)},
    {"SELECT Shifts > 3 FROM Station..tbNurse",
     {},
     refused("Comparison > as a value", compareHint)},
    {"SELECT EXISTS (SELECT 1 FROM Station..tbNurse)",
     {},
     refused("EXISTS as a value", compareHint)},
    {"SELECT NurseCode FROM Station..tbNurse WHERE Shifts",
     {},
     refused("WHERE with a value in place of a condition", conditionHint)},
    {"SELECT NurseCode FROM Station..tbNurse WHERE NOT Shifts",
     {},
     refused("NOT with a value in place of a condition", conditionHint)},
    {"SELECT CASE WHEN 1 THEN 'a' END",
     {},
     refused("WHEN with a value in place of a condition", conditionHint)},
    {"SELECT IIF(1, 'a', 'b')",
     {},
     refused("IIF with a value in place of a condition", conditionHint)},
    {"SELECT TRUE, FALSE", {}, refused("TRUE", "use 1 or 0")},
    {"SELECT NurseCode FROM Station..tbNurse WHERE (NurseCode, Ward) = ('N01', 'DR')",
     {},
     refused("Row values (a, b, ...)", "compare each value on its own")},
    {"SELECT NurseCode FROM Station..tbNurse WHERE NurseCode IN ()",
     {},
     refused("IN ()", "an empty list matches nothing")},
    {"SELECT like('a%', 'abc')", {}, refused("Function LIKE()", "use value LIKE pattern")},
    {"SELECT NurseCode FROM Station..tbNurse WHERE Shifts > ALL (SELECT Shifts FROM "
     "Station..tbNurse WHERE Ward = 'OR')",
     {},
     refused("> ALL (...)", "compare with MAX(...) or MIN(...) of the subquery, or use EXISTS")},
    {"SELECT NurseCode FROM Station..tbNurse WHERE Shifts > ANY (SELECT 1)",
     {},
     refused("> ANY (...)", "compare with MAX(...) or MIN(...) of the subquery, or use EXISTS")},
    // Conditions where the server takes them keep working.
    {"SELECT COUNT(*) FROM Station..tbNurse WHERE NOT (Shifts > 4 OR Shifts IS NULL) AND Ward "
     "NOT LIKE 'x%' AND Shifts NOT BETWEEN 4 AND 6 AND Ward NOT IN ('OR') AND EXISTS (SELECT 1)",
     {},
     "1"},
    {"SELECT SUM(CASE WHEN Ward = 'dr' THEN 1 ELSE 0 END), IIF(COUNT(*) > 3, 'many', 'few') FROM "
     "Station..tbNurse n JOIN Patient_Data..tbPatient p ON p.NurseCode = n.NurseCode AND "
     "p.PatientNo <> 'P9' HAVING COUNT(*) > 1",
     {},
     "2|few"},
};

// Two instantiations of one test need different prefixes, since the prefix is the first part of
// the test's name. This one appears as Table/TsqlServer.
INSTANTIATE_TEST_SUITE_P(Table, TsqlServer, ::testing::ValuesIn(serverCases));
// Appears as Answers/TsqlServer, a suite apart with its own set-up, so the database is built anew
// and neither table can disturb the other.
INSTANTIATE_TEST_SUITE_P(Answers, TsqlServer, ::testing::ValuesIn(serverAnswers));

// A translator that calls itself for each open parenthesis would use up the stack on a long enough
// statement and end the process, which no handler can catch. The depth therefore has to be checked
// on the way down, so that the outcome is an ordinary data::DbError.
TEST(TsqlNesting, IsRefusedPastAFixedDepthLongBeforeTheStackRunsOut)
{
    // Builds a valid statement, nested(2) being SELECT ((1)). Its parentheses balance, so depth is
    // the one thing in it that can be refused.
    const auto nested = [](int depth) {
        return QStringLiteral("SELECT ") + QString(depth, QLatin1Char('(')) + QLatin1Char('1')
            + QString(depth, QLatin1Char(')'));
    };
    // The deepest nesting still accepted. Paired with 65 below it fixes the limit from both sides,
    // so a shift by one in either direction fails.
    EXPECT_NO_THROW(translateTsql(nested(64)));
    // 65 is the first depth past the limit. The two large ones show that the refusal comes early:
    // with a check made only after the recursion, 200000 levels could run out of stack before
    // reaching it.
    for (int depth : {65, 6000, 200000}) {
        // Inside the loop, so that the exception from one depth does not end the run before the
        // next is tried.
        try {
            translateTsql(nested(depth));
            // ADD_FAILURE and not FAIL, which would return from the test and leave the remaining
            // depths untried. The depth is streamed because the statement itself would be far too
            // long to print.
            ADD_FAILURE() << depth << " levels translated";
        } catch (const data::DbError &e) {
            // The wording ties the refusal to the limit. Without this check a data::DbError for
            // another reason, such as unbalanced parentheses, would pass too. The number in the
            // text has to change together with the limit and the depths tried here.
            EXPECT_TRUE(e.description().contains(QStringLiteral("Nesting deeper than 64")));
        }
    }
}

} // namespace
