#pragma once

// The list of what was issued, returned and adjusted for one admission, with totals by kind and
// the reprint of a returned line's credit memo.

#include "platform/data/recordset.h"
#include "platform/widgets/window_model.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace widgets {
class FlexGrid;
}

namespace returns {

class frmListPosted : public widgets::Window
{
    Q_OBJECT
public:
    frmListPosted();

    // Set by the opener before the window loads.
    bool isCSRMode = false;
    QString IDNum;

    QGroupBox *fraPatInfo = nullptr;
    std::array<QLabel *, 8> lblPatInfo {};
    QGroupBox *fraList = nullptr;
    widgets::FlexGrid *flexMSHList = nullptr;
    QLabel *lblTotalPosted = nullptr;
    QLabel *lblTotalReturn = nullptr;
    QLabel *lblAdjusted = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

    // The three totals and the balance from the listed lines' kinds (Transaction) and amounts
    // (AmountValue, the numbers behind the shown Amount).
    void ComputePostedTotals();

protected:
    void onLoad() override;
    void onKeyDown(int &keyCode, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void InitPostedGrid();
    void applyColumnLayout();
    void ClearPatientInfo();
    void LoadPostedItems();
    void SetGridColors(bool highlight);
    void gridClicked();
    void reprint();
    void ReprintCreditMemo(const QString &idNum, const QString &memo);
    QString currentKind() const;

    data::Recordset m_list;
    QString m_loadedId;
};

} // namespace returns
