#pragma once

// The access-code check shared by the user-validation and supervisor dialogs: the typed code
// is scrambled (the program never reads a stored code) and the database answers whether the
// user may work for the station's department.

#include <QString>
#include <optional>

namespace core {

// The department under which the station's users are authorised.
inline const QString StationUsersDepartment = QStringLiteral("82");

// Asks Station..sp_Check_User_Department_Access for the trimmed user id and the scrambled,
// trimmed access code, through the sign-in's lock-out and attempt log (a locked id is refused
// and every checked attempt logged). Returns the user's name ("Lastname, FirstName MiddleName")
// when the user may work for the department, no value when refused. An empty id or code is refused
// without asking the database. A failing call throws data::DbError: it never validates.
std::optional<QString> checkAccessCode(const QString &userId, const QString &accessCode);

// The same check, leaving the name in ValidatedUserName ("" when refused, also when the call
// fails, before the failure is thrown on).
bool ValidateAccessCode(const QString &userId, const QString &accessCode);

// What the validation dialogs say after a refusal: that the user has no access code yet when
// the typed id names an active user of the department without one, else
// "Unauthorized User for this department(DR-Delivery Room)". Like the check, it asks the database
// only when both an id and a code were typed. Throws data::DbError.
QString accessRefusalText(const QString &userId, const QString &accessCode);
QString noAccessCodeText();

} // namespace core
