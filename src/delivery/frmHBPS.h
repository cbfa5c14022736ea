#pragma once

#include "platform/widgets/entry_guard.h"
#include "platform/widgets/window_model.h"

#include <QDate>
#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace data {
class Recordset;
}

namespace widgets {
class DatePicker;
class StatusBar;
} // namespace widgets

namespace delivery {

// frmHBPS's Command1 buttons by index (0 is not used).
enum class DischargeOrderCommand { Send = 1, Close = 2 };

// "Discharge Order": tells Billing that the workspace's patient is to be discharged, up to when
// she is billed and what was done; sends it again while Billing has not processed it, or
// revokes it.
class frmHBPS : public widgets::Window
{
    Q_OBJECT
public:
    frmHBPS();

    // The workspace header the order is for, set by the opener before every showing: the
    // admission number as it stands in the header (a last "B" marks a visit) and the name.
    QString HeaderIDNum;
    QString HeaderPatient;

    bool LoadDischargeOrder();
    void Command1_Click(int index);
    void cmdRevoke_Click();
    void optWithOperation_Click(int index);
    void Timer1_Timer();

    QGroupBox *Frame1 = nullptr;
    widgets::DatePicker *dtpOrder = nullptr;
    widgets::DatePicker *dtpOrderTime = nullptr;
    widgets::DatePicker *dtpBill = nullptr;
    QLabel *Label4 = nullptr;
    std::array<QRadioButton *, 2> optWithOperation {};
    QGroupBox *Frame2 = nullptr;
    widgets::DatePicker *dtpOperation = nullptr;
    widgets::DatePicker *dtpOperTime = nullptr;
    QLineEdit *txtOperation = nullptr;
    QGroupBox *Frame3 = nullptr;
    QPlainTextEdit *txtMedDiagnosis = nullptr;
    QGroupBox *Frame4 = nullptr;
    QLabel *lblMed = nullptr;
    QPlainTextEdit *txtMedicalFees = nullptr;
    QGroupBox *Frame5 = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QPushButton *cmdRevoke = nullptr;
    std::array<QPushButton *, 3> Command1 {}; // 1 send, 2 close
    widgets::StatusBar *StatusBar1 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void onLoad() override;
    // Entries changed since the window showed are asked about on every way out.
    bool confirmLeave() override { return m_entries.confirmLeave(); }
    void onKeyPress(int &keyAscii) override;

private:
    void buildControls();
    void buildDischargeFrame();
    void buildOperationFrame();
    void buildTextFrames();
    void connectControls();
    bool inpatient() const;
    QDate admissionDate() const;
    QDate serverDate() const;
    void setButtons(const QString &status);
    void enableOperation(bool on);
    void applyOrderBounds();
    void applyBillBounds();
    void applyOperationBounds();
    void showOrder(const data::Recordset &rs);
    void newOrder();
    void showBillingDate();
    void send();
    bool sendOrder();

    std::optional<QString> m_status; // none: no order
    widgets::EntryGuard m_entries {this};
};

// Opens the discharge order for the workspace's admission number and patient name.
void showHBPS(const QString &idNum, const QString &patientName);

} // namespace delivery
