#pragma once

#include "components/component.h"

#include <QDate>
#include <QDateTime>

namespace data {
class Recordset;
}

namespace components::PatientFinderLib {

// Dates that are "0" in the callers' terms (no birth date, not discharged, not billed) are null.

struct Described
{
    QString Code;
    QString Description;
};

struct AddressInfo
{
    QString HouseStreet;
    QString Barangay;
    QString Town;
    QString Province;
    // The parts that are there, joined with ", ".
    QString CompleteAddress() const;
};

struct AccountInfo
{
    QString AccountNumber; // the hospital number for a personal account
    QString Company; // "PERSONAL" for a personal account
};

struct DoctorInfo
{
    QString Code;
    QString Lastname;
    QString FirstName;
    QString MiddleName;
    QString CompleteName; // "Lastname, FirstName MiddleName"
};

struct RoomInfo
{
    QString RoomID;
    QString RoomClassID;
    double RoomRate = 0;
    Described Station; // the room's nursing station
    Described Accomodation; // the room class
    QString text() const { return RoomID; }
};

struct HistoryInfo
{
    QString AdmittingDiagnosis;
    QString AdmittingImpression;
    QString ChiefComplaint;
    QString FinalDiagnosis;
    QString Procedures;
    Described HowAdmitted; // the manner of admission of an outpatient visit (OPDHistory)
    Described Diagnosis1; // a visit's (final) diagnosis, where the history table keeps one
};

// A patient of PATIENT_DATA..tbMaster.
class PatientInfo
{
public:
    explicit PatientInfo(const Component *owner = nullptr) : m_owner(owner) { }

    // True when the patient exists; the object then describes it (and nothing else).
    bool LoadPatient(const QString &hospitalNumber);
    void Refresh();
    // Whole years from the birth date to `at` (today by default); empty without a birth date.
    QString Age(const QDate &at = QDate::currentDate()) const;

    QString HospitalNumber;
    QString Lastname;
    QString FirstName;
    QString MiddleName;
    QString Sex;
    QDate BirthDate;
    QString BloodType;
    QString BirthPlace;
    Described CivilStatus;
    AddressInfo Address;
    AccountInfo Account;
    // Kept as text on the patient's record; the descriptions are that text.
    Described Nationality;
    Described Religion;
    struct
    {
        QString SpouseName;
    } Spouse;
    struct
    {
        QString FatherName;
    } Father;
    struct
    {
        QString MotherName;
    } Mother;

private:
    const Component *m_owner;
};

// An in-patient admission of PATIENT_DATA..tbPatient.
class AdmissionInfo
{
public:
    explicit AdmissionInfo(const Component *owner = nullptr) : m_owner(owner), Patient(owner) { }

    bool load(const QString &idNumber);
    void Refresh();
    // Records the discharge of this admission (date-time text "mm/dd/yyyy hh:mm:ss AM/PM") on
    // the shared connection, inside the caller's transaction; true when it was discharged now.
    bool DischargePatient(const QString &idNumber, const QString &dischargeDateTime,
                          const QString &resultId, const QString &dispositionId,
                          const QString &userId, const QString &room, const QString &doctorCode);

private:
    const Component *m_owner;

public:
    QString IDNumber;
    QString HospitalNumber;
    PatientInfo Patient;
    QString Age; // whole years at admission
    QDateTime AdmissionDate;
    QDateTime DischargeDate;
    QDateTime BillingDate;
    RoomInfo Room;
    AccountInfo Account;
    HistoryInfo History;
    Described HowAdmitted; // the manner of admission
    DoctorInfo AttendingDoctor1;
    DoctorInfo AttendingDoctor2;
    DoctorInfo AttendingDoctor3;
    DoctorInfo AdmittingDoctor;
    // Per department: true when it may charge the admission, false while the account is on
    // cash basis for it.
    bool OkeyLab = false, OkeyXray = false, OkeyUltra = false, OkeyPH = false, OkeyCS = false,
         OkeyCT = false, OkeyPT = false, OkeyHS = false, OkeyRTS = false, OkeyAU = false,
         OkeyNU = false;
};

// An out-patient or emergency visit of PATIENT_DATA..tbOutPatient.
class OutPatientInfo
{
public:
    explicit OutPatientInfo(const Component *owner = nullptr) : m_owner(owner), Patient(owner) { }

    // True when the visit exists (for that hospital number, when one is given).
    bool OpenOutPatient(const QString &idNumber, const QString &hospitalNumber);
    void Refresh();

private:
    const Component *m_owner;

public:
    QString IDNumber;
    QString HospitalNumber;
    PatientInfo Patient;
    QDateTime AdmissionDate;
    QDateTime DischargeDate;
    QDateTime BillingDate;
    QString RateType;
    AccountInfo Account;
    DoctorInfo Doctor1;
    DoctorInfo Doctor2;
    DoctorInfo Doctor3;
    HistoryInfo OPDHistory;
};

struct PatientClassInfo
{
    explicit PatientClassInfo(const Component *owner) : clsOutPatient(owner) { }
    OutPatientInfo clsOutPatient;
};

// The patient search: one current patient, admission, out-patient visit and room. A validation
// that succeeds replaces the current one whole; one that fails leaves it empty, so no value of
// another patient stays behind.
class clsPatientSearch : public Component
{
public:
    clsPatientSearch();

    // By hospital number alone, or by last name, first name and (when given) middle name: true
    // when exactly one patient is identified.
    bool ValidatePatient(const QString &hospitalNumberOrLastName,
                         const QString &firstName = QString(),
                         const QString &middleName = QString());
    bool ValidateAdmission(const QString &idNumber);
    bool ValidateRoom(const QString &roomId);

    PatientInfo PatientMaster;
    AdmissionInfo Admission;
    PatientClassInfo PatientClass;
    RoomInfo Room;
};

} // namespace components::PatientFinderLib
