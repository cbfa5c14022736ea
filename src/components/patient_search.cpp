/*
 * Loads patients, admissions, out-patient visits and rooms by number into record objects, for a
 * search object that holds one of each. The patient, admission and visit records keep a pointer to
 * that object and take its connection from there at each load. An admission or visit reads its own
 * row, then the patient and account it points to, then doctors and history. These loads build a
 * fresh record and assign it over the old one at the end, so a failed look-up blanks the record
 * and a throwing query leaves it unchanged.
 */
#include "components/patient_search.h"

#include "platform/data/connection.h"

namespace components::PatientFinderLib {

namespace {

// Columns are read by name and only when the table has them (Recordset::optionalText), so a
// site whose tables carry more (blood type, address parts, diagnoses, per-department flags)
// shows them, and one that does not leaves them empty.
QDateTime dateTime(const data::Recordset &rs, const char *name)
{
    const QString column = QString::fromLatin1(name);
    // Without a row or the column the answer is a null date-time, not an error.
    if (rs.eof() || !rs.hasField(column))
        return QDateTime();
    const QVariant value = rs.field(column);
    if (!value.isValid())
        return QDateTime();
    QDateTime when = value.toDateTime();
    if (!when.isValid() && value.toDate().isValid())
        when = value.toDate().startOfDay();
    return when;
}

// The first of two columns that holds text.
QString firstText(const data::Recordset &rs, const char *preferred, const char *fallback)
{
    const QString value = rs.optionalText(QLatin1String(preferred));
    return value.trimmed().isEmpty() ? rs.optionalText(QLatin1String(fallback)) : value;
}

bool hasColumn(const data::Recordset &rs, const char *name)
{
    // False as well when there is no row, which sends the department flags to their fallback.
    return !rs.eof() && rs.hasField(QString::fromLatin1(name));
}

// SELECT * brings whatever columns the table has; naming one that a site's table lacks would make
// the query fail. The value is bound, while table and key go into the text because a placeholder
// cannot stand for a name.
data::Recordset byKey(data::Connection &c, const QString &table, const QString &key,
                      const QString &value)
{
    // Table and key names are fixed texts of this file.
    return c.open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {value});
}

// The row whose key column holds value; no row without a connection or a value.
data::Recordset rowByKey(data::Connection *c, const QString &table, const QString &key,
                         const QString &value)
{
    // The empty recordset reads as end of data, so callers need only one test for no connection,
    // no key and no match.
    return c && !value.isEmpty() ? byKey(*c, table, key, value) : data::Recordset();
}

QString civilStatusDescription(const QString &code)
{
    const QString c = code.trimmed().toUpper();
    if (c == QLatin1String("S"))
        return QStringLiteral("SINGLE");
    if (c == QLatin1String("M"))
        return QStringLiteral("MARRIED");
    if (c == QLatin1String("W"))
        return QStringLiteral("WIDOWED");
    if (c == QLatin1String("X") || c == QLatin1String("L"))
        return QStringLiteral("SEPARATED");
    // An unknown code becomes its own description, trimmed and in capitals: "d " gives "D".
    return c;
}

QString yearsBetween(const QDate &birth, const QDate &at)
{
    if (!birth.isValid() || !at.isValid())
        return QString();
    // Whole years only: from 29 February 2000 to 28 February 2001 the difference is 1, but the day
    // has not been reached, so the result is 0; from 1 March it is 1.
    int years = at.year() - birth.year();
    if (at.month() < birth.month() || (at.month() == birth.month() && at.day() < birth.day()))
        --years;
    return QString::number(qMax(0, years));
}

DoctorInfo loadDoctor(data::Connection &c, const QString &code)
{
    DoctorInfo doctor;
    doctor.Code = code.trimmed();
    if (doctor.Code.isEmpty())
        return doctor;
    data::Recordset rs = byKey(c, QStringLiteral("BUILD_FILE..tbCoDoctor"),
                               QStringLiteral("DoctorID"), doctor.Code);
    doctor.Lastname = rs.optionalText(QStringLiteral("LastName"));
    doctor.FirstName = rs.optionalText(QStringLiteral("FirstName"));
    doctor.MiddleName = rs.optionalText(QStringLiteral("MiddleName"));
    // An unknown code keeps Code and leaves the name empty instead of showing a lone comma.
    if (!rs.eof())
        doctor.CompleteName = (doctor.Lastname + QStringLiteral(", ") + doctor.FirstName
                               + QLatin1Char(' ') + doctor.MiddleName)
                                  .trimmed();
    return doctor;
}

AccountInfo loadAccount(data::Connection &c, const QString &accountNumber,
                        const QString &hospitalNumber)
{
    AccountInfo account;
    // A missing account number falls back to the hospital number: with hospital number 1234 and no
    // account, AccountNumber becomes 1234, equals the hospital number and is named PERSONAL
    // without a query. Only a different number is looked up as a company.
    account.AccountNumber = accountNumber.isEmpty() ? hospitalNumber : accountNumber;
    if (account.AccountNumber == hospitalNumber) {
        account.Company = QStringLiteral("PERSONAL");
        return account;
    }
    data::Recordset rs = byKey(c, QStringLiteral("BUILD_FILE..tbCoCompany"),
                               QStringLiteral("AccountNum"), account.AccountNumber);
    account.Company = rs.optionalText(QStringLiteral("Company"));
    return account;
}

RoomInfo loadRoom(data::Connection &c, const QString &roomId, bool *found = nullptr)
{
    RoomInfo room;
    room.RoomID = roomId.trimmed();
    data::Recordset rs = c.open(
        QStringLiteral("SELECT r.RoomID, r.RoomClassID, r.RoomRate, r.StationID, s.Station, "
                       "k.Description AS ClassDescription FROM BUILD_FILE..tbCoRoom r "
                       "LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID "
                       "LEFT JOIN BUILD_FILE..tbCoRoomClass k ON k.RoomClassID = r.RoomClassID "
                       "WHERE r.RoomID = ?"),
        {room.RoomID});
    // Reported apart from the room, since an unknown room still comes back with the RoomID that
    // was asked for.
    if (found)
        *found = !rs.eof();
    if (rs.eof())
        return room;
    room.RoomID = rs.optionalText(QStringLiteral("RoomID"));
    room.RoomClassID = rs.optionalText(QStringLiteral("RoomClassID"));
    room.RoomRate = rs.field(QStringLiteral("RoomRate")).toDouble();
    room.Station = {rs.optionalText(QStringLiteral("StationID")),
                    rs.optionalText(QStringLiteral("Station"))};
    room.Accomodation = {room.RoomClassID, rs.optionalText(QStringLiteral("ClassDescription"))};
    return room;
}

HistoryInfo loadHistory(data::Connection &c, const QString &table, const QString &idNumber)
{
    data::Recordset rs = byKey(c, table, QStringLiteral("IDNum"), idNumber);
    HistoryInfo history;
    history.AdmittingDiagnosis = rs.optionalText(QStringLiteral("ADMDiagnosis"));
    history.AdmittingImpression = rs.optionalText(QStringLiteral("AdmittingImpression"));
    history.ChiefComplaint = rs.optionalText(QStringLiteral("ChiefComplaint"));
    history.FinalDiagnosis = rs.optionalText(QStringLiteral("FinalDiagnosis"));
    history.Procedures = rs.optionalText(QStringLiteral("Procedures"));
    history.Diagnosis1 = {rs.optionalText(QStringLiteral("Diagnosis1Code")),
                          rs.optionalText(QStringLiteral("Diagnosis1"))};
    if (history.AdmittingDiagnosis.isEmpty())
        history.AdmittingDiagnosis = rs.optionalText(QStringLiteral("Diagnosis"));
    return history;
}

// The columns an admission and an out-patient visit share, with the patient and the account
// they point to.
template<class Visit> void readVisit(Visit &visit, const data::Recordset &rs, data::Connection &c)
{
    visit.IDNumber = rs.optionalText(QStringLiteral("IDNum"));
    visit.HospitalNumber = rs.optionalText(QStringLiteral("HospNum"));
    visit.AdmissionDate = dateTime(rs, "AdmDate");
    visit.DischargeDate = dateTime(rs, "DcrDate");
    visit.BillingDate = dateTime(rs, "BillingDate");
    // HospitalNumber must be read before this point, since both the patient look-up and the
    // account's PERSONAL test use it.
    visit.Patient.LoadPatient(visit.HospitalNumber);
    // The account comes from the visit's own row and can differ from the one in the patient's
    // master record.
    visit.Account
        = loadAccount(c, rs.optionalText(QStringLiteral("AccountNum")), visit.HospitalNumber);
}

} // namespace

QString AddressInfo::CompleteAddress() const
{
    QStringList parts;
    // Blank parts are left out together with their comma: a street, no barangay, a town and a
    // province give three parts and two commas.
    for (const QString &part : {HouseStreet, Barangay, Town, Province}) {
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    }
    return parts.join(QStringLiteral(", "));
}

// --- Patient ---------------------------------------------------------------------------------

bool PatientInfo::LoadPatient(const QString &hospitalNumber)
{
    // Made with the same owner, or the record would lose its connection once fresh is assigned
    // over it.
    PatientInfo fresh(m_owner);
    data::Connection *c = m_owner ? m_owner->connection() : nullptr;
    const QString key = hospitalNumber.trimmed();
    const data::Recordset rs
        = rowByKey(c, QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("HospNum"), key);
    // This also catches a null connection, so c can be dereferenced after it.
    if (rs.eof()) {
        *this = fresh;
        return false;
    }
    fresh.HospitalNumber = rs.optionalText(QStringLiteral("HospNum"));
    fresh.Lastname = rs.optionalText(QStringLiteral("LastName"));
    fresh.FirstName = rs.optionalText(QStringLiteral("FirstName"));
    fresh.MiddleName = rs.optionalText(QStringLiteral("MiddleName"));
    fresh.Sex = rs.optionalText(QStringLiteral("Sex"));
    fresh.BirthDate = dateTime(rs, "BirthDate").date();
    fresh.BloodType = rs.optionalText(QStringLiteral("BloodType"));
    fresh.BirthPlace = rs.optionalText(QStringLiteral("BirthPlace"));
    fresh.CivilStatus.Code = rs.optionalText(QStringLiteral("CivilStatus"));
    fresh.CivilStatus.Description = civilStatusDescription(fresh.CivilStatus.Code);
    // Older records keep the street and town in the one-line Address and City columns.
    fresh.Address.HouseStreet = firstText(rs, "HouseStreet", "Address");
    fresh.Address.Barangay = rs.optionalText(QStringLiteral("Barangay"));
    fresh.Address.Town = firstText(rs, "Town", "City");
    fresh.Address.Province = rs.optionalText(QStringLiteral("Province"));
    fresh.Nationality.Description = rs.optionalText(QStringLiteral("Nationality"));
    fresh.Religion.Description = rs.optionalText(QStringLiteral("Religion"));
    fresh.Spouse.SpouseName = rs.optionalText(QStringLiteral("SpouseName"));
    fresh.Father.FatherName = rs.optionalText(QStringLiteral("FatherName"));
    fresh.Mother.MotherName = rs.optionalText(QStringLiteral("MotherName"));
    fresh.Account
        = loadAccount(*c, rs.optionalText(QStringLiteral("AccountNum")), fresh.HospitalNumber);
    *this = fresh;
    return true;
}

// Repeats the load with the number now held. If the row has gone the record ends up blank, number
// included, and a further call finds nothing.
void PatientInfo::Refresh()
{
    LoadPatient(HospitalNumber);
}

QString PatientInfo::Age(const QDate &at) const
{
    return yearsBetween(BirthDate, at);
}

// --- Admission -------------------------------------------------------------------------------

bool AdmissionInfo::load(const QString &idNumber)
{
    AdmissionInfo fresh(m_owner);
    data::Connection *c = m_owner ? m_owner->connection() : nullptr;
    const QString key = idNumber.trimmed();
    const data::Recordset rs
        = rowByKey(c, QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("IDNum"), key);
    if (rs.eof()) {
        *this = fresh;
        return false;
    }
    // Comes first because the age needs the patient's birth date and the admission date it reads.
    readVisit(fresh, rs, *c);
    // The age at admission, not today's; it stays empty if either date is missing.
    fresh.Age = yearsBetween(fresh.Patient.BirthDate, fresh.AdmissionDate.date());
    fresh.Room = loadRoom(*c, rs.optionalText(QStringLiteral("RoomID")));
    fresh.AttendingDoctor1 = loadDoctor(*c, rs.optionalText(QStringLiteral("AttendingDr1")));
    fresh.AttendingDoctor2 = loadDoctor(*c, rs.optionalText(QStringLiteral("AttendingDr2")));
    fresh.AttendingDoctor3 = loadDoctor(*c, rs.optionalText(QStringLiteral("AttendingDr3")));
    fresh.AdmittingDoctor = loadDoctor(*c, rs.optionalText(QStringLiteral("AdmittingDr")));
    fresh.History = loadHistory(*c, QStringLiteral("PATIENT_DATA..tbPatientHistory"), key);
    fresh.HowAdmitted.Description = rs.optionalText(QStringLiteral("HowAdmitted"));

    // A department flag of the second admission record decides where the site keeps one; else
    // the admission's cash-basis mark stands for every department.
    const bool cashBasis = rs.field(QStringLiteral("CashBasis")).toInt() != 0;
    data::Recordset second
        = byKey(*c, QStringLiteral("PATIENT_DATA..tbPatient2"), QStringLiteral("IDNum"), key);
    // Pairs each column with the member it sets, so one loop applies the same rule to all of them.
    const std::pair<const char *, bool AdmissionInfo::*> flags[]
        = {{"OkeyLab", &AdmissionInfo::OkeyLab},     {"OkeyXray", &AdmissionInfo::OkeyXray},
           {"OkeyUltra", &AdmissionInfo::OkeyUltra}, {"OkeyPH", &AdmissionInfo::OkeyPH},
           {"OkeyCS", &AdmissionInfo::OkeyCS},       {"OkeyCT", &AdmissionInfo::OkeyCT},
           {"OkeyPT", &AdmissionInfo::OkeyPT},       {"OkeyHS", &AdmissionInfo::OkeyHS},
           {"OkeyRTS", &AdmissionInfo::OkeyRTS},     {"OkeyAU", &AdmissionInfo::OkeyAU},
           {"OkeyNU", &AdmissionInfo::OkeyNU}};
    // With CashBasis 1, a department whose column is missing gets false, one whose column is Null
    // or 1 gets true, and one holding 0 gets false. With CashBasis 0 a missing column gives true,
    // while a stored 0 still gives false.
    for (const auto &[column, member] : flags)
        // A Null flag counts as on: only a flag set off puts the department on cash basis.
        fresh.*member = hasColumn(second, column) ? second.isNull(QString::fromLatin1(column))
                || second.field(QString::fromLatin1(column)).toInt() != 0
                                                  : !cashBasis;
    *this = fresh;
    return true;
}

void AdmissionInfo::Refresh()
{
    load(IDNumber);
}

// Discharges an admission that is still open and reloads the record to show it. The three unnamed
// arguments are accepted and ignored.
bool AdmissionInfo::DischargePatient(const QString &idNumber, const QString &dischargeDateTime,
                                     const QString &resultId, const QString &dispositionId,
                                     const QString &, const QString &, const QString &)
{
    data::Connection *c = m_owner ? m_owner->connection() : nullptr;
    // The text must fit this pattern, as in "03/05/2024 02:30:00 PM" for 5 March; anything else
    // gives an invalid time and no update.
    const QDateTime when = QDateTime::fromString(dischargeDateTime.trimmed(),
                                                 QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!c || !when.isValid())
        return false;
    // The DcrDate IS NULL condition keeps an earlier discharge from being overwritten: a second
    // call changes 0 rows and returns false.
    const int rows = c->execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, DispositionID = ?, "
                       "ResultID = ? WHERE IDNum = ? AND DcrDate IS NULL"),
        {when, dispositionId.trimmed(), resultId.trimmed(), idNumber.trimmed()});
    // Reloads after a change, and also when nothing changed but this admission is the one loaded,
    // so that the record shows what the table now holds. A failed call for some other number
    // leaves the loaded admission alone.
    if (IDNumber == idNumber.trimmed() || rows > 0)
        load(idNumber);
    return rows > 0;
}

// --- Out-patient visit -------------------------------------------------------------------------

bool OutPatientInfo::OpenOutPatient(const QString &idNumber, const QString &hospitalNumber)
{
    OutPatientInfo fresh(m_owner);
    data::Connection *c = m_owner ? m_owner->connection() : nullptr;
    const QString key = idNumber.trimmed();
    const QString hospital = hospitalNumber.trimmed();
    const data::Recordset rs
        = rowByKey(c, QStringLiteral("PATIENT_DATA..tbOutPatient"), QStringLiteral("IDNum"), key);
    // A hospital number, when given, must match the visit's own; a visit of another patient is
    // treated as not found. With an empty one the visit number is enough.
    if (rs.eof()
        || (!hospital.isEmpty() && rs.optionalText(QStringLiteral("HospNum")) != hospital)) {
        *this = fresh;
        return false;
    }
    readVisit(fresh, rs, *c);
    fresh.RateType = rs.optionalText(QStringLiteral("RateType"));
    fresh.Doctor1 = loadDoctor(*c, rs.optionalText(QStringLiteral("DoctorID1")));
    fresh.Doctor2 = loadDoctor(*c, rs.optionalText(QStringLiteral("DoctorID2")));
    fresh.Doctor3 = loadDoctor(*c, rs.optionalText(QStringLiteral("DoctorID3")));
    fresh.OPDHistory = loadHistory(*c, QStringLiteral("PATIENT_DATA..tbOutpatientHistory"), key);
    fresh.OPDHistory.HowAdmitted.Description = rs.optionalText(QStringLiteral("HowAdmitted"));
    *this = fresh;
    return true;
}

void OutPatientInfo::Refresh()
{
    // Passing both numbers repeats the check that the visit still belongs to the same patient.
    OpenOutPatient(IDNumber, HospitalNumber);
}

// --- The search --------------------------------------------------------------------------------

clsPatientSearch::clsPatientSearch() : PatientMaster(this), Admission(this), PatientClass(this) { }

// Finds one patient in two ways. With both name arguments blank the first argument is a hospital
// number; otherwise it is a last name, matched together with the first name.
bool clsPatientSearch::ValidatePatient(const QString &hospitalNumberOrLastName,
                                       const QString &firstName, const QString &middleName)
{
    if (firstName.trimmed().isEmpty() && middleName.trimmed().isEmpty())
        return PatientMaster.LoadPatient(hospitalNumberOrLastName);
    data::Connection *c = connection();
    if (!c) {
        PatientMaster = PatientInfo(this);
        return false;
    }
    QString sql = QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster "
                                 "WHERE LastName = ? AND FirstName = ?");
    data::Params params {hospitalNumberOrLastName.trimmed(), firstName.trimmed()};
    if (!middleName.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND MiddleName = ?");
        params << middleName.trimmed();
    }
    data::Recordset rs = c->open(sql, params);
    // Two patients of the same name are as much a failure as none: nothing is chosen for the
    // caller.
    if (rs.recordCount() != 1) {
        PatientMaster = PatientInfo(this);
        return false;
    }
    return PatientMaster.LoadPatient(rs.field(0).toString());
}

bool clsPatientSearch::ValidateAdmission(const QString &idNumber)
{
    return Admission.load(idNumber);
}

bool clsPatientSearch::ValidateRoom(const QString &roomId)
{
    data::Connection *c = connection();
    bool found = false;
    Room = c && !roomId.trimmed().isEmpty() ? loadRoom(*c, roomId, &found) : RoomInfo();
    // Drops the RoomID that loadRoom keeps for an unknown room, so a failed check leaves nothing
    // of it.
    if (!found)
        Room = RoomInfo();
    return found;
}

} // namespace components::PatientFinderLib
