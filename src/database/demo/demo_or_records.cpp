// Demo rows of the operation records: operating rooms (one retired), anaesthesia types,
// operating-room and delivery-room procedures with a caesarean one, RVS codes with units,
// procedures posted to the demo mothers, one saved record, the signature images of the nurses who
// may sign it, the print button of the operating room, and the switches that open the full
// surgical record from the patient index. A second mother's procedure also has the records of the
// two other record windows, the basic entry (the full record switched off) and the nurses' record
// with its counts (site "QZ"), so that either shows a filled record once the demo is switched.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

#include <QDateTime>
#include <array>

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
        {"EA", "EA01", "GENERAL ANESTHESIA", "", "", 8500},
        {"EA", "EA02", "SPINAL ANESTHESIA", "", "", 6500},
        {"EA", "EA03", "EPIDURAL ANESTHESIA", "", "", 7500},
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

QDateTime onDay(const QDateTime &at)
{
    return QDateTime(at.date(), QTime(0, 0));
}

void postedProceduresAndARecord(data::Connection &c, const QDateTime &now)
{
    const std::tuple<const char *, const char *, const char *, const char *, int> posted[]
        = {{"2400104", "OR-9101", "DRP10", "CESAREAN SECTION WITH TUBAL LIGATION", 20},
           {"2400104", "OR-9102", "DRP11", "DILATATION AND CURETTAGE", 6}};
    for (const auto &[idNum, refNum, item, description, hoursAgo] : posted)
        insertRow(c, QStringLiteral("BILLING..tbBillDailyBill"),
                  Row {{"IDNum", idNum},
                       {"RefNum", refNum},
                       {"RevenueID", "DR"},
                       {"ItemID", item},
                       {"Description", description},
                       {"Quantity", 1},
                       {"Amount", 35000},
                       {"TransDate", now.addSecs(-hoursAgo * 3600)},
                       {"UserID", "N1001"}});
    const QDateTime in = now.addSecs(-18 * 3600);
    insertRow(c, QStringLiteral("STATION..tbDRChart"),
              Row {{"HospNum", "100204"},
                   {"IDNUM", "2400104"},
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
                   {"OperationDate", onDay(in)},
                   {"OperationDateEnd", onDay(in.addSecs(7200))},
                   {"PatientIn", in},
                   {"AnesthesiaDate", onDay(in.addSecs(900))},
                   {"AnesthesiaTime", in.addSecs(900)},
                   {"CuttingDate", onDay(in.addSecs(1800))},
                   {"OperationTime1", in.addSecs(1800)},
                   {"ClosingDate", onDay(in.addSecs(5400))},
                   {"OperationTime2", in.addSecs(5400)},
                   {"PatientOut", in.addSecs(7200)},
                   {"prod", "G2P1 PREGNANCY UTERINE 39 WEEKS, CEPHALOPELVIC DISPROPORTION"},
                   {"psod", "SAME, DELIVERED"},
                   {"ot", "Pfannenstiel incision; low transverse uterine incision."},
                   {"Remarks", "UNEVENTFUL"},
                   {"SC", "Y"}});
}

// Both records of a dilatation and curettage of 2400101: as the basic entry saves it into
// tbDRChart and as the nurses' record saves it into tbORMasterFile, with its nine count rows.
// The operation runs across midnight (in at 11:29:40 PM, closed and out after midnight), each
// time on its own day; the times the basic entry does not keep are Null.
void chartVariantRecords(data::Connection &c, const QDateTime &now)
{
    // The night a day and a half ago: after the admission, the whole operation in the past.
    const QDateTime in(now.addSecs(-36 * 3600).date(), QTime(23, 29, 40));
    const QDateTime out = in.addSecs(4200);
    insertRow(c, QStringLiteral("BILLING..tbBillDailyBill"),
              Row {{"IDNum", "2400101"},
                   {"RefNum", "OR-9103"},
                   {"RevenueID", "DR"},
                   {"ItemID", "DRP11"},
                   {"Description", "DILATATION AND CURETTAGE"},
                   {"Quantity", 1},
                   {"Amount", 9000},
                   {"TransDate", in.addSecs(-3600)},
                   {"UserID", "N1001"}});
    const Row team {{"HospNum", "100201"},
                    {"IDNUM", "2400101"},
                    {"ProcedureID", "DRP11"},
                    {"TransDate", in.addSecs(3 * 3600)},
                    {"USERID", "N1002"},
                    {"PatientType", "I"},
                    {"StationID", "DR"},
                    {"Category", "2"},
                    {"SC", "Y"},
                    {"SurgeonID1", "D001"},
                    {"AnestheID", "D003"},
                    {"Anesthesia", "GENERAL ANESTHESIA"},
                    {"CnurseID1", "N1002"},
                    {"SnurseID1", "N1003"},
                    {"OperationDate", onDay(in)},
                    {"OperationDateEnd", onDay(out)},
                    {"PatientIn", in},
                    {"AnesthesiaTime", in.addSecs(600)},
                    {"OperationTime1", in.addSecs(1200)},
                    {"OperationTime2", in.addSecs(3000)},
                    {"PatientOut", out},
                    {"prod", "G3P3 RETAINED PLACENTAL FRAGMENTS"},
                    {"psod", "SAME, EVACUATED"}};
    Row chart = team;
    chart.insert({{"REFNUM", "OR-9103"},
                  {"PHICCODE", "59160"},
                  {"RVSUnit", "6"},
                  {"ORNumber", "OR ROOM 2"},
                  {"ot", "Sharp curettage of the uterine cavity."},
                  {"Remarks", "STABLE AFTER THE PROCEDURE"}});
    insertRow(c, QStringLiteral("STATION..tbDRChart"), chart);
    Row nurses = team;
    nurses.insert(
        {{"RefNum", "OR-9103"},
         {"ORNumber", "OR 2"},
         {"procnd", "ENDOMETRIAL TISSUE FOR HISTOPATHOLOGY"},
         {"Remarks", "PATIENT TRANSFERRED TO THE RECOVERY ROOM AWAKE"},
         {"OperationDescription", "Cervix dilated; uterine cavity curetted until gritty."}});
    insertRow(c, QStringLiteral("STATION..tbORMasterFile"), nurses);
    const QString number
        = c.open(QStringLiteral("SELECT MAX(OperatingNum) FROM STATION..tbORMasterFile WHERE "
                                "IDNUM = ? AND RefNum = ?"),
                 {QStringLiteral("2400101"), QStringLiteral("OR-9103")})
              .field(0)
              .toString();
    const std::array<std::array<const char *, 7>, 9> counts {{
        {"8x4", "10", "0", "10", "10", "0", "10"},
        {"", "", "", "", "", "", ""},
        {"", "", "", "", "", "", ""},
        {"ABDOMINAL PACK", "2", "0", "2", "2", "0", "2"},
        {"CHERRIES", "", "", "", "", "", ""},
        {"PEANUTS", "", "", "", "", "", ""},
        {"INSTRUMENT COUNT", "24", "24", "24", "", "", ""},
        {"NEEDLE COUNT", "2", "2", "2", "", "", ""},
        {"SUTURES", "1", "1", "1", "", "", ""},
    }};
    for (int i = 0; i < 9; ++i) {
        Row row {{"RowNum", i < 6 ? i + 1 : i - 5},
                 {"OPERATINGNUM", number},
                 {"IDNUM", "2400101"},
                 {"TYPE", i < 6 ? 1 : 2}};
        for (int col = 0; col < 7; ++col)
            row.insert(QStringLiteral("Column%1").arg(col + 1), counts[i][col]);
        insertRow(c, QStringLiteral("STATION..tbSpongeCount"), row);
    }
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
    chartVariantRecords(connection, now);
    signatureImages(connection);
}

} // namespace database
