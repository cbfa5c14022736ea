#pragma once

#include "platform/widgets/window_parts.h"

#include <optional>

class QGroupBox;
class QLineEdit;

namespace widgets {
class FlexGrid;
class PictureButton;
} // namespace widgets

namespace core {

// Picks one station user. ask() hands the pick back and also leaves it in SelectedUserCode and
// SelectedUserName (both empty when the window was closed without a pick).
class frmUser : public widgets::TitledDialog
{
    Q_OBJECT
public:
    struct Result
    {
        QString code;
        QString name;
    };
    // Shows the window modally; no value when it was closed without a pick.
    static std::optional<Result> ask();

    frmUser();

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
    void buildControls();
    void search();
    void pick();
};

} // namespace core
