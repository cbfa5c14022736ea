// A 30-line late-charge slip (15 supplies and 15 other charges) saved through the Receivable
// Update's Save with its dialogs scripted, against the same rows (stock-card, bill and
// print-buffer lines and the late-charge mark) inserted by a plain prepared-statement loop through
// the data API in one transaction.
#include "bench/support/window_bench.h"
#include "components/drug_item.h"
#include "core/app_state.h"
#include "core/frmTransaction_UserValidation.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "receivables/frmRecievable.h"

#include <QPushButton>
#include <cstdio>

namespace {

constexpr int stockLines = 15;
constexpr int chargeLines = 15;

database::Fixture &hospital()
{
    static database::Fixture *db = [] {
        auto *f = new database::Fixture;
        data::Connection &c = f->connection();
        data::Transaction transaction(c);
        database::insertRow(c, QStringLiteral("STATION..tbDRChargeSlip"),
                            {{"CounterID", 1}, {"Chargeslip", 1}});
        database::insertRow(c, QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{"HospitalID", 1}});
        database::insertRow(c, QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{"IDNum", "A001"},
                             {"HospNum", "H001"},
                             {"RoomID", "DR-1"},
                             {"DcrDate", QDateTime(QDate(2024, 3, 4), QTime(10, 0))},
                             {"LateCharges", 1}});
        for (const char *dept : {"MS", "EQ"})
            database::insertRow(c, QStringLiteral("STATION..tbNurseChargingDepartment"),
                                {{"StationID", "DR"}, {"RevenueID", dept}, {"ItemName", dept}});
        database::insertRow(c, QStringLiteral("INVENTORY..tbInvLocation"),
                            {{"LocationID", "CSR"}, {"InventoryType", "C"}});
        database::insertRow(
            c, QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
            {{"RevenueID", "MS"}, {"DRCR", "C"}, {"LGRP", "S"}, {"LocationID", "CSR"}});
        database::insertRow(
            c, QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
            {{"RevenueID", "EQ"}, {"DRCR", "C"}, {"LGRP", "E"}, {"LocationID", ""}});
        for (int i = 0; i < stockLines; ++i) {
            const QString item = QString::number(10000 + i);
            database::insertRow(
                c, QStringLiteral("INVENTORY..tbInvMaster"),
                {{"ItemID", item}, {"DrugName", QStringLiteral("SUPPLY %1").arg(i)}});
            database::insertRow(c, QStringLiteral("INVENTORY..tbInvLocationStock"),
                                {{"LocationID", "CSR"}, {"ItemID", item}, {"OnHand", 1000000}});
        }
        transaction.commit();
        core::AppState &state = core::app();
        state.SqlConnection = &c;
        state.StationCode = QStringLiteral("DR");
        auto drug = std::make_shared<components::DrugItemLib::clsDrug>();
        drug->setConnection(&c);
        state.DrugItem = core::ComponentSlot(drug);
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

void fillSlip(receivables::frmRecievable &w)
{
    widgets::FlexGrid &grid = *w.mshflexEntry;
    grid.setRows(stockLines + chargeLines + 1);
    for (int r = 1; r <= stockLines + chargeLines; ++r) {
        const bool stock = r <= stockLines;
        const QStringList cells = stock ? QStringList {"MS",
                                                       QString::number(10000 + r - 1),
                                                       QStringLiteral("SUPPLY %1").arg(r),
                                                       "2",
                                                       "45",
                                                       "90",
                                                       "CSR"}
                                        : QStringList {"EQ",
                                                       QStringLiteral("EQ%1").arg(r),
                                                       QStringLiteral("MONITOR %1").arg(r),
                                                       "1",
                                                       "300",
                                                       "300",
                                                       ""};
        for (int c = 0; c < cells.size(); ++c)
            grid.setTextMatrix(r, c + 1, cells[c]);
    }
}

// Both sides start every iteration from the same rows: what the iteration posted goes again.
void removePosted()
{
    data::Connection &c = hospital().connection();
    for (const char *table :
         {"INVENTORY..tbInvStockCard", "BILLING..tbBillDailyBill", "STATION..tbDRChargePrint"})
        c.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

void saveSlip(benchmark::State &state)
{
    hospital();
    auto &w = openForMother();
    for (auto _ : state) {
        state.PauseTiming();
        removePosted();
        fillSlip(w);
        widgets::MsgBoxScript boxes;
        boxes.answer(widgets::vbYes);
        widgets::ModalScript modal;
        modal.then([](QDialog *dialog) {
            core::app().ValidatedUserID = QStringLiteral("N101");
            static_cast<widgets::Window *>(dialog)->unload();
        });
        state.ResumeTiming();
        w.Command1[0]->click();
        if (w.mshflexEntry->rows() != 2 || boxes.pending() != 0
            || hospital()
                   .connection()
                   .open(QStringLiteral("SELECT 1 FROM BILLING..tbBillDailyBill"))
                   .eof())
            state.SkipWithError("the slip was not saved");
    }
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
        const QString ref = QStringLiteral("X%1D").arg(++slip);
        data::Transaction transaction(c);
        for (int r = 1; r <= stockLines + chargeLines; ++r) {
            const bool stock = r <= stockLines;
            const QString item
                = stock ? QString::number(10000 + r - 1) : QStringLiteral("EQ%1").arg(r);
            if (stock) {
                c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, "
                                         "RefNum, LocationID, ItemID, Quantity, Amount, TransDate, "
                                         "UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {"H001", "A001", ref, "CSR", item, 2, 90, when, "N101"});
                c.execute(QStringLiteral("INSERT INTO STATION..tbDRChargePrint (HostName, ItemID, "
                                         "Amount, Quantity, RevenueID, Description) VALUES (?, ?, "
                                         "?, ?, ?, ?)"),
                          {"WS", item, 90, 2, "MS", "SUPPLY"});
            }
            c.execute(
                QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, "
                               "RevenueID, ItemID, Quantity, Amount, TransDate, UserID, "
                               "StationID, Description) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {"A001", ref, stock ? "MS" : "EQ", item, stock ? 2 : 1, stock ? 90 : 300, when,
                 "N101", "DR", "LINE"});
            c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET LateCharges = 0 WHERE "
                                     "IDNum = ?"),
                      {"A001"});
        }
        transaction.commit();
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::Comparison comparison;
    comparison.ours = "SaveLateCharges_30_lines";
    comparison.oursBody = saveSlip;
    comparison.baseline = "PlainInserts_30_lines";
    comparison.baselineBody = plainInserts;
    comparison.target = 2.0;
    comparison.unit = benchmark::kMillisecond;
    return benchsupport::runWithWindows(
        argc, argv,
        [] {
            hospital();
            std::printf("A 30-line late-charge slip: 15 supplies and 15 equipment charges\n");
        },
        comparison);
}
