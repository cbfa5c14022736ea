#pragma once

#include "components/sign_in_store.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace data {
class Connection;
}

namespace components {

// The sign-in dialog: user id and password, checked through the access-code procedure for the
// department. Refusals keep it open; five failures in a row lock the id for a while. "Users..."
// leads a supervisor (right "29") to the sign-in users dialog.
class frmLogin : public QDialog
{
    Q_OBJECT
public:
    frmLogin(data::Connection &connection, const QString &department, QWidget *parent = nullptr);

    // Fills in the id (selected, the password box taking the focus) or, when empty, leaves the
    // focus in the id box.
    void setUserId(const QString &userId);
    SignInUser signedInUser() const { return m_user; }

    QLineEdit *txtUserID;
    QLineEdit *txtPassword;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdUsers;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void signIn();
    void openUsers();
    // The common check of the typed pair: empty, locked, refused (logged), accepted (logged).
    bool checkTypedUser(SignInUser *user);

    data::Connection &m_connection;
    QString m_department;
    QString m_filledId;
    bool m_selectOnPress = false;
    SignInUser m_user;
};

// The texts of the sign-in refusals, shared by the sign-in dialogs.
namespace signin {
QString emptyEntryText();
QString refusedText();
QString lockedText();
} // namespace signin

} // namespace components
