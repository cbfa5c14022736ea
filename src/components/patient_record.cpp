/*
 * Fills the Patient properties for one admission or out-patient visit. The number's last letter
 * picks one of two queries, which return the same column names so that one block of code can read
 * either result. The properties are blanked first and set only from a found row; without a
 * connection or a row the answer is false.
 */
#include "components/other_components.h"
#include "platform/data/connection.h"

#include <QDate>

namespace components::PatientRecLib {

namespace {

QString ageText(const QDate &birth, const QDate &today)
{
    if (!birth.isValid())
        return {};
    // The year difference is one too high until the birthday: born 15 June 2000, the age on 14
    // June 2024 is 24 - 1 = 23, and 24 a day later.
    int years = today.year() - birth.year();
    if (today.month() < birth.month()
        || (today.month() == birth.month() && today.day() < birth.day()))
        --years;
    // A birth date in the future gives 0, not a negative age.
    return QString::number(std::max(years, 0));
}

} // namespace

bool Patient::LoadInfo(const QString &idNum)
{
    for (QString *value : {&AdmissionNumber, &HospitalNumber, &PatientName, &Doctor, &RoomNumber,
                           &Room, &StationID, &Station, &Age, &Sex})
        value->clear();
    data::Connection *db = connection();
    if (!db)
        return false;
    const QString id = idNum.trimmed();
    // Tested on the trimmed number, and a small b counts as well.
    const bool visit = id.endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
    // An admission has its room (and the room's station); a visit is seen at its station.
    const QString sql = visit
        ? QStringLiteral("SELECT A.IDNum, A.HospNum, M.LastName, M.FirstName, M.MiddleName, "
                         "M.Sex, M.BirthDate, 'OPD/ER' AS RoomID, '' AS RoomClass, "
                         "A.StationID, S.Station, D.LastName AS DrLast, D.FirstName AS DrFirst "
                         "FROM PATIENT_DATA..tbOutPatient A "
                         "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = A.HospNum "
                         "LEFT JOIN BUILD_FILE..tbCoStation S ON S.StationID = A.StationID "
                         "LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = A.DoctorID1 "
                         "WHERE A.IDNum = ?")
        : QStringLiteral("SELECT A.IDNum, A.HospNum, M.LastName, M.FirstName, M.MiddleName, "
                         "M.Sex, M.BirthDate, A.RoomID, C.Description AS RoomClass, "
                         "R.StationID, S.Station, D.LastName AS DrLast, D.FirstName AS DrFirst "
                         "FROM PATIENT_DATA..tbPatient A "
                         "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = A.HospNum "
                         "LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = A.RoomID "
                         "LEFT JOIN BUILD_FILE..tbCoRoomClass C ON C.RoomClassID = R.RoomClassID "
                         "LEFT JOIN BUILD_FILE..tbCoStation S ON S.StationID = R.StationID "
                         "LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = A.AttendingDr1 "
                         "WHERE A.IDNum = ?");
    // The patient master is an inner join, so a number without a master row is not found; a
    // missing room, station or doctor only leaves its columns empty.
    const data::Recordset row = db->open(sql, {id});
    if (row.eof())
        return false;
    AdmissionNumber = row.text(QStringLiteral("IDNum"));
    HospitalNumber = row.text(QStringLiteral("HospNum"));
    PatientName
        = QStringLiteral("%1, %2 %3")
              .arg(row.text(QStringLiteral("LastName")), row.text(QStringLiteral("FirstName")),
                   row.text(QStringLiteral("MiddleName")))
              .trimmed();
    const QString drLast = row.text(QStringLiteral("DrLast"));
    // Without this test a missing doctor would show as a lone comma.
    Doctor = drLast.isEmpty()
        ? QString()
        : QStringLiteral("%1, %2").arg(drLast, row.text(QStringLiteral("DrFirst"))).trimmed();
    RoomNumber = row.text(QStringLiteral("RoomID"));
    Room = row.text(QStringLiteral("RoomClass"));
    StationID = row.text(QStringLiteral("StationID"));
    Station = row.text(QStringLiteral("Station"));
    // Counted to today, so it can exceed the age at admission.
    Age = ageText(row.field(QStringLiteral("BirthDate")).toDate(), QDate::currentDate());
    // A code other than F or M is shown as stored.
    Sex = row.text(QStringLiteral("Sex")) == u"F" ? QStringLiteral("FEMALE")
        : row.text(QStringLiteral("Sex")) == u"M" ? QStringLiteral("MALE")
                                                  : row.text(QStringLiteral("Sex"));
    return true;
}

} // namespace components::PatientRecLib
