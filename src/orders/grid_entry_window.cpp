#include "orders/grid_entry_window.h"

#include "components/column_limits.h"
#include "components/key_press.h"
#include "core/app_state.h"
#include "core/guarded.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <algorithm>

namespace orders {

namespace {

constexpr int codeCol = 1; // the row's department, exam or item code
constexpr int apostrophe = 39;
constexpr int backspace = 8;

// The box sits inside the cell's grid lines.
constexpr int boxInset = 25;
constexpr int boxWidthShrink = 20;

int allUppers(int keyAscii)
{
    using components::KeyAssistLib::KeyPress;
    if (const auto *filter = core::app().KeyPressHelper.get<KeyPress>())
        return filter->AllUppers(keyAscii);
    return QChar(keyAscii).toUpper().unicode();
}

bool isEnterKey(int keyCode)
{
    return keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter;
}

// The grid taking the keyboard (Tab, Enter moving on from a box before it, the window's first
// focus) hands it to the box over its current cell: the grid itself types nothing, and what was
// typed next was lost. A click goes to the cell it hits, as before.
class KeyboardToBox : public QObject
{
public:
    KeyboardToBox(widgets::FlexGrid *grid, widgets::GridEditBox *box) : QObject(grid), m_box(box)
    {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && m_box && m_box->isVisible() && m_box->isEnabled()
            && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            m_box->setFocus(static_cast<QFocusEvent *>(event)->reason());
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<widgets::GridEditBox> m_box;
};

// The frame "Message" around the hint: where the hint's label draws its own box, the frame
// shows only its title, so one frame stands around the hint instead of a second, lighter one
// peeking out at its right and bottom edges. A label without a box keeps the frame as its border.
class MessageFrame : public QGroupBox
{
public:
    MessageFrame(const QString &title, QWidget *parent) : QGroupBox(title, parent) { }

    QPointer<QLabel> hint; // a window may build its hint again

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!hint || hint->frameShape() == QFrame::NoFrame) {
            QGroupBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_GroupBoxLabel;
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
    }
};

} // namespace

void GridEntryWindow::createEntryControls(QWidget *gridParent, QWidget *messageParent)
{
    mshflexEntry = new widgets::FlexGrid(gridParent);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    txtEntry = new widgets::GridEditBox(gridParent);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    new KeyboardToBox(mshflexEntry, txtEntry);
    setKeyPreview(true); // F3 and the apostrophe are the window's
    if (messageParent) {
        auto *frame = new MessageFrame(QStringLiteral("Message"), messageParent);
        fraMessage = frame;
        lblMessage = new QLabel(fraMessage);
        frame->hint = lblMessage;
        lblMessage->setFrameStyle(QFrame::Box | QFrame::Plain);
    }

    // Every way into the engine runs through the one guard: a failure under a key or a click
    // (a look-up of the window's commit action, most often) becomes the common error box and
    // its log line, and the window stays open with its rows.
    core::connectGuarded(mshflexEntry, &widgets::FlexGrid::leaveCell, this,
                         &GridEntryWindow::leaveCell);
    core::connectGuarded(mshflexEntry, &widgets::FlexGrid::enterCell, this,
                         &GridEntryWindow::enterCell);
    // A refusal may hide the box over its own cell: a click on that cell, or Enter in the grid,
    // opens it again (moving to another cell does so through enterCell anyway).
    core::connectGuarded(mshflexEntry, &widgets::FlexGrid::click, this, [this] {
        if (!txtEntry->isVisible())
            enterCell();
    });
    core::connectGuarded(mshflexEntry, &widgets::FlexGrid::keyDown, this,
                         [this](int &keyCode, Qt::KeyboardModifiers) {
                             if (isEnterKey(keyCode) && !txtEntry->isVisible()) {
                                 keyCode = 0;
                                 enterCell();
                             }
                         });
    // A character typed on the grid while the box is hidden (a refusal, the package list closed)
    // opens the box over the current cell and is typed in it, as Enter opens it: typed keys are
    // never lost on the grid.
    core::connectGuarded(mshflexEntry, &widgets::FlexGrid::keyPress, this, [this](int &keyAscii) {
        if (keyAscii < 32 || txtEntry->isVisible())
            return;
        const QChar typed(keyAscii);
        keyAscii = 0;
        enterCell();
        if (!txtEntry->isVisible())
            return;
        txtEntry->setFocus(Qt::OtherFocusReason);
        QKeyEvent press(QEvent::KeyPress, typed.toUpper().unicode(), Qt::NoModifier, typed);
        QCoreApplication::sendEvent(txtEntry, &press);
    });
    core::connectGuarded(txtEntry, &widgets::GridEditBox::gotFocus, this,
                         &GridEntryWindow::applyMaxLength);
    core::connectGuarded(txtEntry, &widgets::GridEditBox::keyDown, this,
                         &GridEntryWindow::boxKeyDown);
    core::connectGuarded(txtEntry, &widgets::GridEditBox::keyPress, this,
                         &GridEntryWindow::boxKeyPress);
}

void GridEntryWindow::startEntry(const GridEntryTables &tables)
{
    m_tables = tables;
    // A cell saved as typed takes no more than its column holds.
    for (int c = 0; c < GridEntryColumns; ++c) {
        const int size
            = tables.columns[c].isEmpty() ? 0 : components::columnSize(tables.columns[c]);
        int &limit = m_tables.maxLength[c];
        if (size > 0)
            limit = limit > 0 ? std::min(limit, size) : size;
    }
    m_rowCounter = 1;
    const int dataRows = std::max(tables.fixedLines, 1);
    mshflexEntry->setRows(dataRows + 1);
    for (int r = 1; r <= dataRows; ++r)
        for (int c = 0; c < mshflexEntry->cols(); ++c)
            mshflexEntry->setTextMatrix(r, c, QString());
    moveQuietly(1, 1);
    mshflexEntry->setRowHeightMin(mshflexEntry->rowHeight(1));
    txtEntry->setHeightTwips(mshflexEntry->rowHeight(1));
    txtEntry->setMaxLength(maxLengthOf(1));
    PutTextBox(1, 1);
    // What is typed first goes into the first cell, also when the window has just opened (the
    // focus then waits in the box until the window is active).
    if (!txtEntry->isHidden())
        txtEntry->setFocus();
}

void GridEntryWindow::moveQuietly(int row, int col)
{
    const bool quiet = std::exchange(m_quietMove, true);
    mshflexEntry->setRow(row);
    mshflexEntry->setCol(col);
    m_quietMove = quiet;
}

GridEntryWindow::RowDeletion GridEntryWindow::deleteRowAsked(const QString &question,
                                                             const QString &refusalTitle,
                                                             const QString &questionTitle)
{
    const int row = mshflexEntry->row();
    if (!QualifiedRow(row)) {
        widgets::msgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."),
                        widgets::vbInformation, refusalTitle);
        return RowDeletion::Refused;
    }
    if (widgets::msgBox(question, widgets::vbYesNo | widgets::vbQuestion, questionTitle)
        != widgets::vbYes)
        return RowDeletion::Kept;
    RowDeletion done = RowDeletion::Removed;
    if (mshflexEntry->rows() < 3) {
        txtEntry->clear();
        for (int c = 1; c < mshflexEntry->cols(); ++c)
            mshflexEntry->setTextMatrix(row, c, QString());
        done = RowDeletion::Emptied;
    } else {
        mshflexEntry->removeItem(row);
    }
    // Left where the row stood, the box was over another line's code (typed over, or refused
    // at its length) or over the quantity of the row waiting below.
    moveToNewEntry();
    txtEntry->setText(mshflexEntry->textMatrix(mshflexEntry->row(), mshflexEntry->col()));
    return done;
}

void GridEntryWindow::moveToNewEntry()
{
    if (!txtEntry->isEnabled())
        return; // no entry is open (Package Entry before Add Item): the chosen row stays
    if (CompleteRow(lastRow()))
        AddRow(lastRow());
    moveQuietly(lastRow(), codeCol);
}

bool GridEntryWindow::commitShownText()
{
    if (!txtEntry || !txtEntry->isVisible())
        return true;
    const int row = mshflexEntry->row();
    const int col = mshflexEntry->col();
    const QString shown = txtEntry->text();
    // The program's own text (the cell's value, a refused entry offered to be typed over) is
    // no entry of the person's.
    if (txtEntry->offersText() || shown == mshflexEntry->textMatrix(row, col))
        return true;
    if (shown.isEmpty() && col == m_tables.quantityCol) {
        emptyQuantity(row);
        return true;
    }
    // Any other emptied box passes the column's own check as Enter's does (a STAT flag emptied
    // is refused there): emptied here without it, the save stored what Enter never takes. As
    // every way into the engine, a failure of the commit is the common error box.
    if (!core::guardedOr(this, false, [&] { return commitColumn(col); })) {
        refusedInBox();
        // The refusal is answered where it was made: the keyboard stays on that cell, not on the
        // button that saved.
        if (txtEntry->isVisible())
            txtEntry->setFocus();
        return false;
    }
    if (m_tables.addOnEnter.contains(col) && CompleteRow(row))
        AddRow(row);
    return true;
}

void GridEntryWindow::emptyQuantity(int row)
{
    mshflexEntry->setTextMatrix(row, m_tables.quantityCol, QString());
    // No amount stands without its quantity: the old one stayed in sight, and in the total.
    if (m_tables.amountCol >= 0) {
        mshflexEntry->setTextMatrix(row, m_tables.amountCol, m_tables.noQuantityAmount);
        amountsChanged();
    }
}

bool GridEntryWindow::emptyQuantityRefused(int quantityCol,
                                           const std::function<bool(int row)> &needsQuantity,
                                           const std::function<void(int row)> &refuse)
{
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        if (!needsQuantity(r) || !mshflexEntry->textMatrix(r, quantityCol).trimmed().isEmpty())
            continue;
        refuse(r);
        // Left on the grid, the digits typed after the answer went nowhere.
        boxOverCell(r, quantityCol);
        return true;
    }
    return false;
}

void GridEntryWindow::deleteRequestRow(int numberCol)
{
    const RowDeletion done
        = deleteRowAsked(QStringLiteral("Are you sure to delete the request?"),
                         QStringLiteral("Notification"), QStringLiteral("Confirmation"));
    if (done == RowDeletion::Removed || done == RowDeletion::Emptied) {
        for (int r = 1; numberCol >= 0 && r < mshflexEntry->rows(); ++r)
            mshflexEntry->setTextMatrix(r, numberCol, QString::number(r));
        setRowCounter(std::int16_t(mshflexEntry->rows() - 1));
    }
    // Whatever the answer, the keyboard goes back to the cell: left on Delete, the digits typed
    // next were lost and Enter deleted again.
    boxOverCell(mshflexEntry->row(), mshflexEntry->col());
}

QString GridEntryWindow::incompleteRowText(int row, const QString &description)
{
    const QString name = description.trimmed();
    return QStringLiteral("Row %1%2 is not complete. Please complete or delete it before saving.")
        .arg(row)
        .arg(name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(name));
}

int GridEntryWindow::lastRow() const
{
    return mshflexEntry->rows() - 1;
}

int GridEntryWindow::maxLengthOf(int col) const
{
    return col >= 0 && col < GridEntryColumns ? m_tables.maxLength[col] : 0;
}

bool GridEntryWindow::isNumeric(int col) const
{
    return col >= 0 && col < GridEntryColumns && m_tables.numeric[col];
}

void GridEntryWindow::PutTextBox(int col, int row)
{
    const int needs = m_tables.boxNeedsColumn;
    const bool waitsForItem
        = needs >= 0 && col > 1 && mshflexEntry->textMatrix(row, needs).isEmpty();
    if (!ExcemptCol(col) && !waitsForItem) {
        if (lblMessage) {
            lblMessage->clear();
            if (col >= 0 && col < GridEntryColumns)
                lblMessage->setText(m_tables.hints[col]);
        }
        const int left = widgets::pixelsToTwips(mshflexEntry->x());
        const int top = widgets::pixelsToTwips(mshflexEntry->y());
        txtEntry->moveTwips(left + mshflexEntry->colPos(col) + boxInset,
                            top + mshflexEntry->rowPos(row) + boxInset,
                            mshflexEntry->colWidth(col) - boxWidthShrink);
        txtEntry->raise();
        txtEntry->show();
    } else if (!txtEntry->isHidden()) {
        // No box stands over a cell that takes none (left over the quantity of a row emptied
        // under it, it took the code typed next); the grid keeps the keyboard.
        const bool hadKeyboard = txtEntry->window()->focusWidget() == txtEntry;
        txtEntry->hide();
        if (hadKeyboard)
            mshflexEntry->setFocus();
    }
    txtEntry->setText(mshflexEntry->textMatrix(row, col));
    txtEntry->offerText(); // the cell's value, even when the box held the same text before
}

bool GridEntryWindow::ExcemptCol(int col) const
{
    if (!m_tables.openRowCode.isEmpty()
        && mshflexEntry->textMatrix(mshflexEntry->row(), codeCol) == m_tables.openRowCode)
        return false;
    return std::find(m_tables.readOnly.cbegin(), m_tables.readOnly.cend(), col)
        != m_tables.readOnly.cend();
}

bool GridEntryWindow::CompleteRow(int row) const
{
    for (int col : m_tables.required)
        if (mshflexEntry->textMatrix(row, col).isEmpty())
            return false;
    return true;
}

void GridEntryWindow::AddRow(int row)
{
    if (m_tables.fixedLines > 0)
        return;
    if (lastRow() >= 2 && !CompleteRow(lastRow()))
        return;
    if (!CompleteRow(row))
        return;
    ++m_rowCounter;
    mshflexEntry->setRows(mshflexEntry->rows() + 1);
    mshflexEntry->setTextMatrix(lastRow(), 0, QLatin1Char(' ') + QString::number(m_rowCounter));
}

void GridEntryWindow::DeleteRow(int row)
{
    if (m_tables.deleteBlanksLastRow) {
        txtEntry->clear();
        if (row != lastRow() && lastRow() > 1) {
            mshflexEntry->removeItem(row);
        } else {
            for (int c = 1; c < mshflexEntry->cols(); ++c)
                mshflexEntry->setTextMatrix(row, c, QString());
        }
    } else if (row == 1) {
        for (int c = 1; c <= m_tables.firstRowClearedTo; ++c)
            mshflexEntry->setTextMatrix(1, c, QString());
    } else if (mshflexEntry->removeItem(row)) {
        --m_rowCounter;
    }
    // Enter acts on the grid's current cell, so the current cell follows the box.
    moveQuietly(lastRow(), codeCol);
    txtEntry->setText(mshflexEntry->textMatrix(lastRow(), codeCol));
    txtEntry->setFocus();
    PutTextBox(codeCol, lastRow());
}

bool GridEntryWindow::Check_Code(const QString &code) const
{
    const QString wanted = code.trimmed();
    const int last = m_tables.duplicateInLastRow ? lastRow() : lastRow() - 1;
    for (int r = 1; r <= last; ++r) {
        if (r == mshflexEntry->row())
            continue;
        if (mshflexEntry->textMatrix(r, codeCol).trimmed() == wanted)
            return true;
    }
    return false;
}

bool GridEntryWindow::QualifiedRow(int row) const
{
    for (int c = 1; c < mshflexEntry->cols(); ++c)
        if (!mshflexEntry->textMatrix(row, c).trimmed().isEmpty())
            return true;
    return false;
}

bool GridEntryWindow::holdsUnsavedLines() const
{
    if (!mshflexEntry)
        return false;
    for (int r = 1; r < mshflexEntry->rows(); ++r)
        if (QualifiedRow(r))
            return true;
    return holdsTypedText();
}

bool GridEntryWindow::holdsTypedText() const
{
    // A code typed and not entered yet: the person's text, not the cell's.
    return mshflexEntry && txtEntry && txtEntry->isVisible() && !txtEntry->offersText()
        && !txtEntry->text().trimmed().isEmpty()
        && txtEntry->text() != mshflexEntry->textMatrix(mshflexEntry->row(), mshflexEntry->col());
}

void GridEntryWindow::boxOverCell(int row, int col)
{
    moveQuietly(row, col);
    enterCell();
    if (txtEntry->isVisible())
        txtEntry->setFocus();
    else
        mshflexEntry->setFocus();
}

QString GridEntryWindow::leaveQuestion() const
{
    return QStringLiteral("You have unsaved entry.  Do you wish to exit?");
}

bool GridEntryWindow::confirmLeave()
{
    if (!holdsUnsavedLines())
        return true;
    const bool leaves = widgets::msgBox(leaveQuestion(), widgets::vbYesNo | widgets::vbQuestion,
                                        QStringLiteral("Confirmation"))
        == widgets::vbYes;
    if (!leaves && txtEntry && txtEntry->isVisible())
        txtEntry->setFocus();
    return leaves;
}

void GridEntryWindow::enterCell()
{
    const int row = mshflexEntry->row();
    const int col = mshflexEntry->col();
    txtEntry->setMaxLength(maxLengthOf(col));
    PutTextBox(col, row);
    txtEntry->selectAll();
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

void GridEntryWindow::leaveCell()
{
    // The keyboard stays in the entry grid while the box moves: hidden with it, the box handed it
    // to the window's next control (Receivable Update's list of charges, where the next Enter
    // asked to revoke a posted line). Entering a cell that takes the box gives it back.
    const bool hadKeyboard = txtEntry->window()->focusWidget() == txtEntry;
    if (hadKeyboard)
        txtEntry->clearFocus();
    // Text not committed with Enter never reaches the cell.
    txtEntry->hide();
    txtEntry->clear();
    if (hadKeyboard)
        mshflexEntry->setFocus(Qt::OtherFocusReason);
    const int row = mshflexEntry->row();
    if (!m_quietMove && m_tables.addOnLeave.contains(mshflexEntry->col()) && CompleteRow(row))
        AddRow(row);
}

void GridEntryWindow::applyMaxLength()
{
    txtEntry->setMaxLength(maxLengthOf(mshflexEntry->col()));
}

void GridEntryWindow::boxKeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift)
    const int key = keyCode;
    const int fromRow = mshflexEntry->row();
    const int fromCol = mshflexEntry->col();
    if (isEnterKey(key)) {
        keyCode = 0;
        pressEnter();
        return;
    }
    if ((key == Qt::Key_Home || key == Qt::Key_End) && !m_tables.homeEndKeys)
        return;
    switch (key) {
    case Qt::Key_Home:
        moveHome();
        break;
    case Qt::Key_End:
        moveEnd();
        break;
    case Qt::Key_Up:
        if (mshflexEntry->row() > 1 && mayMoveToRow(mshflexEntry->row() - 1))
            mshflexEntry->setRow(mshflexEntry->row() - 1);
        break;
    case Qt::Key_Down:
        if (mshflexEntry->row() < lastRow() && mayMoveToRow(mshflexEntry->row() + 1))
            mshflexEntry->setRow(mshflexEntry->row() + 1);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!m_tables.pageKeys)
            return;
        movePage(key == Qt::Key_PageUp ? -1 : 1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (m_tables.leftRightInBox)
            return;
        break;
    default:
        return; // acts in the box as usual
    }
    keyCode = 0;
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        applyMaxLength();
    enterCell();
    // Home and End go to a cell that takes the box, or nothing moves: End on an item code not
    // looked up yet left the box behind on a quantity that takes none.
    const bool moved = mshflexEntry->row() != fromRow || mshflexEntry->col() != fromCol;
    if ((key == Qt::Key_Home || key == Qt::Key_End) && moved && txtEntry->isHidden()) {
        moveQuietly(fromRow, fromCol);
        applyMaxLength();
        enterCell();
    }
}

void GridEntryWindow::moveHome()
{
    for (int c = mshflexEntry->col() - 1; c >= 1; --c) {
        if (!ExcemptCol(c)) {
            mshflexEntry->setCol(c);
            return;
        }
    }
}

void GridEntryWindow::moveEnd()
{
    moveRight(m_tables.endStopFromRight > 0 ? mshflexEntry->cols() - m_tables.endStopFromRight
                                            : m_tables.lastEditable);
}

void GridEntryWindow::movePage(int direction)
{
    const int rowPixels = std::max(1, widgets::twipsToPixels(mshflexEntry->rowHeight(1)));
    const int page = std::max(1, mshflexEntry->height() / rowPixels - 1);
    if (lastRow() < 1) // the headings alone: no line to page to
        return;
    mshflexEntry->setRow(std::clamp(mshflexEntry->row() + direction * page, 1, lastRow()));
}

// The row's last editable column right of `col`: where the window decides it by the row, it may
// lie past the table's (Unit Price on a line whose price may be edited).
int GridEntryWindow::lastEditableAfter(int col) const
{
    for (int c = col + 1; c < GridEntryColumns && c < mshflexEntry->cols(); ++c)
        if (isLastEditable(c))
            return std::max(c, m_tables.lastEditable);
    return m_tables.lastEditable;
}

void GridEntryWindow::moveRight(int limit)
{
    for (int c = mshflexEntry->col() + 1; c <= limit; ++c) {
        if (!ExcemptCol(c)) {
            mshflexEntry->setCol(c);
            return;
        }
    }
}

void GridEntryWindow::pressEnter()
{
    const int col = mshflexEntry->col();
    if (!commitColumn(col)) {
        refusedInBox();
        return;
    }
    const int row = mshflexEntry->row();
    if (m_tables.addOnEnter.contains(col) && CompleteRow(row))
        AddRow(row);
    if (isLastEditable(col)) {
        mshflexEntry->setCol(1);
        if (mshflexEntry->row() < lastRow())
            mshflexEntry->setRow(mshflexEntry->row() + 1);
    } else {
        moveRight(lastEditableAfter(col));
    }
    applyMaxLength();
    enterCell();
}

void GridEntryWindow::refusedInBox()
{
    if (!txtEntry->isVisible())
        return;
    // A refusal that emptied the box (a pick list closed, a duplicate) over a cell that still
    // holds a value shows that value again: a cell is never blank on screen while its line
    // holds it.
    const QString held = mshflexEntry->textMatrix(mshflexEntry->row(), mshflexEntry->col());
    if (txtEntry->text().isEmpty() && !held.isEmpty())
        txtEntry->setText(held);
    // Whatever the refusal left in the box is typed over, never added to.
    txtEntry->offerText();
}

void GridEntryWindow::boxKeyPress(int &keyAscii)
{
    if (keyAscii == 0)
        return;
    typedKey(mshflexEntry->col(), keyAscii);
}

void GridEntryWindow::typedKey(int col, int &keyAscii)
{
    if (isNumeric(col)) {
        const bool passes = keyAscii == backspace || keyAscii == '.' || keyAscii == '/'
            || (keyAscii >= '0' && keyAscii <= '9');
        if (!passes)
            keyAscii = 0;
        return;
    }
    keyAscii = allUppers(keyAscii);
}

void GridEntryWindow::onKeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift)
    if (keyCode == Qt::Key_F3 && mshflexEntry) {
        keyCode = 0;
        core::guarded(this, [this] { DeleteRow(mshflexEntry->row()); });
    }
}

void GridEntryWindow::onKeyPress(int &keyAscii)
{
    if (keyAscii == apostrophe)
        keyAscii = 0;
}

} // namespace orders
