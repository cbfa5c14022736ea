/*
 * Shows the lines posted for one admission in a grid, with the patient's data above and totals by
 * transaction kind below. Loading builds the controls, prepares an empty grid and, if an admission
 * number was set beforehand, fetches the patient and the lines and binds them. Totals, tool tips
 * and the reprint then read the records behind the grid's rows by field name. Clicking a returned
 * line enables the reprint, which rebuilds that line's credit memo and opens its slip. The
 * supplies mode changes the headings, the query and the item class used for look-ups.
 */
#include "returns/frmListPosted.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/credit_memos.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/decimal.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "returns/return_components.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <cmath>

namespace returns {

namespace {

QLabel *valueBox(QWidget *parent, int left, int top, int width)
{
    auto *box = new QLabel(parent);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    widgets::place(box, left, top, width, 315);
    return box;
}

// The listed lines' columns. The designed headings head the fields they name; the list's own
// field names ("LocationID") are no headings for a nurse, the others are written as words.
widgets::GridColumns listedColumns(bool supplies)
{
    // Both helpers leave the width at 0, because applyColumnLayout sets the widths after the list
    // is bound. The designed columns are aligned left; the others name no alignment.
    const auto designed = [](const char *heading, const char *field) {
        return widgets::GridColumn {QString::fromLatin1(heading), 0, Qt::AlignLeft,
                                    QString::fromLatin1(field)};
    };
    const auto more = [](const char *heading, const char *field) {
        return widgets::GridColumn {
            QString::fromLatin1(heading), 0, {}, QString::fromLatin1(field)};
    };
    // The order has to match the width table in applyColumnLayout, which goes by position. Remarks
    // and Note come last and get width 0 there, yet Note must stay in the list because the tool
    // tip reads it.
    return {designed("Trans. Date", "TransDate"),
            designed("Ref. #", "RefNum"),
            designed("Issued by", "IssuedBy"),
            designed(supplies ? "Supply Name" : "Drug Name", "DrugName"),
            designed(supplies ? "Item Code" : "Drug Code", "ItemID"),
            designed("Transaction", "Transaction"),
            designed("Quantity", "Quantity"),
            designed("Amount", "Amount"),
            more("Encoder", "Encoder"),
            more("Description", "Description"),
            more("Location ID", "LocationID"),
            more("Charge Slip", "ChargeSlip"),
            more("Remarks", "Remarks"),
            more("Note", "Note")};
}

} // namespace

frmListPosted::frmListPosted()
    : widgets::Window(widgets::WindowKind::Dialog, widgets::FixedBorder | widgets::CenterScreen)
{ }

// The mode and the admission number are read here, so setting them after the window has loaded
// does not fetch another list.
void frmListPosted::onLoad()
{
    // Lets the window see keys before the focused control does, so that Escape reaches onKeyDown
    // while the grid has the focus.
    setKeyPreview(true);
    resizeTwips(10905, 6405);
    buildControls();
    InitPostedGrid();
    // Stays off until a returned line is clicked.
    cmdPrint->setEnabled(false);
    m_list = {};
    // Without a number the window opens with an empty grid and asks the server for nothing.
    if (!IDNum.trimmed().isEmpty()) {
        m_loadedId = IDNum.trimmed();
        LoadPostedItems();
    }
}

void frmListPosted::buildControls()
{
    fraPatInfo = new QGroupBox(QStringLiteral("Patient Information"), this);
    widgets::place(fraPatInfo, 60, 0, 10785, 1455);
    struct Place
    {
        // The index into lblPatInfo, which differs from the order of the table. LoadPostedItems
        // fills the boxes by the same numbers, so a change here has to be made there too.
        int box;
        const char *caption;
        int left;
        int top;
        int width;
    };
    static const Place places[] = {
        {7, "&Admission No.", 1440, 240, 2000},
        {1, "Name", 4800, 240, 5800},
        {0, "Hospital No.", 1440, 600, 2000},
        {2, "Doctor", 4800, 600, 5800},
        {4, "Room No.", 1440, 960, 2000},
        {3, "Station", 4800, 960, 3200},
        {5, "Age", 8800, 960, 600},
        {6, "Sex", 10000, 960, 600},
    };
    // Box 7's caption is kept because the grid it is to lead to does not exist yet; the two are
    // joined once the grid has been made.
    QLabel *admissionCaption = nullptr;
    for (const Place &p : places) {
        auto *caption = new QLabel(QString::fromLatin1(p.caption), fraPatInfo);
        if (p.box == 7)
            admissionCaption = caption;
        // The caption's start depends on which of three columns the box is in. A box at 1440 has
        // its caption at 120 and one at 4800 at 3480, both 1260 wide; a box at 8800 has its
        // caption at 8200, 540 wide.
        const int captionLeft = p.left < 4000 ? 120 : p.left < 8000 ? 3480 : p.left - 600;
        widgets::place(caption, captionLeft, p.top, p.left - captionLeft - 60, 315);
        lblPatInfo[p.box] = valueBox(fraPatInfo, p.left, p.top, p.width);
    }
    fraList = new QGroupBox(this);
    widgets::place(fraList, 60, 1500, 10785, 3855);
    flexMSHList = new widgets::FlexGrid(fraList);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    widgets::place(flexMSHList, 120, 240, 10515, 3495);
    // Without tracking, Qt sends mouse moves only while a button is held, and the tool tip would
    // not follow a hovering mouse.
    flexMSHList->setMouseTracking(true);
    admissionCaption->setBuddy(flexMSHList);
    const struct
    {
        const char *caption;
        // The address of the member to fill, so that one loop can create each box and store it in
        // its own field.
        QLabel **box;
        int left;
    } totals[] = {{"Total Posted:", &lblTotalPosted, 60},
                  {"Total Returned:", &lblTotalReturn, 2460},
                  {"Total Adjusted:", &lblAdjusted, 4860},
                  {"Total:", &lblTotal, 7260}};
    for (const auto &t : totals) {
        auto *caption = new QLabel(QString::fromLatin1(t.caption), this);
        widgets::place(caption, t.left, 5460, 1160, 315);
        *t.box = valueBox(this, t.left + 1160, 5460, 1140);
        (*t.box)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    cmdPrint = new QPushButton(QStringLiteral("&Reprint CM"), this);
    cmdPrint->setToolTip(QStringLiteral("Print Charge Slip/Credit Memo"));
    widgets::place(cmdPrint, 8760, 5880, 1000, 375);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setToolTip(QStringLiteral("Close this Window"));
    widgets::place(cmdClose, 9840, 5880, 1000, 375);
    connect(cmdPrint, &QPushButton::clicked, this, &frmListPosted::reprint);
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    connect(flexMSHList, &widgets::FlexGrid::click, this, &frmListPosted::gridClicked);
    connect(flexMSHList, &widgets::FlexGrid::enterCell, this, [this] { SetGridColors(true); });
    connect(flexMSHList, &widgets::FlexGrid::leaveCell, this, [this] { SetGridColors(false); });
    // Mouse events of a scrolling view go to its viewport, so a filter on the grid itself would
    // miss the moves.
    flexMSHList->viewport()->installEventFilter(this);
}

bool frmListPosted::eventFilter(QObject *watched, QEvent *event)
{
    // The tool tip is the note of the row under the mouse.
    if (flexMSHList && watched == flexMSHList->viewport() && event->type() == QEvent::MouseMove) {
        // rowAt counts data rows from 0 while the records count the heading too, so the first data
        // row, 0, is read as grid row 1. A negative answer means that no row is under the mouse,
        // and the tip is emptied.
        const int dataRow = flexMSHList->rowAt(static_cast<QMouseEvent *>(event)->position().y());
        flexMSHList->setToolTip(
            dataRow < 0 ? QString()
                        : widgets::recordText(*flexMSHList, dataRow + flexMSHList->fixedRows(),
                                              QStringLiteral("Note")));
    }
    // The move is only observed here; the base class still decides whether the event goes on to
    // the grid.
    return widgets::Window::eventFilter(watched, event);
}

// Puts the grid back to its headings and one blank row, in the wording of the current mode. It
// serves at loading, when the patient's data is cleared and when the admission has no lines.
void frmListPosted::InitPostedGrid()
{
    flexMSHList->clear();
    const QString caption = isCSRMode ? QStringLiteral("List of Posted Supplies")
                                      : QStringLiteral("List of Posted Medicines");
    setWindowTitle(caption);
    fraList->setTitle(caption);
    flexMSHList->setFixedCols(0);
    flexMSHList->setFixedRows(1);
    flexMSHList->setFormatString(
        isCSRMode ? QStringLiteral("<Trans. Date |<Ref. # |<Issued by |<Supply Name |<Item Code "
                                   "|<Transaction |<Quantity |<Encoder")
                  : QStringLiteral("<Trans. Date |<Ref. # |<Issued by |<Drug Name |<Drug Code "
                                   "|<Transaction |<Quantity |<Encoder"));
    // Set after the format string, which names only eight columns, so that the grid ends with the
    // fourteen that applyColumnLayout sizes. Two rows are the heading and one blank line, which
    // gives LoadPostedItems a row 1 to select.
    flexMSHList->setCols(14);
    flexMSHList->setRows(2);
    applyColumnLayout();
}

// Widths are built from an eleventh of the grid's width. At 10515 twips the unit is 956, so the
// date column gets 1156 and the name column 2768. It is run again after binding because setColumns
// brings columns of width 0.
void frmListPosted::applyColumnLayout()
{
    const int w = int(std::lround(widgets::pixelsToTwips(flexMSHList->width()) / 11.0));
    const int widths[14] = {w + 200, w + 100, 3 * w - 100, 3 * w - 100, w,      w + 100, w,
                            w,       w + 50,  3 * w - 100, 3 * w - 100, w + 60, 0,       0};
    for (int c = 0; c < 14 && c < flexMSHList->cols(); ++c)
        flexMSHList->setColWidth(c, widths[c]);
}

// Also forgets the loaded admission number, so a caller that still needs the number must copy it
// first.
void frmListPosted::ClearPatientInfo()
{
    m_loadedId.clear();
    for (QLabel *box : lblPatInfo)
        box->clear();
    InitPostedGrid();
}

void frmListPosted::LoadPostedItems()
{
    components::PatientRecLib::Patient &record = patientRecord();
    // Copied because ClearPatientInfo empties m_loadedId before the lines are fetched with this
    // number.
    const QString id = m_loadedId.trimmed();
    // The look-up comes before the clearing, so a number that is not found gives the message and
    // leaves the window as it was.
    if (!record.LoadInfo(id)) {
        widgets::msgBox(QStringLiteral("Patient number not found."), widgets::vbInformation,
                        QStringLiteral("Notification"));
        return;
    }
    ClearPatientInfo();
    // Painting is held back while the rows change. No path returns between here and
    // setRedraw(true); a new early return would have to switch it on again.
    flexMSHList->setRedraw(false);
    // From here on the number is the one in the patient record, which the reprint later passes on.
    m_loadedId = record.AdmissionNumber;
    const auto show = [this](int box, const QString &text) {
        lblPatInfo[box]->setText(QLatin1Char(' ') + text);
    };
    show(7, record.AdmissionNumber);
    show(0, record.HospitalNumber);
    show(4, record.RoomNumber + QStringLiteral(" - ") + record.Room);
    show(1, record.PatientName);
    show(2, record.Doctor);
    show(3, record.StationID + QStringLiteral(" - ") + record.Station);
    show(5, record.Age);
    show(6, record.Sex.left(1));
    m_list = drugItem().Drug.PostedLines(id, isCSRMode);
    // With no lines the grid goes back to its blank row and the totals are not computed.
    if (m_list.recordCount() < 1) {
        InitPostedGrid();
    } else {
        flexMSHList->setColumns(listedColumns(isCSRMode));
        flexMSHList->bind(m_list);
        applyColumnLayout();
        ComputePostedTotals();
    }
    flexMSHList->setRedraw(true);
    flexMSHList->setRow(1);
    flexMSHList->setCol(0);
    SetGridColors(true);
}

void frmListPosted::ComputePostedTotals()
{
    // Added exactly, as the server's money: 10.50 + 0.10 + 0.20 issued less 10.80 returned is 0,
    // not "-0.00".
    values::Decimal posted;
    values::Decimal returned;
    values::Decimal adjusted;
    for (int r = 1; r < flexMSHList->rows(); ++r) {
        const data::Recordset line = flexMSHList->record(r);
        // A row without a record behind it, such as the blank one, has nothing to add.
        if (line.eof())
            continue;
        // Upper case makes the comparison independent of how the kind is written, so "Issued" and
        // "ISSUED" both count.
        const QString kind = line.text(QStringLiteral("Transaction")).toUpper();
        const values::Decimal value
            = values::Decimal::exact(line.field(QStringLiteral("AmountValue")).toDouble());
        // Only the three kinds count: a blank or unknown kind adds to no total.
        if (kind == u"ISSUED")
            posted += value;
        else if (kind == u"ADJUSTED")
            adjusted += value;
        else if (kind == u"RETURNED")
            returned += value;
    }
    const QString mask = QStringLiteral("###,###,##0.00");
    lblTotalPosted->setText(values::format(posted.toDouble(), mask));
    lblTotalReturn->setText(values::format(returned.toDouble(), mask));
    lblAdjusted->setText(values::format(adjusted.toDouble(), mask));
    // The balance is what was issued less both deductions: 500.00 posted, 50.00 adjusted and
    // 120.00 returned leave 330.00.
    lblTotal->setText(values::format((posted - adjusted - returned).toDouble(), mask));
}

// Colours whichever cell is current at the time of the call. leaveCell therefore has to arrive
// while the old cell is still current, or its highlight would stay behind.
void frmListPosted::SetGridColors(bool highlight)
{
    if (flexMSHList->rows() < 1)
        return;
    const QPalette palette = QApplication::palette();
    const int row = flexMSHList->row();
    const int col = flexMSHList->col();
    flexMSHList->setCellBackColor(
        row, col, highlight ? palette.color(QPalette::ToolTipBase) : palette.color(QPalette::Base));
    flexMSHList->setCellForeColor(row, col, palette.color(QPalette::Text));
}

// Read from the record by field name, so the place of the Transaction column does not matter.
QString frmListPosted::currentKind() const
{
    return widgets::recordText(*flexMSHList, flexMSHList->row(), QStringLiteral("Transaction"))
        .trimmed();
}

void frmListPosted::gridClicked()
{
    cmdPrint->setEnabled(currentKind() == u"Returned");
}

// The button is off while the slip is prepared, so a second press cannot start another reprint.
void frmListPosted::reprint()
{
    cmdPrint->setEnabled(false);
    // Asked again because the keyboard can move the current row after the click that enabled the
    // button.
    if (currentKind() == u"Returned")
        ReprintCreditMemo(
            m_loadedId.trimmed(),
            widgets::recordText(*flexMSHList, flexMSHList->row(), QStringLiteral("RefNum"))
                .trimmed());
    cmdPrint->setEnabled(true);
}

// Reads the memo's remarks and lines, describes each item anew, rebuilds the memo from them and
// opens the slip. The whole body is the lambda given to guarded, so a return inside it ends the
// reprint.
void frmListPosted::ReprintCreditMemo(const QString &idNum, const QString &memo)
{
    core::guarded(this, [&] {
        core::AppState &state = core::app();
        QString remarks;
        const data::Recordset adjust = core::db().open(
            QStringLiteral("Select Isnull(Remarks,'') As Remarks From BILLING..tbBillAdjustInfo "
                           "Where Refnum = ?"),
            {memo});
        // A memo without an adjustment entry is printed with empty remarks.
        if (!adjust.eof())
            remarks = adjust.field(QStringLiteral("Remarks")).toString();
        data::Recordset lines
            = core::db().call(QStringLiteral("Inventory.dbo.Pharma_GetCMPrint"), {idNum, memo});
        // Without lines it stops here, before the rebuild, so nothing is replaced by an empty
        // memo.
        if (lines.eof())
            return;
        // Both names come from the first line and are read before the loop, which leaves the
        // recordset at its end.
        const QString dispenser = lines.text(QStringLiteral("DispenserName"));
        const QString encoder = lines.text(QStringLiteral("Encoder"));
        // One component is used for all lines and its fields hold the latest item found, so each
        // description has to be put together before the next search.
        auto &drug = drugItem().Drug;
        QList<core::CreditMemoLine> memoLines;
        for (; !lines.eof(); lines.moveNext()) {
            QString itemClass = isCSRMode ? QStringLiteral("21") : QStringLiteral("20");
            QString description = lines.text(QStringLiteral("Description"));
            // An item the component cannot find keeps the description the line stored.
            if (drug.SearchDrug(lines.text(QStringLiteral("ItemID")), itemClass)) {
                // Generic name "Paracetamol", description "500mg Tab" and drug name "Brand" give
                // "Paracetamol 500mg Tab (Brand)"; without a generic name the result is "Brand
                // 500mg Tab".
                description = !drug.GenericName.isEmpty()
                    ? drug.GenericName.trimmed() + QLatin1Char(' ') + drug.Description.trimmed()
                        + QStringLiteral(" (") + drug.DrugName.trimmed() + QLatin1Char(')')
                    : drug.DrugName.trimmed() + QLatin1Char(' ') + drug.Description.trimmed();
                if (drug.Classification.ClassificationCode == u"I")
                    description += QStringLiteral(" (") + drug.Classification.Classification
                        + QLatin1Char(')');
            }
            // The quantity loses its sign, so -3 becomes 3, while the amount keeps its own. The
            // issued quantity is narrowed to 16 bits and has to stay within 32767.
            memoLines.append(
                {description, std::abs(lines.field(QStringLiteral("Quantity")).toDouble()),
                 lines.field(QStringLiteral("Amount")).toDouble(),
                 lines.text(QStringLiteral("RefNum")),
                 static_cast<std::int16_t>(lines.field(QStringLiteral("QtyIssued")).toInt())});
        }
        // Done before the report opens, because the values passed to OpenReport are headings and
        // remarks and include no item lines.
        core::RebuildCreditMemo(state.User.EmployeeCode, idNum, memo, memoLines);
        auto &record = patientRecord();
        if (!record.LoadInfo(idNum))
            return;
        // The values go by position, so their order must match the parameters of the report.
        core::OpenReport(QStringLiteral("CMSlip.rpt"),
                         {record.PatientName.trimmed(), record.AdmissionNumber.trimmed(),
                          record.RoomNumber.trimmed(), record.HospitalNumber.trimmed(),
                          dispenser.trimmed(), encoder.trimmed(), state.User.EmployeeCode.trimmed(),
                          memo.trimmed(), state.HospitalSettings.HospitalCompany,
                          state.HospitalSettings.HospitalAddress1, remarks});
        core::ShowReport(false, QStringLiteral("Reprint Credit Memo Slip"), false, true);
    });
}

void frmListPosted::onKeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift)
    if (keyCode != Qt::Key_Escape)
        return;
    // Zeroing the code marks the key as used, so Escape is not handled a second time while the
    // window closes.
    keyCode = 0;
    unload();
}

} // namespace returns
