// Demo rows of the heart-station and other department result sub-tabs: the first demo mother's
// heart-station results of several form letters and a package, an ECG reading, a pulmonary
// blood gas, and one result each of rehabilitation, nuclear and neurology.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

namespace database {

namespace {

using Row = QVariantMap;

// Admission and hospital number belong to the same patient, 2400101 with 100201 as in the other
// demo files, so change them as a pair.
const QString admission = QStringLiteral("2400101");
const QString hospNum = QStringLiteral("100201");

void heartResults(data::Connection &c, const QDateTime &now)
{
    struct Result
    {
        // A null package means the result stands alone; otherwise it holds the request number of
        // the package the result belongs to.
        const char *request, *exam, *form, *reader, *package;
        // Must be at least 2, because the result is dated two hours after the examination: 20
        // gives an examination 20 hours ago and a result 18 hours ago.
        int hoursAgo;
    };
    const Result results[] = {
        {"HS-7001", "12-LEAD ECG", "I", "E", nullptr, 20},
        {"HS-7002", "2D ECHO WITH DOPPLER", "A", "D02", nullptr, 18},
        {"HS-7003", "CAROTID DUPLEX SCAN", "C", "D02", nullptr, 16},
        {"HS-7004", "ARTERIAL DUPLEX SCAN, LOWER", "D", "D02", nullptr, 14},
        {"HS-7005", "PULMONARY FUNCTION TEST", "N", "R", nullptr, 12},
        {"HS-7010", "CARDIAC PACKAGE", "", "D02", nullptr, 10},
        {"HS-7011", "ABDOMINAL AORTA DUPLEX", "B", "D02", "HS-7010", 10},
        {"HS-7012", "12-LEAD ECG", "I", "E", "HS-7010", 10},
    };
    for (const Result &r : results) {
        // The same readings and findings go into each row whatever its form, ECG, echo or
        // spirometry. The rows therefore differ just in request, examination, times, form, reader
        // and package. The keys are column names, so their odd spellings must match the table.
        Row row {{"RequestNum", r.request},
                 {"IDNum", admission},
                 {"Examination", r.exam},
                 {"ExamDate", now.addSecs(-r.hoursAgo * 3600)},
                 {"ResultDate", now.addSecs(-(r.hoursAgo - 2) * 3600)},
                 {"FormType", r.form},
                 {"AttendingDoctor", "DELA CRUZ, MARIA"},
                 {"Cardiologist", "O'NEIL, PATRICK"},
                 {"ReaderID", r.reader},
                 {"Findings", "Normal chamber sizes. The patient's valves move well."},
                 {"Impression", "NORMAL STUDY"},
                 {"rhythm", "SINUS"},
                 {"atrial", "82"},
                 {"ventric", "82"},
                 {"pwave", "NORMAL"},
                 {"pr_inter", "0.16"},
                 {"qrs", "0.08"},
                 {"st_seg", "ISOELECTRIC"},
                 {"twave", "UPRIGHT"},
                 {"qt_inter", "0.36"},
                 {"interpret", "NORMAL SINUS RHYTHM"},
                 {"ExamTime", "09:30 AM"},
                 {"ResidentID", "DR. REYES"},
                 {"bp", "110/70"},
                 {"WT", "68"},
                 {"Transtime", "10:15 AM"},
                 {"Height", "158"},
                 {"Result", "NORMAL SPIROMETRY"}};
        // The column is added for package members alone. For the others it is left out of the
        // insert altogether, so the table's own default applies instead of an empty text.
        if (r.package)
            row.insert(QStringLiteral("PackageRequestNum"), QString::fromLatin1(r.package));
        insertRow(c, QStringLiteral("STATION..tbHSResult"), row);
    }
}

// These tables name their columns differently, so each row is written out in full rather than
// driven from one list as the heart results are.
void otherDepartments(data::Connection &c, const QDateTime &now)
{
    // The values are texts and agree with the interpretation: a pH of 7.46 is just above the usual
    // limit of 7.45 and a pCO2 of 32 is below 35. Change them together with the wording.
    insertRow(c, QStringLiteral("STATION..tbPulmoResult"),
              Row {{"RequestNum", "PU-8001"},
                   {"IDNum", admission},
                   {"HospNum", hospNum},
                   {"Examination", "ARTERIAL BLOOD GAS"},
                   {"TransDate", now.addSecs(-8 * 3600)},
                   {"ResultDate", now.addSecs(-7 * 3600)},
                   {"DrLastName", "SANTOS"},
                   {"DrFirstName", "ELENA"},
                   {"DrMiddleName", "M"},
                   {"Interpretation", "Compensated respiratory alkalosis."},
                   {"FormType", "A"},
                   {"pH", "7.46"},
                   {"pCO2", "32"},
                   {"pO2", "96"},
                   {"HCO3", "23"},
                   {"BaseExcess", "-1"},
                   {"O2Sat", "98"},
                   {"FiO2", "21"}});
    // This row carries no hospital number, so it can be found through the admission or the request
    // alone. The result is dated four hours after the study.
    insertRow(c, QStringLiteral("STATION..tbNuclearResult"),
              Row {{"RequestNum", "NM-8101"},
                   {"IDNum", admission},
                   {"Examination", "THYROID SCAN"},
                   {"TransDate", now.addSecs(-30 * 3600)},
                   {"ResultDate", now.addSecs(-26 * 3600)},
                   {"DrLastName", "LIM"},
                   {"DrFirstName", "GRACE"},
                   {"Interpretation", "Normal uptake."}});
    // Has two numbers of its own, RefNum and RequestNum, and a result date but no transaction
    // date.
    insertRow(c, QStringLiteral("STATION..tbPTResult"),
              Row {{"RefNum", "PT-01"},
                   {"RequestNum", "PT-8201"},
                   {"IDNum", admission},
                   {"Examination", "POSTPARTUM EXERCISE PROGRAM"},
                   {"ResultDate", now.addSecs(-5 * 3600)},
                   {"Result", "Tolerated the session."},
                   {"InitialEvaluation", "Mild lower back pain."},
                   {"Endorsement", "Continue daily."}});
    // FileNumber F-301 is what ties this result to its study rows below. The row has a request
    // date, 40 hours ago, and sets no result date.
    insertRow(c, QStringLiteral("STATION..tbNeuroResult"),
              Row {{"IDNum", admission},
                   {"HospNum", hospNum},
                   {"Code", "NE-01"},
                   {"Description", "NERVE CONDUCTION STUDY"},
                   {"RequestDate", now.addSecs(-40 * 3600)},
                   {"ChargeSlip", "C1001D"},
                   {"RequestNum", "NE-8301"},
                   {"Section", "B"},
                   {"FileNumber", "F-301"},
                   {"Findings", "Normal median nerve conduction."},
                   {"Impression", "NORMAL STUDY"},
                   {"Neurologist", "DR. TAN"}});
    // Order of the columns: study type, nerve, site, latency, velocity. The EMG entry puts a
    // muscle in the nerve column and gives empty texts for the rest. Write out all five, because
    // an omitted one would become a null pointer.
    const char *studies[][5] = {{"NCV", "MEDIAN (R)", "WRIST", "3.2", "55"},
                                {"EMG", "ABDUCTOR POLLICIS BREVIS", "", "", ""}};
    // The study rows have no request number or admission, so they reach their result through the
    // file number and hospital number, which must equal those of the row above.
    for (const auto &s : studies)
        insertRow(c, QStringLiteral("STATION..tbNeuroStudyData"),
                  Row {{"FileNumber", "F-301"},
                       {"HospNum", hospNum},
                       {"StudyType", s[0]},
                       {"Nerve", s[1]},
                       {"Site", s[2]},
                       {"Latency", s[3]},
                       {"Velocity", s[4]},
                       {"Remarks", "NORMAL"}});
}

} // namespace

// Both steps work from the caller's now, so the ages of the results are exact relative to each
// other. Neither depends on rows of the other.
void buildResultsHeartDemoData(data::Connection &connection, const QDateTime &now)
{
    heartResults(connection, now);
    otherDepartments(connection, now);
}

} // namespace database
