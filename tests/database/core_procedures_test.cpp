// Contracts of the stand-ins the core subsystem calls (procedures/core_*.cpp).
#include "database/embedded_backend.h"
#include "procedure_contracts.h"

#include <QDateTime>

using database::Fixture;

namespace {

const QStringList none;

class CoreProcedures : public ::testing::Test
{
protected:
    // The last letter of the id picks the table: "2001B" becomes an outpatient row, "1001" an
    // inpatient row. A test that needs an outpatient must therefore keep the B suffix.
    void admission(const char *id, const char *hospNum, const QVariantMap &more = {})
    {
        QVariantMap row {{"IDNum", id}, {"HospNum", hospNum}};
        // Merged after the two keys are set, so a column repeated in `more` replaces the value
        // given by `id` or `hospNum`.
        row.insert(more);
        fx.insert(QString::fromLatin1(id).endsWith('B') ? "PATIENT_DATA..tbOutPatient"
                                                        : "PATIENT_DATA..tbPatient",
                  row);
    }
    // The first row's values as text.
    QStringList row(const QString &sql)
    {
        // The recordset is never advanced, so further rows go unnoticed; tests that care about the
        // number of rows check it with fx.count.
        data::Recordset rs = fx.connection().open(sql);
        QStringList values;
        // Testing eof first makes an empty result give an empty list, which then fails the
        // comparison instead of reading a field that is not there.
        for (int i = 0; !rs.eof() && i < rs.fieldNames().size(); ++i)
            values << rs.field(i).toString();
        return values;
    }

    // GoogleTest builds a new CoreProcedures object for each TEST_F, so each test gets its own
    // Fixture and has to seed the rows it relies on.
    Fixture fx;
};

} // namespace

TEST_F(CoreProcedures, UserRights)
{
    fx.insert("PASSWORD..tbPasswordMain",
              {{"EmployeeID", "N001"},
               {"LastName", "CRUZ"},
               {"FirstName", "ANA"},
               {"Position", "NURSE"},
               {"Status", "A"}});
    // The search text " cru " must find CRUZ, so blanks are trimmed and case is ignored, while "X"
    // matches nobody. The two saves for N001 come last and in this order because the check below
    // expects the rights of the second.
    expectContracts(fx,
                    {
                        {"STATION..spNurse_SearchNurseUsers",
                         {"DR", " cru "},
                         {"EmployeeID", "EmployeeName", "Position"},
                         1},
                        {"STATION..spNurse_SearchNurseUsers",
                         {"DR", "X"},
                         {"EmployeeID", "EmployeeName", "Position"},
                         0},
                        // A typed wildcard is a character like any other.
                        {"STATION..spNurse_SearchNurseUsers",
                         {"DR", "%"},
                         {"EmployeeID", "EmployeeName", "Position"},
                         0},
                        {"STATION..spNurse_SaveUserRights", {" N001 ", "|1|3", "S001"}, none},
                        {"STATION..spNurse_SaveUserRights", {"N001", "|29", "S001"}, none},
                    });
    // The employee was first saved as " N001 " and is read back without blanks. "|29" has replaced
    // "|1|3" rather than being joined to it.
    EXPECT_EQ(row("SELECT EmployeeID, EmployeeRights, UpdatedBy FROM STATION..tbNurseUserRights"),
              QStringList({"N001", "|29", "S001"}));
}

TEST_F(CoreProcedures, AccountChecks)
{
    admission("1001", "H1");
    admission("2001B", "H1", {{"RateType", "H"}});
    // This invoice is the difference between the two admissions: 2001B is invoiced, 1001 is not.
    fx.insert("BILLING..tbBillInvoice", {{"IDNum", "2001B"}});
    fx.insert("STATION..tbNurseDepartmentClearance",
              {{"IDNum", "1001"}, {"DepartmentID", "LB"}, {"UserID", "L001"}});
    // The receivable check answers an unknown admission such as 9999 with no row at all, which
    // keeps it apart from the invoiced case below, where a row comes back holding 0.
    expectContracts(fx,
                    {
                        {"STATION..sp_Nurse_Check_ClearedDepartment",
                         {" 1001 ", "LB"},
                         {"ClearDate", "UserID"},
                         1},
                        {"PATIENT_DATA..sp_Get_OPD_Classification", {"2001B "}, {"RateType"}, 1},
                        {"PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate",
                         {"1001"},
                         {"IsReceivableUpdate"},
                         1},
                        {"PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate",
                         {"9999"},
                         {"IsReceivableUpdate"},
                         0},
                    });
    EXPECT_EQ(fx.connection()
                  .call("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate", {"2001B"})
                  .field(0),
              0); // invoiced
}

TEST_F(CoreProcedures, PatientClassification)
{
    // The senior citizen number sits on the master record, not on the admission; 1001 is tied to
    // it through HospNum H1.
    fx.insert("PATIENT_DATA..tbMaster", {{"HospNum", "H1"}, {"SeniorCitizenID", "SC-1"}});
    admission("1001", "H1", {{"PHICMembership", "M"}});
    // The second record must exist beforehand, since sp_Nurse_Update_OtherInfo marks an existing
    // row and does not add one.
    fx.insert("PATIENT_DATA..tbPatient2", {{"IDNum", "1001"}});
    fx.insert("PATIENT_DATA..tbPatientInternational",
              {{"IDNum", "1001"}, {"isInternational", "Y"}});
    fx.insert("INVENTORY..tbInvPNFList", {{"ItemID", "D1"}});
    fx.insert("BUILD_FILE..tbCoRoom",
              {{"RoomID", "DR1"}, {"StationID", "DR"}, {"RoomClassID", "C"}});
    expectContracts(
        fx,
        {
            {"STATION..sp_Nurse_Check_Patient_IsSeniorCitizen", {" 1001"}, {"IDNum"}, 1},
            {"STATION..sp_Nurse_Check_Patient_IsSeniorCitizen", {"9999"}, {"IDNum"}, 0},
            {"STATION..CheckIfInternational", {"1001 "}, {"isInternational"}, 1},
            {"STATION..CheckIfValidPHICPatient", {"1001"}, {"IDNum"}, 1},
            {"STATION..CheckIfPNF", {" D1 "}, {"ItemID"}, 1},
            {"STATION..sp_Nurse_Get_RoomClassification", {"DR1"}, {"RoomClassID"}, 1},
            {"STATION..sp_Nurse_Update_OtherInfo", {"1001", "T", "D", "I"}, none},
            {"STATION..sp_Nurse_Update_OtherInfo", {"1001 ", "T2", "", "I"}, none},
        });
    // The second update wins for both columns: "T" becomes "T2", and the empty argument clears the
    // earlier "D" instead of leaving it in place.
    EXPECT_EQ(row("SELECT IDNum, transplantID, dialysisID FROM PATIENT_DATA..tbPatient2"),
              QStringList({"1001", "T2", ""}));
}

// The marks go on the second record the admission has, and nothing else of it changes; an
// admission or visit without one gets none (its cash-basis column would be read).
TEST_F(CoreProcedures, OtherInfoMarksOnlyTheRecordTheAdmissionHas)
{
    fx.insert("PATIENT_DATA..tbMaster", {{"HospNum", "H1"}});
    admission("1001", "H1");
    admission("1002", "H1");
    admission("2001B", "H1");
    // Only 1001 gets a second record, filled with values unrelated to the marks so that an update
    // which rewrites the whole row would show up.
    fx.insert("PATIENT_DATA..tbPatient2",
              {{"IDNum", "1001"},
               {"OKeyDR", 1},
               {"PackageId", "P1"},
               {"VIP", 1},
               {"PatientsMed", 1},
               {"DietID", "REG"}});
    // The three ids cover an admission with a second record (and a trailing blank), an inpatient
    // without one and an outpatient without one.
    for (const char *id : {"1001 ", "1002", "2001B"})
        fx.connection().call("STATION..sp_Nurse_Update_OtherInfo", {id, "1", "2", "I"});
    // OkeyLab is not among the inserted columns, so its 1 does not come from the row seeded above;
    // the marks must leave that value alone too.
    EXPECT_EQ(row("SELECT IDNum, transplantID, dialysisID, OKeyDR, PackageId, VIP, PatientsMed, "
                  "DietID, OkeyLab FROM PATIENT_DATA..tbPatient2"),
              QStringList({"1001", "1", "2", "1", "P1", "1", "1", "REG", "1"}));
    // Still one row, so the calls for 1002 and 2001B added nothing.
    EXPECT_EQ(fx.count("PATIENT_DATA..tbPatient2"), 1);
}

TEST_F(CoreProcedures, RequestChecks)
{
    fx.insert("STATION..tbNurseCommunicationFile",
              {{"IDNum", "1001"},
               {"ItemID", "CBC"},
               {"RevenueID", "LB"},
               {"RequestNum", "R1"},
               {"StationID", "DR"},
               {"RequestDate", QDateTime::currentDateTime()}});
    fx.insert("BUILD_FILE..tbCoLabProfile", {{"ProfileID", "P1"}, {"LabExamID", "CBC"}});
    fx.insert("STATION..tbNurseCMRemarks", {{"RemarksType", 3}, {"Remarks", "WRONG ENTRY"}});
    // An exam without a specimen still returns its Code and Description columns, only with no
    // rows. The remarks type is accepted as the number 3 and as the text " 3 ", both finding the
    // one remark of type 3.
    expectContracts(
        fx,
        {
            {"STATION..Nurse_CheckExamStatus",
             {"1001 ", " CBC", "LB"},
             {"Requestdate", "RequestNum"},
             1},
            {"STATION..Nurse_CheckExam_Posted", {"1001", "CBC", "LB"}, none},
            {"STATION..sp_Nurse_Check_Request",
             {" R1 "},
             {"StationID", "RecordStatus", "RevokeBy", "RevokeDate", "ProcessBy", "ProcessDate"},
             1},
            {"STATION..sp_Nurse_GetLabExam_Specimen", {"CBC"}, {"Code", "Description"}, 0},
            {"STATION..sp_Nurse_Get_ProfileList",
             {"P1 "},
             {"ExamID", "ExamName", "ProfileID", "ProfileName"},
             1},
            {"STATION..sp_Nurse_Get_CMRemarks", {3}, {"RemarksID", "Remarks"}, 1},
            {"STATION..sp_Nurse_Get_CMRemarks", {" 3 "}, {"RemarksID", "Remarks"}, 1},
        });
    // Text that is no number is refused with the server's conversion message rather than treated
    // as a type without remarks.
    expectRefusals(fx,
                   {{"STATION..sp_Nurse_Get_CMRemarks",
                     {"three"},
                     "Error converting data type varchar to int."}});
}

TEST_F(CoreProcedures, RevenueLookups)
{
    fx.insert("BUILD_FILE..tbCoRevenueARCode",
              {{"RevenueID", "LB"}, {"ModuleID", "DR"}, {"Kind", "I"}, {"ARCode", "AR1"}});
    fx.insert("INVENTORY..tbInvLocationStock",
              {{"LocationID", "PH"}, {"ItemID", "D1"}, {"OnHand", 5}});
    // Check_NotAdministeredMeds returns one row although this test seeds no medication for 1001,
    // so callers can count on a row. Drug_Invent differs: an item without stock at the location,
    // here D9, gives no row, not a zero.
    expectContracts(fx,
                    {
                        {"STATION..sp_Get_ARCodes", {"LB ", "DR", "I"}, {"ARCode"}, 1},
                        {"STATION..Check_NotAdministeredMeds", {"1001", "D1", 2}, {"Unused"}, 1},
                        {"STATION..Check_NotAdministeredMeds", {"1001", "D1", "2"}, {"Unused"}, 1},
                        {"INVENTORY..Drug_Invent", {" PH", "D1 "}, {"OnHand"}, 1},
                        {"INVENTORY..Drug_Invent", {"PH", "D9"}, {"OnHand"}, 0},
                    });
    expectRefusals(fx,
                   {{"STATION..Check_NotAdministeredMeds",
                     {"1001", "D1", "two"},
                     "Error converting data type varchar to int."}});
}

TEST_F(CoreProcedures, Rates)
{
    // The room and the account on the admission are the links to the rates below: DR1 leads to
    // room class C, HMO1 to HMO class P.
    admission("1001", "H1", {{"RoomID", "DR1"}, {"AccountNum", "HMO1"}});
    fx.insert("BUILD_FILE..tbCoRoom",
              {{"RoomID", "DR1"}, {"StationID", "DR"}, {"RoomClassID", "C"}});
    fx.insert("BUILD_FILE..tbCoDoctorRate",
              {{"DoctorID", "D1"}, {"RoomClassID", "C"}, {"Amount", 500}, {"Status", 1}});
    // The RUV call passes only the admission and the procedure, so the class has to be found on
    // the way: 1001 is in DR1, DR1 is class C, and P1 in class C has the rate 1200.
    fx.insert("BUILD_FILE..tbCoProcedureRUV",
              {{"OtherRevenueID", "P1"}, {"RoomClassID", "C"}, {"Rate", 1200}});
    fx.insert("BUILD_FILE..tbCoHMOClass", {{"AccountNum", "HMO1"}, {"Class", "P"}});
    fx.insert("BUILD_FILE..tbCoHMORate",
              {{"RevenueID", "LB"}, {"ItemID", "CBC"}, {"RoomClassID", "C"}, {"HMORate", 150}});
    // 1001 is an inpatient row, so type "I" finds it and type "O" does not. The doctor and HMO
    // rates take the room class as an argument and need no admission.
    expectContracts(fx,
                    {
                        {"STATION..sp_Nurse_Get_PatientType", {"1001 ", "I"}, {"isSpecial"}, 1},
                        {"STATION..sp_Nurse_Get_PatientType", {"1001", "O"}, {"isSpecial"}, 0},
                        {"STATION..sp_Nurse_Get_Doctors_Rate", {" D1", "C"}, {"Amount"}, 1},
                        {"STATION..sp_Nurse_Get_Procedure_RUV", {"1001", " P1 "}, {"Rate"}, 1},
                        {"STATION..Nurse_GetHMORateByClass", {"LB", "CBC ", "C"}, {"HMORate"}, 1},
                        {"RADIOLOGY..Radiology_CheckIfHMO", {" 1001"}, {"Class"}, 1},
                    });
}

TEST_F(CoreProcedures, CreditMemos)
{
    // A fixed time lets the stored TransDate be compared exactly.
    database::EmbeddedBackend::setClock([] { return QDateTime(QDate(2024, 3, 9), QTime(8, 0)); });
    // Quantity and amount arrive once as text and once as a number in each position ("2" with
    // 30.5, then 1 with "12"); both forms must be accepted.
    expectContracts(fx,
                    {
                        {"INVENTORY..Pharma_AppendCM",
                         {"N001", "CM1", "PARACETAMOL", "2", 30.5, "CS1", 2, "1001"},
                         none},
                        {"INVENTORY..Pharma_AppendCM",
                         {"N001", "CM1", "COTTON", 1, "12", "CS2", 1, "1001"},
                         none},
                    });
    // The clock is set by a static call and not through fx, so it would outlast this test if it
    // were not put back.
    database::EmbeddedBackend::setClock({});
    // Two slips are stored by now, so the WHERE clause is needed to make row read the right one.
    // The amount keeps its fraction and the date is stored as ISO text with milliseconds.
    EXPECT_EQ(row("SELECT IDNum, ChargeSlip, CreditMemoNum, Description, Quantity, Amount, "
                  "TransDate, UserID FROM INVENTORY..tbInvCMPrint WHERE ChargeSlip = 'CS1'"),
              QStringList({"1001", "CS1", "CM1", "PARACETAMOL", "2", "30.5",
                           "2024-03-09T08:00:00.000", "N001"}));
    expectRefusals(fx,
                   {{"INVENTORY..Pharma_AppendCM",
                     {"N001", "CM1", "X", "two", 1, "CS3", 1, "1001"},
                     "Error converting data type varchar to numeric."}});
    expectContracts(fx, {{"INVENTORY..Pharma_EraseCM", {"N001", "1001", "CM1"}, none}});
    // CS1 and CS2 share memo CM1 and admission 1001, so one erase removes both.
    EXPECT_EQ(fx.count("INVENTORY..tbInvCMPrint"), 0);
}
