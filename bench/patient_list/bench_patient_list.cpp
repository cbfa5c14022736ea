// The patient list's search on a large hospital: 50,000 admissions, 2,000 of them in the
// delivery room. Compares the time from the search call to a filled, coloured mshflexList with
// executing the same stored procedure alone through the data API (ratio grid / procedure).
#include "bench/support/window_bench.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "shell/frmSearch.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// admissionCount must be a multiple of stationCount, because the fixture puts each admission whose
// index divides by their quotient into the delivery room. Here that is every 25th, which gives
// 2,000. With 3,000 the quotient would round down to 16 and give 3,125 rows, and both row checks
// would fail.
constexpr int admissionCount = 50000;
constexpr int stationCount = 2000;

// Built on the first call and kept until the process ends. All rows go in within one transaction,
// which avoids a commit for each of the 100,000 patient and admission inserts.
database::Fixture &hospital()
{
    static database::Fixture *db = [] {
        auto *fixture = new database::Fixture;
        data::Connection &c = fixture->connection();
        c.beginTrans();
        c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, "
                                 "RoomClassID) VALUES ('DR-1', 'DR', 'B')"));
        // Forty ward rooms are spread over the stations W0 to W7, five rooms to each. They hold
        // the admissions that the search has to leave out.
        for (int room = 0; room < 40; ++room)
            c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, "
                                     "RoomClassID) VALUES (?, ?, 'C')"),
                      {QStringLiteral("W-%1").arg(room), QStringLiteral("W%1").arg(room % 8)});
        const QDateTime admitted(QDate(2024, 1, 1), QTime(8, 0));
        for (int i = 0; i < admissionCount; ++i) {
            // Padding with zeros gives numbers of equal length, from H000000 to H049999, so text
            // order is also numeric order.
            const QString hosp = QStringLiteral("H%1").arg(i, 6, 10, QLatin1Char('0'));
            c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, "
                                     "FirstName, MiddleName) VALUES (?, ?, ?, ?)"),
                      {hosp, QStringLiteral("LAST%1").arg(i % 997),
                       QStringLiteral("FIRST%1").arg(i), QStringLiteral("M")});
            const bool inStation = i % (admissionCount / stationCount) == 0;
            c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, "
                                     "RoomID, AdmDate, BillingDate, CashBasis, CashBasisRemarks) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("A%1").arg(i, 7, 10, QLatin1Char('0')), hosp,
                       inStation ? QStringLiteral("DR-1") : QStringLiteral("W-%1").arg(i % 40),
                       admitted.addSecs(i * 60),
                       i % 7 == 0 ? QVariant(admitted.addDays(3)) : QVariant(), i % 5 == 0 ? 1 : 0,
                       QStringLiteral("CASH BASIS")});
        }
        c.commitTrans();
        return fixture;
    }();
    return *db;
}

void BM_ProcedureAlone(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    for (auto _ : state) {
        const data::Recordset rs = c.call(QStringLiteral("STATION..sp_Get_DR_PatientList"),
                                          {QStringLiteral("A"), QString(), QString(), QString()});
        // Both benchmarks check for the same 2,000 admissions, so the ratio compares equal
        // results. The count includes the admissions with a billing date.
        if (rs.recordCount() != stationCount)
            state.SkipWithError("unexpected row count");
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

// The window is sized and shown before the loop, so opening it is not timed. Each iteration runs
// the search again on the same window, and the list has to be replaced, not extended, to pass the
// check.
void BM_SearchToFilledGrid(benchmark::State &state)
{
    core::app().SqlConnection = &hospital().connection();
    shell::frmSearch &list = widgets::instance<shell::frmSearch>();
    list.resize(1280, 800);
    list.show();
    for (auto _ : state) {
        list.Command1_Click();
        // The extra row is the heading, so 2,001 rows are expected.
        if (list.mshflexList->rows() != stationCount + 1)
            state.SkipWithError("unexpected grid rows");
        benchmark::DoNotOptimize(list.mshflexList->rows());
    }
}

} // namespace

int main(int argc, char **argv)
{
    const auto prepare = [] {
        hospital(); // built once, outside the timings
        std::printf("sp_Get_DR_PatientList over %d admissions, %d of them in the delivery room\n",
                    admissionCount, stationCount);
    };
    // The target ratio is 1.5, which leaves half of the procedure's own time for filling and
    // colouring the grid.
    const benchsupport::Comparison search {"BM_SearchToFilledGrid",
                                           BM_SearchToFilledGrid,
                                           "BM_ProcedureAlone",
                                           BM_ProcedureAlone,
                                           1.50,
                                           benchmark::kMillisecond};
    return benchsupport::runWithWindows(argc, argv, prepare, search);
}
