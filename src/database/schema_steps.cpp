// Every change to a table after its database's first schema (version 1, schema/<db>.sql), oldest
// first, numbered per database from 2. A step that has shipped is never edited or removed: a
// correction is a new step. How to add one: "Changing a table" in docs/database.md.
#include "database/schema_upgrade.h"

namespace database {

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
    };
    return steps;
}

} // namespace database
