/*
 * Runs the window that charges a patient it searches for itself, apart from the program's current
 * patient. Opening clears the shared Receivable values; a search fills them, and LoadPatientInfo
 * turns them into the header, m_admission and m_loadedIDNum. That number is the gate for the rest:
 * while it is empty the entry box stays hidden, packages do not open and the list of charges is
 * shown empty. When it changes, the entry grid is emptied and the list read again, so rows and
 * lines belong to the patient loaded. Closing clears the shared values again.
 */
#include "receivables/frmRecievable.h"

#include "charges/frmListPackage.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/load_settings.h"
#include "core/revenue_lookups.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/held_admission.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "receivables/frmSearchRecievable.h"
#include "shell/mdiDRMenu.h"
#include "workspace/admission_header.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace receivables {

using namespace charges;

namespace {

QString dateTimeText(const QDateTime &date)
{
    return date.isValid() ? values::format(date, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"))
                          : QString();
}

// The separators are fixed, so the text is never empty: without a middle name it ends in a space,
// and a blank patient still gives the comma.
QString nameOf(const components::PatientFinderLib::PatientInfo &p)
{
    return p.Lastname.trimmed() + QStringLiteral(", ") + p.FirstName.trimmed() + QLatin1Char(' ')
        + p.MiddleName.trimmed();
}

} // namespace

// The rules are set here, ahead of onLoad, so they are in place before the grid takes its first
// entry.
frmRecievable::frmRecievable() : ChargeEntryWindow(widgets::WindowKind::MdiChild)
{
    setWindowTitle(QStringLiteral("Receivable Update"));
    m_roads = receivableRoads();
}

// Fixed answers for the shared item and quantity roads; none depends on a setting or on the
// patient, so one reading in the constructor is enough. A rule not assigned here keeps the default
// of ChargeRoadRules.
ChargeRoadRules frmRecievable::receivableRoads() const
{
    ChargeRoadRules rules;
    rules.pickedMissingText = QStringLiteral("Code does not exist!");
    rules.inactiveWhenPicked = true;
    rules.declineRepeats = false;
    rules.pnfBeforeDuplicate = true;
    rules.pickedDuplicateText = QStringLiteral("Can't charge the same Medicine/Supply.");
    rules.stockARModule = QStringLiteral("OR");
    rules.stockARKind = QStringLiteral("3");
    rules.companyPrice = false;
    rules.doctorRateByClass = false;
    rules.serviceDuplicateText = QStringLiteral("Can't charge the same Service!");
    rules.noRateText = QStringLiteral("No rate defined for room class ");
    rules.keepTypedQty = false;
    rules.orSection = false;
    rules.markUpPercent = false;
    return rules;
}

void frmRecievable::onLoad()
{
    setFont(arial(8.25));
    setKeyPreview(true);
    resizeTwips(designWidth, 9800);
    buildHeader(6.75);
    // Its own patient, picked in its search: none picked yet is no patient of the list either.
    widgets::holdsAdmission(this, [this] { return std::optional<QString>(m_loadedIDNum); });
    buildEntry();
    buildList({QStringLiteral("List of Charges Entered"), QStringLiteral("No Charges Entered"),
               2700, 1100});
    buildButtons();
    buildDepartments();
    core::AppState &state = core::app();
    // These values belong to the program and outlive the window, so they are emptied before a
    // search can read them.
    state.SlipNumberDrawn = false;
    state.ReceivableHospNum.clear();
    state.ReceivableIDNum.clear();
    state.ReceivableMembership.clear();
    state.ReceivableCompany.clear();
    state.ReceivableADMType.clear();
    state.ReceivablePatient = {};
    m_loadedIDNum.clear();
    // The window's own search works on the program's one connection.
    m_search.setConnection(&core::db());
    // The settings come first because InitEntryGrid takes the amount and dosage column widths from
    // them. The headings of the list are set outside this block, so they appear even when a read
    // in it fails.
    core::guarded(this, [&] {
        core::LoadSettings();
        InitEntryGrid();
        LoadDepartmentCodes();
    });
    // The list of charges shows its headings before a patient is searched.
    setChargeListColumns();
    mshflexList->setRows(2);
    // A patient is searched for first: the grid takes no charge before.
    Command1[int(ReceivableCommand::SearchPatient)]->setFocus();
}

void frmRecievable::buildEntry()
{
    buildEntryFrame();
    // As wide as the entry frame above it: the item code's hint is a long sentence.
    widgets::place(fraMessage, 60, 9000, 11760, 600);
    widgets::place(lblMessage, 60, 210, 11640, 330);
}

void frmRecievable::buildButtons()
{
    buildCommandButtons({{"&Save", 11880, 1620},
                         {"&View DR PACKAGES", 11880, 2220},
                         {"E&xit", 11880, 2820},
                         {"Search Patient", 11880, 3420},
                         {"&Delete", 11880, 4020},
                         {"&Refresh", 11880, 4620}});
    // Save stays off until searchPatient finds a header with an ID number.
    Command1[0]->setEnabled(false);
    buildOptionButtons(60, 8400,
                       QStringLiteral("Note:  To revoke charges, click on the list of charges "
                                      "entered.Use the Arrow Keys to choose and then press the "
                                      "Enter Key or double-click the item."),
                       2700, 9000, 500);
}

// --- opening and the header --------------------------------------------------------------------

void frmRecievable::InitEntryGrid()
{
    const core::AppState &state = core::app();
    txtEntry->clear();
    mshflexEntry->clear();
    mshflexEntry->setFormatString(
        QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|"
                       "<Amount ||||||||||||<Dosage ID"));
    mshflexEntry->setCols(ReceivableColumnCount);
    mshflexEntry->setRows(2);
    // The order of these widths matters, as each is worked out from one already set. The number
    // column takes a third of the description's width plus 50 before the description is itself
    // widened to 4 x 1000 = 4000. With a description of 1800 the number column gets 650, and the
    // department and item columns 2 x 650 - 300 = 1000 each.
    mshflexEntry->setColWidth(ColQty, 1000);
    mshflexEntry->setColWidth(ColNumber, mshflexEntry->colWidth(ColDescription) / 3 + 50);
    mshflexEntry->setColWidth(ColDept, mshflexEntry->colWidth(ColNumber) * 2 - 300);
    mshflexEntry->setColWidth(ColItem, mshflexEntry->colWidth(ColNumber) * 2 - 300);
    mshflexEntry->setColWidth(ColDescription, 4 * mshflexEntry->colWidth(ColQty));
    // Amounts that are not to be shown get width 0 but keep their cells, since CompleteRow still
    // reads the price and the amount. isLastEditable follows the same setting and ends the row at
    // the quantity.
    const bool showAmount = state.HospitalSettings.IsShowAmount;
    mshflexEntry->setColWidth(ColUnitPrice, showAmount ? 1000 : 0);
    mshflexEntry->setColWidth(ColAmount, showAmount ? 1000 : 0);
    for (int c = ColLocation; c <= ColPriceBefore; ++c)
        mshflexEntry->setColWidth(c, 1);
    for (int c = ColOxygenMark; c <= ColMealRemarks; ++c)
        mshflexEntry->setColWidth(c, 0);
    if (state.Parameters.ShowDosagePostMedicines()) {
        mshflexEntry->setColWidth(ColDosage, 1000);
        // The dosage column takes its 1000 from the description, 4000 down to 3000, so the grid's
        // total width stays the same. This has to follow the line that sets the 4000.
        mshflexEntry->setColWidth(ColDescription, mshflexEntry->colWidth(ColDescription) - 1000);
    }
    // Works on a copy of the current tables: what is not assigned below, such as the read-only
    // columns, goes to startEntry as it stands.
    orders::GridEntryTables t = tables();
    // One length for each column from the left: 3 characters for the department code, 8 for the
    // item code and 35 for the description.
    t.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
    t.numeric = {};
    t.numeric[ColQty] = true;
    t.numeric[ColAmount] = true;
    t.lastEditable = ColAmount;
    t.addOnEnter = {0, 1, 2, 3, 4, 5, 6, 7};
    t.addOnLeave = {0, 1, 2, 3, 4, 5, 6, 7};
    t.firstRowClearedTo = ReceivableColumnCount - 1;
    t.hints = {};
    t.hints[ColDept]
        = QStringLiteral("Type the Charging Code..(See Department Codes for the list)");
    t.hints[ColItem] = QStringLiteral(
        "Type the Service Code or First letters of Service Name then Press the <Enter> Key");
    t.hints[ColQty] = QStringLiteral("Type how many quantity to charge.");
    t.hints[ColAmount] = QStringLiteral("Type the total amount to charge.");
    t.quantityCol = ColQty;
    t.amountCol = ColAmount;
    startEntry(t);
    setCell(1, ColNumber, QStringLiteral(" 1"));
    mshflexList->setEnabled(false);
}

// Rows are added to whatever the list holds. A caller that loads the codes a second time must
// clear the list first, as resetAfterSave does, or each code would stand there twice.
void frmRecievable::LoadDepartmentCodes()
{
    for (data::Recordset rs = core::db().call(QStringLiteral("STATION..sp_DR_ChargingCodes"), {});
         !rs.eof(); rs.moveNext()) {
        const QString code = rs.field(QStringLiteral("RevenueID")).toString();
        const int index = lvwDepartments->addItem(QString(), code);
        lvwDepartments->setSubItem(index, 1, rs.field(QStringLiteral("ItemName")).toString());
    }
}

void frmRecievable::clearHeader()
{
    showHeader({});
}

// Reads the pick from the shared Receivable values, which the search must have set. The loaded
// number is emptied before the reads, so a failed or empty load leaves no patient rather than the
// earlier one.
void frmRecievable::LoadPatientInfo()
{
    core::AppState &state = core::app();
    clearHeader();
    const QString previous = m_loadedIDNum;
    m_loadedIDNum.clear();
    core::guarded(this, [&] {
        // The ending of the ID number tells the two kinds apart: 1234B, or 1234b, is opened as an
        // outpatient visit, and 1234 as an admission.
        const bool found
            = state.ReceivableIDNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
            ? loadVisitHeader()
            : loadAdmissionHeader();
        if (found)
            m_loadedIDNum = txtId->text().trimmed();
        m_admission = {};
        m_admission.IDNum = m_loadedIDNum;
        m_admission.HospNum = txtPno->text();
        m_admission.Room = txtRoom->text();
        m_admission.PatientType = m_admission.isVisit() ? QStringLiteral("O") : QStringLiteral("I");
        const data::Recordset membership = core::db().call(
            QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), {txtId->text().trimmed()});
        // Without a row the membership and admission type already in the shared values stand, and
        // the lines below copy those.
        if (!membership.eof()) {
            state.ReceivableMembership = membership.field(QStringLiteral("Membership")).toString();
            state.ReceivableADMType = membership.field(QStringLiteral("ADMType")).toString();
        }
        m_admission.PHICMembership = state.ReceivableMembership;
        m_admission.Company = state.ReceivableCompany;
        m_admission.ADMType = state.ReceivableADMType;
    });
    // Rows priced, or lines listed, for one patient never post to or revoke from another.
    if (m_loadedIDNum != previous) {
        // A failed load after an earlier patient also comes here, as the number went from filled
        // to empty. Picking the same patient again does not, so the rows typed stay.
        InitEntryGrid();
        LoadChargesEntered();
    }
}

bool frmRecievable::loadVisitHeader()
{
    core::AppState &state = core::app();
    core::PatientInfo &patient = state.ReceivablePatient;
    auto &visit = m_search.PatientClass.clsOutPatient;
    // Emptied before the visit is opened, so that one that cannot be opened leaves no room class
    // of the patient before.
    patient.RoomClassID.clear();
    txtAdiet->clear(); // a visit has no diet; none of another patient may stay
    if (!visit.OpenOutPatient(state.ReceivableIDNum, state.ReceivableHospNum))
        return false;
    patient.RoomClassID = QStringLiteral("A");
    patient.RoomID = QStringLiteral("OPD");
    if (visit.Patient.LoadPatient(state.ReceivableHospNum)) {
        const auto &p = visit.Patient;
        txtPatient->setText(nameOf(p));
        txtSex->setText(p.Sex);
        txtStatus->setText(p.CivilStatus.Description);
        txtDob->setText(p.BirthDate.isValid()
                            ? values::format(p.BirthDate, QStringLiteral("mm/dd/yyyy"))
                            : QString());
        // The age is counted to the server's date; this computer's own date serves only while the
        // server's is not valid.
        txtAge->setText(p.Age(state.ServerDateTime.date().isValid() ? state.ServerDateTime.date()
                                                                    : QDate::currentDate()));
        txtPno->setText(p.HospitalNumber);
        txtRoom->setText(QStringLiteral("ER/OPD"));
        patient.StationName = QStringLiteral("ER/OP Department");
        patient.AccountNumber = p.Account.AccountNumber;
        txtId->setText(visit.IDNumber);
        txtDoctor2->setText(visit.Doctor2.CompleteName);
        txtDoctor3->setText(visit.Doctor3.CompleteName);
        txtDoctor1->setText(visit.Doctor1.CompleteName);
    }
    txtDateAdmitted->setText(dateTimeText(visit.AdmissionDate));
    txtDateDischarged->setText(dateTimeText(visit.DischargeDate));
    // The ID box was emptied by clearHeader and is filled only when the patient record loads. A
    // visit that opens without its patient therefore counts as not found, though its dates are
    // shown.
    return !txtId->text().trimmed().isEmpty();
}

// Only a failed ValidateAdmission makes this false. A missing patient master or diet row leaves
// its boxes blank and the admission still counts as found.
bool frmRecievable::loadAdmissionHeader()
{
    core::AppState &state = core::app();
    core::PatientInfo &patient = state.ReceivablePatient;
    patient.RoomClassID.clear();
    if (!m_search.ValidateAdmission(state.ReceivableIDNum))
        return false;
    const auto &a = m_search.Admission;
    txtPatient->setText(nameOf(a.Patient));
    txtSex->setText(a.Patient.Sex);
    txtStatus->setText(a.Patient.CivilStatus.Description);
    txtDob->setText(a.Patient.BirthDate.isValid()
                        ? values::format(a.Patient.BirthDate, QStringLiteral("mm/dd/yyyy"))
                        : QString());
    txtDiagnosis->setText(a.History.AdmittingDiagnosis);
    patient.StationName = a.Room.Station.Description;
    txtAge->setText(a.Age);
    txtPno->setText(a.HospitalNumber);
    txtId->setText(a.IDNumber);
    txtRoom->setText(a.Room.RoomID);
    patient.RoomClassID = a.Room.RoomClassID;
    txtDateAdmitted->setText(dateTimeText(a.AdmissionDate));
    txtDateDischarged->setText(dateTimeText(a.DischargeDate));
    // The admitting doctor goes to the first box and the two attending doctors to the second and
    // third, so the numbers of the boxes and of the attending doctors differ by one.
    txtDoctor2->setText(a.AttendingDoctor1.CompleteName);
    txtDoctor3->setText(a.AttendingDoctor2.CompleteName);
    txtDoctor1->setText(a.AdmittingDoctor.CompleteName);
    // Looks the patient up by the hospital number in the box, so it must come after txtPno is
    // filled.
    if (m_search.PatientMaster.LoadPatient(txtPno->text())) {
        patient.CompleteAddress = m_search.PatientMaster.Address.CompleteAddress();
        patient.AccountNumber = m_search.PatientMaster.Account.AccountNumber;
        txtBloodType->setText(m_search.PatientMaster.BloodType);
    }
    // The outer join returns the patient's row even when its DietID matches no diet; the diet is
    // then null and shows as blank, as it does when there is no row.
    const data::Recordset diet = core::db().open(
        QStringLiteral("SELECT tbCoDiet.Diet,tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS "
                       "tbpatient2 LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON "
                       "tbpatient2.DietID = tbCoDiet.DietID where tbpatient2.Idnum = ?"),
        {txtId->text()});
    txtAdiet->setText(diet.eof() ? QString() : diet.field(QStringLiteral("Diet")).toString());
    return true;
}

// The same patient passes without a question, because LoadPatientInfo keeps the rows when the
// number does not change. Only another number reaches confirmLeave, and a No is noted in
// m_linesKept for searchPatient to act on.
bool frmRecievable::mayLoadPatient(const QString &idNum)
{
    if (idNum.trimmed() == m_loadedIDNum || confirmLeave())
        return true;
    m_linesKept = true;
    return false;
}

void frmRecievable::searchPatient()
{
    // Cleared before the dialog opens, so a No given in an earlier search is not taken for one
    // given in this.
    m_linesKept = false;
    // Closed without a pick, the patient loaded stays as she is.
    if (!frmSearchRecievable::ask()) {
        // Kept over another patient's pick: the nurse goes on with her lines.
        if (std::exchange(m_linesKept, false))
            boxOverCell(mshflexEntry->row(), mshflexEntry->col());
        return;
    }
    LoadPatientInfo();
    // Posting needs the admission or visit the header found.
    Command1[0]->setEnabled(!m_loadedIDNum.isEmpty());
    txtEntry->setFocus();
}

// The cancel flag is left unnamed because this window does not refuse to close here.
void frmRecievable::onUnload(bool &)
{
    // The shared patient search never moved, so only the dialog goes with this window.
    auto &dialog = widgets::instance<frmSearchRecievable>();
    if (dialog.isLoaded())
        dialog.unload();
    else if (shell::mdiDRMenu *menu = shell::mainWindow())
        menu->receivableSearchClosed();
    // The same values that onLoad clears are cleared here too, so nothing read after the window
    // closes still finds its patient.
    core::app().ReceivableHospNum.clear();
    core::app().ReceivableIDNum.clear();
    core::app().ReceivableMembership.clear();
    core::app().ReceivableCompany.clear();
    core::app().ReceivableADMType.clear();
    core::app().ReceivablePatient = {};
    m_loadedIDNum.clear();
    m_admission = {};
}

// --- the grid ----------------------------------------------------------------------------------

void frmRecievable::enterCell()
{
    // No entry before a patient's header is loaded.
    if (m_loadedIDNum.isEmpty()) {
        txtEntry->hide();
        return;
    }
    GridEntryWindow::enterCell();
}

void frmRecievable::PutTextBox(int col, int row)
{
    // A row is filled from left to right. With no department only that column opens, and with no
    // description nothing beyond it does: after a department code alone the item code can be typed
    // but the quantity cannot. Exempt columns skip both checks.
    if (!ExcemptCol(col)) {
        if (cell(row, ColDept).isEmpty() && col > ColDept)
            return;
        if (cell(row, ColDescription).isEmpty() && col > ColDescription)
            return;
    }
    GridEntryWindow::PutTextBox(col, row);
    // No entry before a patient's header is loaded: the box is placed but not shown.
    if (m_loadedIDNum.isEmpty())
        txtEntry->hide();
}

// Decides which rows are posted, as postRow passes over the others without a message. Quantity 2,
// price 50 and amount 100 is complete; an amount of 0 is complete only for a procedure item while
// the setting allows it.
bool frmRecievable::CompleteRow(int row) const
{
    const auto has = [&](int col) {
        return !cell(row, col).isEmpty();
    };
    // The section is looked up only where the setting lets it change the answer.
    QString section;
    if (core::app().HospitalSettings.IsAllowZeroAmountForORProcedures
        && core::IsProcedureSection(cell(row, ColItem).trimmed(), section))
        return has(ColQty) && has(ColItem) && has(ColDept);
    return has(ColQty) && has(ColItem) && has(ColDept) && values::val(cell(row, ColUnitPrice)) > 0
        && values::val(cell(row, ColAmount)) > 0;
}

// Starts at the department because the number column is filled in advance: InitEntryGrid writes 1
// into the first row, and an untouched row must not count as entered.
bool frmRecievable::QualifiedRow(int row) const
{
    for (int c = ColDept; c < ReceivableColumnCount; ++c)
        if (!cell(row, c).trimmed().isEmpty())
            return true;
    return false;
}

// --- buttons -----------------------------------------------------------------------------------

void frmRecievable::Command1_Click(int index)
{
    // The index is cast straight to the enum, so the order of ReceivableCommand must match the
    // order of the buttons in buildButtons.
    switch (ReceivableCommand(index)) {
    case ReceivableCommand::Save:
        saveCharges();
        break;
    case ReceivableCommand::Packages:
        viewPackages();
        break;
    case ReceivableCommand::Exit:
        leave();
        break;
    case ReceivableCommand::SearchPatient:
        searchPatient();
        break;
    case ReceivableCommand::DeleteRow:
        deleteEntryRow();
        break;
    case ReceivableCommand::Refresh:
        LoadChargesEntered();
        break;
    default:
        break;
    }
}

// The package list copies the chosen package's items into the grid; the box then waits on the
// last row.
void frmRecievable::viewPackages()
{
    if (m_loadedIDNum.isEmpty())
        return;
    // Both grids are handed over: the entry grid is posted row by row, and saveUnusedPackageItems
    // later reads mshflexPackageItems during the save.
    frmListPackage::showFor(mshflexEntry, mshflexPackageItems);
    moveQuietly(mshflexEntry->rows() - 1, ColDept);
    enterCell();
}

void frmRecievable::LoadChargesEntered()
{
    setChargeListColumns();
    // Reprint and Revoke are turned off first, ahead of both the return for no patient and a read
    // that fails.
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    if (m_loadedIDNum.isEmpty()) {
        showEmptyChargeList();
        return;
    }
    // A list that cannot be read shows no line, least of all the lines shown before.
    if (!core::guarded(this, [&] {
            // The station is the one posting() writes on stock lines, so lines saved here come
            // back in this list. Changing one means changing the other.
            showChargeList(ChargesEntered(txtPno->text(), txtId->text(), core::app().StationCode));
        }))
        showEmptyChargeList();
}

void showReceivable()
{
    auto &window = widgets::instance<frmRecievable>();
    window.showWindow();
    window.activate();
}

} // namespace receivables
