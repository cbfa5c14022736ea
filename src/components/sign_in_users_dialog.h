#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace data {
class Connection;
}

namespace components {

// The supervisor's small user dialog: lists the department's users (whether each can sign in)
// and adds a user or sets a user's password. Rights are given in the rights editor.
class frmSignInUsers : public QDialog
{
    Q_OBJECT
public:
    frmSignInUsers(data::Connection &connection, const QString &department,
                   const QString &supervisorId, QWidget *parent = nullptr);

    QTableWidget *grdUsers;
    QLineEdit *txtUserID;
    QLineEdit *txtLastName;
    QLineEdit *txtFirstName;
    QLineEdit *txtMiddleName;
    QLineEdit *txtPassword;
    QLineEdit *txtConfirm;
    QPushButton *cmdSave;
    QPushButton *cmdClose;

private:
    void loadUsers();
    void takeRow(int row);
    void save();

    data::Connection &m_connection;
    QString m_department;
    QString m_supervisor;
};

} // namespace components
