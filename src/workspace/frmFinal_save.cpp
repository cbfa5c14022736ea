// Saving the orders: the checks and dialogs of the Save button, the room check and the one
// transaction that sends every order row to its department.
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/credit_line.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/user_validation.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "workspace/frmFinal.h"
#include "workspace/frmRequestingDoctor.h"
#include "workspace/lab_request_form.h"
#include "workspace/workspace_hooks.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <stdexcept>
#include <vector>

namespace workspace {

namespace {

const QString notification = QStringLiteral("Notification");
const QString crlf = QStringLiteral("\r\n");

// Asked when the user validation or the requesting doctor is left without an answer.
core::RetryQuestion saveQuestion()
{
    return {QStringLiteral("Entered request(s) will not be save! ") + crlf
            + QStringLiteral("Do you want to save and send the request(s)?")};
}
const QString requestTimeMask = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

// Rows that lost their price under the write lock; refused once the transaction has rolled back.
class UnchargedOrders : public std::runtime_error
{
public:
    explicit UnchargedOrders(std::vector<int> rows)
        : std::runtime_error("orders without a price"), rows(std::move(rows))
    { }
    std::vector<int> rows;
};

// Rows of departments gone on cash basis under the write lock, by department; refused once the
// transaction has rolled back.
class OrdersOnCashBasis : public std::runtime_error
{
public:
    explicit OrdersOnCashBasis(std::vector<std::vector<int>> departments)
        : std::runtime_error("orders on cash basis"), departments(std::move(departments))
    { }
    std::vector<std::vector<int>> departments;
};

// A bare yes/no cell of the grid (morning pick-up, portable machine): 1 or 0, empty as 0.
int flagCell(const QString &cell)
{
    return cell.trimmed() == QLatin1String("1") ? 1 : 0;
}

} // namespace

void frmFinal::cmdSave_Click()
{
    if (!core::guardedOr(this, false, [this] { return saveChecksPass(); }))
        return;
    if (!core::guardedOr(this, false, [this] { return VerifyPatientRoom(); }))
        return;
    if (m_roomMoved) {
        // The collected orders stay for the next save; the header reloads so that save checks
        // the new room.
        reloadHeader();
        return;
    }
    if (!askUserValidation())
        return;
    cmdSave->setEnabled(false);
    if (!frmRequestingDoctor::ask(saveQuestion())) {
        cmdSave->setEnabled(true);
        return;
    }
    const bool committed = SaveOrders();
    if (committed) {
        Get_CanPenProc();
        if (hooks().unloadExamPickers)
            hooks().unloadExamPickers();
        Form_Initialize();
    }
    cmdSave->setEnabled(true);
}

// Steps 1 to 5 of the save: true when the save may go on.
bool frmFinal::saveChecksPass()
{
    const core::AppState &s = core::app();
    const QString id = txtId->text();
    if (core::IsAccountClosed(id, m_inpatient ? QStringLiteral("I") : QStringLiteral("O")))
        return false;
    if (core::RefuseWhenFinalNoticeSent(id, txtPatient->text()))
        return false;
    if (!core::CheckCreditLineForSave(id, core::FlexGridText(*mshflexOrders), core::OrderGrid))
        return false;
    if (mshflexOrders->textMatrix(1, OrderDept).isEmpty()) {
        widgets::msgBox(QStringLiteral("No data to save."), widgets::vbInformation, notification);
        return false;
    }
    // A row priced when it was entered is never sent at no charge.
    if (const std::vector<int> uncharged = ordersLosingTheirCharge(); !uncharged.empty()) {
        refuseUnchargedOrders(uncharged);
        return false;
    }
    if (s.HospitalSettings.SiteCode.trimmed() == QLatin1String("QBTK")
        && admittingDiagnosis(id).isEmpty()) {
        widgets::msgBox(QStringLiteral("Please provide admitting diagnosis before sending any "
                                       "requests."),
                        widgets::vbCritical, QStringLiteral("Information"));
        return false;
    }
    return true;
}

// The admission's admitting diagnosis; "" also when it has no history row.
QString frmFinal::admittingDiagnosis(const QString &admissionNumber)
{
    data::Recordset rs
        = core::db().open(QStringLiteral("Select isnull(ADMDiagnosis,'') as ADMDiagnosis From "
                                         "Patient_data..tbPatientHistory  Where Idnum = ?"),
                          {admissionNumber});
    return rs.eof() ? QString() : rs.text(QStringLiteral("ADMDiagnosis"));
}

bool frmFinal::VerifyPatientRoom()
{
    m_roomMoved = false;
    data::Recordset rs = core::db().call(QStringLiteral("STATION..Nurse_CheckPatientRoom"),
                                         {txtId->text(), txtPno->text(), txtRoom->text()});
    if (rs.eof())
        return true;
    widgets::msgBox(QStringLiteral("Patient is transfered to room ")
                        + rs.text(QStringLiteral("RoomID")) + QStringLiteral("  -")
                        + rs.text(QStringLiteral("StationID")),
                    widgets::vbOKOnly, widgets::programTitle());
    m_roomMoved = true;
    return true;
}

// The user validation, asked again as long as the user wants to save after a refusal.
bool frmFinal::askUserValidation()
{
    return core::askValidatedUser(saveQuestion()).has_value();
}

bool frmFinal::SaveOrders()
{
    core::AppState &s = core::app();
    // The numbers belong to this save only; a save without laboratory charging leaves them empty.
    s.LabRequestNum.clear();
    s.LabReferenceNum.clear();
    bool laboratory = false;
    bool committed = false;
    core::guarded(this, [&] {
        try {
            laboratory = commitOrders();
            committed = true;
        } catch (const core::PostRefused &refusal) {
            refusal.show(); // once the transaction has rolled back
        } catch (const UnchargedOrders &uncharged) {
            refuseUnchargedOrders(uncharged.rows);
        } catch (const OrdersOnCashBasis &cashBasis) {
            refuseOrdersOnCashBasis(cashBasis.departments);
            ApplyDepartmentFlags(); // the department's list closes as F5 would close it
        }
    });
    if (!committed)
        return false;
    if (laboratory)
        showLabRequestForm();
    return true;
}

bool frmFinal::commitOrders()
{
    data::Transaction transaction(core::db());
    // What Billing changed while the validation and the requesting doctor were open: the same
    // checks as before the questions, under the write lock.
    const QString id = txtId->text();
    core::RequireAccountOpen(id, m_inpatient ? QStringLiteral("I") : QStringLiteral("O"));
    core::RequireNoFinalNotice(id, txtPatient->text());
    core::RequireWithinCreditLine(id, core::FlexGridText(*mshflexOrders), core::OrderGrid);
    // A department Billing put on cash basis while the questions were open (an admission's flag,
    // or a visit registered cash) is refused as the lists refuse it: its orders would otherwise
    // be sent as charges.
    if (auto onCashBasis = ordersOnCashBasis(); !onCashBasis.empty())
        throw OrdersOnCashBasis(std::move(onCashBasis));
    // A price removed while the questions were open is read here, as the room class prices it.
    if (std::vector<int> uncharged = ordersLosingTheirCharge(); !uncharged.empty())
        throw UnchargedOrders(std::move(uncharged));
    core::RefreshServerDate();
    const QDateTime saveTime = core::app().ServerDateTime;
    const bool laboratory = writeOrderRequests(saveTime);
    transaction.commit();
    m_lastSaveTime = saveTime;
    return laboratory;
}

// Everything of the save inside the transaction; true when laboratory rows were saved.
bool frmFinal::writeOrderRequests(const QDateTime &saveTime)
{
    const core::AppState &s = core::app();
    data::Connection &db = core::db();
    const QString user = s.ValidatedUserID;
    db.execute(QStringLiteral("DELETE STATION..tbNurse_StatRequest Where UserID = ?"), {user});
    db.execute(QStringLiteral("DELETE STATION..tbNurse_DepartmentCharging Where UserID = ?"),
               {user});
    const QString savedAt = values::format(saveTime, requestTimeMask);
    QSet<QString> departments;
    const int rows = mshflexOrders->rows();
    for (int row = 1; row < rows; ++row) {
        const QString dept = mshflexOrders->textMatrix(row, OrderDept).trimmed();
        sendOrderRow(row, savedAt);
        if (dept == QLatin1String("LB"))
            db.call(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"),
                    {cell(row, OrderCode), cell(row, OrderSpecimen), cell(row, OrderSection), user,
                     cell(row, OrderStat), s.StationCode, savedAt});
        departments.insert(dept);
        readBackRequest(row);
    }
    const bool laboratory = departments.contains(QStringLiteral("LB"));
    if (s.HospitalSettings.IsLBDirectCharging)
        chargeLaboratory(laboratory, savedAt);
    const std::pair<bool, const char *> charging[] = {
        {s.HospitalSettings.IsXRDirectCharging, "XR"},
        {s.HospitalSettings.IsUSDirectCharging, "US"},
        {s.HospitalSettings.IsCTDirectCharging, "CT"},
        {s.HospitalSettings.IsHSDirectCharging, "HS"},
    };
    for (const auto &[on, dept] : charging)
        if (on && departments.contains(QString::fromLatin1(dept)))
            db.call(QStringLiteral("STATION..sp_Nurse_Save_%1Charging").arg(QLatin1String(dept)),
                    {txtId->text().trimmed(), user.trimmed()});
    return laboratory;
}

QString frmFinal::cell(int row, int col) const
{
    return mshflexOrders->textMatrix(row, col).trimmed();
}

// The request of one order row: 25 values, the grid's trimmed.
void frmFinal::sendOrderRow(int row, const QString &savedAt)
{
    const core::AppState &s = core::app();
    core::db().call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"),
                    {txtPno->text(),
                     txtId->text(),
                     s.CurrentPatient.PatientType,
                     cell(row, OrderCode),
                     cell(row, OrderAmount),
                     cell(row, OrderQty),
                     QStringLiteral(" "),
                     cell(row, OrderSection),
                     savedAt,
                     cell(row, OrderDept),
                     s.RequestingDoctorResult.Code,
                     QStringLiteral(" "),
                     s.ValidatedUserID,
                     cell(row, OrderRemarks),
                     cell(row, OrderDescription),
                     s.StationCode,
                     cell(row, OrderStat),
                     QStringLiteral("0"),
                     cell(row, OrderSpecimen),
                     s.RemarksEntryResult.TransplantID.trimmed(),
                     s.RemarksEntryResult.DialysisID.trimmed(),
                     flagCell(cell(row, OrderMorningPickup)),
                     s.RequestingDoctorResult.Name,
                     flagCell(cell(row, OrderPortable)),
                     cell(row, OrderReason)});
}

// The request just written must be there to read back; a missing one ends the save.
void frmFinal::readBackRequest(int row)
{
    data::Recordset rs = core::db().open(
        QStringLiteral("Select TOP 1 Isnull(Requestnum,'') Requestnum From "
                       "STATION..tbNurseCommunicationFile Where IDNum = ? and RevenueID = ? and "
                       "ItemID = ? and Isnull(RecordStatus,'') = ''"),
        {txtId->text().trimmed(), cell(row, OrderDept), cell(row, OrderCode)});
    if (rs.eof())
        throw data::DbError(QStringLiteral("The request of row %1 was not recorded.").arg(row));
}

// Laboratory direct charging: the save's request and charge reference numbers.
void frmFinal::chargeLaboratory(bool laboratory, const QString &savedAt)
{
    core::AppState &s = core::app();
    data::Connection &db = core::db();
    const QString id = txtId->text();
    const QString procedure = QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum");
    if (laboratory) {
        data::Recordset request = db.call(procedure, {id, s.ValidatedUserID, QString(), QString()});
        if (!request.eof())
            s.LabRequestNum = request.text(QStringLiteral("RequestNum"));
        db.call(QStringLiteral("STATION..spNurse_PrintToWard"), {savedAt, s.StationCode});
        db.call(QStringLiteral("LABORATORY..Lab_NurseCharging2"), {id.trimmed()});
    }
    s.LabReferenceNum.clear();
    if (!laboratory)
        return;
    data::Recordset reference
        = db.call(procedure, {id, s.ValidatedUserID, s.LabRequestNum, QStringLiteral("X")});
    if (!reference.eof())
        s.LabReferenceNum = reference.text(QStringLiteral("ReferenceNum"));
}

// After the commit: a failure of the form must not look like a failed save.
void frmFinal::showLabRequestForm()
{
    const LabFormPatient patient {txtId->text(),       txtPno->text(), txtPatient->text(),
                                  txtAge->text(),      txtSex->text(), txtRoom->text(),
                                  HeaderAccountNumber, m_inpatient};
    try {
        SaveLabRequestForm(patient, m_lastSaveTime);
    } catch (const std::exception &error) {
        const auto *dbError = dynamic_cast<const data::DbError *>(&error);
        const QString description
            = dbError ? dbError->description() : QString::fromUtf8(error.what());
        core::ShowError(QStringLiteral("Requests were saved; the laboratory request form failed: ")
                        + description);
    }
}

} // namespace workspace
