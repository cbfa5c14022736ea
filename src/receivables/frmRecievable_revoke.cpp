// Receivable Update: Reprint of a posted slip and Revoke of a posted line, for the admission the
// header found. A revoke checks the line's remaining total again inside its transaction, so a line
// taken back meanwhile elsewhere is never reversed twice.
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/user_rights.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "receivables/frmRecievable.h"

#include <QLineEdit>
#include <QPushButton>

namespace receivables {

using namespace charges;

namespace {

const QString dateMask = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

void refuseZeroTotal()
{
    widgets::msgBox(QStringLiteral("Can't cancel these Charges. The Total Amount is already zero!"),
                    widgets::vbCritical, QStringLiteral("Notification"));
}

QString postedDate(const data::Recordset &line)
{
    return values::format(line.field(QStringLiteral("TransDate")).toDateTime(), dateMask);
}

} // namespace

void frmRecievable::cmdOption_Click(int index)
{
    if (ReceivableOption(index) == ReceivableOption::Reprint)
        reprintChargeSlip();
    else
        revokeCharge();
}

ChargeSlipPrint frmRecievable::slipHeader() const
{
    const core::AppState &state = core::app();
    return slipHeaderOf(state.ReceivableMembership, state.ReceivableCompany,
                        state.ReceivableADMType);
}

void frmRecievable::reprintChargeSlip()
{
    const core::AppState &state = core::app();
    if (!state.HospitalSettings.IsPrintChargeSlip || m_loadedIDNum.isEmpty())
        return;
    const data::Recordset line = mshflexList->record(mshflexList->row());
    const QString slip = line.eof() ? QString() : line.text(QStringLiteral("ChargeSlip")).trimmed();
    if (slip.isEmpty())
        return;
    core::guarded(this, [&] {
        core::db().call(QStringLiteral("STATION..sp_DR_ReprintChargeSlip"), {slip});
        ChargeSlipPrint print = slipHeader();
        print.SlipNumber = slip;
        print.DateTime = postedDate(line);
        print.UserID = state.User.EmployeeCode;
        print.UserName = state.User.EmployeeName;
        print.CopyMark = QStringLiteral("REPRINTED COPY");
        print.Prompt
            = QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper");
        print.PromptTitle = QStringLiteral("Confirmation");
        print.Caption = QStringLiteral("Reprint ChargeSlip");
        print.MayCancel = true; // Escape calls the reprint off; it printed on blank paper
        PrintChargeSlip(print);
    });
}

// Whether the line still has something to take back; a check without a row counts as zero.
bool frmRecievable::lineStillCharged(const data::Recordset &line) const
{
    const SlipLineLeft left = SlipLineRemaining(txtId->text(), line);
    return left.listed && left.Amount > 0;
}

void frmRecievable::revokeCharge()
{
    // Lines are listed, and revoked, only for the admission the header found.
    if (m_loadedIDNum.isEmpty() || !mshflexList->isEnabled())
        return;
    const data::Recordset line = mshflexList->record(mshflexList->row());
    if (line.eof())
        return;
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(true);
    const bool charged = core::guardedOr(this, false, [&] {
        if (!lineStillCharged(line)) {
            refuseZeroTotal();
            return false;
        }
        return true;
    });
    if (!charged)
        return;
    if (!revokeAllowed())
        return;
    core::guarded(this, [&] {
        core::RefreshServerDate();
        m_locationTypes.clear();
        // A visit has no room of its own.
        const QString room = patientType() == u"O" ? QStringLiteral("OPD/ER") : txtRoom->text();
        if (!RevokePostedLine(posting(), line, m_locationTypes, room, postedDate(line),
                              UnlistedLine::IsTakenBack))
            refuseZeroTotal();
    });
    LoadChargesEntered();
}

// The question, the validated user, right "22" and the supervisor.
bool frmRecievable::revokeAllowed()
{
    if (widgets::msgBox(QStringLiteral("Are you sure you want to revoke this charge?"),
                        widgets::vbYesNo | widgets::vbQuestion)
        != widgets::vbYes)
        return false;
    if (!revokeUserValidated(QStringLiteral("Selected charge(s) will not be cancelled! \r\n"
                                            "Are you sure you want to cancel this Charge(s)?")))
        return false;
    if (!core::HasUserRight(QStringLiteral("22"), core::app().ValidatedUserID)) {
        widgets::msgBox(QStringLiteral("Sorry, you don't have access right to Cancel Charge(s)!"),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return false;
    }
    return revokeSupervisorApproved(QStringLiteral("Selected charge(s) will not be cancelled! \r\n"
                                                   "Are you sure you want to Cancel this "
                                                   "Charge(s)?"));
}

} // namespace receivables
