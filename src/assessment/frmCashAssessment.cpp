/*
 * Builds the cash assessment window, takes in the admission it works on and sets the rules of its
 * entry grid. The opening call loads the window first, compares the new admission with the one
 * held, empties the grid if they differ, and then applies the header, shows the window and
 * activates it, which loads the list. Grid behaviour comes partly from tables filled when the grid
 * is reset and partly from overrides that consult the hospital settings and the row's department
 * on every move. The controls are created before the grid is reset, because the reset touches the
 * list and the CDF button.
 */
#include "assessment/frmCashAssessment.h"

#include "charges/cdf.h"
#include "charges/charge_row.h"
#include "charges/frmCdfViewing.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/load_settings.h"
#include "core/patient_classification.h"
#include "core/revenue_lookups.h"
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

namespace assessment {

using namespace charges;

namespace {

// Columns 0 to 14 of the charge entry row, and the line's Stat surcharge (hidden).
constexpr int AssessmentColumns = ColStatSurcharge + 1;

AssessmentDifferences cashDifferences()
{
    AssessmentDifferences d;
    d.kind = AssessmentKind::Cash;
    d.columns = AssessmentColumns;
    d.numberWidth = 1500;
    d.revokeGivenText = QStringLiteral("Can't revoke this Assessment! It is already been "
                                       "PROCESSED BY the CASHIER.");
    d.revokeRevokedText = QStringLiteral("Can't revoke this Assessment! It is already been "
                                         "REVOKED.");
    return d;
}

} // namespace

frmCashAssessment::frmCashAssessment() : AssessmentWindow(cashDifferences())
{
    setWindowTitle(QStringLiteral("Cash Assessment Entry"));
}

// InitEntryGrid has to come last: it sizes mshflexEntry, disables mshflexList and, through
// refreshCdf, calls cmdCDF, which is null until buildButtons has run.
void frmCashAssessment::onLoad()
{
    setFont(ChargeEntryWindow::arial(8.25));
    resizeTwips(designWidth, 9800);
    buildHeader();
    buildDepartments();
    buildEntry();
    buildList();
    buildButtons();
    InitEntryGrid();
}

void frmCashAssessment::onActivate()
{
    // Loading waits for activation because open() applies the admission's header after load();
    // during the first onLoad there is no account to list yet.
    LoadAssessmentsEntered();
}

void frmCashAssessment::buildEntry()
{
    buildEntryFrame(3360);
    widgets::place(fraMessage, 60, 5000, 11760, 600);
    widgets::place(lblMessage, 60, 210, 11640, 330);
}

void frmCashAssessment::buildList()
{
    buildAssessmentList({60, 5640, listWidth, 3240});
}

void frmCashAssessment::buildButtons()
{
    buildAssessmentButtons({{{11880, 2940, 1320, 495},
                             {11880, 2340, 1320, 495},
                             {11880, 4140, 1320, 495},
                             {60, 8940, 1215, 495},
                             {11880, 1740, 1320, 495}}},
                           {{{1320, 8940, 1215, 495}, {2580, 8940, 1215, 495}}}, 3900, 8940);
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    widgets::place(cmdCDF, 11880, 4740, 1320, 495);
    cmdCDF->hide();
    // The lambda reads m_admission when clicked, not when connected, so the button follows the
    // window from one admission to the next.
    connect(cmdCDF, &QPushButton::clicked, this,
            [this] { charges::frmCdfViewing::showFor(m_admission.IDNum, m_admission.HospNum); });
}

void frmCashAssessment::open(const workspace::ChargeWindowSetup &setup)
{
    // Read before load(), after which the window counts as loaded and a first opening could no
    // longer be told from a reopening.
    const bool wasLoaded = isLoaded();
    load();
    // IDs and room come from the setup, but membership, company and admission type come from the
    // current patient, so the caller must have made the same admission's patient current
    // beforehand.
    const core::PatientInfo &patient = core::app().CurrentPatient;
    AssessedAdmission next;
    next.IDNum = setup.header.idNum;
    next.HospNum = setup.header.hospNum;
    next.Room = setup.header.room;
    next.PatientType = next.isVisit() ? QStringLiteral("O") : QStringLiteral("I");
    next.PHICMembership = patient.PHICMembership;
    next.Company = patient.Company;
    next.ADMType = patient.ADMType;
    // Lines entered for one admission must never be saved for another.
    if (wasLoaded && next.IDNum.trimmed() != m_admission.IDNum.trimmed())
        InitEntryGrid();
    // Replaced after the comparison above, which needs the old ID. A reset there ran refreshCdf on
    // the old admission, so it runs again below on the new one. Reopening the same admission skips
    // the reset and keeps the lines already typed.
    m_admission = next;
    refreshCdf();
    applySetup(setup);
    showWindow();
    activate();
}

void showCashAssessment(const workspace::ChargeWindowSetup &setup)
{
    widgets::instance<frmCashAssessment>().open(setup);
}

// --- the grid ----------------------------------------------------------------------------------

bool frmCashAssessment::isDoctorDepartment(const QString &dept) const
{
    return dept == u"MD" || (!dept.trimmed().isEmpty() && core::IsRevenueDRCRP(dept));
}

// An ID ending in B, in either case, takes its class from the OPD rate type; any other ID takes
// the class of the room shown. otherRevenueItem uses the answer to choose a rate, doctorItem to
// price a doctor.
QString frmCashAssessment::otherRevenueClass() const
{
    const QString idNum = txtId->text().trimmed();
    if (idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive))
        return core::GetOPDRateType(idNum);
    return core::GetRoomClass(txtRoom->text().trimmed());
}

void frmCashAssessment::refreshCdf()
{
    // Starts false, and an empty ID short-circuits the computation, so the button shows only when
    // ComputeCDF has returned true.
    bool balance = false;
    core::guarded(this, [&] {
        balance = !m_admission.IDNum.isEmpty()
            && charges::ComputeCDF(m_admission.IDNum, m_admission.HospNum);
    });
    cmdCDF->setVisible(balance);
}

// Prepares a fresh assessment at first load, on a change of admission and after a successful save.
// The slip number flag and the requesting doctor are reset so that neither carries over.
void frmCashAssessment::InitEntryGrid()
{
    core::AppState &state = core::app();
    state.SlipNumberDrawn = false;
    state.RequestingDoctorResult = {};
    // Must precede the reading of IsShowAmount, or the columns would be laid out from the earlier
    // settings.
    core::LoadSettings();
    const bool showAmount = state.HospitalSettings.IsShowAmount;
    layoutEntryColumns(showAmount);
    // These columns and the ones below are shrunk, not dropped, because they carry line data: the
    // save reads the location and the oxygen cells, and commitUnitPrice reads the price before.
    for (int c = ColLocation; c <= ColPriceBefore; ++c)
        mshflexEntry->setColWidth(c, 1);
    for (int c = ColOxygenMark; c < AssessmentColumns; ++c)
        mshflexEntry->setColWidth(c, 0);
    orders::GridEntryTables t;
    // A zero slot locks no column. Slot 3 is provisional: enterCell rewrites it for the row being
    // entered.
    t.readOnly = {0, ColDescription, ColAmount, ColUnitPrice, 0, 0, 0, 0};
    t.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
    t.numeric[ColQty] = true;
    t.numeric[ColUnitPrice] = true;
    t.lastEditable = ColQty;
    t.addOnEnter = {1, 2, 3, 4, 5, 6, 7};
    t.addOnLeave = {0, 1, 2, 3, 4, 5, 6, 7};
    t.firstRowClearedTo = AssessmentColumns - 1;
    t.homeEndKeys = false;
    t.hints[ColDept] = QStringLiteral("Enter Department Code.");
    t.hints[ColItem] = QStringLiteral("Enter the Service Code or First letters of Service Name "
                                      "then Press the <Enter> Key");
    t.hints[ColQty] = QStringLiteral("Enter quantity to charge.");
    t.hints[ColUnitPrice] = QStringLiteral("Enter unit price.");
    t.hints[ColAmount] = QStringLiteral("Enter total amount to charge.");
    t.quantityCol = ColQty;
    t.amountCol = ColAmount;
    startEntry(t);
    setCell(1, ColNumber, QStringLiteral(" 1"));
    // ignoreAll clears the lines itself rather than call this method, so that the list is not
    // disabled there.
    mshflexList->setEnabled(false);
    refreshCdf();
}

// Decides which rows the save writes. Department, item, quantity and unit price must be filled.
// With amounts shown, the amount must also be present and not negative: "0" passes, while "-5" or
// an empty cell does not. With amounts hidden it is not looked at, nor is it for procedures when
// the zero-amount setting is on.
bool frmCashAssessment::CompleteRow(int row) const
{
    const auto filled = [&](int col) {
        return !cell(row, col).isEmpty();
    };
    const bool base = filled(ColDept) && filled(ColItem) && filled(ColQty) && filled(ColUnitPrice);
    QString section;
    const core::HospitalSettingValues &settings = core::app().HospitalSettings;
    if (settings.IsAllowZeroAmountForORProcedures && base
        && core::IsProcedureSection(cell(row, ColItem).trimmed(), section))
        return true;
    if (!base)
        return false;
    return !settings.IsShowAmount || (filled(ColAmount) && values::val(cell(row, ColAmount)) >= 0);
}

void frmCashAssessment::PutTextBox(int col, int row)
{
    // Keeps the clerk from skipping ahead: nothing right of the department opens before a
    // department is given, and nothing right of the description before an item has been looked up.
    // Exempt columns bypass both tests.
    if (!ExcemptCol(col)
        && ((cell(row, ColDept).isEmpty() && col > ColDept)
            || (cell(row, ColDescription).isEmpty() && col > ColDescription)))
        return;
    GridEntryWindow::PutTextBox(col, row);
}

void frmCashAssessment::enterCell()
{
    if (mshflexEntry->col() > ColLocation) {
        txtEntry->hide();
        return;
    }
    try {
        const int row = mshflexEntry->row();
        const bool open = core::app().HospitalSettings.isAllowEditAmount
            || isDoctorDepartment(cell(row, ColDept));
        // Set before the base class handles the cell, so that the unit price is open or locked for
        // this row. It is open when editing is allowed for everyone or the row belongs to a doctor
        // department.
        tables().readOnly[3] = open ? 0 : ColUnitPrice;
    } catch (const std::exception &) {
        txtEntry->hide(); // a cell entry that fails ends quietly
        return;
    }
    GridEntryWindow::enterCell();
}

// Keeps step with enterCell: a row with an open unit price ends there, other rows end at the
// quantity. With amounts hidden, each row ends at the quantity, whatever its department.
bool frmCashAssessment::isLastEditable(int col) const
{
    const core::HospitalSettingValues &settings = core::app().HospitalSettings;
    if (!settings.IsShowAmount)
        return col == ColQty;
    if (settings.isAllowEditAmount)
        return col == ColUnitPrice;
    return col == (isDoctorDepartment(cell(mshflexEntry->row(), ColDept)) ? ColUnitPrice : ColQty);
}

// --- buttons -----------------------------------------------------------------------------------

void frmCashAssessment::ignoreAll()
{
    // Back to one empty line, numbered as when the window opened. Only the lines go: the list
    // of assessments entered stays as it is (the load that disables it waits for its data).
    for (int r = mshflexEntry->rows() - 1; r >= 2; --r)
        mshflexEntry->removeItem(r);
    // Clears through the last column, hidden ones included, so that an old surcharge or oxygen
    // mark cannot attach itself to the next line typed.
    clearCells(1, ColNumber, mshflexEntry->cols() - 1);
    setCell(1, ColNumber, QStringLiteral(" 1"));
    setRowCounter(1);
    moveQuietly(1, ColDept);
    // Loads the now empty cell into the edit box; otherwise the text of the discarded line would
    // still stand there.
    txtEntry->setText(cell(1, ColDept));
    PutTextBox(ColDept, 1);
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

QString frmCashAssessment::listAccount() const
{
    return txtId->text();
}

} // namespace assessment
