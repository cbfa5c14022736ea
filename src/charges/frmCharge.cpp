#include "charges/frmCharge.h"

#include "core/app_state.h"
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

const QColor packageColour(255, 192, 192); // 12632319

QFont arial(double points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

const std::array<const char *, 16> headerLabels {
    "Patient Name", "Admitting Dr.:", "Attending Dr.:", "Attending Dr.:", "Admission#", "Hospital#",
    "ADM. Date",    "DCR. Date",      "Birthdate",      "Room #",         "Age",        "Sex",
    "B.T.",         "Status",         "Diet",           "Diag."};

} // namespace

frmCharge::frmCharge()
    : GridEntryWindow(widgets::WindowKind::MdiChild, widgets::FixedBorder | widgets::NotMovable)
{
    setWindowTitle(QStringLiteral("Post Charges"));
}

void frmCharge::onLoad()
{
    setFont(arial(8.25));
    resizeTwips(15300, 9800);
    buildHeader();
    buildEntry();
    buildList();
    buildButtons();
    buildDepartments();
    core::app().SlipNumberDrawn = false;
    core::LoadSettings();
    InitEntryGrid();
    LoadMealSetting();
}

void frmCharge::onActivate()
{
    LoadChargesEntered();
}

void frmCharge::buildHeader()
{
    frame3 = new QFrame(this);
    frame3->setFrameStyle(QFrame::Box | QFrame::Sunken);
    widgets::place(frame3, 60, 0, 11760, 1560);
    const auto &names = workspace::headerCopyBoxes();
    for (int i = 0; i < 16; ++i) {
        const int col = i % 4;
        const int line = i / 4;
        auto *label = new QLabel(QString::fromLatin1(headerLabels[i]), frame3);
        widgets::place(label, 60 + col * 2920, 90 + line * 360, 1100, 300);
        auto *box = new QLineEdit(frame3);
        box->setObjectName(QString::fromLatin1(names[i]));
        box->setReadOnly(true);
        box->setFont(arial(8.25));
        widgets::place(box, 1140 + col * 2920, 60 + line * 360, 1780, 315);
        header[i] = box;
    }
    txtPatient = header[0];
    txtId = header[4];
    txtPno = header[5];
    txtRoom = header[9];
}

void frmCharge::buildDepartments()
{
    Frame1 = new QGroupBox(QStringLiteral("Department Codes"), this);
    QFont bold = font();
    bold.setBold(true);
    Frame1->setFont(bold);
    widgets::place(Frame1, 13260, 0, 2000, 9700);
    lvwDepartments = new widgets::ListView(Frame1);
    lvwDepartments->setObjectName(QStringLiteral("lvwDepartments"));
    lvwDepartments->setFont(arial(8.25));
    lvwDepartments->addColumn(QStringLiteral("Code"), 600);
    lvwDepartments->addColumn(QStringLiteral("Department"), 1800);
    widgets::place(lvwDepartments, 60, 240, 1880, 9380);
    connect(lvwDepartments, &widgets::ListView::dblClick, this, &frmCharge::pickDepartment);
}

void frmCharge::buildEntry()
{
    fraCharges = new QFrame(this);
    fraCharges->setFrameStyle(QFrame::Box | QFrame::Sunken);
    widgets::place(fraCharges, 60, 1620, 11760, 3960);
    createEntryControls(fraCharges, this);
    fraMessage->hide(); // the charge grid shows no column hints
    widgets::place(mshflexEntry, 60, 120, 11640, 3780);
    txtEntry->setFont(arial(9, true));
    txtEntry->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 255);"));
    mshflexPackageItems = new widgets::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->hide();
}

void frmCharge::buildList()
{
    fraList = new QGroupBox(QStringLiteral("List of Charges Entered"), this);
    QFont bold = font();
    bold.setBold(true);
    fraList->setFont(bold);
    widgets::place(fraList, 60, 5640, 11760, 3240);
    mshflexList = new widgets::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setFont(arial(8.25));
    widgets::place(mshflexList, 60, 240, 11640, 2940);
    txtMessage = new QLineEdit(QStringLiteral("No Charges Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setFrame(false);
    txtMessage->setFont(arial(14.25, true));
    txtMessage->setAlignment(Qt::AlignCenter);
    widgets::place(txtMessage, 3000, 1300, 5000, 450);
    txtMessage->hide();
    connect(mshflexList, &widgets::FlexGrid::click, this, &frmCharge::listClick);
    connect(mshflexList, &widgets::FlexGrid::dblClick, this, &frmCharge::revokeCharge);
}

void frmCharge::buildButtons()
{
    const std::array<std::pair<const char *, int>, 6> stacked {{{"&Save", 2940},
                                                                {"&View DR Packages", 3540},
                                                                {"E&xit", 4140},
                                                                {"&Refresh", 0},
                                                                {"&Delete", 1740},
                                                                {"&Ignore All", 2340}}};
    for (int i = 0; i < 6; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(stacked[i].first), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        if (i == 3)
            widgets::place(Command1[i], 60, 8940, 1215, 495);
        else
            widgets::place(Command1[i], 11880, stacked[i].second, 1320, 495);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    const std::array<const char *, 2> options {"Reprint", "Revoke"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(options[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setEnabled(false);
        widgets::place(cmdOption[i], 1320 + i * 1260, 8940, 1215, 495);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->setEnabled(false);
    cmdCDF->hide();
    lblNote = new QLabel(QStringLiteral("Note:  To revoke charges, click on the list of charges "
                                        "entered.Use the Arrow Keys to choose and then press the "
                                        "Enter Key or Double Click the Charges.."),
                         this);
    lblNote->setWordWrap(true);
    widgets::place(lblNote, 3960, 8940, 7860, 600);
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();
}

void frmCharge::open(const workspace::ChargeWindowSetup &setup)
{
    const bool wasLoaded = isLoaded();
    load();
    const core::PatientInfo &patient = core::app().CurrentPatient;
    ChargeAdmission next;
    next.IDNum = setup.header[4];
    next.HospNum = setup.header[5];
    next.Room = patient.RoomID.isEmpty() ? setup.header[9] : patient.RoomID;
    next.PatientType = next.isVisit() ? QStringLiteral("O") : QStringLiteral("I");
    next.PHICMembership = patient.PHICMembership;
    next.Company = patient.Company;
    next.ADMType = patient.ADMType;
    // Rows typed for one admission must never be posted for another.
    if (wasLoaded && next.IDNum.trimmed() != m_admission.IDNum.trimmed())
        InitEntryGrid();
    m_admission = next;
    lvwDepartments->clearItems();
    for (const auto &[code, name] : setup.departments) {
        const int index = lvwDepartments->addItem(QString(), code);
        lvwDepartments->setSubItem(index, 1, name);
    }
    lblDeptCode->setText(setup.deptCode);
    if (!setup.caption.isEmpty())
        setWindowTitle(setup.caption);
    for (int i = 0; i < 16; ++i)
        header[i]->setText(setup.header[i]);
    showWindow();
    activate();
}

void showCharge(const workspace::ChargeWindowSetup &setup)
{
    widgets::instance<frmCharge>().open(setup);
}

// --- cells -------------------------------------------------------------------------------------

QString frmCharge::cell(int row, int col) const
{
    return mshflexEntry->textMatrix(row, col);
}

void frmCharge::setCell(int row, int col, const QString &text)
{
    mshflexEntry->setTextMatrix(row, col, text);
}

void frmCharge::clearCells(int row, int first, int last)
{
    for (int c = first; c <= last; ++c)
        setCell(row, c, QString());
}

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
    mshflexEntry->clear();
    mshflexEntry->setCols(ChargeColumnCount);
    mshflexEntry->setFormatString(
        QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|"
                       "<Amount ||||||||||||<Dosage ID"));
    mshflexEntry->setCols(ChargeColumnCount);
    const int descriptionWidth = mshflexEntry->colWidth(ColDescription);
    mshflexEntry->setColWidth(ColQty, 1000);
    mshflexEntry->setColWidth(ColNumber, descriptionWidth / 3 + 50);
    mshflexEntry->setColWidth(ColDept, mshflexEntry->colWidth(ColNumber) * 2 - 300);
    mshflexEntry->setColWidth(ColItem, mshflexEntry->colWidth(ColNumber) * 2 - 300);
    mshflexEntry->setColWidth(ColDescription, 4000);
    mshflexEntry->setColWidth(ColUnitPrice, showAmount ? 1000 : 0);
    mshflexEntry->setColWidth(ColAmount, showAmount ? 1000 : 0);
    for (int c = ColLocation; c <= ColPriceBefore; ++c)
        mshflexEntry->setColWidth(c, 1);
    for (int c = ColOxygenMark; c < ChargeColumnCount; ++c)
        mshflexEntry->setColWidth(c, 0);
    if (core::app().Parameters.ShowDosagePostMedicines()) {
        mshflexEntry->setColWidth(ColDosage, 1000);
        mshflexEntry->setColWidth(ColDescription, 3000);
    }
    orders::GridEntryTables t;
    t.readOnly = {0, ColDescription, ColAmount, ColUnitPrice, 0, 0};
    t.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
    t.numeric[ColQty] = true;
    t.numeric[ColUnitPrice] = true;
    t.lastEditable = ColAmount;
    t.addOnEnter = {0, 1, 2, 3, 4, 5, 6, 7};
    t.addOnLeave = {0, 1, 2, 3, 4, 5, 6, 7};
    t.firstRowClearedTo = ChargeColumnCount - 1;
    t.homeEndKeys = false;
    startEntry(t);
    setCell(1, ColNumber, QStringLiteral(" 1"));
    mshflexList->setEnabled(false);
}

void frmCharge::LoadChargesEntered()
{
    const bool showAmount = core::app().HospitalSettings.IsShowAmount;
    const int w = widgets::pixelsToTwips(mshflexList->width());
    const int c1 = w / 15;
    mshflexList->hide(); // filled out of sight, as many rows may come
    mshflexList->setRedraw(false);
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
    mshflexList->setRedraw(true);
    mshflexList->show();
}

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
    if (switches.DontMixPackages() && IsPackageRow(1))
        return;
    setExemptFromRow(row);
    if (mshflexEntry->col() > ColLocation)
        return;
    GridEntryWindow::enterCell();
}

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

bool frmCharge::CompleteRow(int row) const
{
    const auto has = [&](int col) {
        return !cell(row, col).isEmpty();
    };
    const auto &settings = core::app().HospitalSettings;
    const QString item = cell(row, ColItem).trimmed();
    QString section;
    if (settings.IsAllowZeroAmountForORProcedures && !item.isEmpty()
        && core::IsProcedureSection(item, section))
        return has(ColDept) && has(ColItem) && has(ColQty) && has(ColUnitPrice);
    const bool shown = settings.IsShowAmount;
    const double amount = values::val(cell(row, ColAmount));
    const bool zeroAmount = !shown || (has(ColAmount) && amount == 0);
    const bool voq = settings.SiteCode == u"VOQ";
    const bool a = !voq && has(ColDept) && has(ColItem) && has(ColQty)
        && values::val(cell(row, ColUnitPrice)) > 0 && zeroAmount;
    const bool fourFilled = has(ColDept) && has(ColItem) && has(ColQty) && has(ColUnitPrice);
    const bool b = voq && fourFilled && zeroAmount;
    const bool c = fourFilled && (!shown || (has(ColAmount) && amount > 0));
    return a || b || c;
}

void frmCharge::AddRow(int row)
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

bool frmCharge::CheckDepartment(const QString &dept) const
{
    if (dept.trimmed().isEmpty())
        return false;
    for (int i = 1; i <= lvwDepartments->itemCount(); ++i)
        if (lvwDepartments->itemText(i) == dept)
            return true;
    return false;
}

bool frmCharge::Check_Code(const QString &code) const
{
    const int current = mshflexEntry->row();
    const QString dept = cell(current, ColDept).trimmed();
    for (int r = 1; r <= mshflexEntry->rows() - 2; ++r) {
        if (r == current)
            continue;
        if (cell(r, ColDept).trimmed() == dept && cell(r, ColItem).trimmed() == code.trimmed())
            return true;
    }
    return false;
}

bool frmCharge::HasDuplicateItems() const
{
    QStringList keys;
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        const QString key = cell(r, ColDept).trimmed() + cell(r, ColItem).trimmed()
            + cell(r, ColDescription).trimmed();
        // An empty row is the row waiting for the next charge, not a second charge.
        if (key.isEmpty())
            continue;
        if (keys.contains(key))
            return true;
        keys << key;
    }
    return false;
}

bool frmCharge::HasZeroAmountRow() const
{
    for (int r = 1; r < mshflexEntry->rows(); ++r)
        if (values::val(cell(r, ColAmount)) == 0 && !cell(r, ColDescription).trimmed().isEmpty())
            return true;
    return false;
}

bool frmCharge::IsPackageRow(int row) const
{
    return !cell(row, ColPackage).isEmpty();
}

bool frmCharge::HasSeparateAccount(const QString &idNum) const
{
    const QString table = m_admission.isVisit() ? QStringLiteral("Patient_data..tboutpatient")
                                                : QStringLiteral("Patient_data..tbpatient");
    const data::Recordset rs = core::db().open(
        QStringLiteral("SELECT ISNULL(HospNum, '') AS HospNum, ISNULL(AccountNum, '') AS "
                       "AccountNum FROM %1 WHERE IDNum = ?")
            .arg(table),
        {idNum});
    return !rs.eof() && rs.text(QStringLiteral("AccountNum")) != rs.text(QStringLiteral("HospNum"));
}

bool frmCharge::IsHMOPatient(const QString &idNum) const
{
    const data::Recordset rs
        = core::db().call(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), {idNum.trimmed()});
    return !rs.eof() && rs.text(QStringLiteral("Class")) == u"P";
}

void frmCharge::LoadMealSetting()
{
    m_doctorMeals = false;
    try {
        const data::Recordset rs = core::db().open(
            QStringLiteral("SELECT ORDRMealDoctors FROM STATION..tbNursing_Settings"));
        m_doctorMeals = !rs.eof() && rs.field(0).toInt() != 0;
    } catch (const std::exception &) {
        m_doctorMeals = false; // an unreadable setting leaves the meals off
    }
}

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
        for (int c = 1; c < mshflexEntry->cols(); ++c)
            mshflexEntry->setCellBackColor(r, c, packageColour);
    }
    if (core::app().Parameters.HidePackageItemPrice())
        HidePackagePrices();
}

void frmCharge::HidePackagePrices()
{
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        if (!IsPackageRow(r))
            continue;
        mshflexEntry->setCellForeColor(r, ColUnitPrice, packageColour);
        mshflexEntry->setCellForeColor(r, ColAmount, packageColour);
    }
}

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

void frmCharge::pickDepartment()
{
    const int selected = lvwDepartments->selectedItem();
    if (mshflexEntry->col() != ColDept || selected == 0)
        return;
    txtEntry->setText(lvwDepartments->itemText(selected));
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

void frmCharge::listClick()
{
    if (!mshflexList->isEnabled())
        return;
    cmdOption[0]->setEnabled(core::app().HospitalSettings.IsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->show();
}

void frmCharge::Command1_Click(int index)
{
    switch (index) {
    case 1:
        viewPackages();
        break;
    case 2:
        exitWindow();
        break;
    case 3:
        LoadChargesEntered();
        break;
    case 4:
        deleteCurrentRow();
        break;
    case 5:
        ignoreAll();
        break;
    default:
        saveCharges();
        break;
    }
}

void frmCharge::cmdOption_Click(int index)
{
    if (index == 0)
        reprintChargeSlip();
    else
        revokeCharge();
}

void frmCharge::exitWindow()
{
    if (widgets::msgBox(QStringLiteral("Are you sure to leave Post Charges?"),
                        widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        == widgets::vbYes)
        unload();
}

void frmCharge::deleteCurrentRow()
{
    const int row = mshflexEntry->row();
    if (core::app().Parameters.NoPackageItemExclude() && IsPackageRow(row)) {
        widgets::msgBox(
            QStringLiteral("Sorry, you are not allowed to exclude package items.\r\n\r\n"
                           "If you want to clear the grid, please use Ignore All "
                           "button."),
            widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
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
        clearCells(row, 1, mshflexEntry->cols() - 1);
    } else {
        mshflexEntry->removeItem(row);
        txtEntry->setText(cell(mshflexEntry->row(), mshflexEntry->col()));
    }
    txtEntry->hide();
    for (int r = 1; r < mshflexEntry->rows(); ++r)
        setCell(r, ColNumber, QString::number(r));
    setRowCounter(std::int16_t(mshflexEntry->rows() - 1));
}

void frmCharge::ignoreAll()
{
    if (widgets::msgBox(QStringLiteral("Entered data will be cleared. Do you want to continue?"),
                        widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        == widgets::vbYes)
        InitEntryGrid();
}

} // namespace charges
