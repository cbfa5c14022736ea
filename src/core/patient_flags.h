#pragma once

// The open patient's standing flags: transplant and dialysis marks, executive and admission
// packages, VIP and senior-citizen tags in the workspace caption, and the precautions text.

#include <QString>

namespace core {

// What the flags read and write of the patient workspace; the workspace window implements it.
class WorkspaceCaption
{
public:
    virtual ~WorkspaceCaption() = default;
    virtual QString admissionNumber() const = 0; // the header's admission number
    virtual void setCaption(const QString &caption) = 0;
};

// The workspace caption without flags; every call of ShowPatientFlags starts from it.
QString workspaceBaseCaption();

// Reads the admission's marks, packages, VIP and senior-citizen tags; sets
// RemarksEntryResult.TransplantID/DialysisID, TransplantLabel/DialysisLabel and rebuilds the
// caption from its base text. Without a second admission record the marks are "0" and the
// labels "Non_Transplant" and "None". A failing read is thrown and changes nothing.
void ShowPatientFlags(WorkspaceCaption &workspace);

// The words of a transplant mark ("0" "Non_Transplant", "1" "Transplant") and of a dialysis mark
// ("0" "None", "1" "Pre-Dialysis", "2" "Post-Dialysis"), trimmed; any other mark keeps `previous`.
QString transplantLabel(const QString &mark, const QString &previous);
QString dialysisLabel(const QString &mark, const QString &previous);

// Stores RemarksEntryResult.TransplantID and DialysisID on the admission. A failure is thrown.
void UpdateOtherInfo(const QString &admissionNumber);

// The precautions of the admission or outpatient visit ("B" numbers), as stored (blanks kept);
// "" without a row or for Null. A failure shows "<description> Please notify the EDP
// department." titled "Warning" and gives "" (and sets *failed when given).
QString GetPrecautions(const QString &admissionNumber, bool *failed = nullptr);

} // namespace core
