// A 30-line charge slip (15 supplies and 15 other charges) saved through Post Charges' Save with
// its dialogs scripted, against the same rows (stock-card, bill and print-buffer lines) inserted
// by a plain prepared-statement loop through the data API in one transaction.
#include "bench/support/charges_bench.h"
#include "bench/support/station_bench.h"
#include "bench/support/window_bench.h"
#include "charges/frmCharge.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "workspace/workspace_hooks.h"

#include <QPushButton>
#include <cstdio>

namespace {

void saveSlip(benchmark::State &state)
{
    benchsupport::chargesHospital();
    charges::showCharge(benchsupport::chargeWindowSetup());
    auto &w = widgets::instance<charges::frmCharge>();
    benchsupport::timeSaves(state,
                            {[&w] {
                                 benchsupport::removePostedCharges();
                                 benchsupport::fillSlip(*w.mshflexEntry);
                             },
                             w.Command1[0], true, [&w] { return w.mshflexEntry->rows() == 2; },
                             "the slip was not saved"});
}

void plainInserts(benchmark::State &state)
{
    data::Connection &c = benchsupport::chargesHospital().connection();
    int slip = 1000000;
    const QDateTime when(QDate(2024, 3, 15), QTime(14, 5, 9));
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::removePostedCharges();
        state.ResumeTiming();
        benchsupport::insertSlipRows(c, QStringLiteral("X%1D").arg(++slip), when);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithWindows(
        argc, argv,
        [] {
            benchsupport::chargesHospital();
            std::printf("A 30-line charge slip: 15 supplies and 15 equipment charges\n");
        },
        benchsupport::inMilliseconds("SaveChargeSlip_30_lines", saveSlip, "PlainInserts_30_lines",
                                     plainInserts));
}
