// The staff picker's search as you type: 5,000 employees, 2,000 of them in department "82".
// One keystroke in Text1 (the statement and the grid bind) against the same statement alone
// through the data API; ends with the ratio keystroke / statement.
#include "bench/support/window_bench.h"
#include "core/app_state.h"
#include "database/fixture.h"
#include "delivery/frmStaff.h"
#include "platform/data/connection.h"
#include "platform/widgets/flex_grid.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int employeeCount = 5000;
constexpr int departmentCount = 2000;

database::Fixture &hospital()
{
    static database::Fixture *db = [] {
        auto *fixture = new database::Fixture;
        data::Connection &c = fixture->connection();
        c.beginTrans();
        for (int i = 0; i < employeeCount; ++i) {
            const bool station = i % 5 < 2; // 2 of every 5: 2,000
            c.execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, "
                                     "FirstName, MiddleName, OriginalDepartment) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0')),
                       QStringLiteral("%1LAST%2").arg(QChar(u'A' + i % 26)).arg(i % 613),
                       QStringLiteral("FIRST%1").arg(i), QStringLiteral("M"),
                       station ? QStringLiteral("82") : QStringLiteral("11")});
        }
        c.commitTrans();
        return fixture;
    }();
    return *db;
}

// The text typed so far: one letter, as after the first keystroke of a last name.
const QString typed = QStringLiteral("S");

void BM_StatementAlone(benchmark::State &state)
{
    data::Connection &c = hospital().connection();
    QVariantList params;
    const QString sql = delivery::frmStaff::searchStatement(typed, params);
    for (auto _ : state) {
        const data::Recordset rs = c.open(sql, params);
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void BM_KeystrokeToFilledGrid(benchmark::State &state)
{
    core::app().SqlConnection = &hospital().connection();
    auto &picker = widgets::instance<delivery::frmStaff>();
    picker.load();
    picker.show();
    for (auto _ : state) {
        // The same text again would raise no change; the second set is the measured keystroke.
        state.PauseTiming();
        picker.Text1->blockSignals(true);
        picker.Text1->clear();
        picker.Text1->blockSignals(false);
        state.ResumeTiming();
        picker.Text1->setText(typed);
        benchmark::DoNotOptimize(picker.MSHFlexGrid1->rows());
    }
}

} // namespace

int main(int argc, char **argv)
{
    const auto prepare = [] {
        hospital(); // built once, outside the timings
        std::printf("staff search, %d of %d employees in department \"82\"\n", departmentCount,
                    employeeCount);
    };
    const benchsupport::Comparison keystroke {"BM_KeystrokeToFilledGrid",
                                              BM_KeystrokeToFilledGrid,
                                              "BM_StatementAlone",
                                              BM_StatementAlone,
                                              2.00,
                                              benchmark::kMillisecond};
    return benchsupport::runWithWindows(argc, argv, prepare, keystroke);
}
