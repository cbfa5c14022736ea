// The medicine request window's save with 30 rows up to its printed request form in the modal
// viewer (dialogs scripted), against the same request and log-book rows inserted by a plain
// prepared-statement loop in one transaction and the same form template rendered alone on them.
#include "bench/support/pharmacy_bench.h"
#include "bench/support/station_bench.h"
#include "bench/support/window_bench.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "pharmacy/frmPHEntry.h"
#include "pharmacy/request_form.h"
#include "platform/data/connection.h"
#include "platform/report/report.h"
#include "platform/system/program_files.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/window_model.h"
#include "support/build_paths.h"

#include <QDialog>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString formTemplate = QStringLiteral("PHCSRequest.RPT");

// The station prints the form after every save (the window reads its settings again).
void printFormAfterSave(bool on)
{
    benchsupport::pharmacyHospital().connection().execute(
        QStringLiteral("UPDATE STATION..tbNursing_Settings SET PrintPHCSRequest = ?"), {on});
    core::app().NursingSettings.PrintPHCSRequest = on;
}

void saveThroughForm(benchmark::State &state)
{
    benchsupport::PharmacyStation station;
    printFormAfterSave(true);
    widgets::ModalScript dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::removeRequests();
        pharmacy::frmPHEntry &w = benchsupport::filledRequestWindow();
        // The form's viewer, seen and closed.
        benchsupport::answerRequestDialogs(
            dialogs, [](QDialog *viewer) { static_cast<widgets::Window *>(viewer)->unload(); });
        benchsupport::shownAsFilled();
        state.ResumeTiming();
        w.cmdMedOption[0]->click();
        if (dialogs.pending() != 0)
            state.SkipWithError("the form was not shown");
    }
    printFormAfterSave(false);
}

void plainInsertsAndRender(benchmark::State &state)
{
    benchsupport::PharmacyStation station;
    core::app().ValidatedUserID = QStringLiteral("N001");
    data::Connection &c = benchsupport::pharmacyHospital().connection();
    int request = 1000000;
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::removeRequests();
        state.ResumeTiming();
        benchsupport::insertPlainRequests(c, request);
        const auto report = report::Report::open(sys::reportsFolder(), formTemplate, &c);
        report->setParameterValues(pharmacy::requestFormValues(QStringLiteral("ORIGINAL COPY"),
                                                               QStringLiteral("PH"), false, {}));
        benchmark::DoNotOptimize(report->render());
    }
}

} // namespace

int main(int argc, char **argv)
{
    const auto prepare = [] {
        sys::setProgramFolder(testsupport::programDir());
        benchsupport::pharmacyHospital();
        std::printf("medicine request save to its form: %d rows\n", benchsupport::requestRows);
    };
    return benchsupport::runWithWindows(
        argc, argv, prepare,
        benchsupport::inMilliseconds("SaveToForm_30_rows", saveThroughForm, "InsertsRender_30_rows",
                                     plainInsertsAndRender));
}
