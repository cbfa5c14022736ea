#pragma once

#include "platform/widgets/entry_guard.h"
#include "platform/widgets/window_parts.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class CheckListBox;
class FlexGrid;
class PictureButton;
} // namespace widgets

namespace core {

// The rights editor: find a station user, tick the rights from the catalogue and store them.
// Opened through openUserRightsEditor(), which guards it.
class frmUserRights : public widgets::TitledDialog
{
    Q_OBJECT
public:
    frmUserRights();

    // The code of a rights line (kept with the line, so codes of any length survive).
    QString lineCode(int index) const;

    QGroupBox *fraSearch = nullptr;
    QLineEdit *txtEmployeeID = nullptr;
    widgets::PictureButton *cmdSearch = nullptr;
    QLineEdit *txtEmployee = nullptr;
    QGroupBox *fraRights = nullptr;
    QCheckBox *chkSelectAll = nullptr;
    widgets::CheckListBox *lstRights = nullptr;
    QGroupBox *fmeUsers = nullptr;
    widgets::FlexGrid *grdUsers = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void onLoad() override;
    // Entries changed since the window showed are asked about on every way out.
    bool confirmLeave() override { return m_entries.confirmLeave(); }
    void onKeyPress(int &keyAscii) override;

private:
    void buildControls();
    void connectControls();
    void LoadRightsList();
    void search();
    void pick();
    void LoadUserRights();
    void selectAll(bool on);
    void save();

    QString m_pickedEmployeeID; // the user Save writes for
    widgets::EntryGuard m_entries {this};
};

} // namespace core
