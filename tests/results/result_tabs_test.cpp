/*
 * Checks the radiology lists (sub-tabs 0 to 2: X-ray, ultrasound, CT) and the laboratory list with
 * its table and graph (sub-tab 3). SetUp stores the results, openResults() opens the patient at a
 * sub-tab, and the tests then work the grids and buttons and compare what the tab, the message
 * boxes and the viewers show. A list is read once per patient, so later changes to the database
 * need a Refresh or a newly opened patient. For the laboratory, a presenter stands in for the
 * result viewer's display and records the properties it was given.
 */
#include "platform/report/report.h"
#include "platform/widgets/rich_text_box.h"
#include "platform/widgets/window_model.h"
#include "results/lab_results_tab.h"
#include "results/radiology_results_tab.h"
#include "results_fixture.h"
#include "support/waiting.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace {

using results::LabResultsTab;
using results::RadiologyResultsTab;

// Common ground of the radiology and laboratory tests; LabTabTest builds on it and adds its own
// rows. The helpers hand out references to the tabs of the open window, so a window must be open
// before rad() or labTab() is called.
class ResultTabsTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        // Admission A001 gets two X-rays and one ultrasound. XR-2 has no result date, to test the
        // sorting, and XR-9 belongs to admission 0007B, to prove that lists keep admissions apart.
        // No CT result is stored, which gives the tests an empty list.
        radiology("XR", "XR-1", "CHEST PA",
                  {{"Interpretation", rtf("Patient's lungs are clear.")}});
        radiology("XR", "XR-2", "SKULL APLAT", {{"ResultDate", QVariant()}});
        radiology("US", "US-1", "PELVIC ULTRASOUND");
        radiology("XR", "XR-9", "OTHER ADMISSION", {}, QStringLiteral("0007B"));
    }

    // Rows and settings a test needs from the start must be in place before this call. The results
    // tab is chosen first and the sub-tab second, so the X-ray list can load on the way to another
    // sub-tab.
    workspace::frmFinal &openResults(int subTab = 0)
    {
        workspace::frmFinal &w = openPatient(QStringLiteral("H001"), QStringLiteral("A001"));
        w.tabSSTab1->setTab(workspace::TabViewResults);
        w.tabSSTab2->setTab(subTab);
        return w;
    }

    // The kind is also the number of the sub-tab, so the same value can be passed to
    // tabSSTab2->setTab().
    static RadiologyResultsTab &rad(int kind) { return *results::radiologyTab(kind); }
    static LabResultsTab &labTab() { return *results::labTab(); }

    static QString label(const RadiologyResultsTab &t, int value)
    {
        return t.lblValue[std::size_t(value)]->text();
    }

    // The handler works on the current row and is called directly, so the row has to be set first.
    static void clickRow(RadiologyResultsTab &t, int row)
    {
        t.grid->setRow(row);
        t.grid_Click();
    }
};

TEST_F(ResultTabsTest, TheXrayListShowsEveryResultOfTheAdmissionAndARowClickItsParticulars)
{
    openResults();
    RadiologyResultsTab &x = rad(RadiologyResultsTab::Xray);
    // The headings plus XR-2 and XR-1; a fourth row would mean that XR-9 of the other admission
    // had slipped in.
    ASSERT_EQ(x.grid->rows(), 3);
    EXPECT_EQ(x.grid->textMatrix(0, 1), "Trans. No ");
    EXPECT_EQ(x.grid->textMatrix(1, 1), "XR-2"); // no result date sorts first
    EXPECT_EQ(x.grid->textMatrix(2, 1), "XR-1");
    EXPECT_EQ(x.grid->textMatrix(2, 3), "3/2/2024 9:30:00 AM");
    EXPECT_EQ(x.grid->textMatrix(2, 7), "SY"); // the reader's middle name, as in every list
    EXPECT_EQ(x.grid->textMatrix(2, 8), "Patient's lungs are clear.");
    EXPECT_EQ(x.grid->colWidth(0), 1);
    // The exam's name whole; the interpretation takes the room left.
    EXPECT_GE(widgets::twipsToPixels(x.grid->colWidth(2)),
              x.grid->fontMetrics().horizontalAdvance(x.grid->textMatrix(1, 2)));
    // View stays disabled until a row is clicked, although the list already holds data.
    EXPECT_FALSE(x.cmdResult[2]->isEnabled());

    clickRow(x, 2);
    EXPECT_EQ(label(x, RadiologyResultsTab::TransNo), "XR-1");
    EXPECT_EQ(label(x, RadiologyResultsTab::ExamName), "CHEST PA");
    EXPECT_EQ(label(x, RadiologyResultsTab::ResultDate), "3/3/2024 2:00:00 PM");
    // The reader: last name, " , ", first name, a blank and the middle name.
    EXPECT_EQ(label(x, RadiologyResultsTab::Reader), "AQUINO , RAFAEL SY");
    EXPECT_EQ(x.txtInterp->text(), "Patient's lungs are clear.");
    // The box keeps the formatting of the stored rich text, here bold, while the grid cell holds
    // the same words as plain text.
    EXPECT_TRUE(x.txtInterp->toHtml().contains("font-weight:700"));
    EXPECT_TRUE(x.cmdResult[2]->isEnabled());
    EXPECT_EQ(x.lblValue[RadiologyResultsTab::Reader]->objectName(), "lblXrayInfo_11");
    EXPECT_EQ(rad(RadiologyResultsTab::Ultrasound).lblCaption[5]->text(), "Sonologist");
    EXPECT_EQ(rad(RadiologyResultsTab::Ultrasound).lblValue[5]->objectName(), "lblXrayInfo_12");
    EXPECT_EQ(rad(RadiologyResultsTab::CT).cmdResult[1]->text(), "&Exit");
}

// The particulars' boxes show whole beside the interpretation's frame, at the ward's screen
// sizes: each clear of the frame, and its right edge drawn darker than the tab's background as
// its left one is (a sunken panel's white right edge vanished into it, the box looked cut).
TEST_F(ResultTabsTest, TheParticularsBoxesShowWholeBesideTheInterpretation)
{
    workspace::frmFinal &w = openResults();
    // The window must really be shown and given a size, otherwise the layouts have not placed the
    // parts that are measured below.
    w.window()->show();
    for (const QSize screen : {QSize(1366, 768), QSize(1024, 768)}) {
        SCOPED_TRACE(screen.width());
        w.window()->resize(screen);
        for (const int kind : {RadiologyResultsTab::Xray, RadiologyResultsTab::Ultrasound}) {
            w.tabSSTab2->setTab(kind);
            // Lets the resize and the tab change take effect before positions are read.
            testsupport::settle();
            RadiologyResultsTab &t = rad(kind);
            // The labels and the frame may have different parents, so their rectangles are brought
            // into the tab's own coordinates before they are compared.
            const auto onTab = [&t](const QWidget *part) {
                return QRect(part->mapTo(&t, QPoint(0, 0)), part->size());
            };
            const QRect frame = onTab(t.fraInterp);
            const QColor background = t.palette().color(QPalette::Window);
            for (QLabel *value : t.lblValue) {
                SCOPED_TRACE(value->objectName().toStdString());
                // QRect::right() is the last column inside the rectangle, left plus width minus 1.
                // A box at 10 that is 100 wide ends at 109, so a frame starting at 110 passes and
                // one at 109 does not.
                EXPECT_LT(onTab(value).right(), frame.left());
                EXPECT_TRUE(t.rect().contains(onTab(value)));
                const QImage drawn = value->grab().toImage();
                // Only the first and last pixel of the middle line are looked at, which keeps the
                // corners and the top and bottom edges out of the comparison.
                const int middle = drawn.height() / 2;
                for (const int x : {0, drawn.width() - 1})
                    EXPECT_LT(QColor(drawn.pixel(x, middle)).lightness(), background.lightness())
                        << "edge at " << x;
            }
        }
    }
}

TEST_F(ResultTabsTest, EachListLoadsOncePerPatientAndRefreshReloads)
{
    workspace::frmFinal &w = openResults(1);
    RadiologyResultsTab &u = rad(RadiologyResultsTab::Ultrasound);
    ASSERT_EQ(u.grid->textMatrix(1, 1), "US-1");
    EXPECT_EQ(u.grid->textMatrix(1, 7), "SY"); // ultrasound shows the middle name
    clickRow(u, 1);
    EXPECT_EQ(label(u, RadiologyResultsTab::Reader), "AQUINO , RAFAEL SY");

    // Both lists were read before these two inserts, so neither row may appear until a Refresh.
    // Going round through other tabs must not bring them in either.
    radiology("US", "US-2", "TRANSVAGINAL ULTRASOUND");
    radiology("XR", "XR-3", "ABDOMEN");
    w.tabSSTab2->setTab(0);
    w.tabSSTab2->setTab(1);
    w.tabSSTab1->setTab(workspace::TabSendRequests);
    w.tabSSTab1->setTab(workspace::TabViewResults);
    EXPECT_EQ(u.grid->rows(), 2); // not reloaded
    EXPECT_EQ(rad(RadiologyResultsTab::Xray).grid->rows(), 3);
    // The ultrasound loader keeps the labels; only the X-ray loader clears them all.
    u.cmdResult[0]->click();
    // Headings, US-1 and the new US-2. The X-ray list grows in the same way from 3 rows to 4 after
    // its own Refresh.
    EXPECT_EQ(u.grid->rows(), 3);
    EXPECT_EQ(label(u, RadiologyResultsTab::TransNo), "US-1");
    rad(RadiologyResultsTab::Xray).cmdResult[0]->click();
    EXPECT_EQ(rad(RadiologyResultsTab::Xray).grid->rows(), 4);
    EXPECT_EQ(label(u, RadiologyResultsTab::TransNo), "");
}

TEST_F(ResultTabsTest, AnotherPatientGetsItsOwnListsWhenTheyFirstShow)
{
    openResults(1);
    EXPECT_EQ(rad(RadiologyResultsTab::Ultrasound).grid->textMatrix(1, 1), "US-1");
    // The second patient is opened without unloading the first, so rows left over from A001 would
    // show up here.
    workspace::frmFinal &other = openPatient(QStringLiteral("H007"), QStringLiteral("0007B"));
    other.tabSSTab1->setTab(workspace::TabViewResults);
    EXPECT_EQ(rad(RadiologyResultsTab::Xray).grid->textMatrix(1, 1), "XR-9");
    other.tabSSTab2->setTab(1);
    // This admission has no ultrasound: US-1 must give way to the single blank row below the
    // headings.
    EXPECT_EQ(rad(RadiologyResultsTab::Ultrasound).grid->rows(), 2);
    EXPECT_EQ(rad(RadiologyResultsTab::Ultrasound).grid->textMatrix(1, 1), "");
}

TEST_F(ResultTabsTest, AnEmptyListShowsOneEmptyRowAndItsClickDisablesView)
{
    openResults(2);
    RadiologyResultsTab &ct = rad(RadiologyResultsTab::CT);
    EXPECT_EQ(ct.grid->rows(), 2);
    EXPECT_EQ(ct.grid->textMatrix(1, 1), "");
    // Enabled by hand, so that the check after the click shows that clicking the blank row
    // disables View, and not merely that it was disabled already.
    ct.cmdResult[2]->setEnabled(true);
    clickRow(ct, 1);
    EXPECT_FALSE(ct.cmdResult[2]->isEnabled());
    EXPECT_EQ(ct.txtInterp->text(), "");
}

TEST_F(ResultTabsTest, EveryRecordGetsItsOwnRowEvenWithoutARequestNumber)
{
    // A request number cannot be null through the usual helper values, so the stored row is
    // changed directly, before the window reads it. The row must be neither dropped nor merged
    // with another, and still sorts first for want of a result date.
    fixture.connection().execute("UPDATE RADIOLOGY..tbRadResult SET RequestNum = NULL "
                                 "WHERE RequestNum = 'XR-2'");
    openResults();
    RadiologyResultsTab &x = rad(RadiologyResultsTab::Xray);
    ASSERT_EQ(x.grid->rows(), 3);
    EXPECT_EQ(x.grid->textMatrix(1, 2), "SKULL APLAT");
    EXPECT_EQ(x.grid->textMatrix(2, 2), "CHEST PA");
    // A click on that row reads no interpretation and still offers View.
    clickRow(x, 1);
    EXPECT_EQ(x.txtInterp->text(), "");
    EXPECT_TRUE(x.cmdResult[2]->isEnabled());
}

TEST_F(ResultTabsTest, ViewButtonsFollowTheHospitalSetting)
{
    settings({{"IsNursePrint", 1}}, {}, {});
    openResults();
    EXPECT_FALSE(rad(0).cmdResult[2]->isHidden());
    // The window is closed before the setting changes, so the second opening builds its buttons
    // from the new value.
    w().unload();
    settings({{"IsNursePrint", 0}}, {}, {});
    openResults();
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_TRUE(rad(kind).cmdResult[2]->isHidden());
}

// --- laboratory --------------------------------------------------------------------------------

class LabTabTest : public ResultTabsTest
{
protected:
    void SetUp() override
    {
        ResultTabsTest::SetUp();
        // Hemoglobin, code 101, comes twice, on 1 and 3 March, so the table has two values for one
        // exam. The glucose section is written in mixed case to show that colours depend on the
        // exact spelling.
        lab("L1", "101", "HEMOGLOBIN", "HEMATOLOGY", QDateTime(QDate(2024, 3, 1), QTime(8, 0)),
            "118");
        lab("L2", "110", "GLUCOSE", "Blood Chemistry", QDateTime(QDate(2024, 3, 2), QTime(8, 0)),
            "5.2");
        lab("L3", "101", "HEMOGLOBIN", "HEMATOLOGY", QDateTime(QDate(2024, 3, 3), QTime(8, 0)),
            "125");
        viewerShown = 0;
        // The presenter is set on the class and not on one viewer, so each SetUp installs one that
        // writes into its own test object. It counts the calls and copies the properties while the
        // viewer is at hand.
        components::ResultViewerLib::Labresultviewer::setPresenter(
            [this](const components::ResultViewerLib::Labresultviewer &v) {
                ++viewerShown;
                // The tests compare by position, so the order here is part of the expectations:
                // the first four are request number, automatic print, charge slip and view mode.
                // The connection is compared by address, to prove that the viewer uses the
                // program's own one.
                shown = QStringList {v.RequestNum,
                                     v.AutoPrint ? "yes" : "no",
                                     v.CSNumber,
                                     QString::number(v.ViewMode),
                                     v.sqlconnection == &fixture.connection() ? "shared" : "",
                                     v.HospitalNumber,
                                     v.IDNumber,
                                     v.RoomNumber,
                                     v.PatientName,
                                     v.Age,
                                     v.Sex,
                                     v.Status,
                                     v.UserID,
                                     v.StationID};
                return false;
            });
    }

    // Tells "no viewer was opened" apart from "a viewer was opened with empty properties", which
    // shown alone could not.
    int viewerShown = 0;
    QStringList shown;
};

TEST(LabSectionColour, ExactNamesOnly)
{
    // The names match letter for letter: "MICBIOLOGY" has a colour and "MICROBIOLOGY" has none,
    // nor has "Blood Chemistry" in mixed case. No match is reported as the invalid QColor().
    const std::pair<const char *, QColor> cases[] = {{"BLOOD CHEMISTRY", QColor(255, 192, 192)},
                                                     {"HEMATOLOGY", QColor(255, 128, 128)},
                                                     {"SEROLOGY", QColor(255, 128, 0)},
                                                     {"HISTOPATHOLOGY", QColor(255, 255, 128)},
                                                     {"MICBIOLOGY", QColor(128, 255, 128)},
                                                     {"BLOOD BANK", QColor(128, 255, 255)},
                                                     {"VIROLOGY", QColor(128, 128, 255)},
                                                     {"CLINICAL MICROSCOPY", QColor(255, 128, 255)},
                                                     {"Blood Chemistry", QColor()},
                                                     {"MICROBIOLOGY", QColor()},
                                                     {"", QColor()}};
    for (const auto &[section, colour] : cases)
        EXPECT_EQ(results::labSectionColour(section), colour) << section;
}

TEST_F(LabTabTest, TheListColoursItsSectionsAndTheTableFollowsIt)
{
    openResults(3);
    LabResultsTab &t = labTab();
    ASSERT_EQ(t.mshflexLab->rows(), 4);
    EXPECT_EQ(t.mshflexLab->textMatrix(1, 1), "L1");
    EXPECT_EQ(t.mshflexLab->textMatrix(1, 2), "3/1/2024 8:00:00 AM");
    EXPECT_EQ(t.mshflexLab->textMatrix(1, 6), "CS-L1");
    EXPECT_EQ(t.mshflexLab->cellBackColor(1, 4), QColor(255, 128, 128));
    EXPECT_NE(t.mshflexLab->cellBackColor(2, 4), QColor(255, 192, 192)); // other letter case
    EXPECT_FALSE(t.cmdLabView[0]->isEnabled());
    EXPECT_TRUE(t.cmdTabular->isEnabled());
    // Row 1 is a section title; row 4 is an exam, set in by one blank. Its values run across by
    // date: 118 of 1 March in column 2 and 125 of 3 March in column 4.
    EXPECT_EQ(t.mshflexLabTabular->textMatrix(1, 0), "Blood Chemistry");
    EXPECT_EQ(t.mshflexLabTabular->textMatrix(4, 0), " HEMOGLOBIN");
    EXPECT_EQ(t.mshflexLabTabular->textMatrix(4, 2), "118");
    EXPECT_EQ(t.mshflexLabTabular->textMatrix(4, 4), "125");

    // One button switches both ways, and its caption names the view that the next click brings,
    // not the one now shown.
    t.cmdTabular->click();
    EXPECT_FALSE(t.mshflexLabTabular->isHidden());
    EXPECT_TRUE(t.mshflexLab->isHidden());
    EXPECT_EQ(t.cmdTabular->text(), "View Complete List");
    EXPECT_FALSE(t.cmdLabView[1]->isEnabled());
    t.cmdTabular->click();
    EXPECT_EQ(t.cmdTabular->text(), "View Tabular Format");
    EXPECT_TRUE(t.cmdLabView[1]->isEnabled()); // the current row is a data row
}

TEST_F(LabTabTest, ViewSendsTheFourteenPropertiesFromTheRowCurrentWhenPressed)
{
    openResults(3);
    LabResultsTab &t = labTab();
    t.mshflexLab->setRow(1);
    t.mshflexLab_Click();
    // The current row moves to 3 without a click, so View has to send L3 and not the L1 that was
    // clicked before.
    t.mshflexLab->setRow(3);
    t.cmdLabView[0]->click();
    EXPECT_EQ(shown,
              QStringList({"L3", "yes", "CS-L3", "0", "shared", "H001", "A001", "DR-101",
                           w().txtPatient->text(), w().txtAge->text(), w().txtSex->text(), "",
                           "N001", "ER"}));
    // The second View button goes by charge slip: the request number is left empty, automatic
    // print is off, and CS-L2 says what to show.
    t.mshflexLab->setRow(2);
    t.cmdLabView[1]->click();
    EXPECT_EQ(shown.mid(0, 4), QStringList({"", "no", "CS-L2", "0"}));
    EXPECT_EQ(t.SelectedLabChargeSlip, "CS-L2");
    EXPECT_TRUE(viewer().PrintAllowed); // right 16
    EXPECT_EQ(viewerShown, 2);
}

TEST_F(LabTabTest, AnAdmissionWithoutResultsDisablesTheListViewAndTable)
{
    fixture.connection().execute("DELETE FROM LABORATORY..tbLabResult");
    openResults(3);
    LabResultsTab &t = labTab();
    EXPECT_FALSE(t.mshflexLab->isEnabled());
    EXPECT_EQ(t.mshflexLab->rows(), 2);
    EXPECT_FALSE(t.cmdTabular->isEnabled());
    // Forced on, because a disabled button would ignore click() and the test would prove nothing.
    // The press must open no viewer and disable the button again.
    t.cmdLabView[0]->setEnabled(true);
    t.cmdLabView[0]->click();
    EXPECT_EQ(viewerShown, 0);
    EXPECT_FALSE(t.cmdLabView[0]->isEnabled());
}

TEST_F(LabTabTest, RefreshWhileTheTableShowsKeepsItInView)
{
    openResults(3);
    LabResultsTab &t = labTab();
    // The table is brought up while there is still data. After the Refresh finds none, it stays in
    // view with its caption unchanged and the switching button disabled.
    t.cmdTabular->click();
    fixture.connection().execute("DELETE FROM LABORATORY..tbLabResult");
    t.cmdExitResultL[1]->click();
    EXPECT_FALSE(t.mshflexLabTabular->isHidden());
    EXPECT_FALSE(t.cmdTabular->isEnabled());
    EXPECT_EQ(t.cmdTabular->text(), "View Complete List");
}

TEST_F(LabTabTest, TheGraphAsksAndOpensWithTheExamCode)
{
    openResults(3);
    LabResultsTab &t = labTab();
    // A section title row is not offered.
    t.mshflexLabTabular->setRow(1);
    t.mshflexLabTabular_Click();
    EXPECT_TRUE(boxes.shown().isEmpty());
    t.mshflexLabTabular->setRow(4);
    // No leaves the question as the only effect; the same row is clicked again further down with
    // Yes.
    boxes.answer(widgets::vbNo);
    t.mshflexLabTabular_Click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "View Graph?");
    EXPECT_EQ(boxes.shown()[0].title, "Confirmation");
    EXPECT_TRUE(viewers().isEmpty());
    // The rights leave out 16 while the program-wide flag is set to allow printing. The viewer's
    // disabled print can then only come from the right, and the flag must still be true
    // afterwards.
    rights(QStringLiteral("|1|2|10"));
    core::app().ReportPrintAllowed = true;
    boxes.answer(widgets::vbYes);
    t.mshflexLabTabular_Click();
    ASSERT_EQ(viewers().size(), 1);
    // Right 16 decides the graph's print, not the viewers opened later.
    EXPECT_FALSE(viewers()[0]->CRViewer1->isPrintEnabled());
    EXPECT_TRUE(core::app().ReportPrintAllowed);
    const QString pdf = fixture.folder() + "/graph.pdf";
    viewers()[0]->CRViewer1->report()->renderPdf(pdf);
    // printedText() takes its text from the file named in pdfPath, so the path is set after the
    // PDF is written and before the text is read.
    pdfPath = pdf;
    const QString text = printedText();
    // Each point prints as exam, date as month/day/year, and value. Glucose has another exam code,
    // 110, so it must not appear in the graph for 101.
    EXPECT_TRUE(text.contains("HEMOGLOBIN 03/01/2024 118")) << text.toStdString();
    EXPECT_TRUE(text.contains("Exam code: 101"));
    EXPECT_FALSE(text.contains("GLUCOSE"));
    expectIdentity(text);
}

} // namespace
