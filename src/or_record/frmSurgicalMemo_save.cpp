// The surgical record's save: the entry checks in their order, the user validation and right
// "36", then the head, the one-column updates and the sponge rows in one transaction.
#include "components/code_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "or_record/chart_field_update.h"
#include "or_record/frmSurgicalMemo.h"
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
#include <algorithm>

namespace or_record {

namespace {

// The day of a point: the date picker's, or the time's own when the record gives no date.
QDate day(const widgets::DatePicker *date, const widgets::DatePicker *time)
{
    // The time picker holds a full date and time, so it can supply the day when the date picker is
    // blank.
    return date->isBlank() ? time->value().date() : date->value().date();
}

// A point of the chain of times: its day and the time picker's time of day, as a fixed-width
// text that orders by date and time to the second; "" for a time not given.
QString point(const widgets::DatePicker *date, const widgets::DatePicker *time)
{
    if (time->isBlank())
        return QString();
    // The leading zeros make text order equal time order: 9:05 becomes 09:05:00 and sorts before
    // 14:30:00, where a bare 9 would sort after 14.
    return day(date, time).toString(QStringLiteral("yyyy/MM/dd"))
        + time->value().time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

// --- the checks (steps 1 to 16) ---

void frmSurgicalMemo::refuse(const Refusal &refusal)
{
    // The message comes first, then the tabs, then the focus: a control on a tab that is not shown
    // cannot take the focus. A tab number of -1 leaves that tab control alone.
    widgets::msgBox(refusal.message, refusal.icon, QStringLiteral("Notification"));
    if (refusal.tab2 >= 0)
        SSTab2->setTab(refusal.tab2);
    if (refusal.tab1 >= 0)
        SSTab1->setTab(refusal.tab1);
    if (refusal.focus)
        refusal.focus->setFocus();
    if (refusal.searchModeOn)
        searchModeOn();
}

std::optional<Refusal> frmSurgicalMemo::entryRefusal()
{
    // Staff entries come before the antibiotic check, so with both missing the user hears about
    // the staff first.
    if (auto refusal = staffRefusal(staffCheckBoxes(*this), true))
        return refusal;
    if (switches().RequireAntibioticGiven() && txtProphylaxis->text().isEmpty())
        return Refusal {QStringLiteral("Please provide Antibiotic Prophylaxis Given."),
                        widgets::vbCritical,
                        0,
                        -1,
                        txtProphylaxis,
                        false};
    return std::nullopt;
}

// Walks the points in the order of the operation and holds each to the last one given. The date
// leads the comparison, so cutting at 23:40 and closing at 00:20 on the next day passes.
std::optional<Refusal> frmSurgicalMemo::timeRefusal() const
{
    struct Link
    {
        QString at;
        QString message;
    };
    QList<Link> chain {
        {point(dtpAnesDate, dtpAnesTime),
         QStringLiteral("Anesthesia time must not be the same or earlier than Patient Time In.")},
        {point(dtpCutDate, dtpCuttingTime),
         QStringLiteral("Cutting time must not be the same or earlier than Anesthesia Time.")},
        {point(dtpCloseDate, dtpClosingTime),
         QStringLiteral("Closing time must not be the same or earlier than Cutting Time.")}};
    // With the switch off the link is left out, not just skipped, because the message for Time Out
    // must then name the Closing Time.
    if (switches().ShowAnesthesiaDone()) {
        chain.append({point(dtpAnesDoneDate, dtpAnesDone),
                      QStringLiteral("Anesthesia Done Time must not be the same or earlier than "
                                     "Closing Time.")});
        chain.append({point(dtpOut, dtpTimeOut),
                      QStringLiteral("Patient Time Out must not be the same or earlier than "
                                     "Anesthesia Done Time.")});
    } else {
        chain.append({point(dtpOut, dtpTimeOut),
                      QStringLiteral("Patient Time Out must not be the same or earlier than "
                                     "Closing Time.")});
    }
    // A blank Time In gives empty text, which sorts before any point, so the first time given then
    // passes.
    QString previous = point(dtpOp, dtpTimeIn);
    for (const Link &link : chain) {
        // A time not given is no point in time: the next one is held to the one before it.
        if (link.at.isEmpty())
            continue;
        // Equal times are refused too. With Time In 08:00, anaesthesia blank and cutting 07:50 on
        // the same day, cutting is held to 08:00 and its message is shown.
        if (link.at <= previous)
            return Refusal {link.message, widgets::vbInformation, 0, -1, nullptr, false};
        previous = link.at;
    }
    // Catches what the chain cannot: with Time Out blank its link is skipped, although a Date Out
    // was given.
    if (!dtpOut->isBlank() && dtpOp->value() > dtpOut->value())
        return Refusal {QStringLiteral("Operation Date must not be later than Date Out."),
                        widgets::vbInformation,
                        0,
                        -1,
                        nullptr,
                        false};
    return std::nullopt;
}

std::optional<Refusal> frmSurgicalMemo::specimenRefusal() const
{
    // The same switch shows tab 10, so a user is never refused for entries on a tab that is
    // hidden.
    if (!switches().ShowSpecimen())
        return std::nullopt;
    const auto info = [](const char *text) {
        return Refusal {QString::fromLatin1(text), widgets::vbInformation, -1, 10, nullptr, false};
    };
    // A specimen time not given is no point in time to hold the other one to.
    const QString in = point(dateSpecimenIn, dtpSpecimenIn);
    const QString out = point(dateSpecimenOut, dtpSpecimenOut);
    // Both times must be given: an empty out time would otherwise sort before the in time and be
    // refused.
    if (!in.isEmpty() && !out.isEmpty() && out <= in)
        return info("Specimen out time must not be the same or earlier than Specimen in Time.");
    // A specimen cannot be taken before the patient came in.
    if (!in.isEmpty() && day(dateSpecimenIn, dtpSpecimenIn) < dtpOp->value().date())
        return info("Specimen In Date must not be earlier than Date In.");
    return std::nullopt;
}

std::optional<Refusal> frmSurgicalMemo::diagnosisRefusal() const
{
    if (!switches().RequireOperativeDiagnosis())
        return std::nullopt;
    // Only a fully empty box is refused; blanks count as an entry. The refusal opens the tab of
    // the box that is missing.
    if (txtEntry[0]->toPlainText().isEmpty())
        return Refusal {QStringLiteral("Please provide Prep-Operative Diagnosis."),
                        widgets::vbCritical,
                        -1,
                        0,
                        txtEntry[0],
                        false};
    if (txtEntry[1]->toPlainText().isEmpty())
        return Refusal {QStringLiteral("Please provide Post-Operative Diagnosis."),
                        widgets::vbCritical,
                        -1,
                        1,
                        txtEntry[1],
                        false};
    return std::nullopt;
}

std::optional<Refusal> frmSurgicalMemo::recordRefusal() const
{
    const core::clsParameters &p = switches();
    // Tests the code and not the text, so a typed category that has no code is refused like a
    // blank one.
    if (p.RequireChartCategory() && categoryCode(cboCategory->currentText()).isEmpty())
        return Refusal {QStringLiteral("Please select category of procedure."),
                        widgets::vbInformation,
                        0,
                        -1,
                        nullptr,
                        false};
    // The load opens the box for typing under the same switch, so a number is asked for only where
    // it can be entered.
    if (p.OREnableCaseNumberEntry() && txtCaseNo->text().isEmpty())
        return Refusal {QStringLiteral("Please enter Case Number."),
                        widgets::vbInformation,
                        -1,
                        -1,
                        txtCaseNo,
                        false};
    return std::nullopt;
}

// Runs the checks in a fixed order and stops at the first refusal, so the user sees one message at
// a time.
bool frmSurgicalMemo::entriesPass()
{
    std::optional<Refusal> refusal = entryRefusal();
    if (!refusal)
        refusal = timeRefusal();
    if (!refusal)
        refusal = specimenRefusal();
    if (!refusal)
        refusal = diagnosisRefusal();
    if (!refusal) {
        // Reached only when the four checks before it have passed; the search mode then stays on
        // even if recordRefusal refuses.
        searchModeOn();
        refusal = recordRefusal();
    }
    if (refusal)
        refuse(*refusal);
    return !refusal;
}

// --- step 17: the flags ---

QString frmSurgicalMemo::spongeCountFlag() const
{
    // The load hides the two sponge options under this switch, so the flag comes from the group
    // that is shown in their place.
    if (switches().ShowCompleteInc())
        return m_controls.text(QStringLiteral("optSpongeCount"), TextForm::Option);
    // Whatever is not the first option counts as N, also when neither is chosen.
    return optSponge[0]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

// --- the write ---

QVariantList frmSurgicalMemo::headValues(const QString &spongeFlag) const
{
    // processValue gets the reference number and the flag along with the name, because both come
    // from outside the controls.
    return saveArguments(m_controls, SurgicalMemo, [this, &spongeFlag](const QString &name) {
        return processValue(name, RecordRefNum, spongeFlag);
    });
}

// Returns the number under which the rest of the save is written: the present one for a stored
// record, the one read back for a new record.
QString frmSurgicalMemo::writeHead(const QString &spongeFlag)
{
    core::AppState &s = core::app();
    const data::Recordset answer
        = core::db().call(QStringLiteral("STATION..Save_DRChart"), headValues(spongeFlag));
    if (!isNewRecord())
        return s.SelectedRecordNum;
    if (const auto number
        = savedChartNumber(answer, txtId->text(), RecordRefNum, txtPhicCode->text()))
        return *number;
    // The exception leaves writeRecord before its commit, so a head without a known number is not
    // kept.
    throw data::DbError(QStringLiteral("The saved operation record could not be read back."));
}

// The roles come back through clearedRoles so that the caller can recolour their buttons once the
// commit is through.
void frmSurgicalMemo::writeRecord(const QString &spongeFlag, QList<int> &clearedRoles)
{
    core::AppState &s = core::app();
    data::Connection &connection = core::db();
    data::Transaction transaction(connection);
    // Must run before writeHead: it compares the entries with the stored persons, and after the
    // head is written the two would agree and no sign-off would be cleared.
    clearedRoles = changedSignOffRoles(m_controls, s.SelectedRecordNum);
    clearSignOffs(clearedRoles, s.SelectedRecordNum);
    // A new record has no number until the head is stored, and the column updates below need it to
    // find their row.
    s.SelectedRecordNum = writeHead(spongeFlag);
    for (const ChartUpdate &update : chartUpdatePlan(m_controls, recordContext(), SurgicalMemo))
        UpdateChartField(s.SelectedRecordNum, update.column, update.value);
    // Inside the transaction, so that the sponge rows and the head are stored together or not at
    // all.
    if (core::app().HospitalSettings.SiteCode == QLatin1String("MIVEK"))
        SaveSpongeCount();
    transaction.commit();
    // Follows the commit, so this window's own number never names a record that was not stored.
    RecordNum = s.SelectedRecordNum;
}

bool frmSurgicalMemo::SaveOperationRecord()
{
    // Each false ends the save before anything is written; the database is changed only in
    // writeRecord.
    const bool saved = reportedSave([this] {
        // The sponge grid's open box first: the save stores what the grid shows.
        if (!widgets::takeCellValues(*this))
            return false;
        if (!entriesPass())
            return false;
        // Asked before the user validation, and only at the site whose layout has the sponge grid.
        if (core::app().HospitalSettings.SiteCode == QLatin1String("MIVEK")
            && !spongeRowsAnswered())
            return false;
        const QString spongeFlag = spongeCountFlag();
        // Comes after the entry checks, so nobody has to identify themselves for entries that
        // would be refused anyway.
        if (!saverValidated())
            return false;
        // The server time is read again because minutes may have passed since the load or at the
        // validation.
        core::RefreshServerDate();
        QList<int> clearedRoles;
        writeRecord(spongeFlag, clearedRoles);
        // Recoloured only now: if the write fails, the exception skips this loop, and the buttons
        // stay green like the stored sign-offs.
        for (int button : clearedRoles)
            setBackColour(cmdSignature[button], unsignedColour);
        return true;
    });
    // Only stored entries are kept as the new state; after a refusal or a failure the earlier one
    // remains.
    if (saved)
        keepEntries();
    return saved;
}

} // namespace or_record
