// The operation procedures entry's buttons: the save (checks, validation, right "36", one
// transaction through the record model), print and reset.
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/report_runner.h"
#include "core/user_rights.h"
#include "or_chart/frmChart.h"
#include "or_record/chart_field_update.h"
#include "or_record/record_parts.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/time_picker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace or_chart {

namespace {

const QString notification = QStringLiteral("Notification");
const QString noRecord = QStringLiteral("Sorry, no clinical operation record.");

const core::clsParameters &switches()
{
    return core::app().Parameters;
}

bool blank(const QString &text)
{
    return values::trim(text).isEmpty();
}

void inform(const QString &text)
{
    widgets::msgBox(text, widgets::vbInformation, notification);
}

QTime toMinute(const QTime &time)
{
    return QTime(time.hour(), time.minute());
}

} // namespace

// --- the checks (steps 1 to 16) ---

void frmChart::refuse(const Refusal &refusal)
{
    widgets::msgBox(refusal.message, refusal.icon, notification);
    if (refusal.focus)
        refusal.focus->setFocus();
    if (refusal.tab >= 0)
        SSTab2->setTab(refusal.tab);
    if (refusal.searchModeOn)
        or_record::searchModeOn();
}

std::optional<frmChart::Refusal> frmChart::entryRefusal()
{
    const core::clsParameters &p = switches();
    const auto stop = [](const char *text) {
        return Refusal {QString::fromLatin1(text), widgets::vbCritical, 0, nullptr, true};
    };
    const auto stopAt = [](const char *text, int tab, QWidget *focus) {
        return Refusal {QString::fromLatin1(text), widgets::vbCritical, tab, focus, false};
    };
    if (p.ClinicalOperationWithNoPostCharge() && !ProcedureCodeValid())
        return stop("Please provide operation procedure.");
    if (!p.DontRequirePHICCOde() && blank(txtPhicCode->text()))
        return stopAt("Can't save blank PHIC Code and RVS. Please enter RVS.", 1, txtPhicCode);
    if (!SurgeonCodesValid())
        return stop("Please provide the surgeons.");
    if (!p.DontRequireAnes() && !AnesthesiologistCodeValid())
        return stop("Please provide the anesthesiologists.");
    if (!p.DontRequireAnesthesia() && !AnesthesiaTypeGiven())
        return stop("Please provide anesthesia type.");
    if (!p.ValidateIfORProcedure() && !ProcedureCodeValid())
        return stop("Please provide operation procedure.");
    if (!p.DontRequireCirc() && blank(txtCNurse[0]->text()) && blank(txtCNurse[1]->text())
        && blank(txtCOthers->text()))
        return stopAt("Please provide circulating nurses.", 0, txtCNurse[0]);
    if (!p.DontRequireScrub() && blank(txtSNurse[0]->text()) && blank(txtSNurse[1]->text())
        && blank(txtSOthers->text()))
        return stopAt("Please provide scrub nurses.", 0, txtSNurse[0]);
    if (blank(cboORRoom->currentText()))
        return stopAt("Please provide OR room.", 0, cboORRoom);
    return std::nullopt;
}

// The times carry no dates of their own: Time In lies on the Operation Date, Time Out on Date
// Out, and each point between on the day of the one before, or on the next day when it is
// earlier than that point while Date Out is a later day and midnight has not been passed yet.
// Minutes count, seconds do not.
std::optional<frmChart::Refusal> frmChart::timeRefusal() const
{
    const QDate out = dtpOut->value().date();
    QDateTime previous(dtpOp->value().date(), toMinute(dtpOperation[7]->value().time()));
    bool pastMidnight = false;
    const std::pair<widgets::DatePicker *, const char *> chain[] = {
        {dtpOperation[4], "Anesthesia time must not be the same or earlier than Patient Time In."},
        {dtpOperation[1], "Cutting time must not be the same or earlier than Anesthesia Time."},
        {dtpOperation[2], "Closing time must not be the same or earlier than Cutting Time."},
    };
    const auto info = [](const char *text) {
        return Refusal {QString::fromLatin1(text), widgets::vbInformation, 0, nullptr, false};
    };
    for (const auto &[picker, message] : chain) {
        QDateTime at(previous.date(), toMinute(picker->value().time()));
        if (at < previous && !pastMidnight && out > previous.date()) {
            at = at.addDays(1);
            pastMidnight = true;
        }
        if (at <= previous)
            return info(message);
        previous = at;
    }
    if (dtpOp->value().date() > out)
        return info("Operation Date must not be later than Date Out.");
    const QDateTime timeOut(out, toMinute(dtpOperation[8]->value().time()));
    if (timeOut <= previous)
        return info("Patient Time Out must not be the same or earlier than Closing Time.");
    return std::nullopt;
}

QString frmChart::spongeCountFlag() const
{
    if (switches().ShowCompleteInc())
        return m_controls.text(QStringLiteral("optSpongeCount"), or_record::TextForm::Option);
    return optSponge[0]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

// --- the write ---

QVariant frmChart::processValue(const QString &name, const QString &spongeFlag) const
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
        return RefNum;
    if (name == QLatin1String("SelectedRecordNum"))
        return s.SelectedRecordNum.toLongLong(); // the one value sent bare
    throw std::logic_error("No process value " + name.toStdString());
}

void frmChart::writeRecord(const QString &spongeFlag)
{
    core::AppState &s = core::app();
    data::Connection &connection = core::db();
    data::Transaction transaction(connection);
    const data::Recordset answer
        = connection.call(QStringLiteral("STATION..Save_DRChart"),
                          or_record::saveArguments(m_controls, or_record::Chart,
                                                   [this, &spongeFlag](const QString &n) {
                                                       return processValue(n, spongeFlag);
                                                   }));
    if (s.SelectedRecordNum == QLatin1String("0")) {
        if (!answer.eof() && answer.hasField(QStringLiteral("OperatingNum"))) {
            s.SelectedRecordNum = answer.field(QStringLiteral("OperatingNum")).toString();
        } else {
            // A server whose procedure answers nothing: the newest record of this save's keys.
            const data::Recordset rs = connection.open(
                QStringLiteral("SELECT TOP 1 OPERATINGNUM FROM STATION..tbDRChart WHERE IDNUM = ? "
                               "AND USERID = ? AND REFNUM = ? AND PHICCODE = ? order by "
                               "OPERATINGNUM desc"),
                {txtId->text(), s.ValidatedUserID, RefNum, txtPhicCode->text()});
            if (!rs.eof())
                s.SelectedRecordNum = rs.field(QStringLiteral("OPERATINGNUM")).toString();
        }
    }
    for (const or_record::ChartUpdate &update :
         or_record::chartUpdatePlan(m_controls, recordContext(), or_record::Chart))
        or_record::UpdateChartField(s.SelectedRecordNum, update.column, update.value);
    transaction.commit();
}

bool frmChart::SaveOperationRecord()
{
    core::AppState &s = core::app();
    const QString numberBefore = s.SelectedRecordNum;
    try {
        std::optional<Refusal> refusal = entryRefusal();
        if (!refusal)
            refusal = timeRefusal();
        if (!refusal) {
            or_record::searchModeOn();
            if (switches().RequireChartCategory()
                && or_record::categoryCode(cboCategory->currentText()).isEmpty())
                refusal = Refusal {QStringLiteral("Please select category of procedure."),
                                   widgets::vbInformation, 0, nullptr, false};
        }
        if (refusal) {
            refuse(*refusal);
            return false;
        }
        const QString spongeFlag = spongeCountFlag();
        if (!or_record::validateUntilAccepted())
            return false;
        if (!core::HasUserRight(QStringLiteral("36"), s.ValidatedUserID)) {
            inform(QStringLiteral("Sorry, you don't have access to save clinical operation."));
            return false;
        }
        core::RefreshServerDate();
        writeRecord(spongeFlag);
    } catch (const std::exception &error) {
        // The transaction has rolled back: the record's number is what it was.
        s.SelectedRecordNum = numberBefore;
        core::ShowError(error);
        return false;
    }
    inform(QStringLiteral("Details of operation saved."));
    return true;
}

// --- buttons ---

void frmChart::cmdOption_Click(int index)
{
    try {
        switch (index) {
        case 0:
            SaveOperationRecord();
            break;
        case 1:
            if (widgets::msgBox(QStringLiteral("Are you sure to close this window?"),
                                widgets::vbYesNo | widgets::vbQuestion,
                                QStringLiteral("Confirmation"))
                == widgets::vbYes)
                unload();
            break;
        case 2:
            printRecord();
            break;
        default:
            break;
        }
    } catch (const std::exception &error) {
        core::ShowError(error);
    }
}

void frmChart::printRecord()
{
    const core::AppState &s = core::app();
    if (s.SelectedRecordNum == QLatin1String("0")) {
        inform(noRecord);
        return;
    }
    core::OpenReport(QStringLiteral("OperationProcedure.RPT"),
                     {txtId->text(), s.SelectedRecordNum});
    core::ShowReport(false, QString(), false, true);
    core::WriteStationLog(txtId->text(), QStringLiteral("PRINT CLINICAL OPERATION"),
                          s.User.EmployeeCode, QStringLiteral("OR"));
}

void frmChart::cmdReset_Click()
{
    try {
        resetRecord();
    } catch (const std::exception &error) {
        core::ShowError(error);
    }
}

void frmChart::resetRecord()
{
    if (widgets::msgBox(
            QStringLiteral("Are you sure want to reset saved information for this operation?"),
            widgets::vbYesNo | widgets::vbExclamation, QStringLiteral("Confirmation"))
        != widgets::vbYes)
        return;
    core::AppState &s = core::app();
    const QString user = or_record::validatedUser(1);
    if (user.isEmpty())
        return;
    if (!core::HasUserRight(QStringLiteral("37"), user)) {
        inform(QStringLiteral("Sorry, you don't have access to reset clinical operations."));
        return;
    }
    if (core::db().execute(QStringLiteral("DELETE FROM Station..tbDRChart WHERE OperatingNum = ?"),
                           {s.SelectedRecordNum})
        < 1) {
        inform(noRecord);
        return;
    }
    core::WriteStationLog(txtId->text(), QStringLiteral("RESET OR CHART: ") + s.ValidationRemarks,
                          user, QStringLiteral("OR"));
    inform(QStringLiteral("Information successfully reset."));
    unload();
}

} // namespace or_chart
