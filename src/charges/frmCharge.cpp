/*
 * Runs the window in which charges are typed row by row for one admission, above a list of those
 * already entered. open takes the admission from the setup and the current patient, drops rows
 * typed for another admission and then shows the window; each activation step reloads the list.
 * InitEntryGrid lays out the columns and gives the entry engine its tables. From then on the row's
 * department, its package mark and the hospital's settings decide which cells open, which column
 * ends a row and when a row is complete.
 */
#include "charges/frmCharge.h"

#include "core/app_state.h"
#include "core/guarded.h"
#include "core/load_settings.h"
#include "core/rates_charges.h"
#include "core/revenue_lookups.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "workspace/workspace_hooks.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace charges {

namespace {

// The number is the same colour with blue as the highest byte: 192 * 65536 + 192 * 256 + 255.
const QColor packageColour(255, 192, 192); // 12632319

} // namespace

frmCharge::frmCharge()
    : ChargeEntryWindow(widgets::WindowKind::MdiChild, widgets::FixedBorder | widgets::NotMovable)
{
    setWindowTitle(QStringLiteral("Post Charges"));
}

void frmCharge::onLoad()
{
    setFont(arial(8.25));
    resizeTwips(designWidth, 9800);
    buildHeader();
    buildEntry();
    buildList({QStringLiteral("List of Charges Entered"), QStringLiteral("No Charges Entered")});
    buildButtons();
    buildDepartments();
    core::app().SlipNumberDrawn = false;
    core::LoadSettings();
    // Comes after the build steps and LoadSettings, because it works on the entry and list grids
    // and sizes columns by the settings.
    InitEntryGrid();
    LoadMealSetting();
}

void frmCharge::onActivate()
{
    LoadChargesEntered();
}

void frmCharge::buildEntry()
{
    buildEntryFrame();
    fraMessage->hide(); // the charge grid shows no column hints
}

void frmCharge::buildButtons()
{
    buildCommandButtons({{"&Save", 11880, 2940},
                         {"&View DR Packages", 11880, 3540},
                         {"E&xit", 11880, 4140},
                         {"&Refresh", 60, 8940, 1215},
                         {"&Delete", 11880, 1740},
                         {"&Ignore All", 11880, 2340}});
    buildOptionButtons(1320, 8940,
                       QStringLiteral("Note:  To revoke charges, click on the list of charges "
                                      "entered.Use the Arrow Keys to choose and then press the "
                                      "Enter Key or Double Click the Charges.."),
                       3960, 7860, 600);
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->setEnabled(false);
    cmdCDF->hide();
}

void frmCharge::open(const workspace::ChargeWindowSetup &setup)
{
    // Asked before load(), which would make the answer true every time. A window loaded just now
    // has had its grid set up by onLoad and needs no second clearing.
    const bool wasLoaded = isLoaded();
    load();
    const core::PatientInfo &patient = core::app().CurrentPatient;
    ChargeAdmission next;
    next.IDNum = setup.header.idNum;
    next.HospNum = setup.header.hospNum;
    // The current patient's room goes first; the header's room only fills in when that is empty.
    next.Room = patient.RoomID.isEmpty() ? setup.header.room : patient.RoomID;
    next.PatientType = next.isVisit() ? QStringLiteral("O") : QStringLiteral("I");
    next.PHICMembership = patient.PHICMembership;
    next.Company = patient.Company;
    next.ADMType = patient.ADMType;
    // Rows typed for one admission must never be posted for another.
    if (wasLoaded && next.IDNum.trimmed() != m_admission.IDNum.trimmed())
        InitEntryGrid();
    // Replaced only after the comparison above, which needs the previous admission's number.
    m_admission = next;
    applySetup(setup);
    showWindow();
    activate();
}

void showCharge(const workspace::ChargeWindowSetup &setup)
{
    widgets::instance<frmCharge>().open(setup);
}

// --- cells -------------------------------------------------------------------------------------

bool frmCharge::isDoctorDepartment(const QString &dept) const
{
    return dept == u"SN" || dept == u"MD" || core::IsRevenueDRCRP(dept);
}

// A blank department, as on an empty row, answers false without the revenue lookup. "SN" counts as
// a doctors' department above, but is a fee department here only if the lookup says so.
bool frmCharge::isFeeDepartment(const QString &dept) const
{
    if (dept == u"MD")
        return true;
    return !dept.trimmed().isEmpty() && core::IsRevenueDRCRP(dept);
}

// --- the grid ----------------------------------------------------------------------------------

void frmCharge::InitEntryGrid()
{
    const bool showAmount = core::app().HospitalSettings.IsShowAmount;
    {
        const widgets::FlexGrid::HeaderBatch batch(*mshflexEntry);
        mshflexEntry->clear();
        mshflexEntry->setCols(ChargeColumnCount);
        mshflexEntry->setFormatString(QStringLiteral(
            "<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|"
            "<Amount ||||||||||||<Dosage ID"));
        mshflexEntry->setCols(ChargeColumnCount);
        // Read before the description gets its fixed width below, since the number, department and
        // item widths derive from it. A width of 2400 gives 2400 / 3 + 50 = 850 for the number and
        // 850 * 2 - 300 = 1400 for the other two.
        const int descriptionWidth = mshflexEntry->colWidth(ColDescription);
        mshflexEntry->setColWidth(ColQty, 1000);
        mshflexEntry->setColWidth(ColNumber, descriptionWidth / 3 + 50);
        mshflexEntry->setColWidth(ColDept, mshflexEntry->colWidth(ColNumber) * 2 - 300);
        mshflexEntry->setColWidth(ColItem, mshflexEntry->colWidth(ColNumber) * 2 - 300);
        mshflexEntry->setColWidth(ColDescription, 4000);
        // Hidden amounts keep their columns at width 0, so column indexes stay the same and the
        // cells can still be read and written.
        mshflexEntry->setColWidth(ColUnitPrice, showAmount ? 1000 : 0);
        mshflexEntry->setColWidth(ColAmount, showAmount ? 1000 : 0);
        for (int c = ColLocation; c <= ColPriceBefore; ++c)
            mshflexEntry->setColWidth(c, 1);
        for (int c = ColOxygenMark; c < ChargeColumnCount; ++c)
            mshflexEntry->setColWidth(c, 0);
        if (core::app().Parameters.ShowDosagePostMedicines()) {
            // The 1000 for the dosage is taken from the description, which goes from 4000 to 3000.
            mshflexEntry->setColWidth(ColDosage, 1000);
            mshflexEntry->setColWidth(ColDescription, 3000);
        }
    }
    orders::GridEntryTables t;
    // The unit price has to stay in slot 3: setExemptFromRow rewrites that slot by index for the
    // row being entered.
    t.readOnly = {0, ColDescription, ColAmount, ColUnitPrice, 0, 0};
    t.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
    t.numeric[ColQty] = true;
    t.numeric[ColUnitPrice] = true;
    t.lastEditable = ColAmount;
    t.addOnEnter = {0, 1, 2, 3, 4, 5, 6, 7};
    t.addOnLeave = {0, 1, 2, 3, 4, 5, 6, 7};
    t.firstRowClearedTo = ChargeColumnCount - 1;
    t.homeEndKeys = false;
    t.quantityCol = ColQty;
    t.amountCol = ColAmount;
    startEntry(t);
    setCell(1, ColNumber, QStringLiteral(" 1"));
    mshflexList->setEnabled(false);
}

void frmCharge::LoadChargesEntered()
{
    activationStepDone();
    mshflexList->hide(); // filled out of sight, as many rows may come
    mshflexList->setRedraw(false);
    setChargeListColumns();
    // A list that cannot be read shows no line, least of all the lines shown before.
    if (!core::guarded(this, [&] {
            showChargeList(ChargesEntered(txtPno->text(), txtId->text(), core::app().StationCode));
        }))
        showEmptyChargeList();
    // Reached after a failed read as well, since guarded answers false instead of letting the
    // error through; the list would otherwise stay hidden.
    mshflexList->setRedraw(true);
    mshflexList->show();
}

// Opens or closes the unit price for one row by changing slot 3 of the read-only columns, where 0
// lifts the exemption. With amount editing switched off, an "MD" row still takes a typed price
// while a stock row does not.
void frmCharge::setExemptFromRow(int row)
{
    const QString dept = cell(row, ColDept);
    const bool open = core::app().HospitalSettings.isAllowEditAmount || isFeeDepartment(dept);
    tables().readOnly[3] = open ? 0 : ColUnitPrice;
}

void frmCharge::enterCell()
{
    const int row = mshflexEntry->row();
    const core::clsParameters &switches = core::app().Parameters;
    if (switches.NoPackageItemExclude() && IsPackageRow(row))
        return;
    // Row 1 speaks for the whole grid: once it belongs to a package, no cell of any row opens for
    // typing.
    if (switches.DontMixPackages() && IsPackageRow(1))
        return;
    // Has to precede the engine's enterCell, so that the price is open or closed by the row just
    // reached and not by the one left.
    setExemptFromRow(row);
    if (mshflexEntry->col() > ColLocation)
        return;
    GridEntryWindow::enterCell();
}

// Keeps a row filled from left to right: past the department a box needs a department, and past
// the description it needs a description. Read-only columns skip these checks and go straight to
// the engine.
void frmCharge::PutTextBox(int col, int row)
{
    const bool editable = !ExcemptCol(col)
        || (col == ColUnitPrice && isFeeDepartment(cell(mshflexEntry->row(), ColDept)));
    if (editable) {
        if (cell(row, ColDept).isEmpty() && col > ColDept)
            return;
        if (cell(row, ColDescription).isEmpty() && col > ColDescription)
            return;
    }
    GridEntryWindow::PutTextBox(col, row);
}

// Tells whether a row holds a whole charge. With amounts shown, price 150 and amount 300 pass by
// the last case, and price 150 with amount 0 passes by the first. Price 0 with amount 0 passes
// only at site "VOQ". An empty amount fails in all three cases.
bool frmCharge::CompleteRow(int row) const
{
    const auto has = [&](int col) {
        return !cell(row, col).isEmpty();
    };
    const auto &settings = core::app().HospitalSettings;
    const QString item = cell(row, ColItem).trimmed();
    QString section;
    // Procedures under this setting need a price cell that is filled, but its value and the amount
    // are not looked at, so zero passes. The blank test spares the lookup on rows without an item.
    if (settings.IsAllowZeroAmountForORProcedures && !item.isEmpty()
        && core::IsProcedureSection(item, section))
        return has(ColDept) && has(ColItem) && has(ColQty) && has(ColUnitPrice);
    const bool shown = settings.IsShowAmount;
    const double amount = values::val(cell(row, ColAmount));
    // With amounts hidden, the cell's content does not count and the row is treated as having a
    // zero amount.
    const bool zeroAmount = !shown || (has(ColAmount) && amount == 0);
    const bool voq = settings.SiteCode == u"VOQ";
    const bool a = !voq && has(ColDept) && has(ColItem) && has(ColQty)
        && values::val(cell(row, ColUnitPrice)) > 0 && zeroAmount;
    const bool fourFilled = has(ColDept) && has(ColItem) && has(ColQty) && has(ColUnitPrice);
    const bool b = voq && fourFilled && zeroAmount;
    const bool c = fourFilled && (!shown || (has(ColAmount) && amount > 0));
    return a || b || c;
}

bool frmCharge::IsPackageRow(int row) const
{
    return !cell(row, ColPackage).isEmpty();
}

bool frmCharge::IsHMOPatient(const QString &idNum) const
{
    const data::Recordset rs
        = core::db().call(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), {idNum.trimmed()});
    // No record means not an HMO patient, and so does a class other than "P".
    return !rs.eof() && rs.text(QStringLiteral("Class")) == u"P";
}

void frmCharge::LoadMealSetting()
{
    m_doctorMeals = false;
    try {
        const data::Recordset rs = core::db().open(
            QStringLiteral("SELECT ORDRMealDoctors FROM STATION..tbNursing_Settings"));
        // A missing settings row counts as off; the end test has to come first, as there is no
        // field to read then.
        m_doctorMeals = !rs.eof() && rs.field(0).toInt() != 0;
    } catch (const std::exception &) {
        m_doctorMeals = false; // an unreadable setting leaves the meals off
    }
}

// Adds to whatever the amount cell holds, so it belongs once after each computation of the amount:
// 300 with a meal of 50 becomes 350, and a second call would make it 400.
void frmCharge::AddMealAmount(int row)
{
    if (!m_doctorMeals || cell(row, ColDept) != u"DR")
        return;
    setCell(
        row, ColAmount,
        values::numberText(values::val(cell(row, ColAmount)) + values::val(cell(row, ColMeal))));
}

void frmCharge::MarkPackageRows()
{
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        if (!IsPackageRow(r))
            continue;
        // Starts at 1 to leave the row number column in its usual colour.
        for (int c = 1; c < mshflexEntry->cols(); ++c)
            mshflexEntry->setCellBackColor(r, c, packageColour);
    }
    if (core::app().Parameters.HidePackageItemPrice())
        HidePackagePrices();
}

// Hides prices by giving the text the colour MarkPackageRows paints behind it. The values stay in
// the cells, so CompleteRow still reads them.
void frmCharge::HidePackagePrices()
{
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        if (!IsPackageRow(r))
            continue;
        mshflexEntry->setCellForeColor(r, ColUnitPrice, packageColour);
        mshflexEntry->setCellForeColor(r, ColAmount, packageColour);
    }
}

// Names the column that ends a row, in step with setExemptFromRow: the unit price where it can be
// typed, otherwise the quantity. With amounts hidden it is the quantity for fee departments too,
// as the price column has no width.
bool frmCharge::isLastEditable(int col) const
{
    const auto &settings = core::app().HospitalSettings;
    if (!settings.IsShowAmount)
        return col == ColQty;
    if (settings.isAllowEditAmount)
        return col == ColUnitPrice;
    const bool fee = isFeeDepartment(cell(mshflexEntry->row(), ColDept));
    return (col == ColQty && !fee) || (col == ColUnitPrice && fee);
}

// Applies PutTextBox's left-to-right rule to the target row before the move: from the quantity
// column, a row without a description cannot be reached.
bool frmCharge::mayMoveToRow(int row) const
{
    // The row reached decides whether its unit price opens (enterCell sets it from that row).
    const int col = mshflexEntry->col();
    if (cell(row, ColDept).isEmpty() && col > ColDept)
        return false;
    if (cell(row, ColDescription).isEmpty() && col > ColDescription)
        return false;
    return true;
}

// --- commands ----------------------------------------------------------------------------------

void frmCharge::Command1_Click(int index)
{
    switch (ChargeCommand(index)) {
    case ChargeCommand::Packages:
        viewPackages();
        break;
    case ChargeCommand::Exit:
        exitWindow();
        break;
    case ChargeCommand::Refresh:
        LoadChargesEntered();
        break;
    case ChargeCommand::DeleteRow:
        deleteCurrentRow();
        break;
    case ChargeCommand::IgnoreAll:
        ignoreAll();
        break;
    case ChargeCommand::Save:
    default:
        // A question closed during the save can activate the window again, and onActivate would
        // then reload the list in the middle of it; activations are held back until the save is
        // over.
        withActivationsHeld([this] { saveCharges(); });
        break;
    }
}

void frmCharge::cmdOption_Click(int index)
{
    if (ChargeOption(index) == ChargeOption::Reprint)
        reprintChargeSlip();
    else
        revokeCharge();
}

void frmCharge::exitWindow()
{
    leave();
}

bool frmCharge::confirmLeave()
{
    const bool leaves
        = widgets::msgBox(QStringLiteral("Are you sure to leave Post Charges?"),
                          widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        == widgets::vbYes;
    // After a No, typing goes on in the open edit box; a hidden box is left alone.
    if (!leaves && txtEntry->isVisible())
        txtEntry->setFocus();
    return leaves;
}

void frmCharge::deleteCurrentRow()
{
    const int row = mshflexEntry->row();
    // Goes with the same switch in enterCell: under it a package row can be neither typed over nor
    // removed singly, so a package stays whole or goes with the entire grid.
    if (core::app().Parameters.NoPackageItemExclude() && IsPackageRow(row)) {
        widgets::msgBox(
            QStringLiteral("Sorry, you are not allowed to exclude package items.\r\n\r\n"
                           "If you want to clear the grid, please use Ignore All "
                           "button."),
            widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    deleteEntryRow();
}

// Clears by laying the entry grid out afresh, which also takes out the package rows that
// deleteCurrentRow refuses.
void frmCharge::ignoreAll()
{
    if (widgets::msgBox(QStringLiteral("Entered data will be cleared. Do you want to continue?"),
                        widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        == widgets::vbYes)
        InitEntryGrid();
}

} // namespace charges
