#pragma once

#include "components/current_user.h"

#include <memory>

class QWidget;

namespace components {

// The program's sign-in, for main(): creates the login component, gives it the department and
// the owner window, shows the sign-in (offering the first user's creation on a database where
// nobody can sign in yet) and hands the component back. Its Connected() tells whether a user
// signed in; its sqlconnection() is then the shared connection. Nullptr only when the class
// cannot be created.
std::shared_ptr<Orvanta_User::clsCurrentuser>
signIn(QWidget *parent = nullptr, const QString &department = QStringLiteral("82"));

} // namespace components
