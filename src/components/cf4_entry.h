#pragma once

// The CF4 claim-form entry of the insurer: whether an admission's entry is complete, and the
// entry window itself (one row of STATION..tbDRCF4Entry per admission). The claim-form
// checker ORVANTACLASSES.clsCF4 holds the properties and forwards its ValidateRequirements and
// ShowEntry here.

#include "platform/widgets/entry_guard.h"
#include "platform/widgets/window_model.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace data {
class Connection;
}

namespace components::cf4 {

// The properties the callers set on the checker, in the order they set them.
struct CF4Properties
{
    QString IDNum;
    QString StationID;
    QString Title;
    bool ShowPrint = false;
    QString HospitalName;
    QString HospitalAddress;
    QString ReportPath;
    QString EmployeeCode;
};

// True when the admission's entry holds the chief complaint, the admitting diagnosis and the
// course in the ward. Throws data::DbError.
bool ValidateRequirements(data::Connection &connection, const CF4Properties &properties);

// Shows the entry window for the admission, modally, captioned with the title.
void ShowEntry(data::Connection &connection, const CF4Properties &properties);

class frmCF4Entry : public widgets::Window
{
    Q_OBJECT
public:
    frmCF4Entry();

    // Set before it loads.
    CF4Properties Properties;
    data::Connection *Connection = nullptr;

    QLineEdit *txtIDNum = nullptr;
    QPlainTextEdit *txtChiefComplaint = nullptr;
    QPlainTextEdit *txtIllness = nullptr;
    QPlainTextEdit *txtFindings = nullptr;
    QPlainTextEdit *txtAdmittingDiagnosis = nullptr;
    QPlainTextEdit *txtCourse = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void onLoad() override;
    // Entries changed since the window showed are asked about on every way out.
    bool confirmLeave() override { return m_entries.confirmLeave(); }
    void onUnload(bool &cancel) override;

private:
    void loadEntry();
    void save();
    widgets::EntryGuard m_entries {this};
};

} // namespace components::cf4
