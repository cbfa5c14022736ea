/*
 * Builds the hospital, stock and window opening that the Post Charges benchmarks work on, and
 * clears the posted rows between iterations. The database is a function static filled in one
 * transaction, after which the program's station and drug component are pointed at it.
 */
#include "bench/support/charges_bench.h"

#include "bench/support/station_bench.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "workspace/workspace_hooks.h"

namespace benchsupport {

database::Fixture &chargesHospital(const QVariantMap &hospital, const QVariantMap &nursing)
{
    // Both arguments take effect only on the first call; later ones, such as the bare call in
    // removePostedCharges(), get the same database back whatever they pass.
    static database::Fixture *db = [&] {
        auto *f = new database::Fixture;
        data::Transaction transaction(f->connection());
        insertMother(f->connection(), {}, {}, hospital);
        if (!nursing.isEmpty())
            database::insertRow(f->connection(), QStringLiteral("STATION..tbNursing_Settings"),
                                nursing);
        insertSlipStock(f->connection());
        transaction.commit();
        useStation(*f);
        useDrugItem(*f);
        return f;
    }();
    return *db;
}

workspace::ChargeWindowSetup chargeWindowSetup()
{
    workspace::ChargeWindowSetup s;
    s.departments = {{QStringLiteral("MS"), QStringLiteral("MEDICAL SUPPLIES")},
                     {QStringLiteral("EQ"), QStringLiteral("EQUIPMENT")}};
    s.deptCode = QStringLiteral("DR");
    s.header.idNum = QStringLiteral("A001");
    s.header.hospNum = QStringLiteral("H001");
    s.header.room = QStringLiteral("DR-1");
    return s;
}

void removePostedCharges()
{
    // Only these three tables are emptied. The slip counter and the stock on hand keep whatever
    // value the iterations left in them.
    removeRows(
        chargesHospital().connection(),
        {"INVENTORY..tbInvStockCard", "BILLING..tbBillDailyBill", "STATION..tbDRChargePrint"});
}

} // namespace benchsupport
