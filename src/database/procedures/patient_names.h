#pragma once

// The patient's name as the station's logs keep it, shared by the procedures that write them.

#include "database/procedure_registry.h"

#include <QString>

namespace database {

// "LASTNAME, FIRSTNAME MIDDLENAME" of the patient `hospNum` names, as the patient list shows
// it: each part without its padding, no blank left at the end when a part is missing; "" for an
// unknown patient.
QString loggedPatientName(ProcedureContext &context, const QString &hospNum);

} // namespace database
