// A 30-line charge slip (15 supplies and 15 other charges) saved through Post Charges' Save up to
// its printed slip in the viewer, the user validation scripted at the cost of the access-code
// hash, against the same hash, the same rows inserted by a plain prepared-statement loop in one
// transaction and the same slip template rendered alone on those rows.
#include "bench/support/charges_bench.h"
#include "bench/support/station_bench.h"
#include "bench/support/window_bench.h"
#include "charges/charge_slip.h"
#include "charges/frmCharge.h"
#include "core/app_state.h"
#include "core/frmReportViewer.h"
#include "database/embedded_backend.h"
#include "database/fixture.h"
#include "database/procedures/components_sign_in.h"
#include "platform/data/connection.h"
#include "platform/report/report.h"
#include "platform/system/program_files.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/window_model.h"
#include "support/build_paths.h"
#include "workspace/workspace_hooks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <cstdio>

namespace {

const QString slipTemplate = QStringLiteral("Charge_Slip_BlankForm.RPT");

// What checking a typed access code costs: one derivation at the program's work factor.
void hashOnce()
{
    benchmark::DoNotOptimize(database::pbkdf2Sha256(QByteArrayLiteral("N101-CODE"),
                                                    QByteArrayLiteral("0123456789abcdef"),
                                                    database::accessCodeHashIterations()));
}

// Slips print on blank paper without asking, as a station without pre-printed forms has it.
database::Fixture &hospital()
{
    return benchsupport::chargesHospital({{"IsPrintChargeSlip", 1}},
                                         {{"SettingID", 1}, {"DRNoPreprinted", 1}});
}

QList<core::frmReportViewer *> viewers()
{
    QList<core::frmReportViewer *> found;
    for (widgets::Window *window : widgets::windows::loadedWindows())
        if (auto *viewer = qobject_cast<core::frmReportViewer *>(window))
            found << viewer;
    return found;
}

void closeViewers()
{
    for (core::frmReportViewer *viewer : viewers())
        viewer->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void saveThroughSlip(benchmark::State &state)
{
    hospital();
    charges::showCharge(benchsupport::chargeWindowSetup());
    auto &w = widgets::instance<charges::frmCharge>();
    benchsupport::TimedSave run {
        [&w] {
            closeViewers();
            benchsupport::removePostedCharges();
            benchsupport::fillSlip(*w.mshflexEntry);
        },
        w.Command1[0], true, [&w] { return w.mshflexEntry->rows() == 2 && viewers().size() == 1; },
        "the slip was not saved or not shown"};
    run.validationCost = hashOnce;
    benchsupport::timeSaves(state, run);
    closeViewers();
}

// The slip's values as the save hands them to the template.
QVariantList slipValues(const QString &number)
{
    charges::ChargeSlipPrint slip;
    slip.SlipNumber = number;
    slip.HospNum = QStringLiteral("H001");
    slip.IDNum = QStringLiteral("A001");
    slip.Room = QStringLiteral("DR-1");
    slip.DateTime = QStringLiteral("03/15/2024 02:05:09 PM");
    slip.UserID = QStringLiteral("N101");
    slip.CopyMark = QStringLiteral("ORIGINAL COPY");
    return charges::ChargeSlipValues(slip);
}

void plainInsertsAndRender(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    int slip = 1000000;
    const QDateTime when(QDate(2024, 3, 15), QTime(14, 5, 9));
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::removePostedCharges();
        state.ResumeTiming();
        hashOnce();
        const QString number = QStringLiteral("X%1D").arg(++slip);
        benchsupport::insertSlipRows(c, number, when);
        const auto report = report::Report::open(sys::reportsFolder(), slipTemplate, &c);
        report->setParameterValues(slipValues(number));
        benchmark::DoNotOptimize(report->render());
    }
}

void BM_AccessCodeHash(benchmark::State &state)
{
    for (auto _ : state)
        hashOnce();
}
BENCHMARK(BM_AccessCodeHash)->Unit(benchmark::kMillisecond);

double roundsMedian(const benchsupport::Times &times, const std::string &name)
{
    std::vector<double> values;
    for (const auto &[round, time] : times)
        if (round.starts_with(name + "/round:"))
            values.push_back(time);
    return benchsupport::median(values);
}

// The hash is most of both sides; the ratio of what is left shows the save's own overhead.
void reportWithoutHash(const benchsupport::Times &times)
{
    const auto hash = times.find("BM_AccessCodeHash");
    if (hash == times.end())
        return;
    const double ours = roundsMedian(times, "SaveToSlip_30_lines") - hash->second;
    const double baseline = roundsMedian(times, "HashInsertsRender_30_lines") - hash->second;
    if (ours > 0 && baseline > 0)
        std::printf("\nWithout the hash (%.4g ms): %.4g ms against %.4g ms, ratio %.2f\n",
                    hash->second, ours, baseline, ours / baseline);
}

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithWindows(
        argc, argv,
        [] {
            sys::setProgramFolder(testsupport::programDir());
            // The print lines of both sides stand under one workstation's name.
            database::EmbeddedBackend::setHostName(QStringLiteral("WS"));
            hospital();
            std::printf("A 30-line charge slip (15 supplies, 15 equipment charges) to its slip\n");
        },
        benchsupport::inMilliseconds("SaveToSlip_30_lines", saveThroughSlip,
                                     "HashInsertsRender_30_lines", plainInsertsAndRender),
        reportWithoutHash);
}
