// Contracts of the stand-ins the shell subsystem calls (procedures/shell_*.cpp).
#include "database/embedded_backend.h"
#include "procedure_contracts.h"

#include <QDateTime>

using database::Fixture;

namespace {

// Calls the STATION procedures behind the alerts and the patient list, checks the columns and row
// count each gives back, then the messages of calls they refuse. SetUp stores one admission, 1001
// of patient H1 in room DR1 of station DR, and a test adds what else it needs. An expectContracts
// entry is a procedure, its arguments, the expected columns and, where given, the number of rows.
// The entries of a test work on the same data in list order, so a call that writes changes what
// later entries find.
const QStringList listColumns {"HospNum", "IDNum",       "PatientName", "AdmDate",
                               "DcrDate", "BillingDate", "CashBasis",   "Legend"};

class ShellProcedures : public ::testing::Test
{
protected:
    // The rows hang together by key: tbPatient points at tbMaster through H1 and at tbCoRoom
    // through DR1, which carries station DR. The searches in PatientList count on the name CRUZ
    // and on the admission time, 5 March 2024 at 9:00.
    void SetUp() override
    {
        fx.insert("PATIENT_DATA..tbMaster", {{"HospNum", "H1"}, {"LastName", "CRUZ"}});
        fx.insert("BUILD_FILE..tbCoRoom", {{"RoomID", "DR1"}, {"StationID", "DR"}});
        fx.insert("PATIENT_DATA..tbPatient",
                  {{"IDNum", "1001"},
                   {"HospNum", "H1"},
                   {"RoomID", "DR1"},
                   {"AdmDate", QDateTime(QDate(2024, 3, 5), QTime(9, 0))}});
    }

    Fixture fx;
};

} // namespace

// The discharge list is asked twice, before and after the clearing call, and goes from 0 rows to
// 1; moving the clearing entry would break both counts. Arguments with blanks around them, such as
// " DR " and "1001 ", must still match the stored values.
TEST_F(ShellProcedures, Alerts)
{
    // One lab result with status R: the first lab call, with "1", returns it, and the same call
    // with "2" returns nothing.
    fx.insert("STATION..tbNurseCommunicationFile",
              {{"IDNum", "1001"},
               {"HospNum", "H1"},
               {"StationID", "DR"},
               {"RevenueID", "LB"},
               {"ResultStatus", "R"}});
    // With RECORDSTATUS P the notice is already counted and can be looked up by admission, while
    // the discharge list still leaves it out.
    fx.insert("STATION..TBNURSEDISCHARGENOTICE",
              {{"IDNUM", "1001"}, {"HOSPNUM", "H1"}, {"STATIONID", "DR"}, {"RECORDSTATUS", "P"}});
    expectContracts(fx,
                    {
                        {"STATION..Nurse_Get_LabResult",
                         {" DR ", "1"},
                         {"HospNum", "IDNum", "PatientName", "LabID", "LabExam", "RoomNo", "ItemID",
                          "ResultDate", "RequestID"},
                         1},
                        {"STATION..Nurse_Get_LabResult",
                         {"DR", "2"},
                         {"HospNum", "IDNum", "PatientName", "LabID", "LabExam", "RoomNo", "ItemID",
                          "ResultDate", "RequestID"},
                         0},
                        {"STATION..sp_Nurse_Get_Patient_ForDischarge",
                         {"DR"},
                         {"HospNum", "IDNum", "StationID", "Patient Name", "Notice Date",
                          "Ordered Date", "AdmDate", "RoomID", "AttendingDr", "Cleared Date"},
                         0}, // not cleared yet
                        {"STATION..sp_Nurse_Get_ResultsAutoPrint",
                         {"DR"},
                         {"RequestNum", "IDNum", "HospNum", "RevenueID", "VerifiedDate"},
                         0},
                        {"STATION..spDR_LoadDischargeNoticeCount", {}, {"RecCount"}, 1},
                        {"STATION..spDR_LoadDischargeNoticePatient",
                         {" 1001 "},
                         {"Lastname", "FirstName", "MiddleName", "HospNum", "IDNum", "AdmDate",
                          "Doctor", "RoomID", "Noticedate", "OrderedDate", "DischargeNurse",
                          "Remarks", "UserID", "ClearDate", "ClearRemarks"},
                         1},
                        {"STATION..spDR_ClearPatientForDischarge", {"1001 ", " N001 ", "OK"}, {}},
                        {"STATION..sp_Nurse_Get_Patient_ForDischarge",
                         {"DR"},
                         {"HospNum", "IDNum", "StationID", "Patient Name", "Notice Date",
                          "Ordered Date", "AdmDate", "RoomID", "AttendingDr", "Cleared Date"},
                         1},
                    });
    // Clearing what is not there is refused, naming no patient value.
    expectRefusals(fx,
                   {{"STATION..spDR_ClearPatientForDischarge",
                     {"1001", "N001", "AGAIN"},
                     "There is no discharge notice to clear for this admission."}});
}

TEST_F(ShellProcedures, PatientList)
{
    // The search text is taken literally: as LIKE wildcards, "%" and "CR_Z" would both match CRUZ
    // and give 1 row. The end day counts whole, so 03/05/2024 to 3/5/2024 finds the admission at
    // 9:00 that day, and a range from 6 March does not.
    expectContracts(
        fx,
        {
            {"STATION..sp_Get_DR_PatientList", {"A", " cru", "", ""}, listColumns, 1},
            {"STATION..sp_Get_DR_PatientList", {"A", "", " H1 ", "1001 "}, listColumns, 1},
            {"STATION..sp_Get_DR_PatientList", {"O", "", "", ""}, listColumns, 0},
            {"STATION..sp_Get_DR_PatientList", {"A", "%", "", ""}, listColumns, 0},
            {"STATION..sp_Get_DR_PatientList", {"A", "CR_Z", "", ""}, listColumns, 0},
            {"STATION..sp_Get_DR_PatientList_by_AdmDate",
             {"A", "", "", "", "03/05/2024", "3/5/2024"},
             listColumns,
             1},
            {"STATION..sp_Get_DR_PatientList_by_AdmDate",
             {"A", "", "", "", QDate(2024, 3, 6), "03/31/2024"},
             listColumns,
             0},
            {"STATION..sp_Get_Patient_PostedProcedure",
             {"H1", "DR"},
             {"IDNum", "DatePosted", "RefNum", "ProcedureID", "ProcedureName", "PostedBy",
              "RecordNum"},
             0},
        });
    // SQL Server's own wording for text that is no date, here month 13 and day 45.
    const QString conversion = QStringLiteral(
        "Conversion failed when converting date and/or time from character string.");
    // The second call passes five arguments, so its end date is absent rather than unreadable and
    // gets a message of its own.
    expectRefusals(fx,
                   {
                       {"STATION..sp_Get_DR_PatientList_by_AdmDate",
                        {"A", "", "", "", "13/45/2024", "03/31/2024"},
                        conversion},
                       {"STATION..sp_Get_DR_PatientList_by_AdmDate",
                        {"A", "", "", "", "03/01/2024"},
                        "sp_Get_DR_PatientList_by_AdmDate needs a start and an end date."},
                   });
}
