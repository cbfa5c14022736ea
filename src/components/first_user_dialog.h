#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace data {
class Connection;
}

namespace components {

// Shown on a database where nobody can sign in yet: creates the first sign-in user (id, names,
// password typed twice) under the department, with every right of the rights catalogue.
class frmFirstUser : public QDialog
{
    Q_OBJECT
public:
    frmFirstUser(data::Connection &connection, const QString &department,
                 QWidget *parent = nullptr);

    QString createdUserId() const { return m_created; }

    QLineEdit *txtUserID;
    QLineEdit *txtLastName;
    QLineEdit *txtFirstName;
    QLineEdit *txtMiddleName;
    QLineEdit *txtPassword;
    QLineEdit *txtConfirm;
    QPushButton *cmdCreate;
    QPushButton *cmdCancel;

private:
    void create();

    data::Connection &m_connection;
    QString m_department;
    QString m_created;
};

// The checks of a new user's entries shared by the user dialogs: the refusal text, or empty
// when the entries may be saved.
QString userEntryProblem(const QString &id, const QString &lastName, const QString &firstName,
                         const QString &password, const QString &confirm);

} // namespace components
