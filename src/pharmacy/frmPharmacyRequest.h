#pragma once

// The pharmacy and supplies menu: request entry (behind the account, clearance, discharge-notice
// and cash-basis gates in pharmacy mode; through the workspace's CSR in supply mode), returns of
// posted items and the reprint of request forms, for the patient open in the workspace.

#include "platform/widgets/window_model.h"

#include <QString>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace pharmacy {

// frmPharmacyRequest's cmdRequest buttons by index.
enum class PharmacyRequestButton { Transcription, RequestEntry, Close, Returns, Reprint };

class frmPharmacyRequest : public widgets::Window
{
    Q_OBJECT
public:
    frmPharmacyRequest();

    // Sets the mode ("PH" pharmacy, any other value supplies) and shows the menu modally.
    static void open(const QString &revenue);

    void SetRevenue(const QString &revenue) { m_revenue = revenue; }
    bool pharmacyMode() const { return m_revenue == u"PH"; }
    void cmdRequest_Click(int index);

    QFrame *Shape1 = nullptr;
    QLabel *lblPharmacy = nullptr;
    // 0 transcription (hidden), 1 request entry, 2 close, 3 returns, 4 reprint.
    std::array<QPushButton *, 5> cmdRequest {};

protected:
    void onLoad() override;
    void onActivate() override;

private:
    bool gatesRefuse();
    void showEntryWindow();

    QString m_revenue;
};

} // namespace pharmacy
