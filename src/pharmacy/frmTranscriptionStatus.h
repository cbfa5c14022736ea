#pragma once

// The status of the open patient's transcription notes: a list from
// STATION..sp_Nurse_TranscriptionStatus, where a note neither revoked nor processed by the
// pharmacy is revoked (double-click or "&Revoke").

#include "platform/widgets/window_model.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace widgets {
class FlexGrid;
}

namespace pharmacy {

// frmTranscriptionStatus's cmdOption buttons by index.
enum class TranscriptionStatusOption { Revoke, Exit };

class frmTranscriptionStatus : public widgets::Window
{
    Q_OBJECT
public:
    frmTranscriptionStatus();

    QGroupBox *Frame1 = nullptr;
    widgets::FlexGrid *MSHFlexAssess = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *lblMessage = nullptr;
    // 0 Revoke, 1 Exit.
    std::array<QPushButton *, 2> cmdOption {};

    void cmdOption_Click(int index);

protected:
    void onLoad() override;

private:
    void loadList();
    void revoke();
};

} // namespace pharmacy
