/*
 * Keeps a grid of laboratory profile exams and a grid of single orders from holding the same exam
 * twice. Exams of a profile are appended to the profile grid; the two grids can then be checked
 * for a shared exam code, and the matching orders or a whole profile's rows removed. Both grids
 * keep at least one data row when rows are removed here: the last one is blanked instead, and a
 * single blank row stands for an empty grid. Codes read from cells are compared without
 * surrounding blanks.
 */
#include "core/lab_profiles.h"

#include "core/app_state.h"
#include "core/field_text.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"

namespace core {

namespace {

QString cell(const widgets::FlexGrid &grid, int row, int col)
{
    return grid.textMatrix(row, col).trimmed();
}

int firstDataRow(const widgets::FlexGrid &grid)
{
    return grid.fixedRows();
}

// Header rows do not count: a grid of 2 rows with 1 fixed row has one data row.
int dataRowCount(const widgets::FlexGrid &grid)
{
    return grid.rows() - grid.fixedRows();
}

// A grid set up with one blank data row counts as empty.
bool countsAsEmpty(const widgets::FlexGrid &grid)
{
    return dataRowCount(grid) <= 1
        && grid.textMatrix(firstDataRow(grid), ProfileExamIdCol).isEmpty();
}

struct Overlap
{
    int orderRow = -1;
    int profileRow = -1;
    bool found() const { return orderRow >= 0; }
};

// Order rows outer, profile rows inner; the first equal pair. With a department column only the
// laboratory's rows take part.
Overlap findOverlap(const widgets::FlexGrid &profileGrid, const widgets::FlexGrid &orderGrid,
                    int codeCol, int deptCol)
{
    // Both loops start below the fixed rows, so headings never match each other.
    for (int i = firstDataRow(orderGrid); i < orderGrid.rows(); ++i) {
        // A negative deptCol means the order grid has no department column, and then every order
        // row is compared.
        if (deptCol >= 0 && cell(orderGrid, i, deptCol) != QLatin1String("LB"))
            continue;
        const QString code = cell(orderGrid, i, codeCol);
        for (int j = firstDataRow(profileGrid); j < profileGrid.rows(); ++j) {
            if (code == cell(profileGrid, j, ProfileExamIdCol))
                return {i, j};
        }
    }
    return {};
}

// Starts at column 1, so whatever column 0 holds stays in place.
void clearRow(widgets::FlexGrid &grid, int row, int lastCol)
{
    for (int c = 1; c <= lastCol; ++c)
        grid.setTextMatrix(row, c, QString());
}

} // namespace

// Adds the profile's exams below those already in the grid. Returns false, with the grid
// untouched, when the profile has no exams; an exception from the call is left to the caller.
bool LoadProfileExams(const QString &profileCode, widgets::FlexGrid &profileGrid)
{
    data::Recordset rs
        = db().call(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"), {profileCode.trimmed()});
    if (rs.eof())
        return false;
    const int first = firstDataRow(profileGrid);
    for (; !rs.eof(); rs.moveNext()) {
        int row = first;
        // Finds the row for this record: a missing data row is created, a blank first one is
        // filled, otherwise a row is appended. With one fixed row and row 1 blank, the first exam
        // goes to row 1; the next finds it filled, takes row 2 and grows the grid to 3 rows.
        if (profileGrid.rows() <= first) {
            profileGrid.setRows(first + 1);
        } else if (!profileGrid.textMatrix(first, ProfileExamIdCol).isEmpty()) {
            row = profileGrid.rows();
            profileGrid.setRows(row + 1);
        }
        profileGrid.setTextMatrix(row, ProfileExamIdCol,
                                  fieldText(rs.field(QStringLiteral("ExamID"))));
        profileGrid.setTextMatrix(row, ProfileExamNameCol,
                                  fieldText(rs.field(QStringLiteral("ExamName"))));
        profileGrid.setTextMatrix(row, ProfileIdCol,
                                  fieldText(rs.field(QStringLiteral("ProfileID"))));
        profileGrid.setTextMatrix(row, ProfileNameCol,
                                  fieldText(rs.field(QStringLiteral("ProfileName"))));
    }
    return true;
}

// Changes neither grid. It announces only the first shared exam, even if there are more, and
// returns true; the names come from the profile row.
bool CheckProfileOverlap(const widgets::FlexGrid &profileGrid, const widgets::FlexGrid &orderGrid,
                         int codeCol, int deptCol)
{
    const Overlap overlap = findOverlap(profileGrid, orderGrid, codeCol, deptCol);
    if (!overlap.found())
        return false;
    widgets::notify(
        QStringLiteral("The Exam ") + cell(profileGrid, overlap.profileRow, ProfileExamNameCol)
            + QStringLiteral(" in the ORDER LIST is included in this Profile(")
            + cell(profileGrid, overlap.profileRow, ProfileNameCol) + QStringLiteral(")"),
        widgets::vbExclamation);
    return true;
}

void RemoveOrdersInProfile(const widgets::FlexGrid &profileGrid, widgets::FlexGrid &orderGrid,
                           int codeCol, LabPickList *pickList, int deptCol)
{
    // Removing a row shifts those below it, so the search starts afresh after each removal. The
    // loop ends because every pass either takes away a row or returns.
    while (!countsAsEmpty(orderGrid)) {
        const Overlap overlap = findOverlap(profileGrid, orderGrid, codeCol, deptCol);
        if (!overlap.found())
            return;
        const int row = overlap.orderRow;
        // Has to come before the row goes, since the code and the pick line are read from it.
        // Orders with a blank pick position are removed without touching the pick list.
        if (pickList && !orderGrid.textMatrix(row, OrderPickPositionCol).trimmed().isEmpty())
            pickList->untickExam(cell(orderGrid, row, codeCol),
                                 orderGrid.textMatrix(row, OrderPickLineCol));
        if (dataRowCount(orderGrid) > 1) {
            orderGrid.removeItem(row);
        } else {
            clearRow(orderGrid, row, orderGrid.cols() - 1);
            return; // the grid now counts as empty
        }
    }
}

// The check for one exam about to be ordered singly. examCode is compared as given, while the
// cells are trimmed, so pass it without surrounding blanks.
bool IsExamInProfile(const QString &examCode, const widgets::FlexGrid &profileGrid)
{
    for (int j = firstDataRow(profileGrid); j < profileGrid.rows(); ++j) {
        if (examCode == cell(profileGrid, j, ProfileExamIdCol)) {
            widgets::notify(QStringLiteral("This Exam ") + cell(profileGrid, j, ProfileExamNameCol)
                                + QStringLiteral(" is included in this Profile(")
                                + cell(profileGrid, j, ProfileNameCol) + QStringLiteral(")"),
                            widgets::vbExclamation);
            return true;
        }
    }
    return false;
}

void RemoveProfileRows(const QString &profileCode, widgets::FlexGrid &profileGrid)
{
    const QString code = profileCode.trimmed();
    bool removed = true;
    // One row is removed per pass. With rows P1, P1, P2 and the code P1, two passes remove the
    // first two rows; the third finds no match, `removed` stays false and the loop ends.
    while (removed && !countsAsEmpty(profileGrid)) {
        removed = false;
        for (int i = firstDataRow(profileGrid); i < profileGrid.rows(); ++i) {
            if (cell(profileGrid, i, ProfileIdCol) != code)
                continue;
            if (dataRowCount(profileGrid) > 1) {
                profileGrid.removeItem(i);
                removed = true;
            } else {
                // The only data row is blanked up to the profile name, the last column
                // LoadProfileExams() fills. `removed` stays false, so the loop ends here.
                clearRow(profileGrid, i, ProfileNameCol);
            }
            break;
        }
    }
}

} // namespace core
