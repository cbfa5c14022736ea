/*
 * Searches for in- or outpatients and keeps the chosen one as the application's current patient.
 * Loading builds the search panel, the list and the date panel, then runs a first search. Each
 * search clears the selection and refills the list from a stored procedure, by admission date
 * while SearchByAdmDate is set. Entering a row updates the counter and the legend; a click selects
 * the patient and enables the links; a double-click or Enter selects and then opens the workspace.
 * The grid's hidden columns carry the cash-basis flag and legend that colour the rows and fill the
 * note.
 */
#include "shell/frmSearch.h"

#include "components/key_press.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "platform/data/connection.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/link_label.h"
#include "platform/widgets/window_parts.h"
#include "shell/current_patient.h"
#include "shell/inquiry_menu.h"
#include "shell/mdiDRMenu.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace shell {

namespace {

// The list's columns, bound by the fields of the patient-list procedures. The cash-basis flag
// and the legend travel in hidden columns as the list has always kept them.
const widgets::GridColumns &listColumns()
{
    // ColHospNum and ColCashBasis index these columns, so they must follow the order here. The
    // first column has no field and stays blank; the data begin at column 1 with HospNum, and
    // CashBasis is column 7. The set is built once and shared by later layouts.
    static const widgets::GridColumns columns {
        {.heading = QStringLiteral("  "), .width = 1},
        {.heading = QStringLiteral("Hospital #"),
         .width = 960,
         .alignment = Qt::AlignLeft,
         .field = QStringLiteral("HospNum")},
        {.heading = QStringLiteral("ADM. Num."),
         .width = 960,
         .alignment = Qt::AlignLeft,
         .field = QStringLiteral("IDNum")},
        {.heading = QStringLiteral(" Patient Name                    "),
         .width = 3840,
         .alignment = Qt::AlignLeft,
         .field = QStringLiteral("PatientName")},
        {.heading = QStringLiteral("Admission Date     "),
         .width = 2160,
         .alignment = Qt::AlignLeft,
         .field = QStringLiteral("AdmDate")},
        {.heading = QStringLiteral("Discharged Date    "),
         .width = 2160,
         .alignment = Qt::AlignLeft,
         .field = QStringLiteral("DcrDate")},
        {.heading = QStringLiteral("Billing Date       "),
         .width = 2160,
         .alignment = Qt::AlignLeft,
         .field = QStringLiteral("BillingDate")},
        {.width = 1, .field = QStringLiteral("CashBasis")},
        {.width = 1, .field = QStringLiteral("Legend")},
    };
    return columns;
}

// A billed patient is never shown as cash basis, whatever the flag says.
bool isBilled(const data::Recordset &patient)
{
    // An empty billing date means not yet billed.
    return !patient.text(QStringLiteral("BillingDate")).isEmpty();
}

bool isCashBasis(const data::Recordset &patient)
{
    // A flag of "1" counts while there is no billing date; "1" with a billing date gives false.
    return !isBilled(patient) && patient.text(QStringLiteral("CashBasis")) == QLatin1String("1");
}

QLabel *boldLabel(const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QColor windowTextColour()
{
    return QApplication::palette().color(QPalette::WindowText);
}

} // namespace

frmSearch::frmSearch() : widgets::Window(widgets::WindowKind::MdiChild) { }

// --- building ----------------------------------------------------------------------------------

void frmSearch::onLoad()
{
    setWindowTitle(QStringLiteral("Patient List"));
    setObjectName(QStringLiteral("frmSearch"));
    setKeyPreview(true);
    // The three builders come before placeGrid(), which moves what they create, and
    // InitPatientGrid() comes last because it ends in a search that reads the boxes and writes to
    // the list and labels.
    buildSearchPanel();
    buildGrid();
    buildDatePanel();
    placeGrid();
    InitPatientGrid();
}

void frmSearch::buildSearchPanel()
{
    Frame1 = new QFrame(this);
    widgets::place(Frame1, 60, 0, 3855, 495);
    Frame1->setFrameShape(QFrame::StyledPanel);
    widgets::place(boldLabel(QStringLiteral("Patient Searching"), Frame1), 600, 120, 2600, 255);

    Frame2 = new QFrame(this);
    widgets::place(Frame2, 60, 360, 3855, 495);
    Frame2->setFrameShape(QFrame::StyledPanel);
    widgets::place(new QLabel(QStringLiteral("Patient Type"), Frame2), 120, 150, 1100, 255);
    auto *rule = new QFrame(Frame2);
    rule->setFrameShape(QFrame::VLine);
    widgets::place(rule, 1260, 60, 30, 375);
    const char *types[2] = {"Inpatient", "Outpatient"};
    for (int i = 0; i < 2; ++i) {
        optPatientType[i] = new QRadioButton(QString::fromLatin1(types[i]), Frame2);
        widgets::place(optPatientType[i], 1380 + i * 1200, 120, 1200, 255);
        connect(optPatientType[i], &QRadioButton::clicked, this,
                [this] { optPatientType_Click(); });
    }
    // setChecked does not emit clicked, so this choice does not run optPatientType_Click() while
    // the grid is still missing.
    optPatientType[0]->setChecked(true);

    Picture1 = new QFrame(this);
    widgets::place(Picture1, 60, 840, 3855, 7395);
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(white);

    widgets::place(boldLabel(QStringLiteral("Search Category"), Picture1), 660, 120, 3000, 255);
    const char *captions[3]
        = {"Enter Lastname :", "Enter Hospital Number :", "Enter Admission Number :"};
    for (int i = 0; i < 3; ++i) {
        // Each caption and box pair sits 720 below the one before: the boxes start at 840, 1560
        // and 2280. The last ends at 2595, above the buttons at 2760.
        widgets::place(new QLabel(QString::fromLatin1(captions[i]), Picture1), 300, 540 + i * 720,
                       3135, 255);
        txtSearch[i] = new QLineEdit(Picture1);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch%1").arg(i));
        widgets::place(txtSearch[i], 300, 840 + i * 720, 3135, 315);
        connectSearchBox(i);
    }
    Command1 = new QPushButton(QStringLiteral("&Search"), Picture1);
    widgets::place(Command1, 120, 2760, 1155, 375);
    // Search stays off until a box has text, as connectSearchBox() arranges. Refresh is the way to
    // search with empty boxes.
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Refresh"), Picture1);
    widgets::place(Command2, 1320, 2760, 1155, 375);
    Command3 = new QPushButton(QStringLiteral("w/ Adm Date"), Picture1);
    widgets::place(Command3, 2520, 2760, 1155, 375);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Refresh runs the same search as the Search button, with the boxes' present text and with the
    // date range if one is in force.
    connect(Command2, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    widgets::place(boldLabel(QStringLiteral("Clinical Procedures"), Picture1), 660, 3420, 3000,
                   255);
    const char *links[3]
        = {"Send Requests / Post charges", "View Clinical Results", "Clinical Summary"};
    for (int i = 0; i < 3; ++i) {
        // The loop index is passed on to lblProcedures_Click(), whose tab table has to keep the
        // order of these links.
        lblProcedures[i] = new widgets::LinkLabel(QString::fromLatin1(links[i]), Picture1);
        widgets::place(lblProcedures[i], 300, 3780 + i * 360, 3135, 315);
        connect(lblProcedures[i], &widgets::LinkLabel::click, this,
                [this, i] { lblProcedures_Click(i); });
    }

    widgets::place(new QLabel(QStringLiteral("Rec. No."), Picture1), 300, 4980, 900, 255);
    lblRecNum = boldLabel(QString(), Picture1);
    widgets::place(lblRecNum, 1230, 4980, 2200, 255);
    QPalette blue = lblRecNum->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblRecNum->setPalette(blue);

    lblLegend[0] = new QLabel(QStringLiteral("LEGEND:"), Picture1);
    widgets::place(lblLegend[0], 240, 5460, 1200, 255);
    // The swatches take their colours from the functions that ColorPatientRows() uses, so the key
    // and the rows cannot drift apart.
    const struct
    {
        const char *text;
        QColor colour;
        int top;
    } legend[2] = {{"Billed Patient", billedColour(), 5760},
                   {"Cash Basis Patient", cashBasisColour(), 6060}};
    for (const auto &line : legend) {
        auto *swatch = new QFrame(Picture1);
        widgets::place(swatch, 480, line.top + 30, 180, 180);
        swatch->setAutoFillBackground(true);
        QPalette p = swatch->palette();
        p.setColor(QPalette::Window, line.colour);
        swatch->setPalette(p);
        auto *caption = new QLabel(QString::fromLatin1(line.text), Picture1);
        widgets::place(caption, 780, line.top, 2400, 255);
        p = caption->palette();
        p.setColor(QPalette::WindowText, line.colour);
        caption->setPalette(p);
    }
    // Holds the current row's cash-basis legend. It stays empty and hidden for other patients.
    lblLegend[1] = boldLabel(QString(), Picture1);
    widgets::place(lblLegend[1], 180, 6420, 3585, 915);
    lblLegend[1]->setWordWrap(true);
    QPalette red = lblLegend[1]->palette();
    red.setColor(QPalette::WindowText, cashBasisColour());
    lblLegend[1]->setPalette(red);
}

void frmSearch::buildGrid()
{
    mshflexList = new widgets::FlexGrid(this);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setSelectionByRow(true);
    connect(mshflexList, &widgets::FlexGrid::enterCell, this, [this] { mshflexList_EnterCell(); });
    connect(mshflexList, &widgets::FlexGrid::click, this, [this] { mshflexList_Click(); });
    // The click handler runs first because the workspace opens for the current patient: if no
    // patient could be selected, nothing opens. Enter below follows the same path.
    connect(mshflexList, &widgets::FlexGrid::dblClick, this, [this] {
        if (mshflexList_Click())
            mshflexList_DblClick();
    });
    connect(mshflexList, &widgets::FlexGrid::keyPress, this, [this](int &keyAscii) {
        if (keyAscii != 13)
            return;
        keyAscii = 0;
        if (mshflexList_Click())
            mshflexList_DblClick();
    });
    // Mouse events arrive at the grid's viewport and not at the grid itself, so the filter for the
    // right button belongs there.
    mshflexList->viewport()->installEventFilter(this);
}

void frmSearch::buildDatePanel()
{
    frmDateEntry = new QFrame(this);
    widgets::place(frmDateEntry, 3840, 2160, 3255, 1815);
    frmDateEntry->setAutoFillBackground(true);
    QPalette tip = frmDateEntry->palette();
    tip.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
    frmDateEntry->setPalette(tip);
    frmDateEntry->setFrameShape(QFrame::Box);
    widgets::place(new QLabel(QStringLiteral("Start Date:"), frmDateEntry), 120, 180, 1000, 255);
    dtpStartDate = new widgets::DatePicker(frmDateEntry);
    widgets::place(dtpStartDate, 1200, 120, 1900, 315);
    widgets::place(new QLabel(QStringLiteral("End Date:"), frmDateEntry), 120, 660, 1000, 255);
    dtpEndDate = new widgets::DatePicker(frmDateEntry);
    widgets::place(dtpEndDate, 1200, 600, 1900, 315);
    const char *captions[2] = {"Search", "Cancel"};
    // Button 0 searches and button 1 cancels; cmdOKClose_Click() casts this index to
    // DateEntryButton.
    for (int i = 0; i < 2; ++i) {
        cmdOKClose[i] = new QPushButton(QString::fromLatin1(captions[i]), frmDateEntry);
        widgets::place(cmdOKClose[i], 480 + i * 1200, 1200, 1100, 375);
        connect(cmdOKClose[i], &QPushButton::clicked, this, [this, i] { cmdOKClose_Click(i); });
    }
    frmDateEntry->hide();
}

void frmSearch::connectSearchBox(int index)
{
    QLineEdit *box = txtSearch[index];
    box->installEventFilter(this);
    // Clearing a box turns Search off and typing in one turns it on. This works with
    // eventFilter(), which empties the other two boxes when one takes the focus.
    connect(box, &QLineEdit::textChanged, this,
            [this](const QString &text) { Command1->setEnabled(!text.isEmpty()); });
    connect(widgets::ControlEvents::of(box), &widgets::ControlEvents::keyPress, this,
            [this, index](int &keyAscii) {
                if (keyAscii == 13) {
                    keyAscii = 0;
                    Command1_Click();
                    return;
                }
                // The filter is for the last name alone; the other two boxes take numbers, which
                // it would drop.
                if (index == 0)
                    lastNameKeyPress(keyAscii);
            });
}

void frmSearch::lastNameKeyPress(int &keyAscii)
{
    using components::KeyAssistLib::KeyPress;
    static KeyPress fallback;
    // The application's key helper is used when there is one, otherwise a local one kept for the
    // life of the program.
    const KeyPress *filter = core::app().KeyPressHelper.get<KeyPress>();
    if (!filter)
        filter = &fallback;
    // A key of 0 means nothing is typed, so digits are dropped; other keys become what AllUppers
    // returns.
    keyAscii = filter->IsNumber(keyAscii) ? 0 : filter->AllUppers(keyAscii);
}

// --- layout ------------------------------------------------------------------------------------

void frmSearch::resizeEvent(QResizeEvent *event)
{
    widgets::Window::resizeEvent(event);
    placeGrid();
}

void frmSearch::placeGrid()
{
    // A resize can arrive before onLoad() has built the controls.
    if (!mshflexList)
        return;
    const int left = widgets::twipsToPixels(20);
    Frame1->move(left, Frame1->y());
    Frame2->move(left, Frame2->y());
    Picture1->move(left, Picture1->y());
    // The type frame takes the height of the title frame, and the panel below takes its width, so
    // the three line up as one column with the grid to the right.
    Frame2->resize(Frame2->width(), Frame1->height());
    // Stops at 0 in a window shorter than the panel's top: a height of 50 with the panel at 56
    // would otherwise give -6. The grid's width is held in the same way.
    Picture1->resize(Frame1->width(), std::max(0, height() - Picture1->y()));
    const int gridLeft = Frame2->width() + widgets::twipsToPixels(100);
    mshflexList->setGeometry(gridLeft, 0, std::max(0, width() - gridLeft), height());
    // The date panel overlaps the grid and has to stay above it.
    frmDateEntry->raise();
}

// --- the list ----------------------------------------------------------------------------------

void frmSearch::layOutEmptyGrid()
{
    mshflexList->clear();
    // One heading row and one blank row.
    mshflexList->setRows(2);
    mshflexList->setColumns(listColumns());
}

// The links open the workspace: off until its subsystem is there.
void frmSearch::setLinksEnabled(bool enabled)
{
    for (widgets::LinkLabel *link : lblProcedures)
        link->setEnabled(enabled && workspaceAvailable());
}

void frmSearch::selectionCleared()
{
    core::currentPatient().clear();
}

void frmSearch::InitPatientGrid()
{
    // Returns the window to its starting state and searches again. It runs at load and whenever
    // the patient type is changed.
    core::app().CurrentPatient.ListRow = 0;
    // Drops a date range chosen earlier, so the search below goes by the three boxes.
    SearchByAdmDate = false;
    lblLegend[1]->clear();
    lblLegend[1]->hide();
    setLinksEnabled(false);
    layOutEmptyGrid();
    mshflexList->setEnabled(false);
    Command1_Click();
}

void frmSearch::Command1_Click()
{
    // A new search ends the selection: nothing refers to a row of the previous result.
    selectionCleared();
    // The links act on the current patient, who has just been cleared; a click on a row enables
    // them again.
    setLinksEnabled(false);
    FillPatientList();
}

void frmSearch::FillPatientList()
{
    // Clears the list, asks the procedure for patients and shows them. The grid ends up disabled
    // when the call fails or finds nothing, and otherwise enabled with row 1 current.
    lblRecNum->clear();
    lblLegend[1]->clear();
    lblLegend[1]->hide();
    mshflexList->setEnabled(true);
    // Drawing is held while the list is rebuilt. Each way out below turns it on again, and a new
    // return must do so too, or the grid stops repainting.
    mshflexList->setRedraw(false);
    layOutEmptyGrid();
    core::app().CurrentPatient.PatientType
        = isInpatient() ? QStringLiteral("I") : QStringLiteral("O");
    // The procedures take "A" for inpatients, whereas the application state set just above uses
    // "I". Outpatients are "O" in both.
    const QString type = isInpatient() ? QStringLiteral("A") : QStringLiteral("O");
    // The values go by position: type, last name, hospital number, admission number. A search by
    // admission date adds the start and end dates, making six.
    data::Params params {type, txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text()};
    data::Recordset rs;
    try {
        data::Connection &connection = core::db();
        connection.setCursorLocation(data::CursorLocation::Client);
        if (SearchByAdmDate) {
            const QString format = QStringLiteral("MM/dd/yyyy");
            // The dates travel as text with the month first: the 5th of March starts "03/05/".
            params << dtpStartDate->date().toString(format) << dtpEndDate->date().toString(format);
            rs = connection.call(QStringLiteral("STATION..sp_Get_DR_PatientList_by_AdmDate"),
                                 params);
        } else {
            rs = connection.call(QStringLiteral("STATION..sp_Get_DR_PatientList"), params);
        }
    } catch (const std::exception &error) {
        // The headings and the blank row laid out above remain, but the list cannot be clicked.
        mshflexList->setEnabled(false);
        mshflexList->setRedraw(true);
        core::ShowError(error);
        return;
    }
    // One row whose first field is blank counts as no result. No rows gives false, one row with a
    // first value gives true, and two or more rows give true without looking at their values.
    const bool shown = rs.recordCount() > 0
        && (rs.recordCount() > 1 || !rs.rows().first().value(0).toString().trimmed().isEmpty());
    if (!shown) {
        mshflexList->setEnabled(false);
        mshflexList->setRedraw(true);
        return;
    }
    mshflexList->bind(rs);
    // Runs after the binding because it reads each row's record, and before drawing resumes so the
    // rows appear already coloured.
    ColorPatientRows();
    mshflexList->setRedraw(true);
    mshflexList->setRow(1);
    // A list filled while the window is still hidden, as at load, does not ask for the focus.
    if (mshflexList->isVisible())
        mshflexList->setFocus();
    // Called directly so that the counter and the legend describe row 1 even if setting the row
    // raised no event.
    mshflexList_EnterCell();
}

void frmSearch::ColorPatientRows()
{
    // The earlier state is put back at the end: called from FillPatientList(), drawing is off and
    // stays off until that method turns it on.
    const bool redraw = mshflexList->redraw();
    mshflexList->setRedraw(false);
    const QColor normal = windowTextColour();
    const int cols = mshflexList->cols();
    for (int r = 1; r < mshflexList->rows(); ++r) {
        const data::Recordset patient = mshflexList->record(r);
        QColor fore = normal;
        // Billing is tested first and wins over the flag. The hidden flag in the grid is also set
        // to "0", so a billed row holds no cash-basis mark.
        if (isBilled(patient)) {
            fore = billedColour();
            mshflexList->setTextMatrix(r, ColCashBasis, QStringLiteral("0"));
        } else if (isCashBasis(patient)) {
            fore = cashBasisColour();
        }
        // Row 1 is white, row 2 has the even-row colour, row 3 is white again.
        const QColor back = r % 2 ? QColor(Qt::white) : evenRowColour();
        for (int c = 1; c < cols; ++c) {
            mshflexList->setCellForeColor(r, c, fore);
            mshflexList->setCellBackColor(r, c, back);
        }
    }
    mshflexList->setRedraw(redraw);
}

void frmSearch::mshflexList_EnterCell()
{
    // Moving the column below can raise this event again; the flag makes the inner call return at
    // once. It is reset on the last line, so a return added in between must reset it as well, or
    // later rows would no longer update.
    if (m_inEnterCell || mshflexList->rows() < 2)
        return;
    m_inEnterCell = true;
    const int row = mshflexList->row();
    // Whichever cell was entered, the current column goes back to the hospital number.
    if (mshflexList->col() != ColHospNum)
        mshflexList->setCol(ColHospNum);
    // The highlighted row keeps its billing colour.
    QPalette palette = mshflexList->palette();
    palette.setColor(QPalette::HighlightedText, mshflexList->cellForeColor(row, ColHospNum));
    mshflexList->setPalette(palette);

    lblLegend[1]->clear();
    const data::Recordset patient = mshflexList->record(row);
    if (!isCashBasis(patient)) {
        lblLegend[1]->hide();
    } else {
        QString legend = patient.text(QStringLiteral("Legend"));
        // The last character of the stored legend is dropped, whatever it is: "ABC;" shows as
        // "ABC". An empty legend stays empty.
        legend.chop(1);
        lblLegend[1]->setText(legend);
        lblLegend[1]->show();
    }
    // The heading is counted in rows(), so it is taken off: with 26 rows, the third patient reads
    // "3  out of  25".
    lblRecNum->setText(QStringLiteral("%1  out of  %2").arg(row).arg(mshflexList->rows() - 1));
    m_inEnterCell = false;
}

bool frmSearch::mshflexList_Click()
{
    const int row = mshflexList->row();
    const data::Recordset patient = mshflexList->record(row);
    const QString hospNum = patient.optionalText(QStringLiteral("HospNum"));
    // The blank row of an empty list has no hospital number and ends here, as does a disabled
    // grid. False tells the double-click and Enter handlers not to open the workspace.
    if (!mshflexList->isEnabled() || hospNum.isEmpty())
        return false;
    setLinksEnabled(true);
    const bool selected = core::currentPatient().select(
        hospNum, patient.text(QStringLiteral("IDNum")), isInpatient(), row);
    // The links stay on only if the patient was really selected.
    setLinksEnabled(selected);
    return selected;
}

void frmSearch::mshflexList_DblClick()
{
    // Relies on mshflexList_Click() having just selected the row's patient, as both callers in
    // buildGrid() make sure.
    openCurrentPatientWorkspace(TabSendRequests);
}

void frmSearch::lblProcedures_Click(int index)
{
    // Same order as the link captions in buildSearchPanel(). An index outside 0 to 2 does nothing.
    static const int tabs[3] = {TabSendRequests, TabViewResults, TabClinicalSummary};
    if (index >= 0 && index < 3)
        openCurrentPatientWorkspace(tabs[index]);
}

void frmSearch::optPatientType_Click()
{
    lblRecNum->clear();
    InitPatientGrid();
    // Comes last because a search that finds rows gives the focus to the list. Taking the focus
    // here also empties the other two boxes through eventFilter().
    txtSearch[0]->setFocus();
}

void frmSearch::Command3_Click()
{
    // Both ends start at the server's date, so accepting the panel unchanged searches that one
    // day.
    const QDate today = core::app().ServerDateTime.date();
    dtpStartDate->setValue(today);
    dtpEndDate->setValue(today);
    frmDateEntry->show();
    frmDateEntry->raise();
}

void frmSearch::cmdOKClose_Click(int index)
{
    frmDateEntry->hide();
    // The choice outlasts this search: Search and Refresh keep using the range until Cancel is
    // pressed or the patient type changes. Cancel leaves the present list as it is and affects the
    // next search.
    SearchByAdmDate = DateEntryButton(index) == DateEntryButton::OK;
    if (SearchByAdmDate)
        Command1_Click();
}

void frmSearch::showInquiryMenu(const QPoint &globalPos)
{
    QMenu *menu = nullptr;
    // The main window's own inquiry menu is used when it can be found. Otherwise this window
    // builds one at the first right-click and keeps it for later ones.
    if (mdiDRMenu *main = mainWindow())
        menu = main->menu(QStringLiteral("mnuInquiry"));
    if (!menu) {
        if (!m_ownInquiryMenu)
            m_ownInquiryMenu = buildInquiryMenu(this);
        menu = m_ownInquiryMenu;
    }
    m_lastPopup = menu;
    menu->popup(globalPos);
}

bool frmSearch::isInpatient() const
{
    // False until the option buttons have been built.
    return optPatientType[0] && optPatientType[0]->isChecked();
}

QString frmSearch::listText(int row, int col) const
{
    // The heading row, and a list not yet built, give an empty text.
    if (!mshflexList || row < 1)
        return QString();
    return mshflexList->textMatrix(row, col);
}

// --- events ------------------------------------------------------------------------------------

void frmSearch::onKeyPress(int &keyAscii)
{
    // With key preview on, this drops the apostrophe in the three search boxes alike.
    if (keyAscii == '\'')
        keyAscii = 0;
}

bool frmSearch::eventFilter(QObject *watched, QEvent *event)
{
    // Entering one box empties the other two, so a typed search goes by one criterion although the
    // procedure receives all three texts.
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 3; ++i)
            if (watched == txtSearch[i])
                for (int j = 0; j < 3; ++j)
                    if (j != i)
                        txtSearch[j]->clear();
    } else if (mshflexList && watched == mshflexList->viewport()
               && (event->type() == QEvent::MouseButtonPress
                   || event->type() == QEvent::MouseButtonRelease
                   || event->type() == QEvent::MouseButtonDblClick)) {
        // The right button only pops the menu up; it never clicks a row.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // The menu opens on the press. The release and the double-click are swallowed without
            // opening it again, and returning true keeps them from selecting a row.
            if (event->type() == QEvent::MouseButtonPress)
                showInquiryMenu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return widgets::Window::eventFilter(watched, event);
}

void frmSearch::onUnload(bool &cancel)
{
    Q_UNUSED(cancel)
    m_ownInquiryMenu = nullptr;
    // Both pointers are dropped so that the next load builds its own menu and does not reuse one
    // from the closed window.
    m_lastPopup = nullptr;
}

// --- hooks -------------------------------------------------------------------------------------

void showPatientList()
{
    auto &list = widgets::instance<frmSearch>();
    list.showWindow();
}

void patientDischarged(const QString &idNum)
{
    auto &list = widgets::instance<frmSearch>();
    // With no list loaded there is nothing to bring up to date; the next load searches anyway.
    if (!list.isLoaded() || !list.mshflexList)
        return;
    for (int r = 1; r < list.mshflexList->rows(); ++r) {
        const data::Recordset patient = list.mshflexList->record(r);
        // The search is repeated only if the discharged admission is in the present list;
        // otherwise the list and the selection are left alone.
        if (!patient.eof() && patient.text(QStringLiteral("IDNum")) == idNum.trimmed()) {
            list.Command1_Click();
            // The loop must end here, because the search has refilled the grid and the row numbers
            // no longer refer to the same patients.
            return;
        }
    }
}

} // namespace shell
