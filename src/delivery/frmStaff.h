#pragma once

#include "platform/widgets/window_model.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class FlexGrid;
class PictureButton;
} // namespace widgets

namespace delivery {

// Picks one member of the station's staff (department "82") by last name, narrowing the list
// as the user types. The pick goes to SelectedStaffCode and SelectedStaffName; both are empty
// after the picker closed without one.
class frmStaff : public widgets::Window
{
    Q_OBJECT
public:
    frmStaff();

    // The text the search starts with; kept by the dialog object between openings.
    QString SearchKey;

    // The search statement for a typed text: every staff member for an empty text, else those
    // whose last name begins with the trimmed text (a bound pattern, its wildcards escaped).
    static QString searchStatement(const QString &text, QVariantList &params);

    // Runs the search for the text of Text1 and binds the result to the grid.
    void search();

    QLabel *lblTitle = nullptr;
    QLabel *lblSTitle = nullptr;
    QLabel *lblHead = nullptr;
    QLineEdit *Text1 = nullptr;
    widgets::PictureButton *cmdConnect = nullptr;
    QGroupBox *Frame1 = nullptr;
    widgets::FlexGrid *MSHFlexGrid1 = nullptr;
    QLabel *lblHelpTip = nullptr;
    QPushButton *cmdExit = nullptr;

protected:
    void onLoad() override;

private:
    void buildControls();
    void connectEvents();
    void layoutGrid();
    void pick();
};

// Opens the picker in its calling order (search key, heading, modal) and answers the pick:
// SelectedStaffCode and SelectedStaffName are set as the picker left them.
void showStaffPicker(const QString &searchKey);

} // namespace delivery
