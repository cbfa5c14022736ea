/*
 * Runs the walk-in charge window from opening to saving and reprinting. showAssessmentEntry reads
 * the department codes and hands them to open, which loads the window, fills the labels and shows
 * it; CheckDepartment later accepts codes by reading those labels back. InitEntryGrid sets up an
 * empty form at load and again after a save. The look-up prices in m_lookedUp run parallel to the
 * grid rows, so the methods that add, remove or reset rows keep both in step. save checks,
 * collects and writes the lines, then clears the form before it prints.
 */
#include "assessment/frmAssessmentEntry.h"

#include "charges/charge_row.h"
#include "components/column_limits.h"
#include "components/key_press.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/load_settings.h"
#include "core/revenue_lookups.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace assessment {

using namespace charges;

namespace {

constexpr int WalkInColumns = 9;
const QString notification = QStringLiteral("Notification");

AssessmentDifferences walkInDifferences()
{
    AssessmentDifferences d;
    d.kind = AssessmentKind::WalkIn;
    d.columns = WalkInColumns;
    d.amountColumnAlwaysShown = true;
    d.numberWidth = 1000;
    d.revokeGivenText = QStringLiteral("Can't Revoke this Assessment! It is already been "
                                       "PROCESSED BY the CASHIER..");
    d.revokeRevokedText = QStringLiteral("Can't Revoke this Assessment! It is already been "
                                         "REVOKED..");
    d.revokeAsksAgain = true;
    d.reprintAlwaysEnabled = true;
    return d;
}

// Sends the key through the KeyPress component when there is one and otherwise upper-cases it with
// Qt, so that "a" (97) becomes "A" (65) without the component too.
int upperCased(int keyAscii)
{
    using components::KeyAssistLib::KeyPress;
    if (const auto *filter = core::app().KeyPressHelper.get<KeyPress>())
        return filter->AllUppers(keyAscii);
    return QChar(keyAscii).toUpper().unicode();
}

} // namespace

frmAssessmentEntry::frmAssessmentEntry() : AssessmentWindow(walkInDifferences())
{
    setWindowTitle(QStringLiteral("Assessment Entry"));
}

void frmAssessmentEntry::onLoad()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    resizeTwips(12000, 7485);
    buildControls();
    InitEntryGrid();
}

void frmAssessmentEntry::buildControls()
{
    auto *label = new QLabel(QStringLiteral("PATIENT NAME :"), this);
    widgets::place(label, 120, 60, 1800, 300);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    components::limitToColumn(txtName, QStringLiteral("STATION..tbDRAssessment.PatientName"));
    widgets::place(txtName, 1980, 0, 7815, 375);
    connect(widgets::ControlEvents::of(txtName), &widgets::ControlEvents::keyPress, this,
            &frmAssessmentEntry::nameKeyPress);

    buildEntryFrame(2610);
    widgets::place(fraCharges, 60, 480, 9735, 2610);
    widgets::place(mshflexEntry, 60, 60, 9615, 2490);
    widgets::place(fraMessage, 9840, 2250, 2055, 1695);
    widgets::place(lblMessage, 120, 300, 1815, 1275);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *departments = new QGroupBox(QStringLiteral("Department Codes"), this);
    widgets::place(departments, 60, 3090, 9735, 915);
    for (int i = 0; i < 9; ++i) {
        lblDepartment[i] = new QLabel(departments);
        lblDepartment[i]->setObjectName(QStringLiteral("lblDepartment_%1").arg(i));
        // Three labels to a row: label 5 has 5 % 3 = 2 and 5 / 3 = 1, so it sits at x = 120 + 6400
        // = 6520 and y = 210 + 225 = 435.
        widgets::place(lblDepartment[i], 120 + (i % 3) * 3200, 210 + (i / 3) * 225, 3150, 225);
    }

    // The station code, never shown. Built on every load like the other controls: the one of
    // an earlier load went with its controls, and a label kept from it would be written through
    // a pointer to nothing.
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();

    buildAssessmentList({60, 3990, 11835, 3015});
    buildAssessmentButtons({{{9900, 990, 1995, 375},
                             {9900, 1410, 1995, 375},
                             {9900, 1830, 1995, 375},
                             {8730, 7050, 1515, 405},
                             {9900, 570, 1995, 375}}},
                           {{{7140, 7050, 1515, 405}, {10320, 7050, 1515, 405}}}, 120, 6990);
}

// Loading comes first because buildControls makes the labels written here. The check for a tenth
// code throws before showWindow, so this call does not bring up a window with a department left
// out.
void frmAssessmentEntry::open(const QList<std::pair<QString, QString>> &departments,
                              const QString &deptCode)
{
    load();
    for (int i = 0; i < departments.size(); ++i) {
        if (i >= int(lblDepartment.size()))
            throw data::DbError(QStringLiteral("The station has more department codes than the "
                                               "nine this window shows."));
        // The code has to stay at the very start of the text: CheckDepartment compares the first
        // two characters of the label, so "DR - X-RAY" is what lets the code "DR" through.
        lblDepartment[i]->setText(departments[i].first + QStringLiteral(" - ")
                                  + departments[i].second.trimmed());
    }
    lblDeptCode->setText(deptCode);
    setWindowTitle(QStringLiteral("ASSESSMENT ENTRY"));
    showWindow();
    activate();
}

void showAssessmentEntry()
{
    core::guarded([&] {
        QList<std::pair<QString, QString>> departments;
        for (data::Recordset rs
             = core::db().call(QStringLiteral("STATION..sp_DR_ChargingCodes"), {});
             !rs.eof(); rs.moveNext())
            departments.append(
                {rs.text(QStringLiteral("RevenueID")), rs.text(QStringLiteral("ItemName"))});
        widgets::instance<frmAssessmentEntry>().open(departments, core::app().StationCode);
    });
}

// --- the grid ----------------------------------------------------------------------------------

void frmAssessmentEntry::InitEntryGrid()
{
    core::AppState &state = core::app();
    state.SlipNumberDrawn = false;
    txtName->clear();
    core::LoadSettings();
    const bool showAmount = state.HospitalSettings.IsShowAmount;
    layoutEntryColumns(showAmount);
    // Location and AR code stay in the grid at a width of 1, since the item rules store values
    // there; visibleEntryColumn keeps the edit box out of them.
    mshflexEntry->setColWidth(ColLocation, 1);
    mshflexEntry->setColWidth(ColARCode, 1);
    orders::GridEntryTables t;
    // The exempt columns start as zeros and afterwards carry over what the last accepted
    // department set, until commitDepartment replaces them.
    t.readOnly = m_exempt;
    t.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
    t.numeric[ColQty] = true;
    t.lastEditable = showAmount ? ColAmount : ColQty;
    t.addOnEnter = {1, 2, 3, 4, 5, 6, 7};
    t.addOnLeave = {0, 1, 2, 3, 4, 5, 6, 7};
    t.firstRowClearedTo = WalkInColumns - 1;
    t.hints[ColDept] = QStringLiteral("Type the Charging Code..(See Department Codes for the "
                                      "list)");
    t.hints[ColItem] = QStringLiteral("Type the Service Code or First letters of Service Name "
                                      "then Press the <Enter> Key");
    t.hints[ColQty] = QStringLiteral("Type how many quantity to charge.");
    t.hints[ColAmount] = QStringLiteral("Type the total amount to charge.");
    t.quantityCol = ColQty;
    t.amountCol = ColAmount;
    startEntry(t);
    // A walk-in customer's name is typed first, then the lines.
    txtName->setFocus();
    // One empty price per grid row, row 0 included, so that a row number serves directly as the
    // index.
    m_lookedUp = QStringList(mshflexEntry->rows());
    setCell(1, ColNumber, QStringLiteral(" 1"));
    // The list is read by Refresh; until then it shows its headings over no line.
    layOutAssessmentList();
    mshflexList->setRows(2);
    mshflexList->setEnabled(false);
}

// With amounts shown, the columns before ColLocation are visible; with amounts hidden, the range
// ends at ColQty. The ColLocation test comes first because the amount setting alone would let
// location and AR code through.
bool frmAssessmentEntry::visibleEntryColumn(int col) const
{
    if (col >= ColLocation)
        return false;
    return core::app().HospitalSettings.IsShowAmount || col <= ColQty;
}

void frmAssessmentEntry::PutTextBox(int col, int row)
{
    // The hint is set before any test, also on a column that takes no box.
    if (col >= 0 && col < orders::GridEntryColumns && !tables().hints[col].isEmpty())
        lblMessage->setText(tables().hints[col]);
    GridEntryWindow::PutTextBox(col, row);
}

void frmAssessmentEntry::enterCell()
{
    // Hidden columns never take the box.
    if (!visibleEntryColumn(mshflexEntry->col())) {
        // Without this the box could stay over the cell where it was last shown.
        txtEntry->hide();
        return;
    }
    GridEntryWindow::enterCell();
}

// The amount ends the line only when it is both shown and open to editing. With IsShowAmount true
// and isAllowEditAmount false, the line ends at the quantity.
bool frmAssessmentEntry::isLastEditable(int col) const
{
    const core::HospitalSettingValues &settings = core::app().HospitalSettings;
    return col == (settings.IsShowAmount && settings.isAllowEditAmount ? ColAmount : ColQty);
}

// Blank input has to be refused first: a label without a department has empty text, whose left(2)
// would equal an empty code. The comparison is exact, so callers trim beforehand; "DR " with its
// blank would not match "DR".
bool frmAssessmentEntry::CheckDepartment(const QString &dept) const
{
    if (dept.trimmed().isEmpty())
        return false;
    for (const QLabel *label : lblDepartment)
        if (label->text().left(2) == dept)
            return true;
    return false;
}

// The description is not tested. A price or amount of "0" counts as filled, whereas a drug without
// a selling price leaves both empty and the row incomplete, so save passes over it.
bool frmAssessmentEntry::CompleteRow(int row) const
{
    for (int col : {ColDept, ColItem, ColQty, ColUnitPrice, ColAmount})
        if (cell(row, col).isEmpty())
            return false;
    return true;
}

void frmAssessmentEntry::AddRow(int row)
{
    AssessmentWindow::AddRow(row);
    while (m_lookedUp.size() < mshflexEntry->rows())
        m_lookedUp.append(QString());
}

void frmAssessmentEntry::DeleteRow(int row)
{
    const int before = mshflexEntry->rows();
    GridEntryWindow::DeleteRow(row);
    if (mshflexEntry->rows() < before)
        lineRemoved(row);
    else if (row == 1) {
        setCell(1, ColNumber, QString()); // line 1 is emptied whole, its number too
        setLookedUp(1, QString());
    }
}

void frmAssessmentEntry::lineRemoved(int row)
{
    if (row < m_lookedUp.size())
        m_lookedUp.removeAt(row);
}

// The list is grown with empty prices first, because indexing past the end of a QStringList is not
// allowed. LookedUpUnitPrice reads with value() and needs no such step.
void frmAssessmentEntry::setLookedUp(int row, const QString &price)
{
    while (m_lookedUp.size() <= row)
        m_lookedUp.append(QString());
    m_lookedUp[row] = price;
}

// Enter moves the focus on, with the key set to 0, once a name has been typed; in an empty box the
// focus stays. Other keys are upper-cased in place through the reference.
void frmAssessmentEntry::nameKeyPress(int &keyAscii)
{
    if (keyAscii == '\r') {
        if (!txtName->text().isEmpty()) {
            keyAscii = 0;
            focusNextChild();
        }
        return;
    }
    keyAscii = upperCased(keyAscii);
}

// --- buttons -----------------------------------------------------------------------------------

void frmAssessmentEntry::ignoreAll()
{
    for (int r = mshflexEntry->rows() - 1; r >= 2; --r)
        mshflexEntry->removeItem(r);
    clearCells(1, ColNumber, mshflexEntry->cols() - 1);
    setCell(1, ColNumber, QStringLiteral(" 1")); // numbered as when the window opened
    setRowCounter(1);
    // Sized after the removals and filled with empty strings, so a discarded line's price cannot
    // act as the floor for a new one.
    m_lookedUp = QStringList(mshflexEntry->rows());
    moveQuietly(1, ColDept);
    txtEntry->setText(cell(1, ColDept));
    PutTextBox(ColDept, 1);
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

QString frmAssessmentEntry::listAccount() const
{
    return QStringLiteral("CASH");
}

// --- save --------------------------------------------------------------------------------------

bool frmAssessmentEntry::linesReadyToSave()
{
    if (txtName->text().isEmpty()) {
        widgets::msgBox(QStringLiteral("Please enter the patient`s name!"), widgets::vbExclamation,
                        notification);
        txtName->setFocus();
        return false;
    }
    return entryChecksPass(QStringLiteral("Can't save a blank charge! Please enter charges first."))
        && rowsReadyToPost(false);
}

// The number check precedes the doctor question, so the clerk is not asked for a doctor when no
// number can be drawn.
void frmAssessmentEntry::save()
{
    if (!linesReadyToSave())
        return;
    if (!nextNumberCanBeDrawn(
            [] { RequireNextAssessmentNumber(core::db(), AssessmentKind::WalkIn, QString(), {}); }))
        return;
    // The walk-in save validates no user; Escape at the doctor asks the cash save's question.
    if (!requestingDoctorNamed())
        return;
    const core::AppState &state = core::app();
    AssessmentSave lines;
    lines.kind = AssessmentKind::WalkIn;
    lines.hospNum = QStringLiteral("CASH");
    lines.idNum = QStringLiteral("CASH");
    lines.patientName = txtName->text();
    lines.dateTime
        = values::format(state.ServerDateTime, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
    lines.userId = state.User.EmployeeCode;
    lines.doctorCode = state.RequestingDoctorResult.Code;
    lines.doctorName = state.RequestingDoctorResult.Name;
    for (int r = 1; r < mshflexEntry->rows(); ++r)
        if (CompleteRow(r))
            lines.lines.append({cell(r, ColDept),
                                cell(r, ColItem),
                                cell(r, ColQty),
                                cell(r, ColAmount),
                                {},
                                {},
                                {},
                                {},
                                {},
                                {},
                                {}});
    // Without a number the save ends here, before the step that clears the name and the lines.
    const std::optional<QString> number = writeAssessment(lines);
    if (!number)
        return;
    // Copied before InitEntryGrid clears txtName, as the slip still needs it. The form is emptied
    // ahead of the printing, so an error there does not leave saved lines on screen to be saved a
    // second time.
    const QString name = txtName->text();
    InitEntryGrid();
    txtEntry->setFocus();
    core::guarded(this, [&] {
        PrintAssessmentSlip(
            *number, QStringLiteral("Assessment_Slip.RPT"),
            WalkInSlipValues(*number, state.ServerDateTime, name, state.StationDescription),
            QStringLiteral("Print Assessment Slip"));
    });
}

// Works from the assessment list and leaves the entry form as it is. An empty record set means
// there is nothing to print.
void frmAssessmentEntry::reprint()
{
    const data::Recordset line = listEntry();
    if (line.eof())
        return;
    core::guarded(this, [&] {
        // The assessment's own date and time, the same on every reprint.
        const QDateTime when = line.field(QStringLiteral("DATE")).toDateTime();
        const QString number = line.text(QStringLiteral("ASSESS #")).trimmed();
        PrintAssessmentSlip(number, QStringLiteral("Assessment_Slip.RPT"),
                            WalkInSlipValues(number, when,
                                             line.text(QStringLiteral("PATIENT NAME")).trimmed(),
                                             core::app().StationDescription),
                            QStringLiteral("Reprint Assessment Slip"));
    });
}

} // namespace assessment
