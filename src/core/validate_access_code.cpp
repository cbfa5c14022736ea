#include "core/validate_access_code.h"

#include "components/scramble.h"
#include "core/app_state.h"
#include "platform/data/connection.h"

namespace core {

namespace {

QString textOf(const data::Recordset &rs, const QString &name)
{
    const QVariant value = rs.field(name);
    return value.isValid() ? value.toString() : QString();
}

} // namespace

std::optional<QString> checkAccessCode(const QString &userId, const QString &accessCode)
{
    const QString id = userId.trimmed();
    const QString code = accessCode.trimmed();
    if (id.isEmpty() || code.isEmpty())
        return std::nullopt;
    data::Connection &connection = db();
    const QString scrambled = components::scrambleAccessCode(connection, code);
    data::Recordset rs = connection.call(QStringLiteral("Station..sp_Check_User_Department_Access"),
                                         {id, scrambled, StationUsersDepartment});
    if (rs.eof())
        return std::nullopt;
    return textOf(rs, QStringLiteral("Lastname")) + QStringLiteral(", ")
        + textOf(rs, QStringLiteral("FirstName")) + QLatin1Char(' ')
        + textOf(rs, QStringLiteral("MiddleName"));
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
