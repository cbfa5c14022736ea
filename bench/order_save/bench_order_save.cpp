// The order save's transaction with 30 laboratory rows (the request, the laboratory work row and
// the read-back of every row, in one transaction) against inserting the same request and
// log-book rows with a plain prepared-statement loop in one transaction (ratio save / inserts).
#include "bench/support/window_bench.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "workspace/frmFinal.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Number of orders per save, and of request and log-book pairs per baseline iteration. Both loops
// use it, so the two sides stay comparable.
constexpr int rowCount = 30;

// Built on the first call and shared by both benchmarks, so their rows go into one database. The
// admission A1 of patient H1 has to match the texts that BM_SaveOrders puts into the window.
database::Fixture &hospital()
{
    static database::Fixture *db = [] {
        auto *fixture = new database::Fixture;
        fixture->connection().execute(QStringLiteral(
            "INSERT INTO PATIENT_DATA..tbHospitalInfo (HospitalID, Company) VALUES (1, 'BENCH')"));
        // The save reads the admission again inside its transaction: an open account.
        fixture->insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                        {{"IDNum", "A1"}, {"HospNum", "H1"}});
        // ... and whether the laboratory still charges it (no cash basis).
        fixture->insert(QStringLiteral("PATIENT_DATA..tbPatient2"),
                        {{"IDNum", "A1"}, {"OkeyLab", 1}});
        return fixture;
    }();
    return *db;
}

// Gives the codes 100 to 129 for the 30 rows. Both benchmarks use it, so they write the same
// items.
QString examCode(int i)
{
    return QString::number(100 + i);
}

// The baseline makes 60 inserts per iteration, two for each order, and leaves out the laboratory
// work row and the read-back that the save also does. Its rows carry admission B1, which keeps
// them apart from those saved for A1.
void BM_PlainInserts(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    // Counts on across iterations, so the first writes P1 to P30 and the second starts at P31.
    // Within a pair, the request row and the log-book row share one number.
    int request = 0;
    for (auto _ : state) {
        data::Transaction transaction(c);
        // Taken once per iteration, so all rows of one transaction carry the same request time.
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < rowCount; ++i) {
            const QString number = QStringLiteral("P%1").arg(++request);
            c.execute(QStringLiteral(
                          "INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, "
                          "IDNum, PatientType, ItemID, Amount, Quantity, LabSectionID, "
                          "RequestDate, RevenueID, UserID, Description, StationID, Stat, "
                          "RecordStatus) VALUES (?, 'H1', 'B1', 'I', ?, 250, 1, 'HEM', ?, 'LB', "
                          "'N001', 'EXAM', 'DR', 'N', '')"),
                      {number, examCode(i), now});
            c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (RequestNum, HospNum, "
                                     "IDNum, RevenueID, ItemID, Description, Quantity, Amount, "
                                     "RequestDate, UserID, StationID, RecordStatus) VALUES (?, "
                                     "'H1', 'B1', 'LB', ?, 'EXAM', 1, 250, ?, 'N001', 'DR', '')"),
                      {number, examCode(i), now});
        }
        transaction.commit();
    }
}

// Prepares the station, the validated user, the doctor, the patient type and the patient search in
// the shared state, then the window and its order rows. None of this is timed; the loop holds only
// commitOrders().
void BM_SaveOrders(benchmark::State &state)
{
    core::AppState &s = core::app();
    // The window works through this shared pointer, so it is set before the window is loaded.
    s.SqlConnection = &hospital().connection();
    s.StationCode = QStringLiteral("DR");
    s.ValidatedUserID = QStringLiteral("N001");
    s.RequestingDoctorResult = {QStringLiteral("D001"), QStringLiteral("REYES, JOSE")};
    s.CurrentPatient.PatientType = QStringLiteral("I");
    auto search = std::make_shared<components::PatientFinderLib::clsPatientSearch>();
    search->setConnection(&hospital().connection());
    s.PatientSearch = core::ComponentSlot(search);
    workspace::frmFinal &w = widgets::instance<workspace::frmFinal>();
    w.load();
    // The two keys of the admission that hospital() inserted. They are entered before
    // Form_Initialize() runs and before any order row is written.
    w.txtId->setText(QStringLiteral("A1"));
    w.txtPno->setText(QStringLiteral("H1"));
    w.Form_Initialize();
    for (int i = 0; i < rowCount; ++i) {
        // Department, item, section, quantity and amount repeat the values of the plain inserts,
        // so the difference in time comes from the save's own work. The cells are texts, hence the
        // amount as " 250.00" here and as a number there.
        workspace::OrderRow row;
        row[workspace::OrderDept] = QStringLiteral("LB");
        row[workspace::OrderCode] = examCode(i);
        row[workspace::OrderDescription] = QStringLiteral("EXAM");
        row[workspace::OrderQty] = QStringLiteral("1");
        row[workspace::OrderAmount] = QStringLiteral(" 250.00");
        row[workspace::OrderSection] = QStringLiteral("HEM");
        row[workspace::OrderStat] = QStringLiteral("N");
        row[workspace::OrderSpecimen] = QStringLiteral("0");
        row[workspace::OrderMorningPickup] = QStringLiteral("0");
        w.writeOrderRow(row);
    }
    // The 30 rows are written once above, and each iteration commits from the same window without
    // entering them again.
    for (auto _ : state)
        benchmark::DoNotOptimize(w.commitOrders());
}

} // namespace

int main(int argc, char **argv)
{
    const auto prepare = [] {
        hospital();
        std::printf("order save: %d laboratory rows in one transaction\n", rowCount);
    };
    // The fields are the measured benchmark and its body, the baseline and its body, the target
    // ratio and the unit. The target is 3.
    const benchsupport::Comparison save {"BM_SaveOrders", BM_SaveOrders, "BM_PlainInserts",
                                         BM_PlainInserts, 3.00,          benchmark::kMillisecond};
    return benchsupport::runWithWindows(argc, argv, prepare, save);
}
