#pragma once

#include "components/sign_in_store.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace data {
class Connection;
}

namespace components {

// Asks the signed-in user for the password again. Closes after one try; confirmed() tells
// whether the password was right. A wrong password counts towards the lock-out.
class frmPasswordCheck : public QDialog
{
    Q_OBJECT
public:
    frmPasswordCheck(data::Connection &connection, const QString &department,
                     const SignInUser &user, QWidget *parent = nullptr);

    bool confirmed() const { return m_confirmed; }

    QLineEdit *txtPassword;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void check();

    data::Connection &m_connection;
    QString m_department;
    SignInUser m_user;
    bool m_confirmed = false;
};

} // namespace components
