#include "pharmacy/frmPHEntrywithRouting.h"

#include "core/app_state.h"
#include "pharmacy/frmPHEntry.h"
#include "platform/data/connection.h"

namespace pharmacy {

namespace {

constexpr int frequencyWidth = 1400; // twips

QList<RequestColumn> routeColumns()
{
    QList<RequestColumn> columns = frmPHEntry::medicineColumns();
    const int code = 3;
    columns[code].heading = QStringLiteral("Freq. ");
    // A frequency shows as its name ("AS DIRECTED"), wider than a code; the description gives
    // the room up.
    columns[code].width = frequencyWidth;
    columns.insert(code + 1,
                   RequestColumn {.role = Role::Route,
                                  .heading = QStringLiteral("Route "),
                                  .width = 800,
                                  .maxLength = 3});
    return columns;
}

ItemRequestPolicy routePolicy()
{
    ItemRequestPolicy p = frmPHEntry::medicinePolicy();
    p.caption = QStringLiteral("Pharmacy Request Entry Routing");
    return p;
}

} // namespace

frmPHEntrywithRouting::frmPHEntrywithRouting() : ItemRequestEntry(routePolicy(), routeColumns()) { }

QString frmPHEntrywithRouting::Get_Route(const QString &itemId)
{
    // An item's route is kept with its profile (class, route, flags).
    const data::Recordset rs = core::db().open(
        QStringLiteral("SELECT ISNULL(Route, '') AS Route FROM INVENTORY..tbInvItemProfile "
                       "WHERE ItemID = ?"),
        {itemId.trimmed()});
    return rs.eof() ? QString() : rs.text(QStringLiteral("Route"));
}

} // namespace pharmacy
