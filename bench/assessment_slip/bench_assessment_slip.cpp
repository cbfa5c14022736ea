// A 30-line clinical assessment saved through the window's Save up to its printed slip in the
// modal viewer (dialogs scripted), against the same lines and counter update and the slip's
// print lines written by a plain prepared-statement loop, and the same slip template rendered
// alone on them.
#include "assessment/assessment_save.h"
#include "assessment/frmAssessmentClinical.h"
#include "bench/support/assessment_bench.h"
#include "bench/support/station_bench.h"
#include "bench/support/window_bench.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/report/report.h"
#include "platform/system/program_files.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/window_model.h"
#include "support/build_paths.h"

#include <QDialog>
#include <QPushButton>
#include <cstdio>

namespace {

// Used by the baseline, which opens the template by itself; the window's Save is not handed this
// name.
const QString slipTemplate = QStringLiteral("Assessment_Slip_BlankForm.RPT");

// Both benchmarks get their database here, so both run with the charge slip switched on. The check
// in saveThroughSlip counts print lines and depends on that setting.
database::Fixture &hospital()
{
    return benchsupport::clinicalHospital({{"IsPrintChargeSlip", 1}});
}

// The lambdas hold w and c by reference, which is sound because run is used up by timeSaves before
// this function returns.
void saveThroughSlip(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    auto &w = benchsupport::clinicalWindow();
    benchsupport::TimedSave run {[&w] {
                                     benchsupport::removeSavedAssessments();
                                     benchsupport::fillClinicalLines(w);
                                 },
                                 w.Command1[0], false,
                                 [&w, &c] {
                                     // The grid being back at two rows shows that the entry was
                                     // cleared, and the count shows that the print lines were
                                     // written. The count must match exactly, so lines left over
                                     // from an earlier iteration would fail the check as surely as
                                     // missing ones.
                                     return w.mshflexEntry->rows() == 2
                                         && c.open(QStringLiteral("SELECT COUNT(*) FROM "
                                                                  "STATION..tbDRAssessPrint"))
                                                .field(0)
                                                .toInt()
                                         == benchsupport::assessmentLines;
                                 },
                                 "the assessment was not saved or its slip not shown"};
    // The slip's viewer, seen and closed.
    run.laterDialog = [](QDialog *viewer) {
        // The cast is unchecked, so each dialog handed to this hook has to be a widgets::Window.
        static_cast<widgets::Window *>(viewer)->unload();
    };
    benchsupport::timeSaves(state, run);
}

// Writes one print line per assessment line under the given number, in a transaction of its own
// after the assessment's. Items are numbered from r = 1, which gives LB101 and TEST 1, then LB102
// and TEST 2.
void insertPrintLines(data::Connection &c, const QString &number)
{
    data::Transaction transaction(c);
    for (int r = 1; r <= benchsupport::assessmentLines; ++r)
        c.execute(QStringLiteral("INSERT INTO STATION..tbDRAssessPrint (AssessNum, RevenueID, "
                                 "Department, ItemID, Description, Quantity, Amount) VALUES (?, "
                                 "?, ?, ?, ?, ?, ?)"),
                  {number, "LB", "LB", QStringLiteral("LB%1").arg(100 + r),
                   QStringLiteral("TEST %1").arg(r), 1, 350});
    transaction.commit();
}

// Only the number changes between iterations. Going through AdmissionSlipValues leaves the order
// of the template's parameters to the assessment code, so it is not repeated here.
QVariantList slipValues(const QString &number)
{
    assessment::AdmissionSlip slip;
    slip.number = number;
    slip.patient = QStringLiteral("REYES, ROSA");
    slip.hospNum = QStringLiteral("H001");
    slip.room = QStringLiteral("DR-1");
    slip.idNum = QStringLiteral("A001");
    slip.dateTime = QStringLiteral("03/15/2024 02:05:09 PM");
    slip.userId = QStringLiteral("N101");
    slip.copyMark = QStringLiteral("ORIGINAL COPY");
    return assessment::AdmissionSlipValues(slip);
}

void plainInsertsAndRender(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::removeSavedAssessments();
        state.ResumeTiming();
        // The number returned here ties the steps together: the print lines are stored under it
        // and the template receives it as a parameter, so the inserts have to come before the
        // render.
        const QString number = benchsupport::insertClinicalAssessment(c);
        insertPrintLines(c, number);
        // Opened afresh in every iteration, so the cost of loading the template counts towards the
        // baseline along with the render.
        const auto report = report::Report::open(sys::reportsFolder(), slipTemplate, &c);
        report->setParameterValues(slipValues(number));
        benchmark::DoNotOptimize(report->render());
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithWindows(
        argc, argv,
        [] {
            // Set before either benchmark body runs, since the baseline looks for its template
            // through sys::reportsFolder().
            sys::setProgramFolder(testsupport::programDir());
            hospital();
            std::printf("A 30-line clinical assessment of laboratory tests to its slip\n");
        },
        benchsupport::inMilliseconds("SaveToSlip_30_lines", saveThroughSlip,
                                     "InsertsRender_30_lines", plainInsertsAndRender));
}
