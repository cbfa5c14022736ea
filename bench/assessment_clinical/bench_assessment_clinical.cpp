// A 30-line clinical assessment saved through the window's Save with its dialogs scripted (no
// slip), against the same 30 lines and the counter update written by a plain prepared-statement
// loop through the data API in one transaction.
#include "assessment/frmAssessmentClinical.h"
#include "bench/support/assessment_bench.h"
#include "bench/support/station_bench.h"
#include "bench/support/window_bench.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"

#include <QPushButton>
#include <cstdio>

namespace {

void saveAssessment(benchmark::State &state)
{
    benchsupport::clinicalHospital();
    auto &w = benchsupport::clinicalWindow();
    benchsupport::timeSaves(state,
                            {[&w] {
                                 benchsupport::removeSavedAssessments();
                                 benchsupport::fillClinicalLines(w);
                             },
                             w.Command1[0], false, [&w] { return w.mshflexEntry->rows() == 2; },
                             "the assessment was not saved"});
}

void plainInserts(benchmark::State &state)
{
    data::Connection &c = benchsupport::clinicalHospital().connection();
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::removeSavedAssessments();
        state.ResumeTiming();
        benchsupport::insertClinicalAssessment(c);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithWindows(
        argc, argv,
        [] {
            benchsupport::clinicalHospital();
            std::printf("A 30-line clinical assessment of laboratory tests\n");
        },
        benchsupport::inMilliseconds("SaveClinicalAssessment_30_lines", saveAssessment,
                                     "PlainInserts_30_lines", plainInserts));
}
