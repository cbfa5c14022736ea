#pragma once

// The print of one radiology request's result through "RadioResult.Rpt": from the workspace's
// radiology sub-tabs (a viewer window) and from the verified-results window (straight to the
// printer).

#include <QString>
#include <array>

namespace results {

// Radiology kinds as the print procedures number them.
enum RadiologyType : int { XrayType = 1, CTType = 2, UltrasoundType = 3 };

// What the caller knows of the request: its number, the admission that keys the print rows and
// the patient's values of the print in their places (1 to 8, 10, 11, 13 and 14; the record
// supplies the rest). `trimRecord`: the record's values go trimmed (the verified-results
// window's habit); RadCode always does.
struct RadiologyPrintRow
{
    QString requestNum;
    QString admission;
    std::array<QString, 25> values; // index = value number; 0 unused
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
