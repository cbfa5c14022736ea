#pragma once

#include "platform/widgets/entry_guard.h"
#include "platform/widgets/window_model.h"

#include <QDateTime>
#include <array>

class QLineEdit;
class QPushButton;

namespace widgets {
class TabControl;
class TimePicker;
} // namespace widgets

namespace workspace {
class frmFinal;
}

namespace delivery {

// frmDischargeMenu's cmdTransfer buttons by index.
enum class TransferButton { SaveNewRoom, Cancel };

// Moves the workspace's patient to another room: at once through the admission's room-transfer
// procedure, or, while the station is set to send notices instead, as a transfer request. Either
// way the dialog then closes the workspace and the user is back at the patient list.
class frmDischargeMenu : public widgets::Window
{
    Q_OBJECT
public:
    frmDischargeMenu();

    // The rate of the room validated last in this dialog during the run; not reset on load.
    static double RoomRate;

    // The server's date with the picked time of day (to the second).
    static QDateTime transferTime(const QDateTime &server, const QTime &picked);

    // Validates the typed room; true when it exists (the box then holds its room id).
    bool txtNewRoom_Validate();
    void cmdTransfer_Click(int index);

    widgets::TabControl *SSTab1 = nullptr;
    QLineEdit *txtOldRoom = nullptr;
    QLineEdit *txtOldStation = nullptr;
    QLineEdit *txtNewRoom = nullptr;
    QLineEdit *txtNewStation = nullptr;
    widgets::TimePicker *dtpTimeTransfer = nullptr;
    std::array<QPushButton *, 2> cmdTransfer {};

protected:
    void onLoad() override;
    void onKeyPress(int &keyAscii) override;
    // Cancel, Escape: a typed room or time is asked about, as in the other entry windows.
    bool confirmLeave() override { return m_entries.confirmLeave(); }

private:
    void buildControls();
    void connectControls();
    void transfer();
    bool transferAllowed(workspace::frmFinal &w, const QString &newRoom);
    // Reads the server clock; a picked time after it is refused (said so, focus on the picker).
    bool transferTimeAccepted();
    bool writeTransfer(const QString &idNum, const QString &patientType, const QString &newRoom,
                       const QString &user);
    void closeWithWorkspace();

    widgets::EntryGuard m_entries {this};
};

// Shows the dialog modally over the workspace (the workspace's Room Transfer button).
void showDischargeMenu();

} // namespace delivery
