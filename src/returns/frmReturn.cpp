/*
 * Takes the quantities of issued items that a patient returns or has adjusted, in a grid edited
 * through a text box laid over the current cell. showReturn sets the mode, patient and kind before
 * the window loads; loading builds the controls, and startAfresh empties the grid and enables it
 * once the patient is found. The grid's cells hold the entry: the total, the buttons and the
 * question on leaving are worked out from them. BuildReturnList copies the complete lines into the
 * list of returns.
 */
#include "returns/frmReturn.h"

#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/up_down.h"
#include "platform/widgets/window_parts.h"
#include "returns/return_components.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <utility>

namespace returns {

namespace {

// Wide enough for the grid's eight columns side by side, on the ward's screen.
constexpr int windowWidth = 14295;
// The grid starts 120 twips inside a frame of windowWidth, and this width leaves the same 120 on
// the right: 14295 less 240 is 14055.
constexpr int gridWidth = windowWidth - 240;

constexpr int buttonWidth = 315; // the "..." button, twips
constexpr int spinnerWidth = 240;

QString modeWord(bool isCSRMode)
{
    return isCSRMode ? QStringLiteral("Supplies") : QStringLiteral("Medicines");
}

} // namespace

frmReturn::frmReturn()
    : orders::GridEntryWindow(widgets::WindowKind::Dialog,
                              widgets::FixedBorder | widgets::CenterScreen)
{ }

// The order matters: buildEntry ties a caption made by buildHeader to the grid, and startAfresh
// sets texts and states on controls from all three builders.
void frmReturn::onLoad()
{
    setFont(QFont(QStringLiteral("Arial"), 9));
    setWindowTitle(QStringLiteral("Post Returned Medicines"));
    resizeTwips(windowWidth + 105, 6030);
    buildHeader();
    buildEntry();
    buildButtons();
    startAfresh();
}

void frmReturn::buildHeader()
{
    fraPatInfo = new QGroupBox(QStringLiteral("Patient Information"), this);
    QFont bold = fraPatInfo->font();
    bold.setBold(true);
    fraPatInfo->setFont(bold);
    widgets::place(fraPatInfo, 60, 0, windowWidth, 1815);
    struct Place
    {
        // Indexes both Label1 and lblPatInfo, so a caption and its box share one number whatever
        // their order in this table.
        int box;
        const char *caption;
        int captionLeft;
        int left;
        int width;
        int top;
    };
    static const Place places[] = {
        {BoxIdNum, "&Admission No.", 120, 1500, 1815, 300},
        {BoxName, "Name", 3420, 4440, 5835, 300},
        {BoxHospNum, "Hospital No.", 120, 1500, 1815, 660},
        {BoxDoctor, "Doctor", 3420, 4440, 5835, 660},
        {BoxMemo, "Credit Memo", 120, 1500, 1815, 1020},
        {BoxRoom, "Room No.", 3420, 4440, 3915, 1020},
        {BoxAge, "Age", 9360, 9780, 495, 1020},
        {BoxTotal, "Total Charges", 120, 1500, 1815, 1380},
        {BoxStation, "Station", 3420, 4440, 3915, 1380},
        {BoxSex, "Sex", 9360, 9780, 495, 1380},
    };
    for (const Place &p : places) {
        Label1[p.box] = new QLabel(QString::fromLatin1(p.caption), fraPatInfo);
        // The caption fills the space up to its box less a gap of 60: for the admission number
        // 1500 - 120 - 60 = 1320 twips.
        widgets::place(Label1[p.box], p.captionLeft, p.top, p.left - p.captionLeft - 60, 315);
        auto *box = new QLabel(fraPatInfo);
        box->setObjectName(QStringLiteral("lblPatInfo%1").arg(p.box));
        box->setFrameStyle(QFrame::Box | QFrame::Plain);
        box->setAutoFillBackground(true);
        box->setStyleSheet(QStringLiteral("background: white;"));
        box->setFont(bold);
        widgets::place(box, p.left, p.top, p.width, 315);
        lblPatInfo[p.box] = box;
    }
}

// createEntryControls has to run before the grid or the text box is touched, since it creates both
// inside the frame. The base window drives them; this method adds the button, the spinner and
// their signals.
void frmReturn::buildEntry()
{
    Frame1 = new QGroupBox(QStringLiteral("&List of Requests"), this);
    QFont bold = Frame1->font();
    bold.setBold(true);
    Frame1->setFont(bold);
    widgets::place(Frame1, 60, 1860, windowWidth, 3495);
    // No hints: the window has no message frame.
    createEntryControls(Frame1, nullptr);
    mshflexEntry->setFont(font());
    widgets::place(mshflexEntry, 120, 240, gridWidth, 3135);
    txtEntry->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    txtEntry->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    // The button and the spinner stay hidden until PutTextBox sets one of them beside the text
    // box, the button for the code and the spinner for the returned quantity.
    cmdEntry = new QPushButton(QStringLiteral("..."), Frame1);
    cmdEntry->setFont(bold);
    cmdEntry->hide();
    UpDown = new widgets::UpDown(Frame1);
    UpDown->hide();
    // The admission caption's access key leads to the entry grid.
    Label1[BoxIdNum]->setBuddy(mshflexEntry);

    // Any key in the grid but Escape brings the box back over the current cell.
    connect(mshflexEntry, &widgets::FlexGrid::keyDown, this,
            [this](int &keyCode, Qt::KeyboardModifiers) {
                if (keyCode != Qt::Key_Escape)
                    PutTextBox(mshflexEntry->col(), mshflexEntry->row());
            });
    connect(mshflexEntry, &widgets::FlexGrid::scroll, this, &frmReturn::scrolled);
    // The button picks as Enter does, and moves on the same way.
    connect(cmdEntry, &QPushButton::clicked, this, [this] { pressEnter(); });
    connect(UpDown, &widgets::UpDown::upClick, this, [this] { spin(1); });
    connect(UpDown, &widgets::UpDown::downClick, this, [this] { spin(-1); });
}

// The right-hand pair is measured from windowWidth, so it moves with it: Post spans 12360 to 13275
// and Close 13380 to 14295.
void frmReturn::buildButtons()
{
    cmdClearRow = new QPushButton(QStringLiteral("Clear &Row"), this);
    cmdClearRow->setToolTip(QStringLiteral("Cancel Request"));
    widgets::place(cmdClearRow, 60, 5520, 1125, 375);
    cmdPosted = new QPushButton(QStringLiteral("&List of Posted Medicines"), this);
    cmdPosted->setToolTip(QStringLiteral("Posted Mediciines"));
    widgets::place(cmdPosted, 1260, 5520, 2055, 375);
    cmdPrintSave = new QPushButton(QStringLiteral("&Post"), this);
    cmdPrintSave->setToolTip(QStringLiteral("Print/Save Entry"));
    widgets::place(cmdPrintSave, windowWidth - 1935, 5520, 915, 375);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setToolTip(QStringLiteral("Close this Window"));
    widgets::place(cmdClose, windowWidth - 915, 5520, 915, 375);
    connect(cmdClearRow, &QPushButton::clicked, this, &frmReturn::clearRow);
    connect(cmdPosted, &QPushButton::clicked, this, &frmReturn::showPosted);
    connect(cmdPrintSave, &QPushButton::clicked, this, &frmReturn::post);
    connect(cmdClose, &QPushButton::clicked, this, [this] { leave(); });
}

// Empties the grid, sizes its columns and hands the entry rules to the base window. startEntry
// comes after the columns and rows are in place.
void frmReturn::layOutGrid()
{
    mshflexEntry->clear();
    mshflexEntry->setFixedCols(0);
    mshflexEntry->setFixedRows(1);
    mshflexEntry->setCols(Cols);
    mshflexEntry->setRows(Lines + 1);
    mshflexEntry->setFormatString(
        QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued |<Qty. "
                       "Returned|<Stock |<Amount |<Remarks/Reason"));
    // Set again because the format string names only eight columns, while the entry also uses
    // columns behind them. Those have no heading and get width 0.
    mshflexEntry->setCols(Cols);
    // The unit is 635 twips, which makes the issued column 1120 and the returned column 1370 wide.
    const int u = int(std::lround(10155 / 16.0));
    const int issuedWidth = 2 * u - 150;
    const int returnedWidth = 2 * u + 100;
    const int widths[Cols] = {issuedWidth,
                              u + 400,
                              5 * u,
                              issuedWidth,
                              returnedWidth,
                              returnedWidth - 600,
                              2 * u,
                              0, // the remarks: what the others leave
                              0,
                              0,
                              0,
                              0};
    // The fixed widths add up to 9860, so the remarks column gets 14055 - 420 - 9860 = 3775 twips.
    int used = 0;
    for (int c = 0; c < Cols; ++c) {
        mshflexEntry->setColWidth(c, widths[c]);
        used += widths[c];
    }
    // Every column inside the grid (less its frame and scroll bar): the entry never scrolls
    // sideways.
    mshflexEntry->setColWidth(7, gridWidth - 420 - used);
    // The base window works from this table, so limits such as five characters for a returned
    // quantity are set here; typedKey only judges single characters.
    orders::GridEntryTables t;
    t.maxLength[ColIssued] = 8;
    t.maxLength[ColReturned] = 5;
    t.lastEditable = ColRemarks;
    t.fixedLines = Lines;
    t.pageKeys = true;
    t.leftRightInBox = true;
    t.quantityCol = ColReturned;
    t.amountCol = ColAmount;
    t.noQuantityAmount = values::format(0, amountFormat);
    startEntry(t);
    // The 25 twips taken off the row's height are taken off the side control in PutTextBox too, so
    // that the two match.
    txtEntry->setHeightTwips(mshflexEntry->rowHeight(1) - 25);
}

// Brings the window back to an empty entry for the current mode and patient, both at loading and
// for a further entry, without building the controls again.
void frmReturn::startAfresh()
{
    m_ReturnsSaved = false;
    m_returnList.clear();
    const QString word = modeWord(isCSRMode);
    // 1 posts returns and 2 adjusts posted items; with another value the title stays as it was.
    if (ReturnOrAdjustment == 1)
        setWindowTitle(QStringLiteral("Post Returned ") + word);
    else if (ReturnOrAdjustment == 2)
        setWindowTitle(QStringLiteral("Adjust Posted ") + word);
    Label1[BoxIdNum]->setText(InorOut == 1       ? QStringLiteral("Admission No.")
                                  : InorOut == 2 ? QStringLiteral("OPD No.")
                                                 : QStringLiteral("&Admission No."));
    cmdPosted->setText(QStringLiteral("List of Posted ") + word);
    layOutGrid();
    // The total of an emptied grid is blank again, as when the window opened.
    lblPatInfo[BoxTotal]->clear();
    // Disabled before loadPatient, which enables it again only when the patient is found. The
    // other order would lock the grid for good.
    mshflexEntry->setEnabled(false);
    hideEditor();
    loadPatient();
    cmdPrintSave->setEnabled(false);
    cmdClearRow->setEnabled(false);
}

// With an empty or unknown patient number it returns early, and the grid stays disabled with no
// memo number.
void frmReturn::loadPatient()
{
    if (PatientID.isEmpty())
        return;
    components::PatientRecLib::Patient &record = patientRecord();
    if (!record.LoadInfo(PatientID))
        return;
    const auto show = [this](Box box, const QString &value) {
        lblPatInfo[box]->setText(QLatin1Char(' ') + value);
    };
    show(BoxIdNum, record.AdmissionNumber);
    show(BoxHospNum, record.HospitalNumber);
    show(BoxName, record.PatientName);
    show(BoxDoctor, record.Doctor);
    show(BoxRoom, record.RoomNumber);
    show(BoxStation, record.StationID + QStringLiteral(" - ") + record.Station);
    show(BoxAge, record.Age);
    show(BoxSex, record.Sex.left(1));
    // Returns and adjustments are numbered by separate counters, so the kind decides which number
    // the memo box shows.
    auto &counters = drugItem().Drug.Chargeslip;
    setMemoBox(ReturnOrAdjustment == 1 ? counters.CurrentCreditMemo()
                                       : counters.CurrentAdjustmentSlip());
    mshflexEntry->setEnabled(true);
    mshflexEntry->setRow(1);
    mshflexEntry->setCol(ColCode);
    txtEntry->clear();
    m_placeOnShow = true;
}

// The first line's code takes the keyboard as the window shows: Enter there lists the items
// issued (the editor is placed only over a shown grid).
void frmReturn::onActivate()
{
    // The exchange clears the request as it reads it, so the editor is placed once per loading and
    // not each time the window becomes active again, for instance after a message box.
    if (!std::exchange(m_placeOnShow, false) || !mshflexEntry->isEnabled())
        return;
    PutTextBox(mshflexEntry->col(), mshflexEntry->row());
}

// Shows the number and, if it differs from the one shown, discards the entered lines. The
// comparison includes the leading blank that the box's text carries.
void frmReturn::setMemoBox(const QString &number)
{
    const QString text = QLatin1Char(' ') + number;
    if (lblPatInfo[BoxMemo]->text() == text)
        return;
    lblPatInfo[BoxMemo]->setText(text);
    // Lines entered under another number are not this memo's.
    for (int r = 1; r <= Lines; ++r)
        for (int c = ColCode; c < Cols; ++c)
            mshflexEntry->setTextMatrix(r, c, QString());
    txtEntry->clear();
    cmdPrintSave->setEnabled(false);
    hideEditor();
}

// The three go together, because the button or spinner has no meaning without the box it stands
// beside.
void frmReturn::hideEditor()
{
    txtEntry->hide();
    cmdEntry->hide();
    UpDown->hide();
}

void frmReturn::PutTextBox(int col, int row)
{
    // Both are hidden first, since the new column may need the other one or neither.
    cmdEntry->hide();
    UpDown->hide();
    if (!mshflexEntry->isEnabled()) {
        txtEntry->hide();
        return;
    }
    // A click or a key on the grid shows the box again with what it held.
    const QString held = txtEntry->text();
    // The base method places the box and may change its text, so the text held before is put back
    // afterwards. If the box is not visible after this, the cell is not being edited and no side
    // control is needed.
    GridEntryWindow::PutTextBox(col, row);
    txtEntry->setText(held);
    if (!txtEntry->isVisible())
        return;
    // Remembered for scrolled(), which stores the quantity in the line the box was opened on.
    m_editLine = row;
    QWidget *side = col == ColCode ? static_cast<QWidget *>(cmdEntry)
        : col == ColReturned       ? static_cast<QWidget *>(UpDown)
                                   : nullptr;
    // The side control takes its width from the box, so the pair still fits the cell: a box of
    // 1370 twips in the returned column shrinks to 1130 and the spinner takes the remaining 240.
    if (side) {
        const int sideWidth = side == cmdEntry ? buttonWidth : spinnerWidth;
        const int left = txtEntry->leftTwips();
        const int top = txtEntry->topTwips();
        const int width = txtEntry->widthTwips() - sideWidth;
        txtEntry->moveTwips(left, top, width);
        widgets::place(side, left + width, top, sideWidth, mshflexEntry->rowHeight(row) - 25);
        side->show();
        // Puts the control above its siblings in the frame, as the grid would otherwise be able to
        // cover it.
        side->raise();
    }
    if (txtEntry->isEnabled())
        txtEntry->setFocus();
}

void frmReturn::enterCell()
{
    // The new cell's text goes into the box first because PutTextBox keeps whatever the box holds;
    // otherwise the previous cell's text would appear in this one.
    txtEntry->setText(mshflexEntry->textMatrix(mshflexEntry->row(), mshflexEntry->col()));
    GridEntryWindow::enterCell();
    enableButtons();
}

// Post needs one complete line anywhere in the grid, while Clear Row looks at the current line and
// an enabled grid.
void frmReturn::enableButtons()
{
    cmdPrintSave->setEnabled(HasCompleteRow());
    cmdClearRow->setEnabled(mshflexEntry->isEnabled() && !EmptyRow(mshflexEntry->row()));
}

// Works in two steps: from a column right of the returned quantity it goes to that quantity, and
// from there or further left to the code.
void frmReturn::moveHome()
{
    mshflexEntry->setCol(mshflexEntry->col() > ColReturned ? ColReturned : ColCode);
}

// End goes on as Enter would, without taking the box's text.
void frmReturn::moveEnd()
{
    // From the charge slip it goes to the code, from the code up to the issued quantity to the
    // returned one, and from there on to the next line's code. On the last line the row stays
    // where it is.
    const int col = mshflexEntry->col();
    if (col < ColReturned) {
        mshflexEntry->setCol(col < ColCode ? ColCode : ColReturned);
        return;
    }
    mshflexEntry->setCol(ColCode);
    mshflexEntry->setRow(std::min(mshflexEntry->row() + 1, Lines));
}

// Setting the key to 0 drops it. Enter and Escape pass unchanged, since they steer the entry and
// are no text.
void frmReturn::typedKey(int col, int &keyAscii)
{
    if (keyAscii == 13 || keyAscii == 27)
        return;
    if (col == ColCode) {
        keyAscii = 0; // the code comes from the list of issued items
    } else if (col == ColReturned) {
        // 8 is the backspace, which has to pass or a mistyped digit could not be removed.
        const bool allowed
            = keyAscii == 8 || keyAscii == '.' || (keyAscii >= '0' && keyAscii <= '9');
        if (!allowed)
            keyAscii = 0;
    } else {
        // Text in the other columns is stored in capitals: "expired" becomes "EXPIRED".
        keyAscii = QChar(keyAscii).toUpper().unicode();
    }
}

// The box does not move with the cells, so it is put away when the grid scrolls. Before that, a
// quantity still in the box is written to its line together with the amount.
void frmReturn::scrolled()
{
    if (txtEntry->isHidden())
        return;
    // A typed quantity passes Enter's checks quietly or is dropped.
    if (mshflexEntry->col() == ColReturned) {
        const int line = m_editLine;
        const double qty = values::val(txtEntry->text());
        // Both limits must hold. With 10 issued and 6 left to return, 4 at a unit amount of 12.50
        // is stored with an amount of 50, while 8 is dropped and the cell keeps its former value.
        if (qty <= values::val(mshflexEntry->textMatrix(line, ColIssued))
            && qty <= leftToReturn(line)) {
            mshflexEntry->setTextMatrix(line, ColReturned, txtEntry->text());
            mshflexEntry->setTextMatrix(
                line, ColAmount,
                values::format(values::val(mshflexEntry->textMatrix(line, ColUnitAmount)) * qty,
                               amountFormat));
            // Summed after the cells are written, because TotalAmount reads them.
            lblPatInfo[BoxTotal]->setText(QLatin1Char(' ') + TotalAmount());
        }
    }
    hideEditor();
}

void frmReturn::onKeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift)
    if (keyCode != Qt::Key_Escape)
        return;
    // The key is marked as used, and Escape then takes the same way out as the Close button.
    keyCode = 0;
    leave();
}

// Answers true only for Yes. Lines that are begun but not complete do not count as unsaved entry,
// so they lead to the plain question.
bool frmReturn::confirmLeave()
{
    // One question: a second one in a row came with Yes as its default, and with the keyboard
    // left on Close an Enter meant for the cell asked again and left.
    const QString question = HasCompleteRow()
        ? QStringLiteral("You have unsaved entry.  Do you wish to exit?")
        : QStringLiteral("Are you sure to leave this window?");
    if (widgets::msgBox(question, widgets::vbYesNo | widgets::vbQuestion,
                        QStringLiteral("Confirmation"))
        == widgets::vbYes)
        return true;
    // After a refusal the keyboard goes back to the cell being edited, so typing can go on there.
    if (txtEntry->isVisible())
        txtEntry->setFocus();
    return false;
}

// A line counts once it has a returned quantity and an amount above zero, a code and a charge
// slip. Blank cells read as 0, so a line with 3 returned but no amount yet is incomplete and is
// left out of the list of returns.
bool frmReturn::CompleteRow(int line) const
{
    const auto cell = [&](int col) {
        return mshflexEntry->textMatrix(line, col);
    };
    return values::val(cell(ColReturned)) > 0 && values::val(cell(ColAmount)) > 0
        && !cell(ColCode).trimmed().isEmpty() && !cell(ColSlip).trimmed().isEmpty();
}

bool frmReturn::HasCompleteRow() const
{
    for (int r = 1; r <= Lines; ++r)
        if (CompleteRow(r))
            return true;
    return false;
}

// Starts at the code, so a line holding only a charge slip number counts as empty. The columns
// without a heading are checked too.
bool frmReturn::EmptyRow(int line) const
{
    for (int c = ColCode; c < Cols; ++c)
        if (!mshflexEntry->textMatrix(line, c).trimmed().isEmpty())
            return false;
    return true;
}

void frmReturn::amountsChanged()
{
    lblPatInfo[BoxTotal]->setText(QLatin1Char(' ') + TotalAmount());
}

// Adds the amounts of all lines, complete or not, with blank cells as 0: 37.50 and 12.50 make 50.
// It is summed anew each time, so no running total can drift from the cells.
QString frmReturn::TotalAmount() const
{
    double total = 0;
    for (int r = 1; r <= Lines; ++r)
        total += values::val(mshflexEntry->textMatrix(r, ColAmount));
    return values::format(total, amountFormat);
}

// Starts from an empty list, so calling it again does not double the lines. Incomplete lines are
// skipped, which means that an entry's place in the list need not match its row in the grid.
void frmReturn::BuildReturnList()
{
    m_returnList.clear();
    for (int r = 1; r <= Lines; ++r) {
        if (!CompleteRow(r))
            continue;
        QStringList line;
        // The cells are copied in column order from the charge slip to the amount, so a reader of
        // the list must use the same order; the remarks lie beyond and are not included.
        for (int c = ColSlip; c <= ColAmount; ++c)
            line << mshflexEntry->textMatrix(r, c);
        m_returnList << line;
    }
}

// The window is a shared instance, so values from an earlier call would remain if they were not
// set anew. They are set before showModal because startAfresh and loadPatient read them while the
// window loads.
void showReturn(bool isCSRMode, const QString &patientID, int returnOrAdjustment)
{
    frmReturn &window = widgets::instance<frmReturn>();
    window.isCSRMode = isCSRMode;
    window.PatientID = patientID;
    window.ReturnOrAdjustment = returnOrAdjustment;
    window.showModal();
}

} // namespace returns
