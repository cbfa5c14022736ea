/*
 * Renders report templates to a PDF from seeded rows and checks the text that comes out. The
 * fixture stores one heart result, one blood gas result, one neurology result and a few study
 * rows; render() then opens a template with its values, adds any subreports, writes the PDF and
 * hands back its text. Between opening and rendering the report lives in the application-wide
 * CurrentReport, so those steps must keep their order, and the slot is emptied before the next
 * template is opened.
 */
#include "platform/report/report.h"
#include "results_fixture.h"

namespace {

// The heart-station, blood gas and neurology templates, rendered from rows of the test's
// database with the values their windows hand over.
class ResultTemplatesTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        // The apostrophes in the cardiologist, findings and interpretation show that quotes in
        // stored data reach the page unharmed. The exam and result dates differ in day and hour,
        // so a template printing the exam date as the result date would be caught.
        fixture.insert("STATION..tbHSResult",
                       {{"RequestNum", "HS-1"},
                        {"IDNum", "A001"},
                        {"Examination", "HEART EXAM"},
                        {"ExamDate", QDateTime(QDate(2024, 3, 2), QTime(9, 30))},
                        {"ResultDate", QDateTime(QDate(2024, 3, 3), QTime(14, 0))},
                        {"AttendingDoctor", "REYES, JOSE"},
                        {"Cardiologist", "O'NEIL, PAT"},
                        {"Findings", "The patient's valves move well."},
                        {"Impression", "NORMAL STUDY"},
                        {"rhythm", "SINUS"},
                        {"qt_inter", "0.36"},
                        {"interpret", "Patient's ECG is normal"}});
        // The row carries no hospital number; the blood gas case hands that over as its second
        // value.
        fixture.insert("STATION..tbPulmoResult",
                       {{"RequestNum", "PU-1"},
                        {"IDNum", "A001"},
                        {"Examination", "ARTERIAL BLOOD GAS"},
                        {"ResultDate", QDateTime(QDate(2024, 3, 3), QTime(8, 0))},
                        {"DrLastName", "SANTOS"},
                        {"pH", "7.46"},
                        {"pO2", "96"},
                        {"Interpretation", "Compensated alkalosis."}});
        fixture.insert("STATION..tbNeuroResult",
                       {{"IDNum", "A001"},
                        {"HospNum", "H001"},
                        {"Description", "NERVE STUDY"},
                        {"FileNumber", "F-1"},
                        {"Findings", "Normal conduction."},
                        {"Neurologist", "DR. TAN"}});
        // The first two rows match both file F-1 and patient H001. The third shares just the file
        // and the fourth just the patient, so a filter that forgot either key would let one of
        // them onto the page.
        const char *data[][4] = {{"F-1", "H001", "NCV", "MEDIAN (R)"},
                                 {"F-1", "H001", "EMG", "ABDUCTOR POLLICIS"},
                                 {"F-1", "H007", "NCV", "OTHER PATIENT"},
                                 {"F-2", "H001", "EMG", "OTHER FILE"}};
        for (const auto &d : data)
            fixture.insert("STATION..tbNeuroStudyData",
                           {{"FileNumber", d[0]},
                            {"HospNum", d[1]},
                            {"StudyType", d[2]},
                            {"Nerve", d[3]},
                            {"Latency", "3.2"}});
    }

    // Takes the template's values by position, and for each subreport its name with its own
    // values. The result is the text read back from the PDF, not from the report object.
    QString render(const QString &name, const QVariantList &values,
                   const QList<std::pair<QString, QVariantList>> &subreports = {})
    {
        core::OpenReport(name, values);
        // Subreports are opened while the main report is current and before it is rendered,
        // otherwise their sections could not be part of the PDF.
        for (const auto &[sub, subValues] : subreports)
            core::OpenSubreport(sub, subValues);
        core::app().CurrentReport->renderPdf(pdfPath);
        // The PDF is already written, so the shared slot can be released here; a loop over several
        // templates then starts each one from an empty slot.
        core::app().CurrentReport.reset();
        return printedText();
    }
};

TEST_F(ResultTemplatesTest, HeartStationTemplatesPrintTheRequestsResult)
{
    // Each template is paired with the title it must print. They all take the request number as
    // their single value and read the rest from the same heart result row.
    const std::pair<const char *, const char *> cases[] = {
        {"AbdominalAorta2.rpt", "ABDOMINAL AORTA DUPLEX SCAN"},
        {"Carotid.rpt", "CAROTID EXAMINATION"},
        {"Carotid2.rpt", "CAROTID DUPLEX SCAN"},
        {"ArterialLower.rpt", "ARTERIAL LOWER EXTREMITY EVALUATION"},
        {"ArterialLower2.rpt", "ARTERIAL DUPLEX SCAN, LOWER EXTREMITIES"},
        {"ArterialUpper.rpt", "ARTERIAL UPPER EXTREMITY EVALUATION"},
        {"ArterialUpper2.rpt", "ARTERIAL DUPLEX SCAN, UPPER EXTREMITIES"},
        {"RenalArtery.rpt", "RENAL ARTERY DUPLEX SCAN"},
        {"RenalArtery1.rpt", "RENAL ARTERY DUPLEX SCAN (SITE FORM)"},
        {"Transcranial.rpt", "TRANSCRANIAL ULTRASONOGRAPHY"},
        {"VenousUpper.rpt", "VENOUS UPPER EXTREMITY EXAMINATION"},
        {"VenousLower.rpt", "VENOUS LOWER EXTREMITY EXAMINATION"},
    };
    for (const auto &[name, title] : cases) {
        // Names the template in a failure message, since the same checks run for each one.
        SCOPED_TRACE(name);
        const QString text = render(QString::fromLatin1(name), {"HS-1"});
        // The stored result time of 14:00 on 3 March 2024 must come out on the twelve-hour clock,
        // as 03/03/2024 02:00 PM.
        for (const char *expected : {title, "Patient: DELA CRUZ, MARIA SANTOS", "Request No.: HS-1",
                                     "Cardiologist: O'NEIL, PAT", "The patient's valves move well.",
                                     "NORMAL STUDY", "Result Date: 03/03/2024 02:00 PM"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                      << text.toStdString();
        expectIdentity(text);
    }
}

TEST_F(ResultTemplatesTest, FormsWithTheirOwnValues)
{
    struct Case
    {
        const char *name;
        QVariantList values;
        QStringList expected;
        // The name expected on the page. It holds unless a case overrides it, which the echo and
        // hemodynamic cases do because their patient name is handed over as a value.
        QString patient = QStringLiteral("DELA CRUZ, MARIA SANTOS");
    };
    // Values are matched by position, so the blanks in the echo case keep the later ones in place.
    // The hemodynamic case hands over LIM, ROY and TAN, AL while the stored row names REYES, JOSE
    // and O'NEIL, PAT, which proves that the handed values win over the row.
    const Case cases[] = {
        {"ResultECG.rpt",
         {"HS-1"},
         {"ELECTROCARDIOGRAPHIC EXAMINATION", "Rhythm: SINUS", "QT interval: 0.36",
          "INTERPRETATION: Patient's ECG is normal"}},
        {"Exam_2DEcho_Adult.rpt",
         {"9 Hospital Road", "HS-1", "DELA CRUZ, MARIA", "12 Rizal St.", "33", "F", "REYES, JOSE",
          "", "", "", "", "DR-101", "", "", "HS-1"},
         {"9 Hospital Road", "ECHOCARDIOGRAPHIC REPORT", "Address: 12 Rizal St.",
          "Request No.: HS-1", "The patient's valves"},
         "DELA CRUZ, MARIA"},
        {"Exam_Hemodynamic.rpt",
         {"HS-1", "O'BRIEN, ANN", "LIM, ROY", "TAN, AL"},
         {"HEMODYNAMIC CARDIOVASCULAR LABORATORY", "Attending Doctor: LIM, ROY",
          "Cardiologist: TAN, AL"},
         "O'BRIEN, ANN"},
        {"ABGResult.Rpt",
         {"PU-1", "H001", "9 Hospital Road"},
         {"ARTERIAL BLOOD GAS RESULT", "9 Hospital Road", "pH: 7.46", "pO2: 96",
          "Compensated alkalosis."}},
        {"EEGReport.Rpt",
         {"F-1"},
         {"ELECTROENCEPHALOGRAM REPORT", "File No.: F-1", "Normal conduction.", "DR. TAN"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = render(QString::fromLatin1(c.name), c.values);
        for (const QString &expected : c.expected)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                                 << text.toStdString();
        expectIdentity(text, c.patient);
    }
}

TEST_F(ResultTemplatesTest, EmgNcvPrintsBothStudiesOfTheFileAndPatient)
{
    // Both subreports filter by file number and then hospital number, while the main report needs
    // the file number alone.
    const QVariantList byFile {"F-1", "H001"};
    const QString text = render("EMG-NCVReport.Rpt", {"F-1"},
                                {{"NCVDataReport", byFile}, {"EMGDataReport", byFile}});
    for (const char *expected : {"EMG - NERVE CONDUCTION STUDY REPORT", "NERVE CONDUCTION VALUES",
                                 "MEDIAN (R)", "ELECTROMYOGRAPHY VALUES", "ABDUCTOR POLLICIS"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                  << text.toStdString();
    expectIdentity(text);
    EXPECT_FALSE(text.contains("OTHER PATIENT"));
    EXPECT_FALSE(text.contains("OTHER FILE"));
    // The conduction values come before the electromyography values. indexOf gives -1 for a
    // missing text, which would also pass here, so the contains checks above are what prove that
    // both are present.
    EXPECT_LT(text.indexOf("MEDIAN (R)"), text.indexOf("ABDUCTOR POLLICIS"));
}

} // namespace
