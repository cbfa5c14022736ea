// Adding exams from the workspace's pick lists and taking them out of the order grid again: the
// gates of the laboratory, ultrasound and x-ray lists, the Other Departments dispatch, and the
// removal by double-click and Delete.
#include "components/patient_search.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/lab_profiles.h"
#include "core/rates_charges.h"
#include "core/request_checks.h"
#include "core/user_rights.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "workspace/cash_basis_box.h"
#include "workspace/exam_catalogues.h"
#include "workspace/exam_price.h"
#include "workspace/frmFinal.h"
#include "workspace/frmRemarks.h"
#include "workspace/workspace_hooks.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <vector>

namespace workspace {

using components::PatientFinderLib::AdmissionInfo;
using components::PatientFinderLib::clsPatientSearch;

// One of the three exam lists of the workspace.
struct frmFinal::ExamList
{
    widgets::CheckListBox *frmFinal::*list;
    const char *name; // the LIST cell
    const char *dept;
    bool laboratory;
    const char *noRight;
    const char *clearedBy;
    bool AdmissionInfo::*okey;
    const char *cashBasisFor;
};

namespace {

const QString notification = QStringLiteral("Notification");
const QString crlf = QStringLiteral("\r\n");

const frmFinal::ExamList laboratoryList {
    &frmFinal::lstListLaboratory,
    "lstListLaboratory",
    "LB",
    true,
    "Sorry, you don't have access right to Request Laboratory Exams!",
    "Patient is already cleared by (Laboratory Department). ",
    &AdmissionInfo::OkeyLab,
    "for ( Laboratory Charges ) by the Billing Officer. ",
};
const frmFinal::ExamList ultrasoundList {
    &frmFinal::lstListUltra,
    "lstListUltra",
    "US",
    false,
    "Sorry, you don't have access right to Request Ultrasound Exams!",
    "Patient is already cleared by (Ultrasound Department). ",
    &AdmissionInfo::OkeyUltra,
    "for ( Ultrasound Charges ) by the Billing Officer. ",
};
const frmFinal::ExamList xrayList {
    &frmFinal::lstListXray,
    "lstListXray",
    "XR",
    false,
    "Sorry, you don't have access right to Request Xray Exams!",
    "Patient is already cleared by (Xray Department). ",
    &AdmissionInfo::OkeyXray,
    "for ( Xray Charges ) by the Billing Officer. ",
};

// The departments of the Other Departments list that have a picker or a caption of their own.
struct OtherDepartment
{
    const char *code;
    const char *clearanceName;
    bool AdmissionInfo::*okey; // set for a picker department
    const char *cashBasisFor;
    const char *cashBasisAdvice;
    const char *caption; // the request entry window's; none: the line's department name
};

const OtherDepartment otherDepartments[] = {
    {"PT", "Physical Therapy", &AdmissionInfo::OkeyPT,
     "for ( Physical Therapy Charges ) by the Billing Officer. ",
     "Please advice the patient/watcher to see the Billing staff immediately for further "
     "instructions",
     nullptr},
    {"CT", "CT-Scan ", &AdmissionInfo::OkeyCT, "for ( CT Scan Charges ) by the Billing Officer. ",
     "Please advise the patient/watcher to see the Billing staff immediately for further "
     "instructions.",
     nullptr},
    {"PA", "Pulmonary", &AdmissionInfo::OkeyRTS,
     "for ( Pulmonary Charges ) by the Billing Officer. ",
     "Please advise the patient/watcher to see the Billing staff immediately for further "
     "instructions",
     nullptr},
    {"AU", "Audiometry", &AdmissionInfo::OkeyAU,
     "for ( Audiometry Charges ) by the Credit & Collection Officer. ",
     "Please refer to Credit & Collection Department for further instructions.", nullptr},
    {"NU", "Nuclear Medicine", &AdmissionInfo::OkeyNU,
     "for ( Nuclear Charges ) by the Billing Officer. ",
     "Please advice the patient/watcher to see the Billing staff immediately for further "
     "instructions",
     nullptr},
    {"HS", "Heart Station", &AdmissionInfo::OkeyHS,
     "for ( Heart Station/Cardio Charges ) by the Billing Officer. ",
     "Please advise the patient/watcher to see the Billing staff immediately for further "
     "instructions.",
     nullptr},
    {"MI", "MAGNETIC RESONANCE IMAGING", nullptr, nullptr, nullptr, "MRI Request Entry"},
    {"MR", "MAGNETIC RESONANCE IMAGING", nullptr, nullptr, nullptr, "MRI Request Entry"},
    {"WC", "CENTRE FOR WOMEN", nullptr, nullptr, nullptr, "Centre for Women Request Entry"},
};

const OtherDepartment *otherDepartment(const QString &code)
{
    for (const OtherDepartment &d : otherDepartments)
        if (code == QLatin1String(d.code))
            return &d;
    return nullptr;
}

// What puts an order row's department on cash basis, with the words of its refusal: the list's
// or the picker's own; none for a department that no admission flag guards.
struct CashBasisWords
{
    bool AdmissionInfo::*okey;
    const char *forText;
    const char *advice;
};

std::optional<CashBasisWords> cashBasisWords(const QString &dept)
{
    const char *const listAdvice = "Please advise the patient/watcher to see the Billing staff "
                                   "immediately for further instructions.";
    for (const frmFinal::ExamList *list : {&laboratoryList, &ultrasoundList, &xrayList})
        if (dept == QLatin1String(list->dept))
            return CashBasisWords {list->okey, list->cashBasisFor, listAdvice};
    if (const OtherDepartment *known = otherDepartment(dept); known && known->okey)
        return CashBasisWords {known->okey, known->cashBasisFor, known->cashBasisAdvice};
    return std::nullopt;
}

// The name of an Other Departments line: its text without the code and the blanks before it.
QString departmentName(const QString &line)
{
    QString name = line.left(std::max<qsizetype>(0, line.size() - 2));
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

QString piece(const QString &line, int first, int length)
{
    return line.mid(first - 1, length).trimmed();
}

void uncheckCurrent(widgets::CheckListBox *list, const QString &text)
{
    const int index = list->listIndex();
    if (index >= 0 && list->selected(index))
        uncheckLine(list, index, text);
}

void uncheckCurrent(widgets::CheckListBox *list)
{
    uncheckCurrent(list, list->text());
}

clsPatientSearch &patientSearch()
{
    return core::app().PatientSearch.require<clsPatientSearch>("patient search");
}

// The admission's department flags as they stand now: the shared admission is read afresh for
// the workspace's own admission number, never left with another patient's values.
const AdmissionInfo &freshAdmission(const QString &admissionNumber)
{
    clsPatientSearch &search = patientSearch();
    search.ValidateAdmission(admissionNumber);
    return search.Admission;
}

bool isClosedDate(const QDateTime &date)
{
    return date.isValid() && date.date() != values::zeroDate();
}

void clearedBox(const QString &clearedBy)
{
    widgets::msgBox(clearedBy
                        + QStringLiteral("If you have requests to make, notify the Billing "
                                         "staff")
                        + QStringLiteral(" immediately for further instructions."),
                    widgets::vbInformation, notification);
}

void dischargeNoticeBox(const QString &patient)
{
    widgets::msgBox(QStringLiteral("Final discharge order was already sent for ") + patient
                        + QStringLiteral(".") + crlf + crlf
                        + QStringLiteral("You have to revoke the discharge order to send "
                                         "additional requests."),
                    widgets::vbCritical, notification);
}

bool noRequestAfterNotice(const QString &admissionNumber)
{
    return core::app().NursingSettings.NoRequestingAfterFinalNotice
        && core::HasDischargeNotice(admissionNumber);
}

} // namespace

// --- connections -------------------------------------------------------------------------------

void frmFinal::connectPickLists()
{
    const std::pair<widgets::CheckListBox *, void (frmFinal::*)()> lists[] = {
        {lstListLaboratory, &frmFinal::lstListLaboratory_Click},
        {lstListUltra, &frmFinal::lstListUltra_Click},
        {lstListXray, &frmFinal::lstListXray_Click},
        {lstListOthers, &frmFinal::lstListOthers_Click},
    };
    for (const auto &[list, handler] : lists) {
        watchMarkToggles(list);
        connect(list, &widgets::CheckListBox::click, this, [this, list, handler] {
            // A keyboard move leaves the mark as it was: no gate runs, marks keep matching.
            if (takeMarkToggle(list))
                (this->*handler)();
        });
    }
    connect(mshflexOrders, &widgets::FlexGrid::dblClick, this,
            [this] { mshflexOrders_DblClick(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
}

// --- the three exam lists ----------------------------------------------------------------------

void frmFinal::lstListLaboratory_Click()
{
    core::guarded([this] { examListClick(laboratoryList); });
}

void frmFinal::lstListUltra_Click()
{
    core::guarded([this] { examListClick(ultrasoundList); });
}

void frmFinal::lstListXray_Click()
{
    core::guarded([this] { examListClick(xrayList); });
}

// A click the gates refuse gives the line back the mark it had, whichever way it turned it:
// checked without a row, or unchecked beside its row, the line would no longer tell what the
// grid holds.
void frmFinal::giveBackMark(const ExamList &kind)
{
    widgets::CheckListBox *list = this->*kind.list;
    const int index = list->listIndex();
    if (index < 0)
        return;
    const QString line = list->text();
    if (list->selected(index)) {
        uncheckLine(list, index, line);
        return;
    }
    const widgets::FlexGrid &g = *mshflexOrders;
    for (int r = 1; r < g.rows(); ++r)
        if (g.textMatrix(r, OrderList) == QLatin1String(kind.name)
            && g.textMatrix(r, OrderString) == line) {
            recheckLine(list, index);
            return;
        }
}

bool frmFinal::examListGatesPass(const ExamList &kind)
{
    const QString id = txtId->text();
    if (!core::HasUserRight(QStringLiteral("1"))) {
        widgets::msgBox(QString::fromUtf8(kind.noRight), widgets::vbInformation, notification);
        giveBackMark(kind);
        return false;
    }
    if (core::IsAccountClosed()) {
        giveBackMark(kind);
        return false;
    }
    if (core::IsDepartmentCleared(id, QString::fromLatin1(kind.dept))) {
        clearedBox(QString::fromUtf8(kind.clearedBy));
        giveBackMark(kind);
        return false;
    }
    if (noRequestAfterNotice(id)) {
        dischargeNoticeBox(txtPatient->text());
        giveBackMark(kind);
        return false;
    }
    // An outpatient's lists are disabled by the header when the visit is on cash basis.
    if (m_inpatient && !(freshAdmission(id).*kind.okey)) {
        cashBasisRefusal(
            kind.cashBasisFor,
            "Please advise the patient/watcher to see the Billing staff immediately for "
            "further instructions.");
        giveBackMark(kind);
        return false;
    }
    return true;
}

bool frmFinal::orderGatesPass(const ExamList &kind, bool &profile)
{
    profile = false;
    widgets::CheckListBox *list = this->*kind.list;
    const QString id = txtId->text();
    if (core::CheckExamStatus(id, m_currentExamCode, m_currentDept)
        || core::IsRepeatRequestDeclined(id, m_currentExamCode, m_currentDept)) {
        uncheckCurrent(list, m_keptLine);
        return false;
    }
    if (IsExamInOrders(m_currentDept, m_currentExamCode)) {
        widgets::msgBox(QStringLiteral("Examination is already in the Orders List!"),
                        widgets::vbExclamation, notification);
        uncheckCurrent(list, m_keptLine);
        return false;
    }
    if (!kind.laboratory)
        return true;
    profile = core::LoadProfileExams(m_currentExamCode, *mshflexProfileList);
    if (!profile && core::IsExamInProfile(m_currentExamCode, *mshflexProfileList)) {
        uncheckCurrent(list, m_keptLine);
        return false;
    }
    return true;
}

void frmFinal::examListClick(const ExamList &kind)
{
    widgets::CheckListBox *list = this->*kind.list;
    m_currentExamCode.clear();
    m_currentDept.clear();
    if (!examListGatesPass(kind))
        return;
    m_keptLine = list->text();
    m_currentExamCode = m_keptLine.right(4).trimmed();
    m_currentDept = QString::fromLatin1(kind.dept);
    const int index = list->listIndex();
    if (index < 0 || !list->selected(index)) {
        if (kind.laboratory)
            core::RemoveProfileRows(m_currentExamCode, *mshflexProfileList);
        RemoveOrderRow();
        return;
    }
    bool profile = false;
    if (!orderGatesPass(kind, profile))
        return;
    const QString code = kind.laboratory ? piece(m_keptLine, 56, 4) : piece(m_keptLine, 54, 4);
    // Priced before the remarks are asked: an exam priced at 0 would be sent at no charge, and
    // is refused before the nurse types remarks for it.
    const QString amount = listPrice(m_currentDept, code);
    if (isZeroAmount(amount)) {
        if (profile)
            core::RemoveProfileRows(m_currentExamCode, *mshflexProfileList);
        refuseUnpricedExam();
        uncheckCurrent(list, m_keptLine);
        return;
    }
    // The overlap is told now; the members ordered on their own go once the remarks are in.
    if (profile)
        core::CheckProfileOverlap(*mshflexProfileList, *mshflexOrders, OrderCode, OrderDept);
    RemarksEntryResult &answer = core::app().RemarksEntryResult;
    frmRemarks::ask(m_currentDept, kind.laboratory ? code : QString());
    if (answer.Cancelled) {
        answer.Cancelled = false;
        // The profile is not ordered, so its members leave the profile grid; the line loses its
        // mark, since no row stands for it.
        if (profile)
            core::RemoveProfileRows(m_currentExamCode, *mshflexProfileList);
        uncheckCurrent(list, m_keptLine);
        return;
    }
    if (profile)
        core::RemoveOrdersInProfile(*mshflexProfileList, *mshflexOrders, OrderCode, this,
                                    OrderDept);
    OrderRow row;
    row[OrderDept] = piece(m_keptLine, 51, 2);
    row[OrderCode] = code;
    row[OrderDescription] = piece(m_keptLine, 1, 45);
    row[OrderQty] = QStringLiteral("1");
    row[OrderAmount] = amount;
    row[OrderSection] = kind.laboratory ? piece(m_keptLine, 53, 3) : QString();
    row[OrderStat] = answer.IsStat;
    row[OrderRemarks] = answer.Remarks;
    row[OrderList] = QString::fromLatin1(kind.name);
    row[OrderString] = m_keptLine;
    row[OrderIndex] = QString::number(index);
    row[OrderSpecimen] = answer.SpecimenID;
    row[OrderTransplant] = answer.TransplantID;
    row[OrderDialysis] = answer.DialysisID;
    row[OrderMorningPickup] = answer.AMPickUp ? QStringLiteral("1") : QStringLiteral("0");
    if (!kind.laboratory)
        row[OrderPortable] = answer.UsePortable ? QStringLiteral("1") : QStringLiteral("0");
    row[OrderReason] = answer.Reason;
    if (kind.laboratory)
        writeOrderRow(row, {OrderPortable});
    else
        writeOrderRow(row);
}

// The workspace's lists price by the room class alone: no rate letter.
QString frmFinal::listPrice(const QString &department, const QString &code) const
{
    return priceExam(department, code,
                     {txtId->text(), core::app().CurrentPatient.RoomClassID, QString()});
}

// The AMOUNT of a row priced again as its writer prices it now; nothing when that writer
// would no longer take the exam.
std::optional<QString> frmFinal::orderRowPrice(int row) const
{
    const widgets::FlexGrid &g = *mshflexOrders;
    const QString list = g.textMatrix(row, OrderList).trimmed();
    const QString dept = g.textMatrix(row, OrderDept).trimmed();
    const QString code = g.textMatrix(row, OrderCode).trimmed();
    for (const ExamList *kind : {&laboratoryList, &ultrasoundList, &xrayList})
        if (list == QLatin1String(kind->name))
            return listPrice(dept, code);
    if (const auto &price = hooks().priceOrderRow)
        return price(
            {list, dept, code, g.textMatrix(row, OrderQty), g.textMatrix(row, OrderAmount)});
    return g.textMatrix(row, OrderAmount);
}

// A row keeps its price when it is priced again: the writer still takes the exam, and a row
// that was entered with an amount still has one above 0 (a price of 0 would send it at no
// charge). The order windows let some rows in without a price (audiometry, an exam without a price
// row); those stay as they were entered.
bool frmFinal::keepsItsCharge(const QString &entered, const std::optional<QString> &now)
{
    return now
        && (entered.trimmed().isEmpty() || (!now->trimmed().isEmpty() && !isZeroAmount(*now)));
}

// The rows that would be sent at no charge if they were priced now.
std::vector<int> frmFinal::ordersLosingTheirCharge() const
{
    std::vector<int> rows;
    const widgets::FlexGrid &g = *mshflexOrders;
    for (int r = 1; r < g.rows() && !g.textMatrix(1, OrderDept).isEmpty(); ++r)
        if (!keepsItsCharge(g.textMatrix(r, OrderAmount), orderRowPrice(r)))
            rows.push_back(r);
    return rows;
}

// The rows of departments on cash basis as Billing has left them now, grouped under the first row
// of each department: an admission's by its department flags, read afresh; every department of a
// visit registered cash (whose lists the header disables).
std::vector<std::vector<int>> frmFinal::ordersOnCashBasis() const
{
    std::vector<std::vector<int>> departments;
    const widgets::FlexGrid &g = *mshflexOrders;
    if (g.textMatrix(1, OrderDept).isEmpty())
        return departments;
    const QString id = txtId->text();
    const AdmissionInfo *admission = m_inpatient ? &freshAdmission(id) : nullptr;
    const bool cashVisit = !m_inpatient && visitOnCashBasis(id);
    QStringList seen;
    for (int r = 1; r < g.rows(); ++r) {
        const QString dept = g.textMatrix(r, OrderDept).trimmed();
        const auto words = cashBasisWords(dept);
        if (!words || (admission ? admission->*words->okey : !cashVisit))
            continue;
        const qsizetype at = seen.indexOf(dept);
        if (at < 0) {
            seen << dept;
            departments.push_back({r});
        } else {
            departments[std::size_t(at)].push_back(r);
        }
    }
    return departments;
}

// One box per department names it and the orders that leave the grid with it (their list lines
// unchecked), so that nothing of a cash-basis department is sent as a charge.
void frmFinal::refuseOrdersOnCashBasis(const std::vector<std::vector<int>> &departments)
{
    std::vector<int> leaving;
    for (const std::vector<int> &rows : departments) {
        const auto words = cashBasisWords(cell(rows.front(), OrderDept));
        QStringList exams;
        for (int r : rows) {
            exams << cell(r, OrderDescription);
            leaving.push_back(r);
        }
        widgets::notify(cashBasisText(words->forText, words->advice) + crlf + crlf
                            + QStringLiteral("Taken out of the orders: ")
                            + exams.join(QStringLiteral(", ")) + QStringLiteral("."),
                        widgets::vbExclamation);
    }
    std::sort(leaving.begin(), leaving.end());
    for (auto row = leaving.rbegin(); row != leaving.rend(); ++row)
        removeOrderGridRow(*row);
}

// The header load (F5) reads the flags afresh: orders of a department gone on cash basis leave.
void frmFinal::dropOrdersOnCashBasis()
{
    refuseOrdersOnCashBasis(ordersOnCashBasis());
}

// Each row in turn is refused as the request entry window refuses an exam without a price, and
// leaves the grid (its list line unchecked).
void frmFinal::refuseUnchargedOrders(const std::vector<int> &rows)
{
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        refuseUnpricedExam();
        removeOrderGridRow(*row);
    }
}

// Prices follow the room class: rows kept while the header came back with another class (a
// patient moved to another room, or the room's class changed) are priced again before they can
// be saved. A row that would lose its charge leaves the grid as it would have been refused.
void frmFinal::priceOrdersForRoomClass()
{
    const QString roomClass = core::app().CurrentPatient.RoomClassID;
    if (roomClass == m_ordersRoomClass)
        return;
    widgets::FlexGrid &g = *mshflexOrders;
    // Every price is read before one changes, so a failing read leaves the rows as they were
    // (and still priced for the old class: the next header load tries again).
    std::vector<std::optional<QString>> amounts;
    for (int r = 1; r < g.rows() && !g.textMatrix(1, OrderDept).isEmpty(); ++r)
        amounts.push_back(orderRowPrice(r));
    m_ordersRoomClass = roomClass;
    std::vector<int> refused;
    for (int r = 1; r <= int(amounts.size()); ++r) {
        const std::optional<QString> &amount = amounts[std::size_t(r - 1)];
        if (keepsItsCharge(g.textMatrix(r, OrderAmount), amount))
            g.setTextMatrix(r, OrderAmount, *amount);
        else
            refused.push_back(r);
    }
    refuseUnchargedOrders(refused);
}

void frmFinal::writeOrderRow(const OrderRow &cells, std::initializer_list<int> untouched)
{
    widgets::FlexGrid &g = *mshflexOrders;
    int row = 1;
    if (!g.textMatrix(1, OrderDept).isEmpty()) {
        g.addItem(QString());
        row = g.rows() - 1;
    }
    for (int c = OrderDept; c < OrderColumnCount; ++c)
        if (std::find(untouched.begin(), untouched.end(), c) == untouched.end())
            g.setTextMatrix(row, c, cells[std::size_t(c)]);
}

bool frmFinal::IsExamInOrders(const QString &department, const QString &code) const
{
    const widgets::FlexGrid &g = *mshflexOrders;
    for (int r = 1; r < g.rows(); ++r)
        if (g.textMatrix(r, OrderCode).trimmed() == code.trimmed()
            && g.textMatrix(r, OrderDept).trimmed() == department.trimmed())
            return true;
    return false;
}

// --- removal -----------------------------------------------------------------------------------

void frmFinal::emptyOrderRow(int row)
{
    for (int c = 1; c < mshflexOrders->cols(); ++c)
        mshflexOrders->setTextMatrix(row, c, QString());
}

void frmFinal::RemoveOrderRow()
{
    widgets::FlexGrid &g = *mshflexOrders;
    for (int r = 1; r < g.rows(); ++r) {
        if (g.textMatrix(r, OrderCode).trimmed() != m_currentExamCode.trimmed()
            || g.textMatrix(r, OrderDept).trimmed() != m_currentDept.trimmed())
            continue;
        // The only data row stays, emptied whole, so the next exam inherits nothing.
        if (g.rows() == 2)
            emptyOrderRow(r);
        else
            g.removeItem(r);
        return;
    }
}

widgets::CheckListBox *frmFinal::pickListNamed(const QString &name)
{
    if (name == QLatin1String("lstListLaboratory"))
        return lstListLaboratory;
    if (name == QLatin1String("lstListUltra"))
        return lstListUltra;
    if (name == QLatin1String("lstListXray"))
        return lstListXray;
    const WorkspaceHooks &h = hooks();
    return h.examPickerList ? h.examPickerList(name) : nullptr;
}

void frmFinal::mshflexOrders_DblClick()
{
    core::guarded([this] { removeOrderGridRow(mshflexOrders->row()); });
}

// Takes a row out of the grid: its pick-list line loses its mark, a profile's members leave the
// profile grid, and the only data row is emptied instead.
void frmFinal::removeOrderGridRow(int row)
{
    widgets::FlexGrid &g = *mshflexOrders;
    if (row < 1 || row >= g.rows())
        return;
    const QString listName = g.textMatrix(row, OrderList).trimmed();
    if (widgets::CheckListBox *list = listName.isEmpty() ? nullptr : pickListNamed(listName)) {
        // The line is found by its stored position; a position that no longer holds the
        // stored line is not trusted, and the line is looked for by its text.
        const QString line = g.textMatrix(row, OrderString);
        bool ok = false;
        int index = g.textMatrix(row, OrderIndex).trimmed().toInt(&ok);
        if (!ok || list->list(index) != line)
            index = -1;
        for (int i = 0; index < 0 && i < list->listCount(); ++i)
            if (list->list(i) == line)
                index = i;
        uncheckLine(list, index, line);
    }
    core::RemoveProfileRows(g.textMatrix(row, OrderCode).trimmed(), *mshflexProfileList);
    if (g.rows() == 2)
        emptyOrderRow(1);
    else
        g.removeItem(row);
}

void frmFinal::cmdDelete_Click()
{
    mshflexOrders_DblClick();
}

// --- the Other Departments list ----------------------------------------------------------------

void frmFinal::SyncDepartmentPickList()
{
    uncheckCurrent(lstListOthers);
}

void frmFinal::lstListOthers_Click()
{
    core::guarded([this] { otherDepartmentClick(); });
}

void frmFinal::otherDepartmentClick()
{
    widgets::CheckListBox *list = lstListOthers;
    const QString id = txtId->text();
    if (!core::HasUserRight(QStringLiteral("1"))) {
        widgets::msgBox(QStringLiteral("Sorry, you don't have access right to request exams!"),
                        widgets::vbInformation, notification);
        SyncDepartmentPickList();
        return;
    }
    if (core::IsAccountClosed()) {
        // No row stands for a department's line, so the refused click leaves it unchecked.
        SyncDepartmentPickList();
        return;
    }
    const QString line = list->text();
    const QString code = otherDepartmentsCode(line);
    const OtherDepartment *known = otherDepartment(code);
    const QString name = known ? QString::fromUtf8(known->clearanceName) : departmentName(line);
    if (core::IsDepartmentCleared(id, code)) {
        clearedBox(QStringLiteral("Patient is already cleared by (") + name
                   + QStringLiteral(" Department). "));
        SyncDepartmentPickList();
        return;
    }
    const int index = list->listIndex();
    const bool checked = index >= 0 && list->selected(index);
    if (noRequestAfterNotice(id)) {
        if (checked)
            dischargeNoticeBox(txtPatient->text());
        SyncDepartmentPickList();
        return;
    }
    if (!checked)
        return;
    if (known && known->okey) {
        // An outpatient's visit passes as in the laboratory list: the header disables the lists
        // of a visit on cash basis, and the shared admission is not the visit's.
        if (m_inpatient && !(freshAdmission(id).*known->okey)) {
            cashBasisRefusal(known->cashBasisFor, known->cashBasisAdvice);
            uncheckCurrent(list, line);
            return;
        }
        if (const auto &show = hooks().showExamPicker)
            show(code, line);
        // The picker's close button unchecks the line; a picker that never showed leaves it.
        uncheckCurrent(list, line);
        return;
    }
    openRequestEntry(line, code,
                     known && known->caption ? QString::fromUtf8(known->caption)
                                             : departmentName(line));
}

void frmFinal::openRequestEntry(const QString &line, const QString &code, const QString &caption)
{
    clsPatientSearch &search = patientSearch();
    const QString id = txtId->text();
    // The inpatient's admission, or the outpatient's own visit: never another patient's record.
    QDateTime billingDate;
    if (m_inpatient) {
        billingDate = freshAdmission(id).BillingDate;
    } else {
        search.PatientClass.clsOutPatient.OpenOutPatient(id, QString());
        billingDate = search.PatientClass.clsOutPatient.BillingDate;
    }
    if (isClosedDate(billingDate)) {
        widgets::msgBox(
            QStringLiteral("The patient's account has already been closed . ")
                + QStringLiteral("If you have charges to make, notify the Billing staff")
                + QStringLiteral(" immediately for further instructions."),
            widgets::vbExclamation, notification);
    } else {
        if (const auto &show = hooks().showRequestEntry)
            show(caption, code);
    }
    uncheckCurrent(lstListOthers, line);
}

} // namespace workspace
