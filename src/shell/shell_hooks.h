#pragma once

// The windows of other subsystems that the main window opens. Each subsystem sets its entry when
// it builds its window; until then the menu entry that needs it stays disabled and an alert
// button that needs it opens nothing (its poll and timers still behave as they will).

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
    // Text of the patient list's grid mshflexList at (row, column), and whether its option
    // "Inpatient" is selected: read by the patient information window.
    std::function<QString(int row, int col)> patientListText;
    std::function<bool()> patientListInpatient;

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
    // frmPatientIndex, modal: mode 0 delivery records, 1 operation records, for the hospital
    // number given (the patient list's selected row).
    std::function<void(int mode, const QString &hospNum)> showPatientIndex;
    // The station reports and inquiries, by menu entry name ("mnuEquipment", "mnuInfo", ...;
    // the toolbar's "Audit" and "Month" entries run "mnuAudit" and "mnuMonthly").
    std::function<void(const QString &entry)> runReport;
    std::function<void(const QString &entry)> runInquiry;
};

// The one set of hooks of the process.
WindowHooks &hooks();

} // namespace shell
