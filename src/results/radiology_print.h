#pragma once

// The print of one radiology request's result through "RadioResult.Rpt": from the workspace's
// radiology sub-tabs (a viewer window) and from the verified-results window (straight to the
// printer).

#include <QString>

namespace results {

// Radiology kinds as the print procedures number them.
enum RadiologyType : int { XrayType = 1, CTType = 2, UltrasoundType = 3 };

// What the caller puts on the print, by the print row's field: the patient and the list's line.
// The result record supplies the rest (the film and control numbers, the interpretation, the
// other readers, the remarks).
struct RadiologyPrintValues
{
    QString patientName;
    QString hospNum;
    QString attendingDoctor;
    QString examName;
    QString civilStatus;
    QString age;
    QString sex;
    QString admNum;
    QString roomID;
    QString transDate;
    QString doctorName; // the reader
    QString resultInfo;
};

// The request's number, the admission that keys the print rows and the caller's values.
// `trimRecord`: the record's values go trimmed (the verified-results window's habit); RadCode
// always does.
struct RadiologyPrintRow
{
    QString requestNum;
    QString admission;
    RadiologyPrintValues values;
    bool trimRecord = false;
};

struct RadiologyPrintMember
{
    RadiologyType type;
    QString title;
    QString caption;
    bool direct;
};

// Reads the request's first result record and, when there is one, replaces the user's print
// rows of the admission (in one transaction) and shows the template in a viewer or prints it.
// Answers whether a record was found. Failures are thrown; the old print rows then stay.
bool PrintRadiologyResult(const RadiologyPrintMember &member, const RadiologyPrintRow &row);

} // namespace results
