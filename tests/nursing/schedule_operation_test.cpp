/*
 * Drives the operating-room schedule tab through its own widgets and checks both what the boxes
 * show and what reaches the SCHEDULE tables. Rooms, day layout and a booking are seeded before the
 * tab opens; a test then fills the entry, scripts the answers to message boxes and to the user
 * validation, clicks Save and reads the request table back. Answers are queued before the click
 * that needs them, since the boxes come up while that click is handled. The message-box script,
 * the server clock and the state in core::app() carry over from step to step, so tests with
 * several cases renew them.
 */
#include "components/code_search.h"
#include "components/key_press.h"
#include "nursing/schedule_operation_tab.h"
#include "nursing_fixture.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/month_calendar.h"
#include "platform/widgets/schedule.h"
#include "support/keyboard.h"
#include "support/waiting.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Two rooms, a day layout from 7:00 AM and one booking on the server's day (03/09/2024, 10 AM).
class ScheduleOperationTest : public NursingTest
{
protected:
    // The rows go in after the base set-up and before a test calls open(), because the tab is
    // expected to show rooms, layout and bookings as soon as it is opened.
    void SetUp() override
    {
        NursingTest::SetUp();
        // The sort order follows the id, so OR 1 becomes column 0 of the schedule and OR 2 column
        // 1.
        for (const auto &[id, name] : {std::pair {1, "OR 1"}, std::pair {2, "OR 2"}})
            fixture.insert(
                QStringLiteral("SCHEDULE..tbORRoom"),
                {{"RoomID", id}, {"RoomName", name}, {"STATUS", "Y"}, {"SORTORDER", id}});
        // A day of 720 minutes in steps of 30 gives 720 / 30 = 24 rows, the first at 7:00 AM.
        // Changing any of these values moves the cells the first test activates.
        fixture.insert(QStringLiteral("SCHEDULE..tbORApplication"),
                       {{"StartTime", QDateTime(QDate(2024, 1, 1), QTime(7, 0))},
                        {"DayLength", 720},
                        {"ScheduleIncrement", 30}});
        // The booking starts six hours after the day does, so it sits twelve half-hour rows down,
        // in the second room's column.
        fixture.insert(QStringLiteral("SCHEDULE..tbORBooking"),
                       {{"RoomID", 2},
                        {"StartTime", QDateTime(QDate(2024, 3, 9), QTime(13, 0))},
                        {"Length", 60},
                        {"Description", "CS - BAUTISTA"},
                        {"CategoryName", "Elective"}});
    }

    // Whatever the tab reads while opening, such as component slots or extra rows, has to be in
    // place before this call.
    nursing::ScheduleOperationTab &open()
    {
        openOn(workspace::TabScheduleOperation);
        return tab<nursing::ScheduleOperationTab>(w());
    }

    // Fills a complete entry for 10 March, the day after the server's, so even 12:00 AM is still
    // ahead and a refusal comes from the time text or from a box the test changes. In the
    // operation and surgeon pairs index 0 is the code and index 1 the name. The anesthesiologist
    // stays empty, which the save accepts.
    void fill(nursing::ScheduleOperationTab &t, const QString &time)
    {
        t.dtpSchedule0->setValue(QDate(2024, 3, 10));
        t.cboStartTime->setEditText(time);
        t.txtOperation[0]->setText(QStringLiteral("OR01"));
        t.txtOperation[1]->setText(QStringLiteral("CAESAREAN SECTION"));
        t.txtSurgeon[0]->setText(QStringLiteral("D001"));
        t.txtSurgeon[1]->setText(QStringLiteral("REYES, JOSE"));
        t.txtScheduleRemarks->setText(QStringLiteral("NPO after midnight"));
    }

    // Counts rows in the database and not anything on the tab, so zero means that no request was
    // written.
    int requests() { return fixture.count(QStringLiteral("SCHEDULE..tbORScheduleRequest")); }
};

TEST_F(ScheduleOperationTest, ShowsTheRoomsTheDayLayoutAndTheDaysBookings)
{
    auto &t = open();
    EXPECT_EQ(t.Schedule1->rooms(), QStringList({"OR 1", "OR 2"}));
    EXPECT_EQ(t.Schedule1->dayStartTime().time(), QTime(7, 0));
    EXPECT_EQ(t.Schedule1->rowCount(), 24);
    ASSERT_EQ(t.Schedule1->bookings().size(), 1);
    // The point is (column, row): room 2 is column 1, and 1:00 PM is row 12, from (13:00 - 7:00) /
    // 30 minutes.
    EXPECT_EQ(t.Schedule1->bookingCell(0), QPoint(1, 12));
    // The entry is reset: today, its seven days, the next whole hour, empty boxes.
    EXPECT_EQ(t.dtpSchedule0->value().date(), QDate(2024, 3, 9));
    // Seven days counting today: 9 March plus 6 is 15 March.
    EXPECT_EQ(t.dtpSchedule0->maxDate(), QDate(2024, 3, 15));
    EXPECT_EQ(t.cboStartTime->currentText(), "11:00:00 AM");
    // The list runs from 1:00:00 AM to 11:00:00 PM, which makes 23 entries; midnight is not among
    // them.
    EXPECT_EQ(t.cboStartTime->count(), 23);

    // The arguments are row and then column, the reverse of the point that bookingCell() returns
    // for the same booking.
    t.Schedule1->activateCell(12, 1);
    EXPECT_FALSE(t.pictSchedule->isHidden());
    EXPECT_EQ(t.txtScheduleRoom2->text(), "OR 2");
    EXPECT_EQ(t.txtDuration[5]->text(), "03/09/2024");
    EXPECT_EQ(t.txtDuration[2]->text(), "1:00:00 PM");
    EXPECT_EQ(t.txtDuration[3]->text(), "60");
    EXPECT_EQ(t.txtDuration4->toPlainText(), "CS - BAUTISTA");
    t.cmdSaveSchedule[2]->click();
    EXPECT_TRUE(t.pictSchedule->isHidden());
    t.Schedule1->activateCell(0, 0); // an empty slot shows nothing
    EXPECT_TRUE(t.pictSchedule->isHidden());
    EXPECT_EQ(t.Schedule1->defaultActivations(), 1);
}

// No validation is scripted here, as these refusals come before the save asks for one. The row
// count near the end covers all the attempts together.
TEST_F(ScheduleOperationTest, RefusalsWriteNothing)
{
    struct Case
    {
        const char *time;
        bool withSurgeon;
        const char *text;
        const char *title;
    };
    const Case cases[] = {
        {"9:00:00 AM", false,
         "Can't Save Incomplete Data! Please enter procedure and assigned surgeon.", "Kestrum"},
        {"not a time", true, "Invalid Time of Operation", "Notification"},
    };
    auto &t = open();
    for (const Case &c : cases) {
        fill(t, QString::fromLatin1(c.time));
        // Just the code is cleared and the surgeon's name stays, so the case also shows that a
        // name without its code counts as incomplete. The next pass of fill() puts the code back.
        if (!c.withSurgeon)
            t.txtSurgeon[0]->clear();
        boxes.answer(widgets::vbOK);
        t.cmdSaveSchedule[0]->click();
        ASSERT_EQ(boxes.shown().size(), 1) << c.text;
        EXPECT_EQ(boxes.shown().last().text, c.text);
        EXPECT_EQ(boxes.shown().last().title, c.title);
        // A new script forgets the box just shown, so the size check of 1 holds for each case by
        // itself.
        boxes = widgets::MsgBoxScript();
    }
    // Today at the current whole hour has begun already; exactly the server's time is refused.
    // The keyboard is then on the start time, the box to mend (an "X" went to Save).
    mdi.show();
    // Qt gives the keyboard focus to a widget of the active window; without this wait
    // QApplication::focusWidget() could still be null below.
    ASSERT_TRUE(testsupport::waitUntil([&] { return mdi.isActiveWindow(); }));
    // The chosen start equals the server's time of 10:00:00 AM to the second. A start has to be
    // later than the server's time, so equality is refused.
    t.dtpSchedule0->setValue(QDate(2024, 3, 9));
    t.cboStartTime->setEditText(QStringLiteral("10:00:00 AM"));
    t.txtOperation[0]->setText(QStringLiteral("OR01"));
    t.txtSurgeon[0]->setText(QStringLiteral("D001"));
    boxes.answer(widgets::vbOK);
    t.cmdSaveSchedule[0]->setFocus();
    // A mouse click leaves the keyboard on the Save button, so finding it on the start time
    // afterwards shows that the refusal moved it there.
    QTest::mouseClick(t.cmdSaveSchedule[0], Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().last().text, "Invalid Time of Operation");
    EXPECT_EQ(requests(), 0);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The keys go to whichever widget has the focus. The text becomes exactly "1130PM" because the
    // old "10:00:00 AM" is selected and typed over; otherwise the two would be joined.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1130PM"));
    EXPECT_EQ(t.cboStartTime->currentText(), "1130PM") << "typed into the start time, anew";
}

// A typing that is no time of day ("2330" after Home makes "23307:00:00 PM") is refused on
// leaving the box, as every time box refuses one, and keeps the keyboard there selected for the
// next keys; Tab once left with it.
TEST_F(ScheduleOperationTest, AStartTimeThatIsNoTimeIsRefusedOnLeaving)
{
    auto &t = open();
    mdi.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return mdi.isActiveWindow(); }));
    t.cboStartTime->setFocus();
    t.cboStartTime->setEditText(QStringLiteral("7:00:00 PM"));
    // Home drops any selection and puts the cursor in front, so the digits join the old text
    // instead of replacing it.
    QTest::keyClick(t.cboStartTime, Qt::Key_Home);
    QTest::keyClicks(t.cboStartTime, QStringLiteral("2330"));
    ASSERT_EQ(t.cboStartTime->currentText(), "23307:00:00 PM");
    boxes.answer(widgets::vbOK);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(boxes.texts(), QStringList {"Type a time such as 11:15 PM."});
    EXPECT_TRUE(t.cboStartTime->hasFocus()) << "the keyboard stays on the start time";
    // The refused text is still selected, so these digits replace it whole; added to it they would
    // make another text that is no time, and the next Tab would be refused too.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2330"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(t.cboStartTime->currentText(), "11:30:00 PM");
    EXPECT_FALSE(t.cboStartTime->hasFocus());
    // The count still includes the box from the first Tab, so 1 means that the second Tab raised
    // none.
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(ScheduleOperationTest, SaveSendsTheRequestAndResetsTheEntry)
{
    auto &t = open();
    // The clock is set back after the tab has opened, so the save has to ask the server again to
    // find 10:00 AM still ahead. With the refusal at exactly the server's time, this fixes both
    // sides of the limit.
    setServerTime(QDateTime(QDate(2024, 3, 9), QTime(9, 59, 59))); // one second before the start
    fill(t, QStringLiteral("10:00 AM"));
    // Replaces the 10 March that fill() chose; on that day the one-second margin would not be
    // tested.
    t.dtpSchedule0->setValue(QDate(2024, 3, 9));
    validateAs(QStringLiteral("N002"));
    boxes.answer(widgets::vbOK);
    t.cmdSaveSchedule[0]->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().text, "Schedule Data Successfully Saved!");
    data::Recordset rs
        = fixture.connection().open(QStringLiteral("SELECT * FROM SCHEDULE..tbORScheduleRequest"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text("StartText"), "03/09/2024 10:00:00 AM"); // read, in the list's form
    // The details are put together from the names, not the codes. Nothing follows the last label
    // because fill() enters no anesthesiologist.
    EXPECT_EQ(rs.field("Details").toString(),
              "Patient Name :" + w().txtPatient->text()
                  + " Procedure :CAESAREAN SECTION Surgeon:REYES, JOSE Anesthesiologist : ");
    EXPECT_EQ(rs.text("IDNum"), "A001");
    EXPECT_EQ(rs.text("UserID"), "N002");
    EXPECT_EQ(rs.text("ProcedureCode"), "OR01");
    EXPECT_EQ(rs.text("SurgeonCode"), "D001");
    EXPECT_EQ(rs.text("AnesthesiologistCode"), "");
    EXPECT_EQ(rs.text("HospNum"), "H001");
    EXPECT_EQ(rs.text("StationID"), "DR");
    EXPECT_EQ(rs.text("Remarks"), "NPO after midnight");
    EXPECT_EQ(rs.text("ProcedureName"), "CAESAREAN SECTION");
    // The application's copy of the time now equals the server's, which was changed after open():
    // the save brought it up to date.
    EXPECT_EQ(core::app().ServerDateTime, QDateTime(QDate(2024, 3, 9), QTime(9, 59, 59)));
    EXPECT_EQ(t.txtOperation[0]->text(), "");
    EXPECT_EQ(t.txtScheduleRemarks->text(), "");
}

// The default start is the next whole hour, which the save takes; late at night that is
// midnight of the next day. The list of start times opens on it (none highlighted for midnight,
// which the list lacks), and Enter keeps it: the list once opened on "1:00:00 AM", which Enter
// put in the box and the save refused as past.
TEST_F(ScheduleOperationTest, TheDefaultStartIsTheNextWholeHourAndIsAccepted)
{
    // The highlighted number is a position in the list that starts at 1:00:00 AM, so 11:00:00 AM
    // is 10 and 12:00:00 PM is 11; -1 means no row. At 23:30 the next whole hour is 12:00 AM,
    // which is why the day moves on to 10 March.
    struct Case
    {
        QTime now;
        QDate day;
        const char *start;
        int highlighted;
    };
    const Case cases[] = {
        {QTime(10, 0), QDate(2024, 3, 9), "11:00:00 AM", 10},
        {QTime(11, 59, 59), QDate(2024, 3, 9), "12:00:00 PM", 11},
        {QTime(23, 30), QDate(2024, 3, 10), "12:00:00 AM", -1},
    };
    auto &t = open();
    mdi.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        const QDateTime now(QDate(2024, 3, 9), c.now);
        // The server's clock and the application's copy are moved together, so the reset and the
        // save that follows judge the start against the same moment.
        setServerTime(now);
        core::app().ServerDateTime = now;
        t.ResetScheduleEntry();
        EXPECT_EQ(t.dtpSchedule0->value().date(), c.day);
        EXPECT_EQ(t.cboStartTime->currentText(), c.start);
        // The helper returns the row highlighted when the list opened, and the next check shows
        // that Enter did not change the text.
        EXPECT_EQ(testsupport::enterInOpenedList(t.cboStartTime), c.highlighted);
        EXPECT_EQ(t.cboStartTime->currentText(), c.start);
        t.txtOperation[0]->setText(QStringLiteral("OR01"));
        t.txtSurgeon[0]->setText(QStringLiteral("D001"));
        validateAs(QStringLiteral("N002"));
        // A script local to the pass takes the box of this save, so its texts hold one entry and
        // nothing from earlier passes.
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        t.cmdSaveSchedule[0]->click();
        EXPECT_EQ(shown.texts(), QStringList {"Schedule Data Successfully Saved!"});
        // Sorting by start time finds this pass's request because the cases go forward in time: 11
        // AM, noon, then midnight of the next day. A case added out of that order would read an
        // older row.
        EXPECT_EQ(fixture.connection()
                      .open(QStringLiteral("SELECT StartText FROM SCHEDULE..tbORScheduleRequest "
                                           "ORDER BY StartTime DESC"))
                      .text("StartText"),
                  c.day.toString(QStringLiteral("MM/dd/yyyy ")) + QLatin1String(c.start));
    }
    EXPECT_EQ(requests(), 3);
}

// A start time typed is read as every time box reads one (24-hour "2330", "11:30 pm",
// "1130PM"), shown in the list's form once the box is left, and sent so: the server reads that
// form. Typing "2330" was refused as "Invalid Time of Operation".
TEST_F(ScheduleOperationTest, AStartTimeIsReadAsTheTimeBoxesReadIt)
{
    // What is typed, and the form in which it must be both shown and sent. Four digits without a
    // colon are a 24-hour time, so "0715" is 7:15 AM, and 12 AM stays the start of the day.
    struct Case
    {
        const char *typed;
        const char *read;
    };
    const Case cases[] = {
        {"2330", "11:30:00 PM"}, {"11:30 pm", "11:30:00 PM"}, {"1130PM", "11:30:00 PM"},
        {"0715", "7:15:00 AM"},  {"12:00 AM", "12:00:00 AM"}, {"12:55:00 am", "12:55:00 AM"},
    };
    auto &t = open();
    mdi.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return mdi.isActiveWindow(); }));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        t.cboStartTime->setFocus();
        // The text left by the previous case is selected so that the typed keys replace it.
        t.cboStartTime->lineEdit()->selectAll();
        QTest::keyClicks(t.cboStartTime, QString::fromLatin1(c.typed));
        // Moving the focus away is what makes the box rewrite its text, "2330" becoming "11:30:00
        // PM".
        t.txtScheduleRemarks->setFocus();
        EXPECT_EQ(t.cboStartTime->currentText(), c.read) << "shown as read when left";
    }
    // Typed and saved at once (an access key leaves no box): read the same way.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        fill(t, QString::fromLatin1(c.typed));
        validateAs(QStringLiteral("N002"));
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        // click() does not move the focus, so the start time is not left first and the save has to
        // read the raw text itself.
        t.cmdSaveSchedule[0]->click();
        EXPECT_EQ(shown.texts(), QStringList {"Schedule Data Successfully Saved!"});
        // Sorted by request number, not by start: all these requests fall on 10 March and 7:15 AM
        // is saved after 11:30 PM, so the latest start is not the latest request.
        EXPECT_EQ(value(QStringLiteral("SELECT StartText FROM SCHEDULE..tbORScheduleRequest "
                                       "ORDER BY RequestID DESC"))
                      .toString(),
                  QStringLiteral("03/10/2024 ") + QString::fromLatin1(c.read));
    }
}

// Pasted remarks keep their apostrophes; only the typed key is kept out.
TEST_F(ScheduleOperationTest, PastedRemarksKeepTheirApostrophes)
{
    auto &t = open();
    fill(t, QStringLiteral("2:00:00 PM"));
    // fill() has put a remark here, which would otherwise stand in front of the expected text.
    t.txtScheduleRemarks->clear();
    t.txtScheduleRemarks->setFocus();
    QTest::keyClicks(t.txtScheduleRemarks, QStringLiteral("DR'S "));
    QApplication::clipboard()->setText(QStringLiteral("PT'S IV OK"));
    // The typed part has become "DRS " by now; the paste adds its text unchanged, giving "DRS PT'S
    // IV OK". The stored row also shows that the apostrophe gets through the insert.
    QTest::keySequence(t.txtScheduleRemarks, QKeySequence::Paste);
    validateAs(QStringLiteral("N002"));
    boxes.answer(widgets::vbOK);
    t.cmdSaveSchedule[0]->click();
    EXPECT_EQ(value(QStringLiteral("SELECT Remarks FROM SCHEDULE..tbORScheduleRequest")).toString(),
              QStringLiteral("DRS PT'S IV OK"));
}

TEST_F(ScheduleOperationTest, ARefusedValidationWritesNothing)
{
    auto &t = open();
    fill(t, QStringLiteral("2:00:00 PM"));
    // An empty user stands for a validation that was not accepted. The save then stops without a
    // message and keeps the entry, so the nurse can try again.
    validateAs(QString());
    t.cmdSaveSchedule[0]->click();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(t.txtOperation[0]->text(), "OR01");
}

// The operating room clears the patient while the validation is open: the request is refused at
// the write with the box the save shows before its questions, and nothing is sent; the next
// save is refused before them.
TEST_F(ScheduleOperationTest, AClearanceDuringTheValidationIsRefusedAtTheWrite)
{
    auto &t = open();
    fill(t, QStringLiteral("2:00:00 PM"));
    // The callback runs while the validation is open, after the save's first look at the clearance
    // and before its write. The clearance row is therefore seen by the second check alone in the
    // first save, and by the first check in the next one.
    validateAs(QStringLiteral("N002"), [this] {
        onSecondWorkstation([] {
            core::db().execute(QStringLiteral(
                "INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentID, ClearDate) "
                "VALUES ('A001', 'OR', '2024-03-09')"));
        });
    });
    // One answer for each of the two saves, which show the same box.
    boxes.answer(widgets::vbOK).answer(widgets::vbOK);
    for (int save = 0; save < 2; ++save) {
        t.cmdSaveSchedule[0]->click();
        ASSERT_EQ(boxes.shown().size(), save + 1);
        EXPECT_EQ(boxes.shown().last().text,
                  "Patient is already cleared. OR schedule may not proceed.");
        EXPECT_EQ(boxes.shown().last().style, widgets::vbCritical);
        EXPECT_EQ(boxes.shown().last().title, "Notification!");
    }
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(modal.shownDialogs().size(), 1) << "the second save asks no validation";
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(t.txtOperation[0]->text(), "OR01");
    // The refusal comes at the write, so this makes sure that no transaction is left open behind
    // it.
    EXPECT_FALSE(fixture.connection().inTransaction());
}

TEST_F(ScheduleOperationTest, TheCalendarComparesYearAndMonth)
{
    auto &t = open();
    struct Case
    {
        QDate day;
        const char *refusal; // nullptr: shown
    };
    // Two rows have the server's month number in another year, March 2023 and March 2025;
    // comparing months alone would let them through. 29 February and 1 April are the days right
    // next to the allowed month.
    const Case cases[] = {
        {QDate(2023, 3, 20), "Can't view last month's schedule."},
        {QDate(2024, 2, 29), "Can't view last month's schedule."},
        {QDate(2024, 4, 1), "Can't view next month's schedule."},
        {QDate(2025, 3, 9), "Can't view next month's schedule."},
        {QDate(2024, 3, 20), nullptr},
    };
    for (const Case &c : cases) {
        boxes = widgets::MsgBoxScript();
        if (c.refusal)
            boxes.answer(widgets::vbOK);
        // The handler is called directly, so the day is selected first, as a click on the calendar
        // would leave it. Without this, the check that a refusal returns to 9 March would prove
        // nothing.
        t.MonthView1->setValue(c.day);
        t.MonthView1_DateClick(c.day);
        if (c.refusal) {
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown().first().text, c.refusal);
            EXPECT_EQ(boxes.shown().first().title, "Notification");
            EXPECT_EQ(t.MonthView1->value(), QDate(2024, 3, 9));
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty());
            EXPECT_TRUE(t.Schedule1->bookings().isEmpty()); // no booking on the 20th
        }
    }
}

TEST_F(ScheduleOperationTest, SearchesFillNamesAndCodes)
{
    // The code search and the key helper are put in their slots before the tab opens, and the
    // search works on the fixture's connection so that it finds the rows seeded here.
    auto codes = std::make_shared<components::CodeFinderLib::clsCodeSearch>();
    codes->setConnection(&fixture.connection());
    core::app().CodeSearch = core::ComponentSlot(codes);
    auto keys = std::make_shared<components::KeyAssistLib::KeyPress>();
    core::app().KeyPressHelper = core::ComponentSlot(keys);
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                   {{"OtherRevenueID", "OR01"},
                    {"Description", "CAESAREAN SECTION"},
                    {"OtherSectionID", "OR"}});
    auto &t = open();
    QTest::keyClicks(t.txtOperation[1], QStringLiteral("or01"));
    EXPECT_EQ(t.txtOperation[1]->text(), "or01"); // the procedure box keeps its case
    // A code typed into the name box is enough: Enter looks it up, puts the code in box 0 and
    // replaces the typed text with the description.
    QTest::keyClick(t.txtOperation[1], Qt::Key_Return);
    EXPECT_EQ(t.txtOperation[0]->text(), "OR01");
    EXPECT_EQ(t.txtOperation[1]->text(), "CAESAREAN SECTION");

    // Unlike the procedure box, the surgeon's box turns letters into capitals as they are typed.
    QTest::keyClicks(t.txtSurgeon[1], QStringLiteral("d001"));
    EXPECT_EQ(t.txtSurgeon[1]->text(), "D001");
    QTest::keyClick(t.txtSurgeon[1], Qt::Key_Return);
    EXPECT_EQ(t.txtSurgeon[0]->text(), "D001");
    EXPECT_EQ(t.txtSurgeon[1]->text(), "REYES, JOSE");

    t.txtAnesthesiologist[1]->setText(QStringLiteral("D003"));
    // The button runs the lookup on the text already in the name box, with no key pressed.
    t.Command2->click();
    EXPECT_EQ(t.txtAnesthesiologist[0]->text(), "D003");
    EXPECT_EQ(t.txtAnesthesiologist[1]->text(), "LIM, ROY");
    EXPECT_TRUE(boxes.shown().isEmpty());

    // No procedure matches: "..." says so (it said nothing) and the boxes stay as they were.
    t.txtOperation[1]->setText(QStringLiteral("ZZZ"));
    boxes.answer(widgets::vbOK);
    t.cmdProcedure->click();
    EXPECT_EQ(boxes.texts(), QStringList {"Sorry, no match for code or description was found."});
    EXPECT_EQ(boxes.shown().last().title, "Notification");
    // The code is still the one found by the first search; a failed search does not clear it.
    EXPECT_EQ(t.txtOperation[0]->text(), "OR01");
}

} // namespace
