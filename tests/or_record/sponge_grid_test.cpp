// The sponge count grid of site "MIVEK": the editor over the cells, Enter through a row, the
// totals, completeness, numbering after stored rows, and the rows the save sends.
#include "or_record_fixture.h"
#include "platform/widgets/flex_grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTest>

using or_record::frmSurgicalMemo;

namespace {

// Drives the memo window's sponge grid through its real editor, with database rows inserted or
// read back around it. A test opens a window through withMemo or withMemoScript, types with
// enter(), and compares cells through row() or stored values through the fixture's queries. Column
// 0 holds the entry number, 1 the sponge, 2 the initial count, 3 to 5 the first count on table, on
// floor and in total, 6 to 8 the second count likewise. Answers to message boxes have to be queued
// before the call that shows them, since the box comes up inside that call.
class SpongeGrid : public OrRecordTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the site setting and the rights below build on
        // it. Both have to be in place before a test opens the window.
        OrRecordTest::SetUp();
        settings(QStringLiteral("MIVEK"));
        grantRights(QStringLiteral("N101"), QStringLiteral("|36"));
    }

    // Types `text` into the editor and presses Enter.
    static void enter(frmSurgicalMemo &w, const QString &text)
    {
        // Selecting first makes the typed text replace what the editor shows. With an empty `text`
        // no key is typed, so nothing is erased and Enter takes the editor's present content: over
        // an empty cell that means empty, over a filled one its old value.
        w.txtEntrySponge->selectAll();
        QTest::keyClicks(w.txtEntrySponge, text);
        QTest::keyClick(w.txtEntrySponge, Qt::Key_Return);
    }

    // The cells of row `r` as text, hidden entry number included, so that a whole row can be
    // compared in one expectation.
    static QStringList row(const frmSurgicalMemo &w, int r)
    {
        QStringList cells;
        for (int c = 0; c < 9; ++c)
            cells << w.grdSponges->textMatrix(r, c);
        return cells;
    }

    // Inserts a complete row directly, bypassing the window: 9 on the table and 1 on the floor
    // make 10, then 10 and 0 make 10. The counter staff columns are left out and so stay Null,
    // which the counter tests rely on. `number` has to be the record the window will open.
    void storeRow(const QString &number, int entry, const QString &sponge)
    {
        fixture.insert(QStringLiteral("STATION..tbORSpongeCount"),
                       {{"IDNum", "A001"},
                        {"OperatingNum", number.toInt()},
                        {"EntryNum", entry},
                        {"Sponge", sponge},
                        {"InitialCount", 10},
                        {"FirstCountOnTable", 9},
                        {"FirstCountOnFloor", 1},
                        {"FirstCountTotal", 10},
                        {"SecondCountOnTable", 10},
                        {"SecondCountOnFloor", 0},
                        {"SecondCountTotal", 10}});
    }
};

// Walks one row from the first cell to the last. Each Enter writes the cell and moves right,
// passing over the total columns 5 and 8, so seven entries fill the row and the last one opens the
// next row.
TEST_F(SpongeGrid, WithoutRowsTheGridIsDisabledButTheEditorFillsARow)
{
    withMemo([](frmSurgicalMemo &w) {
        ASSERT_FALSE(w.Frame16->isHidden());
        EXPECT_FALSE(w.grdSponges->isEnabled());
        // The heading row and one empty row to type into.
        EXPECT_EQ(w.grdSponges->rows(), 2);
        EXPECT_EQ(w.grdSponges->textMatrix(0, 3), QStringLiteral("On Table   "));
        EXPECT_EQ(w.grdSponges->textMatrix(0, 8), QStringLiteral("Total"));
        // The entry number lives in a column of no width: the user does not see it, but the tests
        // can read it.
        EXPECT_EQ(w.grdSponges->colWidth(0), 0);
        EXPECT_EQ(w.grdSponges->colWidth(1), 1270);
        // The editor stands over row 1, column 1.
        const QRect cell = w.grdSponges->cellRect(1, 1);
        EXPECT_FALSE(w.txtEntrySponge->isHidden());
        // cellRect is relative to the grid, so the grid's own position is added before comparing
        // with the editor's. Two pixels are allowed for frame and grid lines.
        EXPECT_NEAR(w.txtEntrySponge->x(), w.grdSponges->x() + cell.x(), 2);
        EXPECT_NEAR(w.txtEntrySponge->y(), w.grdSponges->y() + cell.y(), 2);

        enter(w, QStringLiteral("gauze 4x4"));
        EXPECT_EQ(w.grdSponges->col(), 2);
        enter(w, QStringLiteral("10"));
        enter(w, QStringLiteral("5"));
        // A total needs both its counts. With 5 on the table and no floor count it stays blank
        // instead of showing 5; the next entry, 1, makes it 6.
        EXPECT_EQ(w.grdSponges->textMatrix(1, 5), QString()) << "the floor still empty";
        enter(w, QStringLiteral("1"));
        EXPECT_EQ(w.grdSponges->textMatrix(1, 5), QStringLiteral("6"));
        // Enter in column 4 goes to 6, not to the total in 5.
        EXPECT_EQ(w.grdSponges->col(), 6);
        enter(w, QStringLiteral("4"));
        EXPECT_EQ(w.grdSponges->col(), 7);
        enter(w, QStringLiteral("2.5")); // rounded half to even
        // The sponge is stored in capitals though typed in small letters. The floor count keeps
        // the text 2.5 as typed; only the total is rounded, to 6, where rounding half up would
        // give 7. Column 0 of this first row stays empty.
        EXPECT_EQ(row(w, 1), (QStringList {"", "GAUZE 4X4", "10", "5", "1", "6", "4", "2.5", "6"}));
        EXPECT_EQ(w.grdSponges->rows(), 3) << "a complete row adds the next";
        // The number carries a leading blank, which is part of the cell's text and so of the
        // comparison.
        EXPECT_EQ(w.grdSponges->textMatrix(2, 0), QStringLiteral(" 1"));
        EXPECT_EQ(w.grdSponges->row(), 2);
        EXPECT_EQ(w.grdSponges->col(), 1);
        EXPECT_EQ(w.txtEntrySponge->text(), QString());
    });
}

// The counts entered into a grid without stored rows (disabled: it takes no clicks) read as in
// any grid, not grey on grey; the two counter-staff boxes are labelled beside them.
TEST_F(SpongeGrid, TheDisabledGridReadsAsEnabledAndTheCountersAreLabelled)
{
    withMemo([](frmSurgicalMemo &w) {
        ASSERT_FALSE(w.grdSponges->isEnabled());
        const QPalette &colours = w.grdSponges->palette();
        // The grid really is disabled here, so Qt paints it from the Disabled colour group. Text
        // and background must both match the Active group, or the counts would be drawn in the
        // style of an inactive control.
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
            EXPECT_EQ(colours.color(QPalette::Disabled, role),
                      colours.color(QPalette::Active, role))
                << role;
        for (int i = 0; i < 2; ++i) {
            const QLineEdit *box = w.txtCounterStaff[size_t(i)];
            const QString caption = QStringLiteral("Counter Staff %1:").arg(i + 1);
            const QLabel *label = nullptr;
            // The label is found by its caption, because the window offers no member for it here.
            // Without a match the pointer stays null, and the assertion below stops before it is
            // used.
            for (const QLabel *l : w.Frame16->findChildren<QLabel *>())
                if (l->text() == caption)
                    label = l;
            ASSERT_NE(label, nullptr) << caption.toStdString();
            EXPECT_LE(label->geometry().right(), box->x()) << "before its box";
            EXPECT_LT(qAbs(label->geometry().center().y() - box->geometry().center().y()), 8)
                << "on its line";
        }
    });
}

// Follows one row from a refused count to a complete one. The sponge and the four table and floor
// counts decide completeness; the initial count in column 2 does not.
TEST_F(SpongeGrid, TotalsCompletenessAndTheTotalColumns)
{
    withMemo([this](frmSurgicalMemo &w) {
        enter(w, QStringLiteral("PEANUTS"));
        enter(w, QString()); // no initial count: the row can still be complete
        enter(w, QStringLiteral("xmarker"));
        // The floor count 1 is valid in itself, but entering it works out the total with XMARKER
        // from column 3, and that raises the box. The answer must already be waiting.
        boxes.answer(widgets::vbOK);
        enter(w, QStringLiteral("1"));
        // The box's text reaches the error log: the row, never the typed count.
        expectErrorBox(boxes, QStringLiteral("A count of sponge row 1 is not a whole number."));
        // Compared without regard to case, since the editor turns what is typed into capitals.
        EXPECT_FALSE(errorLog().contains(QStringLiteral("MARKER"), Qt::CaseInsensitive));
        EXPECT_EQ(w.grdSponges->textMatrix(1, 5), QString()) << "the total is left";
        // Back to the table count: Enter there recomputes too.
        w.grdSponges->setCol(3);
        enter(w, QStringLiteral("3"));
        // 3 on the table plus 1 on the floor. The 1 was therefore kept in its cell although its
        // Enter ended in the error box.
        EXPECT_EQ(w.grdSponges->textMatrix(1, 5), QStringLiteral("4"));
        // The first count is whole by now, but columns 6 and 7 are still empty.
        EXPECT_FALSE(w.CompleteSpongeRow(1));
        w.grdSponges->setCol(6);
        enter(w, QStringLiteral("3"));
        enter(w, QStringLiteral("1"));
        EXPECT_TRUE(w.CompleteSpongeRow(1)) << "column 2 is not looked at";
        EXPECT_EQ(w.grdSponges->rows(), 3);
        // Enter in a total writes nothing but moves on from a complete row.
        w.grdSponges->setRow(1);
        // The editor can be put over a total from code, though Enter passes over it. The typed 99
        // must be discarded, leaving 3 + 1 = 4.
        w.grdSponges->setCol(5);
        enter(w, QStringLiteral("99"));
        EXPECT_EQ(w.grdSponges->textMatrix(1, 5), QStringLiteral("4"));
        EXPECT_EQ(w.grdSponges->row(), 2);
        EXPECT_EQ(w.grdSponges->rows(), 3) << "never a row below an incomplete last row";
    });
}

// Loads two rows whose entry numbers, 4 and 7, have a gap and do not match their grid rows, so
// that a number taken from the row count would show up as wrong.
TEST_F(SpongeGrid, StoredRowsLoadAndNewNumbersFollowThem)
{
    // The record has to be selected and its rows stored before the window opens, because the
    // expectations below are about what opening it loads.
    core::app().SelectedRecordNum = addRecord();
    const QString number = core::app().SelectedRecordNum;
    storeRow(number, 4, QStringLiteral("4X4"));
    storeRow(number, 7, QStringLiteral("8X8"));
    withMemo([](frmSurgicalMemo &w) {
        EXPECT_TRUE(w.grdSponges->isEnabled());
        ASSERT_EQ(w.grdSponges->rows(), 3) << "no empty row below the stored ones";
        EXPECT_EQ(row(w, 1), (QStringList {"4", "4X4", "10", "9", "1", "10", "10", "0", "10"}));
        // The editor over row 1 holds the loaded sponge, never an empty box over it that an
        // Enter would write back.
        EXPECT_EQ(w.txtEntrySponge->text(), QStringLiteral("4X4"));
        EXPECT_EQ(w.grdSponges->textMatrix(2, 1), QStringLiteral("8X8"));
        w.grdSponges->setRow(2);
        // The last column of the last stored row. That row is complete, so Enter here adds a row,
        // which loading alone did not do.
        w.grdSponges->setCol(8);
        enter(w, QString());
        ASSERT_EQ(w.grdSponges->rows(), 4);
        // The highest stored entry is 7, so the new row gets 8. Counting rows would have given 3.
        EXPECT_EQ(w.grdSponges->textMatrix(3, 0), QStringLiteral(" 8"))
            << "after the highest stored entry";
    });
}

// Saves the same window twice and then reads the tables. Had the second save added rows instead of
// replacing them, the count of 1 below would be 2.
TEST_F(SpongeGrid, TheSaveSendsCompleteRowsAndRewritesThemOnTheNextSave)
{
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        fillValid(w);
        w.txtSutures->setPlainText(QStringLiteral("CHROMIC 2-0"));
        w.txtCounterStaff[0]->setText(QStringLiteral("ANA"));
        w.txtCounterStaff[1]->setText(QStringLiteral("BEA"));
        // Six entries fill the row because the totals work themselves out: 3 + 2 = 5 and 4 + 1 =
        // 5.
        for (const char *text : {"lap", "5", "3", "2", "4", "1"})
            enter(w, QString::fromLatin1(text));
        ASSERT_EQ(w.grdSponges->rows(), 3);
        // Both answers are for the coming save: the validation by N101 first, then OK for its
        // closing message. The second save needs its own pair.
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        ASSERT_TRUE(w.SaveOperationRecord());
        // A second save of the same rows, one count changed.
        w.grdSponges->setRow(1);
        w.grdSponges->setCol(2);
        // Changes only the initial count, from 5 to 6. Column 2 enters into no total, so both
        // totals stay 5 in the query below.
        enter(w, QStringLiteral("6"));
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        ASSERT_TRUE(w.SaveOperationRecord());
    });
    // The window started without a selected record; the save created one, and its number is read
    // back from the application state.
    const QString number = core::app().SelectedRecordNum;
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbORSpongeCount")), 1);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbORSpongeCount"),
                            QStringLiteral("OperatingNum = ") + number
                                + QStringLiteral(" AND IDNum = 'A001' AND Sponge = 'LAP' AND "
                                                 "InitialCount = 6 AND FirstCountTotal = 5 AND "
                                                 "SecondCountTotal = 5 AND CounterStaff1 = 'ANA' "
                                                 "AND CounterStaff2 = 'BEA' AND ProcedureID = "
                                                 "'OR01' AND RefNum = 'C1'")),
              1);
    // Sutures were typed into the window before the save, yet the chart's column stays Null at
    // this site.
    EXPECT_EQ(
        fixture.count(QStringLiteral("STATION..tbDRChart"), QStringLiteral("SuturesText IS NULL")),
        1)
        << "no count box update at this site";
}

// The counters are shown again when the record opens, and a save that changed nothing leaves
// them stored as they were (the boxes once opened empty and the save emptied them); counters
// never given stay Null.
TEST_F(SpongeGrid, TheCountersShowAgainAndAnUnchangedSaveKeepsThem)
{
    // An ASSERT inside a lambda leaves only the lambda. A failed save is recorded as a failure,
    // but the code that called it carries on.
    const auto save = [this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        ASSERT_TRUE(w.SaveOperationRecord());
    };
    withMemoScript([&](frmSurgicalMemo &w, widgets::ModalScript &script) {
        fillValid(w);
        QTest::keyClicks(w.txtCounterStaff[0], QStringLiteral("GARCIA"));
        QTest::keyClicks(w.txtCounterStaff[1], QStringLiteral("BAUTISTA"));
        for (const char *text : {"lap", "5", "3", "2", "4", "1"})
            enter(w, QString::fromLatin1(text));
        save(w, script);
    });
    // ISNULL puts a visible word in place of Null, so a counter that was never given can be told
    // from one stored as an empty string, which would read as nothing before or after the slash.
    const QString counters = QStringLiteral(
        "SELECT CONCAT(ISNULL(CounterStaff1, '<null>'), '/', ISNULL(CounterStaff2, '<null>')) "
        "FROM STATION..tbORSpongeCount WHERE OperatingNum = ?");
    const QString number = core::app().SelectedRecordNum;
    ASSERT_EQ(value(counters, {number}).toString(), QStringLiteral("GARCIA/BAUTISTA"));
    // The selected record is still the one just saved, so this second window loads it. Nothing is
    // typed before the save, so what is written can only come from the load.
    withMemoScript([&](frmSurgicalMemo &w, widgets::ModalScript &script) {
        EXPECT_EQ(w.txtCounterStaff[0]->text(), QStringLiteral("GARCIA"));
        EXPECT_EQ(w.txtCounterStaff[1]->text(), QStringLiteral("BAUTISTA"));
        EXPECT_FALSE(w.holdsChange()) << "the load's own values are no change";
        save(w, script);
    });
    EXPECT_EQ(value(counters, {number}).toString(), QStringLiteral("GARCIA/BAUTISTA"));

    core::app().SelectedRecordNum = addRecord({{"PHICCODE", "59514"},
                                               {"Category", "3"},
                                               {"SurgeonID1", "D01"},
                                               {"AnestheID", "D02"},
                                               {"Anesthesia", "SPINAL ANESTHESIA"},
                                               {"CnurseID1", "N010"},
                                               {"SnurseID1", "N010"},
                                               {"ORNumber", "OR ROOM 1"}});
    const QString second = core::app().SelectedRecordNum;
    // This row comes from the fixture without counter staff. The boxes must open empty, and saving
    // them must write Null back, not an empty string.
    storeRow(second, 1, QStringLiteral("4X4"));
    withMemoScript([&](frmSurgicalMemo &w, widgets::ModalScript &script) {
        fillValid(w);
        EXPECT_EQ(w.txtCounterStaff[0]->text(), QString());
        save(w, script);
    });
    EXPECT_EQ(value(counters, {second}).toString(), QStringLiteral("<null>/<null>"));
}

// A save stores the count the editor shows, typed without Enter, through its column's Enter
// rule: the last count of a row, its total and the counter staff with it; a stored count typed
// over. By the save's own call and by a click on Save alike.
TEST_F(SpongeGrid, TheSaveTakesTheCountTypedWithoutEnter)
{
    // One way of leaving a count in the editor without Enter, and the row expected in the table
    // once the record has been saved.
    struct Case
    {
        const char *name;
        bool stored; // a stored row to type over
        std::function<void(frmSurgicalMemo &)> type;
        bool click;
        const char *row; // the stored row afterwards
    };
    // There is no WHERE clause: the query relies on the table holding just the case's own row,
    // which is why the loop empties it first.
    const QString rowQuery = QStringLiteral(
        "SELECT CONCAT(Sponge, '|', InitialCount, '|', FirstCountTotal, '|', SecondCountOnFloor, "
        "'|', SecondCountTotal, '|', ISNULL(CounterStaff1, '-'), '/', ISNULL(CounterStaff2, '-')) "
        "FROM STATION..tbORSpongeCount");
    const auto lastCount = [](frmSurgicalMemo &w) {
        QTest::keyClicks(w.txtCounterStaff[0], QStringLiteral("GARCIA"));
        QTest::keyClicks(w.txtCounterStaff[1], QStringLiteral("BAUTISTA"));
        for (const char *text : {"GAUZE", "10", "5", "1", "4"})
            enter(w, QString::fromLatin1(text));
        // Enter after 4 moved the editor to column 7, the last count. The 2 is only typed, so the
        // second total, 4 + 2 = 6, and the completeness of the row depend on the save taking it
        // over.
        QTest::keyClicks(w.txtEntrySponge, QStringLiteral("2"));
    };
    const auto overStored = [](frmSurgicalMemo &w) {
        w.grdSponges->setRow(1);
        w.grdSponges->setCol(2);
        // Typed without selecting first. The expected 12, not 1012, also shows that moving the
        // editor onto a filled cell leaves its text ready to be replaced.
        QTest::keyClicks(w.txtEntrySponge, QStringLiteral("12"));
    };
    const Case cases[] = {
        {"the last count", false, lastCount, false, "GAUZE|10|6|2|6|GARCIA/BAUTISTA"},
        {"the last count, Save clicked", false, lastCount, true, "GAUZE|10|6|2|6|GARCIA/BAUTISTA"},
        {"a stored count typed over", true, overStored, false, "4X4|12|10|0|10|-/-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbORSpongeCount"));
        // "0" stands for no record yet, so the save creates one; otherwise the window opens the
        // record that owns the stored row.
        core::app().SelectedRecordNum = c.stored ? addRecord() : QStringLiteral("0");
        if (c.stored)
            storeRow(core::app().SelectedRecordNum, 1, QStringLiteral("4X4"));
        withMemoScript([&](frmSurgicalMemo &w, widgets::ModalScript &script) {
            QApplication::setActiveWindow(&w);
            fillValid(w);
            c.type(w);
            answerValidation(script, QStringLiteral("N101"));
            boxes.answer(widgets::vbOK);
            // A click returns no result, so for both ways the last message box is what tells that
            // the save went through.
            if (c.click)
                QTest::mouseClick(w.cmdOption[0], Qt::LeftButton);
            else
                EXPECT_TRUE(w.SaveOperationRecord());
            EXPECT_EQ(boxes.texts().last(), QStringLiteral("Details of operation saved."));
            EXPECT_FALSE(w.holdsChange()) << "what shows is what was saved";
        });
        EXPECT_EQ(value(rowQuery).toString(), QString::fromLatin1(c.row));
    }
}

// A row that holds something but is not complete, or counter staff without a complete row, is
// never dropped unsaid: the save names it and asks. No sends the keyboard to the row's first
// empty cell and writes nothing; Yes saves without it.
TEST_F(SpongeGrid, AnIncompleteRowIsNamedAndAsked)
{
    // What is entered, how the question is answered, and what must follow. `storedRows` is checked
    // after either answer; `row` and `col` count only for No and are left 0 for Yes.
    struct Case
    {
        const char *name;
        QStringList entered; // each with Enter, from row 1
        bool counters;
        const char *question;
        bool yes;
        int storedRows; // after Yes
        int row, col; // where No leaves the editor
    };
    const char *one = "Sponge row 1 is not complete and will not be saved.  Do you wish to save "
                      "without it?";
    // The expected cell skips the initial count. After PEANUTS alone the first empty cell that
    // matters is column 3, not 2; after PEANUTS, 5, 3 it is column 4. In the last case row 1 is
    // complete and carries the counter staff, so the question names row 2 only.
    const Case cases[] = {
        {"half a row, No", {"PEANUTS", "5", "3"}, false, one, false, 0, 1, 4},
        {"half a row, Yes", {"PEANUTS", "5", "3"}, false, one, true, 0, 0, 0},
        {"the counter staff alone",
         {},
         true,
         "No sponge row is complete: the counter staff will not be saved.  Do you wish to save "
         "without them?",
         false,
         0,
         1,
         1},
        {"half a row and the counter staff",
         {"PEANUTS"},
         true,
         "Sponge row 1 is not complete and will not be saved, nor will the counter staff.  Do "
         "you wish to save without them?",
         false,
         0,
         1,
         3},
        {"a row and half the next",
         {"lap", "5", "3", "2", "4", "1", "GAUZE", "10"},
         true,
         "Sponge row 2 is not complete and will not be saved.  Do you wish to save without it?",
         true,
         1,
         0,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // records() is compared with 0 or 1 below, so charts saved by an earlier case must go
        // first.
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRChart"));
        core::app().SelectedRecordNum = QStringLiteral("0");
        withMemoScript([&](frmSurgicalMemo &w, widgets::ModalScript &script) {
            // Qt reports a focus widget only for the active window; without this the focus check
            // after No would find none.
            QApplication::setActiveWindow(&w);
            fillValid(w);
            if (c.counters)
                w.txtCounterStaff[0]->setText(QStringLiteral("GARCIA"));
            for (const QString &text : c.entered)
                enter(w, text);
            // A script of this case's own, so that its first box is the question and their number
            // can be checked.
            widgets::MsgBoxScript asked;
            asked.answer(c.yes ? widgets::vbYes : widgets::vbNo);
            // Only Yes gets as far as the validation and the closing message. After No the save
            // ends at the question, so no further answers are queued.
            if (c.yes) {
                answerValidation(script, QStringLiteral("N101"));
                asked.answer(widgets::vbOK);
            }
            EXPECT_EQ(w.SaveOperationRecord(), c.yes);
            ASSERT_FALSE(asked.shown().isEmpty());
            EXPECT_EQ(asked.texts()[0], QString::fromLatin1(c.question));
            EXPECT_EQ(asked.shown()[0].title, QStringLiteral("Confirmation"));
            if (c.yes) {
                EXPECT_EQ(asked.texts().last(), QStringLiteral("Details of operation saved."));
                // Leaves only the lambda; the table checks after it still run for this case.
                return;
            }
            EXPECT_EQ(asked.shown().size(), 1) << "no access code asked, nothing said saved";
            EXPECT_EQ(w.grdSponges->row(), c.row);
            EXPECT_EQ(w.grdSponges->col(), c.col);
            EXPECT_EQ(QApplication::focusWidget(), w.txtEntrySponge) << "to finish the row";
        });
        // With Yes the record itself is saved even when its only sponge row is left out.
        EXPECT_EQ(records(), c.yes ? 1 : 0);
        EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbORSpongeCount")), c.storedRows);
        // Emptied after the check, so that the next case counts only its own rows.
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbORSpongeCount"));
    }
}

// A count typed and not entered is an unsaved entry: Escape and the close box ask the record's
// question, and No keeps it. A count that is no whole number, typed where its total is worked
// out and saved without Enter, stops the save with the total's message: nothing is written.
TEST_F(SpongeGrid, ACountNotEnteredAsksOnTheWayOutAndARefusedOneStopsTheSave)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "the close box");
        withMemo([&](frmSurgicalMemo &w) {
            QApplication::setActiveWindow(&w);
            // Enter puts GAUZE in column 1 and moves the editor to the initial count, where 10 is
            // then typed but not entered.
            enter(w, QStringLiteral("GAUZE"));
            QTest::keyClicks(w.txtEntrySponge, QStringLiteral("10"));
            widgets::MsgBoxScript asked;
            asked.answer(widgets::vbNo);
            if (escape)
                QTest::keyClick(w.txtEntrySponge, Qt::Key_Escape);
            else
                w.close();
            EXPECT_EQ(asked.texts(),
                      QStringList {QStringLiteral("Are you sure to close this window?")});
            EXPECT_TRUE(w.isVisible());
            // Answering No must leave the window open with the typed text untouched in the editor,
            // neither cleared nor moved on.
            EXPECT_EQ(w.txtEntrySponge->text(), QStringLiteral("10"));
        });
    }
    // The validation script goes unused, because this save has to stop before it would ask for
    // anything.
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &) {
        fillValid(w);
        for (const char *text : {"lap", "5", "3"})
            enter(w, QString::fromLatin1(text));
        // The editor stands over the floor count, column 4. The save treats X as if entered and
        // tries to add it to the 3 on the table; that sum fails, and the save with it.
        QTest::keyClicks(w.txtEntrySponge, QStringLiteral("X"));
        boxes.answer(widgets::vbOK);
        EXPECT_FALSE(w.SaveOperationRecord());
        expectErrorBox(boxes, QStringLiteral("A count of sponge row 1 is not a whole number."));
    });
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbORSpongeCount")), 0);
}

// A row can be complete for the grid and still be refused by the save. The failure comes after the
// validation has been answered, and even then neither the record nor the row may remain.
TEST_F(SpongeGrid, ARowThatFailsLeavesNoRecord)
{
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        fillValid(w);
        // The empty entry leaves the initial count blank. Both totals work out to 5 and the row
        // counts as complete, so no question about an unfinished row comes up; the blank count is
        // refused only when the row is saved.
        for (const char *text : {"lap", "", "3", "2", "4", "1"})
            enter(w, QString::fromLatin1(text));
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        EXPECT_FALSE(w.SaveOperationRecord());
        expectErrorBox(boxes, QStringLiteral("A count of sponge row 1 is not a whole number."));
        // The application must not go on with the number of a record that was not kept; it stays
        // at "0", as before the save.
        EXPECT_EQ(core::app().SelectedRecordNum, QStringLiteral("0"));
    });
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbORSpongeCount")), 0);
}

} // namespace
