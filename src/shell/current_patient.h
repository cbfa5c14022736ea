#pragma once

// The current patient: the one pair of hospital and admission number that the patient list's
// selection writes and every menu entry, inquiry and report reads, with the admission's room,
// dates and account. A selection fills every slot or, when the patient-search component cannot
// confirm the admission, clears them all; the workspace opens only for a confirmed selection.

#include <QString>
#include <functional>

namespace shell {

// Workspace tabs the patient list opens on.
enum WorkspaceTab : int {
    TabSendRequests = 0,
    TabViewResults = 2,
    TabClinicalSummary = 6,
};

// Windows of other subsystems that work on the current patient. Each subsystem sets its entry
// when it builds its window; until then the list's shortcuts and the matching entries stay off.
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

// Empties every slot the selection writes (ListRow included).
void clearCurrentPatient();

// Makes the patient of one list row the current patient: validates the patient and the
// admission (inpatient) or the outpatient visit through the patient-search component and fills
// every slot. When the admission or visit is not found the box "No records found." is shown,
// every slot is cleared and false is returned. Component failures go to the common error box
// (slots cleared, false).
bool selectCurrentPatient(const QString &hospNum, const QString &idNum, bool inpatient,
                          int listRow);

// Whether a selection is in place (both numbers written by a confirmed selection).
bool hasCurrentPatient();

// Opens the workspace for the current patient on `tab`: false (nothing opens) without a
// confirmed selection or without a workspace yet.
bool openCurrentPatientWorkspace(int tab);

} // namespace shell
