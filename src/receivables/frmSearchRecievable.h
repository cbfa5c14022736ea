#pragma once

// The receivable patient search: in-patients or out-patients who left the ward, found by last
// name, hospital number or admission number. Billed patients show blue, cash-basis ones red. A
// pick of an invoiced account is refused; an accepted pick leaves the numbers in
// app().ReceivableHospNum / ReceivableIDNum and hides the dialog. It stays loaded until the
// Receivable Update window unloads it, yet each opening starts as the first did: the keyboard
// in the last-name box, no list, and no patient picked until one is chosen in this opening.

#include "platform/widgets/window_model.h"

#include <QString>
#include <array>

class QEvent;
class QLabel;
class QLineEdit;
namespace widgets {
class ProgressBar;
}
class QPushButton;
class QRadioButton;

namespace widgets {
class FlexGrid;
}

namespace receivables {

class frmSearchRecievable : public widgets::Window
{
    Q_OBJECT
public:
    frmSearchRecievable();

    std::array<QRadioButton *, 2> optPatientType {}; // 0 In Patient, 1 Out Patient
    std::array<QLineEdit *, 3> txtSearch {}; // last name, hospital number, admission number
    QPushButton *Command1 = nullptr; // &Search
    QPushButton *Command2 = nullptr; // &Close
    widgets::FlexGrid *MSHFlexList = nullptr;
    widgets::ProgressBar *ProgressBar1 = nullptr;
    QLabel *lblMessage = nullptr;

    // Shows the search; true when a patient was picked in this opening (her numbers are then in
    // app().ReceivableHospNum / ReceivableIDNum), false when it was closed without one.
    static bool ask();

    // Whether "In Patient" is chosen (also while the dialog is hidden or not yet loaded).
    bool inPatientChosen() const;

    void SearchReceivablePatients();
    void pick();

protected:
    void onLoad() override;
    void onUnload(bool &cancel) override;
    void onKeyPress(int &keyAscii) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitPatientList();
    void ColorPatientRows();
    bool acceptAdmission();
    bool acceptVisit();
    void connectSearchBox(int index);

    bool m_picked = false; // a patient was picked in this opening
};

} // namespace receivables
