// The medicine request window's save with 30 rows (gates, row checks, the requesting doctor and
// the user validation answered by script, then every row's request call with its drawn number
// and read-back in one transaction; no form) against inserting the same request and log-book
// rows with a plain prepared-statement loop in one transaction (ratio save / inserts). Each
// iteration of either side starts from no request.
#include "bench/support/pharmacy_bench.h"
#include "bench/support/window_bench.h"
#include "database/fixture.h"
#include "pharmacy/frmPHEntry.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_button.h"

#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void BM_PlainInserts(benchmark::State &state)
{
    data::Connection &c = benchsupport::pharmacyHospital().connection();
    int request = 0;
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::removeRequests();
        state.ResumeTiming();
        benchsupport::insertPlainRequests(c, request);
    }
}

void BM_SaveRequests(benchmark::State &state)
{
    benchsupport::PharmacyStation station;
    widgets::ModalScript dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::removeRequests();
        pharmacy::frmPHEntry &w = benchsupport::filledRequestWindow();
        benchsupport::answerRequestDialogs(dialogs);
        benchsupport::shownAsFilled();
        state.ResumeTiming();
        w.cmdMedOption[0]->click();
    }
}

} // namespace

int main(int argc, char **argv)
{
    const auto prepare = [] {
        benchsupport::pharmacyHospital();
        std::printf("medicine request save: %d rows in one transaction\n",
                    benchsupport::requestRows);
    };
    const benchsupport::Comparison save {
        "BM_SaveRequests",      BM_SaveRequests, "BM_PlainInserts", BM_PlainInserts, 2.00,
        benchmark::kMillisecond};
    return benchsupport::runWithWindows(argc, argv, prepare, save);
}
