// Posting the return window's lines under one credit memo (return_posting.h) and the credit memo
// slip.
#include "components/counter_refusal.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/credit_memos.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "core/user_validation.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "returns/frmReturn.h"
#include "returns/return_components.h"
#include "returns/return_posting.h"

#include <QLabel>
#include <QPushButton>

namespace returns {

// Runs the checks, saves, then prints. A false result, or an error caught by the guard, leaves the
// lines on the window for another try; only a finished post starts afresh.
void frmReturn::post()
{
    const bool posted = core::guardedOr(this, false, [&] {
        // Each box is read as it shows: a quantity emptied there is asked for.
        if (!commitShownText() || !postAllowed())
            return false;
        // When the save succeeded but the slip failed, the next post skips this block and prints
        // under the same m_savedMemo. Without the flag the same return would be posted twice.
        if (!m_ReturnsSaved) {
            BuildReturnList();
            // No line is complete, for instance after No was answered for each unfinished row. The
            // buttons are set again because postAllowed() has switched cmdPrintSave off.
            if (m_returnList.isEmpty()) {
                enableButtons();
                return false;
            }
            // An empty memo means nothing was saved and SaveReturns() has already shown the
            // reason.
            m_savedMemo = SaveReturns();
            if (m_savedMemo.isEmpty())
                return false;
        }
        // The same setting turns off posting.direct in SaveReturns(), so a return that is not
        // direct gets no slip here.
        if (!core::app().Parameters.NoDirectReturnSupplies())
            printSlip(m_savedMemo);
        return true;
    });
    if (!posted)
        return;
    startAfresh();
}

// The account check, the validations and the row check, in that order; false ends the post
// with nothing written.
bool frmReturn::postAllowed()
{
    const QString id = PatientID.trimmed();
    // The account type comes from the last letter of the patient ID: "1234B" or "1234b" gives "O",
    // anything else "I".
    const QString type = id.endsWith(QLatin1Char('B'), Qt::CaseInsensitive) ? QStringLiteral("O")
                                                                            : QStringLiteral("I");
    if (core::IsAccountClosed(id, type))
        return false;
    // Lines already saved only wait for their slip: no number is drawn again.
    if (!m_ReturnsSaved && !creditMemoCanBeDrawn())
        return false;
    // The supervisor is asked only after the user has been validated, since a false on the left
    // ends the test.
    if (!userValidated() || !supervisorApproved())
        return false;
    cmdPrintSave->setEnabled(false);
    return rowsChecked();
}

// A counter no number can be drawn from is refused before the questions, as the post would refuse
// it inside its transaction.
bool frmReturn::creditMemoCanBeDrawn()
{
    // Only a refused counter is handled here; another error goes up to the guard in post().
    // Passing this check reserves nothing, so SaveReturns() catches the same refusal again.
    try {
        drugItem().Drug.Chargeslip.RequireCreditMemo();
        return true;
    } catch (const components::CounterRefused &refusal) {
        widgets::notify(QString::fromStdString(refusal.what()), widgets::vbCritical);
    }
    return false;
}

// Only whether a user was validated is returned. SaveReturns() and printSlip() read the user and
// the remarks from the application state, so this has to come before them.
bool frmReturn::userValidated()
{
    return core::askValidatedUser({QStringLiteral("Selected transaction(s) will not be saved. "
                                                  "\r\nAre you sure you want to return this "
                                                  "medicine(s)?"),
                                   widgets::vbQuestion},
                                  core::ValidationFor::Cancellation)
        .has_value();
}

bool frmReturn::supervisorApproved()
{
    core::AppState &state = core::app();
    if (!state.HospitalSettings.IsAllowSupervisorCodeForCancellationOfCharges) {
        // SaveReturns() posts whatever ID stands here, so one left from an earlier approval is
        // cleared when no approval is required.
        state.SupervisorUserID.clear();
        return true;
    }
    return core::askSupervisor({QStringLiteral("Selected transaction(s) will not be saved. \r\n"
                                               "Are you sure you want to save/continue this "
                                               "transaction(s)?"),
                                widgets::vbQuestion})
        .has_value();
}

bool frmReturn::rowsChecked()
{
    for (int r = 1; r <= Lines; ++r) {
        bool filled = true;
        for (int c : {ColSlip, ColCode, ColDescription, ColIssued})
            filled = filled && !mshflexEntry->textMatrix(r, c).isEmpty();
        // Lines without a full pick are passed over silently, as are those ready to post.
        if (!filled || CompleteRow(r))
            continue;
        if (widgets::msgBox(QStringLiteral("Row ") + values::str(r)
                                + QStringLiteral(" can't be saved. Please enter the quantity to "
                                                 "be returned. Do you want to enter the quantity "
                                                 "now?"),
                            widgets::vbYesNo | widgets::vbCritical, QStringLiteral("Confirmation"))
            == widgets::vbYes) {
            // The keyboard on that quantity: left on the grid, the digits typed went nowhere.
            boxOverCell(r, ColReturned);
            return false;
        }
    }
    return true;
}

// Collects the header, the approvals and the work list into one posting and returns its memo
// number, or an empty string after showing why it failed.
QString frmReturn::SaveReturns()
{
    const core::AppState &state = core::app();
    ReturnPosting posting;
    posting.HospNum = lblPatInfo[BoxHospNum]->text().trimmed();
    posting.IDNum = lblPatInfo[BoxIdNum]->text().trimmed();
    posting.Doctor = lblPatInfo[BoxDoctor]->text().trimmed();
    posting.Room = lblPatInfo[BoxRoom]->text().trimmed();
    posting.supplies = isCSRMode;
    posting.UserID = state.ValidatedUserID;
    posting.SupervisorID = state.SupervisorUserID.trimmed();
    posting.Remarks = state.ValidationRemarks.trimmed();
    posting.StationCode = state.StationCode.trimmed();
    posting.direct = !state.Parameters.NoDirectReturnSupplies();
    QList<ReturnLine> lines;
    // The work list holds columns 0 to 6, so the Column names serve as indexes here, but
    // ColRemarks and ColUnitAmount lie beyond its end. The values are matched to ReturnLine by
    // position; the stock column is left out.
    for (const QStringList &line : std::as_const(m_returnList))
        lines.append({line[ColSlip], line[ColCode], line[ColDescription], line[ColIssued],
                      line[ColReturned], line[ColAmount]});
    try {
        const QString memo = PostReturns(posting, lines);
        // Set only once PostReturns() has come back without an error, so a failed posting can be
        // tried again in full.
        m_ReturnsSaved = true;
        setMemoBox(memo);
        return memo;
    } catch (const ReturnLimitExceeded &refusal) {
        // The quantity was within the limit when it was typed, but the posting can still refuse
        // it, for example if part of the slip has been returned since.
        widgets::msgBox(refusal.message, widgets::vbExclamation, QStringLiteral("Notification"));
    } catch (const core::PostRefused &refusal) {
        refusal.show();
    } catch (const components::CounterRefused &refusal) {
        // Set to what no number can be drawn from since the check before the questions.
        widgets::notify(QString::fromStdString(refusal.what()), widgets::vbCritical);
    } catch (const std::exception &error) {
        // The general handler stays last, because handlers are tried in order and it would take
        // errors derived from std::exception before their own handlers.
        core::ShowError(error);
    }
    // Reached only after a failure. postAllowed() switched the button off, so it comes back here
    // for another try if a complete line remains.
    cmdPrintSave->setEnabled(HasCompleteRow());
    return {};
}

// The memo is passed in because a repeated print uses the number kept from the earlier save. The
// report's values go by position, so their order must stay in step with CMSlip.rpt.
void frmReturn::printSlip(const QString &memo)
{
    const core::AppState &state = core::app();
    core::OpenReport(QStringLiteral("CMSlip.rpt"),
                     {lblPatInfo[BoxName]->text().trimmed(), PatientID.trimmed(),
                      lblPatInfo[BoxRoom]->text().trimmed(),
                      lblPatInfo[BoxHospNum]->text().trimmed(), QStringLiteral("INITIAL"),
                      state.ValidatedUserName.trimmed(), state.ValidatedUserID.trimmed(), memo,
                      state.HospitalSettings.HospitalCompany,
                      state.HospitalSettings.HospitalAddress1, state.ValidationRemarks.trimmed()});
    core::ShowReport(false, QStringLiteral("Reprint Credit Memo Slip"), false, true);
}

} // namespace returns
