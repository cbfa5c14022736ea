/*
 * Drives the heart-station results tab from inside the patient window. A test puts rows into
 * STATION..tbHSResult, opens the tab, clicks a row, then presses View or double-clicks. View is
 * judged by the report viewers it opened and the message boxes shown, a double click by the row it
 * leaves in a report table. Rows inserted after the tab has opened appear only once the list is
 * reloaded, so most of the setup comes before openHeart().
 */
#include "core/frmReportViewer.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "platform/widgets/flex_grid.h"
#include "results/heart_station_tab.h"
#include "results_fixture.h"
#include "support/build_paths.h"
#include "support/report_values.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

using results::HeartStationTab;

// A viewer as the nurse sees it: caption, template and the values it was given.
struct Shown
{
    QString caption;
    QString name;
    // Kept in the order the report gives them, so two values that changed places make the
    // comparison fail.
    QStringList values;
    bool operator==(const Shown &) const = default;
};

// GoogleTest finds this function by argument-dependent lookup and uses it in failure messages;
// without it a mismatch would print the raw bytes of the struct.
void PrintTo(const Shown &s, std::ostream *os)
{
    *os << s.caption.toStdString() << " / " << s.name.toStdString() << " ["
        << s.values.join(QStringLiteral("|")).toStdString() << "]";
}

// Unset values are asked for as a dash, so an empty string in an expected list stands for a value
// that was set to empty.
QStringList valuesOf(const report::Report &r)
{
    return testsupport::reportTexts(r, testsupport::ReportText::UnsetAsDash);
}

class HeartStationTest : public ResultsTest
{
protected:
    // Inserts one result row for admission A001 with usual dates and doctors. The form is a
    // QVariant so that a test can pass Null as well as an empty letter.
    void heart(const QString &request, const QString &exam, const QVariant &form,
               const QString &reader, const QVariantMap &more = {})
    {
        QVariantMap row {{"RequestNum", request},
                         {"IDNum", "A001"},
                         {"Examination", exam},
                         {"ExamDate", QDateTime(QDate(2024, 3, 2), QTime(9, 30))},
                         {"ResultDate", QDateTime(QDate(2024, 3, 3), QTime(14, 0))},
                         {"FormType", form},
                         {"AttendingDoctor", "REYES, JOSE"},
                         {"Cardiologist", "O'NEIL, PAT"},
                         {"ReaderID", reader}};
        // QMap::insert replaces the value of a key already present, so `more` overrides the
        // defaults as well as adding columns: {"ResultDate", QVariant()} turns the usual date into
        // Null.
        row.insert(more);
        fixture.insert(QStringLiteral("STATION..tbHSResult"), row);
    }

    // Opens the patient, then the results page, then its inner tab 4, and only then asks for the
    // heart-station tab. The list is read on the way, so rows meant to be in it must already be
    // inserted.
    HeartStationTab &openHeart()
    {
        workspace::frmFinal &f = openPatient(QStringLiteral("H001"), QStringLiteral("A001"));
        f.tabSSTab1->setTab(workspace::TabViewResults);
        f.tabSSTab2->setTab(4);
        return *results::heartStationTab();
    }

    // The current row is set first because the handler takes no argument and works from the grid's
    // own row. It is called directly, without a mouse event.
    static void click(HeartStationTab &h, int row)
    {
        h.mshflexHeart->setRow(row);
        h.mshflexHeart_Click();
    }

    // The viewers opened since `from`, oldest first.
    QList<Shown> shownSince(int from) const
    {
        // Viewers stay open from one print to the next, so a caller notes viewers().size() before
        // pressing View and passes it as `from` to get just the new ones.
        QList<Shown> out;
        const auto list = viewers();
        for (int i = from; i < list.size(); ++i) {
            const report::Report &r = *list[i]->CRViewer1->report();
            out.append({list[i]->windowTitle(), r.name(), valuesOf(r)});
        }
        return out;
    }

    // Reads the particulars from RequestNo to Cardiologist, both included: six texts. Label 0 is
    // left out because it holds the fixed caption "Request No.", so a cleared panel equals six
    // empty strings.
    QStringList labels(const HeartStationTab &h) const
    {
        QStringList out;
        for (int i = HeartStationTab::RequestNo; i <= HeartStationTab::Cardiologist; ++i)
            out << h.lblHEart[std::size_t(i)]->text();
        return out;
    }

    // Returns the fields of the single record a query finds, a Null field as an empty string. With
    // no record or several it returns one text such as "rows: 0", which fails the caller's
    // comparison and shows the count.
    QStringList row(const QString &sql)
    {
        data::Recordset rs = fixture.connection().open(sql);
        QStringList out;
        if (rs.recordCount() != 1)
            return {QStringLiteral("rows: %1").arg(rs.recordCount())};
        for (int i = 0; i < rs.fieldCount(); ++i)
            out << rs.field(i).toString();
        return out;
    }
};

TEST_F(HeartStationTest, TheListShowsTheAdmissionsResultsAndAClickItsParticulars)
{
    heart("HS-1", "2D ECHO", "A", "D02");
    heart("HS-2", "CAROTID SCAN", "C", "D02", {{"ResultDate", QVariant()}});
    heart("HS-3", "CARDIAC PACKAGE", "", "D02");
    // The empty form letter makes this row a package. HS-4 names it in PackageRequestNum and so is
    // kept out of the list, while HS-9 is left out because it belongs to another admission.
    heart("HS-4", "PACKAGE ECG", "I", "E", {{"PackageRequestNum", "HS-3"}});
    fixture.insert("STATION..tbHSResult", {{"RequestNum", "HS-9"}, {"IDNum", "0007B"}});
    HeartStationTab &h = openHeart();
    widgets::FlexGrid &g = *h.mshflexHeart;
    ASSERT_EQ(g.cols(), 9);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_TRUE(g.isEnabled());
    // The last entry is column 8's own width, so the loop proves nothing for that column; the
    // upper bound of 300 below is its real check.
    const int widths[9] = {1, 1001, 3001, 2001, 2001, 1001, 4001, 4001, g.colWidth(8)};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(g.colWidth(c), widths[c]) << c;
    EXPECT_LT(g.colWidth(8), 300);
    EXPECT_EQ(g.textMatrix(0, 5), "FORM ");
    EXPECT_EQ(g.textMatrix(0, 8), "");
    EXPECT_EQ((QStringList {g.textMatrix(1, 1), g.textMatrix(2, 1), g.textMatrix(3, 1)}),
              QStringList({"HS-1", "HS-2", "HS-3"}));
    EXPECT_EQ(g.textMatrix(2, 4), ""); // a Null result date
    // Column 8 has no heading and is narrow, but it carries the reader's ID of the row.
    EXPECT_EQ(g.textMatrix(1, 8), "D02");
    EXPECT_FALSE(h.cmdExitResultE[2]->isEnabled());

    click(h, 1);
    EXPECT_EQ(labels(h),
              QStringList({"HS-1", "3/2/2024 9:30:00 AM", "3/3/2024 2:00:00 PM", "2D ECHO",
                           "REYES, JOSE", "O'NEIL, PAT"}));
    EXPECT_EQ(h.lblHEart[0]->text(), "Request No.");
    EXPECT_TRUE(h.cmdExitResultE[2]->isEnabled());

    // Inserted while the tab is open, so it reaches the grid only through button 1, which reloads
    // the list: the heading and three results become the heading and four. The reload also clears
    // the particulars and turns View off until a row is clicked again.
    heart("HS-5", "VENOUS SCAN", "L", "D02");
    h.cmdExitResultE[1]->click();
    EXPECT_EQ(labels(h), QStringList(6, QString()));
    EXPECT_FALSE(h.cmdExitResultE[2]->isEnabled());
    EXPECT_EQ(g.rows(), 5);
}

TEST_F(HeartStationTest, AnAdmissionWithoutResultsShowsADisabledBlankRow)
{
    HeartStationTab &h = openHeart();
    EXPECT_FALSE(h.mshflexHeart->isEnabled());
    // The grid keeps its heading and one blank row even when there is nothing to list, so being
    // disabled is what marks the blank row as no result.
    EXPECT_EQ(h.mshflexHeart->rows(), 2);
    EXPECT_EQ(h.mshflexHeart->textMatrix(1, 1), "");
    EXPECT_EQ(labels(h), QStringList(6, QString()));
    EXPECT_FALSE(h.cmdExitResultE[2]->isEnabled());
}

TEST_F(HeartStationTest, ARecordWithoutARequestNumberKeepsItsOwnRow)
{
    // An empty request number must not make the row look free: if it did, SECOND would be written
    // over UNNUMBERED and the grid would end with two rows instead of three.
    heart("", "UNNUMBERED", "B", "D02");
    heart("HS-2", "SECOND", "B", "D02");
    HeartStationTab &h = openHeart();
    ASSERT_EQ(h.mshflexHeart->rows(), 3);
    EXPECT_EQ(h.mshflexHeart->textMatrix(1, 2), "UNNUMBERED");
    EXPECT_EQ(h.mshflexHeart->textMatrix(2, 2), "SECOND");
}

TEST_F(HeartStationTest, ViewPrintsTheTemplatesOfTheFormLetter)
{
    struct Case
    {
        const char *letter;
        QList<std::pair<const char *, const char *>> printed; // caption, template
    };
    // The letter is trimmed but compared whole and with its case: " F " prints the two carotid
    // templates, while " b " and "AB" print nothing. Where two templates are listed, both must
    // open, in this order.
    const Case cases[] = {
        {"B", {{"Abdominal Aorta Examination", "AbdominalAorta2.rpt"}}},
        {"C", {{"Carotid Examination", "Carotid.rpt"}, {"Carotid Examination", "Carotid2.rpt"}}},
        {" F ", {{"Carotid Examination", "Carotid.rpt"}, {"Carotid Examination", "Carotid2.rpt"}}},
        {"D",
         {{"Arterial Lower Evaluation", "ArterialLower.rpt"},
          {"Arterial Duplex Scan", "ArterialLower2.rpt"}}},
        {"E",
         {{"Arterial Evaluation", "ArterialUpper.rpt"},
          {"Arterial Duplex Scan", "ArterialUpper2.rpt"}}},
        {"G", {{"Renal Artery Duplex Scan", "RenalArtery.rpt"}}},
        {"H", {{"Transcranial Ultrasonography", "Transcranial.rpt"}}},
        {"I", {{"ECG Examination", "ResultECG.rpt"}}},
        {"K", {{"Venous Upper Examination", "VenousUpper.rpt"}}},
        {"L", {{"VenousLower", "VenousLower.rpt"}}},
        {"M", {{"Transcranial Ultrasonography", "Transcranial.rpt"}}},
        {" b ", {}},
        {"N", {}},
        {"AB", {}},
    };
    int n = 0;
    // The loop below takes HS-1 from row 1, HS-2 from row 2 and so on, which needs the list in the
    // order of insertion; sorted as text, HS-10 would follow HS-1 and the cases would no longer
    // match their rows.
    for (const Case &c : cases)
        heart(QStringLiteral("HS-%1").arg(++n), QStringLiteral("EXAM"), c.letter, "D02");
    HeartStationTab &h = openHeart();
    for (int i = 0; i < n; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.letter);
        // Both counts are taken before the click, since viewers and message boxes pile up over the
        // cases and only the new ones belong to this letter.
        const int before = int(viewers().size());
        const int boxesBefore = int(boxes.shown().size());
        click(h, i + 1);
        // The answer has to be queued before View is pressed, because the box is shown during that
        // click. It is queued only where a box is expected, so none is left over for a later case.
        if (c.printed.isEmpty())
            boxes.answer(widgets::vbOK);
        h.cmdExitResultE[2]->click();
        QList<Shown> expected;
        for (const auto &[caption, name] : c.printed)
            expected.append({caption, name, {QStringLiteral("HS-%1").arg(i + 1)}});
        EXPECT_EQ(shownSince(before), expected);
        // View turns itself off after it has run, with or without a template, which is why each
        // case clicks its row anew.
        EXPECT_FALSE(h.cmdExitResultE[2]->isEnabled());
        // A form without a template says so instead of doing nothing.
        const QStringList said = boxes.texts().mid(boxesBefore);
        EXPECT_EQ(said,
                  c.printed.isEmpty() ? QStringList({"No printable form exists for this result."})
                                      : QStringList());
    }
    EXPECT_EQ(boxes.shown().last().title, "Notification");
}

TEST_F(HeartStationTest, EchoAndHemodynamicFormsTakeTheHeaderAndTheClickedRow)
{
    settings({{"Address1", "1 Test Street"}}, {}, {});
    core::app().CurrentPatient.CompleteAddress = QStringLiteral("12 Rizal St.");
    heart("HS-1", "2D ECHO", "A", "D02");
    heart("HS-2", "HEMODYNAMIC STUDY", "J", "D02");
    HeartStationTab &h = openHeart();
    const workspace::frmFinal &f = w();
    // Set again once the patient window is open, so the address expected in the echo form does not
    // depend on what opening a patient does to CurrentPatient.
    core::app().CurrentPatient.CompleteAddress = QStringLiteral("12 Rizal St.");
    click(h, 1);
    // The rights change between the two prints with the tab still open, so they must be read at
    // the moment of printing: the first viewer gets right 16, the second does not.
    rights(QStringLiteral("|10|16"));
    h.cmdExitResultE[2]->click();
    click(h, 2);
    rights(QStringLiteral("|10"));
    // Starts as true so that the check after the print means something: the second viewer must
    // lose its print button without leaving this shared flag at false.
    core::app().ReportPrintAllowed = true;
    h.cmdExitResultE[2]->click();
    EXPECT_TRUE(core::app().ReportPrintAllowed) << "the viewers opened later print as before";
    const QList<Shown> shown = shownSince(0);
    ASSERT_EQ(shown.size(), 2);
    // Fifteen values go to the echo form, with the request number second and again last. The
    // address of the settings comes first and the patient's own address fourth.
    EXPECT_EQ(shown[0],
              (Shown {"Echocardiographic Report",
                      "Exam_2DEcho_Adult.rpt",
                      {"1 Test Street", "HS-1", f.txtPatient->text(), "12 Rizal St.",
                       f.txtAge->text(), f.txtSex->text(), "REYES, JOSE", "", "", "", "",
                       f.txtRoom->text(), "", "", "HS-1"}}));
    // The hemodynamic form takes just four values: request number, patient, attending doctor and
    // cardiologist.
    EXPECT_EQ(shown[1],
              (Shown {"Hemodynamic Cardiovascular Laboratory",
                      "Exam_Hemodynamic.rpt",
                      {"HS-2", f.txtPatient->text(), "REYES, JOSE", "O'NEIL, PAT"}}));
    // The print button follows right 16 as read before each viewer shows.
    EXPECT_TRUE(viewers()[0]->CRViewer1->isPrintEnabled());
    EXPECT_FALSE(viewers()[1]->CRViewer1->isPrintEnabled());
}

TEST_F(HeartStationTest, RenalArteryFormFollowsTheSiteAndTheUntrimmedReader)
{
    struct Case
    {
        const char *site, *reader, *name;
    };
    // At site QBTK only the reader "D11", compared without trimming, gets RenalArtery.rpt; "D12"
    // and "D11 " with its trailing blank get RenalArtery1.rpt. At DEMO the reader makes no
    // difference, so "D12" gets RenalArtery.rpt.
    const Case cases[] = {{"QBTK", "D11", "RenalArtery.rpt"},
                          {"QBTK", "D12", "RenalArtery1.rpt"},
                          {"QBTK", "D11 ", "RenalArtery1.rpt"},
                          {"DEMO", "D12", "RenalArtery.rpt"}};
    int n = 0;
    for (const Case &c : cases)
        heart(QStringLiteral("HS-%1").arg(++n), "RENAL SCAN", "G", c.reader);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        // The site is set before the tab is opened, and the window is unloaded at the end of the
        // pass, so each case starts from a newly opened window under its own site.
        settings({{"clientname", cases[i].site}}, {}, {});
        HeartStationTab &h = openHeart();
        const int before = int(viewers().size());
        click(h, i + 1);
        h.cmdExitResultE[2]->click();
        const QList<Shown> shown = shownSince(before);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].name, cases[i].name);
        w().unload();
    }
}

TEST_F(HeartStationTest, APackagePrintsEachKnownExamWithThePackageRowsDoctors)
{
    settings({{"clientname", "QBTK"}}, {}, {});
    // A Null form letter marks a package just as an empty one does. Its doctors differ from the
    // defaults that heart() gives the exams, so the test can tell whose names were printed.
    heart("PK-1", "CARDIAC PACKAGE", QVariant(), "D12",
          {{"AttendingDoctor", "LIM, ROY"}, {"Cardiologist", "TAN, AL"}});
    // Both the request number and the letter carry blanks; the exam must still be known as form B
    // and reach the report as "PB-1".
    heart(" PB-1 ", "AORTA", " B ", "", {{"PackageRequestNum", "PK-1"}});
    // No template belongs to X. Inside a package such an exam is passed over, and the exams after
    // it still print.
    heart("PX-1", "OTHER", "X", "", {{"PackageRequestNum", "PK-1"}});
    heart("PI-1", "ECG", "I", "E", {{"PackageRequestNum", "PK-1"}});
    // With this site and reader a renal result printed on its own would get RenalArtery1.rpt;
    // printed through its package it gets RenalArtery.rpt.
    heart("PG-1", "RENAL", "G", "D12", {{"PackageRequestNum", "PK-1"}});
    heart("PA-1", "ECHO", "A", "", {{"PackageRequestNum", "PK-1"}});
    HeartStationTab &h = openHeart();
    ASSERT_EQ(h.mshflexHeart->rows(), 2); // the exams print through their package
    click(h, 1);
    h.cmdExitResultE[2]->click();
    const workspace::frmFinal &f = w();
    const QList<Shown> shown = shownSince(0);
    // Four of the five exams open a viewer, in the order they were inserted; PX-1 is the one
    // passed over.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], (Shown {"Abdominal Aorta Examination", "AbdominalAorta2.rpt", {"PB-1"}}));
    EXPECT_EQ(shown[1], (Shown {"ECG Examination", "ResultECG.rpt", {"PI-1"}}));
    EXPECT_EQ(shown[2], (Shown {"Renal Artery Duplex Scan", "RenalArtery.rpt", {"PG-1"}}));
    EXPECT_EQ(shown[3].name, "Exam_2DEcho_Adult.rpt");
    EXPECT_EQ(shown[3].values.size(), 15);
    EXPECT_EQ(shown[3].values.value(1), "PA-1");
    EXPECT_EQ(shown[3].values.value(2), f.txtPatient->text());
    // The attending doctor is the package row's LIM, ROY and not the REYES, JOSE of the exam's own
    // row, while the request number stays that of the exam.
    EXPECT_EQ(shown[3].values.value(6), "LIM, ROY");
    EXPECT_EQ(shown[3].values.value(14), "PA-1");
    EXPECT_FALSE(h.cmdExitResultE[2]->isEnabled());
    // One exam without a template raises no message as long as others in the package did print.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(HeartStationTest, APackageWithoutAPrintableExamSaysSo)
{
    heart("PK-1", "CARDIAC PACKAGE", "", "D02");
    // The only exam has a letter without a template, so the package prints nothing and must give
    // the same message as a single result of that kind.
    heart("PX-1", "OTHER", "X", "", {{"PackageRequestNum", "PK-1"}});
    HeartStationTab &h = openHeart();
    click(h, 1);
    boxes.answer(widgets::vbOK);
    h.cmdExitResultE[2]->click();
    EXPECT_TRUE(viewers().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList({"No printable form exists for this result."}));
    EXPECT_FALSE(h.cmdExitResultE[2]->isEnabled());
}

// The reports folder with one template missing, so that its print fails.
class HeartStationFailureTest : public HeartStationTest
{
protected:
    // Copies the report templates into a program folder under the fixture's own and points the
    // program there, leaving the source folder untouched. Carotid2.rpt is the one left out: it is
    // the second template of forms C and F, so their first still prints before the failure.
    void SetUp() override
    {
        HeartStationTest::SetUp();
        const QString folder = fixture.folder() + QStringLiteral("/program");
        QDir().mkpath(folder + QStringLiteral("/Reports"));
        const QDir source(testsupport::sourcePath("/Reports"));
        for (const QString &name : source.entryList(QDir::Files))
            if (name != QLatin1String("Carotid2.rpt"))
                QFile::copy(source.filePath(name), folder + QStringLiteral("/Reports/") + name);
        sys::setProgramFolder(folder);
    }
};

TEST_F(HeartStationFailureTest, AFailingTemplateStopsTheRoadAndOnlyAPackageDisablesView)
{
    heart("HS-1", "CAROTID", "C", "D02");
    heart("PK-1", "PACKAGE", "", "D02");
    // Form F uses the same two carotid templates as C, so this exam opens one viewer and then
    // fails, with the ECG still waiting behind it.
    heart("PC-1", "CAROTID", "F", "", {{"PackageRequestNum", "PK-1"}});
    heart("PI-1", "ECG", "I", "", {{"PackageRequestNum", "PK-1"}});
    HeartStationTab &h = openHeart();
    click(h, 1);
    boxes.answer(widgets::vbOK);
    h.cmdExitResultE[2]->click();
    expectErrorBox(boxes);
    EXPECT_EQ(boxes.shown()[0].title, "Notification");
    EXPECT_TRUE(boxes.shown()[0].text.contains("Please notify your IT department."));
    ASSERT_EQ(shownSince(0).size(), 1); // the first template's viewer stays open
    // After a failed single result View stays on, so it can be pressed again without another click
    // on the row; the package further down turns it off even though it failed.
    EXPECT_TRUE(h.cmdExitResultE[2]->isEnabled());

    click(h, 2);
    boxes.answer(widgets::vbOK);
    h.cmdExitResultE[2]->click();
    // Counting from 1 skips the viewer left by the single result. The one new viewer is the first
    // carotid template of PC-1; had the package gone on, the ECG would make it two.
    EXPECT_EQ(shownSince(1).size(), 1); // the package's remaining exam is not printed
    EXPECT_FALSE(h.cmdExitResultE[2]->isEnabled());
}

TEST_F(HeartStationTest, ADoubleClickWritesTheReportRowOfAnEcgOrPulmonaryReading)
{
    // The reader decides which table is written: "E" goes to tbECGReport, "R" to tbPulmoReport.
    // The blanks around this one must not keep the reading from being found.
    heart("HS-E", "12-LEAD ECG", "I", " E ",
          {{"rhythm", "SINUS "}, // stored as read, trimmed
           {"atrial", "80"},
           {"ventric", "81"},
           {"pwave", "NORMAL"},
           {"pr_inter", "0.16"},
           {"qrs", "0.08"},
           {"st_seg", "ISO"},
           {"twave", "UPRIGHT"},
           {"qt_inter", QVariant()},
           {"interpret", "Patient's ECG is normal"},
           {"ExamTime", "09:30"},
           {"ResidentID", "DR. O'HARA"},
           {"bp", "110/70"},
           {"WT", "60"}});
    heart("HS-R", "PULMONARY FUNCTION", "N", "R",
          {{"Transtime", "10:15"}, {"Height", QVariant()}, {"Result", "NORMAL"}});
    // D02 is neither of the two reading kinds, so a double click on this row must write nothing
    // and show no message.
    heart("HS-X", "ECHO", "A", "D02");
    heart("HS-N", "NO READING", "I", "E");
    HeartStationTab &h = openHeart();
    // The list still says "E", but the search finds no reading of that kind.
    fixture.connection().execute(QStringLiteral(
        "UPDATE STATION..tbHSResult SET ReaderID = 'D02' WHERE RequestNum = 'HS-N'"));
    const workspace::frmFinal &f = w();
    // Row 1 is double-clicked twice to show that a second write replaces the first: row() accepts
    // exactly one record, so a duplicate would give "rows: 2". Rows 3 and 4 must add nothing, for
    // the same reason.
    for (int r : {1, 1, 2, 3, 4}) {
        click(h, r);
        h.mshflexHeart_DblClick();
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(row("SELECT Rhythm, Atrial, Ventric, PWave, PRInter, QRS, STSeg, TWave, QTInter, "
                  "Interpret, PatientName, IDNum, Age, ResultDate, ExamTime, Room, "
                  "AttendingDoctor, Cardiologist, ResidentID, BP, WT FROM STATION..tbECGReport"),
              QStringList({"SINUS",
                           "80",
                           "81",
                           "NORMAL",
                           "0.16",
                           "0.08",
                           "ISO",
                           "UPRIGHT",
                           "",
                           "Patient's ECG is normal",
                           f.txtPatient->text(),
                           "A001",
                           f.txtAge->text(),
                           "3/3/2024 2:00:00 PM",
                           "09:30",
                           f.txtRoom->text(),
                           "REYES, JOSE",
                           "O'NEIL, PAT",
                           "DR. O'HARA",
                           "110/70",
                           "60"}));
    // The Null height arrives as an empty string, and the result date is written in the same form
    // as the particulars show it.
    EXPECT_EQ(row("SELECT PatientName, Age, ExamName, Room, Sex, AttendingDoctor, Transtime, "
                  "Height, ResultDate, Result, Cardiologist, IDNum FROM STATION..tbPulmoReport"),
              QStringList({f.txtPatient->text(), f.txtAge->text(), "PULMONARY FUNCTION",
                           f.txtRoom->text(), f.txtSex->text(), "REYES, JOSE", "10:15", "",
                           "3/3/2024 2:00:00 PM", "NORMAL", "O'NEIL, PAT", "A001"}));
    // A double click only prepares the report row; opening a viewer is left to the View button.
    EXPECT_TRUE(viewers().isEmpty());
}

TEST_F(HeartStationTest, AFailingReportWriteKeepsTheOldRow)
{
    heart("HS-R", "PULMONARY FUNCTION", "N", "R", {{"Result", "NEW"}});
    // Has the admission and result date of the reading about to be written, so it is the very row
    // that a successful write would replace.
    fixture.insert("STATION..tbPulmoReport",
                   {{"IDNum", "A001"}, {"ResultDate", "3/3/2024 2:00:00 PM"}, {"Result", "OLD"}});
    HeartStationTab &h = openHeart();
    click(h, 1);
    // Armed after the click, so that any statement the click itself runs is not counted and the
    // failure falls on the write.
    fixture.connection().failStatement(2); // the search, then the report procedure
    boxes.answer(widgets::vbOK);
    h.mshflexHeart_DblClick();
    expectErrorBox(boxes);
    // The text and the count are needed together: the old row must be neither removed nor changed,
    // and no second row may stand beside it.
    EXPECT_EQ(value("SELECT Result FROM STATION..tbPulmoReport"), "OLD");
    EXPECT_EQ(value("SELECT COUNT(*) FROM STATION..tbPulmoReport"), 1);
}

} // namespace
