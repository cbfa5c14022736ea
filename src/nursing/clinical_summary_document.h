#pragma once

#include <QString>
#include <QVariant>

namespace widgets {
class ProgressBar;
class RichTextBox;
} // namespace widgets

namespace nursing {

// The confinement a summary is composed for, as its grid row holds it.
struct Confinement
{
    QString idNum; // as the cell holds it; a trimmed number ending in "B" is an ER/OPD visit
    QVariant admitted;
    QVariant discharged;
};

// The admission or visit the workspace shows; the patient search is pointed back at it.
struct WorkspaceAdmission
{
    QString idNum;
    QString hospNum;
};

// Composes the on-screen clinical summary of `confinement` into `box`: heading, patient block,
// medications and the X-ray, ultrasound and CT-scan results, each run in its own font. The
// patient search is switched to the confinement and back to `workspace` however the composition
// ends; a failure is thrown after that.
void composeClinicalSummary(widgets::RichTextBox &box, widgets::ProgressBar &meter,
                            const Confinement &confinement, const WorkspaceAdmission &workspace);

// The blanks that centre a heading of `length` characters on an 80-character line: 40 - L / 2
// rounded half to even, never negative.
int headingIndent(int length);

// The share of a result set read, in percent, for the progress bar.
int percentRead(int position, int count);

} // namespace nursing
