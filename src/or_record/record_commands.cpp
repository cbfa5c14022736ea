// The command buttons the operation record windows share (record_commands.h).
#include "or_record/record_commands.h"

#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "core/user_rights.h"
#include "core/user_validation.h"
#include "or_record/operation_record.h"
#include "or_record/record_parts.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/window_model.h"

namespace or_record {

const QString noRecordText = QStringLiteral("Sorry, no clinical operation record.");

namespace {

const QString orSection = QStringLiteral("OR");

} // namespace

bool isNewRecord()
{
    return core::app().SelectedRecordNum == QLatin1String("0");
}

bool closeConfirmed()
{
    return widgets::msgBox(QStringLiteral("Are you sure to close this window?"),
                           widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        == widgets::vbYes;
}

void closeOnConfirm(widgets::Window &window)
{
    // The way out every other takes: a record left as it was loaded or saved closes unasked.
    window.leave();
}

// --- the way out of a record window ---

OperationRecordForm::OperationRecordForm(widgets::WindowKind kind, int styles)
    : widgets::Window(kind, styles)
{
    // What the load shows is the record as stored (or a new one's defaults): no change yet.
    connect(this, &widgets::Window::didLoad, this, [this] { keepEntries(); });
}

bool OperationRecordForm::confirmLeave()
{
    // The close box, Alt+F4 and a closing Escape dropped a typed change without a word.
    return !holdsChange() || closeConfirmed();
}

// --- the save ---

bool reportedSave(const std::function<bool()> &steps)
{
    core::AppState &s = core::app();
    const QString numberBefore = s.SelectedRecordNum;
    try {
        if (!steps())
            return false;
    } catch (const std::exception &error) {
        // The transaction has rolled back: the record's number is what it was.
        s.SelectedRecordNum = numberBefore;
        core::ShowError(error);
        return false;
    }
    widgets::notify(QStringLiteral("Details of operation saved."));
    return true;
}

bool saverValidated()
{
    const auto saver = validateUntilAccepted();
    if (!saver)
        return false;
    if (core::HasUserRight(QStringLiteral("36"), saver->id))
        return true;
    widgets::notify(QStringLiteral("Sorry, you don't have access to save clinical operation."));
    return false;
}

QVariant processValue(const QString &name, const QString &refNum, const QString &spongeFlag)
{
    const core::AppState &s = core::app();
    if (name == QLatin1String("ServerDateTime"))
        return values::format(s.ServerDateTime, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
    if (name == QLatin1String("ValidatedUserID"))
        return s.ValidatedUserID;
    if (name == QLatin1String("sponge-count flag"))
        return spongeFlag;
    if (name == QLatin1String("PatientType"))
        return s.CurrentPatient.PatientType;
    if (name == QLatin1String("StationCode"))
        return s.StationCode;
    if (name == QLatin1String("RecordRefNum"))
        return refNum;
    if (name == QLatin1String("SelectedRecordNum"))
        return s.SelectedRecordNum.toLongLong(); // the one value sent bare
    if (name == QLatin1String("empty"))
        return QString();
    throw std::logic_error("No process value " + name.toStdString());
}

std::optional<QString> savedRecordNumber(const data::Recordset &answer,
                                         const std::function<data::Recordset()> &readBack)
{
    // NULL or 0 numbers no record: the save wrote nothing that could be taken up again.
    const auto number = [](const QVariant &value) -> std::optional<QString> {
        if (!value.isValid() || value.isNull() || value.toLongLong() <= 0)
            return std::nullopt;
        return value.toString();
    };
    if (!answer.eof() && answer.hasField(QStringLiteral("OperatingNum")))
        return number(answer.field(QStringLiteral("OperatingNum")));
    // A server whose procedure answers nothing: the caller's read-back.
    const data::Recordset rs = readBack();
    if (rs.eof())
        return std::nullopt;
    return number(rs.field(0));
}

std::optional<QString> savedChartNumber(const data::Recordset &answer, const QString &admission,
                                        const QString &refNum, const QString &phicCode)
{
    return savedRecordNumber(answer, [&] {
        return core::db().open(
            QStringLiteral("SELECT TOP 1 OperatingNum FROM STATION..tbDRChart WHERE IDNUM = ? AND "
                           "USERID = ? AND REFNUM = ? AND PHICCODE = ? order by OperatingNum desc"),
            {admission, core::app().ValidatedUserID, refNum, phicCode});
    });
}

// --- print and reset ---

void printReport(const QString &templateName, const QVariantList &values, const QString &caption,
                 const QString &admission, const QString &logRemark)
{
    core::OpenReport(templateName, values);
    core::ShowReport(false, caption, false, true);
    if (!logRemark.isEmpty())
        core::WriteStationLog(admission, logRemark, core::app().User.EmployeeCode, orSection);
}

bool resetConfirmed(const QString &title)
{
    return widgets::msgBox(
               QStringLiteral("Are you sure want to reset saved information for this operation?"),
               widgets::vbYesNo | widgets::vbExclamation, title)
        == widgets::vbYes;
}

bool removeRecord(const QString &deleteStatement, const QString &admission, const QString &user)
{
    core::AppState &s = core::app();
    // A number that names no record removes nothing: said so, and nothing is logged.
    if (s.SelectedRecordNum.toLongLong() == 0
        || core::db().execute(deleteStatement, {s.SelectedRecordNum}) < 1) {
        widgets::notify(noRecordText);
        return false;
    }
    core::WriteStationLog(admission, QStringLiteral("RESET OR CHART: ") + s.ValidationRemarks, user,
                          orSection);
    widgets::notify(QStringLiteral("Information successfully reset."));
    return true;
}

bool resetChartRecord(const QString &admission)
{
    if (!resetConfirmed(QStringLiteral("Confirmation")))
        return false;
    const auto validated = core::askValidatedUser(core::ValidationFor::Cancellation);
    if (!validated)
        return false;
    const QString user = validated->id;
    if (!core::HasUserRight(QStringLiteral("37"), user)) {
        widgets::notify(
            QStringLiteral("Sorry, you don't have access to reset clinical operations."));
        return false;
    }
    // Only the record row goes; its sponge rows stay, and its number is never given again.
    return removeRecord(QStringLiteral("DELETE FROM Station..tbDRChart WHERE OperatingNum = ?"),
                        admission, user);
}

} // namespace or_record
