#pragma once

#include "platform/widgets/window_model.h"

class QAbstractButton;
class QGroupBox;
class QLabel;

namespace widgets {
class FlexGrid;
}

namespace core {

// The standard-remarks pick-list ("List of CM Remarks"), opened by the user-validation dialog
// from its reason box. A double-click or Enter on a remark picks it and closes the window; the
// exit picture closes it with an empty pick, so that leaving never hands back an earlier
// remark. The pick stays in SelectedRemarks after the window closes.
class frmCMRemarks : public widgets::Window
{
    Q_OBJECT
public:
    frmCMRemarks();

    QString SelectedRemarks() const { return m_selectedRemarks; }
    void setSelectedRemarks(const QString &remarks) { m_selectedRemarks = remarks; }

    QLabel *Image1 = nullptr;
    QLabel *lblDoctor = nullptr;
    QAbstractButton *imgLegend[2] = {nullptr, nullptr}; // only (1), the exit picture, exists
    widgets::FlexGrid *mshFlexCMRemarks = nullptr;
    QGroupBox *fraMessage = nullptr;
    QLabel *lblMsg = nullptr;

protected:
    void onLoad() override;

private:
    void LoadCMRemarks();
    void pickCurrentRow();
    void leaveWithoutPick();

    QString m_selectedRemarks;
};

} // namespace core
