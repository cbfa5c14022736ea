#pragma once

// The list of an exam's specimens that the remarks dialogs offer when a laboratory exam has
// several: a hidden code column and the descriptions under "List of Specimens".

#include <QString>
#include <optional>

namespace widgets {
class FlexGrid;
} // namespace widgets

namespace workspace {

struct Specimen
{
    QString code;
    QString description;
};

// An empty list: one blank row under the heading, the descriptions `width` twips wide.
void clearSpecimenList(widgets::FlexGrid &list, int width);
// The exam's specimens into the list from its first row; answers how many were listed. A
// failing read is thrown (data::DbError).
int fillSpecimenList(widgets::FlexGrid &list, const QString &examId);
// The specimen of the list's current row; none on the heading.
std::optional<Specimen> currentSpecimen(const widgets::FlexGrid &list);

} // namespace workspace
