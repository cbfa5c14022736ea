/*
 * Drives the custom widgets as a user or calling code would, with real key and mouse events or
 * direct calls, and compares their state, shown text and emitted signals with fixed values. Most
 * tests follow one path: build the widget, attach a QSignalSpy once the setup is done so that
 * setup signals are not counted, act, then check. Three fixtures hand every test a fresh list box,
 * tab control or status bar; the other tests build their own widgets. The date picker tests go
 * furthest, following typed text from the keyboard until it is read, refused or dropped, with
 * message boxes answered by a script.
 */
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/image_list.h"
#include "platform/widgets/link_label.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/month_calendar.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_label_button.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/time_picker.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/up_down.h"
#include "support/keyboard.h"
#include "support/qt_printers.h"
#include "support/waiting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace widgets;

namespace {

// A shown, sorted pick list with three lines, as the workspace's exam lists are.
class CheckListBoxTest : public ::testing::Test
{
protected:
    // Sorting is switched on before the lines go in, and they are added out of order, so that the
    // sorted places come from addItem itself: cbc is row 0, FBS row 1, UREA row 2. The list has to
    // be on screen because clickLine takes its position from the laid-out lines.
    void SetUp() override
    {
        list.setSorted(true);
        list.addItem(QStringLiteral("UREA"));
        list.addItem(QStringLiteral("cbc"));
        list.addItem(QStringLiteral("FBS"));
        list.resize(200, 120);
        list.show();
        ASSERT_TRUE(testsupport::waitForWindowExposed(&list));
    }

    // Clicks the middle of a line. visualItemRect answers in viewport coordinates, so the event
    // goes to the viewport and not to the list around it. The row must exist, as item() gives null
    // for any other.
    void clickLine(int row)
    {
        const QRect line = list.visualItemRect(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, line.center());
    }

    CheckListBox list;
};

} // namespace

TEST_F(CheckListBoxTest, SortsWithoutRegardToCase)
{
    // A plain character-code order would put capitals first and give FBS, UREA, cbc; "cbc" at row
    // 0 shows that case is ignored.
    EXPECT_EQ(list.list(0), QStringLiteral("cbc"));
    EXPECT_EQ(list.list(1), QStringLiteral("FBS"));
    EXPECT_EQ(list.list(2), QStringLiteral("UREA"));
    EXPECT_EQ(list.listCount(), 3);
    // Adding lines makes none of them current: the index is -1 and the current text is empty.
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.text(), QString());
}

TEST_F(CheckListBoxTest, UserClickTogglesTheLineMakesItCurrentAndFiresClick)
{
    QSignalSpy clicks(&list, &CheckListBox::click);
    clickLine(1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list.listIndex(), 1);
    EXPECT_EQ(list.text(), QStringLiteral("FBS"));
    EXPECT_TRUE(list.selected(1));

    // A second click on the same line leaves the current line as it is but still fires click,
    // because the check has changed.
    clickLine(1);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_FALSE(list.selected(1));

    // Space acts on the current line, which the two mouse clicks left at row 1, and counts as a
    // click just as the mouse does.
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_TRUE(list.selected(1));
}

TEST_F(CheckListBoxTest, KeyboardMovesTheCurrentLineAndFiresClickWithoutChecking)
{
    // Gives the keyboard a starting line. The spy comes after it, so this click is not among those
    // counted below.
    clickLine(0);
    QSignalSpy clicks(&list, &CheckListBox::click);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list.listIndex(), 1);
    // Down made row 1 current without ticking it; in this list being current and being selected
    // (checked) are separate states.
    EXPECT_FALSE(list.selected(1));

    // End moves from row 1 to row 2 and fires the second click; the Down after it has nowhere to
    // go.
    QTest::keyClick(&list, Qt::Key_End);
    QTest::keyClick(&list, Qt::Key_Down); // already on the last line: no move, no click
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(list.listIndex(), 2);
}

// Click must stay silent when code changes the lines, or a handler that itself removes and adds
// lines would be called again by its own work.
TEST_F(CheckListBoxTest, CodeTakingALineOutAndBackDoesNotFireClick)
{
    clickLine(1);
    ASSERT_TRUE(list.selected(1));
    QSignalSpy clicks(&list, &CheckListBox::click);

    // The workspace's way of unchecking: remove the current line, add its text back.
    const QString kept = list.text();
    // The text is saved first because removing the current line leaves no current line to read it
    // from.
    list.removeItem(list.listIndex());
    EXPECT_EQ(list.listIndex(), -1);
    // The list is sorted, so the line returns to its old place between cbc and UREA, and addItem
    // reports that row, 1.
    EXPECT_EQ(list.addItem(kept), 1);
    list.refresh();

    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(list.list(1), QStringLiteral("FBS"));
    // The check belongs to the removed line and does not come back with its text.
    EXPECT_FALSE(list.selected(1));

    // Checking a line from code, emptying the list and filling it again are silent too, even with
    // a checked line among those cleared.
    list.setSelected(2, true);
    list.clear();
    list.addItem(QStringLiteral("X"));
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(CheckListBoxTest, SettingListIndexFiresClickOnChangeOnly)
{
    QSignalSpy clicks(&list, &CheckListBox::click);
    // Only the first call moves the current line, from -1 to 2. The second names the line already
    // current and the third a row past the end, so one click is counted and UREA stays current.
    list.setListIndex(2);
    list.setListIndex(2);
    list.setListIndex(7);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list.text(), QStringLiteral("UREA"));
    list.removeItem(9); // out of range: nothing happens
    EXPECT_EQ(list.listCount(), 3);
}

TEST(CheckListBox, UnsortedListAddsAtTheGivenPlace)
{
    CheckListBox list;
    list.addItem(QStringLiteral("b"));
    list.addItem(QStringLiteral("a"));
    // With no place given, lines are appended in call order: b, a. Inserting at 0 pushes both
    // down, giving first, b, a, and the return value is the row used.
    EXPECT_EQ(list.addItem(QStringLiteral("first"), 0), 0);
    EXPECT_EQ(list.list(0), QStringLiteral("first"));
    EXPECT_EQ(list.list(2), QStringLiteral("a"));
}

namespace {

// A shown tab control with three tabs whose captions carry the access keys S, R and V. Tab 0 is in
// front when a test starts.
class TabControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tabs.addTab(QStringLiteral("&Send Requests"));
        tabs.addTab(QStringLiteral("&Request Status"));
        tabs.addTab(QStringLiteral("&View  Results"));
        tabs.resize(400, 200);
        tabs.show();
        // Qt matches key shortcuts only in the active window, so without this the Alt key tests
        // could find no tab to select.
        QApplication::setActiveWindow(&tabs);
        ASSERT_TRUE(testsupport::waitForWindowExposed(&tabs));
    }

    TabControl tabs;
};

} // namespace

// The signal carries the tab being left, not the one arrived at; the new one is read from tab().
TEST_F(TabControlTest, SettingTabByCodeFiresClickWithThePreviousTab)
{
    QSignalSpy clicks(&tabs, &TabControl::click);
    tabs.setTab(2);
    tabs.setTab(2); // no change, no click
    tabs.setTab(5); // out of range
    ASSERT_EQ(clicks.count(), 1);
    // Going from tab 0 to tab 2 reports 0; going back below reports 2.
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 0);
    EXPECT_EQ(tabs.tab(), 2);
    // The caption comes back as it was given, with its ampersand and its double space.
    EXPECT_EQ(tabs.tabCaption(2), QStringLiteral("&View  Results"));

    tabs.setTab(0);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(1).at(0).toInt(), 2);
}

TEST_F(TabControlTest, UserClickOnATabFiresClick)
{
    QSignalSpy clicks(&tabs, &TabControl::click);
    // tabRect is in the tab bar's own coordinates, so the click has to be sent to the tab bar.
    const QRect second = tabs.tabBar()->tabRect(1);
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(tabs.tab(), 1);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 0);
}

TEST_F(TabControlTest, AccessKeySelectsTheTab)
{
    QSignalSpy clicks(&tabs, &TabControl::click);
    QTest::keyClick(&tabs, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(tabs.tab(), 2);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(TabControlTest, HiddenAndDisabledTabsCannotBeReachedByTheUser)
{
    tabs.setTabVisible(1, false);
    tabs.setTabEnabled(2, false);
    EXPECT_FALSE(tabs.tabVisible(1));
    EXPECT_FALSE(tabs.tabEnabled(2));
    // V belongs to the disabled tab 2 and R to the hidden tab 1, so neither key may move the
    // control off tab 0.
    QTest::keyClick(&tabs, Qt::Key_V, Qt::AltModifier);
    QTest::keyClick(&tabs, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(tabs.tab(), 0);

    tabs.setTab(2); // code may still select it
    EXPECT_EQ(tabs.tab(), 2);

    tabs.setTabVisible(1, true);
    tabs.setTabEnabled(2, true);
    // The access key works again once its tab is visible, so hiding a tab must not lose the key
    // for good.
    QTest::keyClick(&tabs, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(tabs.tab(), 1);
}

// Pairs a classic format with the Qt format it must turn into. "yyy" becomes the four-digit
// "yyyy", and both "t" and "tt" become "AP". A lone "z" is put in quotes, since Qt would otherwise
// print milliseconds there. Text already in quotes passes unchanged, and a quote left open is
// closed at the end.
TEST(DatePicker, ConvertsClassicFormats)
{
    const QList<std::pair<QString, QString>> cases = {
        {"MM/dd/yyyy", "MM/dd/yyyy"},         {"MM/dd/yyy hh:mm:ss tt", "MM/dd/yyyy hh:mm:ss AP"},
        {"M/d/yy h:mm t", "M/d/yy h:mm AP"},  {"dddd, MMMM dd, yyyy", "dddd, MMMM dd, yyyy"},
        {"HH:mm 'at' ddd", "HH:mm 'at' ddd"}, {"yyyy z", "yyyy 'z'"},
        {"'open quote", "'open quote'"},
    };
    for (const auto &[classic, qt] : cases)
        EXPECT_EQ(qtDateTimeFormat(classic), qt) << qPrintable(classic);
}

TEST(DatePicker, ShowsCustomFormatsInFixedEnglishForms)
{
    DatePicker picker;
    picker.setValue(QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9)));
    picker.setCustomFormat(QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(picker.text(), QStringLiteral("03/07/2024"));
    // Sets a value with a time while the format shows only the date. The time must survive,
    // because the next format shows it again.
    picker.setValue(QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9)));
    EXPECT_EQ(picker.value().time(), QTime(13, 5, 9)); // the value keeps what is not shown
    picker.setCustomFormat(QStringLiteral("MM/dd/yyy hh:mm:ss tt"));
    EXPECT_EQ(picker.text(), QStringLiteral("03/07/2024 01:05:09 PM"));
    picker.setFormat(DatePicker::LongDate);
    EXPECT_EQ(picker.text(), QStringLiteral("Thursday, March 07, 2024"));
    // The short date is the program's one short form, as the custom "MM/dd/yyyy" boxes beside
    // it show theirs.
    picker.setFormat(DatePicker::ShortDate);
    EXPECT_EQ(picker.text(), QStringLiteral("03/07/2024"));
    EXPECT_TRUE(picker.calendarPopup());

    // Half past midnight is the case where a 12-hour clock must show 12 and not 0. A time box has
    // no calendar to drop down.
    TimePicker time;
    time.setValue(QDateTime(QDate(2024, 3, 7), QTime(0, 30, 0)));
    EXPECT_EQ(time.text(), QStringLiteral("12:30:00 AM"));
    EXPECT_FALSE(time.calendarPopup());
}

// A date or time is typed as text, on a keyboard (Shift held for capitals and ":"), and read
// whole when Enter is pressed: until then the box shows the typing and the value stays. Qt alone
// took "11:15 PM" part by part, held it at the limits key by key and lost it at the Shift key.
TEST(DatePicker, ReadsATypedTimeOrDateWholeOnEnter)
{
    enum Kind { TimeBox, DateBox, DateTimeBox, LongDateBox };
    struct Case
    {
        Kind kind;
        // Where the typing begins, which decides how it is read: "45" from the minutes changes
        // 13:00 to 13:45, while "7" from the hour means 7:00.
        QDateTimeEdit::Section from; // NoSection: typed over the whole box
        const char *typed;
        QDateTime expected;
    };
    const QDate day(2024, 3, 9);
    const QDateTime start(day, QTime(13, 0));
    // Expected results for time boxes: the day stays that of the starting value, since a typed
    // time must not touch the date.
    const auto at = [day](int h, int m, int s = 0) {
        return QDateTime(day, QTime(h, m, s));
    };
    // Expected result for typings of December 15, 2026 into boxes that show only a date: the
    // hidden 13:00 is kept.
    const QDateTime dec15(QDate(2026, 12, 15), QTime(13, 0));
    using S = QDateTimeEdit::Section;
    // Digits without separators are split in pairs, so "071530" is 7:15:30 and "0800AM" is 8:00.
    // Without AM or PM the hour is on the 24-hour clock: "1330" is 13:30 and "12:24" is just after
    // noon. "12AM" is hour 0, and a lone "P" is enough for PM. Typed from the day part, "15/2025"
    // keeps March and gives March 15, 2025. The long date box takes plain digits although it shows
    // names.
    const Case cases[] = {
        {TimeBox, S::NoSection, "11:15 PM", at(23, 15)},
        {TimeBox, S::NoSection, "11:15 pm", at(23, 15)},
        {TimeBox, S::NoSection, "11:15:00 PM", at(23, 15)},
        {TimeBox, S::HourSection, "1115pm", at(23, 15)},
        {TimeBox, S::HourSection, "1255AM", at(0, 55)},
        {TimeBox, S::HourSection, "12:55:00 AM", at(0, 55)},
        {TimeBox, S::HourSection, "10:30:15 am", at(10, 30, 15)},
        {TimeBox, S::HourSection, "3:07:09 P", at(15, 7, 9)},
        {TimeBox, S::HourSection, "0800AM", at(8, 0)},
        {TimeBox, S::HourSection, "1330", at(13, 30)},
        {TimeBox, S::HourSection, "12:24", at(12, 24)},
        {TimeBox, S::HourSection, "12AM", at(0, 0)},
        {TimeBox, S::HourSection, "071530", at(7, 15, 30)},
        {TimeBox, S::HourSection, "7", at(7, 0)},
        // From a later part of the box the keys replace that part.
        {TimeBox, S::MinuteSection, "45", at(13, 45)},
        {TimeBox, S::MinuteSection, "30:15", at(13, 30, 15)},
        {TimeBox, S::AmPmSection, "AM", at(1, 0)},
        {DateBox, S::NoSection, "12152026", dec15},
        {DateBox, S::MonthSection, "12/15/2026", dec15},
        {DateBox, S::MonthSection, "1-5-2026", QDateTime(QDate(2026, 1, 5), QTime(13, 0))},
        {DateBox, S::DaySection, "15", QDateTime(QDate(2024, 3, 15), QTime(13, 0))},
        {DateBox, S::DaySection, "15/2025", QDateTime(QDate(2025, 3, 15), QTime(13, 0))},
        {DateTimeBox, S::MonthSection, "12/25/2023 11:15:00 AM",
         QDateTime(QDate(2023, 12, 25), QTime(11, 15))},
        {DateTimeBox, S::NoSection, "12/25/2023", QDateTime(QDate(2023, 12, 25), QTime(13, 0))},
        {LongDateBox, S::NoSection, "12152026", dec15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        std::unique_ptr<DatePicker> picker(c.kind == TimeBox ? new TimePicker : new DatePicker);
        // A plain date box needs no format set here, as a new picker already shows the short date.
        if (c.kind == DateTimeBox)
            picker->setCustomFormat(QStringLiteral("MM/dd/yyy hh:mm:ss tt"));
        if (c.kind == LongDateBox)
            picker->setFormat(DatePicker::LongDate);
        picker->setValue(start);
        picker->show();
        if (c.from == S::NoSection)
            picker->selectAll();
        else
            picker->setSelectedSection(c.from);
        // Created after setValue, so the starting value is not counted as a change.
        QSignalSpy changes(picker.get(), &DatePicker::change);
        testsupport::typeOnKeyboard(picker.get(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(picker->isTyping());
        EXPECT_EQ(picker->value(), start) << "nothing is taken key by key";
        EXPECT_EQ(changes.count(), 0);
        QTest::keyClick(picker.get(), Qt::Key_Return);
        EXPECT_FALSE(picker->isTyping());
        EXPECT_EQ(picker->value(), c.expected);
        // Enter must also replace the raw typing by the formatted value: after "1115pm" the time
        // box shows "11:15:00 PM".
        EXPECT_EQ(picker->text(), picker->locale().toString(c.expected, picker->displayFormat()))
            << "what is shown is what is held";
    }
}

// Tab or Shift+Tab after a typing reads it and leaves the box for the next or the previous
// control, however the time was typed: whole with its colons and AM/PM ("12:55:00 AM") Tab once
// stepped through the box's parts while "1255AM" left it. Every time box shares this.
TEST(DatePicker, TabAfterATypingLeavesTheBox)
{
    struct Case
    {
        const char *typed;
        QTime read;
    };
    const Case cases[] = {
        {"1255AM", QTime(0, 55)},    {"12:55:00 AM", QTime(0, 55)}, {"10:30:00 PM", QTime(22, 30)},
        {"10:30 PM", QTime(22, 30)}, {"2330", QTime(23, 30)},       {"7:05:09 am", QTime(7, 5, 9)},
    };
    QWidget window;
    QLineEdit before(&window);
    TimePicker time(&window);
    DatePicker stamp(&window); // a date-and-time box
    stamp.setCustomFormat(QStringLiteral("MM/dd/yyy hh:mm:ss tt"));
    QLineEdit after(&window);
    // Fixes the chain as before, time, stamp, after, so that both boxes have a neighbour on either
    // side.
    QWidget::setTabOrder(&before, &time);
    QWidget::setTabOrder(&time, &stamp);
    QWidget::setTabOrder(&stamp, &after);
    window.show();
    // Focus is checked after every key, and a widget has the focus only while its window is
    // active.
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.isActiveWindow(); }));
    const QDate day(2024, 3, 9);
    for (const Case &c : cases) {
        for (DatePicker *picker : {static_cast<DatePicker *>(&time), &stamp}) {
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
                SCOPED_TRACE(std::string(c.typed) + (picker == &time ? " time" : " stamp")
                             + (key == Qt::Key_Tab ? " Tab" : " Shift+Tab"));
                // Puts the value back to 13:00, a time that is not in the table, so a result left
                // from the round before cannot pass for a new reading.
                picker->setValue(QDateTime(day, QTime(13, 0)));
                picker->setFocus(Qt::TabFocusReason);
                // Starts at the first part of the box, the hour or the month, so that the typing
                // covers the parts from there on.
                picker->setSelectedSection(picker == &time ? QDateTimeEdit::HourSection
                                                           : QDateTimeEdit::MonthSection);
                // The date-and-time box needs a date in front. It is the same day as the starting
                // value, so both boxes share one expected result.
                const QString typed = picker == &time
                    ? QString::fromLatin1(c.typed)
                    : QStringLiteral("03/09/2024 ") + QString::fromLatin1(c.typed);
                testsupport::typeOnKeyboard(picker, typed);
                QTest::keyClick(picker, key);
                EXPECT_EQ(picker->value(), QDateTime(day, c.read));
                // Index 0 is the time box and 1 the date-and-time box. Tab leads from time to
                // stamp and from stamp to after; Shift+Tab leads from time to before and from
                // stamp to time.
                QWidget *const following[] = {&stamp, &after};
                QWidget *const preceding[] = {&before, &time};
                QWidget *next
                    = (key == Qt::Key_Tab ? following : preceding)[picker == &time ? 0 : 1];
                EXPECT_TRUE(next->hasFocus()) << "the box is left";
            }
        }
    }
}

// A typing that cannot be read or lies outside the limits is refused when the box is left (Tab)
// or Enter is pressed, with the window's message or the limit named, and stays in the box for
// the next keys; the value is never moved to the limit. Escape drops the typing, and a save
// that runs while the box has the focus reads it first.
TEST(DatePicker, ARefusedTypingStaysInTheBoxAndIsNeverClamped)
{
    QWidget window;
    TimePicker picker(&window);
    QLineEdit other(&window);
    // Keeps the second field from lying on top of the picker, since no layout places them. It also
    // gives Tab somewhere to go.
    other.move(0, 40);
    window.show();
    ASSERT_TRUE(testsupport::waitForWindowActive(&window));
    // An answer is queued before each key or call that should raise a message. The texts are kept
    // in the order shown, so indexes 0 to 4 below follow the five refusals in turn.
    MsgBoxScript boxes;
    const QDate day(2024, 12, 14);
    const QDateTime start(day, QTime(21, 59, 40));
    picker.setValue(start);
    // The limit equals the starting value, so any earlier time on that day is refused.
    picker.setMinimumDateTime(start);
    // Focuses the picker and selects its whole text, so the typing replaces what is there instead
    // of one part of it.
    const auto typeOver = [&picker](const char *typed) {
        picker.setFocus(Qt::TabFocusReason);
        picker.selectAll();
        testsupport::typeOnKeyboard(&picker, QString::fromLatin1(typed));
    };

    boxes.answer(vbOK);
    // 7:30 PM lies before the limit of 9:59:40 PM. The message names that limit, and neither the
    // focus, the typed text nor the value changes.
    typeOver("7:30 pm");
    QTest::keyClick(&picker, Qt::Key_Tab);
    EXPECT_EQ(boxes.texts().value(0),
              QStringLiteral("The earliest time this box takes is 9:59:40 PM."));
    EXPECT_TRUE(picker.hasFocus());
    EXPECT_EQ(picker.text(), QStringLiteral("7:30 pm"));
    EXPECT_EQ(picker.value(), start);

    // A message set by the window takes the place of the default one that names the limit.
    picker.setLimitMessage(QStringLiteral("The end must follow the start."));
    boxes.answer(vbOK);
    // The refused "7:30 pm" is still in the box, so Enter alone reads it again and has it refused
    // a second time.
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(boxes.texts().value(1), QStringLiteral("The end must follow the start."));
    // Nothing is selected by the test here: the first key after a refusal replaces the old typing
    // instead of adding to it.
    testsupport::typeOnKeyboard(&picker, QStringLiteral("11:30 PM")); // over the refused typing
    EXPECT_EQ(picker.text(), QStringLiteral("11:30 PM"));
    QTest::keyClick(&picker, Qt::Key_Tab);
    EXPECT_EQ(picker.value(), QDateTime(day, QTime(23, 30)));

    boxes.answer(vbOK);
    // There is no hour 25, so this fails as unreadable and not as out of limits. The message
    // therefore shows an example of a time and not the limit text set above.
    typeOver("25:10");
    EXPECT_FALSE(takeTypedDates(&window)) << "a save reads the box first";
    EXPECT_EQ(boxes.texts().value(2), QStringLiteral("Type a time such as 11:15 PM."));
    // Escape goes back to the value last accepted, 23:30, shown in the box's full format.
    QTest::keyClick(&picker, Qt::Key_Escape);
    EXPECT_FALSE(picker.isTyping());
    EXPECT_EQ(picker.text(), QStringLiteral("11:30:00 PM"));

    typeOver("10:05 PM");
    EXPECT_TRUE(takeTypedDates(&window));
    EXPECT_EQ(picker.value(), QDateTime(day, QTime(22, 5)));

    // An access key runs its button with the box still focused: the typing is read first, and a
    // refused one keeps the button from running.
    QPushButton save(QStringLiteral("&Save"), &window);
    save.move(0, 80);
    save.show();
    QList<QDateTime> saved;
    // Records the value at the moment the button runs. If the typing were read only afterwards,
    // the list would hold the earlier 22:05.
    QObject::connect(&save, &QPushButton::clicked, [&] { saved << picker.value(); });
    typeOver("10:30 PM");
    QTest::keyClick(&picker, Qt::Key_S, Qt::AltModifier);
    // Qt animates a button pressed by its access key and sends clicked a moment later, so the test
    // has to wait for it.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !saved.isEmpty(); }));
    EXPECT_EQ(saved.value(0), QDateTime(day, QTime(22, 30)));
    boxes.answer(vbOK);
    typeOver("8 PM");
    QTest::keyClick(&picker, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(boxes.texts().value(3), QStringLiteral("The end must follow the start."));
    // Because clicked comes with a delay, an unchanged count alone could pass too early. A button
    // reached by the key would already be down here.
    EXPECT_FALSE(save.isDown()) << "the key never reached the button";
    EXPECT_EQ(saved.size(), 1);
    // Drops the refused "8 PM", so that no typing is pending in the time box when the test turns
    // to a date box.
    QTest::keyClick(&picker, Qt::Key_Escape);

    DatePicker date(&window);
    date.setValue(day);
    date.setMaxDate(QDate(2024, 12, 31));
    date.setFocus(Qt::TabFocusReason);
    date.selectAll();
    // December 15, 2026 is past the maximum. The value must stay at December 14, 2024 and not move
    // to the limit, December 31.
    testsupport::typeOnKeyboard(&date, QStringLiteral("12152026"));
    boxes.answer(vbOK);
    QTest::keyClick(&date, Qt::Key_Return);
    EXPECT_EQ(boxes.texts().value(4),
              QStringLiteral("The latest date this box takes is 12/31/2024."));
    EXPECT_EQ(date.value().date(), day);
    // Five refusals, five messages: the accepted typings raised none.
    EXPECT_EQ(boxes.texts().size(), 5);
}

// A value set from code is moved to the nearest limit, unlike a typed one, which is refused.
TEST(DatePicker, KeepsTheValueWithinItsLimits)
{
    DatePicker picker;
    picker.setValue(QDate(2024, 3, 7));
    picker.setMinDate(QDate(2024, 1, 1));
    picker.setMaxDate(QDate(2024, 12, 31));
    QSignalSpy changes(&picker, &DatePicker::change);

    // June 2023 is raised to January 1, 2024, and June 2025 is then lowered to December 31, 2024.
    // Both calls really change the value, hence two change signals.
    picker.setValue(QDate(2023, 6, 1));
    EXPECT_EQ(picker.value().date(), QDate(2024, 1, 1));
    picker.setValue(QDate(2025, 6, 1));
    EXPECT_EQ(picker.value().date(), QDate(2024, 12, 31));
    EXPECT_EQ(changes.count(), 2);

    // This minimum also lies past the maximum of December 31, 2024. The value must follow the new
    // minimum and not be held back at the old maximum.
    picker.setMinDate(QDate(2025, 1, 1)); // a minimum past the value moves the value
    EXPECT_EQ(picker.value().date(), QDate(2025, 1, 1));
}

// A blank picker shows no date but keeps its value; an edit or a value set shows one again.
TEST(DatePicker, ABlankPickerShowsNoDateUntilEditedOrSet)
{
    DatePicker picker;
    picker.setValue(QDate(2024, 3, 5));
    picker.setBlank();
    EXPECT_TRUE(picker.text().isEmpty());
    EXPECT_EQ(picker.value().date(), QDate(2024, 3, 5));
    QTest::keyClick(&picker, Qt::Key_Tab);
    EXPECT_TRUE(picker.isBlank()) << "moving on is no edit";
    // A typing erased before it is read leaves the box blank.
    picker.setFocus();
    // Enter on an emptied box reads nothing, so it must neither raise the blank state nor count as
    // an edit.
    testsupport::typeOnKeyboard(&picker, QStringLiteral("1"));
    QTest::keyClick(&picker, Qt::Key_Backspace);
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_TRUE(picker.isBlank());
    // An arrow key steps the value, which is an edit, so the box shows a date again.
    QTest::keyClick(&picker, Qt::Key_Up);
    EXPECT_FALSE(picker.isBlank());
    EXPECT_FALSE(picker.text().isEmpty());
    picker.setBlank();
    picker.setValue(QDate(2024, 3, 5)); // the same value, set again, shows
    EXPECT_EQ(picker.text(), QStringLiteral("03/05/2024"));
    picker.setBlank();
    // Stands for picking a day in the drop-down calendar. The day is the one already held, so the
    // value does not change, yet choosing it must end the blank state.
    emit picker.calendarWidget()->clicked(QDate(2024, 3, 5));
    EXPECT_FALSE(picker.isBlank());
}

TEST(MonthCalendar, CodeSetsTheValueWithoutDateClick)
{
    MonthCalendar calendar;
    QSignalSpy clicks(&calendar, &MonthCalendar::dateClick);
    calendar.setValue(QDate(2024, 5, 20));
    EXPECT_EQ(calendar.value(), QDate(2024, 5, 20));
    EXPECT_EQ(calendar.monthShown(), 5);
    EXPECT_EQ(clicks.count(), 0);

    // Sent by hand in place of a mouse click. dateClick must come from this signal and not from a
    // change of value, or setValue above would have fired it.
    emit calendar.clicked(QDate(2024, 5, 21)); // what a click on a day sends
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toDate(), QDate(2024, 5, 21));
}

TEST(UpDown, StepsWithinLimitsOrWrapsAndUpdatesItsBuddy)
{
    QLineEdit box;
    UpDown spinner;
    spinner.setMin(1);
    spinner.setMax(3);
    spinner.setBuddy(&box);
    // The buddy gets the current value as soon as it is attached, before any step.
    EXPECT_EQ(box.text(), QStringLiteral("1"));

    // Three steps from 1 go to 2, then 3, then stay at 3, because wrapping is still off.
    spinner.stepUp();
    spinner.stepUp();
    spinner.stepUp();
    EXPECT_EQ(spinner.value(), 3);
    spinner.setWrap(true);
    // With wrapping on, a step past either end comes out at the other: up from 3 gives 1, and down
    // from 1 gives 3.
    spinner.stepUp();
    EXPECT_EQ(spinner.value(), 1);
    spinner.stepDown();
    EXPECT_EQ(box.text(), QStringLiteral("3"));

    box.setText(QStringLiteral("2")); // typed into the box: stepping starts there
    // The spinner itself last held 3, and a step from there would give 2. The result 1 shows that
    // the box's text is read first.
    spinner.stepDown();
    EXPECT_EQ(spinner.value(), 1);
}

namespace {

// The main window's eight panels.
class StatusBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Lock keys and clock are replaced by fixed sources, so the results depend neither on the
        // real keyboard nor on the time of day. The function reads the two flags at every call, so
        // a test can change them later.
        StatusBar::setLockState(
            [this](Qt::Key key) { return key == Qt::Key_CapsLock ? capsOn : numOn; });
        bar.setClock([] { return QDateTime(QDate(2024, 2, 9), QTime(14, 7, 30)); });
        bar.addPanel(StatusBar::Text, QStringLiteral("USER'S INITIAL "));
        bar.addPanel(StatusBar::Text);
        bar.addPanel(StatusBar::Text, QString(), StatusBar::Wide);
        bar.addPanel(StatusBar::CapsLock);
        bar.addPanel(StatusBar::NumLock);
        bar.addPanel(StatusBar::Time);
        bar.addPanel(StatusBar::Date);
        bar.addPanel(StatusBar::Text, QStringLiteral("Server Name"), StatusBar::Wide);
    }
    // The lock state function is set on the class, not on one bar, and it captures this fixture.
    // It has to be cleared before the fixture is gone, or a later status bar would call into a
    // destroyed object.
    void TearDown() override { StatusBar::setLockState({}); }

    // One lock is off and the other on at the start, so the two lock panels cover both states
    // without further setup.
    bool capsOn = false;
    bool numOn = true;
    StatusBar bar;
};

} // namespace

TEST_F(StatusBarTest, PanelsShowTheirTextsAndStates)
{
    // Panels are numbered from 1, so 4 and 5 are the lock panels, 6 the time and 7 the date.
    ASSERT_EQ(bar.panelCount(), 8);
    EXPECT_EQ(bar.panelText(1), QStringLiteral("USER'S INITIAL "));
    bar.setPanelText(2, QStringLiteral("JDC"));
    bar.setPanelText(8, QStringLiteral("Server Name : WARD-DB"));
    EXPECT_EQ(bar.panelText(2), QStringLiteral("JDC"));
    EXPECT_EQ(bar.panelText(8), QStringLiteral("Server Name : WARD-DB"));

    // A lock panel keeps its caption when the key is off; only the label's enabled state tells off
    // from on.
    EXPECT_EQ(bar.panelText(4), QStringLiteral("CAPS"));
    EXPECT_FALSE(bar.panelActive(4));
    EXPECT_FALSE(bar.panelLabel(4)->isEnabled());
    EXPECT_TRUE(bar.panelActive(5));
    // The fixed clock reads 14:07:30: the time panel drops the seconds, and the date has no
    // leading zeros.
    EXPECT_EQ(bar.panelText(6), QStringLiteral("2:07 PM"));
    EXPECT_EQ(bar.panelText(7), QStringLiteral("2/9/2024"));

    capsOn = true;
    // Changing the flag is not noticed by itself; refresh makes the panels ask for the lock state
    // again.
    bar.refresh();
    EXPECT_TRUE(bar.panelLabel(4)->isEnabled());
}

TEST_F(StatusBarTest, DatePanelTakesAToolTipAndSelfUpdatingPanelsKeepTheirText)
{
    bar.setPanelToolTip(7, QStringLiteral("Friday, February 09, 2024"));
    EXPECT_EQ(bar.panelToolTip(7), QStringLiteral("Friday, February 09, 2024"));
    // The date panel writes its own text, so a text set from code is ignored, while its tool tip
    // can be set.
    bar.setPanelText(7, QStringLiteral("not a date"));
    EXPECT_EQ(bar.panelText(7), QStringLiteral("2/9/2024"));
    bar.setPanelText(0, QStringLiteral("x")); // no such panel: nothing happens
    bar.setPanelText(9, QStringLiteral("x"));
    EXPECT_EQ(bar.panelText(9), QString());
}

TEST(ProgressBar, HoldsTheValueWithinItsLimitsAndNeverShowsBusy)
{
    ProgressBar bar;
    bar.setMin(0);
    bar.setMax(0); // a grid with no data rows
    // Qt shows a moving busy bar when minimum and maximum are both 0, so the Qt maximum is kept at
    // 1. The base class is named here to read the number Qt draws with.
    EXPECT_EQ(bar.QProgressBar::maximum(), 1);
    bar.setMax(4);
    // Values outside the limits are moved to the nearer one instead of being ignored: 9 becomes 4
    // and -1 becomes 0.
    bar.setValue(9);
    EXPECT_EQ(bar.value(), 4);
    bar.setValue(-1);
    EXPECT_EQ(bar.value(), 0);
}

TEST(ListView, ItemsByKeyWithSubItemsAndPictures)
{
    ImageList images;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.add(QStringLiteral("Checked"), red);
    ListView view;
    view.setSmallIcons(&images);
    view.addColumn(QStringLiteral("Code"), 900);
    view.addColumn(QStringLiteral("Department"), 3000);

    // The arguments are key, text and picture key. The return value is the row counted from 1,
    // which leaves 0 free to mean that nothing was added.
    EXPECT_EQ(view.addItem(QStringLiteral("LB"), QStringLiteral("LB"), QStringLiteral("Checked")),
              1);
    view.setSubItem(1, 1, QStringLiteral("LABORATORY"));
    // No picture is stored under "None"; the row is still added, only without an icon.
    EXPECT_EQ(view.addItem(QStringLiteral("XR"), QStringLiteral("XR"), QStringLiteral("None")), 2);
    // Keys must be unique: a second "LB" is refused with 0, and the row count below stays at 2.
    EXPECT_EQ(view.addItem(QStringLiteral("LB"), QStringLiteral("again")), 0);

    EXPECT_EQ(view.itemCount(), 2);
    EXPECT_EQ(view.subItem(1, 1), QStringLiteral("LABORATORY"));
    EXPECT_EQ(view.indexOfKey(QStringLiteral("XR")), 2);
    // topLevelItem is Qt's own call and counts from 0, so item 0 here is row 1 of the list's own
    // numbering.
    EXPECT_FALSE(view.topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(view.topLevelItem(1)->icon(0).isNull());
    // Widths are given in units of which 15 make a pixel: 900 / 15 = 60.
    EXPECT_EQ(view.columnWidth(0), 60);
}

TEST(ToolBar, KeyedButtonsMenusAndHostedWidgets)
{
    ToolBar bar;
    bar.addButton(QStringLiteral("Open"), QStringLiteral("Patient List        "), QString(),
                  QStringLiteral("Patient List"));
    bar.addButton(QStringLiteral("Report"), QStringLiteral("View Reports"), QString(),
                  QStringLiteral("Reports"), ToolBar::DropDown);
    // A key already in use adds no button and gives 0.
    EXPECT_EQ(bar.addButton(QStringLiteral("Open"), QStringLiteral("twice")), 0);
    EXPECT_TRUE(bar.addButtonMenu(QStringLiteral("Report"), QStringLiteral("Audit"),
                                  QStringLiteral("Audit Report")));
    // "Open" was not added as a drop-down button, so it takes no menu entry.
    EXPECT_FALSE(
        bar.addButtonMenu(QStringLiteral("Open"), QStringLiteral("x"), QStringLiteral("x")));

    QSignalSpy clicks(&bar, &ToolBar::buttonClick);
    QSignalSpy menuClicks(&bar, &ToolBar::buttonMenuClick);
    bar.button(QStringLiteral("Open"))->click();
    bar.button(QStringLiteral("Report"))->menu()->actions().at(0)->trigger();
    // Still one after the menu entry was triggered: choosing from a menu sends buttonMenuClick and
    // not buttonClick as well.
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toString(), QStringLiteral("Open"));
    ASSERT_EQ(menuClicks.count(), 1);
    EXPECT_EQ(menuClicks.at(0).at(1).toString(), QStringLiteral("Audit"));
    EXPECT_EQ(bar.button(QStringLiteral("Open"))->toolTip(), QStringLiteral("Patient List"));

    // Created without a parent; hostWidget makes the bar its parent, and the bar then deletes it.
    auto *alert = new QPushButton;
    alert->resize(45, 39);
    alert->hide();
    bar.hostWidget(alert, 4560);
    EXPECT_EQ(alert->parent(), &bar);
    // The position uses the same 15 units to a pixel as the list view columns: 4560 / 15 = 304.
    EXPECT_EQ(alert->pos(), QPoint(304, 0));
    // Hosting must leave a hidden widget hidden, so that its owner decides when it appears.
    EXPECT_TRUE(alert->isHidden());
}

TEST(LinkLabel, UnderlinedWhileHoveredAndClickable)
{
    LinkLabel link(QStringLiteral("Procedures"));
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    // Enter and leave events are sent directly, so the test does not depend on where the real
    // mouse pointer is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&link, &enter);
    EXPECT_TRUE(link.font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&link, &leave);
    EXPECT_FALSE(link.font().underline());

    link.resize(80, 20);
    QSignalSpy clicks(&link, &LinkLabel::click);
    QTest::mouseClick(&link, Qt::LeftButton);
    // The second click lands on a disabled label and must not count, which leaves one click of
    // two.
    link.setEnabled(false);
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(PictureLabelButton, ShowsTheHoverPictureWhileTheMouseIsOver)
{
    QPixmap blue(10, 10);
    blue.fill(Qt::blue);
    QPixmap yellow(10, 10);
    yellow.fill(Qt::yellow);
    PictureLabelButton button(QStringLiteral("Save"));
    button.setNormalPicture(blue);
    button.setHoverPicture(yellow);
    // Pictures are compared as images because QPixmap has no comparison of its contents.
    EXPECT_EQ(button.picture().toImage(), blue.toImage());

    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.picture().toImage(), yellow.toImage());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.picture().toImage(), blue.toImage());
}

// The caption's colour is chosen from the picture behind it: white on a dark one, black on a
// bright one. It has to be worked out again whenever the picture changes, as the second half
// checks on the same button.
TEST(PictureLabelButtonCaption, StandsOutFromItsPicture)
{
    const auto swatch = [](const QColor &colour) {
        QPixmap picture(20, 10);
        picture.fill(colour);
        return picture;
    };
    widgets::PictureLabelButton button(QStringLiteral("Save"));
    button.setPicture(swatch(QColor(0, 0, 160))); // the band's dark blue
    EXPECT_EQ(button.captionColour(), QColor(Qt::white));
    button.setPicture(swatch(QColor(255, 255, 0))); // its yellow hover
    EXPECT_EQ(button.captionColour(), QColor(Qt::black));
}

// Splits ten tabs into rows of five, each with a tab bar of its own. A place in a row maps to a
// tab as row * 5 + place, so place 2 of row 1 is tab 7. The rows and the control must stay in step
// both ways: clicks in a row select the tab, and changes to the control show in the row.
TEST(TabControlRows, ManyTabsShowInRowsThatFollowTheTabInFront)
{
    QWidget window;
    auto *tabs = new widgets::TabControl(&window);
    for (int i = 0; i < 10; ++i)
        tabs->addTab(QStringLiteral("Operation Techniques %1").arg(i));
    QWidget *rows = tabs->tabRows(5);
    const QList<QTabBar *> bars = rows->findChildren<QTabBar *>();
    ASSERT_EQ(bars.size(), 2);
    // Asked relative to the window because the window is never shown; isVisible would be false
    // whatever the control did.
    EXPECT_FALSE(tabs->tabBar()->isVisibleTo(&window));
    EXPECT_EQ(bars[1]->tabText(2), QStringLiteral("Operation Techniques 7"));

    tabs->setTab(7);
    EXPECT_EQ(bars[1]->currentIndex(), 2);
    // Holds whether the other row has no current tab or has a hidden one as current; either way
    // nothing in it is drawn as chosen.
    EXPECT_FALSE(bars[0]->isTabVisible(bars[0]->currentIndex())) << "no tab of the other row "
                                                                    "looks chosen";
    // Place 3 of row 0 is tab 3. The signal is sent by hand, as a click on the row's bar would
    // send it.
    emit bars[0]->tabBarClicked(3);
    EXPECT_EQ(tabs->tab(), 3);
    EXPECT_EQ(bars[0]->currentIndex(), 3);
    tabs->setTabVisible(4, false);
    EXPECT_FALSE(bars[0]->isTabVisible(4));
    // Tab 6 is place 1 of row 1, since 6 = 5 + 1.
    tabs->setTabEnabled(6, false);
    EXPECT_FALSE(bars[1]->isTabEnabled(1)) << "a disabled tab looks disabled in its row";
    // A click reported for a disabled tab must be ignored, so tab 3 stays in front.
    emit bars[1]->tabBarClicked(1);
    EXPECT_EQ(tabs->tab(), 3);
    tabs->setTabEnabled(6, true);
    EXPECT_TRUE(bars[1]->isTabEnabled(1));
    // A caption changed after the rows were made shows in its row.
    tabs->setTabCaption(7, QStringLiteral("Operative Technique"));
    EXPECT_EQ(bars[1]->tabText(2), QStringLiteral("Operative Technique"));
    EXPECT_EQ(tabs->tabCaption(7), QStringLiteral("Operative Technique"));
}
