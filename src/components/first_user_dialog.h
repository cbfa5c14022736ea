#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace data {
class Connection;
}

namespace widgets {
class LayoutBuilder;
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

// The id, name and password boxes of a user dialog.
struct UserEntryBoxes
{
    QLineEdit *id;
    QLineEdit *lastName;
    QLineEdit *firstName;
    QLineEdit *middleName;
    QLineEdit *password;
    QLineEdit *confirm;
};

// Lays the boxes out as form rows of `form`, the password boxes hiding what is typed.
void userEntryForm(widgets::LayoutBuilder &form, const UserEntryBoxes &boxes,
                   const QString &passwordCaption);

// The dialog's two buttons at the right of a plain row of `form`: a button box would make OK the
// default button, and Enter in the id box would then sign in with an empty password.
void plainButtonRow(widgets::LayoutBuilder &form, QPushButton *first, QPushButton *second);

// Checks the entries and saves the user they name (names upper-cased), telling the user what
// was refused; clears the password boxes once saved. The saved id, or empty when refused.
QString saveEnteredUser(data::Connection &connection, const UserEntryBoxes &boxes,
                        const QString &department, const QString &changedBy, bool allRights);

} // namespace components
