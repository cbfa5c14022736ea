#pragma once

// The pick list of a laboratory exam's samples that the remarks dialogs offer when the exam
// takes one of several: a hidden code column and the descriptions under their heading.

#include <QString>
#include <optional>

namespace widgets {
class FlexGrid;
} // namespace widgets

namespace workspace {

struct LabSample
{
    QString code;
    QString description;
};

// An empty list: one blank row under the heading, the descriptions `width` twips wide.
void clearSampleList(widgets::FlexGrid &list, int width);
// The exam's samples into the list from its first row; answers how many were listed. A failing
// read is thrown (data::DbError).
int fillSampleList(widgets::FlexGrid &list, const QString &examId);
// The sample of the list's current row; none on the heading.
std::optional<LabSample> currentSample(const widgets::FlexGrid &list);

} // namespace workspace
