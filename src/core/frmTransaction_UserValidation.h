#pragma once

#include "core/user_validation.h"
#include "platform/widgets/window_parts.h"

#include <cstdint>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace core {

// Asks who carries out a save or cancellation: user id and access code, checked against the
// station's department. Results: ValidatedUserID, ValidatedUserName and, for a cancellation,
// ValidationRemarks (the reason). An empty ValidatedUserID after it returns means refused.
// Callers ask through ask() (or core::askValidatedUser) and read its answer, not the slots.
class frmTransaction_UserValidation : public widgets::TitledDialog
{
    Q_OBJECT
public:
    frmTransaction_UserValidation();

    // Shows the dialog in the given form; no value when refused or closed. The id is trimmed.
    // `checkFailed` (when given) tells whether it closed on a failed check, its error box shown.
    static std::optional<ValidatedUser> ask(ValidationFor form = ValidationFor::Post,
                                            bool *checkFailed = nullptr);

    // 0 post; 1 cancellation, which asks the reason (and shows its frame) where the hospital
    // setting IsAllowEntryOfReasonForCancellation keeps one; any other value is the short form.
    // Back to 0 whenever the dialog closes, so callers set it before every showing.
    std::int16_t PostOrCancel = 0;

    // Adds a canned reason to the reason box unless it is already there.
    void appendCannedRemark(const QString &remark);

    QLabel *lblPrompt = nullptr;
    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtAccessCode = nullptr;
    QGroupBox *fraRemarks = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void onLoad() override;
    void onUnload(bool &cancel) override;
    void onKeyPress(int &keyAscii) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void open();
    bool reasonAsked() const;
    void validate();
    void refuse();
    void pickCannedRemark();

    bool m_checkFailed = false;
};

} // namespace core
