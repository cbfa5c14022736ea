// Demo rows of the diet change and the room transfer: the catalogue's diet remarks, the remarks
// of the current diets, and a room kept for one mother, released by her next transfer.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

namespace database {

namespace {

using Row = QVariantMap;

void dietRemarks(data::Connection &c)
{
    const char *rows[][2] = {{"REG", "NO RESTRICTIONS"},
                             {"SOFT", "SOFT, LOW-RESIDUE FOOD"},
                             {"NPO", "NOTHING BY MOUTH"},
                             {"DAT", "AS TOLERATED, SMALL FREQUENT MEALS"}};
    for (const auto &r : rows) {
        const data::Params values {QString::fromLatin1(r[1]), QString::fromLatin1(r[0])};
        c.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoDiet SET Remarks = ? WHERE DietID = ?"),
                  values);
        c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietRemarks = ? "
                                 "WHERE DietID = ?"),
                  values);
    }
}

} // namespace

void buildTransferDietDemoData(data::Connection &connection, const QDateTime &now)
{
    dietRemarks(connection);
    insertRow(connection, QStringLiteral("STATION..tbNurseMaintainedRoom"),
              Row {{"IDNum", "2400104"},
                   {"RoomID", "DR-301"},
                   {"Status", "M"},
                   {"UserID", "NURSE1"},
                   {"UpdateDate", now.addDays(-1)}});
}

} // namespace database
