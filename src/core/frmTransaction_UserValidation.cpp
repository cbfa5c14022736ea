#include "core/frmTransaction_UserValidation.h"

#include "components/busy_check.h"
#include "components/column_limits.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmCMRemarks.h"
#include "core/guarded.h"
#include "core/validate_access_code.h"
#include "platform/data/db_error.h"
#include "platform/widgets/length_limit.h"
#include "platform/widgets/msgbox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextDocument>

namespace core {

namespace {

constexpr int windowWidth = 3465;
constexpr int shortHeight = 2505; // the sign-in part only
constexpr int tallHeight = 4155; // with the reason frame and OK

} // namespace

frmTransaction_UserValidation::frmTransaction_UserValidation()
    : TitledDialog(QStringLiteral("Access Code Entry"), windowWidth, tallHeight)
{
    keepControlsAcrossUnloads(); // asked on every save, revoke and sign-off
}

std::optional<ValidatedUser> frmTransaction_UserValidation::ask(ValidationFor form,
                                                                bool *checkFailed)
{
    auto &dialog = widgets::loaded<frmTransaction_UserValidation>();
    dialog.PostOrCancel = static_cast<std::int16_t>(form);
    dialog.m_checkFailed = false;
    dialog.showModal();
    if (checkFailed)
        *checkFailed = dialog.m_checkFailed;
    const AppState &state = app();
    const QString id = state.ValidatedUserID.trimmed();
    if (id.isEmpty())
        return std::nullopt;
    return ValidatedUser {id, state.ValidatedUserName, state.ValidationRemarks};
}

void frmTransaction_UserValidation::onLoad()
{
    if (!lblPrompt)
        buildControls();
}

void frmTransaction_UserValidation::buildControls()
{
    using widgets::place;
    TitledDialog::onLoad();
    lblPrompt = new QLabel(QStringLiteral("Please sign in to validate user..."), this);
    place(lblPrompt, 120, 600, 3200, 255);

    auto *lblUser = new QLabel(QStringLiteral("User Code / ID"), this);
    place(lblUser, 120, 1040, 1300, 255);
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    place(txtUserID, 1440, 1000, 1860, 315);
    auto *lblPassword = new QLabel(QStringLiteral("User Password"), this);
    place(lblPassword, 120, 1540, 1300, 255);
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);
    place(txtAccessCode, 1440, 1500, 1860, 315);

    fraRemarks = new QGroupBox(QStringLiteral("Reason of Cancellation/Return"), this);
    place(fraRemarks, 120, 2520, 3225, 1080);
    txtRemarks = new QPlainTextEdit(fraRemarks);
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    // Each cancellation keeps its reason in a table of its own.
    components::limitToColumns(txtRemarks,
                               {QStringLiteral("STATION..tbNurseCommunicationFile.RevokeReason"),
                                QStringLiteral("STATION..tbDRAssessment.RevokeReason"),
                                QStringLiteral("STATION..TBNURSEDISCHARGENOTICE.REVOKEREMARKS"),
                                QStringLiteral("BILLING..tbBillAdjustInfo.Remarks")});
    place(txtRemarks, 90, 240, 2550, 750);
    Command1 = new QPushButton(QStringLiteral("..."), fraRemarks);
    Command1->setToolTip(QStringLiteral("Search CM Remarks"));
    place(Command1, 2700, 240, 420, 420);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setAutoDefault(false);
    place(cmdOK, 2220, 3680, 1125, 375);

    widgets::onEnter(txtUserID, [this] { focusNextChild(); });
    widgets::onEnter(txtAccessCode, [this] { validate(); });
    core::connectGuarded(cmdOK, &QPushButton::clicked, this,
                         &frmTransaction_UserValidation::validate);
    core::connectGuarded(Command1, &QPushButton::clicked, this,
                         &frmTransaction_UserValidation::pickCannedRemark);
}

void frmTransaction_UserValidation::showEvent(QShowEvent *event)
{
    Window::showEvent(event);
    if (!event->spontaneous())
        open();
}

// Every opening starts without a validated user and without an earlier action's reason.
void frmTransaction_UserValidation::open()
{
    app().ValidatedUserID.clear();
    app().ValidatedUserName.clear();
    app().ValidationRemarks.clear();
    // The reason is asked, and its frame shown, only where it is kept: text typed into a box
    // nobody reads would be thrown away without a word.
    const bool withReason = reasonAsked();
    setFixedSize(widgets::twipsToPixels(windowWidth),
                 widgets::twipsToPixels(withReason ? tallHeight : shortHeight));
    // Below the lower edge in the short form; hidden so the focus cannot go there either.
    fraRemarks->setVisible(withReason);
    cmdOK->setVisible(withReason);
    txtUserID->setFocus();
}

bool frmTransaction_UserValidation::reasonAsked() const
{
    return PostOrCancel == 1 && app().HospitalSettings.IsAllowEntryOfReasonForCancellation;
}

void frmTransaction_UserValidation::onUnload(bool &cancel)
{
    Q_UNUSED(cancel)
    PostOrCancel = 0;
    // The boxes outlive the closing: nothing typed, least of all the code, waits in them for
    // the next person, nor in their undo history (setText and clear() on a plain-text box drop
    // it; a line box's clear() would keep it).
    txtUserID->setText(QString());
    txtAccessCode->setText(QString());
    // A reason box nobody touched since its last clearing is left as it is: clear() builds
    // its document anew, which was most of what closing the dialog cost.
    const QTextDocument &reason = *txtRemarks->document();
    if (!reason.isEmpty() || reason.isUndoAvailable() || reason.isRedoAvailable()
        || reason.isModified())
        txtRemarks->clear();
}

void frmTransaction_UserValidation::onKeyPress(int &keyAscii)
{
    if (keyAscii == '\'') {
        keyAscii = 0;
    } else if (keyAscii == 27) {
        keyAscii = 0;
        app().ValidatedUserID.clear();
        unload();
    }
}

void frmTransaction_UserValidation::refuse()
{
    app().ValidatedUserID.clear();
    unload();
}

void frmTransaction_UserValidation::validate()
{
    if (components::BusyCheck::holds(this))
        return; // the check already under way answers
    bool accepted = false;
    QString refusal;
    try {
        {
            const components::BusyCheck busy(this);
            accepted = ValidateAccessCode(txtUserID->text(), txtAccessCode->text());
        }
        if (!accepted)
            refusal = accessRefusalText(txtUserID->text(), txtAccessCode->text());
    } catch (const data::DbError &error) {
        m_checkFailed = true;
        ShowError(error);
        refuse();
        return;
    }
    if (!accepted) {
        widgets::msgBox(refusal, widgets::vbInformation, QStringLiteral("Notification"));
        refuse();
        return;
    }
    app().ValidatedUserID = txtUserID->text().trimmed();
    if (reasonAsked()) {
        app().ValidationRemarks.clear();
        QString reason = txtRemarks->toPlainText();
        reason.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        reason = reason.trimmed();
        if (reason.isEmpty()) {
            widgets::msgBox(QStringLiteral("Please enter reason of cancellation!"),
                            widgets::vbCritical, QStringLiteral("Notification"));
            txtRemarks->setFocus();
            return;
        }
        app().ValidationRemarks = reason;
    }
    unload();
}

void frmTransaction_UserValidation::pickCannedRemark()
{
    frmCMRemarks &remarks = widgets::instance<frmCMRemarks>();
    remarks.showModal();
    appendCannedRemark(remarks.SelectedRemarks());
}

void frmTransaction_UserValidation::appendCannedRemark(const QString &remark)
{
    const QString pick = remark.trimmed();
    const QString current = txtRemarks->toPlainText();
    if (pick.isEmpty() || current.contains(pick))
        return;
    QString added = current.trimmed().isEmpty() ? pick : QStringLiteral(", ") + pick;
    // The pick is added as a paste would be: cut where the reason's column ends, and said so.
    const int limit = widgets::lengthLimit(txtRemarks);
    if (limit > 0 && current.size() + added.size() > limit) {
        added.truncate(std::max<qsizetype>(0, limit - current.size()));
        widgets::showLengthLimit(txtRemarks);
    }
    txtRemarks->setPlainText(current + added);
}

} // namespace core
