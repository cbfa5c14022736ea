#pragma once

// The charge-slip counter dialog: an authorised user sets the station's next charge-slip number
// by hand. The number typed is moved past every number already used as a charge-slip reference,
// stored in the counter row and reported. The main window opens it after its own validation.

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

    // Probes the typed number ("C" + n + "D"), advances it past every used reference, stores it
    // in the counter row (one transaction) and reports it. The dialog stays open.
    void SaveChargeSlipNumber();

protected:
    void onLoad() override;
    void onKeyPress(int &keyAscii) override;

private:
    void buildControls();
    void showCounter();
    void saveAndClose();
    void numberBoxKeyPress(int &keyAscii);
};

} // namespace charges
