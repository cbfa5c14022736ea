// The order save's demo rows: the departments the charge and assessment windows list.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

namespace database {

void buildWorkspaceOrdersDemoData(data::Connection &connection)
{
    struct Department
    {
        const char *revenue, *name;
        // Stored as 1 or 0. The first four departments have neither flag, LB and XR are clinical
        // only, and US has both, so three of the four combinations occur.
        bool clinical, needsValidation;
    };
    // The array order is the stored order: moving or inserting a row renumbers SortOrder for those
    // after it.
    const Department rows[] = {
        {"DR", "DELIVERY ROOM FEES", false, false},
        {"MS", "MEDICAL SUPPLIES", false, false},
        {"OX", "OXYGEN", false, false},
        {"MD", "PROFESSIONAL FEES", false, false},
        {"LB", "LABORATORY", true, false},
        {"XR", "X-RAY", true, false},
        {"US", "ULTRASOUND", true, true},
    };
    // Incremented before use, so numbering starts at 1: DR gets 1 and US, the seventh row, gets 7.
    int order = 0;
    for (const Department &d : rows)
        insertRow(connection, QStringLiteral("STATION..tbNurseChargingDepartment"),
                  QVariantMap {{"StationID", "DR"},
                               {"RevenueID", d.revenue},
                               {"ItemName", d.name},
                               {"Clinical", d.clinical ? 1 : 0},
                               {"NeedsValidation", d.needsValidation ? 1 : 0},
                               {"SortOrder", ++order}});
}

} // namespace database
