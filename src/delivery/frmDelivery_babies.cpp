// The newborn grid of the delivery window: one row per baby, typed through a floating text box
// and two floating lists, loaded by delivery number and saved with the delivery.
#include "components/column_limits.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "delivery/frmDelivery.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/length_limit.h"
#include "platform/widgets/msgbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <iterator>

namespace delivery {

namespace {

const QString babyFormat = QStringLiteral(
    "|<Baby Number |Sex |Baby Out|APGAR|Placent Out|Weight(kg)|Length (cm) |Head C.|Chest C."
    "|Abdominal C.|Arm C.|Rectal C.|Temperature|BP of Mother|Delivery Mode|Remarks           ");
constexpr int babyCol = 1; // the baby's number, which names the row
constexpr int sexCol = 2;
constexpr int modeCol = 15;
constexpr int remarksCol = 16;
constexpr int listHeight = 480; // twips
// The newborn row's column each grid column is saved into ("" where a list fills the cell).
const char *const babyColumns[]
    = {"",        "BABYNUMBER",  "SEX",      "BABYOUT", "APGAR",      "PLACENTOUT",
       "WEIGHT",  "LENGTH",      "HEADC",    "CHESTC",  "ABDOMINALC", "ARMC",
       "RECTALC", "TEMPERATURE", "BPMOTHER", "",        "REMARKS"};

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// A row with nothing in it (the one Enter in Remarks starts) is no newborn: stored, it came back
// as a blank baby on every reopening.
bool emptyBabyRow(const widgets::FlexGrid &grid, int row)
{
    for (int col = 1; col <= remarksCol; ++col)
        if (!blank(grid.textMatrix(row, col)))
            return false;
    return true;
}

void refuse(const char *message)
{
    widgets::msgBox(QString::fromLatin1(message), widgets::vbInformation,
                    QStringLiteral("Notification"));
}

} // namespace

void frmDelivery::LoadDeliveryModes()
{
    lstDeliveryModes->clear();
    m_modeIds.clear();
    core::guarded(this, [&] {
        data::Recordset rs
            = core::db().open(QStringLiteral("SELECT ModeID, Description, Status FROM "
                                             "STATION..tbBuildDeliveryMode ORDER BY ModeID"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString description = rs.text(QStringLiteral("Description"));
            if (!m_modeIds.contains(description))
                m_modeIds.insert(description, rs.field(QStringLiteral("ModeID")).toInt());
            if (rs.field(QStringLiteral("Status")).toInt() == 1)
                lstDeliveryModes->addItem(description);
        }
    });
}

int frmDelivery::modeId(const QString &description) const
{
    return m_modeIds.value(description.trimmed(), 0);
}

void frmDelivery::SetupBabyGrid(std::int16_t count)
{
    mshFlexentry->clear();
    mshFlexentry->setFormatString(babyFormat);
    mshFlexentry->setRows(2);
    mshFlexentry->setCols(17);
    mshFlexentry->setColWidth(sexCol, 1000);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            mshFlexentry->setRows(mshFlexentry->rows() + 1);
        mshFlexentry->setTextMatrix(i, 1, QStringLiteral("Baby #") + QString::number(i));
    }
}

void frmDelivery::LoadBabyInfo()
{
    core::guarded(this, [&] {
        const data::Recordset rs = core::db().call(QStringLiteral("STATION..LoadDeliveryBabyInfo"),
                                                   {QString::number(m_deliveryNum)});
        if (rs.eof())
            return;
        const QList<QVariantList> rows(rs.rows().cbegin(), rs.rows().cend());
        mshFlexentry->setDataSource(rs.fieldNames(), rows, 1);
        mshFlexentry->setColWidth(sexCol, 1000);
    });
}

// --- entering a cell ---------------------------------------------------------------------------

// A newborn needs a name before anything else of its row, and a sex before the columns right
// of it.
bool frmDelivery::babyCellGated() const
{
    return babyCellGated(mshFlexentry->row(), mshFlexentry->col());
}

bool frmDelivery::babyCellGated(int row, int col) const
{
    if (blank(mshFlexentry->textMatrix(row, babyCol)) && col > babyCol)
        return true;
    return blank(mshFlexentry->textMatrix(row, sexCol)) && col > sexCol;
}

void frmDelivery::enterBabyCell()
{
    if (!mshFlexentry || babyCellGated())
        return;
    const int row = mshFlexentry->row();
    const int col = mshFlexentry->col();
    if (col == sexCol || col == modeCol) {
        txtEntryBaby->hide();
        PlaceBabyListEditor(col, row);
        return;
    }
    lstSex->hide();
    lstDeliveryModes->hide();
    PlaceBabyTextEditor(col, row);
    txtEntryBaby->selectAll();
    if (txtEntryBaby->isVisible())
        txtEntryBaby->setFocus();
}

void frmDelivery::PlaceBabyTextEditor(int col, int row)
{
    if (!IsExcludedBabyColumn(col)) {
        const QRect grid = mshFlexentry->geometry();
        const QRect cell = mshFlexentry->cellRect(row, col);
        txtEntryBaby->setGeometry(grid.left() + cell.left() + 2, grid.top() + cell.top() + 2,
                                  qMax(4, cell.width() - 1), cell.height());
        txtEntryBaby->show();
        txtEntryBaby->raise();
    }
    // The box takes what the cell's column holds, as it moves from cell to cell.
    widgets::limitLength(txtEntryBaby, 0);
    if (col >= 0 && col < int(std::size(babyColumns)) && *babyColumns[col])
        components::limitToColumn(txtEntryBaby,
                                  QStringLiteral("STATION..TBDELIVERYBABYINFO.")
                                      + QString::fromLatin1(babyColumns[col]));
    txtEntryBaby->setText(mshFlexentry->textMatrix(row, col));
}

void frmDelivery::PlaceBabyListEditor(int col, int row)
{
    QListWidget *list = col == sexCol ? lstSex : col == modeCol ? lstDeliveryModes : nullptr;
    if (!list)
        return;
    const QRect grid = mshFlexentry->geometry();
    const QRect cell = mshFlexentry->cellRect(row, col);
    // Every choice in sight and whole: as tall as its lines (up to the design's six) and as wide
    // as its longest, under the cell or, where the window ends, over it.
    const int frame = 2 * list->frameWidth();
    const int lines = std::clamp(list->count(), 1, 6);
    const int height
        = std::max(widgets::twipsToPixels(listHeight), lines * list->sizeHintForRow(0) + frame);
    const int width = std::max(
        cell.width(), list->sizeHintForColumn(0) + frame + (list->count() > lines ? 18 : 4));
    int left = grid.left() + cell.left() + 2;
    int top = grid.top() + cell.top() + 2;
    if (QWidget *holder = list->parentWidget()) {
        left = std::min(left, holder->width() - width);
        if (top + height > holder->height())
            top = grid.top() + cell.top() - height;
    }
    list->setGeometry(left, top, width, height);
    if (!list->isVisible()) {
        list->show();
        list->raise();
        list->setFocus();
    }
    const QList<QListWidgetItem *> same
        = list->findItems(mshFlexentry->textMatrix(row, col), Qt::MatchExactly);
    list->setCurrentItem(same.isEmpty() ? nullptr : same.first());
}

// --- moving by Enter ---------------------------------------------------------------------------

bool frmDelivery::takeBabyEditorText()
{
    if (!babyCellGated())
        mshFlexentry->setTextMatrix(mshFlexentry->row(), mshFlexentry->col(), txtEntryBaby->text());
    return true;
}

bool frmDelivery::takeBabyListItem(QListWidget *list)
{
    if (const QListWidgetItem *item = list->currentItem())
        mshFlexentry->setTextMatrix(mshFlexentry->row(), list == lstSex ? sexCol : modeCol,
                                    item->text());
    return true;
}

void frmDelivery::babyEditorEnter()
{
    if (babyCellGated())
        return;
    const int row = mshFlexentry->row();
    const int col = mshFlexentry->col();
    takeBabyEditorText();
    // Enter goes no further than a cell that opens (a baby without a name opens nothing right
    // of it): the editor keeps the keyboard, so what is typed next is not lost off the grid.
    if (col != remarksCol && babyCellGated(row, col + 1)) {
        txtEntryBaby->selectAll();
        return;
    }
    m_moveByEnter = true;
    if (col == remarksCol) {
        mshFlexentry->setRows(mshFlexentry->rows() + 1);
        mshFlexentry->setRow(row + 1);
        mshFlexentry->setCol(1);
    } else {
        mshFlexentry->setCol(col + 1);
    }
    enterBabyCell();
}

void frmDelivery::babyListPick(QListWidget *list, bool byEnter)
{
    const QListWidgetItem *item = list->currentItem();
    // Enter with nothing chosen takes nothing: the list stays open with the keyboard, so the
    // choice typed next (a first letter, an arrow) is made in it rather than lost off the grid.
    // A list without a single choice (no active delivery mode) is no place to wait in.
    if (!item && list->count() > 0)
        return;
    list->hide();
    const int col = list == lstSex ? sexCol : modeCol;
    const int row = mshFlexentry->row();
    mshFlexentry->setTextMatrix(row, col, item ? item->text() : QString());
    if (byEnter)
        m_moveByEnter = true;
    mshFlexentry->setCol(col + 1);
    if (byEnter)
        enterBabyCell();
}

void frmDelivery::babyGridScrolled()
{
    if (m_moveByEnter) {
        enterBabyCell();
        m_moveByEnter = false;
    } else {
        txtEntryBaby->hide();
    }
}

void frmDelivery::deleteBabyRow()
{
    txtEntryBaby->hide();
    lstSex->hide();
    lstDeliveryModes->hide();
    if (!mshFlexentry->removeItem(mshFlexentry->row()))
        core::ShowError(QStringLiteral("Cannot remove last non-fixed row"));
}

// --- the newborn save --------------------------------------------------------------------------

bool frmDelivery::CheckBabyRows()
{
    for (int row = 1; row < mshFlexentry->rows(); ++row) {
        const bool noName = blank(mshFlexentry->textMatrix(row, babyCol));
        const bool noSex = blank(mshFlexentry->textMatrix(row, sexCol));
        if (noName && !noSex) {
            refuse("Please provide baby name.");
            return false;
        }
        if (!noName && noSex) {
            refuse("Please provide sex of baby.");
            return false;
        }
        if (!noSex && blank(mshFlexentry->textMatrix(row, modeCol))) {
            refuse("Please provide delivery mode.");
            return false;
        }
    }
    return true;
}

void frmDelivery::SaveBabyInfo(qint64 number)
{
    data::Connection &db = core::db();
    const QString transNum = QString::number(number);
    db.execute(QStringLiteral("DELETE FROM STATION..TBDELIVERYBABYINFO WHERE TRANSNUM = ?"),
               {number});
    core::WriteStationLog(lblInfo[5]->text(),
                          QStringLiteral("UPDATE BABY INFO:") + RefNum + QLatin1Char(':')
                              + transNum,
                          core::app().ValidatedUserID, QStringLiteral("DR"));
    for (int row = 1; row < mshFlexentry->rows(); ++row) {
        if (emptyBabyRow(*mshFlexentry, row))
            continue;
        QVariantList values {lblInfo[5]->text(), RefNum};
        for (int col = 1; col <= 14; ++col)
            values << mshFlexentry->textMatrix(row, col);
        values << modeId(mshFlexentry->textMatrix(row, modeCol))
               << mshFlexentry->textMatrix(row, remarksCol) << transNum
               << core::app().ValidatedUserID;
        db.call(QStringLiteral("STATION..SaveDeliveryBabyInfo"), values);
    }
}

} // namespace delivery
