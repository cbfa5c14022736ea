#include "core/validate_access_code.h"

#include "components/sign_in_store.h"
#include "core/app_state.h"
#include "platform/data/connection.h"

namespace core {

std::optional<QString> checkAccessCode(const QString &userId, const QString &accessCode)
{
    const QString id = userId.trimmed();
    const QString code = accessCode.trimmed();
    if (id.isEmpty() || code.isEmpty())
        return std::nullopt;
    // The same lock-out and attempt log as the sign-in: a locked id is refused here too.
    components::SignInUser user;
    if (components::signin::attemptAccess(db(), id, code, StationUsersDepartment, &user)
        != components::signin::Access::Accepted)
        return std::nullopt;
    return user.lastName + QStringLiteral(", ") + user.firstName + QLatin1Char(' ')
        + user.middleName;
}

bool ValidateAccessCode(const QString &userId, const QString &accessCode)
{
    app().ValidatedUserName.clear();
    const std::optional<QString> name = checkAccessCode(userId, accessCode);
    if (!name)
        return false;
    app().ValidatedUserName = *name;
    return true;
}

} // namespace core
