/*
 * Runs the modal look-up of a relative value scale entry and leaves the pick in three text fields.
 * The fields are emptied first, so a missing connection or a closed list cannot leave an earlier
 * pick behind.
 */
#include "components/rvs.h"

#include "components/pick_list_dialog.h"
#include "platform/data/connection.h"
#include "platform/data/like_pattern.h"
#include "platform/widgets/msgbox.h"

namespace components::RVSOrvanta {

bool RVS::List(const QString &searchText)
{
    RVSCode.clear();
    RVSDescription.clear();
    RVSPoints.clear();
    data::Connection *c = connection();
    if (!c)
        return false;
    // A search for "99" finds codes starting with 99 and descriptions holding 99 anywhere. The
    // field names must match the selected columns, as the picks below are read by them.
    frmPickList list(
        QStringLiteral("Relative Value Scale"),
        {{.field = QStringLiteral("node_key"), .heading = QStringLiteral("RVS Code")},
         {.field = QStringLiteral("Description"), .heading = QStringLiteral("Description")},
         {.field = QStringLiteral("Unit"), .heading = QStringLiteral("Unit")}},
        [c](const QString &text) {
            return c->open(
                QStringLiteral(
                    "SELECT node_key, Description, Unit "
                    "FROM MEDICARE..tbMedRVS "
                    "WHERE node_key LIKE ? ESCAPE '\\' OR Description LIKE ? ESCAPE '\\' "
                    "ORDER BY node_key"),
                {data::likePrefix(text), data::likeContains(text)});
        },
        searchText.trimmed());
    if (!list.offer())
        return false;
    RVSCode = list.pickedText(QStringLiteral("node_key"));
    RVSDescription = list.pickedText(QStringLiteral("Description"));
    const QVariant unit = list.picked(QStringLiteral("Unit"));
    // Going through a double drops trailing zeros, so 12.50 becomes "12.5"; an invalid value gives
    // empty text rather than "0".
    RVSPoints = unit.isValid() ? QString::number(unit.toDouble()) : QString();
    return true;
}

} // namespace components::RVSOrvanta
