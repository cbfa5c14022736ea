// Post Charges opened for an admission with 2,000 posted lines among 100,000 bill lines of the
// station: from the opening call to a filled list of charges entered, against
// STATION..List_All_DRCharges alone through the data API.
#include "bench/support/window_bench.h"
#include "charges/frmCharge.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "workspace/workspace_hooks.h"

#include <cstdio>

namespace {

constexpr int admissions = 50;
constexpr int linesPerAdmission = 2000; // 100,000 lines in all

// Loads all the bill lines in one transaction, so the load commits once. The application state
// keeps a plain pointer to the connection, which stays valid because the fixture is never deleted.
database::Fixture &hospital()
{
    static database::Fixture *db = [] {
        auto *f = new database::Fixture;
        data::Connection &c = f->connection();
        data::Transaction transaction(c);
        const QDateTime start(QDate(2024, 3, 1), QTime(8, 0));
        // The number is padded to four digits, so the admissions run from A0000 to A0049; a = 7
        // gives A0007, the one that setup() opens.
        for (int a = 0; a < admissions; ++a) {
            const QString id = QStringLiteral("A%1").arg(a, 4, 10, QLatin1Char('0'));
            // Four lines in a row share a reference: i = 0 to 3 give C0D and i = 1999 gives C499D,
            // so an admission has 500 references. The same references come back in every
            // admission, so only IDNum keeps the admissions apart. Items repeat after 50 lines,
            // and the times are one minute apart.
            for (int i = 0; i < linesPerAdmission; ++i)
                c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, "
                                         "RevenueID, ItemID, Quantity, Amount, TransDate, UserID, "
                                         "StationID, Description) VALUES (?, ?, 'MS', ?, 1, 45, "
                                         "?, 'N1', 'DR', 'GAUZE')"),
                          {id, QStringLiteral("C%1D").arg(i / 4), QString::number(10000 + i % 50),
                           start.addSecs(i * 60)});
        }
        transaction.commit();
        core::app().SqlConnection = &c;
        core::app().StationCode = QStringLiteral("DR");
        return f;
    }();
    return *db;
}

// The admission, hospital number and station code must match the arguments in listAlone, or the
// two sides would list different charges.
workspace::ChargeWindowSetup setup()
{
    workspace::ChargeWindowSetup s;
    s.departments = {{QStringLiteral("MS"), QStringLiteral("MEDICAL SUPPLIES")}};
    s.deptCode = QStringLiteral("DR");
    s.caption = QStringLiteral("POST CHARGES");
    s.header.idNum = QStringLiteral("A0007");
    s.header.hospNum = QStringLiteral("H7");
    return s;
}

void openCharges(benchmark::State &state)
{
    // Also sets the connection and station code in the application state, so it has to come before
    // the window opens.
    hospital();
    for (auto _ : state) {
        charges::showCharge(setup());
        auto &w = widgets::instance<charges::frmCharge>();
        // A floor, not an exact count: 100 rows are far fewer than the 2,000 lines loaded, but
        // enough to tell a filled list from an empty one.
        if (w.mshflexList->rows() < 100)
            state.SkipWithError("the list was not filled");
    }
}

void listAlone(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    for (auto _ : state) {
        data::Recordset rs
            = c.call(QStringLiteral("STATION..List_All_DRCharges"),
                     {QStringLiteral("H7"), QStringLiteral("A0007"), QStringLiteral("DR")});
        // Asks for the row count only; no field is read, so the baseline leaves out the cost of
        // fetching values for display.
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithWindows(
        argc, argv,
        [] {
            hospital();
            std::printf("An admission with 2000 posted lines among 100000 bill lines of the "
                        "station\n");
        },
        benchsupport::inMilliseconds("OpenPostCharges_2000_lines", openCharges,
                                     "List_All_DRCharges_alone", listAlone));
}
