/*
 * Drives the nurses' notes tab through its own widgets and checks the result both on screen and in
 * the notes table: entering, reading, correcting, deleting and printing a note. A test puts rows,
 * settings and server time in place, opens the tab, queues the answers for message boxes and user
 * validation, and then clicks. What the load reads must be there before the tab opens; otherwise
 * the tab has to be left and entered again. Several tests turn on the difference between the row
 * the grid highlights and the note the panel shows, because a load or a plain row change moves the
 * first without the second.
 */
#include "nursing_fixture.h"
#include "platform/report/report.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/notebook.h"
#include "platform/widgets/window_model.h"
#include "support/qt_printers.h"
#include "support/report_values.h"
#include "support/waiting.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

using nursing::NursesNotesTab;
using workspace::TabNursesNotes;

namespace {

// Helpers for opening the tab and for planting notes behind its back. In the tests,
// cmdSaveNotes[0] saves a new note, [1] starts a correction and [2] stores it.
class NursesNotesTest : public NursingTest
{
protected:
    // A001 is the inpatient used by default; tests pass 0007B for an outpatient visit, whose notes
    // cannot be saved.
    NursesNotesTab &openTab(const QString &idNum = QStringLiteral("A001"))
    {
        return tab<NursesNotesTab>(openOn(TabNursesNotes, idNum));
    }

    // Inserts for A001 directly, past the tab's validation and date limits. The highest TransNum
    // is taken as the number of the new row, which holds while numbers rise and nothing else
    // inserts. `shift` is a QVariant so that a null can be stored too.
    qlonglong addNote(const QString &user, const QString &notes, const QDateTime &when,
                      const QVariant &shift = QStringLiteral("6AM-2PM"))
    {
        fixture.insert(QStringLiteral("STATION..tbNurseNotes"),
                       {{"IDNum", "A001"},
                        {"transdate", when},
                        {"Dayshift", shift},
                        {"Notes", notes},
                        {"UserID", user},
                        {"StationID", "DR"}});
        return value(QStringLiteral("SELECT MAX(TransNum) FROM STATION..tbNurseNotes"))
            .toLongLong();
    }

    // Clicks the grid's row `row` as the mouse does.
    static void clickRow(NursesNotesTab &t, int row)
    {
        // Setting the row just moves the highlight; the click signal is what loads the note into
        // the panel. Row 0 is not a note, so the newest note is row 1.
        t.mshflexPrevNotes->setRow(row);
        t.mshflexPrevNotes->setCol(1);
        emit t.mshflexPrevNotes->click();
    }

    int notes() { return fixture.count(QStringLiteral("STATION..tbNurseNotes")); }
};

TEST_F(NursesNotesTest, ShiftFollowsTheServerHour)
{
    // Each pair stands at an edge of a shift. Hours 6 to 14 give 6AM-2PM, 15 to 22 give 2PM-10PM,
    // and 23 to 5 give 10PM-6AM, so 14:59 still counts as the morning shift although its label
    // ends at 2PM.
    const std::pair<QTime, const char *> cases[]
        = {{QTime(22, 59), "2PM-10PM"}, {QTime(23, 0), "10PM-6AM"}, {QTime(5, 59), "10PM-6AM"},
           {QTime(6, 0), "6AM-2PM"},    {QTime(14, 59), "6AM-2PM"}, {QTime(15, 0), "2PM-10PM"},
           {QTime(0, 0), "10PM-6AM"}};
    for (const auto &[time, shift] : cases) {
        setServerTime(QDateTime(QDate(2024, 3, 9), time));
        NursesNotesTab &t = openTab();
        EXPECT_EQ(t.cboShift[0]->currentText(), shift) << time.toString().toStdString();
        // Leaves the tab so that the next round enters it afresh and picks the shift from the new
        // time.
        w().tabSSTab1->setTab(0);
    }
}

TEST_F(NursesNotesTest, NoteDateIsBoundedByAdmissionAndServerDates)
{
    NursesNotesTab &t = openTab();
    EXPECT_EQ(t.dtpNotes[0]->minDate(), QDate(2024, 3, 1));
    EXPECT_EQ(t.dtpNotes[0]->maxDate(), QDate(2024, 3, 9));
    EXPECT_EQ(t.dtpNotes[0]->value().date(), QDate(2024, 3, 9));
    // Dates outside the range are pulled to the nearer limit, not refused: 28 February becomes 1
    // March, and 10 March becomes 9 March.
    t.dtpNotes[0]->setValue(QDate(2024, 2, 28));
    EXPECT_EQ(t.dtpNotes[0]->value().date(), QDate(2024, 3, 1));
    t.dtpNotes[0]->setValue(QDate(2024, 3, 10));
    EXPECT_EQ(t.dtpNotes[0]->value().date(), QDate(2024, 3, 9));
    EXPECT_FALSE(t.mshflexPrevNotes->isEnabled()) << "no notes: the grid is disabled";
    // The empty grid still has two rows, the same number as with one note, so the row count cannot
    // tell whether a note exists.
    EXPECT_EQ(t.mshflexPrevNotes->rows(), 2);
    EXPECT_FALSE(t.cmdSaveNotes[1]->isEnabled());
}

TEST_F(NursesNotesTest, SaveAsksAgainWhileRefusedThenStoresTheNote)
{
    // The server's 15:30 and the note's 14:15 fall in different shifts. The stored 2PM-10PM
    // therefore proves that the shift follows the server's hour and not the time entered for the
    // note.
    setServerTime(QDateTime(QDate(2024, 3, 9), QTime(15, 30)));
    NursesNotesTab &t = openTab();
    t.dtpNotes[0]->setValue(QDate(2024, 3, 8));
    t.dtpNotes[1]->setValue(QDateTime(QDate(2024, 3, 8), QTime(14, 15)));
    t.txtNotesEntry->setPlainText(QStringLiteral("Patient's pain eased.\nResting."));
    EXPECT_TRUE(t.cmdSaveNotes[0]->isEnabled());
    // Three steps in order: the validation is refused, Yes asks for another try, and N002 then
    // validates. With No at the question the save would end there.
    validateAs(QString());
    boxes.answer(widgets::vbYes);
    validateAs(QStringLiteral("N002"));
    t.cmdSaveNotes[0]->click();

    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().text,
              "Unable to continue this transaction! \nAre you sure you want to save these "
              "Nurses Notes?");
    EXPECT_EQ(boxes.shown().first().title, "Confirmation");
    EXPECT_EQ(boxes.shown().first().style, widgets::vbYesNo | widgets::vbInformation);
    data::Recordset rs = fixture.connection().open(
        QStringLiteral("SELECT IDNum, transdate, Notes, Dayshift, UserID, StationID FROM "
                       "STATION..tbNurseNotes"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), "A001");
    EXPECT_EQ(rs.field(1).toDateTime(), QDateTime(QDate(2024, 3, 8), QTime(14, 15)));
    // The apostrophe is stored as a grave accent, U+0060, while the line break is kept.
    EXPECT_EQ(rs.field(2).toString(), QStringLiteral("Patient\u0060s pain eased.\nResting."));
    EXPECT_EQ(rs.field(3).toString(), "2PM-10PM");
    EXPECT_EQ(rs.field(4).toString(), "N002");
    EXPECT_EQ(rs.field(5).toString(), "DR");
    // After a save the entry is cleared, the date returns from 8 March to the server's 9 March,
    // and the grid is loaded again and enabled.
    EXPECT_TRUE(t.txtNotesEntry->toPlainText().isEmpty());
    EXPECT_EQ(t.dtpNotes[0]->value().date(), QDate(2024, 3, 9));
    EXPECT_TRUE(t.mshflexPrevNotes->isEnabled());
    EXPECT_EQ(t.mshflexPrevNotes->textMatrix(1, 1), "3/8/2024 2:15:00 PM");
    EXPECT_EQ(t.mshflexPrevNotes->textMatrix(1, 2), "2PM-10PM");
    EXPECT_EQ(t.mshflexPrevNotes->textMatrix(1, 3), "GARCIA, ROSA");
    EXPECT_EQ(t.mshflexPrevNotes->textMatrix(1, 4), "N002");
}

// The apostrophe key is kept out of the note; a pasted apostrophe arrives and is stored as the
// grave accent.
TEST_F(NursesNotesTest, APastedApostropheIsStoredAsAGraveAccent)
{
    NursesNotesTab &t = openTab();
    t.txtNotesEntry->setFocus();
    // Real key events are needed here, because the filter works on keys: O'K arrives as OK.
    // Pasting goes round it, so the conversion has to happen when the note is saved.
    QTest::keyClicks(t.txtNotesEntry, QStringLiteral("O'K "));
    QApplication::clipboard()->setText(QStringLiteral("PT'S IV OK"));
    QTest::keySequence(t.txtNotesEntry, QKeySequence::Paste);
    EXPECT_EQ(t.txtNotesEntry->toPlainText(), QStringLiteral("OK PT'S IV OK"));
    validateAs(QStringLiteral("N002"));
    t.cmdSaveNotes[0]->click();
    EXPECT_EQ(value(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes")).toString(),
              QStringLiteral("OK PT\u0060S IV OK"));
}

TEST_F(NursesNotesTest, EmptyNoteAndRefusedValidationSaveNothing)
{
    NursesNotesTab &t = openTab();
    boxes.answer(widgets::vbOK);
    t.cmdSaveNotes[0]->click();
    EXPECT_EQ(boxes.texts(), QStringList {"No data to save?"});
    // The button was enabled until the empty save; the message is followed by switching it off,
    // and entering text below switches it on again.
    EXPECT_FALSE(t.cmdSaveNotes[0]->isEnabled());

    t.txtNotesEntry->setPlainText(QStringLiteral("BP stable"));
    validateAs(QString());
    // No ends the repeated asking. The note must stay in the box, since it has not been stored.
    boxes.answer(widgets::vbNo);
    t.cmdSaveNotes[0]->click();
    EXPECT_EQ(notes(), 0);
    EXPECT_EQ(t.txtNotesEntry->toPlainText(), "BP stable");
}

TEST_F(NursesNotesTest, OutpatientNoteCanBeTypedButNotSaved)
{
    // For an outpatient visit the button starts disabled, and a text change, which enables it for
    // an inpatient, must leave it so.
    NursesNotesTab &t = openTab(QStringLiteral("0007B"));
    EXPECT_FALSE(t.cmdSaveNotes[0]->isEnabled());
    t.txtNotesEntry->setPlainText(QStringLiteral("Seen by doctor"));
    EXPECT_FALSE(t.cmdSaveNotes[0]->isEnabled());
}

// The flag the workspace fixed when it loaded decides, not the list's option afterwards.
TEST_F(NursesNotesTest, InpatientFlagIsTheOneFixedAtLoad)
{
    NursesNotesTab &t = openTab();
    // Changes the patient type after the load. The button is then disabled by hand, so that the
    // text change has to decide anew whether to enable it.
    core::app().CurrentPatient.PatientType = QStringLiteral("O");
    t.cmdSaveNotes[0]->setEnabled(false);
    t.txtNotesEntry->setPlainText(QStringLiteral("x"));
    EXPECT_TRUE(t.cmdSaveNotes[0]->isEnabled());
}

TEST_F(NursesNotesTest, FailedSaveRollsBackAndKeepsTheNote)
{
    NursesNotesTab &t = openTab();
    t.txtNotesEntry->setPlainText(QStringLiteral("Fundus firm"));
    // The failure is switched on after the tab has loaded, so it hits the save and nothing before
    // it.
    failInserts(QStringLiteral("STATION"), QStringLiteral("tbNurseNotes"));
    validateAs(QStringLiteral("N001"));
    boxes.answer(widgets::vbOK);
    t.cmdSaveNotes[0]->click();
    expectErrorBox(boxes, QStringLiteral("Injected failure for testing."));
    EXPECT_EQ(notes(), 0);
    EXPECT_FALSE(fixture.connection().inTransaction());
    EXPECT_EQ(t.txtNotesEntry->toPlainText(), "Fundus firm");
    EXPECT_TRUE(t.cmdSaveNotes[0]->isEnabled());

    // The second attempt uses the text left in the box, without typing it again, so a failed save
    // can simply be repeated.
    healInserts(QStringLiteral("STATION"));
    validateAs(QStringLiteral("N001"));
    t.cmdSaveNotes[0]->click();
    // Reading through another connection shows that the note was committed, not merely visible
    // inside the transaction of the connection that wrote it.
    auto second = secondConnection();
    EXPECT_EQ(
        second->open(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes")).field(0).toString(),
        "Fundus firm");
}

TEST_F(NursesNotesTest, RowClickShowsTheNoteAndEditFollowsTheSwitch)
{
    addNote(QStringLiteral("N001"), QStringLiteral("First note"),
            QDateTime(QDate(2024, 3, 5), QTime(7, 30)));
    addNote(QStringLiteral("N002"), QStringLiteral("Second note"),
            QDateTime(QDate(2024, 3, 6), QTime(16, 45)), QStringLiteral("2PM-10PM"));
    for (const bool editable : {false, true}) {
        // The switch is set before the tab opens in each round. Three grid rows then mean the
        // heading and two notes.
        settings({}, {}, {{"NurseEditNurseNotes", editable ? "1" : "0"}});
        NursesNotesTab &t = openTab();
        ASSERT_EQ(t.mshflexPrevNotes->rows(), 3);
        clickRow(t, 1); // newest first
        // The panel shows the name with the blank left by a missing middle name; the grid's author
        // column shows it without.
        EXPECT_EQ(t.lblInfo13->text(), "GARCIA, ROSA ");
        EXPECT_EQ(t.txtPrevNotes->toPlainText(), "Second note");
        EXPECT_EQ(t.cboShift[1]->currentText(), "2PM-10PM");
        EXPECT_EQ(t.dtpNotes[2]->value().date(), QDate(2024, 3, 6));
        EXPECT_EQ(t.dtpNotes[3]->value().time(), QTime(16, 45));
        EXPECT_TRUE(t.cmdNotesPrint->isEnabled());
        // Storing a correction stays off in both rounds, because it needs a validated Edit first;
        // the switch governs Edit alone.
        EXPECT_FALSE(t.cmdSaveNotes[2]->isEnabled());
        EXPECT_EQ(t.cmdSaveNotes[1]->isEnabled(), editable);
        w().tabSSTab1->setTab(0);
    }
}

TEST_F(NursesNotesTest, OnlyTheAuthorMayCorrectANote)
{
    settings({}, {}, {{"NurseEditNurseNotes", "1"}});
    const qlonglong number = addNote(QStringLiteral("N002"), QStringLiteral("Old text"),
                                     QDateTime(QDate(2024, 3, 6), QTime(8, 0)));
    NursesNotesTab &t = openTab();
    clickRow(t, 1);
    // N001 is a valid user but not the author, N002, so the refusal comes from comparing the two
    // and not from the validation.
    validateAs(QStringLiteral("N001"));
    boxes.answer(widgets::vbOK);
    t.cmdSaveNotes[1]->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().text,
              "You are not allowed to edit this notes entered by: GARCIA, ROSA");
    EXPECT_EQ(boxes.shown().first().style, widgets::vbCritical);
    EXPECT_FALSE(t.cmdSaveNotes[1]->isEnabled());
    EXPECT_FALSE(t.cmdSaveNotes[2]->isEnabled());

    // The refusal switched Edit off; clicking the row again loads the note afresh and offers Edit
    // once more.
    clickRow(t, 1);
    validateAs(QStringLiteral("N002"));
    t.cmdSaveNotes[1]->click();
    ASSERT_TRUE(t.cmdSaveNotes[2]->isEnabled());
    EXPECT_FALSE(t.txtPrevNotes->isReadOnly());
    // Text, shift and time are changed together, to show that one update stores all three. The
    // apostrophe is converted here just as in a new note.
    t.txtPrevNotes->setPlainText(QStringLiteral("Mother's text corrected"));
    t.cboShift[1]->setCurrentText(QStringLiteral("10PM-6AM"));
    t.dtpNotes[3]->setValue(QDateTime(QDate(2024, 3, 6), QTime(23, 10)));
    boxes.answer(widgets::vbOK);
    t.cmdSaveNotes[2]->click();
    EXPECT_EQ(boxes.texts().last(), "Nurses Notes Successfully Updated!");
    data::Recordset rs = fixture.connection().open(
        QStringLiteral("SELECT Notes, Dayshift, transdate FROM STATION..tbNurseNotes WHERE "
                       "TransNum = ?"),
        {number});
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Mother\u0060s text corrected"));
    EXPECT_EQ(rs.field(1).toString(), "10PM-6AM");
    EXPECT_EQ(rs.field(2).toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(23, 10)));
    // A stored correction ends the editing: the text is locked again, and a further change needs
    // Edit and a new validation.
    EXPECT_FALSE(t.cmdSaveNotes[2]->isEnabled());
    EXPECT_TRUE(t.txtPrevNotes->isReadOnly());
}

// Delete Selection acts only on the note the panel shows: before any row is clicked (the load
// highlights the first row, the panel empty) and while the highlight stands on another note than
// the one shown, it is off and deletes nothing. The log row names the note deleted.
TEST_F(NursesNotesTest, DeleteActsOnlyOnTheNoteThePanelShows)
{
    addNote(QStringLiteral("N002"), QStringLiteral("Kept note"),
            QDateTime(QDate(2024, 3, 5), QTime(7, 30)));
    const qlonglong deleted = addNote(QStringLiteral("N002"), QStringLiteral("Deleted note"),
                                      QDateTime(QDate(2024, 3, 6), QTime(7, 30)));
    NursesNotesTab &t = openTab();
    // Loading highlights row 1 but leaves the panel empty, so a delete that went by the highlight
    // would remove a note nobody had opened.
    ASSERT_EQ(t.mshflexPrevNotes->row(), 1);
    ASSERT_EQ(t.txtPrevNotes->toPlainText(), "");
    EXPECT_FALSE(t.cmdDeleteNote->isEnabled()) << "no note shown yet";
    clickRow(t, 2);
    ASSERT_EQ(t.txtPrevNotes->toPlainText(), "Kept note");
    EXPECT_TRUE(t.cmdDeleteNote->isEnabled());
    t.mshflexPrevNotes->setRow(1); // moved without a click
    EXPECT_FALSE(t.cmdDeleteNote->isEnabled()) << "the highlight left the note shown";
    boxes.answer(widgets::vbOK);
    // Calls the handler directly, since a click on a disabled button does nothing. The handler
    // must refuse on its own, without relying on the button's state.
    t.cmdDeleteNote_Click();
    EXPECT_EQ(boxes.texts(), QStringList {"Sorry, no data to delete."});
    EXPECT_EQ(notes(), 2);

    clickRow(t, 1);
    ASSERT_EQ(t.txtPrevNotes->toPlainText(), "Deleted note");
    // N001 deletes a note written by N002: unlike a correction, a delete is not limited to the
    // author. The log row names the user who deleted.
    validateAs(QStringLiteral("N001"));
    t.cmdDeleteNote->click();
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbNurseNotes"), QStringLiteral("TransNum = ?"),
                            {deleted}),
              0);
    EXPECT_EQ(notes(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(Idnum, '|', Remarks, '|', UserID, '|', "
                                   "StationID) FROM STATION..tbStationLogs"))
                  .toString(),
              "A001|DELETED NURSE NOTES: Deleted note|N001|DR");
    // Two rows are the heading and the one note left.
    EXPECT_EQ(t.mshflexPrevNotes->rows(), 2);
    EXPECT_EQ(t.txtPrevNotes->toPlainText(), "Kept note") << "the note the grid now selects";
    EXPECT_FALSE(t.cmdSaveNotes[1]->isEnabled());
}

// A correction opened with Edit goes to the note the panel shows, and Print Selection prints
// it, after the load of a tab switch has moved the highlight to the first row.
TEST_F(NursesNotesTest, UpdateAndPrintTakeTheNoteThePanelShows)
{
    settings({}, {}, {{"NurseEditNurseNotes", "1"}});
    const qlonglong older = addNote(QStringLiteral("N002"), QStringLiteral("Older note"),
                                    QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    const qlonglong newer = addNote(QStringLiteral("N002"), QStringLiteral("Newer note"),
                                    QDateTime(QDate(2024, 3, 6), QTime(8, 0)));
    NursesNotesTab &t = openTab();
    // Opens the older note, in row 2, and starts a correction of it, so that highlight and panel
    // can be driven apart below.
    clickRow(t, 2);
    validateAs(QStringLiteral("N002"));
    t.cmdSaveNotes[1]->click();
    ASSERT_TRUE(t.cmdSaveNotes[2]->isEnabled());
    t.txtPrevNotes->setPlainText(QStringLiteral("Older note corrected"));
    // Leaving and entering the tab loads the grid again. The highlight jumps to the newer note in
    // row 1, while the panel keeps the older one with its unsaved correction.
    w().tabSSTab1->setTab(0);
    w().tabSSTab1->setTab(TabNursesNotes);
    ASSERT_EQ(t.mshflexPrevNotes->row(), 1);
    ASSERT_EQ(t.txtPrevNotes->toPlainText(), "Older note corrected");

    t.cmdNotesPrint->click();
    ASSERT_TRUE(core::app().CurrentReport);
    // Value 1 of the report is the number of the note to print; it must be the older note's,
    // although the newer one is highlighted.
    EXPECT_EQ(testsupport::reportValues(*core::app().CurrentReport).value(1).toLongLong(), older);

    boxes.answer(widgets::vbOK);
    t.cmdSaveNotes[2]->click();
    const QString notesOf
        = QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?");
    // Both rows are read, since an update that went by the highlight would have overwritten the
    // newer note.
    EXPECT_EQ(value(notesOf, {older}).toString(), "Older note corrected");
    EXPECT_EQ(value(notesOf, {newer}).toString(), "Newer note");
}

// After a delete the panel shows the note the grid selects in its place, or nothing once no
// note is left; Delete Selection is offered only over a note.
TEST_F(NursesNotesTest, AfterADeleteThePanelShowsTheSelectedNoteOrNothing)
{
    // The two notes differ in author, shift, date and text, so a field left over from the deleted
    // note would be noticed in the panel.
    addNote(QStringLiteral("N001"), QStringLiteral("Older note"),
            QDateTime(QDate(2024, 3, 5), QTime(7, 30)), QStringLiteral("2PM-10PM"));
    addNote(QStringLiteral("N002"), QStringLiteral("Newer note"),
            QDateTime(QDate(2024, 3, 6), QTime(23, 30)), QStringLiteral("10PM-6AM"));
    NursesNotesTab &t = openTab();
    clickRow(t, 1);
    ASSERT_EQ(t.txtPrevNotes->toPlainText(), "Newer note");
    validateAs(QStringLiteral("N001"));
    t.cmdDeleteNote->click();
    EXPECT_EQ(t.lblInfo13->text(), "SANTOS, MARIA ");
    EXPECT_EQ(t.txtPrevNotes->toPlainText(), "Older note");
    EXPECT_EQ(t.cboShift[1]->currentText(), "2PM-10PM");
    EXPECT_EQ(t.dtpNotes[2]->value().date(), QDate(2024, 3, 5));
    EXPECT_FALSE(t.dtpNotes[2]->isBlank());
    EXPECT_TRUE(t.cmdNotesPrint->isEnabled());
    EXPECT_TRUE(t.cmdDeleteNote->isEnabled());

    // Deletes the last note without a click on its row, as the panel already shows it. With no
    // note to show, the fields and both pickers go blank and the buttons go off.
    validateAs(QStringLiteral("N001"));
    t.cmdDeleteNote->click();
    EXPECT_EQ(notes(), 0);
    EXPECT_EQ(t.lblInfo13->text(), "");
    EXPECT_EQ(t.txtPrevNotes->toPlainText(), "");
    EXPECT_EQ(t.cboShift[1]->currentText(), "");
    EXPECT_TRUE(t.dtpNotes[2]->isBlank());
    EXPECT_TRUE(t.dtpNotes[3]->isBlank());
    EXPECT_FALSE(t.cmdNotesPrint->isEnabled());
    EXPECT_FALSE(t.cmdDeleteNote->isEnabled());
    EXPECT_FALSE(t.cmdSaveNotes[1]->isEnabled());
    EXPECT_FALSE(t.cmdSaveNotes[2]->isEnabled());
}

// The longest date and time the list shows, whole in its column at the window's size on the
// ward's screen; the author's name takes the room left.
TEST_F(NursesNotesTest, TheDateAndTimeShowWhole)
{
    // Month, day and hour with two digits each give the widest form, 22 characters, against 19 for
    // 3/8/2024 2:15:00 PM.
    addNote(QStringLiteral("N002"), QStringLiteral("Late note"),
            QDateTime(QDate(2024, 12, 28), QTime(22, 48, 58)));
    mdi.resize(1366, 768);
    mdi.show();
    NursesNotesTab &t = openTab();
    t.SSNotebookNotes->setCurrentIndex(1);
    const widgets::FlexGrid &grid = *t.mshflexPrevNotes;
    // Column widths mean something only after the window has been laid out, so the test waits
    // until the grid is visible and has a real width.
    ASSERT_TRUE(testsupport::waitUntil([&] { return grid.isVisible() && grid.width() > 300; }));
    ASSERT_EQ(grid.textMatrix(1, 1), "12/28/2024 10:48:58 PM");
    // The cell draws its text inside the style's focus margin on each side and its grid line.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    // Room for the text is the column width less both margins and one pixel for the grid line.
    // With a style margin of 2, `margin` is 3 and the text gets the width less 7 pixels.
    EXPECT_GE(widgets::twipsToPixels(grid.colWidth(1)) - 2 * margin - 1,
              grid.fontMetrics().horizontalAdvance(grid.textMatrix(1, 1)));
    EXPECT_GE(widgets::twipsToPixels(grid.colWidth(3)) - 2 * margin - 1,
              grid.fontMetrics().horizontalAdvance(grid.textMatrix(1, 3)));
}

// A note stored with no shift, or one the list lacks, shows no shift (never the one the note
// opened before left in the box), and its correction saved unchanged keeps it as stored.
TEST_F(NursesNotesTest, AShiftTheListLacksShowsNoneAndIsKept)
{
    settings({}, {}, {{"NurseEditNurseNotes", "1"}});
    addNote(QStringLiteral("N002"), QStringLiteral("Listed shift"),
            QDateTime(QDate(2024, 3, 5), QTime(15, 0)), QStringLiteral("2PM-10PM"));
    // One round stores a null shift and the other a shift the list does not offer.
    for (const QVariant &stored : {QVariant(), QVariant(QStringLiteral("7AM-7PM"))}) {
        SCOPED_TRACE(stored.toString().toStdString());
        const qlonglong number = addNote(QStringLiteral("N002"), QStringLiteral("Odd shift"),
                                         QDateTime(QDate(2024, 3, 6), QTime(8, 0)), stored);
        NursesNotesTab &t = openTab();
        // The note with a listed shift is opened first, so the box holds 2PM-10PM. Opening the odd
        // note must then clear it; an index of -1 is a combo box with nothing selected.
        clickRow(t, 2);
        ASSERT_EQ(t.cboShift[1]->currentText(), "2PM-10PM");
        clickRow(t, 1);
        ASSERT_EQ(t.txtPrevNotes->toPlainText(), "Odd shift");
        EXPECT_EQ(t.cboShift[1]->currentIndex(), -1);
        EXPECT_EQ(t.cboShift[1]->currentText(), "");
        validateAs(QStringLiteral("N002"));
        t.cmdSaveNotes[1]->click();
        ASSERT_TRUE(t.cmdSaveNotes[2]->isEnabled());
        boxes.answer(widgets::vbOK);
        t.cmdSaveNotes[2]->click();
        // Compared as a QVariant, with the shift box empty at the save: the update must not write
        // that empty text over the stored value.
        EXPECT_EQ(value(QStringLiteral("SELECT Dayshift FROM STATION..tbNurseNotes WHERE "
                                       "TransNum = ?"),
                        {number}),
                  stored);
        // Removes the odd note so that the next round again finds its own note in row 1 and the
        // listed one in row 2.
        fixture.connection().execute(
            QStringLiteral("DELETE FROM STATION..tbNurseNotes WHERE TransNum = ?"), {number});
        w().tabSSTab1->setTab(0);
    }
}

TEST_F(NursesNotesTest, DeleteNeedsARowAndAValidatedUser)
{
    NursesNotesTab &t = openTab();
    EXPECT_FALSE(t.cmdDeleteNote->isEnabled()) << "no note to delete";
    boxes.answer(widgets::vbOK);
    t.cmdDeleteNote_Click();
    EXPECT_EQ(boxes.texts(), QStringList {"Sorry, no data to delete."});

    addNote(QStringLiteral("N002"), QStringLiteral("Note"),
            QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    t.cmdNotesExit->setFocus();
    // The note was inserted behind the open tab; leaving and entering the tab loads it into the
    // grid.
    w().tabSSTab1->setTab(0);
    w().tabSSTab1->setTab(TabNursesNotes);
    clickRow(t, 1);
    validateAs(QString());
    t.cmdDeleteNote->click();
    // A handler still pending would mean that the validation never opened. Zero shows that the
    // user was asked and that the refusal is what kept the note.
    EXPECT_EQ(modal.pending(), 0) << "the validation was asked";
    EXPECT_EQ(notes(), 1);
}

TEST_F(NursesNotesTest, BothPrintsOpenTheirViewers)
{
    const qlonglong number = addNote(QStringLiteral("N002"), QStringLiteral("Printed note"),
                                     QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    Q_UNUSED(number)
    NursesNotesTab &t = openTab();
    // Printing the selection needs a note in the panel, so a row is clicked first. Each print
    // opens a viewer of its own, and both carry the same title.
    clickRow(t, 1);
    t.cmdNotesPrint->click();
    t.cmdPrintAll->click();
    ASSERT_EQ(viewers().size(), 2);
    EXPECT_EQ(viewers().at(0)->windowTitle(), "Nurses Notes");
    EXPECT_EQ(viewers().at(1)->windowTitle(), "Nurses Notes");
}

TEST_F(NursesNotesTest, ExitDoesNothingWithoutAPatientInTheHeader)
{
    NursesNotesTab &t = openTab();
    // A single blank counts as no patient, so Exit returns without a question. With a name in the
    // header it asks first, and No declines the closing.
    w().txtPatient->setText(QStringLiteral(" "));
    t.cmdNotesExit->click();
    EXPECT_TRUE(boxes.shown().isEmpty());
    w().txtPatient->setText(QStringLiteral("DELA CRUZ, MARIA"));
    boxes.answer(widgets::vbNo);
    t.cmdNotesExit->click();
    EXPECT_EQ(boxes.texts(), QStringList {"Do you want to close the current window?"});
}

} // namespace
