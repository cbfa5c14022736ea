/*
 * Checks the nursing workspace's clinical summary against a test database: the patient's labels,
 * the grid of admissions, the document composed for one of them and its printed report. The
 * fixture adds an older admission, A000, to the workspace's A001 and puts the confinement
 * components on the same connection, so a test can change or drop tables and watch the tab react.
 * View works on the grid's current row, while Print works on the row last clicked, so tests choose
 * a row in the way the button needs. Composing A000 uses the application's shared patient search,
 * which must be back on A001 afterwards. The report template and the heading indent are tested
 * without the tab.
 */
#include "core/report_runner.h"
#include "nursing/clinical_summary_document.h"
#include "nursing/clinical_summary_tab.h"
#include "nursing_fixture.h"
#include "platform/report/report.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/rich_text_box.h"
#include "support/waiting.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {

using components::PatientFinderLib::clsPatientSearch;

// A patient with two admissions (the workspace's and an older, discharged one), the older one
// with medicines (one without a date) and X-ray results; the confinement components on the
// test's connection.
class ClinicalSummaryTest : public NursingTest
{
protected:
    void SetUp() override
    {
        NursingTest::SetUp();
        core::AppState &s = core::app();
        // The components read through the fixture's connection, so they see the rows the tests
        // insert, delete or drop.
        auto confinements = std::make_shared<components::WardActivityLib::clsConfinement>();
        confinements->setConnection(&fixture.connection());
        s.ConfinementActivity = core::ComponentSlot(confinements);
        auto results = std::make_shared<components::WardActivityLib::clsConfinementResults>();
        results->setConnection(&fixture.connection());
        s.ConfinementResultActivity = core::ComponentSlot(results);
        // These values come back in the tab's labels: MANILA in 12, FILIPINO in 13, PEDRO in 16
        // and ROSA in 18.
        fixture.connection().execute(
            QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Nationality = 'FILIPINO', "
                           "Religion = 'CATHOLIC', SpouseName = 'PEDRO', FatherName = 'JUAN', "
                           "MotherName = 'ROSA', BirthPlace = 'MANILA' WHERE HospNum = 'H001'"));
        // Being older than A001, this admission lands in row 2 of the grid, which lists the newest
        // first. The doctors are stored as codes; the document shows D002 as CRUZ, ANA.
        ward.admission(QStringLiteral("A000"), QStringLiteral("H001"),
                       {{"RoomID", "DR-101"},
                        {"AdmDate", QDateTime(QDate(2023, 1, 2), QTime(9, 0))},
                        {"DcrDate", QDateTime(QDate(2023, 1, 5), QTime(11, 0))},
                        {"AttendingDr1", "D002"},
                        {"AdmittingDr", "D003"}});
        // Both dates are wrapped in QVariant because the elements of a braced list must share one
        // type. The empty one stores no ProcessDate, and that medicine must stay out of the
        // document.
        for (const auto &[date, drug, qty] :
             {std::tuple {QVariant(QDateTime(QDate(2023, 1, 2), QTime(10, 0))), "AMOXICILLIN", 21},
              std::tuple {QVariant(), "UNDATED DRUG", 1}})
            fixture.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                           {{"IDNum", "A000"},
                            {"RevenueID", "PH"},
                            {"RecordStatus", "X"},
                            {"Description", drug},
                            {"Dosage", "500MG TID"},
                            {"Quantity", qty},
                            {"ProcessDate", date}});
        // This is the only result A000 has, so of the result sections only the X-ray one may get a
        // title.
        fixture.insert(QStringLiteral("RADIOLOGY..tbRadResult"),
                       {{"IDNum", "A000"},
                        {"SectionID", "XR"},
                        {"Examination", "CHEST PA"},
                        {"ExamDate", QDateTime(QDate(2023, 1, 3), QTime(0, 0))},
                        {"Interpretation", "NORMAL CHEST"}});
    }

    nursing::ClinicalSummaryTab &summary() { return tab<nursing::ClinicalSummaryTab>(w()); }
    clsPatientSearch &search() { return *core::app().PatientSearch.get<clsPatientSearch>(); }

    // Setting the row only moves the grid's current row. The click handler is what stores
    // SelectedConfinementID and enables Print, and it reads the current row, so the row is set
    // first.
    void clickRow(int row)
    {
        summary().mshflexClin->setRow(row);
        summary().mshflexClin_Click();
    }
};

TEST_F(ClinicalSummaryTest, LoadsPersonalLabelsAndConfinementsNewestFirst)
{
    openOn(workspace::TabClinicalSummary);
    auto &t = summary();
    EXPECT_EQ(t.lblClinHEad[0]->text(), "PERSONAL INFORMATION");
    EXPECT_EQ(t.lblClinHEad[1]->text(), "ADDRESS :");
    EXPECT_EQ(t.lblClinHEad[12]->text(), "MANILA");
    EXPECT_EQ(t.lblClinHEad[13]->text(), "FILIPINO");
    EXPECT_EQ(t.lblClinHEad[16]->text(), "PEDRO");
    EXPECT_EQ(t.lblClinHEad[18]->text(), "ROSA");
    // The heading row plus the two admissions. It is an ASSERT because the checks below read rows
    // 1 and 2.
    ASSERT_EQ(t.mshflexClin->rows(), 3);
    EXPECT_EQ(t.mshflexClin->textMatrix(0, 1), "Admision No.");
    EXPECT_EQ(t.mshflexClin->textMatrix(1, 1), "A001");
    EXPECT_EQ(t.mshflexClin->textMatrix(2, 1), "A000");
    EXPECT_EQ(t.mshflexClin->textMatrix(2, 4), "DR-101");
    // View is ready as soon as there is an admission to show, but Print waits until a row has been
    // clicked.
    EXPECT_TRUE(t.cmdClinical[0]->isEnabled());
    EXPECT_FALSE(t.cmdClinicalOption[1]->isEnabled());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// An address as long as its column (200 letters) shows its start, "…" and the whole in its
// tooltip, and never widens the workspace: on the ward's screen every tab, Patient Profile's
// buttons with it, stays in sight once the summary has opened.
TEST_F(ClinicalSummaryTest, ALongStoredValueIsElidedAndNeverWidensTheWorkspace)
{
    QString address;
    // The piece has 46 characters, so five rounds give 230, which truncate cuts to the column's
    // 200.
    while (address.size() < 200)
        address += QStringLiteral("BLK 12 LOT 34 SAMPAGUITA ST. PORT ELM HEIGHTS ");
    address.truncate(200);
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Address = ? WHERE HospNum = 'H001'"),
        {address});
    // The main window gets its size and is shown before the workspace opens, so that the layouts
    // work with the ward's real width.
    mdi.resize(1366, 700);
    mdi.show();
    workspace::frmFinal &f = openOn(workspace::TabClinicalSummary);
    f.showMaximized();
    testsupport::settle(); // a label's new size reaches the window one layout at a time
    const QLabel *label = summary().lblClinHEad[9];
    // A minimum width above the viewport's would force the workspace wider than the screen,
    // whatever its present size.
    EXPECT_LE(f.minimumSizeHint().width(), mdi.viewport()->width());
    for (const QScrollArea *area : f.findChildren<QScrollArea *>())
        EXPECT_LE(area->widget()->width(), area->viewport()->width()) << "scrolls sideways";
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("BLK 12 LOT 34")));
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("…"))) << label->text().toStdString();
    // The shortened text is measured in the label's own font: an ellipsis at the end would not
    // prove that the text fits.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    EXPECT_TRUE(label->toolTip().startsWith(address.trimmed()));

    f.tabSSTab1->setTab(workspace::TabPatientProfile);
    testsupport::settle();
    const auto &profile = tab<nursing::PatientProfileTab>(f);
    for (const QPushButton *b : {profile.cmdUpdate, profile.cmdSaveprofile,
                                 profile.cmdProfileRefresh, profile.cmdEXitProfile}) {
        // A button's own position is relative to its parent, so it is mapped to the main window's
        // viewport before its whole rectangle is compared.
        const QRect inArea(b->mapTo(mdi.viewport(), QPoint()), b->size());
        EXPECT_TRUE(mdi.viewport()->rect().contains(inArea))
            << b->text().toStdString() << " at " << inArea.x() << "," << inArea.y();
    }
}

TEST_F(ClinicalSummaryTest, WithoutConfinementsTheGridAndViewAreDisabled)
{
    // The workspace opens on another tab while the admissions still exist. They are deleted before
    // the summary is first shown, so its load finds none.
    openOn(workspace::TabVitalSigns);
    fixture.connection().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient"));
    w().tabSSTab1->setTab(workspace::TabClinicalSummary);
    auto &t = summary();
    // With nothing to list, the grid keeps its heading and one blank row.
    EXPECT_EQ(t.mshflexClin->rows(), 2);
    EXPECT_EQ(t.mshflexClin->textMatrix(1, 1), "");
    EXPECT_FALSE(t.mshflexClin->isEnabled());
    EXPECT_FALSE(t.cmdClinical[0]->isEnabled());
    EXPECT_FALSE(t.cmdClinicalOption[1]->isEnabled());
}

TEST_F(ClinicalSummaryTest, ViewComposesTheDocumentAndPointsThePatientSearchBack)
{
    openOn(workspace::TabClinicalSummary);
    auto &t = summary();
    // Row 2 is A000, not the admission the patient search stands on, so the check for A001 at the
    // end shows that the search was really put back.
    t.mshflexClin->setRow(2);
    t.cmdClinical[0]->click();
    const QStringList lines = t.rtbClinical->text().split(QLatin1Char('\n'));
    // "TEST HOSPITAL" has 13 characters: 40 - 6.5 = 33.5 goes to the even 34.
    EXPECT_TRUE(lines.contains(QString(34, ' ') + "TEST HOSPITAL"))
        << t.rtbClinical->text().toStdString();
    EXPECT_TRUE(lines.contains(QString(62, ' ') + "Clinical Summary"));
    // The columns have fixed widths: DELA CRUZ and 7 blanks make 16, as do MARIA and 11; Female
    // and 5 blanks make 11, as do the ten places of the age and one blank. The age is matched by
    // width alone, so its value does not matter.
    EXPECT_EQ(lines
                  .filter(QRegularExpression("^Lastname   : DELA CRUZ {7}Age {9}: .{10} "
                                             "Admission Number : A000$"))
                  .size(),
              1);
    EXPECT_EQ(lines
                  .filter(QRegularExpression("^Firstname  : MARIA {11}Sex {9}: Female {5}"
                                             "Hospital Number  : H001$"))
                  .size(),
              1);
    EXPECT_TRUE(lines.contains("Date Admitted        :     01/02/2023"));
    EXPECT_TRUE(lines.contains("Date Discharged      :     01/05/2023"));
    EXPECT_TRUE(lines.contains("Attending Physician  :     CRUZ, ANA"));
    EXPECT_EQ(lines.filter("AMOXICILLIN").size(), 1);
    EXPECT_TRUE(lines.filter("UNDATED DRUG").isEmpty());
    EXPECT_TRUE(lines.contains("Xray Examinations :"));
    EXPECT_TRUE(lines.contains("          CHEST PA 01/03/2023"));
    EXPECT_TRUE(lines.contains("NORMAL CHEST"));
    EXPECT_TRUE(lines.filter("Ultrasound").isEmpty()); // empty sections have no title
    EXPECT_TRUE(lines.filter("CT-Scan").isEmpty());
    EXPECT_EQ(search().Admission.IDNumber, "A001");
    EXPECT_EQ(w().ProgressBarMeter->value(), 100);
}

TEST_F(ClinicalSummaryTest, EveryRunOfTheDocumentKeepsItsOwnFont)
{
    openOn(workspace::TabClinicalSummary);
    auto &t = summary();
    t.mshflexClin->setRow(2);
    t.cmdClinical[0]->click();
    widgets::RichTextBox &box = *t.rtbClinical;
    const QColor blue(0, 0, 255), black(0, 0, 0);
    // The format belongs to the run, not the line: the blue "Lastname   :" and the black DELA CRUZ
    // share one line.
    const struct
    {
        const char *text;
        const char *font;
        double size;
        QColor colour;
        bool italic;
    } runs[] = {
        {"TEST HOSPITAL", "Courier New", 10, black, false},
        {"Clinical Summary", "Monotype Corsiva", 14, blue, false},
        {"Lastname   :", "Courier New", 10, blue, false},
        {"DELA CRUZ", "Courier New", 10, black, false},
        {"Date Admitted        :", "Courier New", 10, blue, true},
        {"01/02/2023", "Arial", 8, black, false},
        {"Medications :", "Arial", 10, blue, true},
        {"Brand Name", "Courier New", 8, black, false},
        {"AMOXICILLIN", "Courier New", 8, black, false},
        {"Xray Examinations :", "Arial", 10, blue, true},
        {"CHEST PA", "Arial", 8, blue, false},
        {"NORMAL CHEST", "Arial", 8, black, false},
    };
    for (const auto &run : runs) {
        // The search starts at the top and ignores case, so each text is checked where it first
        // occurs. 01/02/2023 is both the admission's and the medicine's date; the first one found
        // is tested.
        const QTextCursor found = box.document()->find(QString::fromLatin1(run.text));
        ASSERT_FALSE(found.isNull()) << run.text;
        // The sel... getters report on the selection, so the found text has to become the box's
        // own cursor first.
        box.setTextCursor(found);
        EXPECT_EQ(box.selFontName(), QString::fromLatin1(run.font)) << run.text;
        EXPECT_EQ(box.selFontSize(), run.size) << run.text;
        EXPECT_EQ(box.selColor(), run.colour) << run.text;
        EXPECT_EQ(box.selItalic(), run.italic) << run.text;
    }
}

TEST_F(ClinicalSummaryTest, AnErOpdVisitTakesItsValuesFromTheVisit)
{
    openOn(workspace::TabClinicalSummary, QStringLiteral("0007B"));
    auto &t = summary();
    ASSERT_EQ(t.mshflexClin->textMatrix(1, 1), "0007B");
    EXPECT_EQ(t.mshflexClin->textMatrix(1, 4), "ER/OPD");
    // No row is set here: View takes the grid's current row, which is the visit in row 1.
    t.cmdClinical[0]->click();
    const QStringList lines = t.rtbClinical->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.filter(QRegularExpression("Room/Ward Number : ER/OPD$")).size(), 1);
    EXPECT_TRUE(lines.contains("Attending Physician  :     REYES, JOSE"));
    // The label stays even when the visit has no value for it. The lines are compared whole, so a
    // doctor's name after the blanks would fail the check.
    EXPECT_TRUE(lines.contains("Admitting Doctor     :     "));
    EXPECT_TRUE(lines.contains("Admitting Diagnosis  :     "));
    EXPECT_TRUE(lines.contains("Chief Complaints     :     CHECK-UP"));
    EXPECT_TRUE(lines.contains("Date Discharged      :     ")); // an empty cell: five blanks
    EXPECT_EQ(search().PatientClass.clsOutPatient.IDNumber, "0007B");
}

TEST_F(ClinicalSummaryTest, AFailingStepShowsTheErrorAndStillRestoresThePatientSearch)
{
    openOn(workspace::TabClinicalSummary);
    // Dropped only after the tab has loaded, so that the failure comes while A000 is being
    // composed. The script goes straight to the backend, where the table's name takes one dot
    // instead of two.
    backend().executeScript(QStringLiteral("DROP TABLE RADIOLOGY.tbRadResult;"));
    // The answer is queued beforehand, because the error box comes up inside the double-click call
    // below.
    boxes.answer(widgets::vbOK);
    summary().mshflexClin->setRow(2);
    summary().mshflexClin_DblClick();
    expectErrorBox(boxes);
    EXPECT_EQ(search().Admission.IDNumber, "A001");
}

TEST_F(ClinicalSummaryTest, PrintNeedsAClickedRowAndPrintsItsConfinement)
{
    openOn(workspace::TabClinicalSummary);
    auto &t = summary();
    clickRow(2);
    EXPECT_EQ(t.SelectedConfinementID, "A000");
    ASSERT_TRUE(t.cmdClinicalOption[1]->isEnabled());
    t.mshflexClin->setRow(1); // moved by the keyboard: Print keeps the clicked row
    t.cmdClinicalOption[1]->click();
    ASSERT_EQ(viewers().size(), 1);
    EXPECT_EQ(viewers().first()->windowTitle(), "Clinical Summary");
    // Printing uses up the click: Print stays shut until a row is clicked again.
    EXPECT_FALSE(t.cmdClinicalOption[1]->isEnabled());
    // Print is already shut after the printing above, so a row is clicked again to give Refresh
    // something to shut.
    clickRow(1);
    t.cmdClinicalOption[0]->click(); // Refresh
    EXPECT_FALSE(t.cmdClinicalOption[1]->isEnabled());
    EXPECT_EQ(t.rtbClinical->text(), "");
}

TEST_F(ClinicalSummaryTest, TheTemplateRendersTheConfinement)
{
    QTemporaryDir dir;
    core::OpenReport(QStringLiteral("Clinical_Summary.RPT"), {"A000", "1 Test Street"});
    const QString path = dir.filePath(QStringLiteral("summary.pdf"));
    // OpenReport leaves the opened report in CurrentReport, so it has to run before this line.
    core::app().CurrentReport->renderPdf(path);
    QProcess process;
    // Needs pdftotext on the machine. With -layout the text keeps its place on the page, and "-"
    // sends it to standard output. If the tool is missing the text is empty and the checks below
    // fail.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    // Runs of blanks and tabs shrink to one blank, so the checks do not depend on the page's
    // spacing. Line ends stay, so each expected text must stand on one line.
    const QString text
        = QString::fromUtf8(process.readAllStandardOutput())
              .replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
    EXPECT_TRUE(text.contains("TEST HOSPITAL")) << text.toStdString();
    EXPECT_TRUE(text.contains("1 Test Street"));
    EXPECT_TRUE(text.contains("CLINICAL SUMMARY"));
    EXPECT_TRUE(text.contains("Patient : DELA CRUZ, MARIA SANTOS"));
    EXPECT_TRUE(text.contains("Adm. No.: A000"));
    EXPECT_TRUE(text.contains("Discharged: 01/05/2023 11:00 AM"));
}

TEST(ClinicalSummaryHeading, IndentRoundsHalvesToEven)
{
    // The indent is 40 less half the length. 25 gives 27.5, which goes up to 28, and 27 gives
    // 26.5, which goes down to 26; always rounding halves up would give 27 there.
    EXPECT_EQ(nursing::headingIndent(25), 28);
    EXPECT_EQ(nursing::headingIndent(26), 27);
    EXPECT_EQ(nursing::headingIndent(27), 26);
    // 40 - 39.5 leaves 0.5, which goes to the even 0. Longer headings would come out negative (120
    // gives -20) and stop at 0.
    EXPECT_EQ(nursing::headingIndent(79), 0);
    EXPECT_EQ(nursing::headingIndent(81), 0);
    EXPECT_EQ(nursing::headingIndent(120), 0);
}

} // namespace
