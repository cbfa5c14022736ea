#include "components/first_user_dialog.h"

#include "components/sign_in_store.h"
#include "platform/data/db_error.h"
#include "platform/widgets/msgbox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

QString userEntryProblem(const QString &id, const QString &lastName, const QString &firstName,
                         const QString &password, const QString &confirm)
{
    if (id.trimmed().isEmpty() || lastName.trimmed().isEmpty() || firstName.trimmed().isEmpty())
        return QStringLiteral("Please enter the user ID, the last name and the first name.");
    if (password.trimmed().isEmpty())
        return QStringLiteral("Please enter the password.");
    if (password != confirm)
        return QStringLiteral("The two passwords are not the same.");
    return QString();
}

frmFirstUser::frmFirstUser(data::Connection &connection, const QString &department, QWidget *parent)
    : QDialog(parent), txtUserID(new QLineEdit(this)), txtLastName(new QLineEdit(this)),
      txtFirstName(new QLineEdit(this)), txtMiddleName(new QLineEdit(this)),
      txtPassword(new QLineEdit(this)), txtConfirm(new QLineEdit(this)),
      cmdCreate(new QPushButton(QStringLiteral("Create"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)), m_connection(connection),
      m_department(department)
{
    setObjectName(QStringLiteral("frmFirstUser"));
    setWindowTitle(QStringLiteral("First User"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtConfirm->setEchoMode(QLineEdit::Password);
    for (QPushButton *button : {cmdCreate, cmdCancel})
        button->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("User ID"), txtUserID);
    form->addRow(QStringLiteral("Last name"), txtLastName);
    form->addRow(QStringLiteral("First name"), txtFirstName);
    form->addRow(QStringLiteral("Middle name"), txtMiddleName);
    form->addRow(QStringLiteral("Password"), txtPassword);
    form->addRow(QStringLiteral("Password again"), txtConfirm);
    // A plain row: a button box would make OK the default button, and Enter in the id box
    // would then sign in with an empty password.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCreate);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringLiteral("Nobody can sign in yet. The first user gets every "
                                            "right and can add further users."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(cmdCreate, &QPushButton::clicked, this, &frmFirstUser::create);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFirstUser::create()
{
    const QString problem
        = userEntryProblem(txtUserID->text(), txtLastName->text(), txtFirstName->text(),
                           txtPassword->text(), txtConfirm->text());
    if (!problem.isEmpty()) {
        widgets::msgBox(problem, widgets::vbInformation, QStringLiteral("Notification"));
        return;
    }
    SignInUser user;
    user.employeeId = txtUserID->text().trimmed().toUpper();
    user.lastName = txtLastName->text().trimmed().toUpper();
    user.firstName = txtFirstName->text().trimmed().toUpper();
    user.middleName = txtMiddleName->text().trimmed().toUpper();
    try {
        signin::saveUser(m_connection, user, m_department, txtPassword->text(), user.employeeId,
                         true);
    } catch (const data::DbError &e) {
        widgets::msgBox(e.description(), widgets::vbCritical, QStringLiteral("Notification"));
        return;
    }
    txtPassword->clear();
    txtConfirm->clear();
    m_created = user.employeeId;
    accept();
}

} // namespace components
