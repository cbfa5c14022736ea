#pragma once

// Whether an admission may still receive requests, charges and returns, and who pays for it.
// Every check trims the admission number it is given, so a number typed with a blank finds the
// same rows everywhere. Only IsAccountClosed and the Refuse... helpers show a refusal of their
// own; the other checks answer and the calling window decides.

#include <QString>
#include <functional>
#include <stdexcept>

namespace core {

// A refusal of a check that guards a save: its box, not yet shown. The Require... checks throw
// it, so a save runs them again inside its transaction (under the write lock) and the box shows
// only once the transaction has rolled back: what Billing changed while the user sat in the
// save's dialogs is refused, with the same words and nothing written.
class PostRefused : public std::runtime_error
{
public:
    PostRefused(const QString &text, int style,
                const QString &title = QStringLiteral("Notification"));

    void show() const;

    QString text;
    int style;
    QString title;
};

// Runs checks that throw PostRefused: a refusal shows its box and answers false, as does a number
// that names no admission (the common error box). Other failures pass to the caller.
bool PassesChecks(const std::function<void()> &checks);

// True when Billing has closed the account (after the box "The patient's account has already
// been closed. ..."). The admission (patient type "I") or outpatient visit (any other type) is
// read afresh for the number given; the patient-search component's current record is not used.
// A number that names no admission or visit is refused with the common error box. A failing
// read is thrown (DbError) for the caller's error box.
bool IsAccountClosed(const QString &admissionNumber, const QString &patientType);
// The same for the current patient (CurrentPatient.IDNum and PatientType).
bool IsAccountClosed();
// The same check for a save: throws PostRefused when closed, and data::DbError when the number
// names no admission or visit.
void RequireAccountOpen(const QString &admissionNumber, const QString &patientType);

// True when the department has cleared the patient (a ClearDate that is neither Null nor empty).
// A failing read is thrown.
bool IsDepartmentCleared(const QString &admissionNumber, const QString &departmentCode);

// True when a final ('F') or processed ('P') discharge notice stands. A failing read is thrown.
bool HasDischargeNotice(const QString &admissionNumber);

// True when the admission has a discharge date. It guards saves, so a failing read shows the
// common error box and answers true.
bool IsDischarged(const QString &admissionNumber);

// True when the account is not invoiced yet and still takes late charges. A failing read is
// thrown.
bool IsForReceivableUpdate(const QString &admissionNumber);

// The payer text of an in-patient admission: "PERSONAL" or the company of the first account,
// then "/" and the second payer when there is one. A failing step is skipped; "" without a row.
QString GetPatientAccount(const QString &admissionNumber);

// True when the account is on cash basis for the station's own charges (OkeyDR 0 or Null);
// false without a second admission record. A failing read is thrown.
bool IsNotOkeyDR(const QString &admissionNumber);

// The rate type letter of an outpatient visit ("A" personal), "" without a row. A failing read
// is thrown.
QString GetOPDRateType(const QString &admissionNumber);

// True when the rate type is exactly "H". A failing read shows the common error box and answers
// false.
bool IsOPDRateTypeH(const QString &admissionNumber);

// --- the refusals the entry windows show with these checks ---

// What the refused action was, which chooses the closing words of the clearance refusal.
enum class ClearedAction { Requests, Charges, ORSchedule };

// When the department has cleared the patient, shows "Patient is already cleared by (<name>
// Department). If you have requests (charges) to make, notify the Billing staff immediately for
// further instructions." (or, for the operating-room schedule, "Patient is already cleared. OR
// schedule may not proceed.") and answers true. A failing read is thrown.
bool RefuseWhenDepartmentCleared(const QString &admissionNumber, const QString &departmentCode,
                                 const QString &departmentName, ClearedAction action);
// The same check for a save: throws that refusal (PostRefused).
void RequireNotCleared(const QString &admissionNumber, const QString &departmentCode,
                       const QString &departmentName, ClearedAction action);

// With the nursing setting NoRequestingAfterFinalNotice on and a final discharge notice standing,
// shows "Final discharge order was already sent for <name>. ..." and answers true. A failing
// read is thrown.
bool RefuseWhenFinalNoticeSent(const QString &admissionNumber, const QString &patientName);
// The same check for a save: throws that refusal (PostRefused).
void RequireNoFinalNotice(const QString &admissionNumber, const QString &patientName);

// When the account was already invoiced, shows "Record indicates that the Patient's Account was
// already been invoiced ! ..." and answers true. A failing read is thrown.
bool RefuseWhenInvoiced(const QString &admissionNumber);
// The same check for a save: throws that refusal (PostRefused).
void RequireNotInvoiced(const QString &admissionNumber);

} // namespace core
