// The operation procedures entry's buttons: the save (checks, validation, right "36", one
// transaction through the record model), print and reset.
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "or_chart/frmChart.h"
#include "or_record/chart_field_update.h"
#include "or_record/record_commands.h"
#include "or_record/record_parts.h"
#include "or_record/sign_offs.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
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

using or_record::switches;
const QString notification = QStringLiteral("Notification");

// A time as its box shows it: to the second, without the fraction a stored value may carry.
QTime asShown(const QTime &time)
{
    return QTime(time.hour(), time.minute(), time.second());
}

} // namespace

// --- the checks (steps 1 to 16) ---

void frmChart::refuse(const Refusal &refusal)
{
    widgets::msgBox(refusal.message, refusal.icon, notification);
    if (refusal.focus)
        refusal.focus->setFocus();
    if (refusal.tab2 >= 0)
        SSTab2->setTab(refusal.tab2);
    if (refusal.searchModeOn)
        or_record::searchModeOn();
}

std::optional<frmChart::Refusal> frmChart::entryRefusal()
{
    return or_record::staffRefusal(or_record::staffCheckBoxes(*this),
                                   !switches().ValidateIfORProcedure());
}

// The times between Time In and Time Out carry no dates on screen: Time In lies on the
// Operation Date, Time Out on Date Out, and each point between on the day of the one before, or
// on the next day when it is earlier than that point while Date Out is a later day and midnight
// has not been passed yet. Times compare as the boxes show them, to the second: 10:30:45 is
// later than 10:30:00. A time not given is no point: the
// next one is held to the one before it.
std::vector<frmChart::TimePoint> frmChart::timeChain() const
{
    // Date Out not given (a stored record without it): no later day.
    const QDate out = dtpOut->isBlank() ? QDate() : dtpOut->value().date();
    std::vector<TimePoint> chain;
    if (!dtpOperation[7]->isBlank())
        chain.push_back({dtpOperation[7],
                         QDateTime(dtpOp->value().date(), asShown(dtpOperation[7]->value().time())),
                         nullptr});
    bool pastMidnight = false;
    const std::pair<widgets::DatePicker *, const char *> between[] = {
        {dtpOperation[4], "Anesthesia time must not be the same or earlier than Patient Time In."},
        {dtpOperation[1], "Cutting time must not be the same or earlier than Anesthesia Time."},
        {dtpOperation[2], "Closing time must not be the same or earlier than Cutting Time."},
    };
    for (const auto &[picker, refusal] : between) {
        if (picker->isBlank())
            continue;
        const QDateTime previous = chain.empty() ? QDateTime() : chain.back().at;
        QDateTime at(previous.isValid() ? previous.date() : dtpOp->value().date(),
                     asShown(picker->value().time()));
        if (previous.isValid() && at < previous && !pastMidnight && out.isValid()
            && out > previous.date()) {
            at = at.addDays(1);
            pastMidnight = true;
        }
        chain.push_back({picker, at, refusal});
    }
    return chain;
}

std::optional<frmChart::Refusal> frmChart::timeRefusal() const
{
    const auto info = [](const char *text) {
        return Refusal {QString::fromLatin1(text), widgets::vbInformation, 0, -1, nullptr, false};
    };
    const std::vector<TimePoint> chain = timeChain();
    for (std::size_t i = 1; i < chain.size(); ++i)
        if (chain[i].at <= chain[i - 1].at)
            return info(chain[i].refusal);
    if (dtpOut->isBlank())
        return std::nullopt;
    const QDate out = dtpOut->value().date();
    if (dtpOp->value().date() > out)
        return info("Operation Date must not be later than Date Out.");
    if (dtpOperation[8]->isBlank() || chain.empty())
        return std::nullopt;
    const QDateTime timeOut(out, asShown(dtpOperation[8]->value().time()));
    if (timeOut <= chain.back().at)
        return info("Patient Time Out must not be the same or earlier than Closing Time.");
    return std::nullopt;
}

// The save stores each time on the day its chain gives it.
void frmChart::placeTimesOnTheirDays()
{
    for (const TimePoint &point : timeChain()) {
        const QDateTime value = point.picker->value();
        if (value.date() != point.at.date())
            point.picker->setValue(QDateTime(point.at.date(), value.time()));
    }
}

QString frmChart::spongeCountFlag() const
{
    if (switches().ShowCompleteInc())
        return m_controls.text(QStringLiteral("optSpongeCount"), or_record::TextForm::Option);
    return optSponge[0]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

// --- the write ---

// A role whose person changed loses its sign-off in the same transaction, as in the full
// record; a new record whose number cannot be read back fails the save, so no update ever
// addresses record "0".
void frmChart::writeRecord(const QString &spongeFlag)
{
    core::AppState &s = core::app();
    data::Connection &connection = core::db();
    data::Transaction transaction(connection);
    or_record::clearSignOffs(or_record::changedSignOffRoles(m_controls, s.SelectedRecordNum),
                             s.SelectedRecordNum);
    const data::Recordset answer
        = connection.call(QStringLiteral("STATION..Save_DRChart"),
                          or_record::saveArguments(
                              m_controls, or_record::Chart, [this, &spongeFlag](const QString &n) {
                                  return or_record::processValue(n, RefNum, spongeFlag);
                              }));
    if (or_record::isNewRecord()) {
        const auto number
            = or_record::savedChartNumber(answer, txtId->text(), RefNum, txtPhicCode->text());
        if (!number)
            throw data::DbError(
                QStringLiteral("The saved operation record could not be read back."));
        s.SelectedRecordNum = *number;
    }
    for (const or_record::ChartUpdate &update :
         or_record::chartUpdatePlan(m_controls, recordContext(), or_record::Chart))
        or_record::UpdateChartField(s.SelectedRecordNum, update.column, update.value);
    transaction.commit();
}

bool frmChart::SaveOperationRecord()
{
    const bool saved = or_record::reportedSave([this] {
        std::optional<Refusal> refusal = entryRefusal();
        if (!refusal)
            refusal = timeRefusal();
        if (!refusal) {
            or_record::searchModeOn();
            if (switches().RequireChartCategory()
                && or_record::categoryCode(cboCategory->currentText()).isEmpty())
                refusal = Refusal {QStringLiteral("Please select category of procedure."),
                                   widgets::vbInformation,
                                   0,
                                   -1,
                                   nullptr,
                                   false};
        }
        if (refusal) {
            refuse(*refusal);
            return false;
        }
        placeTimesOnTheirDays();
        const QString spongeFlag = spongeCountFlag();
        if (!or_record::saverValidated())
            return false;
        core::RefreshServerDate();
        writeRecord(spongeFlag);
        return true;
    });
    if (saved)
        keepEntries();
    return saved;
}

// --- buttons ---

void frmChart::cmdOption_Click(int index)
{
    core::guarded([this, index] {
        if (ChartOption(index) == ChartOption::Save)
            SaveOperationRecord();
        else if (ChartOption(index) == ChartOption::Close)
            or_record::closeOnConfirm(*this);
        else if (ChartOption(index) == ChartOption::Print)
            printRecord();
    });
}

void frmChart::printRecord()
{
    if (or_record::isNewRecord()) {
        widgets::notify(or_record::noRecordText);
        return;
    }
    or_record::printReport(QStringLiteral("OperationProcedure.RPT"),
                           {txtId->text(), core::app().SelectedRecordNum}, QString(), txtId->text(),
                           QStringLiteral("PRINT CLINICAL OPERATION"));
}

void frmChart::cmdReset_Click()
{
    core::guarded([this] {
        if (or_record::resetChartRecord(txtId->text()))
            unload();
    });
}

} // namespace or_chart
