// Demo rows of the delivery record, the labour list and the laboratory dialogs: delivery modes,
// posted delivery procedures with one stored delivery, the specimen catalogue and a print
// group of laboratory requests to reprint.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

#include <QDateTime>

namespace database {

namespace {

using Row = QVariantMap;

// Another area's demo rows may already hold the catalogue row.
void insertMissing(data::Connection &c, const QString &table, const QString &key,
                   const QVariant &value, const Row &row)
{
    // The key alone decides. A row already there is left as it stands, even where its description
    // or amount differs from the one given here. Table and column names cannot be bound as
    // parameters, so they are put into the text and must come from code, while the value is bound.
    if (c.open(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, key), {value}).eof())
        insertRow(c, table, row);
}

// ModeID is the position in the list plus one, so NSD gets 1 and BREECH gets 5. A name added in
// the middle would shift the ids after it; add new ones at the end and raise the loop bound with
// them.
void deliveryModes(data::Connection &c)
{
    const char *modes[] = {"NSD", "CAESAREAN SECTION", "VACUUM EXTRACTION", "FORCEPS", "BREECH"};
    for (int i = 0; i < 5; ++i)
        insertRow(c, QStringLiteral("STATION..tbBuildDeliveryMode"),
                  Row {{"ModeID", i + 1}, {"Description", modes[i]}, {"Status", 1}});
}

// Runs in dependent steps: the two procedures enter the catalogue, three postings refer to them by
// item id, one posting gets a delivery row, and the newborn's row takes the number of that
// delivery.
void postedProcedures(data::Connection &c, const QDateTime &now)
{
    insertMissing(c, QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                  QStringLiteral("OtherRevenueID"), QStringLiteral("DRP01"),
                  Row {{"OtherSectionID", "DR"},
                       {"OtherRevenueID", "DRP01"},
                       {"Description", "NORMAL SPONTANEOUS DELIVERY"},
                       {"SectionID", "PRC"},
                       {"Amount", 8000}});
    // The operation record's demo rows list DRP02 among the caesarean procedures by this same id,
    // so the id has to change in both places or in neither.
    insertMissing(c, QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                  QStringLiteral("OtherRevenueID"), QStringLiteral("DRP02"),
                  Row {{"OtherSectionID", "DR"},
                       {"OtherRevenueID", "DRP02"},
                       {"Description", "LOW SEGMENT CAESAREAN SECTION"},
                       {"SectionID", "PRC"},
                       {"Amount", 25000}});
    struct Posted
    {
        const char *idNum, *refNum, *item, *description;
        // Counted back from now, so that the postings stay recent whenever the demo is built: 30
        // becomes now minus 108,000 seconds.
        int hoursAgo;
    };
    // DR-9001 is the posting that the delivery and newborn rows below refer to, by the same IDNum
    // and RefNum. The other two get no delivery row here, which leaves them as procedures still to
    // be recorded.
    const Posted posted[] = {{"2400101", "DR-9001", "DRP01", "NORMAL SPONTANEOUS DELIVERY", 30},
                             {"2400102", "DR-9002", "DRP02", "LOW SEGMENT CAESAREAN SECTION", 12},
                             {"2400105", "DR-9003", "DRP01", "NORMAL SPONTANEOUS DELIVERY", 4}};
    for (const Posted &p : posted)
        insertRow(c, QStringLiteral("BILLING..tbBillDailyBill"),
                  Row {{"IDNum", p.idNum},
                       {"RefNum", p.refNum},
                       {"RevenueID", "DR"},
                       {"ItemID", p.item},
                       {"Description", p.description},
                       {"Quantity", 1},
                       {"Amount", 8000},
                       {"TransDate", now.addSecs(-p.hoursAgo * 3600)},
                       {"UserID", "N1001"}});
    // The first mother's delivery is on record with its newborn.
    const QDateTime delivered = now.addSecs(-29 * 3600);
    // The times hang on the delivery and keep a believable order: posted 30 hours ago, started
    // 29.5 hours ago, delivered 29 hours ago, ended 20 minutes later and entered 28 hours ago.
    // Moving the delivery back by more than half an hour would put the start before the posting.
    insertRow(c, QStringLiteral("STATION..tbDRMasterFile"),
              Row {{"IDNum", "2400101"},
                   {"HospNum", "100201"},
                   {"RefNum", "DR-9001"},
                   {"ProcedureID", "DRP01"},
                   {"RoomID", "DR-101"},
                   {"Age", "30"},
                   {"DateofDelivery", delivered},
                   {"operationstart", delivered.addSecs(-1800)},
                   {"operationend", delivered.addSecs(1200)},
                   {"deliverymode", "2"},
                   {"Anesthesiatype", "1"},
                   {"Fetus", "1"},
                   {"aogbs", "1"},
                   {"Surgeon1", "D001"},
                   {"CNurse1", "N1002"},
                   {"SNurse1", "N1003"},
                   {"UserID", "N1001"},
                   {"TransDate", delivered.addSecs(3600)}});
    // The insert above gives no DeliveryNum, so the number is read back from the table. The
    // highest one belongs to that row as long as numbers rise and nothing else adds a delivery in
    // between; keep this query directly after the insert.
    const qlonglong number
        = c.open(QStringLiteral("SELECT MAX(DeliveryNum) FROM STATION..tbDRMasterFile"))
              .field(0)
              .toLongLong();
    // TRANSNUM carries the DeliveryNum just read and ties the newborn to its delivery, so this row
    // cannot be written first.
    insertRow(c, QStringLiteral("STATION..TBDELIVERYBABYINFO"),
              Row {{"IDNUM", "2400101"},
                   {"REFNUM", "DR-9001"},
                   {"BABYNUMBER", "Baby #1"},
                   {"SEX", "Female"},
                   {"BABYOUT", "08:15 AM"},
                   {"APGAR", "8/9"},
                   {"WEIGHT", "3.1"},
                   {"LENGTH", "50"},
                   {"DELIVERYMODE", 1},
                   {"TRANSNUM", number},
                   {"USERID", "N1001"},
                   {"TRANSDATE", delivered}});
}

// Fills the specimens, then the exams with their specimen links, and last the two requests, which
// take id, name, section and specimen from the same exam array so that they cannot drift from the
// catalogue entries.
void laboratory(data::Connection &c, const QDateTime &now)
{
    // The ids are text with a leading zero; the exams below name them in exactly this form, and
    // "1" would not match "01".
    const QList<QPair<QString, QString>> specimens {
        {"01", "BLOOD"}, {"02", "URINE"}, {"03", "SERUM"}, {"04", "STOOL"}};
    for (const auto &[id, name] : specimens)
        insertMissing(c, QStringLiteral("BUILD_FILE..tbcoLabSpecimen"),
                      QStringLiteral("SpecimenID"), id,
                      Row {{"SpecimenID", id}, {"Specimen", name}});
    struct Exam
    {
        const char *id, *name, *section;
        // Must hold at least one id for an exam that is requested below, because the request takes
        // the first.
        QStringList specimens;
    };
    const Exam exams[] = {{"LB-CBC", "COMPLETE BLOOD COUNT", "HE", {"01"}},
                          {"LB-UA", "URINALYSIS", "CM", {"02"}},
                          {"LB-BT", "BLOOD TYPING", "BB", {"01", "03"}}};
    for (const Exam &e : exams) {
        // Guarded, since the exam may already be in the catalogue; its existing description and
        // section then stay.
        insertMissing(
            c, QStringLiteral("BUILD_FILE..tbCoLabExam"), QStringLiteral("LabExamID"),
            QString::fromLatin1(e.id),
            Row {{"LabExamID", e.id}, {"Description", e.name}, {"LabSectionID", e.section}});
        // The links are inserted without a check, one for each specimen of the exam: 1 + 1 + 2 = 4
        // rows, blood typing having two. Building the demo twice on one database would insert them
        // again.
        for (const QString &specimen : e.specimens)
            insertRow(c, QStringLiteral("BUILD_FILE..tbcoLabSpecimenExam"),
                      Row {{"LabExamID", e.id}, {"SpecimenID", specimen}});
    }
    // Built once, before the loop, because both requests must carry the identical text to count as
    // one group. It is 2400102N1001 followed by twelve digits, year down to minute, of the same
    // time yesterday.
    const QString group = QStringLiteral("2400102N1001") + now.addDays(-1).toString("yyyyMMddHHmm");
    // Takes the first two exams: LR-7001 is the blood count, marked Stat, with specimen 01, and
    // LR-7002 the urinalysis, not Stat, with specimen 02. Amount and RecordStatus are left unset;
    // the order windows' demo rows later look for requests without either and fill in the amount.
    for (int i = 0; i < 2; ++i)
        insertRow(c, QStringLiteral("STATION..tbNurseCommunicationFile"),
                  Row {{"RequestNum", QStringLiteral("LR-%1").arg(7001 + i)},
                       {"ReferenceNum", "1001"},
                       {"HospNum", "100202"},
                       {"IDNum", "2400102"},
                       {"PatientType", "I"},
                       {"RevenueID", "LB"},
                       {"ItemID", exams[i].id},
                       {"Description", exams[i].name},
                       {"Quantity", 1},
                       {"LabSectionID", exams[i].section},
                       {"RequestDate", now.addDays(-1)},
                       {"DoctorID", "D002"},
                       {"DoctorName", "MENDOZA, LUCIA"},
                       {"UserID", "N1002"},
                       {"StationID", "DR"},
                       {"Stat", i == 0 ? "Y" : "N"},
                       {"SpecimenID", exams[i].specimens.first()},
                       {"Transplant", "0"},
                       {"Dialysis", "0"},
                       {"PrintGroup", group}});
}

} // namespace

// Has to run before buildOrdersDemoData, which prices the laboratory exams it finds in the
// catalogue and then the requests that use them. Built the other way round, the two requests here
// would keep no amount. The three steps below do not read each other's rows.
void buildDeliveryDemoData(data::Connection &connection, const QDateTime &now)
{
    deliveryModes(connection);
    postedProcedures(connection, now);
    laboratory(connection, now);
    insertRow(connection, QStringLiteral("STATION..tbNurseSetup"),
              Row {{"Field", "DRShowReprintLab"}, {"value", "1"}, {"status", "1"}});
}

} // namespace database
