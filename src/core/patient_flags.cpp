/*
 * Turns an admission's stored flags into the workspace caption and into marks and labels in the
 * shared application state. ShowPatientFlags gathers the flags row, the senior-citizen check and
 * the admission package, and only then writes the state and the caption. UpdateOtherInfo goes the
 * other way and stores the marks held in that state. GetPrecautions stands apart: it reads a
 * single text and handles its own database failure.
 */
#include "core/patient_flags.h"

#include "core/app_state.h"
#include "core/error_log.h"
#include "core/patient_classification.h"
#include "core/rates_charges.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/msgbox.h"

namespace core {

namespace {

QString key(const QString &admissionNumber)
{
    return values::trim(admissionNumber);
}

// The ending alone separates outpatient visits from other admissions; case is ignored, so 1234b
// counts as well.
bool isOutpatientNumber(const QString &id)
{
    return id.endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

// The defaults serve an admission without a tbPatient2 row, for which readFlags returns them
// unchanged.
struct Flags
{
    QString transplantId = QStringLiteral("0");
    QString dialysisId = QStringLiteral("0");
    QString executivePackage;
    bool vip = false;
};

// The isnull calls turn Null columns into the same values as the defaults of Flags, so
// buildCaption and the label functions need no separate case for Null.
Flags readFlags(const QString &id)
{
    static const QString sql = QStringLiteral(
        "select isnull(A.transplantID,'0') as transplantID, isnull(A.dialysisID,'0') as "
        "dialysisID, isnull(B.Description,'') As Package, IsNull(A.VIP,0) As VIP "
        "from PATIENT_DATA..tbPatient2 A "
        "LEFT OUTER JOIN build_file..tbExecPackageCode B On A.PackageId = B.PackageID "
        "Where A.idnum = ?");
    Flags flags;
    data::Recordset rs = db().open(sql, {id});
    if (rs.eof())
        return flags;
    flags.transplantId = rs.field(QStringLiteral("transplantID")).toString();
    flags.dialysisId = rs.field(QStringLiteral("dialysisID")).toString();
    flags.executivePackage = rs.field(QStringLiteral("Package")).toString();
    flags.vip = rs.field(QStringLiteral("VIP")).toBool();
    return flags;
}

// The order of the steps matters: an executive package replaces the base text, so it must come
// before the VIP and senior-citizen tags, which are appended to whatever stands there. A senior
// citizen with no package and no VIP tag gets "Clinical Procedures ( Patient is Senior Citizen )".
QString buildCaption(const Flags &flags, bool senior, const QString &package)
{
    QString caption = workspaceBaseCaption();
    if (!values::trim(flags.executivePackage).isEmpty())
        caption
            = QStringLiteral(" Executive Package Type : ") + values::trim(flags.executivePackage);
    if (flags.vip)
        caption = values::trim(caption) + QString(10, QLatin1Char(' '))
            + QStringLiteral("( Patient is Tag As VIP PATIENT )");
    if (senior)
        caption = values::trim(caption) + QStringLiteral(" ( Patient is Senior Citizen )");
    caption = values::trim(caption);
    if (!values::trim(package).isEmpty())
        caption += QStringLiteral("Executive Package Type : ") + package;
    return caption;
}

} // namespace

QString transplantLabel(const QString &mark, const QString &previous)
{
    const QString m = values::trim(mark);
    if (m == QLatin1String("0"))
        return QStringLiteral("Non_Transplant");
    if (m == QLatin1String("1"))
        return QStringLiteral("Transplant");
    return previous;
}

QString dialysisLabel(const QString &mark, const QString &previous)
{
    const QString m = values::trim(mark);
    if (m == QLatin1String("0"))
        return QStringLiteral("None");
    if (m == QLatin1String("1"))
        return QStringLiteral("Pre-Dialysis");
    if (m == QLatin1String("2"))
        return QStringLiteral("Post-Dialysis");
    return previous;
}

QString workspaceBaseCaption()
{
    return QStringLiteral("Clinical Procedures");
}

void ShowPatientFlags(WorkspaceCaption &workspace)
{
    const QString id = key(workspace.admissionNumber());
    // Everything is read first, so a failure leaves the previous state whole.
    const Flags flags = readFlags(id);
    const bool senior = IsSeniorCitizen(id);
    // The letter tells GetAdmissionPackage which table to read: "I" leads to tbPatient2, "O" to
    // tbOutPatient.
    const QString package = GetAdmissionPackage(
        id, isOutpatientNumber(id) ? QStringLiteral("O") : QStringLiteral("I"));

    AppState &state = app();
    state.RemarksEntryResult.TransplantID = flags.transplantId;
    state.RemarksEntryResult.DialysisID = flags.dialysisId;
    // The current label goes in as the fallback. A mark of "2" therefore leaves the transplant
    // label as it was, while the same mark turns the dialysis label into "Post-Dialysis".
    state.TransplantLabel = transplantLabel(flags.transplantId, state.TransplantLabel);
    state.DialysisLabel = dialysisLabel(flags.dialysisId, state.DialysisLabel);
    workspace.setCaption(buildCaption(flags, senior, package));
}

void UpdateOtherInfo(const QString &admissionNumber)
{
    // Only the admission number is a parameter. The marks are those in the shared state at the
    // time of the call, so they must belong to that same admission, or another patient's marks
    // would be stored on it.
    const RemarksEntry &marks = app().RemarksEntryResult;
    db().call(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"),
              {key(admissionNumber), marks.TransplantID, marks.DialysisID, QStringLiteral("I")});
}

QString GetPrecautions(const QString &admissionNumber, bool *failed)
{
    // Cleared before the read, so a value left from an earlier call cannot pass for a failure. The
    // flag is the only way to tell a failed read from a missing row, since both return empty text.
    if (failed)
        *failed = false;
    const QString id = key(admissionNumber);
    const QString sql = isOutpatientNumber(id)
        ? QStringLiteral("select Precautions from PATIENT_DATA..tbOutpatientHistory "
                         "Where IDNum = ?")
        : QStringLiteral("select Precautions from PATIENT_DATA..tbpatientHistory Where IDNum = ?");
    // Only DbError is handled here; an exception of another type passes on to the caller.
    try {
        data::Recordset rs = db().open(sql, {id});
        if (rs.eof())
            return {};
        return rs.field(QStringLiteral("Precautions")).toString();
    } catch (const data::DbError &error) {
        failureBox(error,
                   error.description() + QStringLiteral("\r\n\r\n")
                       + QStringLiteral("Please notify the EDP department."),
                   widgets::vbCritical, QStringLiteral("Warning"));
        if (failed)
            *failed = true;
        return {};
    }
}

} // namespace core
