/*
 * Drives the result windows against a test database: radiology printing from the patient
 * workspace, the list of verified results, the laboratory release and received lists, the
 * examination inquiry and the laboratory viewer. Tests seed rows, open a window through its hook
 * and check grids, stored rows, message texts and the text of rendered PDFs. Message boxes and
 * modal dialogs block their caller, so their answers are queued before the press that raises them.
 * Station, current patient, laboratory viewer and window instances are shared across the
 * application, so tests set what they depend on before opening anything.
 */
#include "core/frmTransaction_UserValidation.h"
#include "platform/report/report.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/tab_control.h"
#include "results/frmAutoPrint.h"
#include "results/frmXray.h"
#include "results/lab_release_lists.h"
#include "results/radiology_results_tab.h"
#include "results_fixture.h"
#include "support/waiting.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

namespace {

using results::frmAutoPrint;
using results::RadiologyResultsTab;

// The 24 values of the user's print row of an admission, in the print's order.
QStringList printRow(data::Connection &c, const QString &user, const QString &admission)
{
    data::Recordset rs = c.open(
        "SELECT PatientName, HospNum, AttendingDoctor, ExamName, CivilStatus, Age, Sex, AdmNum, "
        "XrayNum, RoomID, TransDate, Interpretation, DoctorName, ResultInfo, TelNum, FilmNum, "
        "ControlNum, UserID, Radiologist2, Remarks, Spare, RadCode, Radiologist3, Radiologist4 "
        "FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND AdmNum = ?",
        {user, admission});
    QStringList out;
    // Any count other than one comes back as a single text such as "rows: 2". The comparison then
    // fails with the count in its message instead of checking whichever row came first.
    if (rs.recordCount() != 1)
        return {QStringLiteral("rows: %1").arg(rs.recordCount())};
    for (int i = 0; i < rs.fieldCount(); ++i)
        out << rs.field(i).toString();
    return out;
}

// Seeds an X-ray request with two readings and a CT request, then presses View in the workspace. A
// press replaces the user's print rows for the admission and opens a viewer on them.
class RadiologyPrintTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        settings({{"IsNursePrint", 1}}, {}, {});
        // The padding tells trimmed fields from copied ones: the X-ray number reaches the print
        // row as " F-1 " with its blanks, while RadCode arrives as "RAD01". The missing third
        // radiologist must become an empty text.
        radiology("XR", "XR-1", "CHEST PA",
                  {{"XrayNum", " F-1 "},
                   {"TelNum", " 555 "},
                   {"ControlNum", " C-1 "},
                   {"Radiologist2", " DR. TWO "},
                   {"Remarks", "O'BRIEN'S FILM"},
                   {"RadCode", " RAD01 "},
                   {"Radiologist3", QVariant()},
                   {"Radiologist4", "DR. FOUR"},
                   {"Interpretation", rtf("Patient's heart is normal.")}});
        // A second record under the same request number. Printing the first must not pull this one
        // in.
        radiology("XR", "XR-1", "CHEST PA (SECOND READING)",
                  {{"Interpretation", rtf("SECOND READING")}});
        radiology("CT", "CT-1", "CT ABDOMEN", {{"RadCode", QVariant()}});
    }

    // Sub-tab 0 is the X-ray tab and 2 the CT tab. The workspace is switched to its results view
    // first and then to the sub-tab, and the returned reference is that tab's own controller.
    RadiologyResultsTab &openOn(int subTab)
    {
        workspace::frmFinal &w = openPatient(QStringLiteral("H001"), QStringLiteral("A001"));
        w.tabSSTab1->setTab(workspace::TabViewResults);
        w.tabSSTab2->setTab(subTab);
        return *results::radiologyTab(subTab);
    }
};

TEST_F(RadiologyPrintTest, WorkspaceViewFillsThePrintRowsAndOpensAViewer)
{
    // The first row is the user's own leftover and must be replaced, not added to; the second
    // belongs to another user of the same admission and must survive. Deleting by admission alone
    // would lose it.
    fixture.insert("RADIOLOGY..tbRadioResult", {{"UserID", "N001"}, {"AdmNum", "A001"}});
    fixture.insert("RADIOLOGY..tbRadioResult", {{"UserID", "N002"}, {"AdmNum", "A001"}});
    RadiologyResultsTab &x = openOn(0);
    // Choosing a row in code is followed by a direct call of the click handler, which loads the
    // chosen result for View.
    x.grid->setRow(1);
    x.grid_Click();
    rights(QStringLiteral("|10"));
    // Set beforehand so that the check after the press can tell whether the shared flag kept its
    // value, although this viewer itself opens with printing off.
    core::app().ReportPrintAllowed = true;
    x.cmdResult[2]->click();
    EXPECT_TRUE(core::app().ReportPrintAllowed) << "the viewers opened later print as before";
    const workspace::frmFinal &f = w();
    // Name, doctor, status, age and sex are compared with the workspace's text boxes, the other
    // values with the result row. The X-ray number fills both the XrayNum and the FilmNum
    // position, and the date is stored as text without leading zeros.
    EXPECT_EQ(printRow(fixture.connection(), "N001", "A001"),
              QStringList({f.txtPatient->text(),
                           "H001",
                           f.txtDoctor2->text(),
                           "CHEST PA",
                           f.txtStatus->text(),
                           f.txtAge->text(),
                           f.txtSex->text(),
                           "A001",
                           " F-1 ",
                           "DR-101",
                           "3/2/2024 9:30:00 AM",
                           rtf("Patient's heart is normal."),
                           "AQUINO, RAFAEL SY",
                           "",
                           " 555 ",
                           " F-1 ",
                           " C-1 ",
                           "N001",
                           " DR. TWO ",
                           "O'BRIEN'S FILM",
                           "",
                           "RAD01",
                           "",
                           "DR. FOUR"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM RADIOLOGY..tbRadioResult WHERE UserID = 'N002'"), 1);
    // Stops the test here if no viewer opened, because the lines below index the list.
    ASSERT_EQ(viewers().size(), 1);
    EXPECT_EQ(viewers()[0]->windowTitle(), "Xray Result");
    EXPECT_FALSE(viewers()[0]->CRViewer1->isPrintEnabled()); // without right 16
    // A completed View switches its own button off.
    EXPECT_FALSE(x.cmdResult[2]->isEnabled());
    // The interpretation prints as its text, the heading as the member's title.
    viewers()[0]->CRViewer1->report()->renderPdf(pdfPath);
    const QString text = printedText();
    EXPECT_TRUE(text.contains("X-RAY SECTION")) << text.toStdString();
    EXPECT_TRUE(text.contains("Patient's heart is normal."));
    EXPECT_FALSE(text.contains("rtf1"));
    EXPECT_FALSE(text.contains("SECOND READING"));
    expectIdentity(text, f.txtPatient->text());
}

// Nothing to print says so, as every result tab's View does (a silent press looked lost).
TEST_F(RadiologyPrintTest, ViewWithoutAResultRecordSaysSoAndStillDisables)
{
    // Takes away the CT result so that View finds nothing to print.
    fixture.connection().execute("DELETE FROM RADIOLOGY..tbRadResult WHERE SectionID = 'CT'");
    RadiologyResultsTab &ct = openOn(2);
    // No row is clicked in this test, so the button is enabled by hand; a disabled button ignores
    // click().
    ct.cmdResult[2]->setEnabled(true);
    boxes.answer(widgets::vbOK);
    ct.cmdResult[2]->click();
    EXPECT_TRUE(viewers().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList({"No printable form exists for this result."}));
    EXPECT_EQ(boxes.shown().last().title, "Notification");
    EXPECT_FALSE(ct.cmdResult[2]->isEnabled());
}

// Replacing the print rows is a delete followed by an insert. If the insert fails, the delete must
// be undone with it, or the user would lose the old rows.
TEST_F(RadiologyPrintTest, AFailingRefillKeepsTheOldPrintRows)
{
    fixture.insert("RADIOLOGY..tbRadioResult",
                   {{"UserID", "N001"}, {"AdmNum", "A001"}, {"ExamName", "OLD"}});
    RadiologyResultsTab &x = openOn(0);
    x.grid->setRow(1);
    x.grid_Click();
    // Set after the grid click, so that the count covers the statements of View and not those that
    // loaded the result.
    fixture.connection().failStatement(3); // result, delete, then the refill
    boxes.answer(widgets::vbOK);
    x.cmdResult[2]->click();
    expectErrorBox(boxes);
    EXPECT_EQ(value("SELECT ExamName FROM RADIOLOGY..tbRadioResult WHERE UserID = 'N001'"), "OLD");
    EXPECT_TRUE(viewers().isEmpty());
    // Unlike a completed View, a failed one leaves the button enabled so the user can try again.
    EXPECT_TRUE(x.cmdResult[2]->isEnabled());
}

// --- verified results --------------------------------------------------------------------------

class AutoPrintTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        // The list is filtered by this station, which is also the one verified() uses unless told
        // otherwise.
        core::app().StationCode = QStringLiteral("DR");
        // Gives the civil status a known value, which the radiology print must show.
        fixture.connection().execute(
            "UPDATE PATIENT_DATA..tbMaster SET CivilStatus = 'M' WHERE HospNum = 'H001'");
        radiology("XR", "XR-1", "CHEST PA", {{"XrayNum", " F-1 "}});
        radiology("CT", "CT-1", "CT ABDOMEN");
        lab("L1", "101", "HEMOGLOBIN", "HEMATOLOGY", QDateTime(QDate(2024, 3, 1), QTime(8, 0)),
            "118");
        lab("L2", "110", "GLUCOSE", "BLOOD CHEMISTRY", QDateTime(QDate(2024, 3, 2), QTime(8, 0)),
            "5.2");
        // Takes the place of the real laboratory viewer: it notes the call and answers whether the
        // result was printed. That answer decides whether the list row is marked as printed.
        components::ResultViewerLib::Labresultviewer::setPresenter(
            [this](const components::ResultViewerLib::Labresultviewer &v) {
                // The parts are request, admission, charge slip, AutoPrint and ViewMode, so "L1
                // A001 CS-L1 1 1" is a direct print.
                shown << QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(v.RequestNum, v.IDNumber, v.CSNumber)
                             .arg(int(v.AutoPrint))
                             .arg(v.ViewMode);
                // Thrown after the call is noted, so a failing request still appears in the record
                // of calls.
                if (v.RequestNum == failingRequest)
                    throw std::runtime_error("Viewer failed.");
                // A direct print counts as printed; a viewer opened for reading counts when the
                // test says that the user printed from it.
                return v.printsDirectly() || userPrints;
            });
    }

    void verified(const QString &request, const QString &revenue, int hour,
                  const QString &station = QStringLiteral("DR"))
    {
        // Puts a verified result on the list. The hour sets the time of day, so 15 gives 15:05:07
        // on 9 March 2024, and tests use rising hours to know which row comes first.
        fixture.insert("STATION..tbNurseResultAutoPrint",
                       {{"RequestNum", request},
                        {"IDNum", "A001"},
                        {"HospNum", "H001"},
                        {"RevenueID", revenue},
                        {"StationID", station},
                        {"VerifiedDate", QDateTime(QDate(2024, 3, 9), QTime(hour, 5, 7))}});
    }

    QVariant printed(const QString &request)
    {
        // Gives 1 once the row carries a print date and 0 while it is still waiting.
        return value("SELECT COUNT(*) FROM STATION..tbNurseResultAutoPrint WHERE RequestNum = ? "
                     "AND PrintedDate IS NOT NULL",
                     {request});
    }

    // Opens the window; `inside` runs while it is shown, then it closes.
    void openAutoPrint(const std::function<void(frmAutoPrint &)> &inside)
    {
        // Queued before the window is opened, because showAutoPrint returns after the modal window
        // has closed.
        modal.then([inside](QDialog *dialog) {
            auto *window = qobject_cast<frmAutoPrint *>(dialog);
            ASSERT_NE(window, nullptr);
            inside(*window);
            // Printing the last waiting result closes the window by itself, so it is unloaded here
            // just when it is still there.
            if (window->isLoaded())
                window->unload();
        });
        shell::hooks().showAutoPrint();
    }

    QStringList shown;
    QString failingRequest;
    // Set by a test to act as a user who prints from a viewer that was opened for reading.
    bool userPrints = false;
};

TEST_F(AutoPrintTest, NothingToPrintShowsTheMessageAndNoWindow)
{
    // The list is not empty in the table, which shows that results of another station do not
    // count.
    verified("XR-1", "XR", 8, "ER"); // another station's
    boxes.answer(widgets::vbOK);
    shell::hooks().showAutoPrint();
    EXPECT_EQ(boxes.texts(), QStringList({"No results are available for printing."}));
    EXPECT_EQ(boxes.shown()[0].title, "Notification");
    EXPECT_TRUE(modal.shownDialogs().isEmpty());
    // The check for results must not leave a loaded but invisible window behind.
    EXPECT_FALSE(widgets::instance<frmAutoPrint>().isLoaded());
}

TEST_F(AutoPrintTest, TabsFollowTheListsAndColumnThreeIsTheDateTime)
{
    // With no laboratory or ultrasound rows, those tabs are disabled and the window opens on the
    // first tab that has something, here X-ray.
    verified("XR-1", "XR", 8);
    verified("CT-1", "CT", 15);
    openAutoPrint([](frmAutoPrint &w) {
        EXPECT_EQ(w.windowTitle(), "Verified Results");
        EXPECT_FALSE(w.tabViewResults->tabEnabled(frmAutoPrint::LabTab));
        EXPECT_TRUE(w.tabViewResults->tabEnabled(frmAutoPrint::XrayTab));
        EXPECT_TRUE(w.tabViewResults->tabEnabled(frmAutoPrint::CTTab));
        EXPECT_FALSE(w.tabViewResults->tabEnabled(frmAutoPrint::UltrasoundTab));
        EXPECT_EQ(w.tabViewResults->tab(), frmAutoPrint::XrayTab);
        // The verified time of 15:05:07 is shown on the twelve-hour clock, with seconds.
        EXPECT_EQ(w.grid[frmAutoPrint::CTTab]->textMatrix(1, 3), "03/09/2024 03:05:07 PM");
        EXPECT_EQ(w.grid[frmAutoPrint::XrayTab]->textMatrix(1, 2), "CHEST PA");
        EXPECT_EQ(w.grid[frmAutoPrint::XrayTab]->colWidth(2), 4000);
        // Nothing is tagged yet, so there is nothing for Print Tagged to act on.
        EXPECT_FALSE(w.cmdPrintTagged[frmAutoPrint::XrayTab]->isEnabled());
    });
}

TEST_F(AutoPrintTest, RadiologyPrintTaggedPrintsMarksAndReloadsOnlyItsTab)
{
    // The laboratory row keeps the list from running empty, so the window must stay open after the
    // X-ray is printed.
    verified("XR-1", "XR", 8);
    verified("L1", "LB", 9);
    openAutoPrint([this](frmAutoPrint &w) {
        // A click on the current row tags it, which enables Print Tagged.
        w.grid[frmAutoPrint::XrayTab]->setRow(1);
        w.grid[frmAutoPrint::XrayTab]->click();
        w.cmdPrintTagged[frmAutoPrint::XrayTab]->click();
        EXPECT_EQ(printed("XR-1"), 1);
        // After the reload the X-ray list has no rows left, so its tab and its button go off
        // together.
        EXPECT_FALSE(w.tabViewResults->tabEnabled(frmAutoPrint::XrayTab));
        EXPECT_FALSE(w.cmdPrintTagged[frmAutoPrint::XrayTab]->isEnabled());
        EXPECT_TRUE(w.isLoaded());
    });
    // Straight to the printer, values from the list row (trimmed), the window's title.
    const QString text = printedText();
    EXPECT_TRUE(text.contains("X-RAY SECTION")) << text.toStdString();
    EXPECT_TRUE(text.contains("Examination: CHEST PA"));
    EXPECT_TRUE(text.contains("X-ray No.: F-1"));
    EXPECT_TRUE(text.contains("Civil Status: M"));
    // The date printed as transaction date is the time of verification from the list row, not the
    // examination's own date.
    EXPECT_TRUE(text.contains("Trans. Date: 03/09/2024 08:05:07 AM"));
    expectIdentity(text);
}

// The laboratory result printed from the list names the row's patient, whatever the shared
// viewer last showed in a workspace: straight to the printer (Print All), and in the viewer
// (Print Tagged at GAL).
TEST_F(AutoPrintTest, LaboratoryPrintsNameTheRowsPatient)
{
    // Replaces the recording presenter from SetUp, so this test goes through real reports and real
    // viewer dialogs.
    results::installResultHooks(); // the program's own presentation
    settings({{"clientname", "GAL"}}, {}, {});
    verified("L1", "LB", 8);
    verified("L2", "LB", 9);
    // Fills the shared viewer with another patient's details, as an earlier use in a workspace
    // would. A print that failed to overwrite them would show BAUTISTA.
    auto &v = viewer();
    v.PatientName = QStringLiteral("BAUTISTA, JOY R");
    v.HospitalNumber = QStringLiteral("H007");
    v.RoomNumber = QStringLiteral("ER/OPD");
    v.Age = QStringLiteral("50");
    v.Sex = QStringLiteral("M");
    QString tagged;
    openAutoPrint([&](frmAutoPrint &w) {
        // Queued from inside the open list, so it serves the next dialog, which is the viewer that
        // Print Tagged opens.
        modal.then([&](QDialog *dialog) {
            auto *shown = dialog->findChild<report::ReportViewer *>();
            ASSERT_NE(shown, nullptr);
            shown->report()->renderPdf(pdfPath);
            tagged = printedText();
            // Removes the rendered file so that the text read after the window closes can come
            // from Print All alone.
            QFile::remove(pdfPath);
            // Closing the viewer without printing leaves L2 on the list, so Print All finds it
            // again.
            dialog->reject();
        });
        // L2 was verified an hour after L1 and so stands in the second row.
        w.grid[0]->setRow(2);
        w.grid[0]->click();
        w.cmdPrintTagged[0]->click();
        // Print All empties the list, which raises the message that nothing is left to print.
        boxes.answer(widgets::vbOK);
        w.cmdPrintAll[0]->click();
    });
    EXPECT_TRUE(tagged.contains("GLUCOSE")) << tagged.toStdString();
    expectIdentity(tagged);
    const QString printed = printedText(); // the last of Print All's
    EXPECT_TRUE(printed.contains("GLUCOSE")) << printed.toStdString();
    expectIdentity(printed);
    EXPECT_FALSE(printed.contains("BAUTISTA"));
}

TEST_F(AutoPrintTest, ARequestWithoutAResultStaysListedAndSaysSo)
{
    // The list names a request for which no radiology result was seeded.
    verified("XR-404", "XR", 8);
    openAutoPrint([this](frmAutoPrint &w) {
        boxes.answer(widgets::vbOK);
        w.grid[frmAutoPrint::XrayTab]->setRow(1);
        w.grid[frmAutoPrint::XrayTab]->click();
        w.cmdPrintTagged[frmAutoPrint::XrayTab]->click();
        EXPECT_EQ(boxes.texts(), QStringList({"No result record was found for request XR-404."}));
        // The row must not be marked, or the request would vanish from the list without ever
        // having been printed.
        EXPECT_EQ(printed("XR-404"), 0);
        EXPECT_TRUE(w.tabViewResults->tabEnabled(frmAutoPrint::XrayTab));
    });
}

TEST_F(AutoPrintTest, LaboratoryPrintAllShowsProgressMarksPrintedRowsAndSkipsAFailure)
{
    verified("L1", "LB", 8);
    verified("L2", "LB", 9);
    verified("L9", "LB", 10);
    // The failure sits in the middle, so a print of L9 proves that the loop goes on after an
    // error.
    failingRequest = "L2";
    openAutoPrint([&](frmAutoPrint &w) {
        // The charge slip number is looked up for the list; L9 has no laboratory record and gets
        // none.
        EXPECT_EQ(w.grid[0]->textMatrix(1, 4), "CS-L1");
        boxes.answer(widgets::vbOK);
        w.cmdPrintAll[0]->click();
    });
    // L9 has no charge slip, which leaves two blanks in a row in its entry.
    EXPECT_EQ(shown, QStringList({"L1 A001 CS-L1 1 1", "L2 A001 CS-L2 1 1", "L9 A001  1 1"}));
    EXPECT_EQ(printed("L1"), 1);
    EXPECT_EQ(printed("L2"), 0);
    EXPECT_EQ(printed("L9"), 1);
    // The error is the single message: L2 is still waiting, so the notice about an empty list does
    // not come up.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith("Viewer failed."));
}

TEST_F(AutoPrintTest, ProgressTextsOfLaboratoryAndRadiology)
{
    verified("L1", "LB", 8);
    verified("XR-1", "XR", 9);
    QStringList texts;
    // Replaces the recording presenter with one that looks at the window while the result is being
    // printed, the moment when the progress controls are visible.
    components::ResultViewerLib::Labresultviewer::setPresenter(
        [&](const components::ResultViewerLib::Labresultviewer &) {
            auto &w = widgets::instance<frmAutoPrint>();
            texts << w.lblProgress[0]->text();
            EXPECT_FALSE(w.lblProgress[0]->isHidden());
            EXPECT_EQ(w.pbar[0]->max(), 1);
            // The bar counts the result in hand, so it already stands at 1 of 1 before the print
            // has ended.
            EXPECT_EQ(w.pbar[0]->value(), 1);
            // Answering false reports that nothing was printed, so L1 stays on the list.
            return false;
        });
    openAutoPrint([&](frmAutoPrint &w) {
        w.cmdPrintAll[0]->click();
        EXPECT_TRUE(w.lblProgress[0]->isHidden());
        w.cmdPrintAll[frmAutoPrint::XrayTab]->click();
    });
    // Builds the expected name from the patient record, in the form the progress text uses.
    const QString name = value("SELECT CONCAT(LastName, ', ', FirstName, ' ', MiddleName) "
                               "FROM PATIENT_DATA..tbMaster WHERE HospNum = 'H001'")
                             .toString();
    EXPECT_EQ(texts, QStringList({"  Printing :  " + name + "'s HEMOGLOBIN result."}));
    EXPECT_EQ(printed("L1"), 0); // not printed: the viewer only showed it
    EXPECT_EQ(printed("XR-1"), 1);
    // After the last radiology print nothing but the unprinted laboratory result is left.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(AutoPrintTest, AtGalPrintTaggedOnlyShowsTheLaboratoryResult)
{
    // With this client name Print Tagged opens the viewer for reading, with AutoPrint and ViewMode
    // 0, while Print All still prints directly with both at 1.
    settings({{"clientname", "GAL"}}, {}, {});
    verified("L1", "LB", 8);
    verified("L2", "LB", 9);
    openAutoPrint([this](frmAutoPrint &w) {
        w.grid[0]->setRow(1);
        w.grid[0]->click();
        w.cmdPrintTagged[0]->click();
        EXPECT_EQ(printed("L1"), 0); // only looked at
        // The same press again, but now the presenter answers that the user printed, and this
        // marks the row.
        userPrints = true;
        // L1 is still in the first row because the first look did not mark it. It has to be tagged
        // anew for the second press.
        w.grid[0]->setRow(1);
        w.grid[0]->click();
        w.cmdPrintTagged[0]->click();
        EXPECT_EQ(printed("L1"), 1); // printed from the viewer
        // L1 is gone by now, so Print All handles L2 alone and then finds the list empty.
        boxes.answer(widgets::vbOK);
        w.cmdPrintAll[0]->click();
    });
    EXPECT_EQ(shown, QStringList({"L1 A001 CS-L1 0 0", "L1 A001 CS-L1 0 0", "L2 A001 CS-L2 1 1"}));
    EXPECT_EQ(boxes.texts(), QStringList({"No results are available for printing."}));
}

// --- release lists -----------------------------------------------------------------------------

class ReleaseListTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        core::app().StationCode = QStringLiteral("DR");
        // Status R puts a result on the release list and A on the received list, so each window
        // has one row of its own to show.
        released("A001", "H001", "LR-1", "COMPLETE BLOOD COUNT", "R");
        released("A001", "H001", "LR-2", "URINALYSIS", "A");
    }

    void released(const QString &idNum, const QString &hospNum, const QString &request,
                  const QString &exam, const QString &status)
    {
        fixture.insert("STATION..tbNurseCommunicationFile",
                       {{"RequestNum", request},
                        {"IDNum", idNum},
                        {"HospNum", hospNum},
                        {"RevenueID", "LB"},
                        {"Description", exam},
                        {"StationID", "DR"},
                        {"ResultStatus", status},
                        {"ResultDate", QDateTime(QDate(2024, 3, 9), QTime(8, 0))}});
    }

    void validateAs(const QString &user)
    {
        // Answers the validation dialog. The user is written to the shared application state
        // before the dialog closes, because the caller reads it from there; an empty user acts as
        // a cancelled validation.
        modal.then([user](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr);
            core::app().ValidatedUserID = user;
            validation->unload();
        });
    }

    static results::frmForLabRelease &release()
    {
        return widgets::instance<results::frmForLabRelease>();
    }
};

TEST_F(ReleaseListTest, TheReleaseListShowsWhatIsNotYetReceived)
{
    shell::hooks().showLabResultRelease();
    auto &w = release();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Laboratory Result Release");
    EXPECT_EQ(w.lblLegend->text(), "RESULT NOT YET RECEIVED");
    // The heading and one result. The row already received must not be listed here.
    EXPECT_EQ(w.grdNewPx->rows(), 2);
    EXPECT_EQ(w.grdNewPx->textMatrix(0, 2), "Patient Name");
    EXPECT_EQ(w.grdNewPx->textMatrix(1, 1), "A001");
    EXPECT_EQ(w.grdNewPx->textMatrix(1, 3), "LR-1");
    // A width of zero keeps the column in the grid but out of sight.
    EXPECT_EQ(w.grdNewPx->colWidth(8), 0);
    EXPECT_FALSE(w.cmdAcknowledge->isHidden());
}

TEST_F(ReleaseListTest, ReceivingTheOnlyResultConfirmsLogsAndCloses)
{
    shell::hooks().showLabResultRelease();
    auto &w = release();
    w.grdNewPx->setRow(1);
    // Read before the press, because receiving the result reloads the list and closes the window.
    const QString name = w.grdNewPx->textMatrix(1, 2);
    validateAs("N002");
    // The first answer is for the confirmation, the second for the notice that the list has run
    // empty.
    boxes.answer(widgets::vbOK).answer(widgets::vbOK);
    w.cmdAcknowledge->click();
    EXPECT_EQ(boxes.texts(),
              QStringList({"Results of patient " + name + " received  by DR station .",
                           "There are no new patients as of this moment. \r\n\r\nThis window "
                           "will be closed."}));
    // Receiving moves the status from R to A, which takes the result off this list and puts it on
    // the received one.
    EXPECT_EQ(value("SELECT ResultStatus FROM STATION..tbNurseCommunicationFile "
                    "WHERE RequestNum = 'LR-1'"),
              "A");
    // The receipt and the station log carry the validated user, not the one who is logged in.
    EXPECT_EQ(value("SELECT CONCAT(IDNum, '|', HospNum, '|', LabID, '|', SectionID, '|', UserID) "
                    "FROM STATION..tbNurseLabResultReceipt"),
              "A001|H001|LR-1|LB|N002");
    EXPECT_EQ(value("SELECT CONCAT(Idnum, '|', Remarks, '|', UserID, '|', StationID) "
                    "FROM STATION..tbStationLogs"),
              "A001|PX Lab Results Received.|N002|DR");
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(ReleaseListTest, RefusalsChangeNothing)
{
    // Adds a released result whose admission number is blank.
    released("", "H009", "LR-3", "BLANK ADMISSION", "R");
    shell::hooks().showLabResultRelease();
    auto &w = release();
    // A row without an admission number asks for a patient, without validation.
    w.grdNewPx->setRow(1);
    // The order of the two rows is not relied on: the row with the blank admission is found by its
    // text.
    w.grdNewPx->setRow(w.grdNewPx->textMatrix(1, 1).isEmpty() ? 1 : 2);
    boxes.answer(widgets::vbOK);
    w.cmdAcknowledge->click();
    EXPECT_EQ(boxes.texts(), QStringList({"Please select patient to acknowledge."}));
    EXPECT_TRUE(modal.shownDialogs().isEmpty());
    // A cancelled validation writes nothing.
    w.grdNewPx->setRow(w.grdNewPx->textMatrix(1, 1).isEmpty() ? 2 : 1);
    // An empty user means that the dialog was closed without a validation.
    validateAs("");
    w.cmdAcknowledge->click();
    // Still the one message from the first refusal; cancelling adds none.
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM STATION..tbNurseLabResultReceipt"), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM STATION..tbStationLogs"), 0);
    // The heading and both released results are still there.
    EXPECT_EQ(w.grdNewPx->rows(), 3);
}

TEST_F(ReleaseListTest, AReceiptOfAResultNoLongerWaitingFailsWithoutALogRow)
{
    shell::hooks().showLabResultRelease();
    auto &w = release();
    w.grdNewPx->setRow(1);
    // Changes the status behind the open window, as another workstation could. The grid still
    // shows LR-1 as waiting, so the press must check the stored status and not the grid.
    fixture.connection().execute("UPDATE STATION..tbNurseCommunicationFile SET ResultStatus = 'A'");
    validateAs("N002");
    boxes.answer(widgets::vbOK);
    w.cmdAcknowledge->click();
    expectErrorBox(boxes, "There is no released laboratory result to acknowledge.");
    // Receipt and log belong together: when no status could be changed, no log entry may claim a
    // receipt.
    EXPECT_EQ(value("SELECT COUNT(*) FROM STATION..tbStationLogs"), 0);
    EXPECT_TRUE(w.isLoaded());
}

TEST_F(ReleaseListTest, TheReceivedListAndEmptyLists)
{
    shell::hooks().showLabResultReceived();
    auto &r = widgets::instance<results::frmPatientLabResultReceived>();
    EXPECT_EQ(r.windowTitle(), "List of Patient Lab Result Received");
    EXPECT_EQ(r.lblLegend->text(), "RESULT RECEIVED");
    EXPECT_TRUE(r.cmdAcknowledge->isHidden());
    EXPECT_EQ(r.grdNewPx->textMatrix(1, 3), "LR-2");
    fixture.connection().execute("DELETE FROM STATION..tbNurseCommunicationFile");
    // One answer is for the refresh of the received list, the other for opening the empty release
    // list.
    boxes.answer(widgets::vbOK).answer(widgets::vbOK);
    r.cmdRefresh->click();
    // Both windows report an empty list, but the received list stays open with one blank row under
    // its heading, while the release list closes.
    EXPECT_TRUE(r.isVisible());
    EXPECT_EQ(r.grdNewPx->rows(), 2);
    EXPECT_EQ(r.grdNewPx->textMatrix(1, 1), "");
    shell::hooks().showLabResultRelease();
    EXPECT_EQ(boxes.texts(),
              QStringList({"There are no new patients as of this moment.",
                           "There are no new patients as of this moment. \r\n\r\nThis window "
                           "will be closed."}));
    EXPECT_FALSE(release().isLoaded());
}

TEST_F(ReleaseListTest, PrintListPrintsTheWindowsMode)
{
    shell::hooks().showLabResultReceived();
    auto &r = widgets::instance<results::frmPatientLabResultReceived>();
    r.cmdPrintList->click();
    ASSERT_EQ(viewers().size(), 1);
    EXPECT_EQ(viewers()[0]->windowTitle(), "List of Patient for Laboratory Result Release.");
    viewers()[0]->CRViewer1->report()->renderPdf(pdfPath);
    const QString text = printedText();
    // LR-2 is the received result and LR-1 the waiting one, so the printout must follow the window
    // that asked for it.
    EXPECT_TRUE(text.contains("URINALYSIS")) << text.toStdString();
    EXPECT_FALSE(text.contains("COMPLETE BLOOD COUNT"));
    EXPECT_TRUE(text.contains("Station: DR"));
}

// The list stands beside the main window: when its printout's viewer (in the main window)
// closes, the list comes back to the front instead of staying behind the main window.
TEST_F(ReleaseListTest, TheListComesBackToTheFrontWhenItsViewerCloses)
{
    // The main window must really be on screen, since the test is about which of two windows is
    // active.
    mdi.show();
    shell::hooks().showLabResultReceived();
    auto &r = widgets::instance<results::frmPatientLabResultReceived>();
    r.activateWindow();
    // Activation arrives through the event loop some time after the request, so the test waits for
    // it before going on.
    ASSERT_TRUE(testsupport::waitForWindowActive(&r));
    r.cmdPrintList->click();
    ASSERT_EQ(viewers().size(), 1);
    // The nurse reads the printout in the main window, then closes it.
    mdi.activateWindow();
    // Without this wait the list could still be the active window, and the last check would pass
    // without anything having been brought forward.
    ASSERT_TRUE(testsupport::waitForWindowActive(&mdi));
    viewers()[0]->unload();
    // Polls until the list is active. On failure the message names the window that is in front
    // instead.
    EXPECT_TRUE(testsupport::waitUntil([&r] { return QApplication::activeWindow() == &r; }))
        << "in front: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString()
                                         : std::string("none"));
}

// --- examination inquiry -----------------------------------------------------------------------

class ExamInquiryTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        radiology("XR", "XR-1", "CHEST PA", {{"Interpretation", rtf("Clear lungs.")}});
        radiology("US", "US-1", "PELVIC ULTRASOUND");
        radiology("CT", "CT-1", "CT ABDOMEN");
        // Belongs to another admission, that of patient H007, so the CT inquiry has a row that
        // must stay out of H001's list.
        radiology("CT", "CT-2", "CT HEAD", {}, QStringLiteral("0007B"));
    }

    // Opens an inquiry; answers the grid's rows (column 2) and the caption.
    QStringList inquire(void (*opener)(), int clickRow = 0)
    {
        QStringList seen;
        // Queued before the opener runs. Capturing seen by reference works because the opener
        // returns after the dialog has closed, while the list is still in scope.
        modal.then([&seen, clickRow](QDialog *dialog) {
            auto *w = qobject_cast<results::frmXray *>(dialog);
            ASSERT_NE(w, nullptr);
            seen << w->windowTitle();
            for (int r = 1; r < w->mshflexXray->rows(); ++r)
                seen << w->mshflexXray->textMatrix(r, 2);
            // A row of 0, the heading, stands for no click.
            if (clickRow) {
                w->mshflexXray->setRow(clickRow);
                w->mshflexXray_Click();
            }
            // Added last, so the answer is the caption, then the examinations, then the
            // interpretation shown, which stays empty without a click.
            seen << w->txtXrayInterp->toPlainText();
            // Closes the inquiry; without it the opener would not return.
            w->cmdOption[1]->click();
        });
        opener();
        return seen;
    }
};

TEST_F(ExamInquiryTest, EachDepartmentListsItsOwnExaminations)
{
    // The inquiry takes its patient from the shared application state, so the patient is set
    // before the window opens.
    core::app().CurrentPatient.HospNum = "H001";
    EXPECT_EQ(inquire(shell::OpenXrayInquiry, 1),
              QStringList({"Xray Examination Inquiry", "CHEST PA", "Clear lungs."}));
    // The opener also leaves the department code in shared state, where it is still found after
    // the window has closed.
    EXPECT_EQ(core::app().ExamInquiryDept, "XR");
    EXPECT_EQ(inquire(shell::OpenUltrasoundInquiry),
              QStringList({"Ultrasound Examination Inquiry", "PELVIC ULTRASOUND", ""}));
    EXPECT_EQ(inquire(shell::OpenCTInquiry),
              QStringList({"Ct-Scan Examination Inquiry", "CT ABDOMEN", ""}));
    // The same inquiry for another patient must drop CT ABDOMEN and show CT HEAD.
    core::app().CurrentPatient.HospNum = "H007";
    EXPECT_EQ(inquire(shell::OpenCTInquiry),
              QStringList({"Ct-Scan Examination Inquiry", "CT HEAD", ""}));
}

TEST_F(ExamInquiryTest, WithoutAPatientTheListIsEmptyAndAClickShowsNothing)
{
    // Two entries are expected, the caption and the empty interpretation, so the grid has no row
    // under its heading and the click on row 1 must do no harm.
    core::app().CurrentPatient.HospNum.clear();
    EXPECT_EQ(inquire(shell::OpenXrayInquiry, 1), QStringList({"Xray Examination Inquiry", ""}));
}

} // namespace

namespace {

// The laboratory viewer as the program presents it: "LabResult.RPT" straight to the printer, or a
// modal viewer.
class LabViewerTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        // Request L1 holds two examinations and L2 one, which lets the tests see that a print
        // gathers a whole request and nothing beyond it.
        lab("L1", "101", "HEMOGLOBIN", "HEMATOLOGY", QDateTime(QDate(2024, 3, 1), QTime(8, 0)),
            "118", "120-160");
        lab("L1", "102", "HEMATOCRIT", "HEMATOLOGY", QDateTime(QDate(2024, 3, 1), QTime(8, 0)),
            "0.36");
        lab("L2", "110", "GLUCOSE", "BLOOD CHEMISTRY", QDateTime(QDate(2024, 3, 2), QTime(8, 0)),
            "5.2");
        // The viewer prints the patient details it is given, so they are filled in here as a
        // calling window would do.
        auto &v = viewer();
        v.IDNumber = "A001";
        v.PatientName = "DELA CRUZ, MARIA SANTOS";
        v.HospitalNumber = "H001";
        v.RoomNumber = "DR-101";
        v.Age = "33";
        v.Sex = "F";
    }
};

TEST_F(LabViewerTest, PrintsARequestStraightToThePrinter)
{
    auto &v = viewer();
    v.RequestNum = "L1";
    // Together with ViewMode 1 this prints without opening a dialog, so no modal answer is queued.
    v.AutoPrint = true;
    v.ViewMode = 1;
    v.Show_Results();
    EXPECT_TRUE(v.Printed);
    const QString text = printedText();
    EXPECT_TRUE(text.contains("LABORATORY RESULT")) << text.toStdString();
    expectIdentity(text);
    // One printed line holds the examination, its date without the time, the result and the normal
    // value.
    EXPECT_TRUE(text.contains("HEMOGLOBIN 03/01/2024 118 120-160"));
    EXPECT_TRUE(text.contains("HEMATOCRIT"));
    EXPECT_FALSE(text.contains("GLUCOSE"));
}

TEST_F(LabViewerTest, AChargeSlipOpensAModalViewerThatOnlyPrintsWhenAllowed)
{
    auto &v = viewer();
    // The request is cleared so that the charge slip number alone selects the result.
    v.RequestNum = "";
    v.CSNumber = "CS-L2";
    v.AutoPrint = false;
    v.ViewMode = 0;
    // Runs the same viewer twice, since a permission kept from the first round would show in the
    // second.
    for (const bool allowed : {false, true}) {
        v.PrintAllowed = allowed;
        // Show_Results blocks until the dialog closes, so the checks are queued before the call.
        modal.then([allowed](QDialog *dialog) {
            auto *viewer = dialog->findChild<report::ReportViewer *>();
            ASSERT_NE(viewer, nullptr);
            EXPECT_EQ(viewer->isPrintEnabled(), allowed);
            EXPECT_EQ(dialog->windowTitle(), "Laboratory Result");
            // The page shows its whole width: the hospital's name and "Age/Sex" are not cut
            // at the window's edge.
            auto *page = viewer->findChild<QScrollArea *>();
            ASSERT_NE(page, nullptr);
            // (The offscreen screen is narrower than the page: there the window takes the
            // screen's room.)
            const int room = dialog->screen()->availableGeometry().width() - 40;
            // Passes when the page fits its viewport, or when the dialog comes within 40 pixels of
            // the screen's available width and cannot usefully grow.
            EXPECT_TRUE(page->widget()->width() <= page->viewport()->width()
                        || dialog->width() >= room)
                << page->widget()->width() << " " << page->viewport()->width() << " "
                << dialog->width();
            // Ends the modal dialog without printing, which lets Show_Results return and leaves
            // Printed false.
            dialog->reject();
        });
        v.Show_Results();
        EXPECT_FALSE(v.Printed); // only looked at
    }
    // A direct print would have left a PDF at this path, so its absence shows that neither round
    // printed.
    EXPECT_FALSE(QFile::exists(pdfPath));
}

} // namespace
