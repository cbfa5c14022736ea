// The laboratory table of one admission: 5,000 results over 30 days (40 exams in 6 sections).
// Compares Load_Results into the grid with calling and reading the two procedures it calls
// through Connection::call alone (ratio Load_Results / reads).
#include "bench/support/window_bench.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "results/lab_tabular.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The inserted data and the table size that BM_LoadResults expects both come from these numbers,
// so they change together. resultCount has to be large enough for each exam, section and day to
// occur at least once, or the size check fails.
constexpr int resultCount = 5000;
constexpr int dayCount = 30;
constexpr int examCount = 40;
constexpr int sectionCount = 6;
const QString admission = QStringLiteral("A-BENCH");

// The lambda runs on the first call only, so both benchmarks read the same rows. The fixture is
// not deleted, which keeps its connection valid until the process ends.
database::Fixture &hospital()
{
    static database::Fixture *db = [] {
        auto *fixture = new database::Fixture;
        data::Connection &c = fixture->connection();
        c.beginTrans();
        const QDateTime first(QDate(2024, 3, 1), QTime(6, 0));
        for (int i = 0; i < resultCount; ++i) {
            // Result 47 becomes exam 7 with code 107 in section 1, request R4, slip CS1, dated 18
            // March at 06:00:01. Exam and day repeat together after 120 results, and the added
            // seconds then keep their times apart.
            const int exam = i % examCount;
            c.execute(QStringLiteral("INSERT INTO LABORATORY..tbLabResult (RequestNum, IDNum, "
                                     "LabExamID, LabExam, SectionName, ChargeSlip, ResultDate, "
                                     "NormalValue, Result) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("R%1").arg(i / 10), admission, QString::number(100 + exam),
                       QStringLiteral("EXAM %1").arg(exam),
                       QStringLiteral("SECTION %1").arg(exam % sectionCount),
                       QStringLiteral("CS%1").arg(i / 40),
                       first.addSecs(qint64(i % dayCount) * 86400 + (i / dayCount) % 600),
                       QStringLiteral("1-10"), QString::number(i % 97)});
        }
        c.commitTrans();
        return fixture;
    }();
    return *db;
}

void BM_ProceduresAlone(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    for (auto _ : state) {
        // Counting the valid fields makes the baseline read each value of both recordsets, not
        // just run the calls.
        int fields = 0;
        for (const char *procedure : {"STATION..sp_Nurse_GetPatient_LabResult_MaxCol",
                                      "STATION..sp_Nurse_GetPatient_LabResult_NormalValues"})
            for (data::Recordset rs = c.call(QString::fromLatin1(procedure), {admission});
                 !rs.eof(); rs.moveNext())
                for (int f = 0; f < rs.fieldCount(); ++f)
                    fields += rs.field(f).isValid();
        benchmark::DoNotOptimize(fields);
    }
}

void BM_LoadResults(benchmark::State &state)
{
    core::app().SqlConnection = &hospital().connection();
    widgets::FlexGrid grid;
    results::clsLaboratoryTabularFormat table;
    table.AdmissionNumber = admission;
    for (auto _ : state) {
        table.Load_Results(grid);
        // One heading row, 6 section rows and 40 exam rows make 47, and 30 days plus 3 make 33
        // columns. The grid is reused, so rows left over from the previous load would also be
        // caught here.
        if (grid.rows() != 1 + sectionCount + examCount || grid.cols() != dayCount + 3)
            state.SkipWithError("unexpected table");
        benchmark::DoNotOptimize(grid.rows());
    }
}

} // namespace

int main(int argc, char **argv)
{
    const auto prepare = [] {
        hospital();
        std::printf("laboratory table: %d results, %d days, %d exams, %d sections\n", resultCount,
                    dayCount, examCount, sectionCount);
    };
    const benchsupport::Comparison load {
        "BM_LoadResults",   BM_LoadResults, "BM_ProceduresAlone",
        BM_ProceduresAlone, 2.00,           benchmark::kMillisecond};
    return benchsupport::runWithWindows(argc, argv, prepare, load);
}
