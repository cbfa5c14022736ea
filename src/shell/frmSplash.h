#pragma once

#include "platform/widgets/window_model.h"

class QTimer;

namespace shell {

// The splash window shown once after start-up; it closes itself after one second.
class frmSplash : public widgets::Window
{
    Q_OBJECT
public:
    frmSplash();

    QTimer *Timer1 = nullptr;

protected:
    void onLoad() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Timer1_Timer();
};

} // namespace shell
