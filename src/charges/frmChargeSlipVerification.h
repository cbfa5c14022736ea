#pragma once

// The charge-slip counter dialog: an authorised user sets the station's next charge-slip number
// by hand. The box takes digits only, as many as a slip number's column holds; Enter or Save
// stores the number in the counter row and reports it, unless a slip at or above it is already
// posted (the next slips would collide with printed ones). The main window opens it after its
// own validation.

#include "platform/widgets/window_model.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace charges {

class frmChargeSlipVerification : public widgets::Window
{
    Q_OBJECT
public:
    frmChargeSlipVerification();

    QLabel *lblheading = nullptr;
    QToolButton *imgLegend = nullptr; // "Exit"
    std::array<QLabel *, 2> lblInfo {}; // "Charge Slip #", "Nurse Station"
    QLineEdit *txtChargeSlip = nullptr;
    std::array<QLabel *, 2> lblStation {}; // station code and name
    std::array<QPushButton *, 2> lblExit {}; // 0 "Close", 1 "Save"

    // Stores the typed number in the counter row and reports it (one transaction), unless it is
    // no number of digits, longer than a slip number's column holds, or at or below the highest
    // number already used, which it refuses. True when stored. The dialog stays open.
    bool SaveChargeSlipNumber();

protected:
    void onLoad() override;
    void onKeyPress(int &keyAscii) override;

private:
    void buildControls();
    void showCounter();
    void saveAndClose();
    void numberBoxKeyPress(int &keyAscii);
    void tooManyDigits(int maxDigits);
};

} // namespace charges
