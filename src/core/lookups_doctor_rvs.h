#pragma once

// Look-ups of the operating-room records: the relative value scale of procedures, its pick list,
// and the two questions asked about a doctor before a signature is stamped on a record.

#include <QString>

namespace core {

// The description of a scale code in capitals: the hospital's own description where it has
// one, else the scale's; "" for a code the scale lacks. A failing read is thrown (DbError).
QString GetRVSDescription(const QString &rvsCode);

// The unit value of a scale code as plain number text; "" for an unknown code or a Null unit.
// A failing read is thrown (DbError).
QString GetRVSUnit(const QString &rvsCode);

// A scale code's description (as GetRVSDescription) and unit (as GetRVSUnit) in one read, for
// a window that shows both.
struct RVSEntry
{
    QString description;
    QString unit;
};
RVSEntry GetRVSEntry(const QString &rvsCode);

// Shows the pick list of the relative-value-scale component (AppState::RVSLookup); the caller
// reads the pick from the component afterwards. A failure shows the common error box.
void ShowRVSList();

// True when the doctor signs in under that user id. A failing read shows the common error box
// and answers false, so no signature is stamped.
bool IsDoctorUser(const QString &userId, const QString &doctorId);

// True when a signature image of a doctor is on file under that key. A failing read shows the
// common error box and answers false.
bool HasDoctorSignature(const QString &signatureKey);

} // namespace core
