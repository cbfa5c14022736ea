#include "shell/current_patient.h"

#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "platform/widgets/msgbox.h"

#include <QDateTime>

namespace shell {

namespace {

using components::PatientFinderLib::AccountInfo;
using components::PatientFinderLib::clsPatientSearch;

// A component date as the slots keep it: empty for "0" (not discharged), else month/day/year
// with the time.
QString dateSlot(const QDateTime &value)
{
    return value.isValid() ? value.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

void fillAccount(core::PatientInfo &p, const AccountInfo &account)
{
    p.AccountNumber = account.AccountNumber.trimmed();
    if (p.AccountNumber.isEmpty())
        p.AccountNumber = p.HospNum.trimmed();
    p.Company
        = p.AccountNumber == p.HospNum.trimmed() ? QStringLiteral("PERSONAL") : account.Company;
}

void noRecords()
{
    widgets::msgBox(QStringLiteral("No records found."), widgets::vbInformation,
                    QStringLiteral("Notification"));
}

} // namespace

PatientWindowHooks &patientWindowHooks()
{
    static PatientWindowHooks windowHooks;
    return windowHooks;
}

void clearCurrentPatient()
{
    core::PatientInfo &p = core::app().CurrentPatient;
    p.HospNum.clear();
    p.IDNum.clear();
    p.PatientName.clear();
    p.PatientType.clear();
    p.RoomClassID.clear();
    p.RoomID.clear();
    p.RoomRate.clear();
    p.AdmissionDate.clear();
    p.DischargeDate.clear();
    p.AccountNumber.clear();
    p.Company.clear();
    p.ListRow = 0;
}

bool selectCurrentPatient(const QString &hospNum, const QString &idNum, bool inpatient, int listRow)
{
    clearCurrentPatient();
    auto *search = core::app().PatientSearch.get<clsPatientSearch>();
    if (!search || hospNum.trimmed().isEmpty() || idNum.trimmed().isEmpty()) {
        noRecords();
        return false;
    }
    // Built aside and written whole, so a refused selection leaves no slot of this row behind.
    core::PatientInfo p;
    p.HospNum = hospNum.trimmed();
    p.IDNum = idNum.trimmed();
    p.ListRow = std::int16_t(listRow);
    try {
        if (!search->ValidatePatient(p.HospNum)) {
            noRecords();
            return false;
        }
        const auto &master = search->PatientMaster;
        p.PatientName = master.Lastname.trimmed() + QStringLiteral(", ")
            + master.FirstName.trimmed() + QLatin1Char(' ') + master.MiddleName.trimmed();
        if (inpatient) {
            if (!search->ValidateAdmission(p.IDNum)) {
                noRecords();
                return false;
            }
            const auto &admission = search->Admission;
            p.PatientType = QStringLiteral("I");
            p.RoomClassID = admission.Room.RoomClassID;
            p.RoomID = admission.Room.RoomID;
            p.RoomRate = QString::number(admission.Room.RoomRate);
            p.AdmissionDate = dateSlot(admission.AdmissionDate);
            p.DischargeDate = dateSlot(admission.DischargeDate);
            fillAccount(p, admission.Account);
        } else {
            auto &visit = search->PatientClass.clsOutPatient;
            if (!visit.OpenOutPatient(p.IDNum, p.HospNum)) {
                noRecords();
                return false;
            }
            p.PatientType = QStringLiteral("O");
            p.RoomClassID = QStringLiteral("A");
            p.RoomID = QStringLiteral("OPD");
            p.AdmissionDate = dateSlot(visit.AdmissionDate);
            p.DischargeDate = dateSlot(visit.DischargeDate);
            fillAccount(p, visit.Account);
        }
    } catch (const std::exception &error) {
        core::ShowError(error);
        return false;
    }
    core::PatientInfo &current = core::app().CurrentPatient;
    // The workspace's own slots (membership, address, doctors) stay until its header reloads.
    current.HospNum = p.HospNum;
    current.IDNum = p.IDNum;
    current.PatientName = p.PatientName;
    current.PatientType = p.PatientType;
    current.RoomClassID = p.RoomClassID;
    current.RoomID = p.RoomID;
    current.RoomRate = p.RoomRate;
    current.AdmissionDate = p.AdmissionDate;
    current.DischargeDate = p.DischargeDate;
    current.AccountNumber = p.AccountNumber;
    current.Company = p.Company;
    current.ListRow = p.ListRow;
    return true;
}

bool hasCurrentPatient()
{
    const core::PatientInfo &p = core::app().CurrentPatient;
    return !p.HospNum.isEmpty() && !p.IDNum.isEmpty() && !p.PatientType.isEmpty();
}

bool openCurrentPatientWorkspace(int tab)
{
    const PatientWindowHooks &h = patientWindowHooks();
    if (!hasCurrentPatient() || !h.openWorkspace)
        return false;
    core::app().TabReloadFlags.fill(true);
    const core::PatientInfo &p = core::app().CurrentPatient;
    h.openWorkspace(p.HospNum, p.IDNum, tab);
    return true;
}

} // namespace shell
