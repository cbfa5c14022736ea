#pragma once

// "Mark Up Settings": the mark-up types of the new scheme (STATION..tbDRMarkUp). Lists them,
// finds them by the beginning of their description, adds or changes one at a time. A type is
// never deleted, only made inactive. Modeless, opened from the main window's menu.

#include "platform/widgets/window_model.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace widgets {
class FlexGrid;
}

namespace charges {

class frmMarkupSettings : public widgets::Window
{
    Q_OBJECT
public:
    frmMarkupSettings();

    // Reloads the list from the table.
    void load_Normalvalues();

    QLineEdit *txtSearch = nullptr;
    QPushButton *tlbbtnSearch = nullptr;
    widgets::FlexGrid *grdListing = nullptr;
    QLineEdit *txtCode = nullptr;
    QLineEdit *txtMarkup = nullptr;
    std::array<QRadioButton *, 2> optMarkup {}; // 0 "*", 1 "+"
    QLineEdit *txtDesc = nullptr;
    QCheckBox *chkActive = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdExit = nullptr;

protected:
    void onLoad() override;

private:
    void buildControls();
    void search();
    bool showType(); // the current row's type in the editor; false when not found
    void add();
    void edit();
    void save();
    void close();
    void setEditing(bool editing);
    void clearOptions();
};

// The main window's mnuMarkUp seam.
void showMarkupSettings();

} // namespace charges
