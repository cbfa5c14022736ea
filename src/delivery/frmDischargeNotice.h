#pragma once

#include "platform/widgets/window_model.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace widgets {
class ImageList;
class ListView;
} // namespace widgets

namespace delivery {

// "Discharge Notice": the station's discharge notices, cleared or not, from which the nurse picks
// one to clear. Hands back the pick in Valid and IDNum, kept after the list closes.
class frmDischargeNotice : public widgets::Window
{
    Q_OBJECT
public:
    frmDischargeNotice();
    ~frmDischargeNotice() override;

    // Read-only for callers: each opening resets them, Select fills them.
    bool Valid() const { return m_valid; }
    QString IDNum() const { return m_idNum; }

    void cmdSelect_Click();
    void cmdClose_Click();

    QLabel *Label1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    widgets::ListView *lvwRequest = nullptr;
    widgets::ImageList *imlStatus = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *imgClear = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *imgOpen = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void onLoad() override;
    void onUnload(bool &cancel) override;

private:
    void buildControls();
    void loadNotices();

    bool m_valid = false;
    QString m_idNum;
};

// Shows the list modally and answers the pick.
bool showDischargeNotice(QString &idNum);

} // namespace delivery
