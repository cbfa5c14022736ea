// Contracts of the stand-ins of the delivery record, the labour list and the laboratory request
// form (procedures/delivery_*.cpp, procedures/laboratory_*.cpp), and the schema steps that
// brought their columns.
#include "procedure_contracts.h"

#include <QDateTime>

using database::Fixture;

namespace {

// The 36 values of a delivery save: a new delivery of A1 unless `number` is given.
data::Params deliveryValues(const QString &number = QString())
{
    // The order is the procedure's argument order, and tests address values by index: the delivery
    // number is at index 5 and the remarks at index 19. This list holds 21 values, the loop adds
    // 12 and the tail 3, giving 36.
    data::Params v {"H1",
                    "A1",
                    "30",
                    "DR1",
                    "03/05/2024 02:20:05 PM",
                    number,
                    QString(),
                    QVariant(),
                    "03/05/2024 01:50:00 PM",
                    "03/05/2024 02:40:00 PM",
                    QString(),
                    "1",
                    "5",
                    "2",
                    "1",
                    "0",
                    "0",
                    "0",
                    "0",
                    "REMARKS",
                    "N1"};
    // Each text carries its position counted from 1, so index 21 becomes "V22" and index 32 "V33".
    // A value stored in the wrong column can then be recognised by its number.
    for (int i = 21; i < 33; ++i)
        v << QStringLiteral("V%1").arg(i + 1);
    v << "0"
      << "R-1"
      << "P1";
    return v;
}

TEST(DeliveryProcedures, Contracts)
{
    Fixture fx;
    // Apart from the save, the calls run on an unseeded fixture: the lists must still deliver
    // their full set of columns when there are no rows. The save comes last and returns the one
    // row with the new number.
    expectContracts(
        fx,
        {{"STATION..LoadDeliveryBabyInfo",
          {"0"},
          {"Baby Number", "Sex", "Baby Out", "APGAR", "Placent Out", "Weight(kg)", "Length (cm)",
           "Head C.", "Chest C.", "Abdominal C.", "Arm C.", "Rectal C.", "Temperature",
           "BP of Mother", "Delivery Mode", "Remarks"},
          0},
         {"STATION..GetLaborMothers",
          {},
          {"Patient", "Start Labor", "Laboring for", "Entered By", "Transaction Date", "IDNUM"},
          0},
         {"STATION..Get_LaboratoryRequests",
          {"A1", "DR", "", "0"},
          {"Code", "Description", "Requestdate", "RequestedBy", "Section", "SectionID", "Type",
           "Specimen", "SpecimenID", "RequestNum", "PrintGroup", "Chargeslip", "Remarks",
           "TRANSPLANT", "DIALYSIS", "ProcessBy", "DoctorName"},
          0},
         {"LABORATORY..Lab_CleanUp_tbLabRequestForm", {"N1"}, {}, 0},
         {"STATION..sp_Save_Delivery_List_new", deliveryValues(), {"DeliveryNum"}, 1}});
    // One value short of 36 is refused by count. "999" names a delivery that was never saved, and
    // it is refused instead of being stored as a new one. The lists of 20 and 12 empty strings
    // draw a complaint about a missing key value, not about the number of arguments.
    expectRefusals(fx,
                   {{"STATION..sp_Save_Delivery_List_new", deliveryValues().mid(0, 35),
                     "Procedure or function sp_Save_Delivery_List_new expects 36 arguments."},
                    {"STATION..sp_Save_Delivery_List_new", deliveryValues("999"),
                     "The delivery to update does not exist."},
                    {"STATION..SaveDeliveryBabyInfo", data::Params(20, QString()),
                     "A newborn row needs the number of its delivery."},
                    {"LABORATORY..Lab_SaveRequestForm", data::Params(12, QString()),
                     "A request-form row needs the user who prints it."}});
}

TEST(DeliveryProcedures, ASaveStoresEveryValueAndAnUpdateKeepsTheNumber)
{
    Fixture fx;
    // An empty delivery number asks for a new record, and the first field of the answer is the
    // number it was given.
    const qlonglong number = fx.connection()
                                 .call("STATION..sp_Save_Delivery_List_new", deliveryValues())
                                 .field(0)
                                 .toLongLong();
    data::Recordset row = fx.connection().open(
        "SELECT HospNum, Age, RoomID, DateofDelivery, deliverymode, Anesthesiatype, Fetus, aogbs, "
        "Marker1, Marker5, Remarks, UserID, Surgeon1, SNurse2, postopdiagnosis, RefNum, "
        "ProcedureID FROM STATION..tbDRMasterFile WHERE DeliveryNum = ?",
        {number});
    ASSERT_FALSE(row.eof());
    // The text "03/05/2024 02:20:05 PM" is read month first and on a twelve-hour clock: 5 March,
    // 14:20:05.
    EXPECT_EQ(row.field("DateofDelivery").toDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(14, 20, 5)));
    QStringList texts;
    for (const char *name : {"HospNum", "Age", "RoomID", "deliverymode", "Anesthesiatype", "Fetus",
                             "aogbs", "Marker1", "Marker5", "Remarks", "UserID", "Surgeon1",
                             "SNurse2", "postopdiagnosis", "RefNum", "ProcedureID"})
        texts << row.text(name);
    // The V texts tie columns to argument positions: Surgeon1 is the 22nd value, SNurse2 the 31st
    // and postopdiagnosis the 33rd.
    EXPECT_EQ(texts,
              (QStringList {"H1", "30", "DR1", "1", "5", "2", "1", "0", "0", "REMARKS", "N1", "V22",
                            "V31", "V33", "R-1", "P1"}));
    // Counted before the update, so this is the log row of the first save alone.
    EXPECT_EQ(fx.count("STATION..tbNurseUserLogs", "TransType = 'L' AND UserID = 'N1'"), 1);

    // Passing the returned number turns the same call into an update.
    data::Params again = deliveryValues(QString::number(number));
    again[19] = QStringLiteral("CHANGED");
    EXPECT_EQ(
        fx.connection().call("STATION..sp_Save_Delivery_List_new", again).field(0).toLongLong(),
        number);
    // One row in total and one with the new remark together show that the record was changed in
    // place, not copied.
    EXPECT_EQ(fx.count("STATION..tbDRMasterFile"), 1);
    EXPECT_EQ(fx.count("STATION..tbDRMasterFile", "Remarks = 'CHANGED'"), 1);
}

// The discharge order: check, send (a new record, then the same record updated), the notice list
// and Billing's revoke with its log row; a processed order is neither sent nor revoked.
TEST(DeliveryProcedures, DischargeOrder)
{
    Fixture fx;
    fx.insert("PATIENT_DATA..tbMaster", {{"HospNum", "H1"}, {"LastName", "CRUZ"}});
    fx.insert("PATIENT_DATA..tbPatient", {{"IDNum", "A1"}, {"HospNum", "H1"}, {"RoomID", "DR1"}});
    fx.insert("PATIENT_DATA..tbPatient", {{"IDNum", "A2"}, {"HospNum", "H1"}});
    // A2 starts with an order already in status P, the processed state that the refusals at the
    // end depend on.
    fx.insert("STATION..TBNURSEDISCHARGENOTICE",
              {{"IDNUM", "A2"}, {"STATIONID", "DR"}, {"RECORDSTATUS", "P"}});
    const QStringList order {"IDNum",         "RecordStatus", "OrderedDate",    "BillUpTo",
                             "OperationDate", "Procedures",   "FinalDiagnosis", "MedicalFees",
                             "Remarks",       "Noticedate",   "DischargeNurse", "ClearDate"};
    // The 13 values in the procedure's order. Dates are given both as text and as QDateTime, and
    // the operation date is a QVariant so that a call can leave it empty.
    auto send = [](const char *idNum, const QVariant &operation) {
        return data::Params {idNum,
                             "N1",
                             "03/07/2024 02:15:00 PM",
                             QDateTime(QDate(2024, 3, 7), QTime(13, 0)),
                             QDateTime(QDate(2024, 3, 8), QTime(0, 0)),
                             operation,
                             "DX",
                             "CS",
                             "FEES",
                             "REMARKS",
                             "F",
                             "CRUZ, ANA",
                             "I"};
    };
    const QStringList notices {"PatientName",    "RoomID",     "IDNum",
                               "DischargeNurse", "Noticedate", "ClearDate"};
    // The steps depend on each other. No order is found for A1 at first; two sends leave one. The
    // notice list then holds A1 and the seeded A2, and after the revoke only one of them.
    expectContracts(fx,
                    {
                        {"STATION..Nurse_CheckDcrNotice", {" A1 "}, order, 0},
                        {"STATION..Nurse_SendDcrNotice",
                         send(" A1 ", QDateTime(QDate(2024, 3, 6), QTime(9, 0))),
                         {}},
                        {"STATION..Nurse_SendDcrNotice", send("A1", QVariant()), {}},
                        {"STATION..Nurse_CheckDcrNotice", {"A1"}, order, 1},
                        {"STATION..spDR_LoadDischargeNotice", {}, notices, 2},
                        {"BILLING..sp_Billing_RevokeHBPS", {"A1", "N1", "WRONG"}, {}},
                        {"STATION..spDR_LoadDischargeNotice", {}, notices, 1},
                    });
    // The second send found the order of the first and updated it.
    EXPECT_EQ(fx.count("STATION..TBNURSEDISCHARGENOTICE", "IDNUM = 'A1'"), 1);
    // The operation date is null because the second send passed an empty value over 6 March 09:00.
    // HOSPNUM and STATIONID are not among the 13 values sent, so the procedure fills them in
    // itself. The patient name is the text sent; the master record holds only the last name.
    EXPECT_EQ(fx.count("STATION..TBNURSEDISCHARGENOTICE",
                       "IDNUM = 'A1' AND RECORDSTATUS = 'R' AND OPERATIONDATE IS NULL "
                       "AND HOSPNUM = 'H1' AND STATIONID = 'DR' AND REVOKEDBY = 'N1' "
                       "AND REVOKEREMARKS = 'WRONG' AND PATIENTNAME = 'CRUZ, ANA'"),
              1);
    EXPECT_EQ(fx.count("STATION..tbNurseUserLogs", "TransType = 'E' AND IDNum = 'A1'"), 1);
    // A2 does have a row, but in status P: sending reports it as processed, while revoking answers
    // as if there were no order. The last call passes 2 of 13 values and is refused by count.
    expectRefusals(fx,
                   {{"STATION..Nurse_SendDcrNotice", send("A2", QVariant()),
                     "The discharge order has already been processed by Billing."},
                    {"BILLING..sp_Billing_RevokeHBPS",
                     {"A2", "N1", "X"},
                     "There is no discharge order to revoke for this admission."},
                    {"STATION..Nurse_SendDcrNotice",
                     {"A1", "N1"},
                     "Procedure or function Nurse_SendDcrNotice expects 13 arguments."}});
}

} // namespace
