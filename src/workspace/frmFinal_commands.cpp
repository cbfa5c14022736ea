// The command buttons under the tabs, the search buttons and the F6/F7 entry gates: each runs
// its gate (right, account, clearance, final notice, cash basis) before the window behind it.
#include "components/patient_search.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/revenue_lookups.h"
#include "core/user_rights.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "workspace/cash_basis_box.h"
#include "workspace/frmFinal.h"
#include "workspace/workspace_hooks.h"

#include <QLineEdit>

namespace workspace {

using components::PatientFinderLib::AdmissionInfo;
using components::PatientFinderLib::clsPatientSearch;

// One search button's gate.
struct frmFinal::SearchGate
{
    // Used twice: as the department code of the clearance check and as the department handed to
    // the request window, so both always concern the same one.
    const char *dept;
    const char *name; // in the clearance message
    const char *noRight;
    // A pointer to member, so each gate names the admission flag it depends on and searchGate
    // reads it with .* from the admission just loaded. A gate for another department needs only
    // its own flag here, not another branch.
    bool AdmissionInfo::*okey;
    // This text and the advice are joined with no separator between them, so it has to end with a
    // space.
    const char *cashBasisFor;
    const char *advice;
    const char *caption; // the request window's
};

namespace {

const QString crlf = QStringLiteral("\r\n");
// Closing sentence of the cash basis messages, appended directly behind a text that ends in "by
// the Billing Officer. ".
const char *const adviseBilling = "Please advise the patient/watcher to see the Billing staff "
                                  "immediately for further instructions.";
const char *const adviceBilling = "Please advice the patient/watcher to see the Billing staff "
                                  "immediately for further instructions";

// The three gates differ only in their data; the order of the checks is in searchGate and is the
// same for all of them.
const frmFinal::SearchGate labGate {"LB",
                                    "Laboratory",
                                    "Sorry, you don't have access right to Request Laboratory "
                                    "Exams!",
                                    &AdmissionInfo::OkeyLab,
                                    "for ( Laboratory Charges ) by the Billing Officer. ",
                                    "Please advise the patient/watcher to see the Billing staff "
                                    "immediately for further instructions",
                                    "Laboratory Request Entry"};
const frmFinal::SearchGate ultraGate {"US",
                                      "Ultrasound",
                                      "Sorry, you don't have access right to Request Ultrasound "
                                      "Exams!",
                                      &AdmissionInfo::OkeyUltra,
                                      "for ( Ultrasound Charges ) by the Billing Officer. ",
                                      adviseBilling,
                                      "Ultrasound Request Entry"};
const frmFinal::SearchGate xrayGate {"XR",
                                     "Xray",
                                     "Sorry, you don't have access right to Request Xray Exams!",
                                     &AdmissionInfo::OkeyXray,
                                     "for ( Xray Charges ) by the Billing Officer. ",
                                     adviseBilling,
                                     "Xray Request Entry"};

// Shows the refusal itself, so a caller only has to stop when this returns false.
bool hasRight(const char *right, const char *refusal)
{
    if (core::HasUserRight(QString::fromLatin1(right)))
        return true;
    widgets::notify(QString::fromUtf8(refusal));
    return false;
}

// True means the request is refused: callers return on true, the reverse of hasRight. The action
// defaults to Requests; OpenPostCharges passes Charges instead.
bool cleared(const QString &id, const char *code, const char *name,
             core::ClearedAction action = core::ClearedAction::Requests)
{
    return core::RefuseWhenDepartmentCleared(id, QString::fromLatin1(code),
                                             QString::fromLatin1(name), action);
}

// The search object belongs to the application state, not to this window. What one gate loads into
// it is therefore still there for later readers, such as the refresh in sendClearance.
clsPatientSearch &patientSearch()
{
    return core::app().PatientSearch.require<clsPatientSearch>("patient search");
}

// The admission's flags as they stand now, read for the workspace's own admission.
const AdmissionInfo &currentAdmission(const QString &id)
{
    // The result refers into the shared search object, so read the flag straight away as the
    // callers do; a later ValidateAdmission for another number works on the same object.
    clsPatientSearch &search = patientSearch();
    // Must run before Admission is read, otherwise the flags would be those of whatever was loaded
    // earlier.
    search.ValidateAdmission(id);
    return search.Admission;
}

// Tells an outpatient visit by its number alone: a last letter B in either case, after trimming.
// "1234B" and "1234b " count as visits, "1234" does not. The charge and assessment gates use this,
// while the request gates go by m_inpatient.
bool isOutpatientVisit(const QString &id)
{
    return id.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

// An outpatient's requests through F6 and CSR: allowed unless the visit is registered cash.
bool outpatientMayRequest(const QString &id)
{
    return !visitOnCashBasis(id);
}

// Calling an empty std::function throws std::bad_function_call, so a window whose hook is not set
// is passed over quietly.
void openHook(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

// Collects what a charge window needs before it opens: one department per row of the procedure,
// the station's code, the caption and the header as the workspace shows it now. A procedure
// without rows leaves the department list empty and the window is still offered.
ChargeWindowSetup chargeWindowSetup(const frmFinal &w, const QString &procedure,
                                    const data::Params &args, const QString &caption)
{
    ChargeWindowSetup setup;
    data::Recordset rows = core::db().call(procedure, args);
    for (; !rows.eof(); rows.moveNext())
        setup.departments.append(
            {rows.text(QStringLiteral("RevenueID")), rows.text(QStringLiteral("ItemName"))});
    setup.deptCode = core::app().StationCode;
    setup.caption = caption;
    setup.header = w.header();
    return setup;
}

} // namespace

// Joins three pieces as they stand, for example "...under cash basis " + "for ( DR Charges ) by
// the Billing Officer. " + the advice. The spaces between the sentences come from the pieces
// themselves.
QString cashBasisText(const char *forText, const char *advice)
{
    return QStringLiteral("The patient's account has been placed under cash basis ")
        + QString::fromUtf8(forText) + QString::fromUtf8(advice);
}

// Only shows the message; the caller has to return afterwards to stop the request.
void cashBasisRefusal(const char *forText, const char *advice)
{
    widgets::notify(cashBasisText(forText, advice), widgets::vbExclamation);
}

// Both conditions are needed: rate type "A" and the parameter that lets such patients request
// being off. A visit of type "A" with the parameter on gives false, as does any other rate type.
// The number is trimmed here, so callers may pass the text of the box.
bool visitOnCashBasis(const QString &visitNumber)
{
    return core::GetOPDRateType(visitNumber.trimmed()) == QLatin1String("A")
        && !core::app().Parameters.DRAllowRequestPersonalPx();
}

void frmFinal::cmdNextPatient_Click(int index)
{
    const WorkspaceHooks &h = hooks();
    // The cast accepts any integer, so index 0 or a number beyond the enumerators ends in the
    // default branch and does nothing.
    switch (WorkspaceCommand(index)) {
    case WorkspaceCommand::Pharmacy:
        if (hasRight("1", "Sorry, you don't have access right to request medicines!"))
            core::guarded([this] { pharmacyButton(); });
        return;
    case WorkspaceCommand::CentralSupply:
        if (!hasRight("1", "Sorry, you don't have access right to Request Central Supplies!"))
            return;
        // The account and cash checks of central supply run in CSR, from the menu.
        if (h.showPharmacyRequest) {
            // The pharmacy button uses the same window hook with "PH"; the code decides which of
            // the two requests is meant. The request lists are read again afterwards so that a new
            // request shows.
            h.showPharmacyRequest(QStringLiteral("CS"));
            core::guarded([this] { Get_CanPenProc(); });
        }
        return;
    case WorkspaceCommand::ChangeDiet:
        if (!hasRight("6", "Sorry, you don't have access right to Post New Diet!"))
            return;
        openHook(h.showPostDiet);
        // The diet is read from the database after the hook returns, whether or not a new one was
        // posted, so the box shows what is stored.
        core::guarded([this] { readDietBack(); });
        return;
    case WorkspaceCommand::RoomTransfer:
        // Either right is enough. hasRight tests a single right and shows its refusal at once, so
        // two calls of it would refuse a user who holds only the second.
        if (!core::HasUserRight(QStringLiteral("5")) && !core::HasUserRight(QStringLiteral("4"))) {
            widgets::notify(QStringLiteral(
                "Sorry, you don't have access right to Discharge and Transfer Room of Patient!"));
            return;
        }
        openHook(h.showDischargeMenu);
        return;
    case WorkspaceCommand::PostCharges:
        if (hasRight("3", "Sorry, you don't have access right to Post Charges!"))
            core::guarded([this] { OpenPostCharges(); });
        return;
    case WorkspaceCommand::SendClearance:
        if (hasRight("6", "Sorry, you don't have access right to Send Clearance/Discharge Order!"))
            core::guarded([this] { sendClearance(); });
        return;
    case WorkspaceCommand::CashAssessment:
        if (hasRight("9", "Sorry, you don't have access right for Assessment Entry!"))
            core::guarded([this] { OpenCashAssessment(); });
        return;
    case WorkspaceCommand::ClinicalAssessment:
        core::guarded([this] { clinicalAssessment(); });
        return;
    default: // the pathology request has no action here
        return;
    }
}

void frmFinal::pharmacyButton()
{
    const QString id = txtId->text();
    // The patient kind is passed as "I" or "O", taken from the flag fixed when the workspace
    // loaded. A true result ends the command.
    if (core::IsAccountClosed(id, m_inpatient ? QStringLiteral("I") : QStringLiteral("O")))
        return;
    if (cleared(id, "PH", "Pharmacy"))
        return;
    // This notice only informs; the request window opens all the same.
    if (core::IsPatientsMed(id))
        widgets::notify(
            QStringLiteral("Records indicate that this Patient is under patients medicine."));
    if (!hooks().showPharmacyRequest)
        return;
    hooks().showPharmacyRequest(QStringLiteral("PH"));
    Get_CanPenProc();
}

void frmFinal::CSR()
{
    if (!hasRight("1", "Sorry, you don't have access right to Request Central Supplies!"))
        return;
    // A return inside the lambda leaves only the lambda. Nothing follows the guarded call, so here
    // it ends the whole command.
    core::guarded([this] {
        const QString id = txtId->text();
        if (core::IsAccountClosed(id, m_inpatient ? QStringLiteral("I") : QStringLiteral("O")))
            return;
        if (cleared(id, "CS", "Central Supply"))
            return;
        // Only one side is evaluated: an inpatient's admission is read afresh for its central
        // supply flag, while an outpatient is judged by the visit's rate type and no admission is
        // loaded.
        const bool allowed = m_inpatient ? currentAdmission(id).OkeyCS : outpatientMayRequest(id);
        if (!allowed) {
            cashBasisRefusal("for ( Central Supply Charges ) by the Billing Officer. ",
                             adviceBilling);
            return;
        }
        if (!hooks().showCSREntry)
            return;
        hooks().showCSREntry();
        Get_CanPenProc();
    });
}

void frmFinal::OpenPharmacyRequest()
{
    if (!hasRight("1", "Sorry, you don't have access right to request medicines!"))
        return;
    core::guarded([this] {
        const QString id = txtId->text();
        clsPatientSearch &search = patientSearch();
        // The admission or visit as Billing left it now.
        QDateTime billingDate;
        // Fills the part of the search object that belongs to the patient kind. The inpatient
        // branch must run before the OkeyPH test further down, which reads search.Admission
        // without loading it again.
        if (m_inpatient) {
            search.ValidateAdmission(id);
            billingDate = search.Admission.BillingDate;
        } else {
            search.PatientClass.clsOutPatient.OpenOutPatient(id, txtPno->text());
            billingDate = search.PatientClass.clsOutPatient.BillingDate;
        }
        if (cleared(id, "PH", "Pharmacy"))
            return;
        // The account counts as closed once it has a real billing date. An invalid date and the
        // zero date both mean there is none, so both let the request go on.
        if (billingDate.isValid() && billingDate.date() != values::zeroDate()) {
            widgets::notify(
                QStringLiteral("The patient's account has already been closed . ")
                    + QStringLiteral("If you have charges to make, notify the Billing staff")
                    + QStringLiteral(" immediately for further instructions."),
                widgets::vbExclamation);
            return;
        }
        const bool allowed = m_inpatient ? search.Admission.OkeyPH : outpatientMayRequest(id);
        if (!allowed) {
            cashBasisRefusal("for ( Pharmacy Charges ) by the Billing Officer. ", adviseBilling);
            return;
        }
        if (!hooks().showPHEntry)
            return;
        hooks().showPHEntry();
        Get_CanPenProc();
    });
}

void frmFinal::OpenPostCharges()
{
    core::AppState &s = core::app();
    s.ReportPrintAllowed = true;
    const QString id = txtId->text();
    if (core::IsAccountClosed(id, m_inpatient ? QStringLiteral("I") : QStringLiteral("O")))
        return;
    // Asks the clearance check about charges rather than requests, unlike the other gates here.
    if (cleared(id, "DR", "DR", core::ClearedAction::Charges))
        return;
    // The function answers in the negative: true means DR charges are not allowed on account. It
    // stops this command, whereas in OpenCashAssessment the same answer opens the way.
    if (core::IsNotOkeyDR(id)) {
        cashBasisRefusal("for ( DR Charges ) by the Billing Officer. ", adviceBilling);
        return;
    }
    const QString rateType = core::GetOPDRateType(id.trimmed());
    // Refuses only when all three hold. With the parameter off, visit "1234B" of rate type "A" is
    // sent to Cash Assessment, while "1234B" of another type and "1234" go on to the charge
    // window.
    if (isOutpatientVisit(id) && rateType == QLatin1String("A")
        && !s.Parameters.AllowPostChargeCashBasisPx()) {
        widgets::notify(
            QStringLiteral("The patient's OPD registration is tag as OPD Cash. ")
                + QStringLiteral("Please use the Cash Assessment Entry Option to enter charges."),
            widgets::vbExclamation);
        return;
    }
    if (hooks().showCharge)
        hooks().showCharge(chargeWindowSetup(*this, QStringLiteral("STATION..sp_DR_ChargingCodes"),
                                             {}, QStringLiteral("POST CHARGES")));
}

// The counterpart of OpenPostCharges: it admits the accounts on cash basis and sends the others to
// Post Charges. The parameter for all patients lifts both refusals.
void frmFinal::OpenCashAssessment()
{
    core::AppState &s = core::app();
    s.ReportPrintAllowed = true;
    const QString id = txtId->text();
    const bool forAll = s.Parameters.EnableCashAssessmentForAll();
    const bool cashBasis = core::IsNotOkeyDR(id);
    // Concerns inpatient numbers only. "1234" without cash basis stops here when the parameter is
    // off; "1234B" passes whatever its cash basis and is judged by its rate type in the next test.
    if (!isOutpatientVisit(id) && !cashBasis && !forAll) {
        widgets::notify(
            QStringLiteral("The patient's account has not been placed under cash basis ") + crlf
                + QStringLiteral(" for ( DR Charges ). Please use the Post Charges Option to "
                                 "enter charges."),
            widgets::vbExclamation);
        return;
    }
    const QString rateType = core::GetOPDRateType(id.trimmed());
    if (isOutpatientVisit(id) && rateType != QLatin1String("A") && !forAll) {
        widgets::notify(
            QStringLiteral("The patient's OPD registration is tag as OPD Charge. ") + crlf
                + QStringLiteral(" Please use the Post Charges Option to enter charges."),
            widgets::vbExclamation);
        return;
    }
    if (hooks().showCashAssessment)
        hooks().showCashAssessment(chargeWindowSetup(*this,
                                                     QStringLiteral("STATION..sp_DR_ChargingCodes"),
                                                     {}, QStringLiteral("Cash Assessment Entry")));
}

void frmFinal::clinicalAssessment()
{
    const bool withoutValidation
        = core::app().HospitalSettings.IsAllowClinicalAssessmentWithoutValidation;
    // The procedure takes the trimmed admission number and the validation setting as 1 or 0. The
    // caption is left empty for this window.
    const ChargeWindowSetup setup
        = chargeWindowSetup(*this, QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"),
                            {txtId->text().trimmed(), withoutValidation ? 1 : 0}, QString());
    if (hooks().showAssessmentClinical)
        hooks().showAssessmentClinical(setup);
}

// --- the search buttons ------------------------------------------------------------------------

void frmFinal::cmdLabMore_Click()
{
    searchGate(labGate);
}

void frmFinal::cmdUltraMore_Click()
{
    searchGate(ultraGate);
}

void frmFinal::cmdXrayMore_Click()
{
    searchGate(xrayGate);
}

// Runs the checks from the general to the particular: right, closed account, department clearance,
// final notice, cash basis. The first one that refuses ends the command, so the user meets one
// refusal at a time.
void frmFinal::searchGate(const SearchGate &gate)
{
    if (!hasRight("1", gate.noRight))
        return;
    // Capturing the gate by reference is sound because the callers pass constants that live as
    // long as the program.
    core::guarded([this, &gate] {
        const QString id = txtId->text();
        if (core::IsAccountClosed(id, m_inpatient ? QStringLiteral("I") : QStringLiteral("O")))
            return;
        if (cleared(id, gate.dept, gate.name))
            return;
        if (core::RefuseWhenFinalNoticeSent(id, txtPatient->text()))
            return;
        // An outpatient passes: the header disables these buttons for a cash visit.
        if (m_inpatient && !(currentAdmission(id).*gate.okey)) {
            cashBasisRefusal(gate.cashBasisFor, gate.advice);
            return;
        }
        if (hooks().showRequestEntry)
            hooks().showRequestEntry(QString::fromLatin1(gate.caption),
                                     QString::fromLatin1(gate.dept));
    });
}

// --- Send Clearance and the diet ---------------------------------------------------------------

// The discharge order goes only with no request pending; afterwards the admission object is
// read again, as Billing may have changed it.
void frmFinal::sendClearance()
{
    // Has to come first: hasPendingRequests looks only at the list as last loaded, so without this
    // read a request made or finished since then would be judged wrongly.
    Get_CanPenProc();
    if (hasPendingRequests()) {
        widgets::notify(QStringLiteral(
            "You can`t send discharge order at this time.There are still pending requests."));
        return;
    }
    if (!hooks().showHBPS)
        return;
    hooks().showHBPS();
    clsPatientSearch &search = patientSearch();
    // Inpatients and outpatients are kept in separate objects of the search, so the patient kind
    // chooses which one is read again.
    if (m_inpatient)
        search.Admission.Refresh();
    else
        search.PatientClass.clsOutPatient.Refresh();
}

void frmFinal::readDietBack()
{
    if (!txtAdiet)
        return;
    // The outer join keeps the patient's row even when its DietID matches no diet; the Diet field
    // is then null and the box becomes empty, the same as when no row is found.
    data::Recordset diet = core::db().open(
        QStringLiteral("SELECT tbCoDiet.Diet,tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS "
                       "tbpatient2 LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON "
                       "tbpatient2.DietID = tbCoDiet.DietID where tbpatient2.Idnum = ?"),
        {txtId->text()});
    txtAdiet->setText(diet.eof() ? QString() : diet.field(QStringLiteral("Diet")).toString());
}

} // namespace workspace
