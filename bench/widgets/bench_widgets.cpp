// Binding a query result of 10,000 rows × 9 columns to a FlexGrid, compared with filling a plain
// QTableWidget with the same texts. Prints both times and their ratio (goal: within 1.5×).

#include "platform/widgets/flex_grid.h"

#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int rowCount = 10000;
constexpr int colCount = 9;

struct Data
{
    QStringList fields;
    QList<QVariantList> values; // as a recordset hands them over
    QList<QStringList> texts; // the same, as text
};

const Data &data()
{
    static const Data d = [] {
        Data d;
        for (int c = 0; c < colCount; ++c)
            d.fields << QStringLiteral("Field%1").arg(c);
        d.values.reserve(rowCount);
        d.texts.reserve(rowCount);
        for (int r = 0; r < rowCount; ++r) {
            QVariantList row;
            QStringList text;
            for (int c = 0; c < colCount; ++c) {
                const QString cell = QStringLiteral("R%1 C%2 %3").arg(r).arg(c).arg(r * 7 % 1000);
                row << cell;
                text << cell;
            }
            d.values << row;
            d.texts << text;
        }
        return d;
    }();
    return d;
}

void BM_FlexGridBind(benchmark::State &state)
{
    const Data &d = data();
    widgets::FlexGrid grid;
    grid.setFormatString(QStringLiteral("|Field0"));
    for (auto _ : state) {
        grid.setDataSource(d.fields, d.values);
        benchmark::DoNotOptimize(grid.rows());
    }
}
BENCHMARK(BM_FlexGridBind)->Unit(benchmark::kMillisecond);

void BM_QTableWidgetFill(benchmark::State &state)
{
    const Data &d = data();
    QTableWidget table;
    for (auto _ : state) {
        table.setRowCount(0);
        table.setColumnCount(colCount);
        table.setHorizontalHeaderLabels(d.fields);
        table.setRowCount(rowCount);
        for (int r = 0; r < rowCount; ++r) {
            const QStringList &row = d.texts.at(r);
            for (int c = 0; c < colCount; ++c)
                table.setItem(r, c, new QTableWidgetItem(row.at(c)));
        }
        benchmark::DoNotOptimize(table.rowCount());
    }
}
BENCHMARK(BM_QTableWidgetFill)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times; // in the benchmark's unit (ms)
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    data(); // built once, outside the timings
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto grid = reporter.times.find("BM_FlexGridBind");
    const auto table = reporter.times.find("BM_QTableWidgetFill");
    if (grid != reporter.times.end() && table != reporter.times.end() && table->second > 0) {
        std::printf("\nFlexGrid binding %d x %d: %.1f ms\n", rowCount, colCount, grid->second);
        std::printf("QTableWidget fill %d x %d: %.1f ms\n", rowCount, colCount, table->second);
        std::printf("ratio FlexGrid / QTableWidget: %.2f (goal: 1.50 or less)\n",
                    grid->second / table->second);
    }
    benchmark::Shutdown();
    return 0;
}
