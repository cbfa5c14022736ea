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

namespace returns {

namespace {

// Wide enough for the grid's eight columns side by side, on the ward's screen.
constexpr int windowWidth = 14295;
constexpr int gridWidth = windowWidth - 240;

constexpr int buttonWidth = 315; // the "..." button, twips
constexpr int spinnerWidth = 240;
constexpr int exemptCols[] = {2, 3, 5, 6, 8, 9, 10, 11, 0};

QString modeWord(bool isCSRMode)
{
    return isCSRMode ? QStringLiteral("Supplies") : QStringLiteral("Medicines");
}

} // namespace

frmReturn::frmReturn()
    : widgets::Window(widgets::WindowKind::Dialog, widgets::FixedBorder | widgets::CenterScreen)
{ }

void frmReturn::onLoad()
{
    setFont(QFont(QStringLiteral("Arial"), 9));
    setWindowTitle(QStringLiteral("Post Returned Medicines"));
    resizeTwips(windowWidth + 105, 6030);
    setKeyPreview(true);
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

void frmReturn::buildEntry()
{
    Frame1 = new QGroupBox(QStringLiteral("&List of Requests"), this);
    QFont bold = Frame1->font();
    bold.setBold(true);
    Frame1->setFont(bold);
    widgets::place(Frame1, 60, 1860, windowWidth, 3495);
    flexMSEntry = new widgets::FlexGrid(Frame1);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    flexMSEntry->setFont(font());
    widgets::place(flexMSEntry, 120, 240, gridWidth, 3135);
    txtEntry = new widgets::GridEditBox(Frame1);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    txtEntry->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    cmdEntry = new QPushButton(QStringLiteral("..."), Frame1);
    cmdEntry->setFont(bold);
    cmdEntry->hide();
    UpDown = new widgets::UpDown(Frame1);
    UpDown->hide();
    // The admission caption's access key leads to the entry grid.
    Label1[BoxIdNum]->setBuddy(flexMSEntry);

    connect(flexMSEntry, &widgets::FlexGrid::enterCell, this, &frmReturn::enterCell);
    connect(flexMSEntry, &widgets::FlexGrid::click, this,
            [this] { PutTextBox(flexMSEntry->row(), flexMSEntry->col()); });
    connect(flexMSEntry, &widgets::FlexGrid::keyDown, this, &frmReturn::gridKey);
    connect(flexMSEntry, &widgets::FlexGrid::scroll, this, &frmReturn::scrolled);
    connect(txtEntry, &widgets::GridEditBox::keyDown, this, &frmReturn::boxKeyDown);
    connect(txtEntry, &widgets::GridEditBox::keyPress, this, &frmReturn::boxKeyPress);
    connect(cmdEntry, &QPushButton::clicked, this, &frmReturn::pick);
    connect(UpDown, &widgets::UpDown::upClick, this, [this] { spin(1); });
    connect(UpDown, &widgets::UpDown::downClick, this, [this] { spin(-1); });
}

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
    connect(cmdClose, &QPushButton::clicked, this, &frmReturn::askToClose);
}

void frmReturn::layOutGrid()
{
    flexMSEntry->clear();
    flexMSEntry->setFixedCols(0);
    flexMSEntry->setFixedRows(1);
    flexMSEntry->setCols(Cols);
    flexMSEntry->setRows(Lines + 1);
    flexMSEntry->setFormatString(
        QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued |<Qty. "
                       "Returned|<Stock |<Amount |<Remarks/Reason"));
    flexMSEntry->setCols(Cols);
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
    int used = 0;
    for (int c = 0; c < Cols; ++c) {
        flexMSEntry->setColWidth(c, widths[c]);
        used += widths[c];
    }
    // Every column inside the grid (less its frame and scroll bar): the entry never scrolls
    // sideways.
    flexMSEntry->setColWidth(7, gridWidth - 420 - used);
    for (int r = 1; r <= Lines; ++r)
        for (int c = 0; c < Cols; ++c)
            flexMSEntry->setTextMatrix(r, c, QString());
    txtEntry->setHeightTwips(flexMSEntry->rowHeight(1) - 25);
}

void frmReturn::startAfresh()
{
    m_ReturnsSaved = false;
    m_returnList.clear();
    const QString word = modeWord(isCSRMode);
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
    flexMSEntry->setEnabled(false);
    hideEditor();
    m_firstFocus = true;
    m_pendingMove = Move::None;
    loadPatient();
    cmdPrintSave->setEnabled(false);
    cmdClearRow->setEnabled(false);
}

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
    auto &counters = drugItem().Drug.Chargeslip;
    setMemoBox(ReturnOrAdjustment == 1 ? counters.CurrentCreditMemo()
                                       : counters.CurrentAdjustmentSlip());
    flexMSEntry->setEnabled(true);
    flexMSEntry->setRow(1);
    flexMSEntry->setCol(ColCode);
    txtEntry->clear();
}

void frmReturn::setMemoBox(const QString &number)
{
    const QString text = QLatin1Char(' ') + number;
    if (lblPatInfo[BoxMemo]->text() == text)
        return;
    lblPatInfo[BoxMemo]->setText(text);
    // Lines entered under another number are not this memo's.
    for (int r = 1; r <= Lines; ++r)
        for (int c = ColCode; c < Cols; ++c)
            flexMSEntry->setTextMatrix(r, c, QString());
    txtEntry->clear();
    cmdPrintSave->setEnabled(false);
    hideEditor();
}

bool frmReturn::ExcemptCol(int col) const
{
    return std::find(std::begin(exemptCols), std::end(exemptCols), col) != std::end(exemptCols);
}

int frmReturn::editorKind(int col) const
{
    if (col == ColSlip || col == ColCode)
        return 1;
    return col == ColReturned ? 2 : 0;
}

void frmReturn::hideEditor()
{
    txtEntry->hide();
    cmdEntry->hide();
    UpDown->hide();
}

void frmReturn::PutTextBox(int line, int col)
{
    hideEditor();
    if (ExcemptCol(col) || !flexMSEntry->isEnabled())
        return;
    txtEntry->setMaxLength(col == ColIssued ? 8 : col == ColReturned ? 5 : 0);
    const int kind = editorKind(col);
    const int left = widgets::pixelsToTwips(flexMSEntry->x()) + flexMSEntry->colPos(col);
    const int top = widgets::pixelsToTwips(flexMSEntry->y()) + flexMSEntry->rowPos(line);
    const int height = flexMSEntry->rowHeight(line) - 25;
    const int width = flexMSEntry->colWidth(col)
        - (kind == 1       ? buttonWidth
               : kind == 2 ? spinnerWidth
                           : 0);
    txtEntry->moveTwips(left, top, width);
    txtEntry->setHeightTwips(height);
    txtEntry->show();
    txtEntry->raise();
    QWidget *side = kind == 1 ? static_cast<QWidget *>(cmdEntry)
        : kind == 2           ? static_cast<QWidget *>(UpDown)
                              : nullptr;
    if (side) {
        widgets::place(side, left + width, top, kind == 1 ? buttonWidth : spinnerWidth, height);
        side->show();
        side->raise();
    }
    m_editLine = line;
    if (txtEntry->isEnabled() && txtEntry->isVisible())
        txtEntry->setFocus();
}

void frmReturn::enterCell()
{
    txtEntry->setText(flexMSEntry->textMatrix(flexMSEntry->row(), flexMSEntry->col()));
    PutTextBox(flexMSEntry->row(), flexMSEntry->col());
    enableButtons();
}

void frmReturn::enableButtons()
{
    cmdPrintSave->setEnabled(HasCompleteRow());
    cmdClearRow->setEnabled(flexMSEntry->isEnabled() && !EmptyRow(flexMSEntry->row()));
}

void frmReturn::gridKey(int &keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift)
    if (keyCode != Qt::Key_Escape)
        PutTextBox(flexMSEntry->row(), flexMSEntry->col());
}

void frmReturn::boxKeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift)
    Move move = Move::None;
    switch (keyCode) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        keyCode = 0;
        acceptBox();
        return;
    case Qt::Key_Home:
        move = Move::Home;
        break;
    case Qt::Key_End:
        move = Move::Advance;
        break;
    case Qt::Key_Up:
        move = Move::Up;
        break;
    case Qt::Key_Down:
        move = Move::Down;
        break;
    case Qt::Key_PageUp:
        move = Move::PageUp;
        break;
    case Qt::Key_PageDown:
        move = Move::PageDown;
        break;
    default:
        return;
    }
    keyCode = 0;
    hideEditor();
    recordMove(move);
}

void frmReturn::boxKeyPress(int &keyAscii)
{
    const int col = flexMSEntry->col();
    if (keyAscii == 13 || keyAscii == 27)
        return;
    if (col == ColCode) {
        keyAscii = 0;
    } else if (col == ColReturned) {
        const bool allowed
            = keyAscii == 8 || keyAscii == '.' || (keyAscii >= '0' && keyAscii <= '9');
        if (!allowed)
            keyAscii = 0;
    } else {
        keyAscii = QChar(keyAscii).toUpper().unicode();
    }
}

// The classic window moves when the grid takes the focus back from the hidden box; here the
// grid takes it at once, so the move follows at once.
void frmReturn::recordMove(Move move)
{
    m_pendingMove = move;
    flexMSEntry->setFocus();
    carryOutMove();
}

void frmReturn::carryOutMove()
{
    const Move move = std::exchange(m_pendingMove, Move::None);
    int row = flexMSEntry->row();
    int col = flexMSEntry->col();
    switch (move) {
    case Move::Advance:
        if (col < ColReturned) {
            col = col < ColCode ? ColCode : ColReturned;
        } else {
            row = std::min(row + 1, Lines);
            col = ColCode;
        }
        break;
    case Move::Home:
        col = col > ColReturned ? ColReturned : ColCode;
        break;
    case Move::Up:
        row = std::max(row - 1, 1);
        break;
    case Move::Down:
        row = std::min(row + 1, Lines);
        break;
    case Move::PageUp:
    case Move::PageDown: {
        const int page = std::max(
            1,
            flexMSEntry->height() / std::max(1, widgets::twipsToPixels(flexMSEntry->rowHeight(1)))
                - 1);
        row = std::clamp(row + (move == Move::PageUp ? -page : page), 1, Lines);
        break;
    }
    case Move::None:
        break;
    }
    m_firstFocus = false;
    if (row == flexMSEntry->row() && col == flexMSEntry->col()) {
        enterCell();
        return;
    }
    flexMSEntry->setRow(row);
    flexMSEntry->setCol(col);
}

void frmReturn::scrolled()
{
    if (txtEntry->isHidden())
        return;
    // A typed quantity passes Enter's checks quietly or is dropped.
    if (flexMSEntry->col() == ColReturned) {
        const int line = m_editLine;
        const double qty = values::val(txtEntry->text());
        if (qty <= values::val(flexMSEntry->textMatrix(line, ColIssued))
            && qty <= leftToReturn(line)) {
            flexMSEntry->setTextMatrix(line, ColReturned, txtEntry->text());
            flexMSEntry->setTextMatrix(
                line, ColAmount,
                values::format(values::val(flexMSEntry->textMatrix(line, ColUnitAmount)) * qty,
                               QStringLiteral("####.00")));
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
    keyCode = 0;
    askToClose();
}

void frmReturn::askToClose()
{
    if (widgets::msgBox(QStringLiteral("Are you sure to leave this window?"),
                        widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        == widgets::vbYes) {
        unload();
        return;
    }
    if (cmdClose)
        cmdClose->setFocus();
}

void frmReturn::onUnload(bool &cancel)
{
    if (!flexMSEntry || !HasCompleteRow())
        return;
    cancel = widgets::msgBox(QStringLiteral("You have unsaved entry.  Do you wish to exit?"),
                             widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        != widgets::vbYes;
}

bool frmReturn::CompleteRow(int line) const
{
    const auto cell = [&](int col) {
        return flexMSEntry->textMatrix(line, col);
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

bool frmReturn::EmptyRow(int line) const
{
    for (int c = ColCode; c < Cols; ++c)
        if (!flexMSEntry->textMatrix(line, c).trimmed().isEmpty())
            return false;
    return true;
}

QString frmReturn::TotalAmount() const
{
    double total = 0;
    for (int r = 1; r <= Lines; ++r)
        total += values::val(flexMSEntry->textMatrix(r, ColAmount));
    return values::format(total, QStringLiteral("###0.00"));
}

void frmReturn::BuildReturnList()
{
    m_returnList.clear();
    for (int r = 1; r <= Lines; ++r) {
        if (!CompleteRow(r))
            continue;
        QStringList line;
        for (int c = ColSlip; c <= ColAmount; ++c)
            line << flexMSEntry->textMatrix(r, c);
        m_returnList << line;
    }
}

void showReturn(bool isCSRMode, const QString &patientID, int returnOrAdjustment)
{
    frmReturn &window = widgets::instance<frmReturn>();
    window.isCSRMode = isCSRMode;
    window.PatientID = patientID;
    window.ReturnOrAdjustment = returnOrAdjustment;
    window.showModal();
}

} // namespace returns
