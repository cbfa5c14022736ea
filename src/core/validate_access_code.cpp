/*
 * Checks a typed user id and access code through the sign-in's own attempt routine, and words the
 * refusal. ValidateAccessCode adds the shared ValidatedUserName to checkAccessCode's answer;
 * accessRefusalText is a separate question that a dialog asks after a refusal.
 */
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
    // Only Accepted passes; every other outcome, a lock-out included, becomes the same empty
    // answer, so callers cannot tell the reasons apart.
    if (components::signin::attemptAccess(db(), id, code, StationUsersDepartment, &user)
        != components::signin::Access::Accepted)
        return std::nullopt;
    return user.lastName + QStringLiteral(", ") + user.firstName + QLatin1Char(' ')
        + user.middleName;
}

bool ValidateAccessCode(const QString &userId, const QString &accessCode)
{
    // Cleared before the check, since a throw would otherwise leave the previous user's name
    // standing.
    app().ValidatedUserName.clear();
    const std::optional<QString> name = checkAccessCode(userId, accessCode);
    if (!name)
        return false;
    app().ValidatedUserName = *name;
    return true;
}

QString noAccessCodeText()
{
    return QStringLiteral("This user has no access code yet. Please ask your supervisor to set "
                          "one.");
}

QString accessRefusalText(const QString &userId, const QString &accessCode)
{
    const QString id = userId.trimmed();
    // An empty id or code skips the lookup and falls through to the general refusal.
    if (!id.isEmpty() && !accessCode.trimmed().isEmpty()
        && !components::signin::hasAccessCode(db(), id, StationUsersDepartment))
        return noAccessCodeText();
    return QStringLiteral("Unauthorized User for this department(") + app().StationCode.trimmed()
        + QLatin1Char('-') + app().StationDescription.trimmed() + QLatin1Char(')');
}

} // namespace core
