// The workspace's initialisation against large catalogues: 3,000 laboratory exams and 500 rows
// in every other catalogue. Compares the whole initialisation (report list, order and profile
// grids, settings, the four sorted pick lists) with reading the same catalogues through the
// data API alone (ratio initialisation / reads).
#include "bench/support/window_bench.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/check_list_box.h"
#include "workspace/exam_catalogues.h"
#include "workspace/frmFinal.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int laboratoryCount = 3000;
constexpr int otherCount = 500;

// Built on the first call and never deleted, so the connection stays valid for windows and
// application state that still point to it while the program ends.
database::Fixture &hospital()
{
    static database::Fixture *db = [] {
        auto *fixture = new database::Fixture;
        data::Connection &c = fixture->connection();
        // One transaction holds all 4,501 inserts, so the set-up does not commit row by row.
        c.beginTrans();
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (HospitalID, Company) "
                                 "VALUES (1, 'BENCH HOSPITAL')"));
        // 7919 shares no factor with 3000, so the descriptions are all different but arrive
        // unsorted: rows 0, 1 and 2 get 0, 1919 and 838. That leaves real work for a sorted list.
        // Every tenth exam is marked 'N', which makes 300 uncommon ones.
        for (int i = 0; i < laboratoryCount; ++i)
            c.execute(QStringLiteral("INSERT INTO STATION..LaboratoryExams (Code, Description, "
                                     "sectioncode, Status, Common) VALUES (?, ?, ?, 'A', ?)"),
                      {QString::number(1000 + i % 9000),
                       QStringLiteral("LAB EXAM %1").arg(i * 7919 % laboratoryCount),
                       QStringLiteral("S%1").arg(i % 30), i % 10 == 0 ? "N" : "Y"});
        // The table name is put into the text because a placeholder can only stand for a value. 37
        // and 500 share no factor either, so these descriptions are also distinct and out of
        // order.
        for (const char *table : {"STATION..XrayExams", "STATION..UltraExams"})
            for (int i = 0; i < otherCount; ++i)
                c.execute(QStringLiteral("INSERT INTO %1 (Code, Description, Status, Common) "
                                         "VALUES (?, ?, 'A', 'Y')")
                              .arg(QLatin1String(table)),
                          {QString::number(i), QStringLiteral("EXAM %1").arg(i * 37 % otherCount)});
        // The 500 departments share ten revenue codes, D0 to D9, fifty to each.
        for (int i = 0; i < otherCount; ++i)
            c.execute(QStringLiteral(
                          "INSERT INTO STATION..OtherExams (ItemName, RevenueID) VALUES (?, ?)"),
                      {QStringLiteral("DEPARTMENT %1").arg(i), QStringLiteral("D%1").arg(i % 10)});
        c.commitTrans();
        return fixture;
    }();
    return *db;
}

// The same catalogues read through the data API, lines built, nothing shown.
void BM_CataloguesAlone(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    for (auto _ : state) {
        int lines = 0;
        // Catalogues without commonOnly are passed over. The line total has no other use than to
        // keep the reads from being optimised away.
        for (const workspace::ExamCatalogue &catalogue : workspace::examCatalogues())
            if (catalogue.commonOnly)
                lines += int(workspace::readExamCatalogue(c, catalogue).size());
        lines += int(workspace::readOtherDepartments(c).size());
        benchmark::DoNotOptimize(lines);
    }
}

// The window reads through the application's connection, so that is pointed at the fixture before
// the window loads. Loading happens once, outside the timing; each pass then initialises the same
// window again.
void BM_Initialisation(benchmark::State &state)
{
    core::app().SqlConnection = &hospital().connection();
    workspace::frmFinal &w = widgets::instance<workspace::frmFinal>();
    w.load();
    for (auto _ : state) {
        w.Form_Initialize();
        // Nine in ten of the exams are common: 3000 * 9 / 10 = 2700 lines. Another count marks the
        // run as failed, so a list filled wrongly is not reported as a time. Changing the share of
        // 'N' rows in hospital() means changing this figure too.
        if (w.lstListLaboratory->listCount() != laboratoryCount * 9 / 10)
            state.SkipWithError("unexpected laboratory lines");
        benchmark::DoNotOptimize(w.lstListLaboratory->listCount());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Filling the catalogues here keeps thousands of inserts out of whichever benchmark runs
    // first.
    const auto prepare = [] {
        hospital();
        std::printf("workspace initialisation: %d laboratory exams, %d rows per other catalogue\n",
                    laboratoryCount, otherCount);
    };
    const benchsupport::Comparison init {
        "BM_Initialisation",    BM_Initialisation, "BM_CataloguesAlone", BM_CataloguesAlone, 3.00,
        benchmark::kMillisecond};
    return benchsupport::runWithWindows(argc, argv, prepare, init);
}
