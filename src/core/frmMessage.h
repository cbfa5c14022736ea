#pragma once

#include "platform/widgets/window_model.h"

class QLabel;
class QPushButton;

namespace core {

// The program's own Yes/No box ("IMPORTANT MESSAGE"). A caller may load it and change the
// label, the second button's caption and the picture's place for one showing; every showing
// starts from the design texts. The answer is MessageAnswer: yes only for the first button;
// the second button and the close box answer no.
class frmMessage : public widgets::Window
{
    Q_OBJECT
public:
    frmMessage();

    // The design text of lblMessage.
    static QString defaultMessage();

    // Shows the box (as loaded and changed by the caller, if it was) and returns its answer:
    // true only for the first button.
    static bool ask();

    QLabel *Image1 = nullptr;
    QLabel *lblMessage = nullptr;
    QPushButton *cmdOption[2] = {nullptr, nullptr}; // YES, NO

protected:
    void onLoad() override;
    void showEvent(QShowEvent *event) override;

private:
    void answer(bool yes);
    void fitDesignLines();
};

} // namespace core
