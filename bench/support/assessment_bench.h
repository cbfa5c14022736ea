#pragma once

// The clinical assessment set-up the save and slip benchmarks share: the mother with her
// assessment counter, and the window as the workspace leaves it with 30 laboratory lines.

#include <QString>
#include <QVariantMap>

namespace assessment {
class frmAssessmentClinical;
}
namespace data {
class Connection;
}
namespace database {
class Fixture;
}

namespace benchsupport {

// Built on the first call; `hospital` adds columns to the hospital row (the slip switch). The
// program's connection at station DR.
database::Fixture &clinicalHospital(const QVariantMap &hospital = {});
// The window loaded on A001 / H001 in DR-1 with the laboratory department, without its modal
// showing (the loop drives it).
assessment::frmAssessmentClinical &clinicalWindow();
// The 30 laboratory lines, each with a specimen and a remark.
void fillClinicalLines(assessment::frmAssessmentClinical &w);
// What an iteration saved goes again, so both sides start every iteration from the same rows.
void removeSavedAssessments();
// The plain side: the counter advanced and read, and the 30 lines, in one transaction; answers
// the number.
QString insertClinicalAssessment(data::Connection &c);

} // namespace benchsupport
