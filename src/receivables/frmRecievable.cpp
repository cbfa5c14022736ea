#include "receivables/frmRecievable.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/load_settings.h"
#include "core/revenue_lookups.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"
#include "receivables/frmSearchRecievable.h"
#include "shell/mdiDRMenu.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace receivables {

using namespace charges;

namespace {

QFont arial(double points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString dateTimeText(const QDateTime &date)
{
    return date.isValid() ? values::format(date, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"))
                          : QString();
}

QString nameOf(const components::PatientFinderLib::PatientInfo &p)
{
    return p.Lastname.trimmed() + QStringLiteral(", ") + p.FirstName.trimmed() + QLatin1Char(' ')
        + p.MiddleName.trimmed();
}

} // namespace

frmRecievable::frmRecievable() : GridEntryWindow(widgets::WindowKind::MdiChild)
{
    setWindowTitle(QStringLiteral("Receivable Update"));
}

void frmRecievable::onLoad()
{
    setFont(arial(8.25));
    setKeyPreview(true);
    resizeTwips(15300, 9800);
    buildHeader();
    buildEntry();
    buildList();
    buildButtons();
    buildDepartments();
    core::AppState &state = core::app();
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
    try {
        core::LoadSettings();
        InitEntryGrid();
        LoadDepartmentCodes();
    } catch (const std::exception &e) {
        core::ShowError(e);
    }
}

void frmRecievable::buildHeader()
{
    frame3 = new QFrame(this);
    frame3->setFrameStyle(QFrame::Box | QFrame::Sunken);
    widgets::place(frame3, 60, 0, 11760, 1560);
    const struct
    {
        QLineEdit **box;
        const char *name;
        const char *label;
    } boxes[16] = {{&txtPatient, "txtPatient", "Patient Name"},
                   {&txtDoctor1, "txtDoctor1", "Admitting Dr.:"},
                   {&txtDoctor2, "txtDoctor2", "Attending Dr.:"},
                   {&txtDoctor3, "txtDoctor3", "Attending Dr.:"},
                   {&txtId, "txtId", "Admission#"},
                   {&txtPno, "txtPno", "Hospital#"},
                   {&txtDateAdmitted, "txtDateAdmitted", "ADM. Date"},
                   {&txtDateDischarged, "txtDateDischarged", "DCR. Date"},
                   {&txtDob, "txtDob", "Birthdate"},
                   {&txtRoom, "txtRoom", "Room #"},
                   {&txtAge, "txtAge", "Age"},
                   {&txtSex, "txtSex", "Sex"},
                   {&txtBloodType, "txtBloodType", "B.T."},
                   {&txtStatus, "txtStatus", "Status"},
                   {&txtAdiet, "txtAdiet", "Diet"},
                   {&txtDiagnosis, "txtDiagnosis", "Diag."}};
    for (int i = 0; i < 16; ++i) {
        const int col = i % 4;
        const int line = i / 4;
        auto *label = new QLabel(QString::fromLatin1(boxes[i].label), frame3);
        widgets::place(label, 60 + col * 2920, 90 + line * 360, 1100, 300);
        auto *box = new QLineEdit(frame3);
        box->setObjectName(QString::fromLatin1(boxes[i].name));
        box->setReadOnly(true);
        box->setFont(arial(i == 15 ? 6.75 : 8.25));
        widgets::place(box, 1140 + col * 2920, 60 + line * 360, 1780, 315);
        *boxes[i].box = box;
    }
}

void frmRecievable::buildDepartments()
{
    Frame1 = new QGroupBox(QStringLiteral("Department Codes"), this);
    Frame1->setFont(arial(8.25, true));
    widgets::place(Frame1, 13260, 0, 2000, 9700);
    lvwDepartments = new widgets::ListView(Frame1);
    lvwDepartments->setObjectName(QStringLiteral("lvwDepartments"));
    lvwDepartments->setFont(arial(8.25));
    lvwDepartments->addColumn(QStringLiteral("Code"), 600);
    lvwDepartments->addColumn(QStringLiteral("Department"), 1800);
    widgets::place(lvwDepartments, 60, 240, 1880, 9380);
    connect(lvwDepartments, &widgets::ListView::dblClick, this, &frmRecievable::pickDepartment);
}

void frmRecievable::buildEntry()
{
    fraCharges = new QFrame(this);
    fraCharges->setFrameStyle(QFrame::Box | QFrame::Sunken);
    widgets::place(fraCharges, 60, 1620, 11760, 3960);
    createEntryControls(fraCharges, this);
    widgets::place(mshflexEntry, 60, 120, 11640, 3780);
    widgets::place(fraMessage, 60, 9000, 6000, 600);
    txtEntry->setFont(arial(9, true));
    txtEntry->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 255);"));
    mshflexPackageItems = new widgets::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->hide();
}

void frmRecievable::buildList()
{
    fraList = new QGroupBox(QStringLiteral("List of Charges Entered"), this);
    fraList->setFont(arial(8.25, true));
    widgets::place(fraList, 60, 5640, 11760, 2700);
    mshflexList = new widgets::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setFont(arial(8.25));
    widgets::place(mshflexList, 60, 240, 11640, 2400);
    txtMessage = new QLineEdit(QStringLiteral("No Charges Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setFrame(false);
    txtMessage->setFont(arial(14.25, true));
    txtMessage->setAlignment(Qt::AlignCenter);
    widgets::place(txtMessage, 3000, 1100, 5000, 450);
    txtMessage->hide();
    connect(mshflexList, &widgets::FlexGrid::click, this, &frmRecievable::listClick);
    connect(mshflexList, &widgets::FlexGrid::dblClick, this, [this] { cmdOption_Click(1); });
}

void frmRecievable::buildButtons()
{
    const char *captions[6]
        = {"&Save", "&View DR PACKAGES", "E&xit", "Search Patient", "&Delete", "&Refresh"};
    for (int i = 0; i < 6; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        widgets::place(Command1[i], 11880, 1620 + i * 600, 1320, 495);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command1[0]->setEnabled(false);
    const char *options[2] = {"Reprint", "Revoke"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(options[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setEnabled(false);
        widgets::place(cmdOption[i], 60 + i * 1260, 8400, 1215, 495);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    lblNote = new QLabel(QStringLiteral("Note:  To revoke charges, click on the list of charges "
                                        "entered.Use the Arrow Keys to choose and then press the "
                                        "Enter Key or double-click the item."),
                         this);
    lblNote->setWordWrap(true);
    widgets::place(lblNote, 2700, 8400, 9000, 500);
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();
}

// --- cells -------------------------------------------------------------------------------------

QString frmRecievable::cell(int row, int col) const
{
    return mshflexEntry->textMatrix(row, col);
}

void frmRecievable::setCell(int row, int col, const QString &text)
{
    mshflexEntry->setTextMatrix(row, col, text);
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
    mshflexEntry->setColWidth(ColQty, 1000);
    mshflexEntry->setColWidth(ColNumber, mshflexEntry->colWidth(ColDescription) / 3 + 50);
    mshflexEntry->setColWidth(ColDept, mshflexEntry->colWidth(ColNumber) * 2 - 300);
    mshflexEntry->setColWidth(ColItem, mshflexEntry->colWidth(ColNumber) * 2 - 300);
    mshflexEntry->setColWidth(ColDescription, 4 * mshflexEntry->colWidth(ColQty));
    const bool showAmount = state.HospitalSettings.IsShowAmount;
    mshflexEntry->setColWidth(ColUnitPrice, showAmount ? 1000 : 0);
    mshflexEntry->setColWidth(ColAmount, showAmount ? 1000 : 0);
    for (int c = ColLocation; c <= ColPriceBefore; ++c)
        mshflexEntry->setColWidth(c, 1);
    for (int c = ColOxygenMark; c <= ColMealRemarks; ++c)
        mshflexEntry->setColWidth(c, 0);
    if (state.Parameters.ShowDosagePostMedicines()) {
        mshflexEntry->setColWidth(ColDosage, 1000);
        mshflexEntry->setColWidth(ColDescription, mshflexEntry->colWidth(ColDescription) - 1000);
    }
    orders::GridEntryTables t = tables();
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
    startEntry(t);
    setCell(1, ColNumber, QStringLiteral(" 1"));
    mshflexList->setEnabled(false);
}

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
    for (QLineEdit *box : {txtPatient, txtSex, txtStatus, txtDob, txtAge, txtPno, txtId, txtRoom,
                           txtDateAdmitted, txtDateDischarged, txtDiagnosis, txtDoctor1, txtDoctor2,
                           txtDoctor3, txtBloodType, txtAdiet})
        box->clear();
}

void frmRecievable::LoadPatientInfo()
{
    core::AppState &state = core::app();
    clearHeader();
    const QString previous = m_loadedIDNum;
    m_loadedIDNum.clear();
    try {
        const bool found = state.ReceivableIDNum.trimmed().endsWith(QLatin1Char('B'))
            ? loadVisitHeader()
            : loadAdmissionHeader();
        if (found)
            m_loadedIDNum = txtId->text().trimmed();
        const data::Recordset membership = core::db().call(
            QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), {txtId->text().trimmed()});
        if (!membership.eof()) {
            state.ReceivableMembership = membership.field(QStringLiteral("Membership")).toString();
            state.ReceivableADMType = membership.field(QStringLiteral("ADMType")).toString();
        }
    } catch (const std::exception &e) {
        core::ShowError(e);
    }
    // Rows priced, or lines listed, for one patient never post to or revoke from another.
    if (m_loadedIDNum != previous) {
        InitEntryGrid();
        LoadChargesEntered();
    }
}

bool frmRecievable::loadVisitHeader()
{
    core::AppState &state = core::app();
    core::PatientInfo &patient = state.ReceivablePatient;
    auto &visit = m_search.PatientClass.clsOutPatient;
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
    return !txtId->text().trimmed().isEmpty();
}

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
    txtDoctor2->setText(a.AttendingDoctor1.CompleteName);
    txtDoctor3->setText(a.AttendingDoctor2.CompleteName);
    txtDoctor1->setText(a.AdmittingDoctor.CompleteName);
    if (m_search.PatientMaster.LoadPatient(txtPno->text())) {
        patient.CompleteAddress = m_search.PatientMaster.Address.CompleteAddress();
        patient.AccountNumber = m_search.PatientMaster.Account.AccountNumber;
        txtBloodType->setText(m_search.PatientMaster.BloodType);
    }
    const data::Recordset diet = core::db().open(
        QStringLiteral("SELECT tbCoDiet.Diet,tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS "
                       "tbpatient2 LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON "
                       "tbpatient2.DietID = tbCoDiet.DietID where tbpatient2.Idnum = ?"),
        {txtId->text()});
    txtAdiet->setText(diet.eof() ? QString() : diet.field(QStringLiteral("Diet")).toString());
    return true;
}

void frmRecievable::searchPatient()
{
    auto &dialog = widgets::instance<frmSearchRecievable>();
    dialog.showModal();
    const core::AppState &state = core::app();
    if (state.ReceivableHospNum.isEmpty() || state.ReceivableIDNum.isEmpty())
        return;
    LoadPatientInfo();
    // Posting needs the admission or visit the header found.
    Command1[0]->setEnabled(!m_loadedIDNum.isEmpty());
    txtEntry->setFocus();
}

void frmRecievable::onUnload(bool &)
{
    // The shared patient search never moved, so only the dialog goes with this window.
    auto &dialog = widgets::instance<frmSearchRecievable>();
    if (dialog.isLoaded())
        dialog.unload();
    else if (shell::mdiDRMenu *menu = shell::mainWindow())
        menu->receivableSearchClosed();
    core::app().ReceivableHospNum.clear();
    core::app().ReceivableIDNum.clear();
    core::app().ReceivableMembership.clear();
    core::app().ReceivableCompany.clear();
    core::app().ReceivableADMType.clear();
    core::app().ReceivablePatient = {};
    m_loadedIDNum.clear();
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

bool frmRecievable::CompleteRow(int row) const
{
    const auto has = [&](int col) {
        return !cell(row, col).isEmpty();
    };
    QString section;
    const bool procedure = core::IsProcedureSection(cell(row, ColItem).trimmed(), section);
    if (procedure && core::app().HospitalSettings.IsAllowZeroAmountForORProcedures)
        return has(ColQty) && has(ColItem) && has(ColDept);
    return has(ColQty) && has(ColItem) && has(ColDept) && values::val(cell(row, ColUnitPrice)) > 0
        && values::val(cell(row, ColAmount)) > 0;
}

void frmRecievable::AddRow(int row)
{
    const int last = mshflexEntry->rows() - 1;
    if (mshflexEntry->rows() > 2 && !CompleteRow(last))
        return;
    if (!CompleteRow(row))
        return;
    mshflexEntry->setRows(mshflexEntry->rows() + 1);
    const int added = mshflexEntry->rows() - 1;
    setCell(added, ColNumber, QLatin1Char(' ') + QString::number(added));
    setRowCounter(std::int16_t(added));
}

bool frmRecievable::CheckDepartment(const QString &code) const
{
    if (code.trimmed().isEmpty())
        return false;
    for (int i = 1; i <= lvwDepartments->itemCount(); ++i)
        if (lvwDepartments->itemText(i) == code)
            return true;
    return false;
}

bool frmRecievable::Check_Code(const QString &code) const
{
    const int current = mshflexEntry->row();
    const QString dept = cell(current, ColDept).trimmed();
    for (int r = 1; r <= mshflexEntry->rows() - 2; ++r)
        if (r != current && cell(r, ColDept).trimmed() == dept
            && cell(r, ColItem).trimmed() == code.trimmed())
            return true;
    return false;
}

bool frmRecievable::QualifiedRow(int row) const
{
    for (int c = ColDept; c < ReceivableColumnCount; ++c)
        if (!cell(row, c).trimmed().isEmpty())
            return true;
    return false;
}

void frmRecievable::pickDepartment()
{
    const int selected = lvwDepartments->selectedItem();
    if (mshflexEntry->col() != ColDept || selected == 0)
        return;
    txtEntry->setText(lvwDepartments->itemText(selected));
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

void frmRecievable::listClick()
{
    cmdOption[0]->setEnabled(core::app().HospitalSettings.IsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->show();
}

// --- buttons -----------------------------------------------------------------------------------

void frmRecievable::Command1_Click(int index)
{
    switch (index) {
    case 0:
        saveCharges();
        break;
    case 2:
        unload();
        break;
    case 3:
        searchPatient();
        break;
    case 4:
        deleteCurrentRow();
        break;
    case 5:
        LoadChargesEntered();
        break;
    default:
        break;
    }
}

void frmRecievable::cmdOption_Click(int) { }

void frmRecievable::deleteCurrentRow()
{
    const int row = mshflexEntry->row();
    if (!QualifiedRow(row)) {
        widgets::msgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    if (widgets::msgBox(QStringLiteral("Are you sure to delete the request?"),
                        widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        != widgets::vbYes)
        return;
    if (mshflexEntry->rows() < 3) {
        txtEntry->clear();
        for (int c = 1; c < mshflexEntry->cols(); ++c)
            setCell(row, c, QString());
    } else {
        mshflexEntry->removeItem(row);
        txtEntry->setText(cell(mshflexEntry->row(), mshflexEntry->col()));
    }
    txtEntry->hide();
    for (int r = 1; r < mshflexEntry->rows(); ++r)
        setCell(r, ColNumber, QString::number(r));
    setRowCounter(std::int16_t(mshflexEntry->rows() - 1));
}

void frmRecievable::LoadChargesEntered()
{
    const bool showAmount = core::app().HospitalSettings.IsShowAmount;
    const int w = widgets::pixelsToTwips(mshflexList->width());
    const int c1 = w / 15;
    mshflexList->setColumns(
        {{QStringLiteral("  "), 1, {}, QStringLiteral("IDNum")},
         {QStringLiteral("Dept. "), c1, Qt::AlignLeft, QStringLiteral("Dept")},
         {QStringLiteral("Item. #"), w / 13, Qt::AlignLeft, QStringLiteral("ItemID")},
         {QStringLiteral(" Item   Description    "), int(values::bankersRound(c1 * 7.5)),
          Qt::AlignLeft, QStringLiteral("Description")},
         {QStringLiteral("QTY"), w / 20, Qt::AlignLeft, QStringLiteral("Qty")},
         {QStringLiteral("Amount "), showAmount ? c1 * 2 + 60 : 0, Qt::AlignLeft,
          QStringLiteral("Amount")},
         {QStringLiteral("ChargeSlip #"), c1 * 2 + 160, Qt::AlignLeft,
          QStringLiteral("ChargeSlip")},
         {QString(), 2000, {}, QStringLiteral("TransDate")}});
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    if (m_loadedIDNum.isEmpty()) {
        mshflexList->setRows(2);
        mshflexList->setEnabled(false);
        txtMessage->show();
        return;
    }
    try {
        const data::Recordset charges
            = core::db().call(QStringLiteral("STATION..List_All_DRCharges"),
                              {txtPno->text(), txtId->text(), core::app().StationCode});
        if (charges.eof()) {
            mshflexList->setRows(2);
            mshflexList->setEnabled(false);
            txtMessage->show();
        } else {
            mshflexList->bind(charges);
            txtMessage->hide();
            mshflexList->setEnabled(true);
        }
    } catch (const std::exception &e) {
        core::ShowError(e);
    }
}

void showReceivable()
{
    auto &window = widgets::instance<frmRecievable>();
    window.showWindow();
    window.activate();
}

} // namespace receivables
