#pragma once

// The seams of the shell: the windows of other subsystems that the main window, the patient
// list and the patient index open. A subsystem fills the entries it serves in its own
// install…() function, called once from main(); until an entry is filled, every menu entry,
// link or button that needs it stays disabled (an alert button's poll and timers still run).
// A later subsystem includes this header; the shell never includes theirs.

#include <QString>
#include <functional>

namespace shell {

// What the discharge-notice list hands back after it closes.
struct DischargeNoticePick
{
    bool Valid = false; // a notice was chosen with "&Select"
    QString IDNum; // its admission number
};

struct WindowHooks
{
    // The patient list frmSearch: shown (maximised MDI child) or brought to the front.
    std::function<void()> showPatientList;

    // Alert windows.
    std::function<void()> showLabResultRelease; // frmForLabRelease, modeless
    std::function<void()> showDischargeComm; // frmDischargeComm, modal
    std::function<void()> showLaborComm; // frmLaborComm, modeless
    std::function<void()> showAutoPrint; // frmAutoPrint, modal
    std::function<DischargeNoticePick()> showDischargeNotice; // frmDischargeNotice, modal

    // Windows of the menus.
    std::function<void()> showLabResultReceived; // frmPatientLabResultReceived, modeless
    std::function<void()> showMarkupSettings; // frmMarkupSettings, modeless
    std::function<void()> showReceivable; // frmRecievable, modeless MDI child
    std::function<void()> showBuildPackage; // frmBuildPackage, modal
    // frmChargeSlipVerification, modal; the menu entry validates the user and right "20" first.
    std::function<void()> showChargeSlipSetting;
    // frmAssessmentEntry (walk-in assessments), modeless MDI child; the menu entry checks right
    // "9" first. The window reads the station's department codes itself.
    std::function<void()> showAssessmentEntry;
    // frmPatientIndex, modal: mode 0 delivery records, 1 operation records, for the hospital
    // number given (the current patient's).
    std::function<void(int mode, const QString &hospNum)> showPatientIndex;
    // The station reports and inquiries, by menu entry name ("mnuEquipment", "mnuInfo", ...;
    // the toolbar's "Audit" and "Month" entries run "mnuAudit" and "mnuMonthly").
    std::function<void(const QString &entry)> runReport;
    std::function<void(const QString &entry)> runInquiry;
    // frmXray (modal) with its caption, for the department in app().ExamInquiryDept.
    std::function<void(const QString &caption)> showExamInquiry;
};

// The one set of hooks of the process.
WindowHooks &hooks();

// Windows of other subsystems that work on the current patient; until an entry is filled the
// list's links and shortcuts and the matching menu entries stay off.
struct PatientWindowHooks
{
    // frmFinal: header numbers written, every tab marked for reloading (already done by the
    // caller), shown on `tab` as a modeless child of the main frame or brought to the front.
    std::function<void(const QString &hospNum, const QString &idNum, int tab)> openWorkspace;
    // frmLabor (modal): the admission number and its heading "Mother in Labor - <name>".
    std::function<void(const QString &idNum, const QString &heading)> showLabor;
    // frmReprintLabForm (modal): patient name and admission number.
    std::function<void(const QString &patientName, const QString &idNum)> showReprintLabForm;
    // frmDelivery (modal), from the patient index.
    struct DeliveryArgs
    {
        QString PatientIDNum, BirthDate, PatientHospNum, ProcedureID, RefNum, Age;
    };
    std::function<void(const DeliveryArgs &)> showDelivery;
    // The operating-room record chosen by site and switch: "frmChart_QZ", "frmSurgicalMemo" or
    // "frmChart" (modal), with the posted procedure's id, name and reference number.
    struct OperationArgs
    {
        QString WindowName, ProcedureID, ProcedureName, RefNum;
    };
    std::function<void(const OperationArgs &)> showOperationRecord;
};

PatientWindowHooks &patientWindowHooks();

// The examination inquiry of the current patient for X-ray, ultrasound or CT: each sets
// app().ExamInquiryDept ("XR", "US", "CT") and opens frmXray modally with its caption. No menu
// entry calls them yet.
void OpenXrayInquiry();
void OpenUltrasoundInquiry();
void OpenCTInquiry();

// Fills the seams the shell serves itself: the patient list, the patient index, the station
// reports and the inquiry entries, and the notice of a long wait for the database. main() calls
// it once, before the main window loads.
void installShell();

// The notice of a statement waiting for another workstation's lock: the busy cursor, and
// databaseWaitText() in the main window's wide status panel until the wait is over.
void installDatabaseWaitNotice();
QString databaseWaitText();

} // namespace shell
