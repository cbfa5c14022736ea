#pragma once

#include "platform/widgets/window_model.h"

#include <array>

class QLabel;

namespace widgets {
class FlexGrid;
}

namespace delivery {

// frmLaborComm's lblbutton links by index.
enum class LaborListButton { Print, Edit, Revoke, Close };

// "Mothers in Labor": the list that answers the main window's labour alert. Edit opens the
// labour dialog for the chosen mother; Revoke takes her labour record out of use.
class frmLaborComm : public widgets::Window
{
    Q_OBJECT
public:
    frmLaborComm();

    void LoadList();
    void lblbutton_Click(int index);

    QLabel *lblHeading0 = nullptr;
    widgets::FlexGrid *mshflexLabor = nullptr;
    std::array<QLabel *, 4> lblbutton {};

protected:
    void onLoad() override;

private:
    void edit();
    void revoke();
};

// Shows the list modeless, or brings it forward when it is already open.
void showLaborComm();

} // namespace delivery
