/*
 * Lets the nurse view one day of operating room bookings and send a request to schedule an
 * operation for the workspace's patient. A click on a day of the current month resets the request
 * and reloads that day's bookings, while the request carries its own date and start time. Searches
 * fill a name box and its code box together, and the save depends on the codes. The save runs its
 * refusals first, then writes inside a transaction, and clears the entry only after success. The
 * server's clock, kept in the application state, sets the allowed dates, the proposed start and
 * the test for a start already past.
 */
#include "nursing/schedule_operation_tab.h"

#include "components/code_search.h"
#include "components/column_limits.h"
#include "components/key_press.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/field_text.h"
#include "core/guarded.h"
#include "nursing/nursing_common.h"
#include "platform/data/connection.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/length_limit.h"
#include "platform/widgets/month_calendar.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/schedule.h"
#include "platform/widgets/window_model.h"
#include "platform/widgets/window_parts.h"
#include "workspace/frmFinal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace nursing {

namespace {

const QString notification = QStringLiteral("Notification");

// Makes a named line edit; the code boxes pass readOnly as true, so a code gets in through a
// search and not by typing.
QLineEdit *box(const QString &name, QWidget *parent, bool readOnly = false)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(readOnly);
    return b;
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// The component may be absent: both searches test the pointer for null and then do nothing.
components::CodeFinderLib::clsCodeSearch *codeSearch()
{
    return core::app().CodeSearch.get<components::CodeFinderLib::clsCodeSearch>();
}

// The list's form of a start time ("2:00:00 PM"), in which the server reads it.
QString startTimeText(const QTime &time)
{
    // With AP the hour runs from 1 to 12, so midnight gives "12:00:00 AM" and 23:30 gives
    // "11:30:00 PM". Every text compared with or put in the start time box goes through here.
    return time.toString(QStringLiteral("h:mm:ss AP"));
}

} // namespace

// Builds the widgets first and connects them last, because buildEntry and buildDetails create the
// buttons and boxes that the connections use. No bookings are read here; LoadORRooms and
// LoadORSchedule do that.
ScheduleOperationTab::ScheduleOperationTab(workspace::frmFinal &workspace, QWidget *page)
    : QWidget(page), m_workspace(workspace)
{
    setObjectName(QStringLiteral("ScheduleOperationTab"));
    MonthView1 = new widgets::MonthCalendar(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    auto *frame12 = new QGroupBox(this);
    Schedule1 = new widgets::Schedule(frame12);
    Schedule1->setObjectName(QStringLiteral("Schedule1"));
    // A starting value only: LoadORRooms replaces it when the layout table has a row.
    Schedule1->setScheduleIncrement(6);
    Schedule1->setFont(QFont(QStringLiteral("Courier New")));
    widgets::LayoutBuilder frameLayout = widgets::LayoutBuilder::within(frame12);
    frameLayout.add(Schedule1);
    frameLayout.add(buildDetails());

    widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(this).columns();
    widgets::LayoutBuilder left = layout.column();
    left.add(buildEntry());
    left.add(MonthView1);
    left.stretch();
    layout.fill(frame12);
    // A page the workspace laid out already takes the tab into its own layout.
    if (QLayout *pageLayout = page->layout())
        pageLayout->addWidget(this);
    else
        widgets::LayoutBuilder::within(page).add(this);

    connect(MonthView1, &widgets::MonthCalendar::dateClick, this,
            [this](const QDate &day) { MonthView1_DateClick(day); });
    // The value comes by reference, so Schedule1_Activated can hand the same variable on to the
    // view's default handling.
    connect(Schedule1, &widgets::Schedule::activated, this,
            [this](int &value) { Schedule1_Activated(value); });
    connect(cmdProcedure, &QPushButton::clicked, this, [this] { cmdProcedure_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // The index is captured by value, since i is gone by the time a button is clicked.
    for (int i = 0; i < 3; ++i)
        connect(cmdSaveSchedule[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { cmdSaveSchedule_Click(i); });
    // The procedure box needs only Enter handled. The two doctor boxes need every typed character
    // converted as well, so they go through eventFilter instead.
    widgets::onEnter(txtOperation[1], [this] { searchProcedure(); });
    txtSurgeon[1]->installEventFilter(this);
    txtAnesthesiologist[1]->installEventFilter(this);
}

// Creates the request form. In each pair of boxes index 0 is the read-only code and index 1 the
// name the nurse types; the save and the searches rely on that order.
QWidget *ScheduleOperationTab::buildEntry()
{
    auto *fraSchedule = new QGroupBox(QStringLiteral("Request for Operation Schedule"), this);
    fraSchedule->setObjectName(QStringLiteral("fraSchedule"));
    dtpSchedule0 = new widgets::DatePicker(fraSchedule);
    dtpSchedule0->setObjectName(QStringLiteral("dtpSchedule0"));
    cboStartTime = new QComboBox(fraSchedule);
    cboStartTime->setObjectName(QStringLiteral("cboStartTime"));
    cboStartTime->setEditable(true);
    // The list offers 1:00:00 AM to 11:00:00 PM. Midnight is not in it, but the box is editable,
    // so it can be typed, and ResetScheduleEntry sets it as text after 11 PM.
    for (int hour = 1; hour < 24; ++hour)
        cboStartTime->addItem(startTimeText(QTime(hour, 0)));
    // A start time typed is read when the box is left, as every time box reads one; one that is
    // no time of day ("23307:00:00 PM", typed after Home) is refused there and stays, selected.
    connect(cboStartTime->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { takeStartTime(); });
    // Setting cancel refuses to let the keyboard leave the box; editingFinished above only
    // rewrites a readable time and refuses nothing.
    connect(widgets::ControlEvents::of(cboStartTime), &widgets::ControlEvents::validate, this,
            [this](bool &cancel) { cancel = !startTimeTaken(); });
    for (int i = 0; i < 2; ++i) {
        txtOperation[std::size_t(i)]
            = box(QStringLiteral("txtOperation%1").arg(i), fraSchedule, i == 0);
        txtSurgeon[std::size_t(i)]
            = box(QStringLiteral("txtSurgeon%1").arg(i), fraSchedule, i == 0);
        txtAnesthesiologist[std::size_t(i)]
            = box(QStringLiteral("txtAnesthesiologist%1").arg(i), fraSchedule, i == 0);
    }
    txtScheduleRemarks = box(QStringLiteral("txtScheduleRemarks"), fraSchedule);
    // Remarks and procedure name go to the server as parameters of their own, so both boxes are
    // held to their columns. A doctor's name travels only inside the details text, with the code
    // as the parameter.
    components::limitToColumn(txtScheduleRemarks,
                              QStringLiteral("SCHEDULE..tbORScheduleRequest.Remarks"));
    components::limitToColumn(txtOperation[1],
                              QStringLiteral("SCHEDULE..tbORScheduleRequest.ProcedureName"));
    cmdProcedure = button(QStringLiteral("..."), QStringLiteral("cmdProcedure"), fraSchedule);
    Command1 = button(QStringLiteral("..."), QStringLiteral("Command1"), fraSchedule);
    Command2 = button(QStringLiteral("..."), QStringLiteral("Command2"), fraSchedule);
    cmdSaveSchedule[0]
        = button(QStringLiteral("Save"), QStringLiteral("cmdSaveSchedule0"), fraSchedule);
    cmdSaveSchedule[1]
        = button(QStringLiteral("Exit"), QStringLiteral("cmdSaveSchedule1"), fraSchedule);

    // A procedure's and a doctor's name show whole, as long as the station's longest.
    widgets::keepWidth(txtOperation[1], widgets::nameBoxWidth);
    widgets::keepWidth(txtSurgeon[1], widgets::doctorBoxWidth);
    widgets::keepWidth(txtAnesthesiologist[1], widgets::doctorBoxWidth);
    // Puts name, search button and code on one row. The name takes the spare width and the code is
    // capped at 80 pixels, so a long name is not squeezed by its code.
    auto withSearch = [fraSchedule](QLineEdit *name, QLineEdit *code, QPushButton *search) {
        auto *row = new QWidget(fraSchedule);
        widgets::LayoutBuilder line = widgets::LayoutBuilder(row, 0).columns();
        line.fill(name);
        line.add(search);
        line.add(code);
        code->setMaximumWidth(80);
        return row;
    };
    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(fraSchedule);
    form.field(QStringLiteral("Schedule Date:"), dtpSchedule0);
    form.field(QStringLiteral("Starting Time :"), cboStartTime);
    form.field(QStringLiteral("Procedure:"),
               withSearch(txtOperation[1], txtOperation[0], cmdProcedure));
    form.field(QStringLiteral("Surgeon"), withSearch(txtSurgeon[1], txtSurgeon[0], Command1));
    form.field(QStringLiteral("Anesthesiologist"),
               withSearch(txtAnesthesiologist[1], txtAnesthesiologist[0], Command2));
    form.field(QStringLiteral("Remarks"), txtScheduleRemarks);
    widgets::LayoutBuilder buttons = form.fieldColumnsAcross();
    buttons.stretch();
    buttons.add(cmdSaveSchedule[0]);
    buttons.add(cmdSaveSchedule[1]);
    return fraSchedule;
}

// Builds the read-only panel for one booking. It starts hidden; Schedule1_Activated fills and
// shows it, and its own Exit button hides it again.
QWidget *ScheduleOperationTab::buildDetails()
{
    pictSchedule = new QFrame(this);
    pictSchedule->setObjectName(QStringLiteral("pictSchedule"));
    pictSchedule->setFrameShape(QFrame::Box);
    txtScheduleRoom2 = box(QStringLiteral("txtScheduleRoom2"), pictSchedule, true);
    // Only 2, 3 and 5 are created. The other entries of txtDuration stay null, so a loop over the
    // whole array must test each pointer.
    for (int i : {2, 3, 5})
        txtDuration[std::size_t(i)]
            = box(QStringLiteral("txtDuration%1").arg(i), pictSchedule, true);
    txtDuration4 = new QPlainTextEdit(pictSchedule);
    txtDuration4->setObjectName(QStringLiteral("txtDuration4"));
    txtDuration4->setReadOnly(true);
    cmdSaveSchedule[2]
        = button(QStringLiteral("Exit"), QStringLiteral("cmdSaveSchedule2"), pictSchedule);
    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(pictSchedule);
    form.fieldAcross(new QLabel(QStringLiteral("Scheduled Details"), pictSchedule));
    form.field(QStringLiteral("Room"), txtScheduleRoom2);
    form.field(QStringLiteral("Schedule Date"), txtDuration[5]);
    form.field(QStringLiteral("Starting Time"), txtDuration[2]);
    form.field(QStringLiteral("Length/Duration"), txtDuration[3]);
    form.field(QStringLiteral("Details"), txtDuration4);
    form.fieldAcross(cmdSaveSchedule[2]);
    pictSchedule->hide();
    return pictSchedule;
}

// --- rooms and bookings ------------------------------------------------------------------------

void ScheduleOperationTab::LoadORRooms()
{
    try {
        data::Recordset rooms = core::db().call(QStringLiteral("SCHEDULE..sp_List_ORRooms"));
        // Cleared only after the call has returned, so a failed call leaves the rooms already
        // shown.
        Schedule1->clearRooms();
        for (; !rooms.eof(); rooms.moveNext())
            Schedule1->addRoom(rooms.text(QStringLiteral("Room Name")));
        const data::Recordset layout
            = core::db().open(QStringLiteral("Select * from SCHEDULE..tbORApplication"));
        // Without a layout row the new rooms stay and the view keeps its present day start, length
        // and increment.
        if (layout.eof())
            return;
        Schedule1->setDayStartTime(core::fieldDateTime(layout.field(QStringLiteral("StartTime"))));
        Schedule1->setDayLength(layout.field(QStringLiteral("DayLength")).toInt());
        Schedule1->setScheduleIncrement(layout.field(QStringLiteral("ScheduleIncrement")).toInt());
    } catch (const std::exception &) {
        // The view keeps the rooms and layout it has; the bookings still load.
    }
}

// Prepares an empty request and reloads the bookings. It runs after a click on a calendar day and
// after a successful save, so whatever was typed in the request is dropped in both cases.
void ScheduleOperationTab::ResetScheduleEntry()
{
    // This is the server time as last stored, not read anew; saveRefused fetches it again before
    // it judges the start.
    const QDateTime now = core::app().ServerDateTime;
    // The range covers today and the six days after it. It is set before the value, so the
    // proposed start, which is tomorrow at the latest, falls inside it.
    dtpSchedule0->setMinDate(now.date());
    dtpSchedule0->setMaxDate(now.date().addDays(6));
    // The next whole hour: the current one has begun, so the save would refuse it. After 11 PM
    // that is midnight of the next day.
    const QDateTime start = QDateTime(now.date(), QTime(now.time().hour(), 0)).addSecs(3600);
    // At 14:25 the start is 14:00 plus 3600 seconds, shown as "3:00:00 PM" today. At 23:10 it is
    // 0:00 of the next day, so date and time must both be taken from start and not from now.
    dtpSchedule0->setValue(start.date());
    cboStartTime->setEditText(startTimeText(start.time()));
    txtScheduleRemarks->clear();
    // Loads the day selected in the calendar, which can differ from the request's date set above.
    LoadORSchedule();
    clearNamesAndCodes();
}

// Shows the bookings of the calendar's day. The old ones are cleared before the call, so a failed
// read leaves an empty view and not another day's bookings under the new date.
void ScheduleOperationTab::LoadORSchedule()
{
    Schedule1->clearBookings();
    const QDate day = MonthView1->value();
    core::guarded(this, [&] {
        data::Recordset rs = core::db().call(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE"),
                                             {day.toString(QStringLiteral("MM/dd/yyyy "))});
        // The description becomes the booking's text, which Schedule1_Activated shows as the
        // details and uses to tell a booking from an empty place.
        for (; !rs.eof(); rs.moveNext())
            Schedule1->addBooking(QString(), day,
                                  core::fieldText(rs.field(QStringLiteral("RoomName"))),
                                  core::fieldDateTime(rs.field(QStringLiteral("StartTime"))),
                                  rs.field(QStringLiteral("Length")).toInt(),
                                  core::fieldText(rs.field(QStringLiteral("Description"))),
                                  core::fieldText(rs.field(QStringLiteral("CategoryName"))));
    });
}

// Moves the calendar and calls neither LoadORSchedule nor ResetScheduleEntry itself; a caller that
// wants that day's bookings has to load them.
void ScheduleOperationTab::setScheduleDate(const QDateTime &when)
{
    MonthView1->setValue(when.date());
}

void ScheduleOperationTab::MonthView1_DateClick(const QDate &day)
{
    const QDate today = core::app().ServerDateTime.date();
    // Counting months from year and month together keeps the comparison right across a year's end:
    // December gives year * 12 + 12 and the next January (year + 1) * 12 + 1, which is exactly one
    // more. Month numbers alone would put January before December.
    const int clicked = day.year() * 12 + day.month();
    const int current = today.year() * 12 + today.month();
    // A day outside the current month is refused and the calendar goes back to today. The return
    // comes before ResetScheduleEntry, so the request being typed is kept.
    if (clicked != current) {
        widgets::msgBox(clicked < current ? QStringLiteral("Can't view last month's schedule.")
                                          : QStringLiteral("Can't view next month's schedule."),
                        widgets::vbInformation, notification);
        MonthView1->setValue(today);
        return;
    }
    ResetScheduleEntry();
}

void ScheduleOperationTab::Schedule1_Activated(int &value)
{
    const widgets::ScheduleBooking booking = Schedule1->currentBooking();
    // No text means there is no booking to describe, so the view's own handling takes over and the
    // details panel is left as it is.
    if (booking.text.isEmpty()) {
        Schedule1->defaultActivation(value);
        return;
    }
    txtScheduleRoom2->setText(booking.room);
    txtDuration[5]->setText(booking.day.toString(QStringLiteral("MM/dd/yyyy")));
    txtDuration[2]->setText(booking.start.time().toString(QStringLiteral("h:mm:ss AP")));
    txtDuration[3]->setText(QString::number(booking.length));
    txtDuration4->setPlainText(booking.text);
    pictSchedule->show();
}

// --- searches ----------------------------------------------------------------------------------

bool ScheduleOperationTab::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the surgeon and anesthesiologist name boxes alone, so a watched box that
    // is not the surgeon's is the anesthesiologist's.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool surgeon = watched == txtSurgeon[1];
    // Return and the keypad's Enter both start the search. The event is consumed, and searchDoctor
    // moves the focus itself when a doctor is picked.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        searchDoctor(surgeon ? txtSurgeon : txtAnesthesiologist, true);
        return true;
    }
    const QString text = key->text();
    auto *filter = core::app().KeyPressHelper.get<components::KeyAssistLib::KeyPress>();
    // Keys without text, such as the arrows, and control characters below 32, such as Backspace
    // (8), go to the box untouched. So does everything when the helper is absent.
    if (text.size() != 1 || text.at(0).unicode() < 32 || !filter)
        return QWidget::eventFilter(watched, event);
    // The helper gives the character to enter in place of the typed one; 0 drops the key. insert
    // works at the cursor and replaces a selection, as normal typing does.
    const int code = filter->AllUppers(text.at(0).unicode());
    if (code != 0)
        static_cast<QLineEdit *>(watched)->insert(QString(QChar(code)));
    // The character is already in the box or was dropped. Passing the event on would let the box
    // enter the typed one too.
    return true;
}

// Looks up the typed text and, on a pick, replaces it with the listed name and fills in the code.
// Without a pick both boxes stay as they were.
void ScheduleOperationTab::searchProcedure()
{
    auto *search = codeSearch();
    if (!search)
        return;
    // Set before each search, because the search object is shared through the application state
    // and this property belongs to it, not to the call.
    search->OtherSectionID = QStringLiteral("OR");
    if (!search->SearchListing(txtOperation[1]->text(), 21)) {
        // A list closed without a pick is the nurse's own choice; an empty one is told.
        if (search->ListedNothing)
            widgets::msgBox(QStringLiteral("Sorry, no match for code or description was found."),
                            widgets::vbInformation, notification);
        return;
    }
    txtOperation[0]->setText(search->OtherRevenueRecord.ResultCode);
    txtOperation[1]->setText(search->OtherRevenueRecord.OtherRevenue);
}

// Serves both doctors: the caller passes the pair of boxes to fill. byEnter is true only from
// eventFilter; after a click on a search button the focus is not moved on. A search without a
// result changes nothing and shows no message here.
void ScheduleOperationTab::searchDoctor(const std::array<QLineEdit *, 2> &boxes, bool byEnter)
{
    auto *search = codeSearch();
    if (!search || !search->SearchListing(boxes[1]->text(), 1))
        return;
    boxes[0]->setText(search->DoctorRecord.ResultCode);
    // The parts are trimmed before joining, so padded fields still read "Lastname, FirstName".
    boxes[1]->setText(search->DoctorRecord.Lastname.trimmed() + QStringLiteral(", ")
                      + search->DoctorRecord.FirstName.trimmed());
    if (byEnter)
        focusNext(boxes[1]);
}

void ScheduleOperationTab::clearNamesAndCodes()
{
    // The list holds copies of the three arrays, but their elements are pointers, so the boxes
    // themselves are cleared.
    for (const auto &boxes : {txtOperation, txtSurgeon, txtAnesthesiologist})
        for (QLineEdit *b : boxes)
            b->clear();
}

// --- the save ----------------------------------------------------------------------------------

void ScheduleOperationTab::cmdSaveSchedule_Click(int index)
{
    // The button's index is read as a ScheduleButton; an index that is neither Save nor Exit hides
    // the details panel.
    if (ScheduleButton(index) == ScheduleButton::Save)
        save();
    else if (ScheduleButton(index) == ScheduleButton::Exit)
        m_workspace.cmdExit_Click();
    else
        pictSchedule->hide();
}

// Joins date and time for the server; the blank at the end of the date pattern separates the two.
// The time is taken as it stands in the box, so takeStartTime must have run first. In the save,
// requestedStart sees to that.
QString ScheduleOperationTab::startText() const
{
    return dtpSchedule0->value().date().toString(QStringLiteral("MM/dd/yyyy "))
        + cboStartTime->currentText();
}

// A start time is read as the time boxes read a typed time ("2330", "11:30 pm", "1130PM"). A
// time read shows in the list's form, and goes to the server so: typed as "2330" it would reach
// the server in a form it cannot read. A text that is no time of day stays as typed.
QTime ScheduleOperationTab::takeStartTime()
{
    // Typing "2330" gives 23:30 and the box then shows "11:30:00 PM". Reading that text again
    // gives the same time and changes nothing, so leaving the box and saving may each call this.
    const QTime time = widgets::readTypedTime(cboStartTime->currentText());
    if (time.isValid() && cboStartTime->currentText() != startTimeText(time))
        cboStartTime->setEditText(startTimeText(time));
    return time;
}

// Returns whether the keyboard may leave the box. The validate handler inverts the answer into its
// cancel flag.
bool ScheduleOperationTab::startTimeTaken()
{
    if (takeStartTime().isValid())
        return true;
    widgets::notify(QStringLiteral("Type a time such as 11:15 PM."));
    keyboardToStartTime();
    return false;
}

void ScheduleOperationTab::keyboardToStartTime()
{
    cboStartTime->setFocus();
    cboStartTime->lineEdit()->selectAll(); // the next keys type the time anew
}

QDateTime ScheduleOperationTab::requestedStart()
{
    const QTime time = takeStartTime();
    // An unreadable time gives an invalid QDateTime, which saveRefused tests before it compares.
    return time.isValid() ? QDateTime(dtpSchedule0->value().date(), time) : QDateTime();
}

// The refusals before anything is written; true when the save stops.
bool ScheduleOperationTab::saveRefused()
{
    // The clearance is tested first, so the nurse is not asked to complete a request that would be
    // refused anyway. save repeats the test inside its transaction.
    if (core::RefuseWhenDepartmentCleared(m_workspace.header().idNum, QStringLiteral("OR"),
                                          QString(), core::ClearedAction::ORSchedule))
        return true;
    // The codes are tested, not the names: a name typed without a pick from the search has no code
    // and is refused. An anesthesiologist is not required.
    if (txtOperation[0]->text().isEmpty() || txtSurgeon[0]->text().isEmpty()) {
        widgets::msgBox(QStringLiteral("Can't Save Incomplete Data! Please enter procedure and "
                                       "assigned surgeon."),
                        widgets::vbOKOnly);
        return true;
    }
    // The stored time may date from when the form was reset, so it is fetched again just before
    // the comparison.
    const data::Recordset now = core::db().call(QStringLiteral("SCHEDULE..sp_Get_TransactionDate"));
    core::app().ServerDateTime = core::fieldDateTime(now.field(QStringLiteral("Tdate")));
    // A start that is no time of day cannot be later than now either.
    const QDateTime start = requestedStart();
    // A start equal to the server's time is refused too. With the server at 14:25, "2:00:00 PM"
    // today is refused and "3:00:00 PM" passes.
    if (!start.isValid() || start <= core::app().ServerDateTime) {
        widgets::msgBox(QStringLiteral("Invalid Time of Operation"), widgets::vbCritical,
                        notification);
        // The time is what the nurse mends next: an "X" typed after the answer went to Save.
        keyboardToStartTime();
        return true;
    }
    // The user is asked last, once the entry itself has passed every other test; a failed
    // validation stops the save like any other refusal.
    return !validateUser();
}

void ScheduleOperationTab::save()
{
    // The lambda gives false for a refusal, and guardedOr gives false for an exception. Either way
    // the code after it returns early and the typed request stays for another try.
    const bool saved = core::guardedOr(this, false, [&] {
        if (saveRefused())
            return false;
        // Read only after saveRefused, which has put the start time into the list's form.
        const QString start = startText();
        const QString details = QStringLiteral("Patient Name :") + m_workspace.header().patientName
            + QStringLiteral(" Procedure :") + txtOperation[1]->text() + QStringLiteral(" Surgeon:")
            + txtSurgeon[1]->text() + QStringLiteral(" Anesthesiologist :")
            + txtAnesthesiologist[1]->text() + QLatin1Char(' ');
        // The values are positional, so their order must match the procedure's parameters. These
        // are the first eleven; the start is passed as both the first and the third.
        data::Params values {start,
                             details,
                             start,
                             m_workspace.header().idNum,
                             core::app().ValidatedUserID,
                             txtOperation[0]->text(),
                             txtSurgeon[0]->text(),
                             txtAnesthesiologist[0]->text(),
                             m_workspace.header().hospNum,
                             core::app().StationCode,
                             txtScheduleRemarks->text()};
        // Fills positions 12 to 25 with 14 nulls, so that the procedure name appended next lands
        // in position 26.
        for (int i = 12; i <= 25; ++i)
            values.append(QVariant());
        values.append(txtOperation[1]->text());
        try {
            // The transaction lives inside the try block, so it has ended before the catch block
            // shows its message and is not held open while the nurse reads it.
            data::Transaction transaction(core::db());
            // The operating room may have cleared the patient while the validation was open.
            core::RequireNotCleared(m_workspace.header().idNum, QStringLiteral("OR"), QString(),
                                    core::ClearedAction::ORSchedule);
            core::db().call(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"), values);
            transaction.commit();
        } catch (const core::PostRefused &refusal) {
            refusal.show(); // once the transaction has rolled back
            return false;
        }
        return true;
    });
    if (!saved)
        return;
    widgets::msgBox(QStringLiteral("Schedule Data Successfully Saved!"), widgets::vbInformation,
                    notification);
    // Also reloads the calendar day's bookings and proposes a new start from the server time
    // fetched during the save.
    ResetScheduleEntry();
    clearNamesAndCodes();
    txtScheduleRemarks->clear();
}

} // namespace nursing
