// Demo rows of the result windows: the first demo mother's X-ray, ultrasound and CT results with
// rich-text interpretations, her laboratory results over three days, one released laboratory
// result of another mother waiting to be received, and verified results waiting to print.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

namespace database {

namespace {

using Row = QVariantMap;

// Builds a small RTF document: the heading in bold as its own paragraph, then the body. Both go in
// as they are, so they must be plain text without backslashes or braces, which RTF would read as
// control characters.
QString rtf(const QString &heading, const QString &body)
{
    // fs20 counts half points, so the text is 10 point. The two-argument form of arg fills both
    // places in one pass, so a percent sign with a digit inside the heading is not replaced by the
    // body.
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b %1}\\par %2"
                          "\\par}")
        .arg(heading, body);
}

void radiologyResults(data::Connection &c, const QDateTime &now)
{
    struct Result
    {
        const char *section, *request, *exam, *heading, *body;
        // Must be at least 1, because the result is dated one hour after the examination. With 2,
        // the examination was two hours ago and the result one hour ago; with 0 the result would
        // lie in the future.
        int hoursAgo;
    };
    // One entry for each of the sections XR, US and CT. RQ-9004 is named again in
    // releasedAndVerified, so a change of the number has to be made in both places.
    const Result results[] = {
        {"XR", "RQ-9004", "CHEST PA", "CHEST PA:",
         "Both lung fields are clear. Heart is not enlarged. The patient's diaphragm is intact.",
         2},
        {"US", "RQ-9003", "PELVIC ULTRASOUND", "PELVIC ULTRASOUND:",
         "Single live intrauterine pregnancy in cephalic presentation, 38 weeks by biometry.", 3},
        {"CT", "RQ-9005", "CT SCAN, WHOLE ABDOMEN",
         "CT ABDOMEN:", "No free fluid. Liver, spleen and kidneys are unremarkable.", 6}};
    // The film and control numbers are derived from the request, so RQ-9004 gives F-RQ-9004 and
    // C-RQ-9004 and they stay distinct as long as the requests do.
    for (const Result &r : results)
        insertRow(c, QStringLiteral("RADIOLOGY..tbRadResult"),
                  Row {{"IDNum", "2400101"},
                       {"SectionID", r.section},
                       {"RequestNum", r.request},
                       {"Examination", r.exam},
                       {"ExamDate", now.addSecs(-r.hoursAgo * 3600)},
                       {"TransDate", now.addSecs(-r.hoursAgo * 3600)},
                       {"ResultDate", now.addSecs(-(r.hoursAgo - 1) * 3600)},
                       {"DrLastName", "AQUINO"},
                       {"DrFirstName", "RAFAEL"},
                       {"DrMiddleName", "SY"},
                       {"XrayNum", QStringLiteral("F-%1").arg(QLatin1String(r.request))},
                       {"TelNum", "555-0142"},
                       {"ControlNum", QStringLiteral("C-%1").arg(QLatin1String(r.request))},
                       {"Radiologist2", "DR. LOURDES PASCUAL"},
                       {"Remarks", ""},
                       {"RadCode", "RAD01"},
                       {"Interpretation",
                        rtf(QString::fromLatin1(r.heading), QString::fromLatin1(r.body))}});
}

// Writes one row per examination, not per request. Rows of one request share RequestNum and the
// charge slip made from it, such as CS-RQ-9001, and are told apart by LabExamID.
void laboratoryResults(data::Connection &c, const QDateTime &now)
{
    struct Result
    {
        const char *request, *code, *exam, *section, *normal, *value;
        int daysAgo;
    };
    // Hemoglobin appears on three days, rising from 118 to 121 to 125, so the same LabExamID has a
    // value for each day. The oldest request is the one out of range: 118 is under 120 and 0.36 is
    // under 0.37.
    const Result results[] = {
        {"RQ-9001", "101", "HEMOGLOBIN", "HEMATOLOGY", "120-160 g/L", "118", 2},
        {"RQ-9001", "102", "HEMATOCRIT", "HEMATOLOGY", "0.37-0.47", "0.36", 2},
        {"RQ-9011", "101", "HEMOGLOBIN", "HEMATOLOGY", "120-160 g/L", "121", 1},
        {"RQ-9011", "102", "HEMATOCRIT", "HEMATOLOGY", "0.37-0.47", "0.38", 1},
        {"RQ-9021", "101", "HEMOGLOBIN", "HEMATOLOGY", "120-160 g/L", "125", 0},
        {"RQ-9012", "110", "FASTING BLOOD SUGAR", "BLOOD CHEMISTRY", "3.9-6.1 mmol/L", "5.2", 1},
        {"RQ-9022", "110", "FASTING BLOOD SUGAR", "BLOOD CHEMISTRY", "3.9-6.1 mmol/L", "4.8", 0}};
    // The half hour keeps a result with daysAgo 0 in the past. Run at 00:10, it is dated 23:40 the
    // day before, but the three days move together and stay 24 hours apart.
    for (const Result &r : results)
        insertRow(c, QStringLiteral("LABORATORY..tbLabResult"),
                  Row {{"RequestNum", r.request},
                       {"IDNum", "2400101"},
                       {"LabExamID", r.code},
                       {"LabExam", r.exam},
                       {"SectionName", r.section},
                       {"ChargeSlip", QStringLiteral("CS-%1").arg(QLatin1String(r.request))},
                       {"ResultDate", now.addDays(-r.daysAgo).addSecs(-1800)},
                       {"NormalValue", r.normal},
                       {"Result", r.value}});
}

void releasedAndVerified(data::Connection &c, const QDateTime &now)
{
    // RecordStatus X with ResultStatus R makes this a processed request whose result is released.
    // It was requested five hours ago and its result is dated one hour ago. It belongs to 2400102,
    // unlike the other result rows, which are for 2400101.
    insertRow(c, QStringLiteral("STATION..tbNurseCommunicationFile"),
              Row {{"RequestNum", "RQ-9031"},
                   {"HospNum", "100202"},
                   {"IDNum", "2400102"},
                   {"PatientType", "I"},
                   {"RevenueID", "LB"},
                   {"ItemID", "101"},
                   {"Description", "COMPLETE BLOOD COUNT"},
                   {"Quantity", 1},
                   {"Amount", 250}, // RAMIREZ lies in a class-A room
                   {"RequestDate", now.addSecs(-5 * 3600)},
                   {"UserID", "N1001"},
                   {"StationID", "DR"},
                   {"RecordStatus", "X"},
                   {"ResultStatus", "R"},
                   {"ResultDate", now.addSecs(-3600)}});
    // Request number, revenue and hours since verification. The numbers have to name results
    // written above: RQ-9021 is a laboratory request and RQ-9004 the X-ray.
    const std::tuple<const char *, const char *, int> verified[]
        = {{"RQ-9021", "LB", 1}, {"RQ-9004", "XR", 2}};
    for (const auto &[request, revenue, hoursAgo] : verified)
        insertRow(c, QStringLiteral("STATION..tbNurseResultAutoPrint"),
                  Row {{"RequestNum", request},
                       {"IDNum", "2400101"},
                       {"HospNum", "100201"},
                       {"RevenueID", revenue},
                       {"StationID", "DR"},
                       {"VerifiedDate", now.addSecs(-hoursAgo * 3600)}});
}

} // namespace

// The hospital row must exist before this runs, since the UPDATE adds none. It has no WHERE, so it
// sets the flag on whatever rows the table holds.
void buildResultsDemoData(data::Connection &connection, const QDateTime &now)
{
    // The station prints its radiology results: the sub-tabs show their View buttons.
    connection.execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsNursePrint = 1"));
    // The three steps read nothing back from each other, but they share one now, which keeps the
    // ages of the results consistent across the tables.
    radiologyResults(connection, now);
    laboratoryResults(connection, now);
    releasedAndVerified(connection, now);
}

} // namespace database
