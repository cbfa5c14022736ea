#pragma once

#include "platform/widgets/window_model.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace widgets {
class FlexGrid;
class PictureButton;
} // namespace widgets

namespace core {

// Picks one station user: SelectedUserCode and SelectedUserName after it returns, both empty
// when it was closed without a pick.
class frmUser : public widgets::Window
{
    Q_OBJECT
public:
    frmUser();

    QLabel *lblTitle = nullptr;
    QLineEdit *txtEmployeeID = nullptr;
    widgets::PictureButton *cmdSearch = nullptr;
    QLineEdit *txtEmployee = nullptr;
    QGroupBox *fmeUsers = nullptr;
    widgets::FlexGrid *grdUsers = nullptr;
    widgets::PictureButton *cmdClose = nullptr;

protected:
    void onLoad() override;
    void onKeyPress(int &keyAscii) override;

private:
    void search();
    void pick();
};

} // namespace core
