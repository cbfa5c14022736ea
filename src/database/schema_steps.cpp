// Every change to a table after its database's first schema (version 1, schema/<db>.sql), oldest
// first, numbered per database from 2. A step that has shipped is never edited or removed: a
// correction is a new step. How to add one: "Changing a table" in docs/database.md.
#include "database/schema_upgrade.h"

#include <utility>

namespace database {

namespace {

// The SQL of a time written alone ("hh:mm:ss AM/PM") put on `day` as a date-time; any other
// value of `column` stays as it is.
QString timeOnDay(const QString &column, const QString &day)
{
    const QString t = QStringLiteral("trim(%1)").arg(column);
    return QStringLiteral("CASE WHEN %1 GLOB '[0-9][0-9]:[0-9][0-9]:[0-9][0-9] [AaPp][Mm]' AND "
                          "date(%2) IS NOT NULL THEN date(%2) || ' ' || substr('0' || "
                          "(CAST(substr(%1, 1, 2) AS INTEGER) % 12 + CASE upper(substr(%1, 10, 1)) "
                          "WHEN 'P' THEN 12 ELSE 0 END), -2) || substr(%1, 3, 6) ELSE %3 END")
        .arg(t, day, column);
}

QString chartTimesAsDateTimes()
{
    QString script;
    for (const char *date :
         {"OperationDateEnd", "AnesthesiaDate", "CuttingDate", "ClosingDate", "AnesDoneDate",
          "SpecimenInDate", "SpecimenOutDate", "Menarche", "LMP"})
        script += QStringLiteral("UPDATE STATION.tbDRChart SET %1 = %1 || ' 00:00:00' WHERE %1 "
                                 "GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]';")
                      .arg(QLatin1String(date));
    const std::pair<const char *, const char *> timesAndDays[]
        = {{"AnesthesiaTime", "AnesthesiaDate"},  {"OperationTime", "OperationDate"},
           {"OperationTime1", "CuttingDate"},     {"OperationTime2", "ClosingDate"},
           {"AnesthesiaEndTime", "AnesDoneDate"}, {"SpecimenInTime", "SpecimenInDate"},
           {"SpecimenOutTime", "SpecimenOutDate"}};
    for (const auto &[time, day] : timesAndDays) {
        const QString column = QLatin1String(time);
        const QString text = column + QStringLiteral("Text");
        script
            += QStringLiteral("ALTER TABLE STATION.tbDRChart RENAME COLUMN %1 TO %2;"
                              "ALTER TABLE STATION.tbDRChart ADD COLUMN %1 DATETIME;"
                              "UPDATE STATION.tbDRChart SET %1 = %3 WHERE trim(%2) <> '';"
                              "ALTER TABLE STATION.tbDRChart DROP COLUMN %2;")
                   .arg(column, text,
                        timeOnDay(
                            text,
                            QStringLiteral("COALESCE(%1, OperationDate)").arg(QLatin1String(day))));
    }
    for (const char *time : {"Babyout", "PlacentaOut", "TimeOfInduction"})
        script += QStringLiteral("UPDATE STATION.tbDRChart SET %1 = %2;")
                      .arg(QLatin1String(time),
                           timeOnDay(QLatin1String(time), QStringLiteral("OperationDate")));
    return script;
}

// --- the operation record's times, as every save and the demo wrote them (step STATION 9) ---

// SQL: `text` ("h:mm:ss AM/PM", the hour with one digit or two) as "HH:MM:SS"; Null for any
// other text.
QString clockTime(const QString &text)
{
    return QStringLiteral(
               "CASE WHEN (%1 GLOB '[0-9]:[0-5][0-9]:[0-5][0-9] [AaPp][Mm]' OR %1 GLOB "
               "'[01][0-9]:[0-5][0-9]:[0-5][0-9] [AaPp][Mm]') AND CAST(substr(%1, 1, "
               "instr(%1, ':') - 1) AS INTEGER) <= 12 THEN substr('0' || (CAST(substr(%1, 1, "
               "instr(%1, ':') - 1) AS INTEGER) % 12 + CASE upper(substr(%1, -2, 1)) WHEN 'P' "
               "THEN 12 ELSE 0 END), -2) || substr(%1, instr(%1, ':'), 6) END")
        .arg(text);
}

// SQL: `value` (trimmed) in the stored date-time form "yyyy-mm-dd hh:mm:ss".
QString storedForm(const QString &value)
{
    return QStringLiteral("%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] "
                          "[0-9][0-9]:[0-9][0-9]:[0-9][0-9]*'")
        .arg(value);
}

// One time column of the record brought to a date-time on its own day, as a statement. What the
// program wrote there: a time alone ("hh:mm:ss AM/PM" by the one-column updates, "h:mm:ss AM/PM"
// with a one-digit hour as the pickers show it), a date and time ("M/d/yyyy h:mm:ss AM/PM", the
// demo's and the chart's form) and the stored form, which the save's procedure put on the
// operation's date whatever day the time lay on. A time with a date of its own (a date in the
// text, or a stored date-time on another day than the operation's) keeps it. A time without one
// lies on its date column's day when that holds a date; else it follows `previous`, the time
// before it in the record's order: on that one's day, or on the next when it is earlier than
// that one (the operation went on past midnight); else on the operation's day. Anything else
// (a free text, an empty one) stays as it was.
QString timeOnItsDay(const char *column, const char *dayColumn, const QString &previous)
{
    const QString level0
        = QStringLiteral("SELECT trim(%1) AS v, %2 AS ownDay, %3 AS prev, "
                         "date(OperationDate) AS opDay")
              .arg(QLatin1String(column),
                   dayColumn ? QStringLiteral("date(%1)").arg(QLatin1String(dayColumn))
                             : QStringLiteral("NULL"),
                   previous.isEmpty() ? QStringLiteral("NULL") : previous);
    // The date part of a dated text, "M/d/yyyy", and its time part.
    const QString level1
        = QStringLiteral(
              "SELECT *, CASE WHEN instr(v, ' ') > 0 THEN substr(v, 1, instr(v, ' ') - 1) "
              "END AS dp, substr(v, instr(v, ' ') + 1) AS tp FROM (%1)")
              .arg(level0);
    const QString level2
        = QStringLiteral("SELECT *, CASE WHEN dp GLOB '[0-9]*/[0-9]*/[0-9][0-9][0-9][0-9]' AND "
                         "NOT dp GLOB '*[^0-9/]*' AND length(dp) <= 10 THEN CAST(substr(dp, 1, "
                         "instr(dp, '/') - 1) AS INTEGER) END AS m, substr(dp, instr(dp, '/') + 1) "
                         "AS r FROM (%1)")
              .arg(level1);
    const QString level3
        = QStringLiteral("SELECT *, printf('%04d-%02d-%02d', CAST(substr(r, instr(r, '/') + 1) AS "
                         "INTEGER), m, CAST(substr(r, 1, instr(r, '/') - 1) AS INTEGER)) AS ymd "
                         "FROM (%1)")
              .arg(level2);
    const QString level4
        = QStringLiteral("SELECT *, CASE WHEN m IS NOT NULL AND date(ymd) = ymd "
                         "THEN ymd END AS dated, %1 AS alone, %2 AS dayClock "
                         "FROM (%3)")
              .arg(clockTime(QStringLiteral("v")), clockTime(QStringLiteral("tp")), level3);
    const QString level5
        = QStringLiteral(
              "SELECT CASE WHEN %1 AND substr(v, 1, 10) IS NOT opDay THEN v WHEN dated "
              "IS NOT NULL AND dayClock IS NOT NULL THEN dated || ' ' || dayClock END AS "
              "own, CASE WHEN %1 AND substr(v, 1, 10) = opDay THEN substr(v, 12) ELSE "
              "alone END AS clock, ownDay, prev, opDay FROM (%2)")
              .arg(storedForm(QStringLiteral("v")), level4);
    return QStringLiteral(
               "UPDATE STATION.tbDRChart SET %1 = (SELECT CASE WHEN own IS NOT NULL THEN own WHEN "
               "clock IS NULL THEN %1 WHEN ownDay IS NOT NULL THEN ownDay || ' ' || clock WHEN "
               "prev IS NOT NULL THEN CASE WHEN date(prev) || ' ' || clock < prev THEN date(prev, "
               "'+1 day') ELSE date(prev) END || ' ' || clock WHEN opDay IS NOT NULL THEN opDay "
               "|| ' ' || clock ELSE %1 END FROM (%2)) WHERE trim(%1) <> '';")
        .arg(QLatin1String(column), level5);
}

// SQL: the last of `columns` that holds a stored date-time (Null when none does).
QString lastPoint(std::initializer_list<const char *> columns)
{
    QStringList points;
    for (const char *column : columns)
        points.prepend(QStringLiteral("CASE WHEN %1 THEN %2 END")
                           .arg(storedForm(QLatin1String(column)), QLatin1String(column)));
    return points.size() == 1
        ? points.first()
        : QStringLiteral("COALESCE(%1)").arg(points.join(QStringLiteral(", ")));
}

// The record's own order: Time In, anaesthesia, cutting, closing, anaesthesia done (then Time
// Out, stored with its Date Out); specimen in, specimen out. Each column is converted after the
// ones before it, so a time follows the one before it as converted.
QString chartTimesOnTheirDays()
{
    QString script;
    script += timeOnItsDay("AnesthesiaTime", "AnesthesiaDate", lastPoint({"PatientIn"}));
    script += timeOnItsDay("OperationTime1", "CuttingDate",
                           lastPoint({"PatientIn", "AnesthesiaTime"}));
    script += timeOnItsDay("OperationTime2", "ClosingDate",
                           lastPoint({"PatientIn", "AnesthesiaTime", "OperationTime1"}));
    script += timeOnItsDay(
        "AnesthesiaEndTime", "AnesDoneDate",
        lastPoint({"PatientIn", "AnesthesiaTime", "OperationTime1", "OperationTime2"}));
    script += timeOnItsDay("SpecimenInTime", "SpecimenInDate", QString());
    script += timeOnItsDay("SpecimenOutTime", "SpecimenOutDate", lastPoint({"SpecimenInTime"}));
    script += timeOnItsDay("OperationTime", "OperationDate", QString());
    for (const char *time : {"Babyout", "PlacentaOut", "TimeOfInduction"})
        script += timeOnItsDay(time, nullptr, QString());
    return script;
}

} // namespace

const QList<SchemaStep> &schemaSteps()
{
    static const QList<SchemaStep> steps = {
        // {QStringLiteral("PATIENT_DATA"), 2,
        //  QStringLiteral("ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN ...;")},
        // The delivery record keeps every value its save sends: hospital number, age, room, the
        // five Caesarean markers and the posted procedure.
        {QStringLiteral("STATION"), 2,
         QStringLiteral(
             "ALTER TABLE STATION.tbDRMasterFile ADD COLUMN HospNum VARCHAR(15) COLLATE TSQL;"
             "ALTER TABLE STATION.tbDRMasterFile ADD COLUMN Age VARCHAR(10) COLLATE TSQL;"
             "ALTER TABLE STATION.tbDRMasterFile ADD COLUMN RoomID VARCHAR(10) COLLATE TSQL;"
             "ALTER TABLE STATION.tbDRMasterFile ADD COLUMN Marker1 VARCHAR(1) COLLATE TSQL;"
             "ALTER TABLE STATION.tbDRMasterFile ADD COLUMN Marker2 VARCHAR(1) COLLATE TSQL;"
             "ALTER TABLE STATION.tbDRMasterFile ADD COLUMN Marker3 VARCHAR(1) COLLATE TSQL;"
             "ALTER TABLE STATION.tbDRMasterFile ADD COLUMN Marker4 VARCHAR(1) COLLATE TSQL;"
             "ALTER TABLE STATION.tbDRMasterFile ADD COLUMN Marker5 VARCHAR(1) COLLATE TSQL;"
             "ALTER TABLE STATION.tbDRMasterFile ADD COLUMN ProcedureID VARCHAR(20) COLLATE "
             "TSQL;")},
        // One specimen catalogue under the names the laboratory dialogs read: the rows of
        // tbCoSpecimen / tbCoLabExamSpecimen move to tbcoLabSpecimen / tbcoLabSpecimenExam (made
        // by the schema file). A new folder has the first pair only for this step.
        {QStringLiteral("BUILD_FILE"), 2,
         QStringLiteral(
             "CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoSpecimen (SpecimenID VARCHAR(10) "
             "COLLATE TSQL NOT NULL PRIMARY KEY, Description VARCHAR(100) COLLATE TSQL);"
             "CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoLabExamSpecimen (LabExamID "
             "VARCHAR(20) COLLATE TSQL NOT NULL, SpecimenID VARCHAR(10) COLLATE TSQL NOT "
             "NULL, PRIMARY KEY (LabExamID, SpecimenID));"
             "INSERT INTO BUILD_FILE.tbcoLabSpecimen (SpecimenID, Specimen) "
             "SELECT SpecimenID, Description FROM BUILD_FILE.tbCoSpecimen;"
             "INSERT INTO BUILD_FILE.tbcoLabSpecimenExam (LabExamID, SpecimenID) "
             "SELECT LabExamID, SpecimenID FROM BUILD_FILE.tbCoLabExamSpecimen;"
             "DROP TABLE BUILD_FILE.tbCoLabExamSpecimen;"
             "DROP TABLE BUILD_FILE.tbCoSpecimen;")},
        // The workspace: per-department charging flags and the diet of the second admission
        // record (a flag on = the department may charge; admissions on cash basis start with
        // every flag off), the manner of admission of admissions and visits, the admitting
        // impression of admissions and the chief complaint of visits.
        {QStringLiteral("PATIENT_DATA"), 2,
         QStringLiteral(
             "ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN OkeyLab BIT DEFAULT 1;"
             "ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN OkeyXray BIT DEFAULT 1;"
             "ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN OkeyUltra BIT DEFAULT 1;"
             "ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN OkeyPH BIT DEFAULT 1;"
             "ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN OkeyCS BIT DEFAULT 1;"
             "ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN OkeyCT BIT DEFAULT 1;"
             "ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN OkeyPT BIT DEFAULT 1;"
             "ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN OkeyHS BIT DEFAULT 1;"
             "ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN OkeyRTS BIT DEFAULT 1;"
             "ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN OkeyAU BIT DEFAULT 1;"
             "ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN OkeyNU BIT DEFAULT 1;"
             "ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN DietID VARCHAR(10) COLLATE TSQL;"
             "UPDATE PATIENT_DATA.tbPatient2 SET OkeyLab = 0, OkeyXray = 0, OkeyUltra = 0, "
             "OkeyPH = 0, OkeyCS = 0, OkeyCT = 0, OkeyPT = 0, OkeyHS = 0, OkeyRTS = 0, "
             "OkeyAU = 0, OkeyNU = 0 WHERE IDNum IN (SELECT IDNum FROM "
             "PATIENT_DATA.tbPatient WHERE CashBasis = 1);"
             "ALTER TABLE PATIENT_DATA.tbPatient ADD COLUMN HowAdmitted VARCHAR(50) COLLATE TSQL;"
             "ALTER TABLE PATIENT_DATA.tbOutPatient ADD COLUMN HowAdmitted VARCHAR(50) COLLATE "
             "TSQL;"
             "ALTER TABLE PATIENT_DATA.tbPatientHistory ADD COLUMN AdmittingImpression "
             "VARCHAR(500) COLLATE TSQL;"
             "ALTER TABLE PATIENT_DATA.tbOutpatientHistory ADD COLUMN ChiefComplaint VARCHAR(500) "
             "COLLATE TSQL;")},
        // The operation records: a fixed-rate mark on other-revenue items (the surgical record's
        // WithClinicalOperationData) and the package of a relative-value-scale procedure (read by
        // the RVS code picker).
        {QStringLiteral("BUILD_FILE"), 3,
         QStringLiteral("ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN FixRate VARCHAR(1) "
                        "COLLATE TSQL;")},
        {QStringLiteral("MEDICARE"), 2,
         QStringLiteral("ALTER TABLE MEDICARE.tbMed_Procedures ADD COLUMN PackageID VARCHAR(10) "
                        "COLLATE TSQL;")},
        // The request entry window prices an exam by the patient's rate letter.
        {QStringLiteral("BUILD_FILE"), 4,
         QStringLiteral("ALTER TABLE BUILD_FILE.tbCoLabExam ADD COLUMN RateA MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoLabExam ADD COLUMN RateB MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoLabExam ADD COLUMN RateC MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoLabExam ADD COLUMN RateD MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoLabExam ADD COLUMN RateE MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoLabExam ADD COLUMN RateF MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoXrayExam ADD COLUMN RateA MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoXrayExam ADD COLUMN RateB MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoXrayExam ADD COLUMN RateC MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoXrayExam ADD COLUMN RateD MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoXrayExam ADD COLUMN RateE MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoXrayExam ADD COLUMN RateF MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoUltraExam ADD COLUMN RateA MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoUltraExam ADD COLUMN RateB MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoUltraExam ADD COLUMN RateC MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoUltraExam ADD COLUMN RateD MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoUltraExam ADD COLUMN RateE MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoUltraExam ADD COLUMN RateF MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateA MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateB MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateC MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateD MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateE MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateF MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateG MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateH MONEY;")},
        // The nursing record: the admitting diagnosis under the name the profile's statements
        // use, the profile's brief history and physical examination of an admission, and the
        // patient's nationality, religion and family names of the clinical summary.
        {QStringLiteral("PATIENT_DATA"), 3,
         QStringLiteral(
             "ALTER TABLE PATIENT_DATA.tbPatientHistory RENAME COLUMN AdmittingDiagnosis TO "
             "ADMDiagnosis;"
             "ALTER TABLE PATIENT_DATA.tbPatientHistory ADD COLUMN BriefHistory TEXT COLLATE "
             "TSQL;"
             "ALTER TABLE PATIENT_DATA.tbPatientHistory ADD COLUMN PhysicalExamination TEXT "
             "COLLATE TSQL;"
             "ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN Nationality VARCHAR(50) COLLATE TSQL;"
             "ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN Religion VARCHAR(50) COLLATE TSQL;"
             "ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN SpouseName VARCHAR(100) COLLATE TSQL;"
             "ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN FatherName VARCHAR(100) COLLATE TSQL;"
             "ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN MotherName VARCHAR(100) COLLATE "
             "TSQL;")},
        // The discharge: the result of the confinement beside its disposition, and the reason a
        // patient left against advice.
        {QStringLiteral("PATIENT_DATA"), 4,
         QStringLiteral("ALTER TABLE PATIENT_DATA.tbPatient ADD COLUMN ResultID VARCHAR(5) COLLATE "
                        "TSQL;"
                        "ALTER TABLE PATIENT_DATA.tbPatientHistory ADD COLUMN HAMAReason "
                        "VARCHAR(500) COLLATE TSQL;")},
        // The diet change and the room transfer: the diet remarks of the admission, the rate
        // the admission is billed at since its last transfer, and the rate and station of each
        // transfer.
        {QStringLiteral("PATIENT_DATA"), 5,
         QStringLiteral("ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN DietRemarks VARCHAR(500) "
                        "COLLATE TSQL;"
                        "ALTER TABLE PATIENT_DATA.tbPatient ADD COLUMN RoomRate MONEY;"
                        "ALTER TABLE PATIENT_DATA.tbRoomTransfer ADD COLUMN RoomRate MONEY;"
                        "ALTER TABLE PATIENT_DATA.tbRoomTransfer ADD COLUMN StationID VARCHAR(5) "
                        "COLLATE TSQL;")},
        // The diet catalogue's remarks, offered with a picked diet.
        {QStringLiteral("BUILD_FILE"), 5,
         QStringLiteral("ALTER TABLE BUILD_FILE.tbCoDiet ADD COLUMN Remarks VARCHAR(500) COLLATE "
                        "TSQL;")},
        // The discharge order keeps every value its send passes (bill-up-to and operation dates,
        // procedures, final diagnosis, doctors' fees, the patient's name and type) and who revoked
        // it, when and why.
        {QStringLiteral("STATION"), 3,
         QStringLiteral("ALTER TABLE STATION.TBNURSEDISCHARGENOTICE ADD COLUMN BILLUPTO DATETIME;"
                        "ALTER TABLE STATION.TBNURSEDISCHARGENOTICE ADD COLUMN OPERATIONDATE "
                        "DATETIME;"
                        "ALTER TABLE STATION.TBNURSEDISCHARGENOTICE ADD COLUMN PROCEDURES "
                        "VARCHAR(500) COLLATE TSQL;"
                        "ALTER TABLE STATION.TBNURSEDISCHARGENOTICE ADD COLUMN FINALDIAGNOSIS "
                        "VARCHAR(1000) COLLATE TSQL;"
                        "ALTER TABLE STATION.TBNURSEDISCHARGENOTICE ADD COLUMN MEDICALFEES "
                        "VARCHAR(1000) COLLATE TSQL;"
                        "ALTER TABLE STATION.TBNURSEDISCHARGENOTICE ADD COLUMN PATIENTNAME "
                        "VARCHAR(150) COLLATE TSQL;"
                        "ALTER TABLE STATION.TBNURSEDISCHARGENOTICE ADD COLUMN PATIENTTYPE "
                        "VARCHAR(1) COLLATE TSQL;"
                        "ALTER TABLE STATION.TBNURSEDISCHARGENOTICE ADD COLUMN REVOKEDBY "
                        "VARCHAR(20) COLLATE TSQL;"
                        "ALTER TABLE STATION.TBNURSEDISCHARGENOTICE ADD COLUMN REVOKEREMARKS "
                        "VARCHAR(500) COLLATE TSQL;"
                        "ALTER TABLE STATION.TBNURSEDISCHARGENOTICE ADD COLUMN REVOKEDATE "
                        "DATETIME;")},
        // A stock-card line keeps every value of the drug component's call: the patient, the
        // line's place in its slip, the package and dosage, the room, the kind of location and
        // of movement, and the patient type.
        {QStringLiteral("INVENTORY"), 2,
         QStringLiteral("ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN HospNum VARCHAR(15) "
                        "COLLATE TSQL;"
                        "ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN SequenceNumber INTEGER "
                        "DEFAULT 0;"
                        "ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN PackageID VARCHAR(10) "
                        "COLLATE TSQL DEFAULT '';"
                        "ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN DosageID VARCHAR(10) "
                        "COLLATE TSQL DEFAULT '';"
                        "ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN RoomID VARCHAR(10) "
                        "COLLATE TSQL;"
                        "ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN LocationType VARCHAR(2) "
                        "COLLATE TSQL;"
                        "ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN TransType VARCHAR(1) "
                        "COLLATE TSQL DEFAULT '';"
                        "ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN PatientType VARCHAR(1) "
                        "COLLATE TSQL;")},
        // A posted charge line names the station that posted it, its description, stock
        // location, package and dosage.
        {QStringLiteral("BILLING"), 2,
         QStringLiteral("ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN StationID VARCHAR(5) "
                        "COLLATE TSQL;"
                        "ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN Description VARCHAR(100) "
                        "COLLATE TSQL;"
                        "ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN LocationID VARCHAR(5) "
                        "COLLATE TSQL DEFAULT '';"
                        "ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN PackageID VARCHAR(10) "
                        "COLLATE TSQL DEFAULT '';"
                        "ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN DosageID VARCHAR(10) "
                        "COLLATE TSQL DEFAULT '';"
                        "ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN StationID VARCHAR(5) "
                        "COLLATE TSQL;"
                        "ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN Description VARCHAR(100) "
                        "COLLATE TSQL;"
                        "ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN LocationID VARCHAR(5) "
                        "COLLATE TSQL DEFAULT '';"
                        "ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN PackageID VARCHAR(10) "
                        "COLLATE TSQL DEFAULT '';"
                        "ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN DosageID VARCHAR(10) "
                        "COLLATE TSQL DEFAULT '';")},
        // The other-revenue items take a ninth rate, class I.
        {QStringLiteral("BUILD_FILE"), 6,
         QStringLiteral("ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateI MONEY;")},
        // A radiology result carries its request, dates, readers and film numbers; the three
        // sections are read by their own names.
        {QStringLiteral("RADIOLOGY"), 2,
         QStringLiteral(
             "ALTER TABLE RADIOLOGY.tbRadResult ADD COLUMN RequestNum VARCHAR(20) COLLATE TSQL;"
             "ALTER TABLE RADIOLOGY.tbRadResult ADD COLUMN TransDate DATETIME;"
             "ALTER TABLE RADIOLOGY.tbRadResult ADD COLUMN ResultDate DATETIME;"
             "ALTER TABLE RADIOLOGY.tbRadResult ADD COLUMN DrLastName VARCHAR(50) COLLATE TSQL;"
             "ALTER TABLE RADIOLOGY.tbRadResult ADD COLUMN DrFirstName VARCHAR(50) COLLATE TSQL;"
             "ALTER TABLE RADIOLOGY.tbRadResult ADD COLUMN DrMiddleName VARCHAR(50) COLLATE TSQL;"
             "ALTER TABLE RADIOLOGY.tbRadResult ADD COLUMN XrayNum VARCHAR(20) COLLATE TSQL;"
             "ALTER TABLE RADIOLOGY.tbRadResult ADD COLUMN TelNum VARCHAR(30) COLLATE TSQL;"
             "ALTER TABLE RADIOLOGY.tbRadResult ADD COLUMN ControlNum VARCHAR(20) COLLATE TSQL;"
             "ALTER TABLE RADIOLOGY.tbRadResult ADD COLUMN Radiologist2 VARCHAR(100) COLLATE TSQL;"
             "ALTER TABLE RADIOLOGY.tbRadResult ADD COLUMN Radiologist3 VARCHAR(100) COLLATE TSQL;"
             "ALTER TABLE RADIOLOGY.tbRadResult ADD COLUMN Radiologist4 VARCHAR(100) COLLATE TSQL;"
             "ALTER TABLE RADIOLOGY.tbRadResult ADD COLUMN Remarks VARCHAR(500) COLLATE TSQL;"
             "ALTER TABLE RADIOLOGY.tbRadResult ADD COLUMN RadCode VARCHAR(20) COLLATE TSQL;"
             "CREATE INDEX RADIOLOGY.ixRadResult_Request ON tbRadResult "
             "(RequestNum, SectionID);"
             "CREATE VIEW RADIOLOGY.tbXRResult AS SELECT ResultID, RequestNum, IDNum, "
             "Examination, TransDate, ResultDate, ExamDate, Interpretation FROM tbRadResult "
             "WHERE SectionID = 'XR';"
             "CREATE VIEW RADIOLOGY.tbUlResult AS SELECT ResultID, RequestNum, IDNum, "
             "Examination, TransDate, ResultDate, ExamDate, Interpretation FROM tbRadResult "
             "WHERE SectionID = 'US';"
             "CREATE VIEW RADIOLOGY.tbCTResult AS SELECT ResultID, RequestNum, IDNum, "
             "Examination, TransDate, ResultDate, ExamDate, Interpretation FROM tbRadResult "
             "WHERE SectionID = 'CT';")},
        // Post Charges' third part: the description of a doctor's fee line, and the revenue
        // codes that the delivery room charges (dractive 'y', recordstatus 'A') or that are the
        // package revenue (IsPackage 1).
        {QStringLiteral("BUILD_FILE"), 7,
         QStringLiteral("ALTER TABLE BUILD_FILE.tbCoDoctorBill ADD COLUMN Description VARCHAR(100) "
                        "COLLATE TSQL DEFAULT '';"
                        "ALTER TABLE BUILD_FILE.tbCoRevenueCode ADD COLUMN dractive VARCHAR(1) "
                        "COLLATE TSQL DEFAULT 'n';"
                        "ALTER TABLE BUILD_FILE.tbCoRevenueCode ADD COLUMN recordstatus "
                        "VARCHAR(1) COLLATE TSQL DEFAULT 'A';"
                        "ALTER TABLE BUILD_FILE.tbCoRevenueCode ADD COLUMN IsPackage BIT DEFAULT "
                        "0;")},
        // A charge line keeps the patient, type and room it was posted for, the requesting
        // doctor, its AR code, whether it posts ("D") or reverses ("C") a charge, and who
        // approved a reversal and why.
        {QStringLiteral("BILLING"), 3,
         QStringLiteral(
             "ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN HospNum VARCHAR(15) COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN PatientType VARCHAR(1) COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN RoomID VARCHAR(10) COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN RequestDocCode VARCHAR(20) "
             "COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN RequestDocName VARCHAR(100) "
             "COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN ARCode VARCHAR(20) COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN TransType VARCHAR(1) "
             "COLLATE TSQL DEFAULT '';"
             "ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN ApprovedBy VARCHAR(20) COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN Remarks VARCHAR(500) COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN HospNum VARCHAR(15) COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN PatientType VARCHAR(1) COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN RoomID VARCHAR(10) COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN RequestDocCode VARCHAR(20) "
             "COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN RequestDocName VARCHAR(100) "
             "COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN ARCode VARCHAR(20) COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN TransType VARCHAR(1) "
             "COLLATE TSQL DEFAULT '';"
             "ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN ApprovedBy VARCHAR(20) COLLATE TSQL;"
             "ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN Remarks VARCHAR(500) COLLATE TSQL;")},
        // The delivery room's package record: rates for classes F to H, the gross amount the
        // package list shows, and its status ('A' offered for posting).
        {QStringLiteral("INVENTORY"), 3,
         QStringLiteral("ALTER TABLE INVENTORY.tbInvPackage ADD COLUMN RateF MONEY;"
                        "ALTER TABLE INVENTORY.tbInvPackage ADD COLUMN RateG MONEY;"
                        "ALTER TABLE INVENTORY.tbInvPackage ADD COLUMN RateH MONEY;"
                        "ALTER TABLE INVENTORY.tbInvPackage ADD COLUMN Gross MONEY;"
                        "ALTER TABLE INVENTORY.tbInvPackage ADD COLUMN Status VARCHAR(1) COLLATE "
                        "TSQL DEFAULT 'A';")},
        // A medicine request keeps the dosage typed as free text beside its dosage code.
        {QStringLiteral("STATION"), 4,
         QStringLiteral("ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN Frequency "
                        "VARCHAR(50) COLLATE TSQL DEFAULT '';"
                        "ALTER TABLE STATION.tbNurseLogBook ADD COLUMN Frequency VARCHAR(50) "
                        "COLLATE TSQL DEFAULT '';")},
        // A stock-card line keeps the rest of the drug component's call: the quantity issued on
        // the slip a return credits, the doctor, the item class, the revenue code, the kind of
        // entry, the encoder and the reason of a return; an item keeps its classification.
        {QStringLiteral("INVENTORY"), 4,
         QStringLiteral("ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN QtyIssued REAL DEFAULT 0;"
                        "ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN DoctorID VARCHAR(10) "
                        "COLLATE TSQL DEFAULT '';"
                        "ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN ItemClass VARCHAR(2) "
                        "COLLATE TSQL DEFAULT '';"
                        "ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN RevenueID VARCHAR(5) "
                        "COLLATE TSQL DEFAULT '';"
                        "ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN TransKind INTEGER "
                        "DEFAULT 0;"
                        "ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN EncoderID VARCHAR(20) "
                        "COLLATE TSQL DEFAULT '';"
                        "ALTER TABLE INVENTORY.tbInvStockCard ADD COLUMN Remarks VARCHAR(500) "
                        "COLLATE TSQL DEFAULT '';"
                        "CREATE INDEX INVENTORY.ixInvStockCard_AdmissionItem ON tbInvStockCard "
                        "(IDNum, ItemID, RefNum);"
                        "ALTER TABLE INVENTORY.tbInvItemProfile ADD COLUMN ClassificationCode "
                        "VARCHAR(5) COLLATE TSQL DEFAULT '';")},
        // A log-book line names the charge slip its item was issued on.
        {QStringLiteral("STATION"), 5,
         QStringLiteral("ALTER TABLE STATION.tbNurseLogBook ADD COLUMN ReferenceNum VARCHAR(20) "
                        "COLLATE TSQL DEFAULT '';")},
        // Every exam catalogue the clinical departments price from gives rates A to H.
        {QStringLiteral("BUILD_FILE"), 8,
         QStringLiteral("ALTER TABLE BUILD_FILE.tbCoLabExam ADD COLUMN RateG MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoLabExam ADD COLUMN RateH MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoXrayExam ADD COLUMN RateG MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoXrayExam ADD COLUMN RateH MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoUltraExam ADD COLUMN RateG MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoUltraExam ADD COLUMN RateH MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoCTExam ADD COLUMN RateA MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoCTExam ADD COLUMN RateB MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoCTExam ADD COLUMN RateC MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoCTExam ADD COLUMN RateD MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoCTExam ADD COLUMN RateE MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoCTExam ADD COLUMN RateG MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoCTExam ADD COLUMN RateH MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoNucExam ADD COLUMN RateA MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoNucExam ADD COLUMN RateB MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoNucExam ADD COLUMN RateC MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoNucExam ADD COLUMN RateD MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoNucExam ADD COLUMN RateE MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoNucExam ADD COLUMN RateG MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoNucExam ADD COLUMN RateH MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoPTExam ADD COLUMN RateA MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoPTExam ADD COLUMN RateB MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoPTExam ADD COLUMN RateC MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoPTExam ADD COLUMN RateD MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoPTExam ADD COLUMN RateE MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoPTExam ADD COLUMN RateG MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoPTExam ADD COLUMN RateH MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoRTSExam ADD COLUMN RateA MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoRTSExam ADD COLUMN RateB MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoRTSExam ADD COLUMN RateC MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoRTSExam ADD COLUMN RateD MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoRTSExam ADD COLUMN RateE MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoRTSExam ADD COLUMN RateG MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoRTSExam ADD COLUMN RateH MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoHSExam ADD COLUMN RateA MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoHSExam ADD COLUMN RateB MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoHSExam ADD COLUMN RateC MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoHSExam ADD COLUMN RateD MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoHSExam ADD COLUMN RateE MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoHSExam ADD COLUMN RateG MONEY;"
                        "ALTER TABLE BUILD_FILE.tbCoHSExam ADD COLUMN RateH MONEY;")},
        // An assessment line keeps the laboratory specimen chosen for it.
        {QStringLiteral("STATION"), 6,
         QStringLiteral("ALTER TABLE STATION.tbDRAssessment ADD COLUMN SpecimenID VARCHAR(10) "
                        "COLLATE TSQL DEFAULT '';")},
        // A request keeps the reason it was cancelled for, and whether it asked for a generic
        // ("1") or the specific item ("0").
        {QStringLiteral("STATION"), 7,
         QStringLiteral("ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN RevokeReason "
                        "VARCHAR(255) COLLATE TSQL;"
                        "ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN Generic "
                        "VARCHAR(1) COLLATE TSQL DEFAULT '';")},
        // A doctor's rates by room class move out of the fee lines (tbCoDoctorRate, made by the
        // schema file): a row with a room class and no description is such a rate. Among the
        // fee lines it opened the fee list as a blank line and kept the doctor from his rate.
        {QStringLiteral("BUILD_FILE"), 9,
         QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctorRate (DoctorID, RoomClassID, Amount, "
                        "Status) SELECT DoctorID, RoomClassID, Amount, Status FROM "
                        "BUILD_FILE.tbCoDoctorBill WHERE ifnull(RoomClassID, '') <> '' AND "
                        "ifnull(Description, '') = '' ORDER BY DoctorBillID;"
                        "DELETE FROM BUILD_FILE.tbCoDoctorBill WHERE ifnull(RoomClassID, '') <> '' "
                        "AND ifnull(Description, '') = '';")},
        // Sign-in attempts are keyed by a hash of the typed id, so an id that names nobody is
        // locked out like a known one without being stored as typed.
        {QStringLiteral("PASSWORD"), 2,
         QStringLiteral("ALTER TABLE PASSWORD.tbSignInLog ADD COLUMN IdKey VARCHAR(64) "
                        "COLLATE TSQL DEFAULT '';"
                        "CREATE INDEX PASSWORD.ixSignInLog_IdKey ON tbSignInLog (IdKey, LogID);")},
        // The operation record keeps its times as date-times, each on its own day (seven of them
        // were text columns): a date an update wrote bare takes its midnight, a time written
        // alone ("hh:mm:ss AM/PM") goes on the day of its date column, else of the operation.
        {QStringLiteral("STATION"), 8, chartTimesAsDateTimes()},
        // Step 8 left a time written with a one-digit hour or with a date of its own as text, and
        // put a time alone on the operation's first day even when it lay past midnight: every
        // form the program wrote is now a date-time on its own day (see chartTimesOnTheirDays).
        {QStringLiteral("STATION"), 9, chartTimesOnTheirDays()},
    };
    return steps;
}

} // namespace database
