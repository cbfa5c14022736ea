/*
 * Keeps the patient slots of app().CurrentPatient in step with the selected list row and announces
 * each change. select() calls fill(), which empties the slots, has readPatient() look the row up
 * through the search component into a local PatientInfo, and copies that over only when the lookup
 * succeeded. Listeners of changed() read the slots themselves, so the signal goes out last, after
 * success and refusal alike.
 */
#include "core/current_patient.h"

#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "platform/widgets/msgbox.h"

#include <QDateTime>

namespace core {

namespace {

using components::PatientFinderLib::AccountInfo;
using components::PatientFinderLib::clsPatientSearch;

// A component date as the slots keep it: empty for "0" (not discharged), else month/day/year
// with the time.
QString dateSlot(const QDateTime &value)
{
    // The AP marker makes hh a 12-hour value, so five past two in the afternoon is kept as
    // "02:05:00 PM".
    return value.isValid() ? value.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

void fillAccount(PatientInfo &p, const AccountInfo &account)
{
    // Needs p.HospNum already set, because a blank account number falls back to it.
    p.AccountNumber = account.AccountNumber.trimmed();
    if (p.AccountNumber.isEmpty())
        p.AccountNumber = p.HospNum.trimmed();
    // An account equal to the hospital number means the patient pays personally. With hospital
    // number 123 and a blank account, AccountNumber becomes 123 and Company "PERSONAL", whatever
    // company the account record names.
    p.Company
        = p.AccountNumber == p.HospNum.trimmed() ? QStringLiteral("PERSONAL") : account.Company;
}

void noRecords()
{
    widgets::msgBox(QStringLiteral("No records found."), widgets::vbInformation,
                    QStringLiteral("Notification"));
}

// Reads one row's patient through the component into `p`; false (after the box) when the
// patient, admission or visit is not found.
bool readPatient(clsPatientSearch &search, PatientInfo &p, bool inpatient)
{
    if (!search.ValidatePatient(p.HospNum)) {
        noRecords();
        return false;
    }
    // Read only after ValidatePatient() has succeeded, since the name comes from the record it
    // looked up.
    const auto &master = search.PatientMaster;
    p.PatientName = master.Lastname.trimmed() + QStringLiteral(", ") + master.FirstName.trimmed()
        + QLatin1Char(' ') + master.MiddleName.trimmed();
    if (inpatient) {
        if (!search.ValidateAdmission(p.IDNum)) {
            noRecords();
            return false;
        }
        const auto &admission = search.Admission;
        p.PatientType = QStringLiteral("I");
        p.RoomClassID = admission.Room.RoomClassID;
        p.RoomID = admission.Room.RoomID;
        p.RoomRate = QString::number(admission.Room.RoomRate);
        p.AdmissionDate = dateSlot(admission.AdmissionDate);
        p.DischargeDate = dateSlot(admission.DischargeDate);
        fillAccount(p, admission.Account);
        return true;
    }
    // Outpatients have no room record, so the class "A" and room "OPD" below are fixed values.
    // RoomRate is not written on this path and stays empty, as it was in the fresh PatientInfo.
    auto &visit = search.PatientClass.clsOutPatient;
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
    return true;
}

} // namespace

CurrentPatientService &currentPatient()
{
    static CurrentPatientService service;
    return service;
}

void CurrentPatientService::clearSlots()
{
    // Emits nothing, so that fill() can empty the slots without listeners seeing a half-finished
    // selection. A slot added to the selection has to be added here and to the copy at the end of
    // fill().
    PatientInfo &p = app().CurrentPatient;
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

void CurrentPatientService::clear()
{
    clearSlots();
    emit changed();
}

bool CurrentPatientService::select(const QString &hospNum, const QString &idNum, bool inpatient,
                                   int listRow)
{
    // The result is held back until the signal is out, so listeners have already reacted when the
    // caller gets it.
    const bool selected = fill(hospNum, idNum, inpatient, listRow);
    emit changed();
    return selected;
}

bool CurrentPatientService::fill(const QString &hospNum, const QString &idNum, bool inpatient,
                                 int listRow)
{
    // The old patient goes first, so each refusal below can simply return and still leave no
    // selection.
    clearSlots();
    auto *search = app().PatientSearch.get<clsPatientSearch>();
    if (!search || hospNum.trimmed().isEmpty() || idNum.trimmed().isEmpty()) {
        noRecords();
        return false;
    }
    // Built aside and written whole, so a refused selection leaves no slot of this row behind.
    PatientInfo p;
    p.HospNum = hospNum.trimmed();
    p.IDNum = idNum.trimmed();
    p.ListRow = std::int16_t(listRow);
    // If the component throws, guardedOr() yields false and the selection is refused like one not
    // found; p is then dropped, however much of it was filled.
    if (!guardedOr(false, [&] { return readPatient(*search, p, inpatient); }))
        return false;
    PatientInfo &current = app().CurrentPatient;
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

bool CurrentPatientService::has() const
{
    const PatientInfo &p = app().CurrentPatient;
    // PatientType is set only after the admission or visit was confirmed, which makes it the mark
    // of a completed selection.
    return !p.HospNum.isEmpty() && !p.IDNum.isEmpty() && !p.PatientType.isEmpty();
}

} // namespace core
