#pragma once

// Numbered user rights: the check every guarded action asks, and the gate of the rights editor.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace data {
class Connection;
}

namespace widgets {
class FlexGrid;
}

namespace core {

// Right codes the program checks by name.
inline const QString SupervisorRight = QStringLiteral("29");

// True when `rightCode` is one of the codes stored for the employee in
// STATION..tbNurseUserRights ("|1|3|16"). An empty employee id means the signed-in user.
// Both sides are compared trimmed; the text before the first bar is never a code. A failing
// read never grants: it answers false (and goes to the error log).
bool HasUserRight(const QString &rightCode, const QString &employeeId = QString());

// The stored rights text of an employee: the first row's EmployeeRights, "" when there is no
// row or the value is Null. Throws data::DbError.
QString readUserRights(data::Connection &connection, const QString &employeeId);

// The codes of a rights text: every element after the first bar, trimmed; empty elements are
// dropped. A text shorter than two characters holds none.
QStringList rightCodes(const QString &rightsText);

// The user grid of the rights editor and the user pick: headings and column widths, no rows.
void FormatUserGrid(widgets::FlexGrid &grid);

// Fills the user grid with STATION..spNurse_SearchNurseUsers (station code, search text as
// typed), bound by its fields EmployeeID, EmployeeName and Position. Returns the number of rows
// found. Throws data::DbError (the grid is then left as it was).
int SearchUsers(widgets::FlexGrid &grid, const QString &searchText);

// The search of the user pick windows: SearchUsers, with a failure shown in the common error box
// (nothing else changes then); the grid, and the frame around it when given, are enabled only
// when users were found, the first one then selected and focused.
void searchUserGrid(widgets::FlexGrid &grid, const QString &searchText, QWidget *frame = nullptr);

// The employee code of the current row's record; empty on the heading, past the last row or on
// a row without a code.
QString pickedUserCode(const widgets::FlexGrid &grid);

// Opens the rights editor for the signed-in user: only with the supervisor right, and only
// after the password re-check (asked once) confirms it. `passwordRecheck` stands in for the
// login component's re-check; when empty, the component's checkusersettings() is asked.
// Returns true when the editor was shown.
bool openUserRightsEditor(const std::function<bool()> &passwordRecheck = {});

} // namespace core
