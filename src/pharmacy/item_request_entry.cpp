// The request entry design: controls, grid layout from the column roles, the engine's tables,
// the hints and key filters, and the dispatch of Enter by the role of the column.
#include "pharmacy/item_request_entry.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/error_log.h"
#include "core/load_settings.h"
#include "platform/data/db_error.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/window_parts.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>

namespace pharmacy {

namespace {

// Builds a request window from a policy of switches and texts and a list of columns, where a
// column's position in the list is its grid column number. onLoad creates the controls, lays out
// the grid, turns the columns into the engine's tables and hands these to startEntry. From then on
// each change of the box's text passes through showHint, and commitColumn picks the handler by the
// column's role, a false answer meaning the entry was refused. The buttons and F3 meet in
// cmdMedOption_Click. Standard exceptions from committing a cell or from a button are caught by
// guarded and shown to the user.
bool isPriceRole(Role role)
{
    return role == Role::Amount || role == Role::Generic || role == Role::UnitPrice;
}

QFont arial(double size, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

} // namespace

ItemRequestEntry::ItemRequestEntry(ItemRequestPolicy policy, QList<RequestColumn> columns)
    : GridEntryWindow(widgets::WindowKind::Dialog,
                      widgets::FixedBorder | widgets::NoControlBox | widgets::CenterScreen
                          | widgets::NotMovable),
      m_policy(std::move(policy)), m_columns(std::move(columns))
{ }

// Gives the grid column of a role, or -1 when this window has no such column. Where a role occurs
// twice, the first column wins.
int ItemRequestEntry::col(Role role) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].role == role)
            return c;
    return -1;
}

// A role the window lacks reads as empty, and setCell ignores it, so the entry steps can name the
// dosage or remarks column without asking whether it exists.
QString ItemRequestEntry::cell(int row, Role role) const
{
    const int c = col(role);
    return c < 0 ? QString() : mshflexEntry->textMatrix(row, c);
}

void ItemRequestEntry::setCell(int row, Role role, const QString &text)
{
    const int c = col(role);
    if (c >= 0)
        mshflexEntry->setTextMatrix(row, c, text);
}

bool ItemRequestEntry::ExcemptCol(int c) const
{
    // Prices and the generic flag come from the item only, even in a row coded "00".
    if (c >= 0 && c < m_columns.size() && isPriceRole(m_columns[c].role))
        return true;
    return GridEntryWindow::ExcemptCol(c);
}

void ItemRequestEntry::PutTextBox(int c, int row)
{
    // The base call may change the message, so the text shown before is kept and put back for a
    // column that has no hint of its own.
    const QString hint = lblMessage->text();
    GridEntryWindow::PutTextBox(c, row);
    if (c < 0 || c >= m_columns.size() || m_columns[c].hint.isEmpty())
        lblMessage->setText(hint);
}

// Runs the action and passes on its answer; a standard exception becomes a message and the answer
// false, which commitColumn's caller sees as a refused entry. With an error text given, that text
// leads the message, followed by the database description or the exception's own words.
template<class F> bool ItemRequestEntry::guarded(F &&action, const QString &errorText)
{
    try {
        return action();
    } catch (const std::exception &error) {
        if (errorText.isEmpty()) {
            core::ShowError(error);
            return false;
        }
        const auto *db = dynamic_cast<const data::DbError *>(&error);
        core::failureBox(
            error, errorText + (db ? db->description() : QString::fromUtf8(error.what())),
            widgets::vbOKOnly | widgets::vbInformation, QStringLiteral("Notification"));
        return false;
    }
}

void ItemRequestEntry::onLoad()
{
    setWindowTitle(m_policy.caption);
    resizeTwips(11685, 6810);
    // The controls must exist before layOutGrid and startEntry, which work on the grid and the
    // box.
    buildControls();
    // The tables, in the load's order; entry 1 of ExemptCols is the code column's to set.
    int entry = 2;
    for (int c = 0; c < m_columns.size() && c < int(ColMaxLength.size()); ++c) {
        ColMaxLength[c] = m_columns[c].maxLength;
        NumericCols[c] = m_columns[c].numeric;
        // Exempt columns fill the table from entry 2 on: if columns 3 and 5 are exempt, they land
        // in entries 2 and 3. The description is left out because entry 1 is its place.
        if (m_columns[c].exempt && c > 0 && m_columns[c].role != Role::Description)
            ExemptCols[entry++] = c;
    }
    // Without this policy the description is closed only when enterCode accepts a code for lookup.
    if (m_policy.descriptionAlwaysExempt)
        ExemptCols[1] = col(Role::Description);
    cmdMedOption[0]->setText(core::app().NursingSettings.PrintPHCSRequest
                                 ? QStringLiteral("Save/&Print")
                                 : QStringLiteral("&Save"));
    layOutGrid();
    orders::GridEntryTables t;
    // Leaving a cell left of the hidden columns may add a row.
    const int firstHidden = col(Role::Generic) >= 0 ? col(Role::Generic) : col(Role::UnitPrice);
    // The engine gets a copy, so a later change of ExemptCols has to be written to its table too,
    // as enterCode does.
    for (std::size_t i = 0; i < t.readOnly.size(); ++i)
        t.readOnly[i] = ExemptCols[i];
    for (int c = 0; c < m_columns.size() && c < orders::GridEntryColumns; ++c) {
        t.maxLength[c] = ColMaxLength[c];
        t.numeric[c] = NumericCols[c];
        t.hints[c] = m_columns[c].hint;
        t.addOnEnter << c;
        // If the generic flag is column 8, leaving any of columns 0 to 7 may add a row, while
        // Enter may do so from every column in the table.
        if (c < firstHidden)
            t.addOnLeave << c;
    }
    // These columns, with the dosage where the policy wants it, are the ones the engine is told a
    // row needs.
    t.required = {col(Role::Code), col(Role::Quantity), col(Role::Amount)};
    if (m_policy.dosageRequired)
        t.required << col(Role::DosageCode);
    t.lastEditable = col(Role::Stat);
    t.boxNeedsColumn = col(Role::Description);
    t.openRowCode = m_policy.openRowCode;
    t.duplicateInLastRow = m_policy.duplicateInLastRow;
    t.deleteBlanksLastRow = true;
    t.endStopFromRight = 3;
    t.quantityCol = col(Role::Quantity);
    t.amountCol = col(Role::Amount);
    // The tables must be complete by now, as this hands them to the engine.
    startEntry(t);
    setCell(1, Role::RowNumber, QStringLiteral(" 1"));
    // Set last, so the window opens with this text even if starting the entry has shown a column's
    // hint.
    lblMessage->setText(m_policy.loadHint);
}

void ItemRequestEntry::buildControls()
{
    Shape1 = new QFrame(this);
    Shape1->setAutoFillBackground(true);
    Shape1->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
    widgets::place(Shape1, 60, 90, 11505, 855);
    Image1 = new QLabel(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32));
    widgets::place(Image1, 210, 210, 480, 480);
    Label1 = new QLabel(m_policy.notice, this);
    Label1->setWordWrap(true);
    widgets::place(Label1, 810, 300, 9420, 555);

    // The grid, the box and the message frame placed and styled below are the engine's own
    // controls, so this call comes before any use of them.
    createEntryControls(this, this);
    widgets::place(mshflexEntry, 60, 1050, 11505, 4740);
    txtEntry->setFont(arial(9, true));
    txtEntry->setStyleSheet(QStringLiteral("background-color: #C0FFFF; border: none;"));
    fraMessage->setTitle(QString());
    fraMessage->setFlat(true);
    fraMessage->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    widgets::place(fraMessage, 150, 5970, 6195, 555);
    lblMessage->setFrameStyle(QFrame::NoFrame);
    lblMessage->setFont(arial(9, true));
    lblMessage->setWordWrap(true);
    lblMessage->setGeometry(0, 0, fraMessage->width(), fraMessage->height());

    const std::array<QString, 3> captions {QStringLiteral("&Save"), QStringLiteral("&Close"),
                                           QStringLiteral("&Delete")};
    // The index follows the captions, not the screen: Save stands at 6480, Delete (index 2) at
    // 8235 and Close (index 1) at 9945. With a width of 1600, Save ends at 8080, short of Delete.
    const std::array<int, 3> lefts {6480, 9945, 8235};
    const std::array<QStyle::StandardPixmap, 3> pictures {
        QStyle::SP_DialogSaveButton, QStyle::SP_DialogCloseButton, QStyle::SP_TrashIcon};
    for (int i = 0; i < 3; ++i) {
        auto *button = new widgets::PictureButton(this);
        button->setText(captions[i]);
        button->setFont(arial(9, i == 0));
        button->setPicture(style()->standardIcon(pictures[i]).pixmap(24));
        widgets::place(button, lefts[i], 5880, 1600, 850);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdMedOption_Click(i); });
        cmdMedOption[i] = button;
    }
    cmdMedOption[0]->setObjectName(QStringLiteral("cmdSave"));
    // The signal also fires when code sets the text, so codes put in by a pick list go through the
    // same filter as typed ones.
    connect(txtEntry, &QLineEdit::textChanged, this, &ItemRequestEntry::showHint);
    txtEntry->installEventFilter(this);
}

bool ItemRequestEntry::eventFilter(QObject *watched, QEvent *event)
{
    // The box loses the focus to a click or a tab, not to the engine hiding it.
    if (txtEntry && watched == txtEntry && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
            || reason == Qt::BacktabFocusReason)
            keepTypedText();
    }
    return GridEntryWindow::eventFilter(watched, event);
}

// Copies the box into its cell when the user leaves without Enter, only for columns marked for it.
// The text skips commitColumn, so none of its checks run; a hidden box is ignored because its text
// belongs to no open cell.
void ItemRequestEntry::keepTypedText()
{
    const int c = mshflexEntry->col();
    if (!txtEntry->isVisible() || c < 0 || c >= m_columns.size() || !m_columns[c].keptWithoutEnter)
        return;
    mshflexEntry->setTextMatrix(mshflexEntry->row(), c, txtEntry->text());
}

void ItemRequestEntry::layOutGrid()
{
    // The heading row: the left-aligned columns through the format string, one column without
    // heading after them, then the headings of the later columns.
    QStringList format;
    int formatted = 0;
    // Stops at the first column that is not left-aligned. Two leading columns A and B give the
    // format <A|<B| with an empty third field; setCols then fixes the real number of columns.
    while (formatted < m_columns.size() && m_columns[formatted].leftAligned)
        format << QLatin1Char('<') + m_columns[formatted++].heading;
    format << QString();
    mshflexEntry->clear();
    mshflexEntry->setFormatString(format.join(QLatin1Char('|')));
    mshflexEntry->setCols(int(m_columns.size()));
    for (int c = formatted; c < m_columns.size(); ++c)
        if (!m_columns[c].heading.isEmpty())
            mshflexEntry->setTextMatrix(0, c, m_columns[c].heading);
    // The settings are loaded before the choice below reads them.
    core::LoadSettings();
    const core::AppState &s = core::app();
    const bool showAmount = s.HospitalSettings.IsShowAmount && !s.Parameters.HideCSPHRequestAmt();
    int total = 0;
    int description = -1;
    for (int c = 0; c < m_columns.size(); ++c) {
        // A hidden amount only gets width 0. The column stays in place, so its value is still
        // figured and column numbers do not shift.
        const bool hidden = m_columns[c].role == Role::Amount && !showAmount;
        mshflexEntry->setColWidth(c, hidden ? 0 : m_columns[c].width);
        total += mshflexEntry->colWidth(c);
        if (m_columns[c].role == Role::Description)
            description = c;
    }
    // Every column in sight, STAT included: the description gives up what a window's extra
    // column (the dosage, the route) takes, less the grid's frame and its scroll bar.
    const int room = widgets::pixelsToTwips(mshflexEntry->width()) - 420;
    // With 11085 twips of room and columns totalling 11500, the description loses 415. Columns
    // that already fit are left alone.
    if (description >= 0 && total > room)
        mshflexEntry->setColWidth(description,
                                  mshflexEntry->colWidth(description) - (total - room));
}

void ItemRequestEntry::showHint()
{
    // Pasted text passes the same filters as typed keys.
    const int c = mshflexEntry->col();
    const QString text = txtEntry->text();
    QString filtered;
    for (const QChar ch : text) {
        // Apostrophes are dropped in every column. A numeric column keeps digits, points and
        // slashes only, so 1a/2 becomes 1/2 there; other letters turn to upper case.
        if (ch == QLatin1Char('\''))
            continue;
        if (c >= 0 && c < int(NumericCols.size()) && NumericCols[c]
            && !(ch.isDigit() || ch == QLatin1Char('.') || ch == QLatin1Char('/')))
            continue;
        filtered += ch.toUpper();
    }
    // Setting the filtered text fires textChanged and runs this method again. That inner pass
    // finds nothing to change and shows the hint, so this one only restores the cursor, held
    // within the shorter text, and returns.
    if (filtered != text) {
        const int cursor = txtEntry->cursorPosition();
        txtEntry->setText(filtered);
        txtEntry->setCursorPosition(qMin(cursor, int(filtered.size())));
        return;
    }
    if (c >= 0 && c < m_columns.size() && !m_columns[c].hint.isEmpty())
        lblMessage->setText(m_columns[c].hint);
}

// Reopens the entry on column c of the same row after a refusal. Callers that blank cells do so
// first, then return false.
void ItemRequestEntry::putBoxBack(int c)
{
    txtEntry->clear();
    txtEntry->hide();
    moveQuietly(mshflexEntry->row(), c);
    enterCell();
}

void ItemRequestEntry::onKeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift)
    if (keyCode == Qt::Key_F3) {
        // keyCode is a reference: zeroing it keeps F3 from being handled again by whoever reads it
        // next. The key then acts as the Delete button.
        keyCode = 0;
        cmdMedOption_Click(2);
    }
}

// True means the entry was accepted, false that it was refused or failed. A column outside the
// list is accepted with nothing written.
bool ItemRequestEntry::commitColumn(int c)
{
    if (c < 0 || c >= m_columns.size())
        return true;
    const int row = mshflexEntry->row();
    return guarded(
        [&] {
            switch (m_columns[c].role) {
            case Role::Code:
                return enterCode();
            case Role::DosageCode:
                return enterDosage(row);
            case Role::Quantity:
                return enterQuantity(row);
            case Role::Stat:
                return enterStat(row);
            case Role::FreeDosage:
                return enterFreeDosage(row);
            // Free text goes into the cell as it stands, with no lookup or check.
            case Role::Description:
            case Role::Route:
            case Role::Remarks:
                mshflexEntry->setTextMatrix(row, c, txtEntry->text());
                return true;
            // Row number, amount, unit price and generic flag are not taken from the box, so Enter
            // there succeeds without writing.
            default:
                return true;
            }
        },
        m_policy.cellErrorText);
}

bool ItemRequestEntry::enterFreeDosage(int row)
{
    setCell(row, Role::FreeDosage, txtEntry->text());
    return true;
}

void ItemRequestEntry::cmdMedOption_Click(int index)
{
    // One guard covers all three buttons, so a failed save or deletion ends in a message and not
    // in an exception leaving the click handler.
    guarded([&] {
        switch (ItemRequestOption(index)) {
        case ItemRequestOption::Save:
            // What the box shows is what is sent: a quantity emptied there is asked for.
            if (commitShownText())
                save();
            break;
        case ItemRequestOption::Close:
            leave();
            break;
        case ItemRequestOption::DeleteRow:
            deleteButton();
            break;
        default:
            break;
        }
        // The guard expects an answer from its action; the click itself makes no use of it.
        return true;
    });
}

} // namespace pharmacy
