#pragma once

// Laboratory profiles in the order grids. A profile is one orderable code standing for a group
// of exams: once it is ordered its members may not be ordered one by one, and ordering it takes
// out the members already ordered. The order windows own the grids:
//  - the profile grid (5 columns: blank, ExamID, ExamName, ProfileID, ProfileName; one member
//    per row, row 1 the first data row; two rows with row 1 column 1 empty count as empty);
//  - the order grid, whose code column the caller names (2 for the workspace's order grid,
//    1 for the request entry grid).
// A failing statement is thrown (data::DbError) to the caller.

#include <QString>

namespace widgets {
class FlexGrid;
}

namespace core {

// The workspace's laboratory pick list, so that an order taken out because a profile covers it
// is unticked there as well. The line is found by its exam code, never by a stored position.
class LabPickList
{
public:
    virtual ~LabPickList() = default;
    // Replaces the line of `examCode` by `lineText` (the line as it stood before it was ticked)
    // and refreshes the list; a code the list does not hold changes nothing.
    virtual void untickExam(const QString &examCode, const QString &lineText) = 0;
};

// The workspace's order grid: column 10 holds the pick-list line of a row that came from the
// laboratory pick list, column 11 its position (empty when it came from elsewhere).
constexpr int OrderPickLineCol = 10;
constexpr int OrderPickPositionCol = 11;

// The profile grid's columns.
constexpr int ProfileExamIdCol = 1;
constexpr int ProfileExamNameCol = 2;
constexpr int ProfileIdCol = 3;
constexpr int ProfileNameCol = 4;

// Appends the members of `profileCode` (trimmed) to the profile grid; true when it is a profile.
bool LoadProfileExams(const QString &profileCode, widgets::FlexGrid &profileGrid);

// True, after one "Notification" warning naming the first overlap found, when an ordered code
// is a member listed in the profile grid. Codes compare exactly, after trimming. A grid that
// holds every department names its department column: only its "LB" rows are compared.
bool CheckProfileOverlap(const widgets::FlexGrid &profileGrid, const widgets::FlexGrid &orderGrid,
                         int codeCol, int deptCol = -1);

// Removes every order row whose code is a member listed in the profile grid (the only data row
// is cleared instead). With a pick list, a removed row that came from it is unticked there.
void RemoveOrdersInProfile(const widgets::FlexGrid &profileGrid, widgets::FlexGrid &orderGrid,
                           int codeCol, LabPickList *pickList = nullptr, int deptCol = -1);

// True, after a "Notification" warning, when `examCode` (compared as passed) is a member of an
// ordered profile.
bool IsExamInProfile(const QString &examCode, const widgets::FlexGrid &profileGrid);

// Drops the member rows of `profileCode` from the profile grid (the only data row is cleared).
void RemoveProfileRows(const QString &profileCode, widgets::FlexGrid &profileGrid);

} // namespace core
