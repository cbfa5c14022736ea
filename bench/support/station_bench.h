#pragma once

// The set-up the save benchmarks share: the delivery room's mother and counter rows, the stock a
// charge slip draws on, the lines the windows are filled with, and the plain prepared-statement
// loops that write the same rows as the baselines.

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QDialog;
namespace benchmark {
class State;
}
namespace data {
class Connection;
}
namespace database {
class Fixture;
}
namespace widgets {
class FlexGrid;
class ModalScript;
} // namespace widgets

namespace benchsupport {

constexpr int slipStockLines = 15; // supplies drawn from CSR
constexpr int slipChargeLines = 15; // equipment charges, no stock
constexpr int assessmentLines = 30;

// The counter row, the hospital row and the mother A001 / H001 in DR-1; `patient`, `counter` and
// `hospital` add columns to their rows.
void insertMother(data::Connection &c, const QVariantMap &patient = {},
                  const QVariantMap &counter = {}, const QVariantMap &hospital = {});
// Location CSR, revenues MS (stock from CSR) and EQ, and the slip's 15 supplies in stock.
void insertSlipStock(data::Connection &c);
// The fixture as the program's connection at station DR.
void useStation(database::Fixture &fixture);
// The drug-item component on the fixture, as the slip's stock lines need it.
void useDrugItem(database::Fixture &fixture);

// The 15 supply and 15 equipment lines of the slip, as the user leaves them before Save.
void fillSlip(widgets::FlexGrid &grid);
// `assessmentLines` laboratory lines LB101... at 350.
void fillLabLines(widgets::FlexGrid &grid);

// Deletes every row of the tables, so each iteration starts from the same rows.
void removeRows(data::Connection &c, std::initializer_list<const char *> tables);
// The next dialog is the user validation, passed as N101; `cost`, when set, runs inside it as the
// check of the typed code would (the access-code hash).
void validateAsN101(widgets::ModalScript &modal, const std::function<void()> &cost = {});

// A window's Save timed: each iteration first runs `prepare` untimed (rows removed, grid filled)
// and lets the windows paint it, then clicks `save` with the confirmation answered Yes (when
// `confirm`) and the user validation passed as N101; an iteration that left a question or dialog
// unused, or whose `saved` check fails, reports `failure`.
struct TimedSave
{
    std::function<void()> prepare;
    QAbstractButton *save = nullptr;
    bool confirm = true;
    std::function<bool()> saved;
    const char *failure = "not saved";
    std::function<void()> validationCost = {}; // see validateAsN101
    std::function<void(QDialog *)> laterDialog = {}; // answers the dialog after the validation
};
void timeSaves(benchmark::State &state, const TimedSave &run);

// The slip's stock-card, print-buffer and bill lines under `ref` in one transaction; `perLine`
// runs after each line's writes.
void insertSlipRows(data::Connection &c, const QString &ref, const QDateTime &when,
                    const std::function<void()> &perLine = {});
// The 30 assessment lines under `ref`; `clinical` adds the remark and the specimen of each.
void insertAssessmentRows(data::Connection &c, const QString &ref, const QDateTime &when,
                          bool clinical);

} // namespace benchsupport
