/*
 * Checks a typed user ID and password and either signs the user in or opens the sign-in users
 * dialog for a supervisor. Both ways lead to checkTypedUser, which runs the access attempt,
 * reports a refusal and empties the password box; only signIn then stores the user and accepts the
 * dialog. An event filter on the id box makes a filled-in id easy to replace. BusyCheck marks the
 * dialog while an attempt runs, and both entry points return at once if it is marked.
 */
#include "components/login_dialog.h"

#include "components/busy_check.h"
#include "components/error_log.h"
#include "components/sign_in_users_dialog.h"
#include "platform/data/db_error.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace components {

namespace signin {

QString emptyEntryText()
{
    return QStringLiteral("Please enter your user ID and password.");
}

QString refusedText()
{
    return QStringLiteral("Invalid user ID or password for this department.");
}

QString lockedText()
{
    // The count comes from maxFailures, so the message follows the limit if it changes.
    return QStringLiteral("This user ID is locked after %1 failed sign-ins. Please try again in "
                          "a few minutes.")
        .arg(maxFailures);
}

} // namespace signin

frmLogin::frmLogin(data::Connection &connection, const QString &department, QWidget *parent)
    : QDialog(parent), txtUserID(new QLineEdit(this)), txtPassword(new QLineEdit(this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      cmdUsers(new QPushButton(QStringLiteral("Users..."), this)), m_connection(connection),
      m_department(department)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Sign In"));
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    // The filter sees the box's focus and mouse events before the box handles them.
    txtUserID->installEventFilter(this);
    // Enter is handled per box (id: next box, password: sign in), not by a default button.
    for (QPushButton *button : {cmdOK, cmdCancel, cmdUsers})
        button->setAutoDefault(false);

    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(this);
    form.add(new QLabel(QStringLiteral("Please sign in."), this));
    form.field(QStringLiteral("User ID"), txtUserID);
    form.field(QStringLiteral("Password"), txtPassword);
    // A plain row: a button box would make OK the default button, and Enter in the id box
    // would then sign in with an empty password.
    widgets::LayoutBuilder buttons = form.columns();
    buttons.add(cmdUsers);
    buttons.stretch();
    buttons.add(cmdOK);
    buttons.add(cmdCancel);

    connect(txtUserID, &QLineEdit::returnPressed, txtPassword, [this] { txtPassword->setFocus(); });
    connect(txtPassword, &QLineEdit::returnPressed, this, &frmLogin::signIn);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::signIn);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdUsers, &QPushButton::clicked, this, &frmLogin::openUsers);
}

void frmLogin::setUserId(const QString &userId)
{
    // Kept apart from the box so that eventFilter can tell the filled-in id from one edited since.
    m_filledId = userId;
    txtUserID->setText(userId);
    txtUserID->selectAll();
    (userId.isEmpty() ? txtUserID : txtPassword)->setFocus();
}

bool frmLogin::eventFilter(QObject *watched, QEvent *event)
{
    // A click into the id box while it holds the filled-in id selects it whole, so that typing
    // an id replaces it instead of adding to it. The focus comes just before the press that
    // brought it (a click from a test brings none).
    if (watched != txtUserID || m_filledId.isEmpty() || txtUserID->text() != m_filledId)
        return QDialog::eventFilter(watched, event);
    // Only remembered here: selecting now would be undone by the press that follows.
    if (event->type() == QEvent::FocusIn
        && static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
        m_selectOnPress = true;
    // In a real click the box already has the focus when the press arrives, so the flag is what
    // tells the first press; the second test covers a press sent without focus.
    if (event->type() == QEvent::MouseButtonPress && (m_selectOnPress || !txtUserID->hasFocus())) {
        m_selectOnPress = false;
        txtUserID->setFocus(Qt::MouseFocusReason);
        txtUserID->selectAll();
        // Passing the press on would let the line edit place its cursor and drop the selection.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool frmLogin::checkTypedUser(SignInUser *user)
{
    const QString id = txtUserID->text().trimmed();
    const QString password = txtPassword->text();
    // Returns false so that each failing branch can report and leave in one statement; the
    // password goes once the message is closed.
    auto refuse = [this](const QString &text, int icon) {
        widgets::msgBox(text, icon, QStringLiteral("Notification"));
        txtPassword->clear();
        return false;
    };
    if (id.isEmpty() || password.trimmed().isEmpty())
        return refuse(signin::emptyEntryText(), widgets::vbInformation);
    try {
        signin::Access access = signin::Access::Refused;
        {
            // The inner block ends the busy mark before any message box opens.
            const BusyCheck busy(this);
            access = signin::attemptAccess(m_connection, id, password, m_department, user);
        }
        if (access == signin::Access::Locked)
            return refuse(signin::lockedText(), widgets::vbExclamation);
        if (access == signin::Access::Refused)
            return refuse(signin::refusedText(), widgets::vbInformation);
        // Emptied on success too, as the dialog stays open behind the users dialog.
        txtPassword->clear();
        return true;
    } catch (const data::DbError &e) {
        logFailure(QStringLiteral("Error box"), &e);
        return refuse(e.description(), widgets::vbCritical);
    }
}

void frmLogin::signIn()
{
    if (BusyCheck::holds(this))
        return; // the check already under way answers
    SignInUser user;
    if (!checkTypedUser(&user)) {
        txtPassword->setFocus();
        return;
    }
    // Copied only after acceptance, so a refused try leaves signedInUser() as it was.
    m_user = user;
    accept();
}

void frmLogin::openUsers()
{
    if (BusyCheck::holds(this))
        return;
    SignInUser supervisor;
    // The same attempt as a sign-in, but the result stays local: a supervisor can manage users
    // without being signed in.
    if (!checkTypedUser(&supervisor))
        return;
    try {
        if (!signin::hasRight(m_connection, supervisor.employeeId, QStringLiteral("29"))) {
            widgets::msgBox(QStringLiteral("Sorry, you don't have supervisory rights."),
                            widgets::vbInformation, QStringLiteral("Notification"));
            return;
        }
    } catch (const data::DbError &e) {
        failureBox(e, e.description(), widgets::vbCritical, QStringLiteral("Notification"));
        return;
    }
    frmSignInUsers users(m_connection, m_department, supervisor.employeeId, this);
    widgets::execModal(&users);
}

} // namespace components
