// The clinical summary of a confinement with 2,000 medicine rows and 300 examination results
// (100 X-ray, 100 ultrasound, 100 CT-scan), composed into the rich-text box, against reading the
// same four result sets through the data API alone (ratio composition / reads).
#include "bench/support/window_bench.h"
#include "components/other_components.h"
#include "components/patient_search.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "nursing/clinical_summary_document.h"
#include "platform/data/connection.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/rich_text_box.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int medicineCount = 2000;
// Applies to each of the three sections loaded below. The message in main multiplies it by a
// literal 3, which has to follow if a section is added or dropped.
constexpr int resultsPerSection = 100;
using Results = components::WardActivityLib::clsConfinementResults;

database::Fixture &hospital()
{
    static database::Fixture *db = [] {
        auto *fixture = new database::Fixture;
        data::Connection &c = fixture->connection();
        // One transaction covers the fixture's own inserts and the direct ones, so all the rows
        // are committed together.
        c.beginTrans();
        fixture->insert(
            QStringLiteral("PATIENT_DATA..tbMaster"),
            {{"HospNum", "H1"}, {"LastName", "DELA CRUZ"}, {"FirstName", "MARIA"}, {"Sex", "F"}});
        fixture->insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                        {{"IDNum", "A1"},
                         {"HospNum", "H1"},
                         {"AdmDate", QDateTime(QDate(2024, 3, 1), QTime(8, 0))}});
        // One hour after the admission time, so every medicine and examination row is dated within
        // the confinement.
        const QDateTime start(QDate(2024, 3, 1), QTime(9, 0));
        // Rows are ten minutes apart, so the 2,000 of them stretch over nearly 14 days. Every
        // description is different, while dosage and quantity repeat: i = 499 gives 499MG Q6H with
        // quantity 20, and i = 500 starts again at 0MG.
        for (int i = 0; i < medicineCount; ++i)
            c.execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, "
                                     "RevenueID, RecordStatus, Description, Dosage, Quantity, "
                                     "ProcessDate) VALUES ('A1', 'PH', 'X', ?, ?, ?, ?)"),
                      {QStringLiteral("MEDICINE %1").arg(i),
                       QStringLiteral("%1MG Q6H").arg(i % 500), i % 30 + 1,
                       start.addSecs(i * 600)});
        // Each section's examinations are spread over five days, 20 to a day: i = 7 falls two days
        // after the start, on March 3.
        for (const char *section : {"XR", "US", "CT"})
            for (int i = 0; i < resultsPerSection; ++i)
                c.execute(QStringLiteral("INSERT INTO RADIOLOGY..tbRadResult (IDNum, SectionID, "
                                         "Examination, ExamDate, Interpretation) "
                                         "VALUES ('A1', ?, ?, ?, ?)"),
                          {QLatin1String(section), QStringLiteral("EXAM %1").arg(i),
                           start.addDays(i % 5),
                           QStringLiteral("Interpretation of examination %1.").arg(i)});
        c.commitTrans();
        return fixture;
    }();
    return *db;
}

// Fills the application state with the connection, the hospital heading and the two components. It
// must run before either benchmark, as BM_ResultSetsAlone takes its component from this state.
void setUpComponents()
{
    core::AppState &s = core::app();
    data::Connection &c = hospital().connection();
    s.SqlConnection = &c;
    s.HospitalSettings.HospitalCompany = QStringLiteral("BENCH HOSPITAL");
    s.HospitalSettings.HospitalAddress1 = QStringLiteral("1 Bench Street");
    auto search = std::make_shared<components::PatientFinderLib::clsPatientSearch>();
    search->setConnection(&c);
    s.PatientSearch = core::ComponentSlot(search);
    auto results = std::make_shared<Results>();
    results->setConnection(&c);
    // The slot is read back with get<Results>(), so the type stored here and the type asked for
    // there must stay the same.
    s.ConfinementResultActivity = core::ComponentSlot(results);
}

// The four result sets read through the data API, every field touched, nothing shown.
void BM_ResultSetsAlone(benchmark::State &state)
{
    // Dereferenced without a test, so the slot must already be filled.
    const Results &results = *core::app().ConfinementResultActivity.get<Results>();
    for (auto _ : state) {
        // Counting the valid fields gives the reads a result that DoNotOptimize can hold on to, so
        // the compiler cannot drop them.
        int fields = 0;
        for (const char *type : {"1", "2", "3", "4"}) {
            data::Recordset rs
                = results.GetConfinementResults({}, QStringLiteral("A1"), QLatin1String(type));
            // An empty result set is at its end from the start and adds nothing to the count.
            for (; !rs.eof(); rs.moveNext())
                for (int f = 0; f < rs.fieldCount(); ++f)
                    fields += rs.field(f).isValid() ? 1 : 0;
        }
        benchmark::DoNotOptimize(fields);
    }
}

void BM_View(benchmark::State &state)
{
    // The box and the meter are created once, outside the timing, and reused: from the second
    // iteration on, the summary is composed into a box that has already held one.
    widgets::RichTextBox box;
    widgets::ProgressBar meter;
    // The identifier and admission time repeat the tbPatient row of the fixture and have to change
    // together with it.
    const nursing::Confinement confinement {
        QStringLiteral("A1"), QDateTime(QDate(2024, 3, 1), QTime(8, 0)), {}};
    for (auto _ : state) {
        nursing::composeClinicalSummary(box, meter, confinement,
                                        {QStringLiteral("A1"), QStringLiteral("H1")});
        benchmark::DoNotOptimize(box.document()->characterCount());
    }
}

} // namespace

int main(int argc, char **argv)
{
    const auto prepare = [] {
        hospital();
        setUpComponents();
        std::printf("clinical summary: %d medicine rows, %d examination results\n", medicineCount,
                    3 * resultsPerSection);
    };
    // Filled by position: our name and body, the baseline's name and body, the target ratio and
    // the unit. The number of rounds is not given and keeps its default.
    const benchsupport::Comparison view {"BM_View",          BM_View, "BM_ResultSetsAlone",
                                         BM_ResultSetsAlone, 3.00,    benchmark::kMillisecond};
    return benchsupport::runWithWindows(argc, argv, prepare, view);
}
