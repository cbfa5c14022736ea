// The surgical record's command buttons: save, close, print with its signature gate, the
// anaesthesia record, the sign-offs of the five roles and the reset.
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/lookups_doctor_rvs.h"
#include "core/report_runner.h"
#include "core/user_rights.h"
#include "or_record/frmSurgicalMemo.h"
#include "or_record/sign_offs.h"
#include "platform/data/connection.h"
#include "platform/widgets/msgbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace or_record {

namespace {

const QString notification = QStringLiteral("Notification");

void inform(const QString &text, int icon = widgets::vbInformation)
{
    widgets::msgBox(text, icon, notification);
}

bool newRecord()
{
    return core::app().SelectedRecordNum == QLatin1String("0");
}

// Shows the user validation in the given form; the validated user, "" when refused or closed.
QString validatedUser(std::int16_t postOrCancel)
{
    auto &validation = widgets::loaded<core::frmTransaction_UserValidation>();
    validation.PostOrCancel = postOrCancel;
    validation.showModal();
    return core::app().ValidatedUserID;
}

const QString noRecord = QStringLiteral("Sorry, no clinical operation record.");

} // namespace

void frmSurgicalMemo::connectCommands()
{
    for (int i = 0; i < 4; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    for (int i : {0, 1, 3, 6, 8})
        connect(cmdSignature[i], &QPushButton::clicked, this, [this, i] { cmdSignature_Click(i); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
}

void frmSurgicalMemo::cmdOption_Click(int index)
{
    try {
        switch (index) {
        case 0:
            saveAndShowSignatures();
            break;
        case 1:
            if (widgets::msgBox(QStringLiteral("Are you sure to close this window?"),
                                widgets::vbYesNo | widgets::vbQuestion,
                                QStringLiteral("Confirmation"))
                == widgets::vbYes)
                unload();
            break;
        case 2:
            printMemorandum();
            break;
        case 3:
            printAnesthesiaRecord();
            break;
        default:
            break;
        }
    } catch (const std::exception &error) {
        core::ShowError(error);
    }
}

void frmSurgicalMemo::saveAndShowSignatures()
{
    SaveOperationRecord();
    if (!core::app().Parameters.ShowSignature() || newRecord())
        return;
    for (int i : {0, 3, 6, 8})
        cmdSignature[i]->show();
    if (!lblInfo[1]->text().isEmpty())
        cmdSignature[1]->show();
}

// The first role whose button is not green stops the print; the surgical assistant's only
// when one is named.
bool frmSurgicalMemo::signaturesComplete()
{
    if (!core::app().Parameters.ShowSignature())
        return true;
    for (const SignOffRole &role : signOffRoles()) {
        if (role.button == 1 && lblInfo[1]->text().isEmpty())
            continue;
        if (backColour(cmdSignature[role.button]) != signedColour) {
            inform(QString::fromLatin1(role.required));
            return false;
        }
    }
    return true;
}

void frmSurgicalMemo::printForm(const QString &templateName, const QString &caption,
                                const QString &logRemark)
{
    core::OpenReport(templateName, {txtId->text(), core::app().SelectedRecordNum});
    core::ShowReport(false, caption, false, true);
    if (!logRemark.isEmpty())
        core::WriteStationLog(txtId->text(), logRemark, core::app().User.EmployeeCode,
                              QStringLiteral("OR"));
}

void frmSurgicalMemo::printMemorandum()
{
    if (!signaturesComplete())
        return;
    if (newRecord()) {
        inform(noRecord);
        return;
    }
    printForm(QStringLiteral("SurgicalMemorandum.RPT"), QStringLiteral("SURGICAL MEMORANDUM"),
              QStringLiteral("PRINT SURGICAL MEMORANDUM"));
    if (IsCesareanProcedure())
        printForm(QStringLiteral("Postpartum.RPT"), QStringLiteral("POST PARTUM FORM"),
                  QStringLiteral("PRINT POST PARTUM FORM"));
}

void frmSurgicalMemo::printAnesthesiaRecord()
{
    if (newRecord()) {
        inform(QStringLiteral("Sorry, no anesthesia record to print."));
        return;
    }
    printForm(QStringLiteral("AnesthesiaRecord.RPT"), QString(), QString());
}

// --- sign-offs ---

void frmSurgicalMemo::cmdSignature_Click(int index)
{
    try {
        signOff(signOffRole(index));
    } catch (const std::exception &error) {
        core::ShowError(error);
    }
}

// Whether `user` is the role's person in the stored record (not in the box, which may hold a
// code typed since the last save). Empty when the record is gone.
std::optional<bool> frmSurgicalMemo::isRolePerson(const SignOffRole &role, const QString &user)
{
    const data::Recordset stored = core::db().open(
        QStringLiteral("SELECT SurgeonID1, SurgeonID2, AnestheID, CnurseID1, SnurseID1 FROM "
                       "STATION..tbDRChart WHERE OperatingNum = ?"),
        {core::app().SelectedRecordNum});
    if (stored.eof())
        return std::nullopt;
    const QString person
        = columnText(stored, QString::fromLatin1(role.personColumn), TextForm::Text);
    if (role.doctor)
        return !person.isEmpty() && core::IsDoctorUser(user, person);
    return !person.isEmpty() && person == user;
}

void frmSurgicalMemo::signOff(const SignOffRole &role)
{
    const QString user = validatedUser(0);
    if (user.isEmpty()) {
        inform(QStringLiteral("Saving Failed!"));
        return;
    }
    const std::optional<bool> isPerson = isRolePerson(role, user);
    if (!isPerson) {
        inform(noRecord);
        return;
    }
    if (!*isPerson) {
        inform(QString::fromLatin1(role.refusal), widgets::vbCritical);
        return;
    }
    if (!core::HasDoctorSignature(user)) {
        inform(QStringLiteral("No electronic signature. Please contact IT department."),
               widgets::vbCritical);
        return;
    }
    if (core::db().execute(signOffStatement(role.signClause), {user, core::app().SelectedRecordNum})
        < 1) {
        inform(noRecord);
        return;
    }
    inform(QStringLiteral("Successfully Saved!"));
    setBackColour(cmdSignature[role.button], signedColour);
}

// --- reset ---

void frmSurgicalMemo::cmdReset_Click()
{
    try {
        resetRecord();
    } catch (const std::exception &error) {
        core::ShowError(error);
    }
}

void frmSurgicalMemo::resetRecord()
{
    if (widgets::msgBox(
            QStringLiteral("Are you sure want to reset saved information for this operation?"),
            widgets::vbYesNo | widgets::vbExclamation, QStringLiteral("Confirmation"))
        != widgets::vbYes)
        return;
    core::AppState &s = core::app();
    const QString user = validatedUser(1);
    if (user.isEmpty())
        return;
    if (!core::HasUserRight(QStringLiteral("37"), user)) {
        inform(QStringLiteral("Sorry, you don't have access to reset clinical operations."));
        return;
    }
    // Only the record row goes; its sponge rows stay, and its number is never given again.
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

} // namespace or_record
