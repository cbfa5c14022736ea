// The sponge count grid of the site that counts sponges in a grid: one floating editor over the
// cells, Enter moving through a row and adding the next, the two totals, and the rows sent by
// the save.
#include "components/column_limits.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "or_record/frmSurgicalMemo.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/length_limit.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/tab_control.h"

#include <QGroupBox>
#include <QLineEdit>
#include <cfenv>
#include <cmath>

namespace or_record {

namespace {

enum SpongeColumn {
    EntryNum = 0,
    Sponge = 1,
    InitialCount = 2,
    FirstOnTable = 3,
    FirstOnFloor = 4,
    FirstTotal = 5,
    SecondOnTable = 6,
    SecondOnFloor = 7,
    SecondTotal = 8,
};

const widgets::GridColumns &spongeColumns()
{
    static const widgets::GridColumns columns {
        {.width = 0, .field = QStringLiteral("EntryNum")},
        {.width = 1270, .field = QStringLiteral("Sponge")},
        {.width = 1270, .field = QStringLiteral("InitialCount")},
        {.heading = QStringLiteral("On Table   "),
         .width = 1270,
         .field = QStringLiteral("FirstCountOnTable")},
        {.heading = QStringLiteral("On Floor   "),
         .width = 1270,
         .field = QStringLiteral("FirstCountOnFloor")},
        {.heading = QStringLiteral("Total   "),
         .width = 1270,
         .field = QStringLiteral("FirstCountTotal")},
        {.heading = QStringLiteral("On Table   "),
         .width = 1270,
         .field = QStringLiteral("SecondCountOnTable")},
        {.heading = QStringLiteral("On Floor   "),
         .width = 1270,
         .field = QStringLiteral("SecondCountOnFloor")},
        {.heading = QStringLiteral("Total"),
         .width = 1270,
         .field = QStringLiteral("SecondCountTotal")},
    };
    return columns;
}

// A cell's count as a 16-bit whole number, a fraction rounded half to even; none for an empty
// or non-numeric text or one out of range.
std::optional<int> wholeNumber(const QString &text)
{
    const std::optional<double> number = values::toNumber(text);
    if (!number)
        return std::nullopt;
    const double rounded = std::nearbyint(*number); // the default mode rounds half to even
    if (rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return int(rounded);
}

QString counterStaffField(int index)
{
    return index == 0 ? QStringLiteral("CounterStaff1") : QStringLiteral("CounterStaff2");
}

} // namespace

void frmSurgicalMemo::InitSpongeGrid()
{
    grdSponges->clear();
    grdSponges->setColumns(spongeColumns());
    grdSponges->setFixedRows(1);
    grdSponges->setFixedCols(1);
    grdSponges->setRows(2);
    grdSponges->setRow(1);
    grdSponges->setCol(Sponge);
    grdSponges->setRowHeightMin(grdSponges->rowHeight(1));
    PutSpongeTextBox(Sponge, 1);
    LoadSpongeRecords();
    // The editor was laid over row 1 before the record's rows came: it takes what the cell
    // holds now, so it neither hides the loaded sponge nor writes an empty one back on Enter.
    txtEntrySponge->setText(grdSponges->textMatrix(1, Sponge));
}

void frmSurgicalMemo::LoadSpongeRecords()
{
    core::AppState &s = core::app();
    const data::Recordset rs
        = core::db().call(QStringLiteral("STATION..sp_OR_GetSpongeRecords"),
                          {txtPno->text(), txtId->text(), RecordRefNum, s.SelectedRecordNum});
    grdSponges->setEnabled(!rs.eof());
    m_loadedCounterStaff = {};
    if (rs.eof())
        return;
    grdSponges->bind(rs);
    // The counters are the record's, sent with every row: the boxes show the first row's, so
    // that a save writes back what the nurse sees.
    const data::Recordset first = grdSponges->record(1);
    for (int i = 0; i < 2; ++i) {
        m_loadedCounterStaff[size_t(i)] = first.optionalText(counterStaffField(i));
        txtCounterStaff[size_t(i)]->setText(m_loadedCounterStaff[size_t(i)]);
    }
    // Appended rows continue after the record's stored entries, never repeating one.
    for (int row = 1; row < grdSponges->rows(); ++row) {
        const std::optional<int> stored = wholeNumber(grdSponges->textMatrix(row, EntryNum));
        if (stored && *stored > m_spongeCounter)
            m_spongeCounter = std::int16_t(*stored);
    }
}

void frmSurgicalMemo::PutSpongeTextBox(int col, int row)
{
    const QRect cell = grdSponges->cellRect(row, col);
    const int ten = widgets::twipsToPixels(10);
    txtEntrySponge->setGeometry(grdSponges->x() + cell.x() + ten, grdSponges->y() + cell.y() + ten,
                                qMax(0, cell.width() - 2 * ten),
                                qMax(0, cell.height() - widgets::twipsToPixels(50)));
    txtEntrySponge->show();
    txtEntrySponge->raise();
    // The sponge's name is saved as typed; the counts are whole numbers.
    widgets::limitLength(txtEntrySponge, 0);
    if (col == Sponge)
        components::limitToColumn(txtEntrySponge,
                                  QStringLiteral("STATION..tbORSpongeCount.Sponge"));
    txtEntrySponge->setText(grdSponges->textMatrix(row, col));
}

void frmSurgicalMemo::grdSponges_EnterCell()
{
    txtEntrySponge->setText(grdSponges->textMatrix(grdSponges->row(), grdSponges->col()));
    PutSpongeTextBox(grdSponges->col(), grdSponges->row());
    txtEntrySponge->selectAll();
    if (txtEntrySponge->isVisible())
        txtEntrySponge->setFocus();
}

bool frmSurgicalMemo::CompleteSpongeRow(int row) const
{
    for (int col : {SecondOnFloor, SecondOnTable, FirstTotal, FirstOnFloor, FirstOnTable, Sponge})
        if (grdSponges->textMatrix(row, col).isEmpty())
            return false;
    return true;
}

void frmSurgicalMemo::AddSpongeRow(int row)
{
    const int last = grdSponges->rows() - 1;
    if (last > 1 && !CompleteSpongeRow(last))
        return;
    if (!CompleteSpongeRow(row))
        return;
    ++m_spongeCounter;
    grdSponges->setRows(last + 2);
    grdSponges->setTextMatrix(last + 1, EntryNum,
                              QLatin1Char(' ') + QString::number(m_spongeCounter));
}

// The total of one count from its table and floor cells. An empty cell leaves the total for
// later; a cell that is no whole number is shown and leaves the total as it was (false).
bool frmSurgicalMemo::spongeTotal(int row, int onTable, int onFloor, int total)
{
    const QString table = grdSponges->textMatrix(row, onTable);
    const QString floor = grdSponges->textMatrix(row, onFloor);
    if (table.isEmpty() || floor.isEmpty())
        return true;
    const std::optional<int> a = wholeNumber(table);
    const std::optional<int> b = wholeNumber(floor);
    if (!a || !b) {
        // The box's text reaches the error log: it names the row, never the typed count.
        core::ShowError(QStringLiteral("A count of sponge row %1 is not a whole number.").arg(row));
        return false;
    }
    grdSponges->setTextMatrix(row, total, QString::number(*a + *b));
    return true;
}

bool frmSurgicalMemo::takeSpongeText()
{
    const int row = grdSponges->row();
    const int col = grdSponges->col();
    switch (col) {
    case Sponge:
    case InitialCount:
        grdSponges->setTextMatrix(row, col, txtEntrySponge->text());
        return true;
    case FirstOnTable:
    case FirstOnFloor:
        grdSponges->setTextMatrix(row, col, txtEntrySponge->text());
        return spongeTotal(row, FirstOnTable, FirstOnFloor, FirstTotal);
    case SecondOnTable:
    case SecondOnFloor:
        grdSponges->setTextMatrix(row, col, txtEntrySponge->text());
        return spongeTotal(row, SecondOnTable, SecondOnFloor, SecondTotal);
    default:
        // The totals take nothing typed (Enter writes nothing there): the box shows the cell.
        txtEntrySponge->setText(grdSponges->textMatrix(row, col));
        return true;
    }
}

void frmSurgicalMemo::spongeEnter()
{
    const int row = grdSponges->row();
    const int col = grdSponges->col();
    takeSpongeText();
    if (col >= Sponge && col <= SecondOnTable && col != FirstTotal)
        grdSponges->setCol(col == FirstOnFloor ? SecondOnTable : col + 1);
    if (!CompleteSpongeRow(row))
        return;
    AddSpongeRow(row);
    if (row + 1 < grdSponges->rows()) {
        grdSponges->setRow(row + 1);
        grdSponges->setCol(Sponge);
    }
    grdSponges_EnterCell();
}

bool frmSurgicalMemo::spongeRowsAnswered()
{
    QList<int> incomplete;
    bool anyComplete = false;
    for (int row = 1; row < grdSponges->rows(); ++row) {
        if (CompleteSpongeRow(row)) {
            anyComplete = true;
            continue;
        }
        for (int col = Sponge; col <= SecondTotal; ++col)
            if (!grdSponges->textMatrix(row, col).trimmed().isEmpty()) {
                incomplete << row;
                break;
            }
    }
    const bool countersLost = !anyComplete
        && (!txtCounterStaff[0]->text().trimmed().isEmpty()
            || !txtCounterStaff[1]->text().trimmed().isEmpty());
    if (incomplete.isEmpty() && !countersLost)
        return true;
    QString question;
    if (!incomplete.isEmpty()) {
        QStringList numbers;
        for (int row : incomplete)
            numbers << QString::number(row);
        const QString last = numbers.takeLast();
        const QString rows = numbers.isEmpty()
            ? last
            : numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
        question = (incomplete.size() == 1 ? QStringLiteral("Sponge row %1 is not complete")
                                           : QStringLiteral("Sponge rows %1 are not complete"))
                       .arg(rows)
            + (countersLost ? QStringLiteral(" and will not be saved, nor will the counter staff.")
                            : QStringLiteral(" and will not be saved."));
    } else {
        question
            = QStringLiteral("No sponge row is complete: the counter staff will not be saved.");
    }
    question += incomplete.size() == 1 && !countersLost
        ? QStringLiteral("  Do you wish to save without it?")
        : QStringLiteral("  Do you wish to save without them?");
    if (widgets::msgBox(question,
                        widgets::vbYesNo | widgets::vbQuestion | widgets::vbDefaultButton2,
                        QStringLiteral("Confirmation"))
        == widgets::vbYes)
        return true;
    // No: the nurse finishes the row, from its first empty cell (a total from its floor count).
    const int row = incomplete.isEmpty() ? 1 : incomplete.first();
    int col = Sponge;
    for (int c : {Sponge, FirstOnTable, FirstOnFloor, FirstTotal, SecondOnTable, SecondOnFloor})
        if (grdSponges->textMatrix(row, c).isEmpty()) {
            col = c == FirstTotal ? FirstOnFloor : c;
            break;
        }
    SSTab2->setTab(1);
    SSTab1->setTab(3);
    grdSponges->setRow(row);
    grdSponges->setCol(col);
    grdSponges_EnterCell();
    return false;
}

void frmSurgicalMemo::connectSpongeGrid()
{
    connect(grdSponges, &widgets::FlexGrid::enterCell, this, [this] { grdSponges_EnterCell(); });
    connect(grdSponges, &widgets::FlexGrid::click, this, [this] { grdSponges_EnterCell(); });
    connect(widgets::ControlEvents::of(txtEntrySponge), &widgets::ControlEvents::keyPress, this,
            [this](int &keyAscii) {
                if (keyAscii != 13)
                    upperCase(keyAscii);
            });
    connect(widgets::ControlEvents::of(txtEntrySponge), &widgets::ControlEvents::keyDown, this,
            [this](int &keyCode, Qt::KeyboardModifiers) {
                if (keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter)
                    return;
                keyCode = 0;
                spongeEnter();
            });
}

void frmSurgicalMemo::SaveSpongeCount()
{
    const core::AppState &s = core::app();
    for (int row = 1; row < grdSponges->rows(); ++row) {
        if (!CompleteSpongeRow(row))
            continue;
        QVariantList values {txtPno->text(), txtId->text(), RecordRefNum,
                             grdSponges->textMatrix(row, Sponge)};
        for (int col = InitialCount; col <= SecondTotal; ++col) {
            const std::optional<int> count = wholeNumber(grdSponges->textMatrix(row, col));
            if (!count)
                throw data::DbError(
                    QStringLiteral("A count of sponge row %1 is not a whole number.").arg(row));
            values << QString::number(*count);
        }
        values << counterStaffOf(row, 0) << counterStaffOf(row, 1) << txtOPerformed->text()
               << grdSponges->textMatrix(row, EntryNum) << s.SelectedRecordNum;
        core::db().call(QStringLiteral("STATION..sp_OR_SaveSpongeCount"), values);
    }
}

QVariant frmSurgicalMemo::counterStaffOf(int row, int index) const
{
    const QString shown = txtCounterStaff[size_t(index)]->text();
    const data::Recordset stored = grdSponges->record(row);
    const QString field = counterStaffField(index);
    if (shown == m_loadedCounterStaff[size_t(index)] && !stored.eof() && stored.hasField(field))
        return stored.field(field);
    return shown;
}

} // namespace or_record
