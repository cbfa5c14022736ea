// Demo rows of the pharmacy request windows: the classes, handling flags and generics of the
// demo medicines and supplies, a generic name to request by and a company price.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

namespace database {

void buildPharmacyDemoData(data::Connection &c)
{
    using Row = QVariantMap;
    struct Profile
    {
        const char *id, *itemClass, *route, *generic;
        int highAlert, refrigerated;
    };
    const Profile profiles[] = {
        {"10001", "21", "", "", 0, 0},   {"10002", "21", "", "", 0, 0},
        {"10003", "21", "", "", 0, 0},   {"10004", "21", "", "", 0, 0},
        {"20001", "20", "IV", "", 1, 1}, {"20002", "20", "PO", "30001", 0, 0},
        {"20003", "20", "IV", "", 0, 1}, {"20004", "20", "IM", "", 1, 0},
    };
    for (const Profile &p : profiles)
        insertRow(c, QStringLiteral("INVENTORY..tbInvItemProfile"),
                  Row {{"ItemID", p.id},
                       {"ItemClass", p.itemClass},
                       {"Route", p.route},
                       {"GenericID", p.generic},
                       {"HighAlert", p.highAlert},
                       {"Refrigerated", p.refrigerated}});
    insertRow(c, QStringLiteral("INVENTORY..tbInvGeneric"),
              Row {{"GenericID", "30001"},
                   {"GenericName", "PARACETAMOL"},
                   {"ClassificationName", "ANALGESIC"}});
    insertRow(c, QStringLiteral("INVENTORY..tbInvCompanyPrice"),
              Row {{"ItemID", "20003"}, {"LocationID", "PHA"}, {"CompanyPrice", 195.5}});
}

} // namespace database
