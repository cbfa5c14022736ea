// A 30-line cash assessment saved through the cash window's Save with its dialogs scripted (no
// slip), against the same lines inserted by a plain prepared-statement loop through the data API
// in one transaction.
#include "assessment/frmCashAssessment.h"
#include "bench/support/station_bench.h"
#include "bench/support/window_bench.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "workspace/workspace_hooks.h"

#include <QPushButton>
#include <cstdio>

namespace {

// Built on the first call and kept for the whole run, so both benchmarks work on one database and
// one connection. The pointer is never deleted, so references taken from it stay valid until the
// process ends.
database::Fixture &hospital()
{
    static database::Fixture *db = [] {
        auto *f = new database::Fixture;
        data::Transaction transaction(f->connection());
        benchsupport::insertMother(f->connection(), {}, {{"AssessNum", 1}});
        transaction.commit();
        benchsupport::useStation(*f);
        return f;
    }();
    return *db;
}

workspace::ChargeWindowSetup setup()
{
    workspace::ChargeWindowSetup s;
    s.departments = {{QStringLiteral("LB"), QStringLiteral("LABORATORY")}};
    s.deptCode = QStringLiteral("DR");
    s.header.patientName = QStringLiteral("REYES, ROSA");
    s.header.idNum = QStringLiteral("A001");
    s.header.hospNum = QStringLiteral("H001");
    s.header.room = QStringLiteral("DR-1");
    return s;
}

// Both sides start every iteration from the same rows.
void removeSaved()
{
    // Runs before each save and each plain insert; plainInserts pauses the clock around it so that
    // the delete is not counted.
    benchsupport::removeRows(hospital().connection(), {"STATION..tbDRAssessment"});
}

void saveAssessment(benchmark::State &state)
{
    // Called for its effect: the station must be in use before the cash window opens on it.
    hospital();
    assessment::showCashAssessment(setup());
    auto &w = widgets::instance<assessment::frmCashAssessment>();
    benchsupport::timeSaves(state,
                            {[&w] {
                                 // Lines must be entered again for every save, because a
                                 // successful one leaves the grid at two rows, which is what the
                                 // check below looks for.
                                 removeSaved();
                                 benchsupport::fillLabLines(*w.mshflexEntry);
                             },
                             w.Command1[0], true, [&w] { return w.mshflexEntry->rows() == 2; },
                             "the assessment was not saved"});
}

void plainInserts(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    // Incremented before use, so the first reference is DR1000001 and no two iterations share one.
    int number = 1000000;
    const QDateTime when(QDate(2024, 3, 15), QTime(14, 5, 9));
    for (auto _ : state) {
        state.PauseTiming();
        removeSaved();
        state.ResumeTiming();
        const QString ref = QStringLiteral("DR%1").arg(++number);
        // The transaction is opened and committed inside the timed part, so the baseline pays for
        // one commit per assessment, not one per line.
        data::Transaction transaction(c);
        benchsupport::insertAssessmentRows(c, ref, when, false);
        transaction.commit();
    }
}

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::runWithWindows(
        argc, argv,
        [] {
            hospital();
            std::printf("A 30-line cash assessment of laboratory tests\n");
        },
        benchsupport::inMilliseconds("SaveCashAssessment_30_lines", saveAssessment,
                                     "PlainInserts_30_lines", plainInserts));
}
