// A 30-line late-charge slip (15 supplies and 15 other charges) saved through the Receivable
// Update's Save with its dialogs scripted, against the same rows (stock-card, bill and
// print-buffer lines and the late-charge mark) inserted by a plain prepared-statement loop through
// the data API in one transaction.
#include "bench/support/station_bench.h"
#include "bench/support/window_bench.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "receivables/frmRecievable.h"

#include <QPushButton>
#include <cstdio>

namespace {

database::Fixture &hospital()
{
    static database::Fixture *db = [] {
        auto *f = new database::Fixture;
        data::Connection &c = f->connection();
        data::Transaction transaction(c);
        benchsupport::insertMother(
            c, {{"DcrDate", QDateTime(QDate(2024, 3, 4), QTime(10, 0))}, {"LateCharges", 1}});
        for (const char *dept : {"MS", "EQ"})
            database::insertRow(c, QStringLiteral("STATION..tbNurseChargingDepartment"),
                                {{"StationID", "DR"}, {"RevenueID", dept}, {"ItemName", dept}});
        benchsupport::insertSlipStock(c);
        transaction.commit();
        benchsupport::useStation(*f);
        benchsupport::useDrugItem(*f);
        return f;
    }();
    return *db;
}

// The window with the discharged mother's header loaded, as a pick leaves it.
receivables::frmRecievable &openForMother()
{
    receivables::showReceivable();
    auto &w = widgets::instance<receivables::frmRecievable>();
    core::app().ReceivableHospNum = QStringLiteral("H001");
    core::app().ReceivableIDNum = QStringLiteral("A001");
    w.LoadPatientInfo();
    w.Command1[0]->setEnabled(true);
    return w;
}

// Both sides start every iteration from the same rows: what the iteration posted goes again.
void removePosted()
{
    benchsupport::removeRows(
        hospital().connection(),
        {"INVENTORY..tbInvStockCard", "BILLING..tbBillDailyBill", "STATION..tbDRChargePrint"});
}

void saveSlip(benchmark::State &state)
{
    hospital();
    auto &w = openForMother();
    benchsupport::timeSaves(
        state,
        {[&w] {
             removePosted();
             benchsupport::fillSlip(*w.mshflexEntry);
         },
         w.Command1[0], true,
         [&w] {
             return w.mshflexEntry->rows() == 2
                 && !hospital()
                         .connection()
                         .open(QStringLiteral("SELECT 1 FROM BILLING..tbBillDailyBill"))
                         .eof();
         },
         "the slip was not saved"});
}

void plainInserts(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    int slip = 1000000;
    const QDateTime when(QDate(2024, 3, 15), QTime(14, 5, 9));
    for (auto _ : state) {
        state.PauseTiming();
        removePosted();
        state.ResumeTiming();
        benchsupport::insertSlipRows(c, QStringLiteral("X%1D").arg(++slip), when, [&c] {
            c.execute(QStringLiteral(
                          "UPDATE PATIENT_DATA..tbPatient SET LateCharges = 0 WHERE IDNum = ?"),
                      {"A001"});
        });
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithWindows(
        argc, argv,
        [] {
            hospital();
            std::printf("A 30-line late-charge slip: 15 supplies and 15 equipment charges\n");
        },
        benchsupport::inMilliseconds("SaveLateCharges_30_lines", saveSlip, "PlainInserts_30_lines",
                                     plainInserts));
}
