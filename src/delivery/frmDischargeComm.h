#pragma once

#include "platform/widgets/entry_guard.h"
#include "platform/widgets/window_model.h"

#include <QDateTime>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace widgets {
class DatePicker;
class FlexGrid;
class TabControl;
} // namespace widgets

namespace delivery {

// frmDischargeComm's lblExit links by index (Discharge reads "Save" in the information form).
enum class DischargeExit { Close, Discharge };

// "Discharge Menu": the station's patients ready for discharge; the nurse picks one, records the
// result, the disposition, the final diagnosis and a reason against advice, and discharges the
// admission in one transaction (or, in information-only mode, records them only).
class frmDischargeComm : public widgets::Window
{
    Q_OBJECT
public:
    frmDischargeComm();

    void LoadPatientsForDischarge();
    bool IsValidDischargeDate(const QDateTime &discharge) const;
    void SaveHamaReason();
    void mshFlexDcrList_DblClick();
    void optDisposition_Click(int index);
    void optResults_Click(int index);
    void lblExit_Click(int index);
    static bool IsShowNewResult();

    QLabel *lblInfo = nullptr;
    QLabel *imgPatient = nullptr;
    QLabel *lblPatient = nullptr;
    QLabel *imgLegend1 = nullptr;
    widgets::TabControl *tabDcr = nullptr;
    widgets::FlexGrid *mshFlexDcrList = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *txtADMDate = nullptr;
    QLineEdit *txtADMTime = nullptr;
    std::array<widgets::DatePicker *, 2> dtpDCR {};
    QLabel *lblDischargeDate = nullptr;
    QLabel *lblDischargeTime = nullptr;
    QGroupBox *Frame5 = nullptr;
    std::array<QRadioButton *, 6> optDisposition {};
    QToolButton *pctHama = nullptr;
    QGroupBox *Frame4 = nullptr;
    std::array<QRadioButton *, 5> optResults {};
    QGroupBox *frmNewDisposition = nullptr;
    QComboBox *cboDisposition = nullptr;
    QComboBox *cboResult = nullptr;
    QGroupBox *fraFinaldiagnosis = nullptr;
    QPlainTextEdit *txtFinalDiagnosis = nullptr;
    QGroupBox *frHama = nullptr;
    QPlainTextEdit *txtHamaReason = nullptr;
    QPushButton *cmdCloseHama = nullptr;
    std::array<QLabel *, 2> imgOption {};
    std::array<QLabel *, 2> lblExit {}; // 1 Discharge (Save), 0 Close

protected:
    void onLoad() override;
    // Entries changed since the window showed are asked about on every way out.
    bool confirmLeave() override { return m_entries.confirmLeave(); }
    void onKeyPress(int &keyAscii) override;

private:
    void buildControls();
    void buildListTab(QWidget *page);
    void buildDischargeTab(QWidget *page);
    void buildChoiceFrames(QWidget *page);
    void connectControls();
    void reset();
    void applyMode();
    void fillChoiceLists();
    void forgetPatient();
    void switchOnStoredIds();
    bool infoOnly() const;
    bool choiceLists() const;
    bool checkDiagnosis();
    bool chooseIds();
    bool chooseListIds();
    bool chooseOptionIds();
    void saveInformation();
    void discharge();
    bool writeDischarge(const QString &dischargeText, const QString &userId);
    void updateFinalDiagnosis();
    QString finalDiagnosis() const;

    QString m_idNum;
    QString m_room;
    QString m_doctor;
    QString m_storedDiagnosis;
    QString m_resultId;
    QString m_dispositionId;
    bool m_lists = false;
    bool m_resetting = false;
    widgets::EntryGuard m_entries {this};
};

// Shows the discharge window modally.
void showDischargeComm();

} // namespace delivery
