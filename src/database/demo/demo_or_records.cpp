// Demo rows of the operation records: operating rooms (one retired), anaesthesia types,
// operating-room and delivery-room procedures with a caesarean one, RVS codes with units,
// procedures posted to the demo mothers, one saved record, the signature images of the nurses who
// may sign it, the print button of the operating room, and the switches that open the full
// surgical record from the patient index.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

#include <QDateTime>

namespace database {

namespace {

using Row = QVariantMap;

void rooms(data::Connection &c)
{
    const std::tuple<const char *, QVariant, int> rooms[] = {{"OR ROOM 1", "Y", 1},
                                                             {"OR ROOM 2", QVariant(), 2},
                                                             {"DELIVERY SUITE OR", "Y", 3},
                                                             {"OLD MINOR OR", "N", 4}};
    for (const auto &[name, status, order] : rooms)
        insertRow(c, QStringLiteral("SCHEDULE..tbORRoom"),
                  Row {{"RoomName", name}, {"STATUS", status}, {"SORTORDER", order}});
}

void items(data::Connection &c)
{
    struct Item
    {
        const char *section, *id, *name, *orSection, *fixRate;
        double amount;
    };
    const Item items[] = {
        {"EA", "EA01", "GENERAL ANESTHESIA", "", "", 0},
        {"EA", "EA02", "SPINAL ANESTHESIA", "", "", 0},
        {"EA", "EA03", "EPIDURAL ANESTHESIA", "", "", 0},
        {"OR", "ORP01", "CESAREAN SECTION", "OR1", "Y", 30000},
        {"OR", "ORP02", "BILATERAL TUBAL LIGATION", "OR1", "", 12000},
        {"DR", "DRP10", "CESAREAN SECTION WITH TUBAL LIGATION", "OR1", "Y", 35000},
        {"DR", "DRP11", "DILATATION AND CURETTAGE", "OR1", "", 9000},
    };
    for (const Item &i : items)
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                  Row {{"OtherSectionID", i.section},
                       {"OtherRevenueID", i.id},
                       {"Description", i.name},
                       {"SectionID", "PRC"},
                       {"ORSection", i.orSection},
                       {"FixRate", i.fixRate},
                       {"Amount", i.amount}});
    for (const char *caesarean : {"ORP01", "DRP10", "DRP02"})
        insertRow(c, QStringLiteral("STATION..tbIsCesareanPRC"), Row {{"PrcID", caesarean}});
}

void relativeValueScale(data::Connection &c)
{
    const std::tuple<const char *, const char *, double> codes[]
        = {{"59514", "Cesarean delivery only", 12.5},
           {"59510", "Routine obstetric care including cesarean delivery", 20},
           {"58600", "Ligation or transection of fallopian tube(s)", 8},
           {"59160", "Curettage, postpartum", 6}};
    for (const auto &[code, description, unit] : codes) {
        insertRow(c, QStringLiteral("MEDICARE..tbMedRVS"),
                  Row {{"node_key", code}, {"Description", description}, {"Unit", unit}});
        insertRow(c, QStringLiteral("MEDICARE..tbMed_Procedures"),
                  Row {{"RVSCode", code}, {"Description", description}});
    }
}

void postedProceduresAndARecord(data::Connection &c, const QDateTime &now)
{
    const std::tuple<const char *, const char *, const char *, int> posted[]
        = {{"A24-0104", "OR-9101", "DRP10", 20}, {"A24-0104", "OR-9102", "DRP11", 6}};
    for (const auto &[idNum, refNum, item, hoursAgo] : posted)
        insertRow(c, QStringLiteral("BILLING..tbBillDailyBill"),
                  Row {{"IDNum", idNum},
                       {"RefNum", refNum},
                       {"RevenueID", "DR"},
                       {"ItemID", item},
                       {"Quantity", 1},
                       {"Amount", 35000},
                       {"TransDate", now.addSecs(-hoursAgo * 3600)},
                       {"UserID", "N1001"}});
    const QDateTime in = now.addSecs(-18 * 3600);
    insertRow(
        c, QStringLiteral("STATION..tbDRChart"),
        Row {{"HospNum", "100204"},
             {"IDNUM", "A24-0104"},
             {"REFNUM", "OR-9101"},
             {"ProcedureID", "DRP10"},
             {"TransDate", in.addSecs(4 * 3600)},
             {"USERID", "N1001"},
             {"PatientType", "I"},
             {"StationID", "DR"},
             {"PHICCODE", "59514"},
             {"RVSUnit", "12.5"},
             {"Category", "3"},
             {"ORNumber", "OR ROOM 1"},
             {"SurgeonID1", "D002"},
             {"SurgeonID2", "D001"},
             {"AnestheID", "D003"},
             {"Anesthesia", "SPINAL ANESTHESIA"},
             {"CnurseID1", "N1002"},
             {"SnurseID1", "N1003"},
             {"OperationDate", QDateTime(in.date(), QTime(0, 0))},
             {"OperationDateEnd", QDateTime(in.date(), QTime(0, 0))},
             {"PatientIn", in},
             {"AnesthesiaDate", QDateTime(in.date(), QTime(0, 0))},
             {"AnesthesiaTime", in.addSecs(900).toString(QStringLiteral("M/d/yyyy h:mm:ss AP"))},
             {"CuttingDate", QDateTime(in.date(), QTime(0, 0))},
             {"OperationTime1", in.addSecs(1800).toString(QStringLiteral("M/d/yyyy h:mm:ss AP"))},
             {"ClosingDate", QDateTime(in.date(), QTime(0, 0))},
             {"OperationTime2", in.addSecs(5400).toString(QStringLiteral("M/d/yyyy h:mm:ss AP"))},
             {"PatientOut", in.addSecs(7200)},
             {"prod", "G2P1 PREGNANCY UTERINE 39 WEEKS, CEPHALOPELVIC DISPROPORTION"},
             {"psod", "SAME, DELIVERED"},
             {"ot", "Pfannenstiel incision; low transverse uterine incision."},
             {"Remarks", "UNEVENTFUL"},
             {"SC", "Y"}});
}

// A stand-in image for each nurse of the demo record: a sign-off needs one on file.
void signatureImages(data::Connection &c)
{
    for (const char *user : {"N1002", "N1003"})
        insertRow(c, QStringLiteral("BUILD_FILE..tbDBImage"),
                  Row {{"TableName", "tbCoDoctor"},
                       {"FieldName", "Signature"},
                       {"IDKey", user},
                       {"Image", QByteArray("signature on file")}});
}

} // namespace

void buildOperationRecordDemoData(data::Connection &connection, const QDateTime &now)
{
    for (const char *field :
         {"DREnableChartEntry", "EnableSurgicalMemoForm", "EnableORPrcAsstNurse"})
        insertRow(connection, QStringLiteral("STATION..tbNurseSetup"),
                  Row {{"Field", field}, {"value", "1"}, {"status", "1"}});
    rooms(connection);
    items(connection);
    relativeValueScale(connection);
    // The operating room prints its own memorandum at this hospital.
    connection.execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isORTechPrint = 1"));
    postedProceduresAndARecord(connection, now);
    signatureImages(connection);
}

} // namespace database
