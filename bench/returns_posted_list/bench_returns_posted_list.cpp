// The list of posted medicines of one admission: 2,000 of its stock-card lines among 100,000,
// from the window's load to a filled, totalled grid, against the list's query alone through the
// data API (ratio window / query).
#include "bench/support/window_bench.h"
#include "components/drug_item.h"
#include "components/other_components.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "returns/frmListPosted.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int allLines = 100000;
constexpr int admissionLines = 2000;
// 100,000 / 2,000 gives 50 admissions, A0 to A49. The total has to stay a multiple of
// admissionLines, or the admissions no longer hold that many lines each.
constexpr int admissions = allLines / admissionLines;
// Spread over the 2,000 lines of an admission, each item comes up ten times.
constexpr int items = 200;

database::Fixture &hospital()
{
    // Built on the first call and never deleted, so the connection's address stays valid for the
    // application state and the components that are given it.
    static database::Fixture *db = [] {
        auto *fixture = new database::Fixture;
        data::Connection &c = fixture->connection();
        fixture->insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{"HospitalID", 1}});
        fixture->insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                        {{"HospNum", "H1"}, {"LastName", "CRUZ"}, {"FirstName", "ANA"}});
        // A0 is the admission that gets listed, so it alone has a patient record here; the other
        // 49 exist only as stock-card lines the query has to pass over.
        fixture->insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                        {{"IDNum", "A0"}, {"HospNum", "H1"}});
        // One transaction around all the item and stock-card inserts spares a commit for each row.
        data::Transaction transaction(c);
        for (int i = 0; i < items; ++i) {
            const QString id = QString::number(20000 + i);
            c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName, "
                                     "Description) VALUES (?, ?, 'TABLET')"),
                      {id, QStringLiteral("MEDICINE %1").arg(i)});
            // The list query asks for this class, so its filter drops none of the admission's
            // lines.
            c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvItemProfile (ItemID, "
                                     "ItemClass) VALUES (?, ?)"),
                      {id, QStringLiteral("20")});
        }
        const QDateTime start(QDate(2024, 3, 1), QTime(8, 0));
        for (int n = 0; n < allLines; ++n) {
            // Line k of admission A<n % 50>: every tenth a return, every tenth an adjustment.
            const int k = n / admissions;
            // Kinds 0 to 7 are plain issues of 2, and 8 and 9 take 1 back. Line n = 450 is k = 9
            // of A0: item 20009, quantity -1, amount -12.5, slip C1D, credit memo CM450, type C,
            // at 15:30 on 1 March. As 200 items is a multiple of 10, the lines of one item are all
            // of one kind.
            const int kind = k % 10;
            const double quantity = kind >= 8 ? -1 : 2;
            // Five lines in a row of an admission share a slip number, k / 5, and the same numbers
            // come back in every admission. The time moves on a minute with each line, so the
            // lines of one admission lie 50 minutes apart and sort by date in the order of k.
            c.execute(QStringLiteral(
                          "INSERT INTO INVENTORY..tbInvStockCard (IDNum, RefNum, CreditMemoNum, "
                          "LocationID, ItemID, Quantity, Amount, TransDate, UserID, TransType) "
                          "VALUES (?, ?, ?, 'PHA', ?, ?, ?, ?, 'N1', ?)"),
                      {QStringLiteral("A%1").arg(n % admissions), QStringLiteral("C%1D").arg(k / 5),
                       kind == 9 ? QStringLiteral("CM%1").arg(n) : QString(),
                       QString::number(20000 + k % items), quantity, quantity * 12.5,
                       start.addSecs(n * 60),
                       kind == 9       ? QStringLiteral("C")
                           : kind == 8 ? QStringLiteral("D")
                                       : QString()});
        }
        transaction.commit();
        return fixture;
    }();
    return *db;
}

// Puts the connection and fresh drug and patient components into the application state. It has to
// run before anything takes the drug component from its slot, as BM_ComponentList and main do.
void useComponents()
{
    core::AppState &s = core::app();
    s.SqlConnection = &hospital().connection();
    auto drug = std::make_shared<components::DrugItemLib::clsDrug>();
    drug->setConnection(&hospital().connection());
    s.DrugItem = core::ComponentSlot(drug);
    auto record = std::make_shared<components::PatientRecLib::Patient>();
    record->setConnection(&hospital().connection());
    s.PatientRecord = core::ComponentSlot(record);
}

// The component's list query alone, read through the data API.
void BM_ListQuery(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    for (auto _ : state) {
        // The inner join is there for the class filter; the left joins keep lines whose item or
        // user has no master row, with UserName falling back to the UserID. StockCardID settles
        // the order of lines with equal dates.
        data::Recordset list = c.open(
            QStringLiteral(
                "SELECT S.TransDate, S.RefNum, ISNULL(S.CreditMemoNum, '') AS CreditMemoNum, "
                "ISNULL(S.TransType, '') AS TransType, S.UserID, "
                "ISNULL(M.DrugName, '') AS DrugName, S.ItemID, S.Quantity, S.Amount, "
                "ISNULL(S.EncoderID, '') AS EncoderID, "
                "ISNULL(M.Description, S.Description) AS Description, S.LocationID, "
                "ISNULL(S.Remarks, '') AS Remarks, "
                "CASE WHEN U.EmployeeID IS NULL THEN S.UserID "
                "ELSE CONCAT(U.LastName, ', ', U.FirstName) END AS UserName "
                "FROM INVENTORY..tbInvStockCard S "
                "JOIN INVENTORY..tbInvItemProfile P ON P.ItemID = S.ItemID "
                "LEFT JOIN INVENTORY..tbInvMaster M ON M.ItemID = S.ItemID "
                "LEFT JOIN PASSWORD..tbPasswordMain U ON U.EmployeeID = S.UserID "
                "WHERE S.IDNum = ? AND P.ItemClass = ? ORDER BY S.TransDate, S.StockCardID"),
            {QStringLiteral("A0"), QStringLiteral("20")});
        benchmark::DoNotOptimize(list.recordCount());
    }
}

// The component's list alone (the query and its rows formatted), for where the window's time
// goes.
void BM_ComponentList(benchmark::State &state)
{
    useComponents();
    auto *drug = core::app().DrugItem.get<components::DrugItemLib::clsDrug>();
    for (auto _ : state)
        benchmark::DoNotOptimize(drug->Drug.ListPostedDrugs(QStringLiteral("A0"), 2).recordCount());
}
// Registered on its own, since the comparison in main takes just the window and the query; its
// time shows how much of the window's load the component accounts for.
BENCHMARK(BM_ComponentList)->Unit(benchmark::kMillisecond);

void BM_ListWindow(benchmark::State &state)
{
    useComponents();
    for (auto _ : state) {
        auto &w = widgets::instance<returns::frmListPosted>();
        // The mode and the admission are set before load, which fills the grid from them. A0 is
        // also what BM_ListQuery asks for, so both sides read the same 2,000 lines.
        w.isCSRMode = false;
        w.IDNum = QStringLiteral("A0");
        w.load();
        benchmark::DoNotOptimize(w.lblTotal->text());
        // The check and the clean-up stay out of the time. The clock has to run again before the
        // iteration ends, so ResumeTiming comes last.
        state.PauseTiming();
        if (w.flexMSHList->rows() < 2)
            state.SkipWithError("the list is empty");
        w.unload();
        // The program's event loop deletes an unloaded window's controls before the next
        // action; without it every load would also pay for memory the last one never gave back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char **argv)
{
    const auto prepare = [] {
        hospital();
        useComponents();
        // Counted by the component itself rather than taken from the constants, so the printed
        // line shows whether the fixture gives the list what it is meant to.
        const int listed = core::app()
                               .DrugItem.get<components::DrugItemLib::clsDrug>()
                               ->Drug.ListPostedDrugs(QStringLiteral("A0"), 2)
                               .recordCount();
        std::printf("posted list: %d medicine lines of one admission (%d of its %d lines) "
                    "among %d stock-card lines\n",
                    listed, admissionLines, admissionLines, allLines);
    };
    const benchsupport::Comparison list {"BM_ListWindow", BM_ListWindow, "BM_ListQuery",
                                         BM_ListQuery,    2.00,          benchmark::kMillisecond};
    return benchsupport::runWithWindows(argc, argv, prepare, list);
}
