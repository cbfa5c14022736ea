#pragma once

// The professional fees of one doctor, to pick one from. The caller names the doctor, asks
// SearchRecord whether there is any fee line, and only then shows the list; a double-click or
// Enter picks the current line, Esc closes it without a pick.

#include "platform/widgets/window_model.h"

#include <QString>
#include <optional>

class QGroupBox;
class QLabel;

namespace widgets {
class FlexGrid;
}

namespace charges {

class frmDoctorsFee : public widgets::Window
{
    Q_OBJECT
public:
    frmDoctorsFee();

    // Kept in the object from its first use to the end of the process.
    QString DoctorCode;
    QString DoctorName;
    double SelectedDoctorFee = 0;

    // True when the doctor has an active fee line above 0. Needs no showing.
    bool SearchRecord() const;
    // Shows the list of DoctorCode modally: the amount picked, no value when closed with Esc.
    static std::optional<double> ask();

    QLabel *lblDoctor = nullptr;
    widgets::FlexGrid *mshFlexDoctorsFee = nullptr;
    QGroupBox *fraMessage = nullptr;
    QLabel *lblMessage = nullptr;

protected:
    void onLoad() override;
    void onKeyDown(int &keyCode, Qt::KeyboardModifiers shift) override;

private:
    void LoadDoctorFees();
    void pick();

    bool m_picked = false;
};

} // namespace charges
