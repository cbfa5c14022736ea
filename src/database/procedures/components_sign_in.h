#pragma once

#include "platform/data/connection.h"

#include <QByteArray>

namespace database {

class EmbeddedBackend;
class ProcedureRegistry;

// components_sign_in.cpp: the access-code check of the validation dialogs and sign-in, and the
// store of access codes, which keeps only a salted slow hash of each scrambled code. Both run
// outside any transaction (ProcedureRegistry::addOutsideTransaction): the hash holds no lock,
// and what they write is written afterwards in a short transaction of its own.
//   Station..sp_Check_User_Department_Access (user id, scrambled code, department)
//       -> one row (EmployeeID, Lastname, FirstName, MiddleName, Initial) when the user belongs
//          to the department and the code matches; no row otherwise. A hash stored at a smaller
//          work factor is renewed, unless another workstation changed it meanwhile.
//   PASSWORD..sp_Set_User_Access_Code (user id, scrambled code, changed by)
//       -> stores a new salt and hash for an existing user; refuses an empty code.
void registerStationAccessProcedures(ProcedureRegistry &registry);

// PBKDF2-HMAC-SHA256 (RFC 8018) with a 32-byte result, through OpenSSL; empty if it fails.
QByteArray pbkdf2Sha256(const QByteArray &secret, const QByteArray &salt, int iterations);

// The work factor of a newly stored hash, and the floor under it: 600,000 iterations. A sign-in
// setting 'HashIterations' may raise it, never lower it; each stored hash keeps its own count.
int accessCodeHashIterations();
// Tests only: a smaller floor keeps fixtures quick (0 restores the program's own).
void setHashIterationsFloorForTests(int iterations);

// How many PBKDF2 iterations pbkdf2Sha256 has run in this process, counted as each derivation
// returns: the work a check costs, the same whatever its answer and whatever count the user's
// hash was stored at.
qint64 accessCodeHashWork();

} // namespace database
