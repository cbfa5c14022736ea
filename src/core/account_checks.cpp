/*
 * Decides from fresh database reads whether an admission can still take entries, and builds the
 * text that names its payers. Each refusal rule is written once, in a Require... function that
 * throws PostRefused with the finished box text. The yes/no forms run that same function through
 * refused() and PassesChecks(), which turn the exception into a box and an answer, so the wording
 * and the condition cannot drift apart between the two. The plain reads underneath go through the
 * shared connection from db().
 */
#include "core/account_checks.h"

#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/error_log.h"
#include "core/guarded.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/msgbox.h"

namespace core {

namespace {

const QString crlf = QStringLiteral("\r\n");

QString key(const QString &admissionNumber)
{
    return values::trim(admissionNumber);
}

// Looks only at whether a first row exists and never at its values, so the query may select a
// constant. A failing read leaves as an exception.
bool hasRow(const QString &sql, const data::Params &params)
{
    data::Recordset rs = db().open(sql, params);
    const bool found = !rs.eof();
    rs.close();
    return found;
}

// The Billing closing date of the admission or visit, read afresh; false when there is none.
bool readBillingDate(const QString &admissionNumber, const QString &patientType,
                     QDateTime &billingDate)
{
    using namespace components::PatientFinderLib;
    clsPatientSearch search;
    search.setConnection(&db());
    if (values::trim(patientType) == QLatin1String("I")) {
        if (!search.Admission.load(admissionNumber))
            return false;
        billingDate = search.Admission.BillingDate;
        return true;
    }
    OutPatientInfo &visit = search.PatientClass.clsOutPatient;
    if (!visit.OpenOutPatient(admissionNumber, QString()))
        return false;
    billingDate = visit.BillingDate;
    return true;
}

// A date counts as not set when it is invalid, as a default QDateTime is, or when it falls on the
// zero date. Only the date part is compared, so the zero date with a time of day still counts as
// not set.
bool isZeroDate(const QDateTime &date)
{
    return !date.isValid() || date.date() == values::zeroDate();
}

// A number that names no admission or visit: the common error box, not a refusal.
class AdmissionNotFound : public data::DbError
{
public:
    using data::DbError::DbError;
};

// Runs a Require... check as its Refuse... form: true after the refusal's box.
bool refused(const std::function<void()> &check)
{
    // The answer is turned round: PassesChecks gives false for a refusal and also for a number
    // that names no admission, so both come out as true here.
    return !PassesChecks(check);
}

} // namespace

// The parameters have the same names as the members, so text(text) sets the member from the
// parameter. The base class gets its own std::string copy for what(), while show() uses the
// members.
PostRefused::PostRefused(const QString &text, int style, const QString &title)
    : std::runtime_error(text.toStdString()), text(text), style(style), title(title)
{ }

void PostRefused::show() const
{
    widgets::msgBox(text, style, title);
}

// The first check that throws ends the run, so one call shows at most one box and the order inside
// the callable decides which. AdmissionNotFound is caught by its own type and not as DbError,
// because catching the base would also swallow failed reads, which must reach the caller.
bool PassesChecks(const std::function<void()> &checks)
{
    try {
        checks();
        return true;
    } catch (const PostRefused &refusal) {
        refusal.show();
    } catch (const AdmissionNotFound &missing) {
        ShowError(missing.description());
    }
    return false;
}

// True means that the caller must stop, not strictly that the account is closed: a number that
// names no admission or visit also answers true, after the error box.
bool IsAccountClosed(const QString &admissionNumber, const QString &patientType)
{
    return refused([&] { RequireAccountOpen(admissionNumber, patientType); });
}

void RequireAccountOpen(const QString &admissionNumber, const QString &patientType)
{
    const QString id = key(admissionNumber);
    QDateTime billingDate;
    // An empty number is turned away before any read. It gets the same exception type as an
    // unknown number, which lets PassesChecks tell both from a failed read.
    if (id.isEmpty() || !readBillingDate(id, patientType, billingDate))
        throw AdmissionNotFound(QStringLiteral("The admission was not found."));
    // Any real billing date closes the account, whether past or future, since it is not compared
    // with today. Without one the function simply returns.
    if (!isZeroDate(billingDate))
        throw PostRefused(QStringLiteral("The patient's account has already been closed. ") + crlf
                              + crlf
                              + QStringLiteral("If you have transactions to make, please notify "
                                               "the Billing staff immediately for further "
                                               "instructions."),
                          widgets::vbExclamation);
}

bool IsAccountClosed()
{
    const PatientInfo &patient = app().CurrentPatient;
    return IsAccountClosed(patient.IDNum, patient.PatientType);
}

bool IsDepartmentCleared(const QString &admissionNumber, const QString &departmentCode)
{
    data::Recordset rs = db().call(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"),
                                   {key(admissionNumber), values::trim(departmentCode)});
    if (rs.eof())
        return false;
    // Tested for validity and then as text, because a variant can be valid and still hold a Null
    // or an empty string.
    const QVariant clearDate = rs.field(QStringLiteral("ClearDate"));
    return clearDate.isValid() && !clearDate.toString().trimmed().isEmpty();
}

bool HasDischargeNotice(const QString &admissionNumber)
{
    return hasRow(QStringLiteral("SELECT TOP 1 1 FROM STATION..TBNURSEDISCHARGENOTICE "
                                 "WHERE IDNUM = ? AND (RECORDSTATUS = 'F' OR RECORDSTATUS = 'P')"),
                  {key(admissionNumber)});
}

bool IsDischarged(const QString &admissionNumber)
{
    try {
        return hasRow(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbpatient "
                                     "WHERE Idnum = ? AND dcrDate is not null"),
                      {key(admissionNumber)});
    } catch (const std::exception &error) {
        // A save must not go ahead on an answer that was never read.
        ShowError(error);
        return true;
    }
}

bool IsForReceivableUpdate(const QString &admissionNumber)
{
    data::Recordset rs
        = db().call(QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate"),
                    {key(admissionNumber)});
    if (rs.eof())
        return false;
    // A missing row and a Null both count as no, and RequireNotInvoiced turns that no into a
    // refusal.
    const QVariant answer = rs.field(QStringLiteral("IsReceivableUpdate"));
    return answer.isValid() && answer.toBool();
}

// The two payers are read by separate queries, each in its own try block, so a failure in one is
// logged without losing the other's part. An account number equal to the hospital number means
// that the patient pays personally. For example, with hospital number 500, first account 500 and a
// second account belonging to company ABC, the result is "PERSONAL/ABC".
QString GetPatientAccount(const QString &admissionNumber)
{
    // First and second paying account; the second is added after a "/".
    static const QString first = QStringLiteral(
        "Select isnull(HospNum,'') as HospNum, isnull(P.AccountNum,'') as AccountNum, "
        "ISNULL(C.COMPANY,'') as CompanyName From PATIENT_DATA..tbpatient P "
        "LEFT OUTER JOIN BUILD_FILE..TBCOCOMPANY C ON C.ACCOUNTNUM = P.ACCOUNTNUM Where Idnum = ?");
    static const QString second = QStringLiteral(
        "Select isnull(HospNum,'') as HospNum, isnull(AccountNumII,'') as AccountNum, "
        "ISNULL(C.COMPANY,'') as CompanyName From PATIENT_DATA..tbpatient P "
        "LEFT OUTER JOIN BUILD_FILE..TBCOCOMPANY C ON C.ACCOUNTNUM = P.ACCOUNTNUMII "
        "Where Idnum = ?");
    const QString id = key(admissionNumber);
    const QString personal = QStringLiteral("PERSONAL");
    QString payer;
    try {
        data::Recordset rs = db().open(first, {id});
        if (!rs.eof()) {
            const QString hospNum = rs.field(QStringLiteral("HospNum")).toString().trimmed();
            const QString account = rs.field(QStringLiteral("AccountNum")).toString().trimmed();
            // The outer join with ISNULL gives an empty name, not a missing row, when the account
            // number has no entry in the company table.
            payer = account == hospNum ? personal
                                       : rs.field(QStringLiteral("CompanyName")).toString();
        }
    } catch (const data::DbError &error) {
        writeErrorLog(QStringLiteral("GetPatientAccount"), error.description(), error.statement());
    }
    try {
        data::Recordset rs = db().open(second, {id});
        if (!rs.eof()) {
            const QString hospNum = rs.field(QStringLiteral("HospNum")).toString().trimmed();
            const QString account = rs.field(QStringLiteral("AccountNum")).toString().trimmed();
            if (account == hospNum)
                payer += QLatin1Char('/') + personal;
            else if (!account.isEmpty())
                payer += QLatin1Char('/') + rs.field(QStringLiteral("CompanyName")).toString();
        }
    } catch (const data::DbError &error) {
        writeErrorLog(QStringLiteral("GetPatientAccount"), error.description(), error.statement());
    }
    return payer;
}

bool IsNotOkeyDR(const QString &admissionNumber)
{
    data::Recordset rs = db().open(QStringLiteral("Select Isnull(OkeyDR,0) as OKeyDR "
                                                  "from Patient_data..tbPatient2 where IDNum = ?"),
                                   {key(admissionNumber)});
    if (rs.eof())
        return false;
    return rs.field(QStringLiteral("OKeyDR")).toInt() == 0;
}

QString GetOPDRateType(const QString &admissionNumber)
{
    data::Recordset rs = db().call(QStringLiteral("PATIENT_DATA..sp_Get_OPD_Classification"),
                                   {key(admissionNumber)});
    if (rs.eof())
        return {};
    return rs.field(QStringLiteral("RateType")).toString();
}

bool IsOPDRateTypeH(const QString &admissionNumber)
{
    // The rate type is compared as read, without trimming or case folding, so "h" or "H " answers
    // false.
    return core::guardedOr<bool>(
        false, [&]() -> bool { return GetOPDRateType(admissionNumber) == QLatin1String("H"); });
}

bool RefuseWhenDepartmentCleared(const QString &admissionNumber, const QString &departmentCode,
                                 const QString &departmentName, ClearedAction action)
{
    return refused(
        [&] { RequireNotCleared(admissionNumber, departmentCode, departmentName, action); });
}

void RequireNotCleared(const QString &admissionNumber, const QString &departmentCode,
                       const QString &departmentName, ClearedAction action)
{
    if (!IsDepartmentCleared(admissionNumber, departmentCode))
        return;
    // The operating-room schedule is settled first because its box has its own sentence and title
    // and does not name the department.
    if (action == ClearedAction::ORSchedule)
        throw PostRefused(
            QStringLiteral("Patient is already cleared. OR schedule may not proceed."),
            widgets::vbInformation, QStringLiteral("Notification!"));
    // Whatever is not Charges is worded as requests here, so a new ClearedAction value would take
    // that wording unless it is given a branch of its own.
    const QString what
        = action == ClearedAction::Charges ? QStringLiteral("charges") : QStringLiteral("requests");
    throw PostRefused(QStringLiteral("Patient is already cleared by (") + departmentName
                          + QStringLiteral(" Department). If you have ") + what
                          + QStringLiteral(" to make, notify the Billing staff immediately for "
                                           "further instructions."),
                      widgets::vbInformation);
}

bool RefuseWhenFinalNoticeSent(const QString &admissionNumber, const QString &patientName)
{
    return refused([&] { RequireNoFinalNotice(admissionNumber, patientName); });
}

void RequireNoFinalNotice(const QString &admissionNumber, const QString &patientName)
{
    // The setting is tested first, so while it is off the discharge notices are not read at all
    // and a failing read there cannot stop the caller.
    if (!app().NursingSettings.NoRequestingAfterFinalNotice || !HasDischargeNotice(admissionNumber))
        return;
    throw PostRefused(QStringLiteral("Final discharge order was already sent for ") + patientName
                          + QLatin1Char('.') + crlf + crlf
                          + QStringLiteral("You have to revoke the discharge order to send "
                                           "additional requests."),
                      widgets::vbCritical);
}

bool RefuseWhenInvoiced(const QString &admissionNumber)
{
    return refused([&] { RequireNotInvoiced(admissionNumber); });
}

void RequireNotInvoiced(const QString &admissionNumber)
{
    // The sense is reversed: a yes from IsForReceivableUpdate means that the account still takes
    // charges. An admission for which the procedure returns no row is therefore refused as
    // invoiced.
    if (IsForReceivableUpdate(admissionNumber))
        return;
    throw PostRefused(QStringLiteral("Record indicates that the Patient's Account was already "
                                     "been invoiced ! ")
                          + crlf + QStringLiteral(" Please contact Accounts Receivable Section.."),
                      widgets::vbInformation);
}

} // namespace core
