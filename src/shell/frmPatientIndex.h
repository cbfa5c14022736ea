#pragma once

#include "platform/widgets/window_model.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace widgets {
class FlexGrid;
}

namespace shell {

// The patient index of the delivery and operating-room records: one patient's particulars and
// the procedures posted for the patient at the station; a double-click opens the record kept
// for a procedure (delivery record, operating-room record, or the CF4 entry when its
// requirements are not met). Closing it puts the list's patient back as the current patient.
class frmPatientIndex : public widgets::Window
{
    Q_OBJECT
public:
    frmPatientIndex();

    // 0 delivery procedures, any other value operation records; set before the window loads.
    void setMode(std::int16_t mode) { m_mode = mode; }
    std::int16_t mode() const { return m_mode; }

    // Loads the patient named in txtHospNum (hospital number, or "Last, First, Middle") and the
    // posted procedures; cancel is set when the box is empty or the patient is not found.
    void txtHospNum_Validate(bool &cancel);
    void grdAdmissionList_Click();
    void grdAdmissionList_DblClick();
    void cmdRefresh_Click();

    // The grid's text (data rows from 1).
    QString listText(int row, const QString &field) const;

    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtPatientName = nullptr;
    QLineEdit *txtBirthDate = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtBloodType = nullptr;
    QLineEdit *txtAddress[3] = {};
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdClose = nullptr;
    QTabWidget *tabAdmissions = nullptr;
    widgets::FlexGrid *grdAdmissionList = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txttoSMRefnum = nullptr;
    QLineEdit *txttoSMProcID = nullptr;
    QLineEdit *txttoSMProcName = nullptr;

protected:
    void onLoad() override;
    void onUnload(bool &cancel) override;
    void onKeyPress(int &keyAscii) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void showParticulars();
    void loadPostedProcedures();
    bool openOperationRecord(int row, const QString &idNum);
    void restoreListPatient();

    std::int16_t m_mode = 0;
    QString m_listHospNum;
    QString m_listIDNum;
    // The shown patient's name, "Last, First Middle" as the patient list writes it.
    QString m_patientName;
};

// Opens the patient index modally for a hospital number: mode 0 delivery records, 1 operation
// records. The index shows whatever the number validates to (empty particulars otherwise).
void showPatientIndex(int mode, const QString &hospNum);

} // namespace shell
