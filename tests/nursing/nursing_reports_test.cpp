// The vital-sign chart and the two nurses'-notes printouts, rendered from fixture rows through
// the tabs' own print buttons; their PDF text is checked.
#include "core/report_test_support.h"
#include "nursing_fixture.h"
#include "platform/report/report.h"

#include <QPushButton>

namespace {

// Seeds one vital-sign row and two notes for admission A001 before each test body runs, so the
// rows are already stored when openOn selects a tab and its loader reads them.
class NursingReportsTest : public NursingTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it prepares the workspace fixture that receives these
        // inserts and adds N002 to the password table, whose name the reports print for the rows
        // below.
        NursingTest::SetUp();
        fixture.insert(QStringLiteral("STATION..tbNurseVitalSigns"),
                       {{"IDNum", "A001"},
                        {"TransDate", QDateTime(QDate(2024, 3, 8), QTime(14, 30))},
                        {"BloodPressure", "118/76"},
                        {"Temperature", "37.1"},
                        {"PulseRate", "84"},
                        {"RespiratoryRate", "19"},
                        {"O2Sat", "97"},
                        {"UserID", "N002"},
                        {"Protocol", "Every 4 hours"}});
        // The notes go in oldest first, at 7 and 9 o'clock. The tab's grid lists them the other
        // way round, while the printout of all notes keeps this order.
        for (const auto &[hour, text] :
             {std::pair {7, "Contractions every five minutes"}, {9, "Membranes ruptured, clear"}})
            fixture.insert(QStringLiteral("STATION..tbNurseNotes"),
                           {{"IDNum", "A001"},
                            {"transdate", QDateTime(QDate(2024, 3, 8), QTime(hour, 0))},
                            {"Dayshift", "6AM-2PM"},
                            {"Notes", text},
                            {"UserID", "N002"}});
    }

    // The report the last print opened, as PDF text.
    QString printedText()
    {
        // EXPECT_TRUE records the failure but does not leave the function, and ASSERT cannot be
        // used where a value is returned. The check below therefore returns empty text instead of
        // dereferencing null.
        EXPECT_TRUE(core::app().CurrentReport);
        if (!core::app().CurrentReport)
            return {};
        // Every print of a test goes to this same path, so its text has to be read before the next
        // print is rendered.
        const QString pdf = fixture.folder() + QStringLiteral("/printed.pdf");
        core::app().CurrentReport->renderPdf(pdf);
        return pdfText(pdf);
    }
};

TEST_F(NursingReportsTest, VitalSignsChart)
{
    auto &t = tab<nursing::VitalSignsTab>(openOn(workspace::TabVitalSigns));
    t.cmdPrintVitalSigns->click();
    const QString text = printedText();
    // The stored values are expected in their printed form: 14:30 on 8 March becomes 03/08/2024
    // 02:30 PM, and UserID N002 becomes GARCIA, ROSA.
    for (const char *expected :
         {"TEST HOSPITAL", "1 Test Street", "VITAL SIGNS", "DELA CRUZ, MARIA SANTOS",
          "Adm. No.: A001", "Hosp. No.: H001", "Room: DR-101", "03/08/2024 02:30 PM", "118/76",
          "37.1", "84", "19", "97", "Every 4 hours", "GARCIA, ROSA", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                  << text.toStdString();
}

TEST_F(NursingReportsTest, OneNoteAndAllNotes)
{
    auto &t = tab<nursing::NursesNotesTab>(openOn(workspace::TabNursesNotes));
    t.mshflexPrevNotes->setRow(2); // newest first: the 7 o'clock note
    // The row is made current first, then the signal is emitted by hand so that the tab reacts as
    // it would to a click on that row.
    emit t.mshflexPrevNotes->click();
    t.cmdNotesPrint->click();
    QString text = printedText();
    for (const char *expected : {"TEST HOSPITAL", "NURSES NOTES", "1 Test Street",
                                 "DELA CRUZ, MARIA SANTOS", "Adm. No.: A001", "6AM-2PM",
                                 "Contractions every five minutes", "Entered by: GARCIA, ROSA"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                  << text.toStdString();
    // The 9 o'clock note must be absent, which shows that this button prints the selected note and
    // not the whole list.
    EXPECT_FALSE(text.contains(QStringLiteral("Membranes ruptured")));

    // This print opens another report, so the text is fetched again. It must name N001 as the one
    // printing, although N002 entered both notes.
    t.cmdPrintAll->click();
    text = printedText();
    for (const char *expected :
         {"NURSES NOTES", "Contractions every five minutes", "Membranes ruptured, clear",
          "03/08/2024 07:00 AM", "03/08/2024 09:00 AM", "Printed by: SANTOS, MARIA"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                  << text.toStdString();
    // indexOf gives -1 for missing text, which would count as smaller, so this order check relies
    // on the contains checks above having found both notes.
    EXPECT_LT(text.indexOf(QStringLiteral("Contractions")),
              text.indexOf(QStringLiteral("Membranes")));
}

} // namespace
