/*
 * Answers whether an employee holds a numbered right, and runs the user search grid and the way
 * into the rights editor. HasUserRight reads the stored text and splits it into codes on every
 * call, so a changed right counts at the next question. The grid functions build on each other:
 * searchUserGrid wraps SearchUsers, which lays out the columns before binding the rows, and
 * pickedUserCode reads the record bound to the current row.
 */
#include "core/user_rights.h"

#include "components/current_user.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/error_log.h"
#include "core/frmUserRights.h"
#include "core/guarded.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_model.h"

namespace core {

QString readUserRights(data::Connection &connection, const QString &employeeId)
{
    data::Recordset rs = connection.open(
        QStringLiteral(
            "SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"),
        {employeeId});
    if (rs.eof())
        return QString();
    const QVariant rights = rs.field(0);
    return rights.isValid() ? rights.toString() : QString();
}

QStringList rightCodes(const QString &rightsText)
{
    // One character cannot hold both a bar and a code.
    if (rightsText.size() < 2)
        return {};
    QStringList codes;
    const QStringList elements = rightsText.split(QLatin1Char('|'));
    // Starts at 1 to skip the text before the first bar: "|1|3|16" splits into "", "1", "3", "16"
    // and gives three codes, while "5|7" gives only "7".
    for (qsizetype i = 1; i < elements.size(); ++i) {
        const QString code = elements.at(i).trimmed();
        if (!code.isEmpty())
            codes << code;
    }
    return codes;
}

bool HasUserRight(const QString &rightCode, const QString &employeeId)
{
    const QString code = rightCode.trimmed();
    QString id = employeeId.trimmed();
    if (id.isEmpty())
        id = app().User.EmployeeCode.trimmed();
    if (code.isEmpty())
        return false;
    try {
        // Whole codes are compared, so a stored "29" does not grant "2", as a search in the raw
        // text would.
        return rightCodes(readUserRights(db(), id)).contains(code);
    } catch (const data::DbError &error) {
        // Callers treat "no" as a refusal; the log keeps the failure so it can be found.
        writeErrorLog(QStringLiteral("HasUserRight"), error.description(), error.statement());
        return false;
    }
}

void FormatUserGrid(widgets::FlexGrid &grid)
{
    // The field names tie the columns to the search result and must match its column names; the
    // first, fixed column shows no field.
    static const widgets::GridColumns columns {
        {.heading = QStringLiteral(" "), .width = 80},
        {.heading = QStringLiteral(" Employee Code "),
         .width = 1350,
         .field = QStringLiteral("EmployeeID")},
        {.heading = QStringLiteral(" Employee Name "),
         .width = 2600,
         .field = QStringLiteral("EmployeeName")},
        {.heading = QStringLiteral(" Position "),
         .width = 1300,
         .field = QStringLiteral("Position")},
    };
    grid.clear();
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRows(1);
    grid.setColumns(columns);
}

int SearchUsers(widgets::FlexGrid &grid, const QString &searchText)
{
    // The search runs before the grid is touched, so a throw here keeps the previous rows on
    // screen.
    const data::Recordset users = db().call(QStringLiteral("STATION..spNurse_SearchNurseUsers"),
                                            {app().StationCode.trimmed(), searchText});
    FormatUserGrid(grid);
    grid.bind(users);
    return users.recordCount();
}

void searchUserGrid(widgets::FlexGrid &grid, const QString &searchText, QWidget *frame)
{
    int found = 0;
    // On failure the function leaves before the enabling below, so the grid and frame keep their
    // state; `found` is still 0 then and must not be read as "no users".
    if (!core::guarded([&] { found = SearchUsers(grid, searchText); }))
        return;
    grid.setEnabled(found > 0);
    // Before the focus: a grid inside a disabled frame cannot take it.
    if (frame)
        frame->setEnabled(found > 0);
    // Row 0 is the heading, so the first user found is row 1.
    if (found > 0) {
        grid.setRow(1);
        grid.setFocus();
    }
}

QString pickedUserCode(const widgets::FlexGrid &grid)
{
    return grid.record(grid.row()).optionalText(QStringLiteral("EmployeeID"));
}

bool openUserRightsEditor(const std::function<bool()> &passwordRecheck)
{
    // A failed rights read also answers no, so the user then sees this same message.
    if (!HasUserRight(SupervisorRight)) {
        widgets::msgBox(QStringLiteral("Sorry, you don't have supervisory rights."),
                        widgets::vbInformation, QStringLiteral("Notification"));
        return false;
    }
    // Stays false when there is neither a `passwordRecheck` nor a signed-in user object, so the
    // editor stays closed.
    bool confirmed = false;
    if (passwordRecheck) {
        confirmed = passwordRecheck();
    } else if (auto *user = app().CurrentUser.get<components::Orvanta_User::clsCurrentuser>()) {
        confirmed = user->checkusersettings();
    }
    if (!confirmed)
        return false;
    widgets::instance<frmUserRights>().showModal();
    return true;
}

} // namespace core
