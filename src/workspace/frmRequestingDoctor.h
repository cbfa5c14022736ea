#pragma once

#include "core/app_state.h"
#include "core/user_validation.h"
#include "platform/widgets/window_model.h"

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class PictureButton;
}

namespace workspace {

// The answer of the requesting-doctor dialog: app().RequestingDoctorResult.
using RequestingDoctorResult = core::DoctorPick;

// "Enter Requesting Doctor": names the doctor who requested what a save is about to write, by
// code (looked up in the doctors' pick-list) or, with the code "0", by a typed name. It opens
// with the admission's attending doctor and closes through OK with a doctor named, or through
// Escape when the nurse answers No to the save's own question: the save is then called off.
class frmRequestingDoctor : public widgets::Window
{
    Q_OBJECT
public:
    frmRequestingDoctor();

    // Shows the dialog modally and returns its answer (both fields filled); no value when the
    // save was called off with Escape and No to `question` (the save's user-validation
    // question: Yes goes back to the dialog).
    static std::optional<RequestingDoctorResult> ask(const core::RetryQuestion &question);

    // --- handlers (public so that tests drive them as the controls do) ---
    // The code's validation: true when it accepts.
    bool validateCode();
    void cmdReqDoc_Click();
    void cmdOption_Click();

    // --- controls ---
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    // 0 the name, 1 the code.
    std::array<QLineEdit *, 2> txtRequestingDoctor {};
    widgets::PictureButton *cmdReqDoc = nullptr;
    QPushButton *cmdOption = nullptr;

protected:
    void onLoad() override;
    void onUnload(bool &cancel) override;
    void onKeyDown(int &keyCode, Qt::KeyboardModifiers shift) override;
    void onKeyPress(int &keyAscii) override;

private:
    void buildControls();
    void connectControls();
    bool lookUp();
    QLineEdit *codeBox() const { return txtRequestingDoctor[1]; }
    QLineEdit *nameBox() const { return txtRequestingDoctor[0]; }

    // The code box's text when it was last checked or looked up: the name box then holds that
    // code's doctor (or the typed name of "0", or nothing after a refusal).
    QString m_checkedCode;
    bool m_confirmed = false;
    bool m_calledOff = false;
    core::RetryQuestion m_question;
};

} // namespace workspace
