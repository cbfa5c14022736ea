#pragma once

#include "platform/data/connection.h"

#include <QByteArray>

namespace database {

class EmbeddedBackend;
class ProcedureRegistry;

// components_sign_in.cpp: the access-code check of the validation dialogs and sign-in, and the store
// of access codes, which keeps only a salted slow hash of each scrambled code.
//   Station..sp_Check_User_Department_Access (user id, scrambled code, department)
//       -> one row (EmployeeID, Lastname, FirstName, MiddleName, Initial) when the user belongs
//          to the department and the code matches; no row otherwise.
//   PASSWORD..sp_Set_User_Access_Code (user id, scrambled code, changed by)
//       -> stores a new salt and hash for an existing user; refuses an empty code.
void registerStationAccessProcedures(ProcedureRegistry &registry);

// PBKDF2-HMAC-SHA256 (RFC 8018) with a 32-byte result.
QByteArray pbkdf2Sha256(const QByteArray &secret, const QByteArray &salt, int iterations);

// Iterations given to a newly stored hash unless the sign-in setting 'HashIterations' names
// another count (1000 at least); each stored hash keeps its own count.
int accessCodeHashIterations();

} // namespace database
