#pragma once

#include "platform/widgets/window_model.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace core {

// Asks for the station's stock location and prints its stock monitoring report in the modal
// viewer; closes itself once the viewer is closed.
class frmStockMonitoring : public widgets::Window
{
    Q_OBJECT
public:
    frmStockMonitoring();

    QLabel *Label1 = nullptr;
    QRadioButton *optLocations[2] = {};
    QPushButton *cmdBtn[2] = {};

protected:
    void onLoad() override;

private:
    void cmdBtnClick(int index);
    void viewReport();
};

} // namespace core
