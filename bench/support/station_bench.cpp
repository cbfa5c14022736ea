/*
 * Holds the rows, grid contents and save loop that the station's benchmarks have in common. The
 * insert functions for the patient and stock prepare a database, useStation() and useDrugItem()
 * connect the program to it, and the fill functions put lines into a window's grid. timeSaves()
 * then clicks the save with its dialogs answered in advance. insertSlipRows() and
 * insertAssessmentRows() write comparable lines directly, using the same item codes as the grids,
 * so a change to the lines on one side has to be made on the other.
 */
#include "bench/support/station_bench.h"

#include "bench/support/window_bench.h"
#include "components/drug_item.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_model.h"

#include <QAbstractButton>
#include <QDialog>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace benchsupport {

namespace {

// On a shared key the value from `more` wins, so a caller can override a default as well as add
// columns: {"Chargeslip", 50} would replace the starting 1.
QVariantMap merged(QVariantMap row, const QVariantMap &more)
{
    row.insert(more);
    return row;
}

// Column 0 is left alone: cells[0] goes to column 1, cells[1] to column 2, and so on.
void setCells(widgets::FlexGrid &grid, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c)
        grid.setTextMatrix(row, c + 1, cells[c]);
}

// Row 1 gives "LB101". The grid and the plain inserts both take their codes from here, which keeps
// them equal.
QString labItem(int row)
{
    return QStringLiteral("LB%1").arg(100 + row);
}

} // namespace

// Opens no transaction of its own; the callers wrap it in theirs together with the other set-up
// rows.
void insertMother(data::Connection &c, const QVariantMap &patient, const QVariantMap &counter,
                  const QVariantMap &hospital)
{
    database::insertRow(c, QStringLiteral("STATION..tbDRChargeSlip"),
                        merged({{"CounterID", 1}, {"Chargeslip", 1}}, counter));
    database::insertRow(c, QStringLiteral("PATIENT_DATA..tbHospitalInfo"),
                        merged({{"HospitalID", 1}}, hospital));
    database::insertRow(
        c, QStringLiteral("PATIENT_DATA..tbPatient"),
        merged({{"IDNum", "A001"}, {"HospNum", "H001"}, {"RoomID", "DR-1"}}, patient));
}

void insertSlipStock(data::Connection &c)
{
    database::insertRow(c, QStringLiteral("INVENTORY..tbInvLocation"),
                        {{"LocationID", "CSR"}, {"InventoryType", "C"}});
    database::insertRow(c, QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                        {{"RevenueID", "MS"}, {"DRCR", "C"}, {"LGRP", "S"}, {"LocationID", "CSR"}});
    // Equipment has no location and gets no stock rows, unlike the supplies, which are kept at
    // CSR.
    database::insertRow(c, QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                        {{"RevenueID", "EQ"}, {"DRCR", "C"}, {"LGRP", "E"}, {"LocationID", ""}});
    for (int i = 0; i < slipStockLines; ++i) {
        const QString item = QString::number(10000 + i);
        database::insertRow(c, QStringLiteral("INVENTORY..tbInvMaster"),
                            {{"ItemID", item}, {"DrugName", QStringLiteral("SUPPLY %1").arg(i)}});
        // A slip line takes 2 of an item, so this quantity covers 500000 slips.
        database::insertRow(c, QStringLiteral("INVENTORY..tbInvLocationStock"),
                            {{"LocationID", "CSR"}, {"ItemID", item}, {"OnHand", 1000000}});
    }
}

// Keeps a pointer to the fixture's connection, so the fixture must outlive all use of the
// program's state.
void useStation(database::Fixture &fixture)
{
    core::AppState &state = core::app();
    state.SqlConnection = &fixture.connection();
    state.StationCode = QStringLiteral("DR");
}

void useDrugItem(database::Fixture &fixture)
{
    auto drug = std::make_shared<components::DrugItemLib::clsDrug>();
    drug->setConnection(&fixture.connection());
    core::app().DrugItem = core::ComponentSlot(drug);
}

void fillSlip(widgets::FlexGrid &grid)
{
    // One row more than the lines, for row 0, which is not written here.
    grid.setRows(slipStockLines + slipChargeLines + 1);
    for (int r = 1; r <= slipStockLines + slipChargeLines; ++r) {
        // Supplies come first and equipment after them. Row 1 is item 10000, the first that
        // insertSlipStock() creates, and its amount is 2 × 45 = 90; the equipment rows leave the
        // location empty.
        if (r <= slipStockLines)
            setCells(grid, r,
                     {"MS", QString::number(10000 + r - 1), QStringLiteral("SUPPLY %1").arg(r), "2",
                      "45", "90", "CSR"});
        else
            setCells(grid, r,
                     {"EQ", QStringLiteral("EQ%1").arg(r), QStringLiteral("MONITOR %1").arg(r), "1",
                      "300", "300", ""});
    }
}

void fillLabLines(widgets::FlexGrid &grid)
{
    grid.setRows(assessmentLines + 1);
    for (int r = 1; r <= assessmentLines; ++r)
        setCells(grid, r, {"LB", labItem(r), QStringLiteral("TEST %1").arg(r), "1", "350", "350"});
}

void removeRows(data::Connection &c, std::initializer_list<const char *> tables)
{
    // A table name cannot be bound as a parameter, so it is put into the statement's text; pass
    // only fixed names.
    for (const char *table : tables)
        c.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

void validateAsN101(widgets::ModalScript &modal, const std::function<void()> &cost)
{
    // `cost` is captured by value because the dialog opens after this function has returned, when
    // the reference may no longer be valid.
    modal.then([cost](QDialog *dialog) {
        if (cost)
            cost();
        core::app().ValidatedUserID = QStringLiteral("N101");
        static_cast<widgets::Window *>(dialog)->unload();
    });
}

// Prepares each iteration with the clock stopped and times the click. The scripts are created anew
// inside the loop, so no answer carries over from one save to the next.
void timeSaves(benchmark::State &state, const TimedSave &run)
{
    for (auto _ : state) {
        state.PauseTiming();
        run.prepare();
        shownAsFilled();
        widgets::MsgBoxScript boxes;
        // Queued only when the save asks for confirmation; otherwise the unused answer would still
        // be pending after the click and fail the run.
        if (run.confirm)
            boxes.answer(widgets::vbYes);
        widgets::ModalScript modal;
        // The validation is queued ahead of `laterDialog`, matching the order in which they open.
        // Its cost function runs during the click, so that time is counted.
        validateAsN101(modal, run.validationCost);
        if (run.laterDialog)
            modal.then(run.laterDialog);
        state.ResumeTiming();
        run.save->click();
        // Leftover answers mean that an expected dialog never came, and saved() checks the result
        // itself. Either failure marks the run as an error, which the ratio's reporter then leaves
        // out. The clock is still running here, so saved() should stay cheap.
        if (boxes.pending() != 0 || modal.pending() != 0 || !run.saved())
            state.SkipWithError(run.failure);
    }
}

// A supply line writes three rows, to the stock card, the print table and the bill; an equipment
// line writes only the bill. `perLine` runs after either kind, inside the transaction, so its cost
// comes before the commit.
void insertSlipRows(data::Connection &c, const QString &ref, const QDateTime &when,
                    const std::function<void()> &perLine)
{
    data::Transaction transaction(c);
    for (int r = 1; r <= slipStockLines + slipChargeLines; ++r) {
        const bool stock = r <= slipStockLines;
        const QString item = stock ? QString::number(10000 + r - 1) : QStringLiteral("EQ%1").arg(r);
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
        c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, "
                                 "RevenueID, ItemID, Quantity, Amount, TransDate, UserID, "
                                 "StationID, Description) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {"A001", ref, stock ? "MS" : "EQ", item, stock ? 2 : 1, stock ? 90 : 300, when,
                   "N101", "DR", "LINE"});
        if (perLine)
            perLine();
    }
    transaction.commit();
}

// Leaves the transaction to the caller, as insertClinicalAssessment() does, so that the counter
// and the lines are committed together.
void insertAssessmentRows(data::Connection &c, const QString &ref, const QDateTime &when,
                          bool clinical)
{
    const QString columns = QStringLiteral("AssessNum, IDNum, HospNum, PatientName, AssessDate, "
                                           "RevenueID, ItemID, Quantity, Amount, UserID");
    const QString sql = clinical
        ? QStringLiteral("INSERT INTO STATION..tbDRAssessment (%1, Remarks, SpecimenID) VALUES "
                         "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
              .arg(columns)
        : QStringLiteral("INSERT INTO STATION..tbDRAssessment (%1) VALUES (?, ?, ?, ?, ?, ?, ?, "
                         "?, ?, ?)")
              .arg(columns);
    for (int r = 1; r <= assessmentLines; ++r) {
        // The values follow the order of `columns`. The ten here fill the plain statement; the
        // clinical one has twelve placeholders and takes the remark and then the specimen at the
        // end.
        data::Params params {ref,  "A001",     "H001", "REYES, ROSA", when,
                             "LB", labItem(r), 1,      350,           "N101"};
        if (clinical)
            params << QStringLiteral("FASTING") << QStringLiteral("01");
        c.execute(sql, params);
    }
}

} // namespace benchsupport
