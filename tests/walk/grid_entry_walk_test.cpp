// The save, the delete and the move keys of every window built on the grid-entry engine, as a
// nurse meets them: a quantity emptied in its box is what the save reads (refused, nothing
// written, the keyboard on that quantity), after a delete the keyboard waits where the next line
// starts, never in a cell of another line nor in a box over a cell that takes none, and a move
// never hands the keyboard to another control.
#include "assessment/assessment_window.h"
#include "assessment/frmAssessmentEntry.h"
#include "charges/charge_entry_window.h"
#include "charges/charge_row.h"
#include "charges/frmBuildPackage.h"
#include "core/app_state.h"
#include "core/frmTransaction_UserValidation.h"
#include "orders/frmRequest.h"
#include "pharmacy/frmTranscription.h"
#include "pharmacy/item_request_entry.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "receivables/frmRecievable.h"
#include "returns/frmReturn.h"
#include "support/qt_printers.h"
#include "window_catalogue.h"
#include "workspace/frmFinal.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace {

using orders::GridEntryWindow;

struct Item
{
    const char *code;
    const char *name;
    const char *price;
};

// Items of the demo data, one for each line of a grid.
using Items = std::array<Item, 3>;
const Items supplies {{{"10001", "GAUZE 4X4", "45"},
                       {"10002", "SYRINGE 5CC", "12.5"},
                       {"10003", "IV CANNULA G18", "85"}}};
const Items medicines {{{"20002", "PARACETAMOL 500MG", "3.5"},
                        {"20001", "OXYTOCIN 10IU", "150.25"},
                        {"20003", "CEFAZOLIN 1G", "210"}}};
const Items exams {{{"LB101", "COMPLETE BLOOD COUNT", "350"},
                    {"LB102", "PLATELET COUNT", "150"},
                    {"LB103", "BLOOD TYPING", "200"}}};

using Cells = QMap<int, QString>;

// What the walk knows of one window: its line `n` (1 to 3) as its entry leaves it, by column;
// the column of the quantity; its save and its delete (none: it deletes no line); and what the
// save says of a line whose quantity is empty, answered with `answer`.
struct EntryGridRoad
{
    std::function<Cells(GridEntryWindow &, int n)> line;
    std::function<int(GridEntryWindow &)> quantityCol;
    std::function<void(GridEntryWindow &)> save;
    std::function<void(GridEntryWindow &)> remove;
    QString emptyQuantity;
    int answer = widgets::vbOK;
    // The amount figured from the quantity (none: the window keeps no such amount), and what it
    // shows for a line without quantity.
    std::function<int(GridEntryWindow &)> amountCol = {};
    QString noAmount = {};
};

std::function<int(GridEntryWindow &)> column(int col)
{
    return [col](GridEntryWindow &) {
        return col;
    };
}

// Post Charges, Receivable Update and the three assessments: Command1(0) saves, `deleteCommand`
// deletes.
EntryGridRoad chargeRoad(int deleteCommand)
{
    const auto command = [](int index) {
        return [index](GridEntryWindow &w) {
            // The walk-in assessment is saved for a patient named first.
            if (auto *walkIn = qobject_cast<assessment::frmAssessmentEntry *>(&w))
                walkIn->txtName->setText(QStringLiteral("WALK IN, ANA"));
            static_cast<charges::ChargeEntryWindow &>(w).Command1_Click(index);
        };
    };
    const auto line = [](GridEntryWindow &, int n) {
        const Item &i = supplies[n - 1];
        using namespace charges;
        return Cells {{ColDept, "MS"},     {ColItem, i.code},       {ColDescription, i.name},
                      {ColQty, "1"},       {ColUnitPrice, i.price}, {ColAmount, i.price},
                      {ColLocation, "CSR"}};
    };
    return {line,
            column(charges::ColQty),
            command(0),
            command(deleteCommand),
            QStringLiteral("Please enter quantity to request for GAUZE 4X4."),
            widgets::vbOK,
            column(charges::ColAmount)};
}

// The medicine and supply request windows, their columns by role.
EntryGridRoad itemRequestRoad(const Items &items)
{
    using pharmacy::ItemRequestEntry;
    using pharmacy::Role;
    const auto line = [&items](GridEntryWindow &w, int n) {
        const auto &request = static_cast<ItemRequestEntry &>(w);
        const Item &i = items[n - 1];
        Cells cells;
        const auto put = [&](Role role, const QString &text) {
            if (request.col(role) >= 0)
                cells.insert(request.col(role), text);
        };
        put(Role::Code, i.code);
        put(Role::Description, i.name);
        put(Role::DosageCode, QStringLiteral("Q8"));
        put(Role::FreeDosage, QStringLiteral("1 TAB"));
        put(Role::Route, QStringLiteral("PO"));
        put(Role::Quantity, QStringLiteral("1"));
        put(Role::UnitPrice, i.price);
        put(Role::Amount, i.price);
        put(Role::Generic, QStringLiteral("0"));
        put(Role::Stat, QStringLiteral("N"));
        return cells;
    };
    const auto option = [](pharmacy::ItemRequestOption index) {
        return [index](GridEntryWindow &w) {
            static_cast<ItemRequestEntry &>(w).cmdMedOption_Click(int(index));
        };
    };
    return {
        line,
        [](GridEntryWindow &w) { return static_cast<ItemRequestEntry &>(w).col(Role::Quantity); },
        option(pharmacy::ItemRequestOption::Save),
        option(pharmacy::ItemRequestOption::DeleteRow),
        QStringLiteral("Please enter quantity to request for ") + items[0].name + QLatin1Char('.'),
        widgets::vbOK,
        [](GridEntryWindow &w) {
            return static_cast<ItemRequestEntry &>(w).col(Role::Amount);
        }};
}

const QHash<QString, EntryGridRoad> &entryGridRoads()
{
    using orders::frmRequest;
    using pharmacy::frmTranscription;
    using returns::frmReturn;
    static const QHash<QString, EntryGridRoad> roads {
        {"frmCharge", chargeRoad(int(charges::ChargeCommand::DeleteRow))},
        {"frmRecievable", chargeRoad(int(receivables::ReceivableCommand::DeleteRow))},
        {"frmCashAssessment", chargeRoad(int(assessment::AssessmentCommand::DeleteRow))},
        {"frmAssessmentEntry", chargeRoad(int(assessment::AssessmentCommand::DeleteRow))},
        {"frmAssessmentClinical", chargeRoad(int(assessment::AssessmentCommand::DeleteRow))},
        {"frmCSREntry", itemRequestRoad(supplies)},
        {"frmPHEntry", itemRequestRoad(medicines)},
        {"frmPHEntrywithDosage", itemRequestRoad(medicines)},
        {"frmPHEntrywithRouting", itemRequestRoad(medicines)},
        {"frmTranscription",
         {[](GridEntryWindow &, int n) {
              const Item &i = medicines[n - 1];
              // Code, description, dosage, quantity, amount; the generic flag and unit price.
              return Cells {{1, i.code},  {2, i.name}, {3, "Q8"},   {4, "1"},
                            {5, i.price}, {7, "0"},    {8, i.price}};
          },
          column(4),
          [](GridEntryWindow &w) {
              static_cast<frmTranscription &>(w).cmdMedOption_Click(
                  int(pharmacy::TranscriptionOption::Save));
          },
          [](GridEntryWindow &w) {
              static_cast<frmTranscription &>(w).cmdMedOption_Click(
                  int(pharmacy::TranscriptionOption::DeleteRow));
          },
          QStringLiteral("Quantity should be greater than zero!"), widgets::vbOK, column(5)}},
        {"frmRequest",
         {[](GridEntryWindow &, int n) {
              const Item &i = exams[n - 1];
              using namespace orders;
              return Cells {{ReqCode, i.code},    {ReqDescription, i.name}, {ReqQty, "1"},
                            {ReqAmount, i.price}, {ReqSection, "HEM"},      {ReqStat, "N"}};
          },
          column(orders::ReqQty),
          [](GridEntryWindow &w) {
              static_cast<frmRequest &>(w).cmdOption_Click(int(orders::RequestOption::Accept));
          },
          [](GridEntryWindow &w) {
              static_cast<frmRequest &>(w).cmdOption_Click(int(orders::RequestOption::DeleteRow));
          },
          QStringLiteral("Quantity should be > 0 and <=  1!")}},
        {"frmBuildPackage",
         {[](GridEntryWindow &, int n) {
              const Item &i = supplies[n - 1];
              // Department, item, description, quantity, location, kind.
              return Cells {{1, "MS"}, {2, i.code}, {3, i.name}, {4, "1"}, {5, "CSR"}, {6, "CS"}};
          },
          column(4),
          [](GridEntryWindow &w) {
              static_cast<charges::frmBuildPackage &>(w).cmdItemOption_Click(
                  int(charges::PackageItemOption::Save));
          },
          [](GridEntryWindow &w) {
              static_cast<charges::frmBuildPackage &>(w).cmdItemOption_Click(
                  int(charges::PackageItemOption::RemoveItem));
          },
          QStringLiteral("Quantity should be greater than Zero!")}},
        // Its lines are set: Clear Row empties one, and no line is deleted. Post asks for the
        // user first, then whether to enter the quantity now.
        {"frmReturn",
         {[](GridEntryWindow &, int) {
              return Cells {{frmReturn::ColSlip, "C0000501D"},
                            {frmReturn::ColCode, "20002"},
                            {frmReturn::ColDescription, "PARACETAMOL 500MG TABLET"},
                            {frmReturn::ColIssued, "10"},
                            {frmReturn::ColReturned, "1"},
                            {frmReturn::ColAmount, "4.00"},
                            {frmReturn::ColUnitAmount, "4"}};
          },
          column(frmReturn::ColReturned),
          [](GridEntryWindow &w) {
              widgets::ModalScript validation;
              validation.then([](QDialog *dialog) {
                  ASSERT_NE(qobject_cast<core::frmTransaction_UserValidation *>(dialog), nullptr);
                  core::app().ValidatedUserID = QStringLiteral("N1001");
                  static_cast<widgets::Window *>(dialog)->unload();
              });
              static_cast<frmReturn &>(w).cmdPrintSave->click();
          },
          {},
          QStringLiteral("Row  1 can't be saved. Please enter the quantity to be returned. Do you "
                         "want to enter the quantity now?"),
          widgets::vbYes,
          column(frmReturn::ColAmount),
          QStringLiteral("0.00")}},
    };
    return roads;
}

// The grid holding `lines` lines and, after them, a line begun (its first cell) or the empty row
// waiting for the next; the set lines of the return window are written over.
void holdLines(GridEntryWindow &w, const EntryGridRoad &road, int lines, bool begun)
{
    widgets::FlexGrid &grid = *w.mshflexEntry;
    const bool set = w.tables().fixedLines > 0;
    if (!set)
        grid.setRows(lines + 2);
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            grid.setTextMatrix(r, c, QString());
    for (int r = 1; r <= lines + 1; ++r) {
        if (!set)
            grid.setTextMatrix(r, 0, QString::number(r));
        if (r > lines && !begun)
            break;
        const Cells cells = road.line(w, r <= lines ? r : 1);
        for (auto cell = cells.cbegin(); cell != cells.cend(); ++cell) {
            grid.setTextMatrix(r, cell.key(), cell.value());
            if (r > lines)
                break; // a line begun: its first cell only
        }
    }
}

// The number of rows the saves of these windows write, the workspace's orders included.
int writtenRows(data::Connection &connection)
{
    int rows = 0;
    for (const char *table :
         {"BILLING..tbBillDailyBill", "INVENTORY..tbInvStockCard", "STATION..tbDRAssessment",
          "STATION..tbNurseCommunicationFile", "STATION..tbNurseTranscriptionNote",
          "BUILD_FILE..tbCoPackageItems", "INVENTORY..tbInvCMPrint"})
        rows += connection.open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))
                    .field(0)
                    .toInt();
    return rows + widgets::instance<workspace::frmFinal>().mshflexOrders->rows();
}

// Runs `check` on every grid-entry window of the catalogue opened for entry, with its road; the
// names of the windows walked go to `walked`.
void walkEntryGrids(data::Connection &connection, QStringList &walked,
                    const std::function<void(GridEntryWindow &, const EntryGridRoad &)> &check)
{
    // The return window opens for the patient its opener names.
    widgets::instance<returns::frmReturn>().PatientID = core::app().CurrentPatient.IDNum;
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        auto *window = qobject_cast<GridEntryWindow *>(&e.instance());
        if (!window)
            continue;
        SCOPED_TRACE(e.name);
        const auto road = entryGridRoads().constFind(QLatin1String(e.name));
        if (road == entryGridRoads().cend()) {
            ADD_FAILURE() << e.name << " has no road: say how its lines are saved and deleted";
            continue;
        }
        {
            widgets::MsgBoxScript loading;
            for (int i = 0; i < 5; ++i)
                loading.answer(widgets::vbOK);
            walk::prepare(*window);
            window->load();
        }
        // The laboratory's request entry, as its opener shows it.
        if (auto *request = qobject_cast<orders::frmRequest *>(window)) {
            request->setDepartment(QStringLiteral("LB"));
            request->txtDept->setText(QStringLiteral("LB"));
        }
        walk::openForEntry(*window, connection, [&] {
            QApplication::setActiveWindow(window->window());
            window->activate();
            check(*window, *road);
            walked << QLatin1String(e.name);
        });
        window->unload();
    }
}

// Where the keyboard is, for a failure's message.
std::string keyboardAt(const GridEntryWindow &w)
{
    const widgets::GridEditBox &box = *w.txtEntry;
    return QStringLiteral("row %1, column %2, box \"%3\"%4%5")
        .arg(w.mshflexEntry->row())
        .arg(w.mshflexEntry->col())
        .arg(box.text(), box.isVisible() ? QString() : QStringLiteral(" hidden"),
             QApplication::focusWidget() == &box ? QString()
                                                 : QStringLiteral(" keyboard in ")
                     + (QApplication::focusWidget()
                            ? QApplication::focusWidget()->metaObject()->className()
                                + (u' ' + QApplication::focusWidget()->objectName())
                            : QStringLiteral("nothing")))
        .toStdString();
}

// A line's quantity emptied in its box (Ctrl+A, BackSpace) and saved at once: the save refuses
// it, writes nothing and leaves the keyboard on that quantity; the line holds what it showed,
// and an amount figured from the quantity goes with it (the return window's total too).
TEST_F(WalkTest, EveryEntryGridRefusesAQuantityEmptiedInItsBox)
{
    QStringList walked;
    walkEntryGrids(*connection, walked, [&](GridEntryWindow &w, const EntryGridRoad &road) {
        holdLines(w, road, 1, false);
        const int quantity = road.quantityCol(w);
        w.mshflexEntry->setRow(1);
        w.mshflexEntry->setCol(quantity);
        ASSERT_TRUE(w.txtEntry->isVisible()) << keyboardAt(w);
        ASSERT_EQ(w.txtEntry->text(), u"1");
        QTest::keyClick(w.txtEntry, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.txtEntry, Qt::Key_Backspace);
        ASSERT_EQ(w.txtEntry->text(), QString());
        const int before = writtenRows(*connection);
        widgets::MsgBoxScript asked;
        asked.answer(road.answer);
        road.save(w);
        // In front again once the dialogs a save opened (the return window's user) are gone.
        QApplication::setActiveWindow(w.window());
        EXPECT_EQ(asked.texts(), QStringList {road.emptyQuantity});
        EXPECT_EQ(writtenRows(*connection), before) << "nothing is written";
        ASSERT_TRUE(w.isLoaded());
        EXPECT_EQ(w.mshflexEntry->textMatrix(1, quantity), QString())
            << "the line holds what its box showed";
        if (road.amountCol) {
            EXPECT_EQ(w.mshflexEntry->textMatrix(1, road.amountCol(w)), road.noAmount)
                << "no amount without its quantity";
        }
        if (auto *returns = qobject_cast<returns::frmReturn *>(&w)) {
            EXPECT_EQ(returns->lblPatInfo[returns::frmReturn::BoxTotal]->text(), u" 0.00");
        }
        EXPECT_EQ(QPoint(w.mshflexEntry->row(), w.mshflexEntry->col()), QPoint(1, quantity))
            << keyboardAt(w);
        EXPECT_TRUE(w.txtEntry->isVisible()) << keyboardAt(w);
        EXPECT_EQ(QApplication::focusWidget(), w.txtEntry) << keyboardAt(w);
    });
    EXPECT_EQ(walked.size(), 13) << walked.join(u' ').toStdString();
}

// Each filled cell of a line other than its quantity, its box emptied (Ctrl+A, BackSpace): Enter
// there runs the column's own check, and a save clicked instead commits the box as Enter does,
// with the same words first. Where Enter refuses the empty cell (a STAT flag, a code whose pick
// list is closed), the save stops there: nothing written, the cell keeps its value and the
// keyboard stays on it.
TEST_F(WalkTest, EveryEntryGridSavesAnEmptiedBoxAsEnterTakesIt)
{
    struct Outcome
    {
        QStringList said;
        QString cell;
        QPoint at;
    };
    // The box over `col` of the one line emptied, then `act`; message boxes answered OK and
    // dialogs (pick lists, the user) closed unanswered.
    const auto emptied = [](GridEntryWindow &w, const EntryGridRoad &road, int col,
                            const std::function<void()> &act) -> std::optional<Outcome> {
        holdLines(w, road, 1, false);
        // Entered afresh, so the box shows what the line now holds.
        w.mshflexEntry->setRow(w.mshflexEntry->rows() - 1);
        w.mshflexEntry->setCol(1);
        w.mshflexEntry->setRow(1);
        w.mshflexEntry->setCol(col);
        if (!w.txtEntry->isVisible() || w.mshflexEntry->textMatrix(1, col).isEmpty())
            return std::nullopt; // no box reaches it
        QTest::keyClick(w.txtEntry, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.txtEntry, Qt::Key_Backspace);
        widgets::MsgBoxScript said;
        widgets::ModalScript dialogs;
        for (int i = 0; i < 6; ++i) {
            said.answer(widgets::vbOK);
            dialogs.then([](QDialog *dialog) {
                // The user is given where a save asks for one first (the return window).
                if (qobject_cast<core::frmTransaction_UserValidation *>(dialog))
                    core::app().ValidatedUserID = QStringLiteral("N1001");
                if (auto *window = qobject_cast<widgets::Window *>(dialog))
                    window->unload();
                // A dialog that keeps itself open (the requesting doctor) is called off.
                if (dialog->isVisible())
                    dialog->QDialog::done(QDialog::Rejected);
            });
        }
        act();
        QApplication::setActiveWindow(w.window());
        return Outcome {said.texts(), w.mshflexEntry->textMatrix(1, col),
                        QPoint(w.mshflexEntry->row(), w.mshflexEntry->col())};
    };
    QStringList walked;
    int refusedCells = 0;
    walkEntryGrids(*connection, walked, [&](GridEntryWindow &w, const EntryGridRoad &road) {
        const Cells line = road.line(w, 1);
        for (auto cell = line.cbegin(); cell != line.cend(); ++cell) {
            const int col = cell.key();
            // The columns past the last editable one are never entered.
            if (col == road.quantityCol(w) || col > w.tables().lastEditable)
                continue;
            SCOPED_TRACE(QStringLiteral("column %1").arg(col).toStdString());
            const auto entered
                = emptied(w, road, col, [&] { QTest::keyClick(w.txtEntry, Qt::Key_Return); });
            if (!entered)
                continue;
            const bool refused = entered->cell == cell.value() && entered->at == QPoint(1, col);
            const int before = writtenRows(*connection);
            const auto saved = emptied(w, road, col, [&] { road.save(w); });
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->said.mid(0, entered->said.size()), entered->said)
                << "the save runs the column's check first";
            if (!refused)
                continue;
            ++refusedCells;
            EXPECT_EQ(writtenRows(*connection), before) << "nothing is written";
            ASSERT_TRUE(w.isLoaded());
            EXPECT_EQ(saved->cell, cell.value()) << "the cell keeps its value";
            EXPECT_EQ(saved->at, QPoint(1, col)) << keyboardAt(w);
            EXPECT_TRUE(w.txtEntry->isVisible()) << keyboardAt(w);
            EXPECT_EQ(QApplication::focusWidget(), w.txtEntry) << keyboardAt(w);
        }
    });
    EXPECT_EQ(walked.size(), 13);
    EXPECT_GT(refusedCells, 0);
}

// Delete answered Yes: the first of two lines, the last line with the keyboard on its quantity,
// and a line begun below three (no empty row waits then). The keyboard waits in the box over the
// first cell of the empty row at the end, where the next line starts.
TEST_F(WalkTest, EveryEntryGridWaitsForTheNextLineAfterADelete)
{
    struct Case
    {
        const char *name;
        int lines;
        bool begun;
        int row; // the row deleted
        bool onQuantity;
    };
    const Case cases[] = {
        {"the first of two lines", 2, false, 1, false},
        {"the last line, on its quantity", 2, false, 2, true},
        {"a line begun below three", 3, true, 4, false},
    };
    QStringList walked;
    int deleting = 0;
    walkEntryGrids(*connection, walked, [&](GridEntryWindow &w, const EntryGridRoad &road) {
        if (!road.remove)
            return;
        ++deleting;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            holdLines(w, road, c.lines, c.begun);
            w.mshflexEntry->setRow(c.row);
            w.mshflexEntry->setCol(c.onQuantity ? road.quantityCol(w) : 1);
            widgets::MsgBoxScript asked;
            asked.answer(widgets::vbYes);
            road.remove(w);
            ASSERT_EQ(asked.shown().size(), 1);
            const int last = w.mshflexEntry->rows() - 1;
            EXPECT_EQ(last, c.lines + (c.begun ? 1 : 0)) << "the lines left and one empty row";
            EXPECT_FALSE(w.QualifiedRow(last)) << "an empty row waits at the end";
            EXPECT_EQ(QPoint(w.mshflexEntry->row(), w.mshflexEntry->col()), QPoint(last, 1))
                << keyboardAt(w);
            EXPECT_TRUE(w.txtEntry->isVisible()) << keyboardAt(w);
            EXPECT_EQ(QApplication::focusWidget(), w.txtEntry) << keyboardAt(w);
            EXPECT_EQ(w.txtEntry->text(), QString()) << "the box shows what its cell holds";
        }
    });
    EXPECT_EQ(walked.size(), 13);
    EXPECT_EQ(deleting, 12) << "every window but the return window, whose lines are set";
}

// The move keys from a line and from the empty row after it: the keyboard stays in the entry
// grid, in the box where the cell reached takes one and on the grid where it takes none (hidden
// with the keyboard, the box handed it to the window's next control: Receivable Update's list of
// charges, whose Enter asked to revoke). Home and End never leave the box behind.
TEST_F(WalkTest, EveryEntryGridKeepsTheKeyboardOnAMove)
{
    struct Case
    {
        const char *name;
        bool onQuantity; // else column 1
        int row; // 1 the line, 2 the empty row after it
        Qt::Key key;
    };
    const Case cases[] = {
        {"End on the empty row", false, 2, Qt::Key_End},
        {"Home from the line's quantity", true, 1, Qt::Key_Home},
        {"End from the line's quantity", true, 1, Qt::Key_End},
        {"Down from the line's quantity", true, 1, Qt::Key_Down},
        {"Up from the empty row", false, 2, Qt::Key_Up},
    };
    QStringList walked;
    walkEntryGrids(*connection, walked, [&](GridEntryWindow &w, const EntryGridRoad &road) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            holdLines(w, road, 1, false);
            w.mshflexEntry->setRow(c.row);
            w.mshflexEntry->setCol(c.onQuantity ? road.quantityCol(w) : 1);
            if (!w.txtEntry->isVisible())
                continue; // no box to move from (a set line without its code)
            ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << keyboardAt(w);
            widgets::MsgBoxScript asked;
            QTest::keyClick(w.txtEntry, c.key);
            EXPECT_TRUE(asked.shown().isEmpty()) << asked.texts().join(u'|').toStdString();
            if (c.key == Qt::Key_Home || c.key == Qt::Key_End) {
                EXPECT_TRUE(w.txtEntry->isVisible()) << keyboardAt(w);
            }
            EXPECT_EQ(QApplication::focusWidget(),
                      w.txtEntry->isVisible() ? static_cast<QWidget *>(w.txtEntry)
                                              : static_cast<QWidget *>(w.mshflexEntry))
                << keyboardAt(w);
        }
    });
    EXPECT_EQ(walked.size(), 13);
}

} // namespace
