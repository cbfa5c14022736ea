// Reprint and Revoke of the list of charges entered. A revoke takes back what is left of one
// posted line, read again inside its transaction (RevokePostedLine): a stock line by a negative
// stock movement with its bill-adjustment note (and the package tag of the new line), any other
// line by its reversing charge line. The account checks are read again inside that transaction.
#include "charges/frmCharge.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/revenue_lookups.h"
#include "core/user_rights.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace charges {

namespace {

const QString notification = QStringLiteral("Notification");
const QString dateMask = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

// Two revoke rules hold at this site alone: the extra user right in revokeCharge and the refusal
// of zero-amount packages in revokeChecksPass.
bool atWiran()
{
    return core::app().HospitalSettings.SiteCode == u"WIRAN";
}

} // namespace

// --- reprint -----------------------------------------------------------------------------------

void frmCharge::reprintChargeSlip()
{
    // Returns without a message when slip printing is switched off, when no record stands behind
    // the selected row, or when its line has no slip number.
    if (!core::app().HospitalSettings.IsPrintChargeSlip)
        return;
    const data::Recordset line = mshflexList->record(mshflexList->row());
    const QString slip = line.eof() ? QString() : line.text(QStringLiteral("ChargeSlip"));
    if (slip.isEmpty())
        return;
    core::guarded(this, [&] {
        // Runs before the print and under the same guard, so an exception here means that nothing
        // is printed.
        core::db().call(QStringLiteral("STATION..sp_DR_ReprintChargeSlip"), {slip});
        ChargeSlipPrint print = slipHeader();
        print.SlipNumber = slip;
        // The copy carries the posted line's own date, not the time of the reprint.
        print.DateTime
            = values::format(line.field(QStringLiteral("TransDate")).toDateTime(), dateMask);
        // The signed-in user is named, unlike on the original, which names the validated user: a
        // reprint asks for no validation.
        print.UserID = core::app().User.EmployeeCode;
        print.UserName = core::app().User.EmployeeName;
        print.CopyMark = QStringLiteral("REPRINTED COPY");
        print.Prompt
            = QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper");
        print.PromptTitle = notification;
        print.Caption = QStringLiteral("Reprint ChargeSlip");
        print.MayCancel = true; // Escape calls the reprint off; it printed on blank paper
        PrintChargeSlip(print);
    });
}

// --- revoke ------------------------------------------------------------------------------------

void frmCharge::revokeCharge()
{
    // The steps run from checks and questions to user, rights and supervisor, and the write comes
    // last. Each refusal returns before anything is posted.
    const data::Recordset line = mshflexList->record(mshflexList->row());
    if (line.eof())
        return;
    if (!revokeChecksPass(line) || !revokeAsked(line))
        return;
    const QString description = line.field(QStringLiteral("Description")).toString();
    if (!revokeUserValidated(QStringLiteral("Selected charge was not revoked. \r\nAre you sure "
                                            "you want to revoke ")
                             + description + QLatin1Char('?')))
        return;
    // Tests the validated user, who may differ from the signed-in one, so it has to follow
    // revokeUserValidated.
    if (!core::HasUserRight(QStringLiteral("22"), core::app().ValidatedUserID)) {
        widgets::msgBox(QStringLiteral("Sorry, you don't have access right to revoke charges."),
                        widgets::vbInformation, notification);
        return;
    }
    if (atWiran() && !core::HasUserRight(QStringLiteral("38"), QString())) {
        widgets::msgBox(QStringLiteral("Sorry, you are not allowed to revoke packages."),
                        widgets::vbInformation, notification);
        return;
    }
    if (!revokeSupervisorApproved(QStringLiteral("Selected charge(s) will not be revoked! \r\n"
                                                 "Are you sure you want to revoke this charge?")))
        return;
    core::guarded(this, [&] {
        // Refreshed before posting() stamps the TransDate that the revoke is recorded under.
        core::RefreshServerDate();
        // Emptied as in postAll, so that location types kept from an earlier save or revoke are
        // not reused.
        m_locationTypes.clear();
        // The room of the window's admission: an outpatient or emergency visit has none.
        const ChargePosting who = posting();
        // Declared outside the try block so that it can be read after the transaction has ended;
        // the "already zero" message then opens with no transaction pending.
        bool taken = false;
        try {
            data::Transaction transaction(core::db());
            // Billing may have closed or cleared the account while the questions were open.
            requireRevokeAllowed();
            // The amount shown before the questions may be out of date by now, so this result
            // decides: false means nothing was left to take back, and the transaction ends without
            // a commit.
            taken = RevokePostedLine(who, line, m_locationTypes,
                                     m_admission.isVisit() ? QStringLiteral("OPD/ER")
                                                           : m_admission.Room,
                                     who.TransDate, UnlistedLine::GoesOn);
            if (taken)
                transaction.commit();
        } catch (const core::PostRefused &refusal) {
            refusal.show(); // once the transaction has rolled back
            // Leaves the lambda, not revokeCharge, so the list below is still reloaded after a
            // refusal.
            return;
        }
        if (!taken)
            refuseNothingLeft();
    });
    mshflexList->setRedraw(true);
    // Reloaded after a refusal too, since the refusal may come from changes made elsewhere while
    // the questions were open.
    LoadChargesEntered();
}

void frmCharge::refuseNothingLeft()
{
    widgets::msgBox(QStringLiteral("Can't cancel this charge. The Total Amount is already Zero!"),
                    widgets::vbCritical, notification);
}

void frmCharge::requireRevokeAllowed()
{
    // Runs twice for each revoke: through revokeChecksPass before the questions, and again inside
    // the transaction. Unlike requireAccountAllows it leaves out the credit line, as a revoke adds
    // no charge.
    core::RequireAccountOpen(m_admission.IDNum, m_admission.PatientType);
    core::RequireNotCleared(txtId->text(), QStringLiteral("DR"), QStringLiteral("DR"),
                            core::ClearedAction::Charges);
}

bool frmCharge::revokeChecksPass(const data::Recordset &line)
{
    if (!core::PassesChecks([this] { requireRevokeAllowed(); }))
        return false;
    // A line belongs to a package when its PackageID is not empty; both rules below concern such
    // lines.
    const bool package = !line.text(QStringLiteral("PackageID")).isEmpty();
    if (core::app().Parameters.NoPackageItemExclude() && package) {
        widgets::msgBox(QStringLiteral("Sorry, you are not allowed to revoke package items."),
                        widgets::vbInformation, notification);
        return false;
    }
    // A zero amount on a package line is taken here as the sign of an earlier revoke.
    if (atWiran() && package && line.field(QStringLiteral("Amount")).toDouble() == 0) {
        widgets::msgBox(QStringLiteral("Sorry, this package is already revoked."),
                        widgets::vbInformation, notification);
        return false;
    }
    return true;
}

// The remaining amount and the question.
bool frmCharge::revokeAsked(const data::Recordset &line)
{
    // Switched before the amount is read and the question asked, so the buttons stay this way
    // whatever the answer.
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(true);
    const SlipLineLeft left = SlipLineRemaining(txtId->text(), line);
    // A line posted at 500 with 500 taken back has 0 left and is refused; with 200 left the
    // question follows. A line that is not listed is not refused here, whatever its Amount says.
    if (left.listed && left.Amount <= 0) {
        refuseNothingLeft();
        return false;
    }
    // Any answer other than Yes counts as No and ends the revoke with nothing written.
    return widgets::msgBox(QStringLiteral("Are you sure you want to revoke ")
                               + line.field(QStringLiteral("Description")).toString()
                               + QLatin1Char('?'),
                           widgets::vbYesNo | widgets::vbQuestion)
        == widgets::vbYes;
}

} // namespace charges
