#pragma once

#include "platform/widgets/window_parts.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

// A supervisor's approval of a cancellation or an amount change: user id and access code of a
// user of the station's department who holds the supervisor right. The approving user's id is
// left in SupervisorUserID ("" when not approved). An approval with no reason typed for the same
// action sets ValidationRemarks to "Allowed "; a typed reason, and the name of the user validated
// for the action (ValidatedUserName), are left as they are.
class frmSupervisorAccessCode : public widgets::TitledDialog
{
    Q_OBJECT
public:
    frmSupervisorAccessCode();

    // Shows the dialog; the approving supervisor's id (trimmed), no value when not approved.
    // `checkFailed` (when given) tells whether it closed on a failed check, its error box shown.
    static std::optional<QString> ask(bool *checkFailed = nullptr);

    QLabel *lblPrompt = nullptr;
    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtAccessCode = nullptr;
    QPushButton *cmdOption[2] = {nullptr, nullptr}; // OK, Exit

protected:
    void onLoad() override;
    void onKeyPress(int &keyAscii) override;
    void showEvent(QShowEvent *event) override;

private:
    void approve();
    void leaveWithout();

    bool m_checkFailed = false;
};

} // namespace core
