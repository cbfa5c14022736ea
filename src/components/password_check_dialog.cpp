#include "components/password_check_dialog.h"

#include "components/busy_check.h"
#include "components/error_log.h"
#include "platform/data/db_error.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace components {

frmPasswordCheck::frmPasswordCheck(data::Connection &connection, const QString &department,
                                   const SignInUser &user, QWidget *parent)
    : QDialog(parent), txtPassword(new QLineEdit(this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)), m_connection(connection),
      m_department(department), m_user(user)
{
    setObjectName(QStringLiteral("frmPasswordCheck"));
    setWindowTitle(QStringLiteral("Confirm Password"));
    txtPassword->setEchoMode(QLineEdit::Password);
    for (QPushButton *button : {cmdOK, cmdCancel})
        button->setAutoDefault(false);
    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(this);
    form.field(QStringLiteral("User"), new QLabel(user.fullName(), this));
    form.field(QStringLiteral("Password"), txtPassword);
    // A plain row: a button box would make OK the default button, and Enter in the id box
    // would then sign in with an empty password.
    form.buttons({cmdOK, cmdCancel});
    // Of fixed size: a sizable dialog gets the window manager's resize strip along its bottom.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(txtPassword, &QLineEdit::returnPressed, this, &frmPasswordCheck::check);
    connect(cmdOK, &QPushButton::clicked, this, &frmPasswordCheck::check);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPasswordCheck::check()
{
    if (BusyCheck::holds(this))
        return; // the check already under way answers
    const QString password = txtPassword->text();
    txtPassword->clear();
    m_confirmed = false;
    if (!password.trimmed().isEmpty()) {
        try {
            const QString &id = m_user.employeeId;
            const BusyCheck busy(this);
            m_confirmed = signin::attemptAccess(m_connection, id, password, m_department)
                == signin::Access::Accepted;
        } catch (const data::DbError &e) {
            // A failed check never confirms; the caller says the password was not accepted.
            logFailure(QStringLiteral("Password check"), &e);
            m_confirmed = false;
        }
    }
    accept();
}

} // namespace components
