/*
 * Creates the sign-in component by its class name, sets department and owner window before
 * ShowMain runs, and returns it whatever the outcome.
 */
#include "components/sign_in.h"

namespace components {

std::shared_ptr<Orvanta_User::clsCurrentuser> signIn(QWidget *parent, const QString &department)
{
    auto user = createComObjectAs<Orvanta_User::clsCurrentuser>(
        QStringLiteral("Orvanta_User.clsCurrentuser"));
    if (!user)
        return nullptr;
    user->PasswordDeptCode = department;
    user->hwndParentForm = parent;
    user->ShowMain();
    return user;
}

} // namespace components
