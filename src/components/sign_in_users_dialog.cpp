#include "components/sign_in_users_dialog.h"

#include "components/first_user_dialog.h"
#include "components/sign_in_store.h"
#include "platform/data/connection.h"
#include "platform/widgets/msgbox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace components {

frmSignInUsers::frmSignInUsers(data::Connection &connection, const QString &department,
                               const QString &supervisorId, QWidget *parent)
    : QDialog(parent), grdUsers(new QTableWidget(0, 3, this)), txtUserID(new QLineEdit(this)),
      txtLastName(new QLineEdit(this)), txtFirstName(new QLineEdit(this)),
      txtMiddleName(new QLineEdit(this)), txtPassword(new QLineEdit(this)),
      txtConfirm(new QLineEdit(this)), cmdSave(new QPushButton(QStringLiteral("Save"), this)),
      cmdClose(new QPushButton(QStringLiteral("Close"), this)), m_connection(connection),
      m_department(department), m_supervisor(supervisorId)
{
    setObjectName(QStringLiteral("frmSignInUsers"));
    setWindowTitle(QStringLiteral("Sign-in Users"));
    grdUsers->setHorizontalHeaderLabels(
        {QStringLiteral("User ID"), QStringLiteral("Name"), QStringLiteral("Can sign in")});
    grdUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdUsers->setSelectionMode(QAbstractItemView::SingleSelection);
    grdUsers->horizontalHeader()->setStretchLastSection(true);
    grdUsers->verticalHeader()->hide();
    txtPassword->setEchoMode(QLineEdit::Password);
    txtConfirm->setEchoMode(QLineEdit::Password);
    for (QPushButton *button : {cmdSave, cmdClose})
        button->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("User ID"), txtUserID);
    form->addRow(QStringLiteral("Last name"), txtLastName);
    form->addRow(QStringLiteral("First name"), txtFirstName);
    form->addRow(QStringLiteral("Middle name"), txtMiddleName);
    form->addRow(QStringLiteral("New password"), txtPassword);
    form->addRow(QStringLiteral("Password again"), txtConfirm);
    // A plain row: a button box would make OK the default button, and Enter in the id box
    // would then sign in with an empty password.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdUsers);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(520, 480);

    connect(grdUsers, &QTableWidget::currentCellChanged, this, [this](int row) { takeRow(row); });
    connect(cmdSave, &QPushButton::clicked, this, &frmSignInUsers::save);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    loadUsers();
}

void frmSignInUsers::loadUsers()
{
    data::Recordset rs = m_connection.open(
        QStringLiteral("SELECT m.EmployeeID, m.LastName, m.FirstName, m.MiddleName, "
                       "h.EmployeeID AS HashOwner FROM PASSWORD..tbPasswordMain m "
                       "LEFT JOIN PASSWORD..tbPasswordHash h ON h.EmployeeID = m.EmployeeID "
                       "WHERE m.OriginalDepartment = ? ORDER BY m.LastName, m.FirstName"),
        {m_department});
    grdUsers->setRowCount(0);
    for (; !rs.eof(); rs.moveNext()) {
        const int row = grdUsers->rowCount();
        grdUsers->insertRow(row);
        SignInUser user;
        user.lastName = rs.field(1).toString();
        user.firstName = rs.field(2).toString();
        user.middleName = rs.field(3).toString();
        auto *id = new QTableWidgetItem(rs.field(0).toString().trimmed());
        id->setData(Qt::UserRole,
                    QStringList {user.lastName.trimmed(), user.firstName.trimmed(),
                                 user.middleName.trimmed()});
        grdUsers->setItem(row, 0, id);
        grdUsers->setItem(row, 1, new QTableWidgetItem(user.fullName()));
        grdUsers->setItem(row, 2,
                          new QTableWidgetItem(rs.isNull(QStringLiteral("HashOwner"))
                                                   ? QStringLiteral("No")
                                                   : QStringLiteral("Yes")));
    }
}

void frmSignInUsers::takeRow(int row)
{
    const QTableWidgetItem *id = row >= 0 ? grdUsers->item(row, 0) : nullptr;
    if (!id)
        return;
    const QStringList names = id->data(Qt::UserRole).toStringList();
    txtUserID->setText(id->text());
    txtLastName->setText(names.value(0));
    txtFirstName->setText(names.value(1));
    txtMiddleName->setText(names.value(2));
    txtPassword->clear();
    txtConfirm->clear();
}

void frmSignInUsers::save()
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
        signin::saveUser(m_connection, user, m_department, txtPassword->text(), m_supervisor,
                         false);
    } catch (const data::DbError &e) {
        widgets::msgBox(e.description(), widgets::vbCritical, QStringLiteral("Notification"));
        return;
    }
    txtPassword->clear();
    txtConfirm->clear();
    loadUsers();
    widgets::msgBox(QStringLiteral("The user ") + user.employeeId + QStringLiteral(" was saved."),
                    widgets::vbInformation, QStringLiteral("Notification"));
}

} // namespace components
