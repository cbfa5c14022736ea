/*
 * Runs assessment entry for a clinical department as a modal window. Opening it loads the controls
 * and an empty grid, then fills the departments and the patient's header, and only then shows the
 * window, whose activation reads the list for the account in the id box. InitEntryGrid sets the
 * grid's rules as a table, and enterCell, isLastEditable and mayMoveToRow refine them for the
 * current cell, mainly because the unit price is not open on every line. Adding, deleting and
 * ignoring lines change the row counter along with the rows, since new line numbers come from that
 * counter.
 */
#include "assessment/frmAssessmentClinical.h"

#include "charges/charge_row.h"
#include "core/app_state.h"
#include "core/load_settings.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "workspace/workspace_hooks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace assessment {

using namespace charges;

namespace {

AssessmentDifferences clinicalDifferences()
{
    // Fields not set here keep their defaults, so the list's total column shows only with
    // IsShowAmount.
    AssessmentDifferences d;
    d.columns = ClinicalColumnCount;
    // A modal window over the workspace, opened maximised.
    d.windowKind = widgets::WindowKind::Dialog;
    d.windowStyles
        = widgets::FixedBorder | widgets::NoControlBox | widgets::NotMovable | widgets::NoTaskbar;
    return d;
}

} // namespace

frmAssessmentClinical::frmAssessmentClinical() : AssessmentWindow(clinicalDifferences())
{
    setWindowTitle(QStringLiteral("Assessment Entry For Clinical Department"));
}

void frmAssessmentClinical::onLoad()
{
    setFont(arial(8.25));
    resizeTwips(designWidth, 10400);
    setWindowState(windowState() | Qt::WindowMaximized);
    buildHeader();
    buildDepartments();
    buildEntryFrame(3360);
    widgets::place(fraMessage, 60, 5000, 11760, 600);
    widgets::place(lblMessage, 60, 210, 11640, 330);
    buildList({QStringLiteral("List of Charges Entered"), QStringLiteral("No Assessment Entered")});
    buildButtons();
    // Comes last because it clears the entry box, lays out the grid and disables the list, which
    // must all have been built.
    InitEntryGrid();
}

void frmAssessmentClinical::onActivate()
{
    // Read on activation and not in onLoad, because listAccount takes the id box, which open fills
    // only after loading.
    LoadAssessmentsEntered();
}

void frmAssessmentClinical::buildButtons()
{
    // The order gives the index Command1_Click receives, not the place on screen: Delete comes
    // last here but stands highest in the right-hand column, at 1740.
    buildCommandButtons({{"&Save", 11880, 2940},
                         {"&Ignore", 11880, 2340},
                         {"E&xit", 11880, 4140},
                         {"&Refresh", 60, 8940, 1215},
                         {"&Delete", 11880, 1740}});
    buildOptionButtons(1320, 8940,
                       QStringLiteral("Note  :  To cancel assessment, click on the list of cash "
                                      "assessment entered.Use the Arrow Keys to choose and then "
                                      "press the Enter Key or Double Click the Assessment.."),
                       3900, 7920, 495);
}

void frmAssessmentClinical::open(const workspace::ChargeWindowSetup &setup)
{
    // Loading reads no header box: the opener fills them afterwards.
    load();
    // Departments of an earlier opening would otherwise stay in the list beside the new ones.
    lvwDepartments->clearItems();
    for (const auto &[code, name] : setup.departments) {
        const int index = lvwDepartments->addItem(QString(), code);
        lvwDepartments->setSubItem(index, 1, name);
    }
    // The header must be filled before the window is shown, as its activation reads the account
    // from it.
    showHeader(setup.header);
    showModal();
}

void showAssessmentClinical(const workspace::ChargeWindowSetup &setup)
{
    widgets::instance<frmAssessmentClinical>().open(setup);
}

// --- the grid ----------------------------------------------------------------------------------

void frmAssessmentClinical::clearLine(int row, int first)
{
    // The range runs through the last column, hidden ones included, so nothing of the old item
    // stays behind on an emptied line.
    clearCells(row, first, ClinicalColumnCount - 1);
}

bool frmAssessmentClinical::isOutpatient() const
{
    // The last character decides, in either case and with blanks ignored: "1234B" and "1234b " are
    // outpatients, "B1234" and an empty id are not.
    return txtId->text().trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

QString frmAssessmentClinical::listAccount() const
{
    return txtId->text();
}

bool frmAssessmentClinical::isDoctorLine(int row) const
{
    return cell(row, ColDept).trimmed() == u"MD";
}

void frmAssessmentClinical::InitEntryGrid()
{
    core::AppState &state = core::app();
    state.SlipNumberDrawn = false;
    state.RequestingDoctorResult = {};
    txtEntry->clear();
    // The settings are loaded first because the next line already reads IsShowAmount from them.
    core::LoadSettings();
    layoutEntryColumns(state.HospitalSettings.IsShowAmount);
    for (int c = ColLocation; c <= ColPriceBefore; ++c)
        mshflexEntry->setColWidth(c, 1);
    for (int c = ColOxygenMark; c < ClinicalColumnCount; ++c)
        mshflexEntry->setColWidth(c, 0);
    orders::GridEntryTables t;
    // The entries are column indexes. The zeros repeat column 0, the line number, and so add
    // nothing. The unit price must stay in the fourth slot, since enterCell opens and closes that
    // column through readOnly[3].
    t.readOnly = {0, ColDescription, ColAmount, ColUnitPrice, 0, 0, 0, 0};
    t.maxLength[ColDept] = 3;
    t.maxLength[ColItem] = 8;
    t.maxLength[ColDescription] = 35;
    t.numeric[ColQty] = true;
    t.numeric[ColUnitPrice] = true;
    t.lastEditable = ColUnitPrice;
    t.addOnEnter = {1, 2, 3, 4, 5, 6, 7};
    t.addOnLeave = {0, 1, 2, 3, 4, 5, 6, 7};
    t.firstRowClearedTo = ClinicalColumnCount - 1;
    t.homeEndKeys = false;
    t.hints[ColDept]
        = QStringLiteral("Type the Department Code.(See Department Codes for the list)");
    t.hints[ColItem] = QStringLiteral("Type the Service Code or First letters of Service Name then "
                                      "Press the <Enter> Key.");
    t.hints[ColQty] = QStringLiteral("Type quantity to charge.");
    t.hints[ColAmount] = QStringLiteral("Type the total amount to charge.");
    t.quantityCol = ColQty;
    t.amountCol = ColAmount;
    startEntry(t);
    // The leading blank matches the form AddRow gives the numbers of later lines.
    setCell(1, ColNumber, QStringLiteral(" 1"));
    // Stays disabled until LoadAssessmentsEntered has found lines to show.
    mshflexList->setEnabled(false);
}

bool frmAssessmentClinical::CompleteRow(int row) const
{
    // Only an empty cell makes the row incomplete; a "0" counts as filled. Price and amount are
    // needed even when their columns are hidden.
    for (int col : {ColDept, ColItem, ColQty, ColUnitPrice, ColAmount})
        if (cell(row, col).isEmpty())
            return false;
    return true;
}

void frmAssessmentClinical::AddRow(int row)
{
    const int rows = mshflexEntry->rows();
    // Read before the base call so that the new number follows from the count before the line was
    // added: from 3, the counter goes to 4 and the line is numbered " 4".
    const std::int16_t counter = rowCounter();
    AssessmentWindow::AddRow(row);
    // The base adds nothing once the item limit is reached; the counter must then stay as it was.
    if (mshflexEntry->rows() == rows)
        return;
    // The counter goes on from where deletions left it, not from the row's place.
    setRowCounter(std::int16_t(counter + 1));
    setCell(lastRow(), ColNumber, QLatin1Char(' ') + QString::number(counter + 1));
}

void frmAssessmentClinical::DeleteRow(int row)
{
    GridEntryWindow::DeleteRow(row);
    if (row == 1)
        setCell(1, ColNumber, QString()); // F3 empties the whole row, its number too
}

void frmAssessmentClinical::PutTextBox(int col, int row)
{
    // Without a department the box opens no further than the department column, and without a
    // description no further than the description. A quantity therefore cannot be typed before the
    // item has been looked up. Columns that ExcemptCol names skip both tests.
    if (!ExcemptCol(col)
        && ((cell(row, ColDept).isEmpty() && col > ColDept)
            || (cell(row, ColDescription).isEmpty() && col > ColDescription)))
        return;
    GridEntryWindow::PutTextBox(col, row);
}

void frmAssessmentClinical::enterCell()
{
    if (mshflexEntry->col() >= ColLocation) {
        txtEntry->hide(); // the hidden columns are never edited
        return;
    }
    // Worked out again each time a cell is entered, because lines of both kinds can stand in one
    // grid. It must precede the base call, so that the cell is entered under the rule of its own
    // line.
    const bool priceOpen
        = isDoctorLine(mshflexEntry->row()) || core::app().HospitalSettings.isAllowEditAmount;
    // A 0 in this slot frees the price, as column 0 is read-only anyway.
    tables().readOnly[3] = priceOpen ? 0 : ColUnitPrice;
    GridEntryWindow::enterCell();
}

bool frmAssessmentClinical::isLastEditable(int col) const
{
    // On a doctor's line the price is open whatever the setting says, so entry goes on to it. On
    // other lines it ends at the quantity unless isAllowEditAmount opens the price.
    if (isDoctorLine(mshflexEntry->row()))
        return col == ColUnitPrice;
    return col == (core::app().HospitalSettings.isAllowEditAmount ? ColUnitPrice : ColQty);
}

bool frmAssessmentClinical::mayMoveToRow(int row) const
{
    // The current column is tested against the target row, in the same way as in PutTextBox: from
    // the quantity one cannot move to a row that has no description yet.
    const int col = mshflexEntry->col();
    if (col == ColUnitPrice && !core::app().HospitalSettings.isAllowEditAmount)
        return false;
    if (cell(row, ColDept).isEmpty() && col > ColDept)
        return false;
    return !(cell(row, ColDescription).isEmpty() && col > ColDescription);
}

// --- buttons -----------------------------------------------------------------------------------

void frmAssessmentClinical::ignoreAll()
{
    // Two rows are the heading and one line. Lines go from the bottom, each taking one off the
    // counter: a grid of 4 rows loses two lines and the counter drops by 2.
    while (mshflexEntry->rows() > 2) {
        mshflexEntry->removeItem(lastRow());
        setRowCounter(std::int16_t(rowCounter() - 1));
    }
    clearLine(1, ColNumber);
    moveQuietly(1, ColDept);
    // Called once the line is empty, so that the price column is closed again if the line had been
    // a doctor's and the setting does not open it.
    enterCell();
}

void frmAssessmentClinical::deleteLine()
{
    const int row = mshflexEntry->row();
    if (!QualifiedRow(row)) {
        widgets::msgBox(QStringLiteral("Row can not be deleted because there are no entries yet."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    if (widgets::msgBox(QStringLiteral("Are you sure to delete this item?"),
                        widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        != widgets::vbYes)
        return;
    if (mshflexEntry->rows() > 2) {
        // A line is taken out only while another remains; the last one is emptied instead, which
        // leaves a row to type in.
        mshflexEntry->removeItem(row);
    } else {
        txtEntry->clear();
        // Starts at the department, not at the number, because the line itself stays.
        clearLine(row, ColDept);
    }
    for (int r = 1; r < mshflexEntry->rows(); ++r)
        setCell(r, ColNumber, QString::number(r));
    setRowCounter(std::int16_t(rowCounter() - 1));
    // The keyboard waits where the next line starts: the box hidden here left the keys typed
    // next to whatever took the focus.
    moveToNewEntry();
    boxOverCell(mshflexEntry->row(), mshflexEntry->col());
}

} // namespace assessment
