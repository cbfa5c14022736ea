/*
 * Builds the supervisor's window for a department's sign-in users: a read-only grid above an entry
 * form. Choosing a row copies that user into the boxes, Save hands the boxes to saveEnteredUser,
 * and a successful save reads the grid again from the database. An id typed by hand goes the same
 * way, so adding a user and changing one share a single path. The connection is held by reference
 * and must outlive the dialog.
 */
#include "components/sign_in_users_dialog.h"

#include "components/first_user_dialog.h"
#include "components/sign_in_store.h"
#include "platform/data/connection.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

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
    // The boxes are passed by position, in the same order as in save(); swapping two in one place
    // would put a value under the wrong name.
    const UserEntryBoxes boxes {txtUserID,     txtLastName, txtFirstName,
                                txtMiddleName, txtPassword, txtConfirm};
    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(this);
    form.add(grdUsers);
    userEntryForm(form, boxes, QStringLiteral("New password"));
    plainButtonRow(form, cmdSave, cmdClose);
    resize(520, 480);

    // Fires for mouse and keyboard moves alike, so the boxes follow the current row.
    connect(grdUsers, &QTableWidget::currentCellChanged, this, [this](int row) { takeRow(row); });
    connect(cmdSave, &QPushButton::clicked, this, &frmSignInUsers::save);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    loadUsers();
}

void frmSignInUsers::loadUsers()
{
    // The left join keeps users without a hash row; their HashOwner is null and the last column
    // then reads No.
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
        // The separate names travel with the id cell, because the Name column holds them joined
        // and could not be split back reliably. takeRow reads them in this order: last, first,
        // middle.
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
    // The row is -1 when the grid has no current cell, as when loadUsers empties it; the boxes
    // then keep what they hold.
    const QTableWidgetItem *id = row >= 0 ? grdUsers->item(row, 0) : nullptr;
    if (!id)
        return;
    const QStringList names = id->data(Qt::UserRole).toStringList();
    txtUserID->setText(id->text());
    txtLastName->setText(names.value(0));
    txtFirstName->setText(names.value(1));
    txtMiddleName->setText(names.value(2));
    // Clearing both boxes keeps a password typed for one user from being saved for the next one
    // chosen.
    txtPassword->clear();
    txtConfirm->clear();
}

void frmSignInUsers::save()
{
    const UserEntryBoxes boxes {txtUserID,     txtLastName, txtFirstName,
                                txtMiddleName, txtPassword, txtConfirm};
    const QString saved = saveEnteredUser(m_connection, boxes, m_department, m_supervisor, false);
    // An empty answer counts as not saved: the grid is not read again and no message appears.
    if (saved.isEmpty())
        return;
    loadUsers();
    widgets::msgBox(QStringLiteral("The user ") + saved + QStringLiteral(" was saved."),
                    widgets::vbInformation, QStringLiteral("Notification"));
}

} // namespace components
