#pragma once

#include "platform/widgets/entry_guard.h"
#include "platform/widgets/window_model.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace shell {

// Clears a patient for discharge: shows one discharge notice with its patient and, while the
// notice is not yet cleared, records the station's clearance with a remark.
class frmClearPatient : public widgets::Window
{
    Q_OBJECT
public:
    frmClearPatient();

    // The admission whose notice is shown; set before every showing.
    QString IDNum;

    QLabel *lblTitle = nullptr;
    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    QLineEdit *txtHospNo = nullptr;
    QLineEdit *txtAdmNo = nullptr;
    QLineEdit *txtAdmDate = nullptr;
    QLineEdit *txtRoomNo = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QLineEdit *txtNoticeDate = nullptr;
    QLineEdit *txtOrderDate = nullptr;
    QLineEdit *txtDischargeNurse = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QLineEdit *txtClearedBy = nullptr;
    QLineEdit *txtClearDate = nullptr;
    QPlainTextEdit *txtClearRemarks = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdIgnore = nullptr;

    // The longest clearing remark a user can type.
    static constexpr int clearRemarksLimit = 30;

protected:
    void onLoad() override;
    // Entries changed since the window showed are asked about on every way out.
    bool confirmLeave() override { return m_entries.confirmLeave(); }

private:
    void buildControls();
    void LoadNotice();
    void cmdSave_Click();
    bool m_loadedNotice = false;
    widgets::EntryGuard m_entries {this};
};

} // namespace shell
