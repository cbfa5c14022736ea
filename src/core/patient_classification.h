#pragma once

// Classifications of the open patient, an item or a room, for the windows that price and check
// entries. Admission numbers are trimmed before use.

#include <QDate>
#include <QString>
#include <optional>

namespace core {

// True when the patient of the admission is a senior citizen. A failing read is thrown.
bool IsSeniorCitizen(const QString &admissionNumber);

// True for an emergency-room visit that is not cancelled. The answer prices the visit, so a
// failing read is thrown (data::DbError) to every caller: no caller can take it for "not an
// emergency visit" and price the line at the wrong class.
bool IsERPatient(const QString &admissionNumber);

// True when the procedure answers exactly "Y". A failing read shows the common error box and
// answers false.
bool IsInternational(const QString &admissionNumber);

// The date of the setup value RequireCF4Start: yyyy-mm-dd or mm/dd/yyyy. An empty value gives
// an empty optional with *ok true; an unreadable one an empty optional with *ok false.
std::optional<QDate> ParseCF4Start(const QString &setting, bool *ok);

// True when the admission is dated on or after RequireCF4Start (when that is set) and the
// database accepts it as claimable from PhilHealth. An unreadable RequireCF4Start or a failing
// read shows the common error box (once) and answers false.
bool IsPHICEligible(const QString &admissionNumber);

// True when the database accepts the admission as claimable. A failing read shows the common
// error box and answers false.
bool IsValidPHICPatient(const QString &admissionNumber);

// True when the item is on the national formulary list. A failing read shows the common error
// box and answers false.
bool IsPNF(const QString &itemCode);

// The class letter of a room, "" when the room is unknown. A failing read is thrown.
QString GetRoomClass(const QString &roomId);

} // namespace core
