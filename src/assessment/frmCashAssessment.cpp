#include "assessment/frmCashAssessment.h"

#include "charges/charge_row.h"
#include "core/app_state.h"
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

constexpr int AssessmentColumns = 15;

const std::array<const char *, 16> headerLabels {
    "Patient Name", "Admitting Dr.:", "Attending Dr.:", "Attending Dr.:", "Admission#", "Hospital#",
    "ADM. Date",    "DCR. Date",      "Birthdate",      "Room #",         "Age",        "Sex",
    "B.T.",         "Status",         "Diet",           "Diag."};

QFont arial(double points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

frmCashAssessment::frmCashAssessment()
    : GridEntryWindow(widgets::WindowKind::MdiChild, widgets::FixedBorder | widgets::NotMovable)
{
    setWindowTitle(QStringLiteral("Cash Assessment Entry"));
}

void frmCashAssessment::onLoad()
{
    setFont(arial(8.25));
    resizeTwips(15300, 9800);
    buildHeader();
    buildEntry();
    buildList();
    buildButtons();
    InitEntryGrid();
}

void frmCashAssessment::onActivate()
{
    LoadAssessmentsEntered();
}

void frmCashAssessment::buildHeader()
{
    auto *frame3 = new QFrame(this);
    frame3->setFrameStyle(QFrame::Box | QFrame::Sunken);
    widgets::place(frame3, 60, 0, 11760, 1560);
    const auto &names = workspace::headerCopyBoxes();
    for (int i = 0; i < 16; ++i) {
        auto *label = new QLabel(QString::fromLatin1(headerLabels[i]), frame3);
        widgets::place(label, 60 + (i % 4) * 2920, 90 + (i / 4) * 360, 1100, 300);
        auto *box = new QLineEdit(frame3);
        box->setObjectName(QString::fromLatin1(names[i]));
        box->setReadOnly(true);
        widgets::place(box, 1140 + (i % 4) * 2920, 60 + (i / 4) * 360, 1780, 315);
        header[i] = box;
    }
    const auto byName = [this](const char *name) {
        return findChild<QLineEdit *>(name);
    };
    txtPatient = byName("txtPatient");
    txtId = byName("txtId");
    txtPno = byName("txtPno");
    txtRoom = byName("txtRoom");
    txtAge = byName("txtAge");
    txtSex = byName("txtSex");
    txtDoctor2 = byName("txtDoctor2");

    auto *frame1 = new QGroupBox(QStringLiteral("Department Codes"), this);
    widgets::place(frame1, 13260, 0, 2000, 9700);
    lvwDepartments = new widgets::ListView(frame1);
    lvwDepartments->setObjectName(QStringLiteral("lvwDepartments"));
    lvwDepartments->addColumn(QStringLiteral("Code"), 600);
    lvwDepartments->addColumn(QStringLiteral("Department"), 1800);
    widgets::place(lvwDepartments, 60, 240, 1880, 9380);
    connect(lvwDepartments, &widgets::ListView::dblClick, this, &frmCashAssessment::pickDepartment);
}

void frmCashAssessment::buildEntry()
{
    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    widgets::place(frame, 60, 1620, 11760, 3360);
    createEntryControls(frame, this);
    widgets::place(mshflexEntry, 60, 120, 11640, 3180);
    widgets::place(fraMessage, 60, 5000, 11760, 600);
    txtEntry->setFont(arial(9, true));
}

void frmCashAssessment::buildList()
{
    fraList = new QGroupBox(QStringLiteral("List of Cash Assessment Entered"), this);
    widgets::place(fraList, 60, 5640, 11760, 3240);
    mshflexList = new widgets::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    widgets::place(mshflexList, 60, 240, 11640, 2940);
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setFont(arial(14.25, true));
    txtMessage->setAlignment(Qt::AlignCenter);
    widgets::place(txtMessage, 3000, 1300, 5000, 450);
    txtMessage->hide();
    connect(mshflexList, &widgets::FlexGrid::click, this, &frmCashAssessment::listClick);
    connect(mshflexList, &widgets::FlexGrid::dblClick, this, &frmCashAssessment::revoke);
}

void frmCashAssessment::buildButtons()
{
    const std::array<std::pair<const char *, int>, 5> stacked {{{"&Save", 2940},
                                                                {"&Ignore All", 2340},
                                                                {"E&xit", 4140},
                                                                {"&Refresh", 0},
                                                                {"&Delete", 1740}}};
    for (int i = 0; i < 5; ++i) {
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
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();
}

void frmCashAssessment::open(const workspace::ChargeWindowSetup &setup)
{
    const bool wasLoaded = isLoaded();
    load();
    const core::PatientInfo &patient = core::app().CurrentPatient;
    AssessedAdmission next {setup.header[4], setup.header[5], patient.PHICMembership,
                            patient.Company, patient.ADMType};
    // Lines entered for one admission must never be saved for another.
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

void showCashAssessment(const workspace::ChargeWindowSetup &setup)
{
    widgets::instance<frmCashAssessment>().open(setup);
}

// --- the grid ----------------------------------------------------------------------------------

QString frmCashAssessment::cell(int row, int col) const
{
    return mshflexEntry->textMatrix(row, col);
}

void frmCashAssessment::setCell(int row, int col, const QString &text)
{
    mshflexEntry->setTextMatrix(row, col, text);
}

void frmCashAssessment::clearLine(int row, int first)
{
    for (int c = first; c < AssessmentColumns; ++c)
        setCell(row, c, QString());
}

bool frmCashAssessment::isFeeDepartment(const QString &dept) const
{
    return dept == u"MD" || (!dept.trimmed().isEmpty() && core::IsRevenueDRCRP(dept));
}

QString frmCashAssessment::rateClass() const
{
    return core::GetRoomClass(txtRoom->text().trimmed());
}

void frmCashAssessment::InitEntryGrid()
{
    core::AppState &state = core::app();
    state.SlipNumberDrawn = false;
    state.RequestingDoctorResult = {};
    core::LoadSettings();
    const bool showAmount = state.HospitalSettings.IsShowAmount;
    mshflexEntry->clear();
    mshflexEntry->setFormatString(QStringLiteral(
        "<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount "));
    mshflexEntry->setCols(AssessmentColumns);
    mshflexEntry->setColWidth(ColQty, 1000);
    mshflexEntry->setColWidth(ColNumber, mshflexEntry->colWidth(ColDescription) / 3 + 50);
    mshflexEntry->setColWidth(ColDept, mshflexEntry->colWidth(ColNumber) * 2 - 300);
    mshflexEntry->setColWidth(ColItem, mshflexEntry->colWidth(ColNumber) * 2 - 300);
    mshflexEntry->setColWidth(ColDescription, 4000);
    mshflexEntry->setColWidth(ColUnitPrice, showAmount ? 1000 : 0);
    mshflexEntry->setColWidth(ColAmount, showAmount ? 1000 : 0);
    for (int c = ColLocation; c <= ColPriceBefore; ++c)
        mshflexEntry->setColWidth(c, 1);
    for (int c = ColOxygenMark; c < AssessmentColumns; ++c)
        mshflexEntry->setColWidth(c, 0);
    orders::GridEntryTables t;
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
    startEntry(t);
    setCell(1, ColNumber, QStringLiteral(" 1"));
    mshflexList->setEnabled(false);
}

bool frmCashAssessment::CheckDepartment(const QString &dept) const
{
    if (dept.trimmed().isEmpty())
        return false;
    for (int i = 1; i <= lvwDepartments->itemCount(); ++i)
        if (lvwDepartments->itemText(i) == dept)
            return true;
    return false;
}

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

bool frmCashAssessment::Check_Code(const QString &code) const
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

void frmCashAssessment::PutTextBox(int col, int row)
{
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
        const bool open
            = core::app().HospitalSettings.isAllowEditAmount || isFeeDepartment(cell(row, ColDept));
        tables().readOnly[3] = open ? 0 : ColUnitPrice;
    } catch (const std::exception &) {
        txtEntry->hide(); // a cell entry that fails ends quietly
        return;
    }
    GridEntryWindow::enterCell();
}

bool frmCashAssessment::isLastEditable(int col) const
{
    const core::HospitalSettingValues &settings = core::app().HospitalSettings;
    if (!settings.IsShowAmount)
        return col == ColQty;
    if (settings.isAllowEditAmount)
        return col == ColUnitPrice;
    return col == (isFeeDepartment(cell(mshflexEntry->row(), ColDept)) ? ColUnitPrice : ColQty);
}

void frmCashAssessment::pickDepartment()
{
    const int index = lvwDepartments->selectedItem();
    if (index == 0 || mshflexEntry->col() != ColDept)
        return;
    txtEntry->setText(lvwDepartments->itemText(index));
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

// --- buttons -----------------------------------------------------------------------------------

void frmCashAssessment::Command1_Click(int index)
{
    switch (index) {
    case 0:
        save();
        break;
    case 1: // Ignore All
        InitEntryGrid();
        setCell(1, ColNumber, QString());
        break;
    case 2:
        unload();
        break;
    case 3:
        LoadAssessmentsEntered();
        break;
    case 4: {
        const int row = mshflexEntry->row();
        if (!QualifiedRow(row)) {
            widgets::msgBox(
                QStringLiteral("Row cannot be deleted because there are no entries yet."),
                widgets::vbInformation, QStringLiteral("Notification"));
            return;
        }
        if (widgets::msgBox(QStringLiteral("Are you sure to delete the request?"),
                            widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
            != widgets::vbYes)
            return;
        if (mshflexEntry->rows() < 3) {
            txtEntry->clear();
            clearLine(row, ColDept);
        } else {
            mshflexEntry->removeItem(row);
            setRowCounter(std::int16_t(rowCounter() - 1));
        }
        txtEntry->hide();
        for (int r = 1; r < mshflexEntry->rows(); ++r)
            setCell(r, ColNumber, QString::number(r));
        break;
    }
    default:
        break;
    }
}

void frmCashAssessment::cmdOption_Click(int index)
{
    if (index == 0)
        reprint();
    else
        revoke();
}

} // namespace assessment
