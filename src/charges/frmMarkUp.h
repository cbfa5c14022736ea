#pragma once

// "Mark-Up Entry": whether the item being charged carries an additional mark-up, and which.
// The answer is MarkUpValue (0 for none) and, under the new scheme (UseNewDRMarkUp), the
// operation: 1 multiply the price by 1 + the value, 2 add the value. Under the old scheme the
// types are the rows of STATION..tbMarkUp and the value is a factor.

#include "platform/widgets/window_model.h"

#include <QString>
#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

namespace widgets {
class FlexGrid;
}

namespace charges {

class frmMarkUp : public widgets::Window
{
    Q_OBJECT
public:
    frmMarkUp();

    struct Result
    {
        double value = 0; // 0: no mark-up
        std::int16_t operation = 0; // new scheme: 1 "*", 2 "+", 0 other
    };
    // Shows the dialog; also leaves the answer in app().MarkUpValue and MarkUpOperation (the
    // operation is kept as it was under the old scheme).
    static Result ask();

    std::array<QLabel *, 1> lblHeading {};
    QCheckBox *chkMarkup = nullptr;
    widgets::FlexGrid *mshFlexMarkUp = nullptr;
    QPushButton *cmdOption = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void onLoad() override;

private:
    void ok();
    void ticked(bool on);
};

} // namespace charges
