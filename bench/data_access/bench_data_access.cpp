// Cost of the data-access layer over the embedded database: a rights check through
// Connection::open against the bare SQLite call, a cold translation, the result alert poll
// over a million request rows, and the money arithmetic of an admission's bill lines. Ends with
// the rights check's ratio to the bare call.
#include "bench/support/interleaved_ratio.h"
#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "database/tsql_translator.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace database;

namespace {

// Both the loader and BM_RightsCheck use this count, so every key looked up belongs to a loaded
// user.
constexpr int userCount = 2000;
constexpr int requestCount = 1000000;
constexpr int billLineCount = 20000;
// Divides the bill lines into 20000 / 50 = 400 admissions and is also the count BM_BillArithmetic
// expects for each. The line count must stay a multiple of it, or the lines left over would form
// an admission that is never asked for.
constexpr int linesPerAdmission = 50;

const QString rightsSql
    = QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?");
const QString pollSql = QStringLiteral("SELECT TOP 1 1 FROM STATION..tbNurseCommunicationFile "
                                       "WHERE StationID = ? AND ResultStatus = ?");

// Pads to five digits, so 7 becomes N00007. Loading and lookup both build their keys here and so
// cannot drift apart.
QString employee(int i)
{
    return QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Gives 2400000B for 0 and 2400399B for 399, the last admission. The result is bytes, ready to
// bind in the loader; BM_BillArithmetic turns it into a QString for its parameter.
QByteArray admissionOf(int i)
{
    return QByteArray::number(2400000 + i) + 'B';
}

// Stops the process on an error, so no benchmark runs if the transaction or the statistics fail.
void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::abort();
    }
}

// One database for every benchmark, filled once through the raw handle (fast bulk load).
struct Data
{
    // Declared before the connection on purpose of order: members are destroyed in reverse, so the
    // connection is closed before its folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<data::Connection> connection;
    // Borrowed from the connection's backend; it is not closed here and must not be used after the
    // connection has gone.
    sqlite3 *db = nullptr;

    Data()
    {
        connection = openEmbedded(dir.path());
        db = embeddedBackend(*connection)->handle();
        // All three loads share one transaction; committing each of the million inserts separately
        // would make the set-up very slow.
        exec(db, "BEGIN");
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO STATION.tbNurseUserRights (EmployeeID, EmployeeRights) "
                           "VALUES (?, ?)",
                           -1, &stmt, nullptr);
        for (int i = 0; i < userCount; ++i) {
            const QByteArray id = employee(i).toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy, needed because id is gone at the
            // end of this pass. The rights text below is a literal that outlives the statement, so
            // SQLITE_STATIC spares the copy.
            sqlite3_bind_text(stmt, 1, id.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, "|1|3|4|9|10|16", -1, SQLITE_STATIC);
            sqlite3_step(stmt);
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        // A million processed requests of many stations; a handful of released results for DR.
        sqlite3_prepare_v2(db,
                           "INSERT INTO STATION.tbNurseCommunicationFile "
                           "(RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, "
                           "ResultStatus) VALUES (?, ?, 'LB', 'CBC', ?, 'X', ?)",
                           -1, &stmt, nullptr);
        static const char *stations[] = {"DR", "ER", "W2", "W3", "ICU", "OR", "NUR", "PED"};
        for (int i = 0; i < requestCount; ++i) {
            const QByteArray number = QByteArray::number(i);
            sqlite3_bind_text(stmt, 1, number.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, number.constData(), -1, SQLITE_TRANSIENT);
            // The remainder picks one of the eight stations in turn, so each gets 125,000
            // requests. The 8 must follow the length of the array.
            sqlite3_bind_text(stmt, 3, stations[i % 8], -1, SQLITE_STATIC);
            // Exactly one row gets R: i = 999992, and 999992 % 8 = 0 makes it a DR row. It is the
            // last of DR's rows, so a search in load order would pass all the others before
            // reaching it. Another number of stations would need another offset to keep it with
            // DR.
            sqlite3_bind_text(stmt, 4, i == requestCount - 8 ? "R" : "A", -1, SQLITE_STATIC);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        // Bill lines of 400 admissions, 50 each, with amounts of cents.
        sqlite3_prepare_v2(db,
                           "INSERT INTO BILLING.tbBillDailyBill (IDNum, ItemID, Quantity, Amount) "
                           "VALUES (?, 'CBC', ?, ?)",
                           -1, &stmt, nullptr);
        for (int i = 0; i < billLineCount; ++i) {
            // Whole-number division keeps an admission's lines together: 0 to 49 go to the first,
            // 50 to 99 to the second.
            const QByteArray admission = admissionOf(i / linesPerAdmission);
            sqlite3_bind_text(stmt, 1, admission.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(stmt, 2, 1 + i % 3);
            // Amounts run from 1.25 to 91.24 in steps of one cent and start again after 9,000
            // lines.
            sqlite3_bind_double(stmt, 3, (125 + i % 9000) / 100.0);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        exec(db, "COMMIT");
        // Comes after the load so that the statistics SQLite's planner uses describe the filled
        // tables; only the STATION database is analysed.
        exec(db, "ANALYZE STATION");
    }
};

// The first call does the whole load, and later calls return the same object. main makes that
// first call, before any benchmark starts.
Data &fixtureData()
{
    static Data d;
    return d;
}

void BM_RightsCheck_Connection(benchmark::State &state)
{
    data::Connection &c = *fixtureData().connection;
    int i = 0;
    for (auto _ : state) {
        // The key moves on to the next user each time and wraps after 2,000, so one repeated
        // lookup is not all that is measured.
        data::Recordset rs = c.open(rightsSql, {employee(i++ % userCount)});
        benchmark::DoNotOptimize(rs.field(0));
    }
    // Set after the loop, so asking for the query plan is not timed. The label shows how SQLite
    // reaches the row.
    state.SetLabel(
        embeddedBackend(c)->queryPlan(rightsSql).join(QStringLiteral("; ")).toStdString());
}

void BM_RightsCheck_RawSqlite(benchmark::State &state)
{
    sqlite3 *db = fixtureData().db;
    sqlite3_stmt *stmt = nullptr;
    // Prepared once, outside the loop, so the baseline is only bind, step and read. The persistent
    // flag tells SQLite that the statement will be kept and reused many times.
    sqlite3_prepare_v3(db,
                       "SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = ?",
                       -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    int i = 0;
    for (auto _ : state) {
        // The same work a caller needs: the key in, the text out.
        const QByteArray id = employee(i++ % userCount).toUtf8();
        sqlite3_bind_text(stmt, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        // The text is copied into the QString before the reset below, because SQLite's column
        // pointer is no longer valid after it. If no row is found the string stays empty.
        QString rights;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            rights = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                                       sqlite3_column_bytes(stmt, 0));
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(rights);
    }
    sqlite3_finalize(stmt);
}

// Twenty lines of the kind the windows send: joins across databases, ISNULL, CONVERT, TOP.
const QString twentyLines = QStringLiteral(
    "SELECT TOP 50 P.IDNum, P.HospNum,\n"
    "       ISNULL(M.LastName, '') AS LastName,\n"
    "       ISNULL(M.FirstName, '') AS FirstName,\n"
    "       ISNULL(M.MiddleName, '') AS MiddleName,\n"
    "       CONVERT(varchar(10), P.AdmDate, 101) AS AdmDate,\n"
    "       CONVERT(varchar(10), P.DcrDate, 101) AS DcrDate,\n"
    "       CONVERT(varchar(10), P.BillingDate, 101) AS BillingDate,\n"
    "       ISNULL(P2.OKeyDR, 0) AS CashBasis,\n"
    "       CASE WHEN ISNULL(P2.OKeyDR, 0) = 0 THEN 'CASH BASIS' ELSE '' END AS Legend,\n"
    "       R.RoomClassID, R.RoomRate, ISNULL(C.Company, '') AS Company\n"
    "FROM PATIENT_DATA..tbPatient P\n"
    "INNER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum\n"
    "LEFT OUTER JOIN PATIENT_DATA..tbPatient2 P2 ON P2.IDNum = P.IDNum\n"
    "LEFT OUTER JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID\n"
    "LEFT OUTER JOIN BUILD_FILE..tbCoCompany C ON C.AccountNum = P.AccountNum\n"
    "WHERE R.StationID = ?\n"
    "  AND M.LastName LIKE ?\n"
    "  AND P.DcrDate IS NULL\n"
    "ORDER BY M.LastName, M.FirstName");

// Works on the text alone, with no connection; main reports this time against its own target.
void BM_ColdTranslation(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(translateTsql(twentyLines));
}
BENCHMARK(BM_ColdTranslation);

// The same statement run with the cache off: translation, prepare and run every time.
void BM_TwentyLines_Uncached(benchmark::State &state)
{
    EmbeddedBackend *backend = embeddedBackend(*fixtureData().connection);
    // The backend is shared by all the benchmarks, so the cache must be switched on again after
    // the loop or the later ones would be timed without it.
    backend->setCacheEnabled(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(fixtureData().connection->open(
            twentyLines, {QStringLiteral("DR"), QStringLiteral("S%")}));
    backend->setCacheEnabled(true);
}
BENCHMARK(BM_TwentyLines_Uncached);

// Sends the same statement and parameters as the uncached run, so the gap between the two is what
// the cache saves.
void BM_TwentyLines_Cached(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(fixtureData().connection->open(
            twentyLines, {QStringLiteral("DR"), QStringLiteral("S%")}));
}
BENCHMARK(BM_TwentyLines_Cached);

void BM_ResultAlertPoll(benchmark::State &state)
{
    data::Connection &c = *fixtureData().connection;
    for (auto _ : state) {
        data::Recordset rs = c.open(pollSql, {QStringLiteral("DR"), QStringLiteral("R")});
        // The loader's single released DR result has to turn up. Without this check a poll that
        // finds nothing could pass for a fast one.
        if (rs.eof())
            state.SkipWithError("the released result was not found");
        benchmark::DoNotOptimize(rs);
    }
    state.SetLabel(embeddedBackend(c)->queryPlan(pollSql).join(QStringLiteral("; ")).toStdString());
}
BENCHMARK(BM_ResultAlertPoll);

// An admission's 50 bill lines through the money arithmetic: a money column by a number column,
// beside a parameter, divided by one (the quotient reads the hint).
const QString billSql = QStringLiteral(
    "SELECT SUM(Amount * Quantity), SUM(Amount - ?), SUM(Amount / ?), COUNT(*) FROM "
    "BILLING..tbBillDailyBill WHERE IDNum = ?");

void BM_BillArithmetic(benchmark::State &state)
{
    data::Connection &c = *fixtureData().connection;
    int i = 0;
    for (auto _ : state) {
        // The values follow the question marks in billSql: 1 is subtracted from the amounts, 4
        // divides them, and the last names the admission. The remainder takes the 400 admissions
        // in turn.
        data::Recordset rs = c.open(
            billSql,
            {1, 4, QString::fromLatin1(admissionOf(i++ % (billLineCount / linesPerAdmission)))});
        // A sum without GROUP BY returns one row even when no line matches, so the count in field
        // 3, not the end-of-set test, is what catches an admission without its 50 lines.
        if (rs.eof() || rs.field(3).toInt() != linesPerAdmission)
            state.SkipWithError("the admission's lines were not summed");
        benchmark::DoNotOptimize(rs);
    }
}
BENCHMARK(BM_BillArithmetic);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    fixtureData(); // load outside the timings
    // The rights-check pair is handed over here instead of being registered with BENCHMARK like
    // the others. The last value is the target ratio, 1.50.
    benchsupport::Comparison rightsCheck {"BM_RightsCheck_Connection", BM_RightsCheck_Connection,
                                          "BM_RightsCheck_RawSqlite", BM_RightsCheck_RawSqlite,
                                          1.50};
    return benchsupport::run(argc, argv, rightsCheck, [](const benchsupport::Times &times) {
        // The entry is missing when the benchmark did not run, for example because a filter left
        // it out; nothing is printed then. Times are in nanoseconds, the library's default unit,
        // so 42,000 prints as 42.0 us.
        const auto cold = times.find("BM_ColdTranslation");
        if (cold != times.end())
            std::printf("\nCold translation of a 20-line statement: %.1f us (target < 50 us)\n",
                        cold->second / 1000.0);
    });
}
