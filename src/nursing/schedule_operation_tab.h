#pragma once

#include <QDateTime>
#include <QWidget>
#include <array>

class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace widgets {
class DatePicker;
class MonthCalendar;
class Schedule;
} // namespace widgets

namespace workspace {
class frmFinal;
}

namespace nursing {

// The operation schedule tab's cmdSaveSchedule buttons by index.
enum class ScheduleButton { Save, Exit, HideDetails };

// The workspace's Schedule Operation tab: one day of the operating rooms' bookings (read-only)
// and the request that asks the operating room for an operation of the workspace's patient.
class ScheduleOperationTab : public QWidget
{
    Q_OBJECT
public:
    ScheduleOperationTab(workspace::frmFinal &workspace, QWidget *page);

    // Rooms and the day layout; failures leave the view as it was.
    void LoadORRooms();
    void ResetScheduleEntry();
    void LoadORSchedule();
    // The workspace's load: the calendar shows the server's day.
    void setScheduleDate(const QDateTime &when);

    void MonthView1_DateClick(const QDate &day);
    void cmdProcedure_Click() { searchProcedure(); }
    void Command1_Click() { searchDoctor(txtSurgeon, false); }
    void Command2_Click() { searchDoctor(txtAnesthesiologist, false); }
    void Schedule1_Activated(int &value);
    void cmdSaveSchedule_Click(int index); // 0 Save, 1 Exit, 2 hide the details

    widgets::DatePicker *dtpSchedule0 = nullptr;
    QComboBox *cboStartTime = nullptr;
    // Index 1 the name, index 0 the code.
    std::array<QLineEdit *, 2> txtOperation {};
    std::array<QLineEdit *, 2> txtSurgeon {};
    std::array<QLineEdit *, 2> txtAnesthesiologist {};
    QLineEdit *txtScheduleRemarks = nullptr;
    QPushButton *cmdProcedure = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    std::array<QPushButton *, 3> cmdSaveSchedule {};
    widgets::MonthCalendar *MonthView1 = nullptr;
    widgets::Schedule *Schedule1 = nullptr;
    QFrame *pictSchedule = nullptr;
    QLineEdit *txtScheduleRoom2 = nullptr;
    // "Starting Time" 2, "Length/Duration" 3, "Schedule Date" 5; "Details" is txtDuration4.
    std::array<QLineEdit *, 6> txtDuration {};
    QPlainTextEdit *txtDuration4 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildEntry();
    QWidget *buildDetails();
    void searchProcedure();
    void searchDoctor(const std::array<QLineEdit *, 2> &boxes, bool byEnter);
    void clearNamesAndCodes();
    void save();
    bool saveRefused();
    // The start time read (shown in the list's form), invalid when it is no time of day.
    QTime takeStartTime();
    // Leaving the start time: one that is no time of day is refused with the time boxes' message
    // and keeps the keyboard.
    bool startTimeTaken();
    void keyboardToStartTime();
    // The requested start, or an invalid one when the start time is no time of day.
    QDateTime requestedStart();
    QString startText() const;

    workspace::frmFinal &m_workspace;
};

} // namespace nursing
