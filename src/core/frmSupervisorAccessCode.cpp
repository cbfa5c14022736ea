/*
 * Runs a modal sign-in by which a supervisor approves an action. The answer travels through the
 * application state: showEvent empties SupervisorUserID, approve fills it after both the access
 * code and the supervisor right have been checked, and ask reads it once the dialog has closed.
 * Every way out without approval goes through leaveWithout, which empties the slot again. A failed
 * database check is also noted in m_checkFailed, so that ask can tell it from a refusal.
 */
#include "core/frmSupervisorAccessCode.h"

#include "components/busy_check.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/user_rights.h"
#include "core/validate_access_code.h"
#include "platform/data/db_error.h"
#include "platform/widgets/msgbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace core {

namespace {

// Sizes are in twips, 1440 to the inch, so 4500 is 300 pixels at 96 dpi.
constexpr int windowWidth = 4500;
constexpr int windowHeight = 2940;

// The trailing space belongs to the value: showEvent recognises an earlier mark by exact
// comparison, so setting and testing must both use this function.
QString approvalMark()
{
    return QStringLiteral("Allowed ");
}

} // namespace

frmSupervisorAccessCode::frmSupervisorAccessCode()
    : TitledDialog(QStringLiteral("Supervisor Access Code Entry"), windowWidth, windowHeight)
{ }

std::optional<QString> frmSupervisorAccessCode::ask(bool *checkFailed)
{
    auto &dialog = widgets::instance<frmSupervisorAccessCode>();
    // Reset before each showing, or a failure from an earlier call would be reported again.
    dialog.m_checkFailed = false;
    dialog.showModal();
    if (checkFailed)
        *checkFailed = dialog.m_checkFailed;
    // Read after showModal has returned, when either approve or leaveWithout has settled the slot.
    const QString supervisor = app().SupervisorUserID.trimmed();
    if (supervisor.isEmpty())
        return std::nullopt;
    return supervisor;
}

void frmSupervisorAccessCode::onLoad()
{
    using widgets::place;
    TitledDialog::onLoad();
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The bytes run blue, green, red: FF, E0, C0 means red C0, green E0, blue FF.
    pal.setColor(QPalette::Window, widgets::bgr(0x00FFE0C0)); // light blue
    setPalette(pal);

    lblPrompt = new QLabel(QStringLiteral("Please sign in to validate user........"), this);
    place(lblPrompt, 180, 600, 4100, 255);

    auto *lblUser = new QLabel(QStringLiteral("User ID/Code"), this);
    place(lblUser, 180, 1080, 1400, 255);
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    place(txtUserID, 1680, 1040, 2600, 315);
    auto *lblPassword = new QLabel(QStringLiteral("User Password"), this);
    place(lblPassword, 180, 1560, 1400, 255);
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);
    place(txtAccessCode, 1680, 1520, 2600, 315);

    cmdOption[0] = new QPushButton(QStringLiteral("OK"), this);
    place(cmdOption[0], 1980, 2280, 1100, 420);
    cmdOption[1] = new QPushButton(QStringLiteral("Exit"), this);
    place(cmdOption[1], 3180, 2280, 1100, 420);
    // Neither button claims Enter, because the boxes handle it themselves: the first moves the
    // focus on, the second starts the approval.
    for (QPushButton *button : cmdOption)
        button->setAutoDefault(false);

    widgets::onEnter(txtUserID, [this] { focusNextChild(); });
    widgets::onEnter(txtAccessCode, [this] { approve(); });
    connect(cmdOption[0], &QPushButton::clicked, this, &frmSupervisorAccessCode::approve);
    connect(cmdOption[1], &QPushButton::clicked, this, &frmSupervisorAccessCode::leaveWithout);
}

void frmSupervisorAccessCode::showEvent(QShowEvent *event)
{
    Window::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. It is no new request, so the state must stay as it is.
    if (event->spontaneous())
        return;
    app().SupervisorUserID.clear();
    // An earlier approval's mark is no reason of this action; a reason typed for it stays.
    if (app().ValidationRemarks == approvalMark())
        app().ValidationRemarks.clear();
    txtUserID->setFocus();
}

void frmSupervisorAccessCode::onKeyPress(int &keyAscii)
{
    // Zeroing the code through the reference drops the key. An apostrophe can therefore not be
    // typed here, and Escape (27) leaves as Exit does.
    if (keyAscii == '\'') {
        keyAscii = 0;
    } else if (keyAscii == 27) {
        keyAscii = 0;
        leaveWithout();
    }
}

void frmSupervisorAccessCode::leaveWithout()
{
    app().SupervisorUserID.clear();
    unload();
}

void frmSupervisorAccessCode::approve()
{
    if (components::BusyCheck::holds(this))
        return; // the check already under way answers
    const QString supervisor = txtUserID->text().trimmed();
    bool approved = false;
    try {
        std::optional<QString> name;
        {
            // The busy mark lasts for this block alone and is gone before any message below is
            // shown.
            const components::BusyCheck busy(this);
            name = checkAccessCode(supervisor, txtAccessCode->text());
        }
        if (!name) {
            widgets::notify(accessRefusalText(supervisor, txtAccessCode->text()));
            leaveWithout();
            return;
        }
        // The right is the typed supervisor's, not the signed-in user's.
        approved = HasUserRight(SupervisorRight, supervisor);
    } catch (const data::DbError &error) {
        // Set before the dialog closes, since ask copies the flag as soon as showModal returns.
        m_checkFailed = true;
        ShowError(error);
        leaveWithout();
        return;
    }
    if (!approved) {
        widgets::notify(QStringLiteral("Sorry, you don't have supervisory rights."));
        leaveWithout();
        return;
    }
    // The id is stored trimmed, so " 1042 " typed in the box is kept as "1042".
    app().SupervisorUserID = supervisor;
    // The remark the caller records: a reason typed for the same action is kept, else "Allowed ".
    if (app().ValidationRemarks.trimmed().isEmpty())
        app().ValidationRemarks = approvalMark();
    unload();
}

} // namespace core
