// A 30-line clinical assessment saved through the window's Save with its dialogs scripted (no
// slip), against the same 30 lines and the counter update written by a plain prepared-statement
// loop through the data API in one transaction.
#include "assessment/frmAssessmentClinical.h"
#include "bench/support/station_bench.h"
#include "bench/support/window_bench.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/list_view.h"

#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace {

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

// The window as the workspace leaves it, without its modal showing (the loop drives it).
assessment::frmAssessmentClinical &window()
{
    auto &w = widgets::instance<assessment::frmAssessmentClinical>();
    w.load();
    w.lvwDepartments->clearItems();
    w.lvwDepartments->addItem(QString(), QStringLiteral("LB"));
    w.header[0]->setText(QStringLiteral("REYES, ROSA"));
    w.header[4]->setText(QStringLiteral("A001"));
    w.header[5]->setText(QStringLiteral("H001"));
    w.header[9]->setText(QStringLiteral("DR-1"));
    return w;
}

// The cash window's laboratory lines, each with a specimen and a remark.
void fillLines(assessment::frmAssessmentClinical &w)
{
    widgets::FlexGrid &grid = *w.mshflexEntry;
    benchsupport::fillLabLines(grid);
    for (int r = 1; r <= benchsupport::assessmentLines; ++r) {
        grid.setTextMatrix(r, assessment::ColSpecimen, QStringLiteral("01"));
        grid.setTextMatrix(r, assessment::ColRemark, QStringLiteral("FASTING"));
    }
}

// Both sides start every iteration from the same rows.
void removeSaved()
{
    benchsupport::removeRows(hospital().connection(), {"STATION..tbDRAssessment"});
}

void saveAssessment(benchmark::State &state)
{
    hospital();
    auto &w = window();
    benchsupport::timeSaves(state,
                            {[&w] {
                                 removeSaved();
                                 fillLines(w);
                             },
                             w.Command1[0], false, [&w] { return w.mshflexEntry->rows() == 2; },
                             "the assessment was not saved"});
}

void plainInserts(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    const QDateTime when(QDate(2024, 3, 15), QTime(14, 5, 9));
    for (auto _ : state) {
        state.PauseTiming();
        removeSaved();
        state.ResumeTiming();
        data::Transaction transaction(c);
        c.execute(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET AssessNum = AssessNum + 1"),
                  {});
        const QString ref = QStringLiteral("DR")
            + c.open(QStringLiteral("SELECT AssessNum FROM STATION..tbDRChargeSlip"), {})
                  .field(0)
                  .toString();
        benchsupport::insertAssessmentRows(c, ref, when, true);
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
            std::printf("A 30-line clinical assessment of laboratory tests\n");
        },
        benchsupport::inMilliseconds("SaveClinicalAssessment_30_lines", saveAssessment,
                                     "PlainInserts_30_lines", plainInserts));
}
