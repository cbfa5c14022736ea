// The surgical record's command buttons: save, close, print with its signature gate, the
// anaesthesia record, the sign-offs of the five roles and the reset.
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/lookups_doctor_rvs.h"
#include "core/user_validation.h"
#include "or_record/frmSurgicalMemo.h"
#include "or_record/record_commands.h"
#include "or_record/record_parts.h"
#include "or_record/sign_offs.h"
#include "platform/data/connection.h"
#include "platform/widgets/msgbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace or_record {

void frmSurgicalMemo::connectCommands()
{
    for (int i = 0; i < 4; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    // The numbers have gaps because they are the roles' own button numbers, the same five that
    // SignatureRole lists; cmdSignature_Click hands them on to signOffRole.
    for (int i : {0, 1, 3, 6, 8})
        connect(cmdSignature[i], &QPushButton::clicked, this, [this, i] { cmdSignature_Click(i); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
}

void frmSurgicalMemo::cmdOption_Click(int index)
{
    // One guard covers all four commands, so a failure in a save or a print is caught here and
    // does not reach Qt's signal call.
    core::guarded([this, index] {
        switch (SurgicalMemoOption(index)) {
        case SurgicalMemoOption::Save:
            saveAndShowSignatures();
            break;
        case SurgicalMemoOption::Close:
            closeOnConfirm(*this);
            break;
        case SurgicalMemoOption::Print:
            printMemorandum();
            break;
        case SurgicalMemoOption::AnesthesiaRecord:
            printAnesthesiaRecord();
            break;
        default:
            break;
        }
    });
}

void frmSurgicalMemo::saveAndShowSignatures()
{
    SaveOperationRecord();
    // Signing updates a stored row, so a record that is still new gets no buttons.
    if (!core::app().Parameters.ShowSignature() || isNewRecord())
        return;
    for (int i : {0, 3, 6, 8})
        cmdSignature[i]->show();
    // The assistant is optional: the button appears only when lblInfo[1] holds a name, the same
    // test by which signaturesComplete skips this role.
    if (!lblInfo[1]->text().isEmpty())
        cmdSignature[1]->show();
}

// The first role whose button is not green stops the print; the surgical assistant's only
// when one is named.
bool frmSurgicalMemo::signaturesComplete()
{
    // With the switch off there is no gate at all and the print goes ahead.
    if (!core::app().Parameters.ShowSignature())
        return true;
    for (const SignOffRole &role : signOffRoles()) {
        // With no assistant named, a button 1 that is not green does not hold up the print; the
        // other roles are still checked.
        if (role.button == 1 && lblInfo[1]->text().isEmpty())
            continue;
        if (backColour(cmdSignature[role.button]) != signedColour) {
            widgets::notify(QString::fromLatin1(role.required));
            return false;
        }
    }
    return true;
}

// The patient number goes in twice, first as a report parameter beside the record number and then
// as an argument of its own.
void frmSurgicalMemo::printForm(const QString &templateName, const QString &caption,
                                const QString &logRemark)
{
    printReport(templateName, {txtId->text(), core::app().SelectedRecordNum}, caption,
                txtId->text(), logRemark);
}

void frmSurgicalMemo::printMemorandum()
{
    // The gate comes before the new-record test, so with signatures switched on an unsaved record
    // can be stopped by a missing signature before it reaches the no-record message.
    if (!signaturesComplete())
        return;
    if (isNewRecord()) {
        widgets::notify(noRecordText);
        return;
    }
    printForm(QStringLiteral("SurgicalMemorandum.RPT"), QStringLiteral("SURGICAL MEMORANDUM"),
              QStringLiteral("PRINT SURGICAL MEMORANDUM"));
    // Tests the procedure code now in the box, not the stored one, and prints the second form
    // after the memorandum.
    if (IsCesareanProcedure())
        printForm(QStringLiteral("Postpartum.RPT"), QStringLiteral("POST PARTUM FORM"),
                  QStringLiteral("PRINT POST PARTUM FORM"));
}

// Has no signature gate, unlike the memorandum; a stored record is enough.
void frmSurgicalMemo::printAnesthesiaRecord()
{
    if (isNewRecord()) {
        widgets::notify(QStringLiteral("Sorry, no anesthesia record to print."));
        return;
    }
    printForm(QStringLiteral("AnesthesiaRecord.RPT"), QString(), QString());
}

// --- sign-offs ---

void frmSurgicalMemo::cmdSignature_Click(int index)
{
    core::guarded([this, index] { signOff(signOffRole(index)); });
}

// Whether `user` is the role's person in the stored record (not in the box, which may hold a
// code typed since the last save). Empty when the record is gone.
std::optional<bool> frmSurgicalMemo::isRolePerson(const SignOffRole &role, const QString &user)
{
    // The five person columns are read together and role.personColumn picks one, so a role with
    // another column needs that column added to this list.
    const data::Recordset stored = core::db().open(
        QStringLiteral("SELECT SurgeonID1, SurgeonID2, AnestheID, CnurseID1, SnurseID1 FROM "
                       "STATION..tbDRChart WHERE OperatingNum = ?"),
        {core::app().SelectedRecordNum});
    if (stored.eof())
        return std::nullopt;
    const QString person
        = columnText(stored, QString::fromLatin1(role.personColumn), TextForm::Text);
    // For a doctor role the stored code and the signed-in user are matched by IsDoctorUser; for a
    // nurse they must be equal. A role with nobody stored matches no user.
    if (role.doctor)
        return !person.isEmpty() && core::IsDoctorUser(user, person);
    return !person.isEmpty() && person == user;
}

// Each step can end the sign-off before anything is written: the user, the stored person, the
// signature on file. The button turns green only after the update has hit a row.
void frmSurgicalMemo::signOff(const SignOffRole &role)
{
    const auto validated = core::askValidatedUser();
    if (!validated) {
        widgets::notify(QStringLiteral("Saving Failed!"));
        return;
    }
    const QString user = validated->id;
    const std::optional<bool> isPerson = isRolePerson(role, user);
    // Tests for a missing record, not for a No. The answer itself is *isPerson below; leaving out
    // that second test would let a user who is not the role's person go on.
    if (!isPerson) {
        widgets::notify(noRecordText);
        return;
    }
    if (!*isPerson) {
        widgets::notify(QString::fromLatin1(role.refusal), widgets::vbCritical);
        return;
    }
    if (!core::HasDoctorSignature(user)) {
        widgets::notify(QStringLiteral("No electronic signature. Please contact IT department."),
                        widgets::vbCritical);
        return;
    }
    // Fewer than one changed row means the record went away after isRolePerson had read it.
    if (core::db().execute(signOffStatement(role.signClause), {user, core::app().SelectedRecordNum})
        < 1) {
        widgets::notify(noRecordText);
        return;
    }
    widgets::notify(QStringLiteral("Successfully Saved!"));
    // roleSigned and signaturesComplete read this colour, so it must follow the successful update
    // and not come before it.
    setBackColour(cmdSignature[role.button], signedColour);
}

// --- reset ---

void frmSurgicalMemo::cmdReset_Click()
{
    core::guarded([this] {
        // The window closes only when the reset reports success; otherwise it stays open with its
        // entries.
        if (resetChartRecord(txtId->text()))
            unload();
    });
}

} // namespace or_record
