// The workspace's demo rows: diets, exam catalogues, the station report list, requests in every
// state and an assessment, so that a first start shows a full workspace.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

namespace database {

namespace {

using Row = QVariantMap;

// One literal row shared by the laboratory, X-ray and ultrasound lists. The pointers refer to
// string literals, so nothing here is owned or freed.
struct Exam
{
    // Only laboratory rows carry a section; X-ray and ultrasound rows hold nullptr there, and
    // their loops must not read it.
    const char *code, *description, *section;
    // Written as "Y" or "N" to the STATION catalogues alone; the BUILD_FILE rows have no such
    // column.
    bool common;
};

// These rows must exist before dietRemarks runs: it fills in Remarks with an UPDATE matched on
// DietID, which changes nothing, without an error, when the row is absent. REG and SOFT are also
// the diets admissionsExtras gives to patients.
void diets(data::Connection &c)
{
    const char *rows[][2] = {{"REG", "REGULAR DIET"},
                             {"SOFT", "SOFT DIET"},
                             {"NPO", "NPO"},
                             {"DAT", "DIET AS TOLERATED"}};
    for (const auto &r : rows)
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoDiet"),
                  Row {{"DietID", r[0]}, {"Diet", r[1]}});
}

// Each exam goes into two catalogues from one array, so that code, description and section agree
// between them even though the column names differ (LabExamID and LabSectionID against Code and
// sectioncode).
void laboratoryExams(data::Connection &c)
{
    // Codes 101 and 104 are repeated as literals in requests(), with their descriptions; change
    // them in both places.
    const Exam exams[] = {{"101", "COMPLETE BLOOD COUNT", "HEM", true},
                          {"102", "PLATELET COUNT", "HEM", true},
                          {"103", "BLOOD TYPING", "BB", true},
                          {"104", "URINALYSIS", "CM", true},
                          {"105", "FASTING BLOOD SUGAR", "CHE", true},
                          {"106", "HBSAG SCREENING", "SER", true},
                          {"107", "PROTHROMBIN TIME", "HEM", true},
                          {"108", "ORAL GLUCOSE TOLERANCE TEST", "CHE", false},
                          {"109", "CROSS MATCHING", "BB", true},
                          {"110", "VDRL", "SER", true}};
    for (const Exam &e : exams) {
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoLabExam"),
                  Row {{"LabExamID", e.code},
                       {"Description", e.description},
                       {"LabSectionID", e.section},
                       {"Status", "A"}});
        // The only one of the two rows with the Common flag: 101 gets "Y", while 108, the one
        // laboratory exam marked false, gets "N".
        insertRow(c, QStringLiteral("STATION..LaboratoryExams"),
                  Row {{"Code", e.code},
                       {"Description", e.description},
                       {"sectioncode", e.section},
                       {"Status", "A"},
                       {"Common", e.common ? "Y" : "N"}});
    }
}

void otherCatalogues(data::Connection &c)
{
    const Exam xray[] = {{"201", "CHEST PA", nullptr, true},
                         {"202", "PELVIMETRY", nullptr, true},
                         {"203", "ABDOMEN SUPINE", nullptr, true},
                         {"204", "SKULL APL", nullptr, false}};
    // As for the laboratory, one entry feeds both catalogues, but the BUILD_FILE row takes only
    // code and description, and section is left unread because it is null.
    for (const Exam &e : xray) {
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoXrayExam"),
                  Row {{"XrayExamID", e.code}, {"Description", e.description}});
        insertRow(c, QStringLiteral("STATION..XrayExams"),
                  Row {{"Code", e.code},
                       {"Description", e.description},
                       {"Status", "A"},
                       {"Common", e.common ? "Y" : "N"}});
    }
    const Exam ultra[] = {{"301", "PELVIC ULTRASOUND", nullptr, true},
                          {"302", "BIOPHYSICAL PROFILE", nullptr, true},
                          {"303", "TRANSVAGINAL ULTRASOUND", nullptr, true}};
    for (const Exam &e : ultra) {
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoUltraExam"),
                  Row {{"UltraExamID", e.code}, {"Description", e.description}});
        insertRow(c, QStringLiteral("STATION..UltraExams"),
                  Row {{"Code", e.code},
                       {"Description", e.description},
                       {"Status", "A"},
                       {"Common", e.common ? "Y" : "N"}});
    }
    // These catalogues get a single row each, so the table name travels with the row and one loop
    // serves them all. Unlike the lists above, they have no BUILD_FILE counterpart and set no
    // Common flag.
    const struct
    {
        const char *table, *code, *description;
    } pickers[] = {{"STATION..CTExams", "401", "CT SCAN OF THE HEAD"},
                   {"STATION..PTExams", "501", "POSTNATAL EXERCISE"},
                   {"STATION..RTSExams", "601", "NEBULIZATION"},
                   {"STATION..AudioExams", "701", "NEWBORN HEARING SCREENING"},
                   {"STATION..HSExams", "801", "ELECTROCARDIOGRAM"},
                   {"STATION..NuclearExams", "901", "THYROID SCAN"}};
    for (const auto &p : pickers)
        insertRow(c, QString::fromLatin1(p.table),
                  Row {{"Code", p.code}, {"Description", p.description}, {"Status", "A"}});
    // Display name first, revenue code second, the reverse of the code-first arrays elsewhere. LB,
    // XR and US, which requests() uses, are not in this list.
    const char *others[][2]
        = {{"CT SCAN", "CT"},    {"REHABILITATION MEDICINE", "PT"}, {"PULMONARY", "PA"},
           {"AUDIOMETRY", "AU"}, {"HEART STATION", "HS"},           {"NUCLEAR MEDICINE", "NU"}};
    for (const auto &o : others)
        insertRow(c, QStringLiteral("STATION..OtherExams"),
                  Row {{"ItemName", o[0]}, {"RevenueID", o[1]}});
}

void reportList(data::Connection &c)
{
    // The number is the report's key, not its position: 11, 12 and 15 are absent, so "13" sits at
    // index 11. Keep the numbers explicit when adding or removing a report.
    const char *reports[][2] = {{"0", "Diet List"},
                                {"1", "Census Report by Station"},
                                {"2", "Discharged List"},
                                {"3", "List of Request and Orders"},
                                {"4", "Posted Medicines"},
                                {"5", "Posted Supplies"},
                                {"6", "List of Processed Request"},
                                {"7", "Patient Discharge Notice Status"},
                                {"8", "Income Report (Detailed)"},
                                {"9", "Income Report (Summary)"},
                                {"10", "Level Of Care"},
                                {"13", "Census Report (All Station)"},
                                {"14", "Room Transfer (By Date)"},
                                {"16", "Patient List (Group by doctor)"}};
    for (const auto &r : reports)
        insertRow(c, QStringLiteral("STATION..tbNurse_ReportList"),
                  Row {{"ReportType", r[0]}, {"ReportName", r[1]}, {"RecordStatus", 1}});
}

// Works on admissions that must already be in the tables: an UPDATE that matches no row succeeds
// silently, so running this too early would leave the patients without these values.
void admissionsExtras(data::Connection &c)
{
    // The general value comes first and the exception second. This UPDATE has no WHERE clause, so
    // in the other order it would turn the SOFT diet of 2400102 back into REG.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = 'REG'"));
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = 'SOFT' WHERE IDNum = ?"),
              {QStringLiteral("2400102")});
    // The cash-basis admission may not be charged by any department.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyLab = 0, OkeyXray = 0, "
                             "OkeyUltra = 0, OkeyPH = 0, OkeyCS = 0, OkeyCT = 0, OkeyPT = 0, "
                             "OkeyHS = 0, OkeyRTS = 0, OkeyAU = 0, OkeyNU = 0 WHERE IDNum = ?"),
              {QStringLiteral("2400103")});
    // Same pattern as the diets: all rows become walk-in members, then 2400103 alone is changed to
    // REFERRED with an empty membership.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET HowAdmitted = 'WALK-IN', "
                             "PHICMembership = 'MEMBER'"));
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET HowAdmitted = 'REFERRED', "
                             "PHICMembership = '' WHERE IDNum = ?"),
              {QStringLiteral("2400103")});
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET HowAdmitted = 'WALK-IN'"));
    insertRow(c, QStringLiteral("PATIENT_DATA..tbMaster2"),
              Row {{"Hospnum", "100206"}, {"Philhealth", "0"}});
    insertRow(c, QStringLiteral("PATIENT_DATA..tbMaster2"),
              Row {{"Hospnum", "100207"}, {"Philhealth", "1"}});
}

// Every request belongs to the one admission 2400101 and is written twice, to the communication
// file and to the log book, joined by RequestNum. The assessment at the end belongs to another
// admission.
void requests(data::Connection &c, const QDateTime &now)
{
    struct Request
    {
        const char *number, *revenue, *item, *description, *status;
        // Read in two ways: for an open request, hours back from now; for a processed one, hours
        // back from the midnight that ends yesterday.
        int hoursAgo;
        bool result;
    };
    // Status "X" makes a request processed and an empty status leaves it open. The first two rows
    // differ in result, so a processed request is shown both with and without one.
    const Request rows[] = {{"RQ-9001", "LB", "101", "COMPLETE BLOOD COUNT", "X", 20, true},
                            {"RQ-9002", "LB", "104", "URINALYSIS", "X", 18, false},
                            {"RQ-9003", "US", "301", "PELVIC ULTRASOUND", "", 3, false},
                            {"RQ-9004", "XR", "201", "CHEST PA", "", 2, false}};
    for (const Request &r : rows) {
        // A processed request was processed yesterday whatever the hour the demo is built at, so
        // ordering the same exam again asks no "processed today" question on a late shift.
        const bool processed = QString::fromLatin1(r.status) == QLatin1String("X");
        // RQ-9001 has hoursAgo 20, so it is requested at 24 - 20 = 4 hours after yesterday's
        // midnight, 04:00; RQ-9002 gives 06:00. RQ-9003 is simply now minus 3 hours. A processed
        // row needs hoursAgo of at least 2, or the hour added for ProcessDate reaches today.
        const QDateTime requested = processed
            ? QDateTime(now.date().addDays(-1), QTime(0, 0)).addSecs((24 - r.hoursAgo) * 3600)
            : now.addSecs(-r.hoursAgo * 3600);
        Row row {{"RequestNum", r.number},
                 {"HospNum", "100201"},
                 {"IDNum", "2400101"},
                 {"PatientType", "I"},
                 {"RevenueID", r.revenue},
                 {"ItemID", r.item},
                 {"Description", r.description},
                 {"Quantity", 1},
                 {"RequestDate", requested},
                 {"DoctorID", "D001"},
                 {"UserID", "N1001"},
                 {"StationID", "DR"},
                 {"Stat", "N"},
                 {"RecordStatus", r.status}};
        // The processing keys are added only here, so an open request's row does not name these
        // columns at all. RQ-9001, requested at 04:00, is processed at 05:00.
        if (processed) {
            row.insert(QStringLiteral("ProcessBy"), QStringLiteral("LAB01"));
            row.insert(QStringLiteral("ProcessDate"), requested.addSecs(3600));
        }
        // Counted from the request, not from the processing: RQ-9001 has its result at 07:00, two
        // hours after ProcessDate. The flag is not checked against the status, so set it only on
        // "X" rows.
        if (r.result) {
            row.insert(QStringLiteral("ResultStatus"), QStringLiteral("A"));
            row.insert(QStringLiteral("ResultDate"), requested.addSecs(3 * 3600));
        }
        insertRow(c, QStringLiteral("STATION..tbNurseCommunicationFile"), row);
        // Repeats the number, item, date and status from the same variables so the two tables
        // agree; the processing and result columns go only to the communication file.
        insertRow(c, QStringLiteral("STATION..tbNurseLogBook"),
                  Row {{"RequestNum", r.number},
                       {"HospNum", "100201"},
                       {"IDNum", "2400101"},
                       {"RevenueID", r.revenue},
                       {"ItemID", r.item},
                       {"Description", r.description},
                       {"Quantity", 1},
                       {"RequestDate", requested},
                       {"UserID", "N1001"},
                       {"StationID", "DR"},
                       {"RecordStatus", r.status}});
    }
    // Belongs to 2400103, the admission whose department flags admissionsExtras sets to 0. It
    // names laboratory exam 101 and carries its own Amount, which the request rows do not have.
    insertRow(c, QStringLiteral("STATION..tbDRAssessment"),
              Row {{"AssessNum", "DR0001"},
                   {"IDNum", "2400103"},
                   {"HospNum", "100203"},
                   {"PatientName", "FERNANDEZ, LIZA MORALES"},
                   {"RevenueID", "LB"},
                   {"ItemID", "101"},
                   {"Description", "COMPLETE BLOOD COUNT"},
                   {"Quantity", 1},
                   {"Amount", 350},
                   {"AssessDate", now.addSecs(-3600)},
                   {"UserID", "N1001"}});
}

} // namespace

// Expects the patient rows to be in place, since admissionsExtras only updates them. The
// catalogues are filled before the patients and requests that refer to their codes, and now goes
// only to requests(), the one step that writes dates.
void buildWorkspaceDemoData(data::Connection &connection, const QDateTime &now)
{
    diets(connection);
    laboratoryExams(connection);
    otherCatalogues(connection);
    reportList(connection);
    admissionsExtras(connection);
    requests(connection, now);
}

} // namespace database
