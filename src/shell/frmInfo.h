#pragma once

#include "platform/widgets/window_model.h"

class QLabel;

namespace shell {

// The patient information window: hospital number, admission number, name, admission date and
// room of the current patient.
class frmInfo : public widgets::Window
{
    Q_OBJECT
public:
    frmInfo();

    QLabel *lblPatient = nullptr;
    QLabel *lblInfo[4] = {};

protected:
    void onLoad() override;

private:
    void buildControls();
    void fill();
};

} // namespace shell
