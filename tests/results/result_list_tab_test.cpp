/*
 * Drives the result lists on sub-tabs 5 to 8 of the patient window: rehabilitation, nuclear,
 * pulmonary and neurology. A test inserts rows into the fixture database, opens the window at one
 * sub-tab with open(), then clicks rows and buttons and reads back the grid, the labels, the
 * message boxes and the report viewers. Rows inserted after a list has loaded appear only after
 * its Refresh, buttons[0]; neurology needs that Refresh even for rows inserted before. An answer
 * to a message box has to be queued before the click that raises the box, and settings are written
 * before the window opens.
 */
#include "core/frmReportViewer.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "platform/widgets/flex_grid.h"
#include "results/result_list_tab.h"
#include "results_fixture.h"
#include "support/report_values.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using results::ResultListTab;

class ResultListTabTest : public ResultsTest
{
protected:
    // Stores one reading for admission A001. The nuclear and pulmonary tables take the same
    // columns, so one helper serves both; the request number is worked into the examination and
    // the interpretation so that a cell taken from the wrong row shows up.
    void reading(const QString &table, const QString &request, const QVariantMap &more = {})
    {
        QVariantMap row {{"RequestNum", request},
                         {"IDNum", "A001"},
                         {"Examination", "EXAM " + request},
                         {"TransDate", QDateTime(QDate(2024, 3, 2), QTime(9, 30))},
                         {"ResultDate", QDateTime(QDate(2024, 3, 3), QTime(14, 0))},
                         {"DrLastName", "SANTOS"},
                         {"DrFirstName", "ELENA"},
                         {"DrMiddleName", "M"},
                         {"Interpretation", "Patient's result " + request}};
        // Inserted last, so a key in more replaces the default of the same name and a new key adds
        // a column: ResultDate given as QVariant() turns the date into a null, while FormType is
        // simply added.
        row.insert(more);
        fixture.insert(table, row);
    }

    // The file number is stored with a blank on each side, so " F-1 " in the grid can be told from
    // the trimmed "F-1" that the reports receive. The section is a QVariant so that a test can
    // store a null.
    void neuro(const QString &file, const QVariant &section)
    {
        fixture.insert("STATION..tbNeuroResult",
                       {{"IDNum", "A001"},
                        {"HospNum", "H001"},
                        {"Code", "NE-" + file},
                        {"Description", "STUDY " + file},
                        {"RequestDate", QDateTime(QDate(2024, 3, 4), QTime(8, 0))},
                        {"ChargeSlip", "CS-" + file},
                        {"RequestNum", "RQ-" + file},
                        {"Section", section},
                        {"FileNumber", " " + file + " "}});
    }

    // With pulmoSwitch false the settings are left as they are, not switched off, so a test may
    // set the switch itself beforehand. The tab pointer is dereferenced unchecked: subTab must be
    // one that has a result list.
    ResultListTab &open(int subTab, bool pulmoSwitch = false)
    {
        if (pulmoSwitch)
            settings({}, {}, {{"EnablePulmoResultPrint", "1"}});
        workspace::frmFinal &f = openPatient(QStringLiteral("H001"), QStringLiteral("A001"));
        f.tabSSTab1->setTab(workspace::TabViewResults);
        f.tabSSTab2->setTab(subTab);
        return *results::resultListTab(subTab);
    }

    // Calls the handler directly instead of sending a mouse event, so the row must be made current
    // first. Row 0 holds the headings; data starts at row 1.
    static void click(ResultListTab &t, int row)
    {
        t.grid->setRow(row);
        t.grid_Click();
    }

    // Labels 5 to 9 hold the values; the lower ones are captions, as lblInfo[4] with "Result Date"
    // shows. The order is request number, transaction date, result date, examination, doctor, so
    // value(4) of this list is the doctor's name.
    static QStringList info(const ResultListTab &t)
    {
        QStringList out;
        for (int i = 5; i < 10; ++i)
            out << t.lblInfo[std::size_t(i)]->text();
        return out;
    }

    static QStringList reportValues(const report::Report &r)
    {
        return testsupport::reportTexts(r, testsupport::ReportText::UnsetAsDash);
    }
};

TEST_F(ResultListTabTest, EmptyListsKeepTheirLayoutAndAreDisabled)
{
    struct Case
    {
        int subTab, cols;
        const char *format;
        QList<int> widths;
    };
    // Nine headings, shared by the nuclear and the pulmonary case. The pulmonary grid has a tenth
    // column without a heading, of width 0, which holds the form type.
    const char *reading = " |<Trans. No |<Exam. Name               |<Trans. Date        |<Result "
                          "Date       |<DR. Lastname |<DR. Firstname |<DR. Middlename "
                          "|<Interpretation";
    const Case cases[] = {
        {5,
         8,
         " |<REF. NO |<REQ. NO |<EXAM. NAME |<RESULT DATE |<RESULT |<INITIALEVALUATION "
         "|<ENDORSEMENT ",
         {1, 1001, 1001, 2501, 1201, 2001, 2001, 2001}},
        {6, 9, reading, {1, 1001, 3001, 2001, 2001, 1501, 1501, 1501, 1501}},
        {7, 10, reading, {1, 1001, 3001, 2001, 2001, 1501, 1501, 1501, 1501, 0}},
        {8,
         8,
         " |<Exam. No  |<Exam. Name               |<Trans. Date        |<Charge Slip|<Request "
         "No.|<Section|<File Number",
         {1, 1001, 3001, 2001, 1001, 1001, 1001, 1001}},
    };
    // The window is opened once; the loop then moves it from sub-tab to sub-tab, so each list is
    // checked in the same window.
    open(5);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subTab);
        w().tabSSTab2->setTab(c.subTab);
        ResultListTab &t = *results::resultListTab(c.subTab);
        // The workspace's load leaves the neurology list to its Refresh.
        if (c.subTab == ResultListTab::Neurology)
            t.buttons[0]->click();
        EXPECT_EQ(t.grid->cols(), c.cols);
        EXPECT_EQ(t.grid->formatString(), c.format);
        QList<int> widths;
        for (int col = 0; col < c.cols; ++col)
            widths << t.grid->colWidth(col);
        EXPECT_EQ(widths, c.widths);
        // An empty list still has two rows: the headings and one blank row.
        EXPECT_EQ(t.grid->rows(), 2);
        EXPECT_FALSE(t.grid->isEnabled());
    }
    ResultListTab &n = *results::resultListTab(ResultListTab::Neurology);
    EXPECT_FALSE(n.buttons[1]->isEnabled());
    // View is enabled by hand here, so that finding it disabled afterwards can only be the work of
    // Refresh.
    n.buttons[1]->setEnabled(true);
    n.buttons[0]->click(); // Refresh of an empty list disables View again
    EXPECT_FALSE(n.buttons[1]->isEnabled());
    EXPECT_EQ(results::resultListTab(ResultListTab::Pulmonary)->buttons[2]->isHidden(), true);
}

TEST_F(ResultListTabTest, NuclearRowsClickAndRefresh)
{
    reading("STATION..tbNuclearResult", "NM-1");
    // Nulls and an empty string are mixed on purpose: both have to come out as empty text in the
    // grid and in the labels.
    reading("STATION..tbNuclearResult", "NM-2",
            {{"DrLastName", QVariant()},
             {"DrFirstName", ""},
             {"DrMiddleName", QVariant()},
             {"ResultDate", QVariant()}});
    ResultListTab &t = open(ResultListTab::Nuclear);
    ASSERT_EQ(t.grid->rows(), 3);
    EXPECT_TRUE(t.grid->isEnabled());
    EXPECT_EQ(t.grid->textMatrix(1, 1), "NM-1");
    EXPECT_EQ(t.grid->textMatrix(2, 4), "");
    EXPECT_EQ(t.grid->textMatrix(2, 8), "Patient's result NM-2");
    EXPECT_EQ(t.lblInfo[4]->text(), "Result Date");
    EXPECT_EQ(t.buttons[1]->text(), "&Exit");

    click(t, 1);
    EXPECT_EQ(info(t),
              QStringList({"NM-1", "3/2/2024 9:30:00 AM", "3/3/2024 2:00:00 PM", "EXAM NM-1",
                           "SANTOS , ELENA M"}));
    EXPECT_EQ(t.txtInterpretation->toPlainText(), "Patient's result NM-1");
    click(t, 2);
    // The separators stay when the names are missing: empty last name, " , ", empty first name,
    // one blank, empty middle name, which makes a blank, a comma and two blanks.
    EXPECT_EQ(info(t).value(4), " ,  ");
    EXPECT_EQ(info(t).value(2), "");

    // The labels still show NM-2 at this point, so the checks after Refresh prove that it clears
    // the particulars as well as the rows.
    fixture.connection().execute("DELETE FROM STATION..tbNuclearResult");
    t.buttons[0]->click();
    // QString() compares equal to an empty string, so this accepts labels holding "".
    EXPECT_EQ(info(t), QStringList(5, QString()));
    EXPECT_EQ(t.txtInterpretation->toPlainText(), "");
    EXPECT_EQ(t.grid->rows(), 2);
}

TEST_F(ResultListTabTest, RehabilitationClickFillsTheThreeBoxes)
{
    fixture.insert("STATION..tbPTResult",
                   {{"RefNum", "PT-1"},
                    {"RequestNum", "RQ-1"},
                    {"IDNum", "A001"},
                    {"Examination", "EXERCISE"},
                    {"Result", "Tolerated"},
                    {"InitialEvaluation", QVariant()},
                    {"Endorsement", "Continue"}});
    ResultListTab &t = open(ResultListTab::Rehabilitation);
    EXPECT_EQ(t.grid->textMatrix(1, 3), "EXERCISE");
    // This sub-tab has no buttons in its list, so code that loops over the four kinds cannot count
    // on buttons[0] being there.
    EXPECT_TRUE(t.buttons.isEmpty());
    click(t, 1);
    EXPECT_EQ(t.txtPT[0]->toPlainText(), "Tolerated");
    EXPECT_EQ(t.txtPT[1]->toPlainText(), "");
    EXPECT_EQ(t.txtPT[2]->toPlainText(), "Continue");
    EXPECT_EQ(t.fraPT[1]->title(), "Initial Evaluation");
}

// View on the pulmonary and neurology sub-tabs, as on the other result tabs: disabled on an
// empty list and after every reading of the list, enabled by a click on a row.
TEST_F(ResultListTabTest, ViewWaitsForAClickedRow)
{
    // The position of View differs by kind: on the pulmonary tab buttons[1] is Exit and View is
    // buttons[2], on the neurology tab View is buttons[1]. The row is added through a function
    // because the list must first be seen empty.
    struct Case
    {
        ResultListTab::Kind kind;
        int view;
        std::function<void()> addRow;
    };
    const Case cases[] = {
        {ResultListTab::Pulmonary, 2,
         [this] {
             reading("STATION..tbPulmoResult", "PU-1", {{"FormType", "A"}});
         }},
        {ResultListTab::Neurology, 1,
         [this] {
             neuro("F-1", "A");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        // The switch is passed for both kinds, but it matters to the pulmonary one, whose View
        // button is hidden without it.
        ResultListTab &t = open(c.kind, true);
        t.buttons[0]->click(); // Refresh: the list as it stands, empty
        EXPECT_FALSE(t.grid->isEnabled());
        EXPECT_FALSE(t.buttons[c.view]->isEnabled()) << "nothing to view";
        c.addRow();
        t.buttons[0]->click();
        EXPECT_TRUE(t.grid->isEnabled());
        EXPECT_FALSE(t.buttons[c.view]->isEnabled()) << "no row clicked yet";
        click(t, 1);
        EXPECT_TRUE(t.buttons[c.view]->isEnabled());
        t.buttons[0]->click();
        EXPECT_FALSE(t.buttons[c.view]->isEnabled()) << "the list read anew";
        // Unloaded so that the next case opens a window of its own. The row just added does not
        // disturb it, as the two kinds read different tables.
        w().unload();
    }
}

TEST_F(ResultListTabTest, PulmonaryFormTypeAndLayoutFollowTheSwitch)
{
    reading("STATION..tbPulmoResult", "PU-1", {{"FormType", "A"}});
    ResultListTab &off = open(ResultListTab::Pulmonary);
    EXPECT_EQ(off.grid->textMatrix(1, 1), "PU-1");
    EXPECT_EQ(off.grid->textMatrix(1, 9), ""); // not written without the switch
    EXPECT_TRUE(w().tabSSTab2->isTabVisible(7) == false);
    // The window is closed before the switch is turned on, and the second open() then builds the
    // layout with the new setting. The stored row is the same in both halves.
    w().unload();

    ResultListTab &on = open(ResultListTab::Pulmonary, true);
    w().tabSSTab2->setTab(7);
    EXPECT_EQ(on.grid->textMatrix(1, 9), "A");
    EXPECT_EQ(on.grid->colWidth(9), 0);
    EXPECT_TRUE(w().tabSSTab2->isTabVisible(7));
    EXPECT_FALSE(on.buttons[2]->isHidden());
    EXPECT_TRUE(on.fraInterpretation->isHidden());
    EXPECT_TRUE(on.lblInterpretation->isHidden());
    // The hidden interpretation box is still filled by a click.
    click(on, 1);
    EXPECT_EQ(on.txtInterpretation->toPlainText(), "Patient's result PU-1");
}

TEST_F(ResultListTabTest, BloodGasPrintsOnlyAnUntrimmedA)
{
    // The address carries a blank on each side; the report is expected to show it trimmed. The
    // switch is set here together with the address, so open() is called without it.
    settings({{"Address1", " 1 Test Street "}}, {}, {{"EnablePulmoResultPrint", "1"}});
    // Rows are expected in the order of insertion, so row 1 is "A" and rows 2 to 5 are the near
    // misses: a trailing blank, an empty text, another letter and the lower case letter.
    for (const char *form : {"A", "A ", "", "B", "a"})
        reading("STATION..tbPulmoResult", QStringLiteral("PU-%1").arg(QLatin1String(form)),
                {{"FormType", form}, {"HospNum", "H001"}});
    ResultListTab &t = open(ResultListTab::Pulmonary);
    rights(QStringLiteral("|10|16"));
    for (int row = 1; row <= 5; ++row) {
        click(t, row);
        // The boxes pile up over the loop, so the count before the click marks where this row's
        // own texts begin. For row 1 nothing may follow it.
        const int before = int(boxes.shown().size());
        if (row > 1)
            boxes.answer(widgets::vbOK);
        t.buttons[2]->click();
        // A result without a printable form says so, as the heart station's does.
        EXPECT_EQ(boxes.texts().mid(before),
                  row == 1 ? QStringList()
                           : QStringList({"No printable form exists for this result."}))
            << "row " << row;
    }
    ASSERT_EQ(viewers().size(), 1);
    EXPECT_EQ(viewers()[0]->windowTitle(), "ABG RESULT");
    const report::Report &r = *viewers()[0]->CRViewer1->report();
    EXPECT_EQ(r.name(), "ABGResult.Rpt");
    EXPECT_EQ(reportValues(r), QStringList({"PU-A", "H001", "1 Test Street"}));
    EXPECT_TRUE(viewers()[0]->CRViewer1->isPrintEnabled());
    EXPECT_EQ(boxes.shown().last().title, "Notification");
}

TEST_F(ResultListTabTest, NeurologyPrintsEegOrEmgNcvBySection)
{
    // The section is trimmed before it is compared, unlike the pulmonary form type: " A " gives
    // the EEG report. Lower case "a" and a null both fall to the EMG-NCV report.
    neuro("F-1", " A ");
    neuro("F-2", "a");
    neuro("F-3", QVariant());
    ResultListTab &t = open(ResultListTab::Neurology);
    EXPECT_EQ(t.grid->rows(), 2); // the workspace's load leaves this list to its Refresh
    t.buttons[0]->click();
    EXPECT_EQ(t.grid->textMatrix(1, 7), " F-1 ");
    EXPECT_EQ(t.grid->textMatrix(1, 4), "CS-F-1");
    EXPECT_FALSE(t.buttons[1]->isEnabled());
    for (int row = 1; row <= 3; ++row) {
        click(t, row);
        EXPECT_TRUE(t.buttons[1]->isEnabled());
        t.buttons[1]->click();
    }
    const auto shown = viewers();
    ASSERT_EQ(shown.size(), 3);
    const char *names[3] = {"EEGReport.Rpt", "EMG-NCVReport.Rpt", "EMG-NCVReport.Rpt"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        report::Report &r = *shown[i]->CRViewer1->report();
        EXPECT_EQ(shown[i]->windowTitle(), "Neurology Results Viewing");
        EXPECT_EQ(r.name(), names[i]);
        EXPECT_EQ(reportValues(r), QStringList({QStringLiteral("F-%1").arg(i + 1)}));
        // The EEG report is done after its own values. The EMG-NCV report also has two subreports,
        // each of which must receive the file number and the hospital number.
        if (i == 0)
            continue;
        for (const char *sub : {"NCVDataReport", "EMGDataReport"})
            EXPECT_EQ(reportValues(r.subreport(sub)),
                      QStringList({QStringLiteral("F-%1").arg(i + 1), "H001"}));
    }
}

TEST_F(ResultListTabTest, FailingLoadsAndReportsShowTheErrorBox)
{
    neuro("F-1", "B");
    ResultListTab &t = open(ResultListTab::Nuclear);
    // Set after the window has opened, so that the failure falls on Refresh and not on the first
    // load. The window must survive it.
    fixture.connection().failStatement(1);
    boxes.answer(widgets::vbOK);
    t.buttons[0]->click();
    expectErrorBox(boxes);
    EXPECT_TRUE(w().isLoaded());

    w().tabSSTab2->setTab(ResultListTab::Neurology);
    ResultListTab &n = *results::resultListTab(ResultListTab::Neurology);
    n.buttons[0]->click();
    click(n, 1);
    // Changed only after the row was read and clicked, so the list itself works and just the
    // opening of the report fails. The count of two below is one box from the failed load and one
    // from this.
    sys::setProgramFolder(fixture.folder()); // no templates there
    boxes.answer(widgets::vbOK);
    n.buttons[1]->click();
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(viewers().isEmpty());
}

TEST_F(ResultListTabTest, ExitAsksBeforeGoingBackToThePatientList)
{
    ResultListTab &t = open(ResultListTab::Pulmonary, true);
    // With No as the answer the window has to stay loaded; the question is raised before anything
    // is closed.
    boxes.answer(widgets::vbNo);
    t.buttons[1]->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Do you want to close the current window?");
    EXPECT_TRUE(w().isLoaded());
}

} // namespace
