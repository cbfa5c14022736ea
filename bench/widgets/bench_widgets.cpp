// Binding a query result of 10,000 rows × 9 columns to a FlexGrid, compared with filling a plain
// QTableWidget with the same texts; ends with the ratio FlexGrid / QTableWidget.

#include "bench/support/window_bench.h"
#include "platform/widgets/flex_grid.h"

#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

// Both benchmarks fill the same 10,000 by 9 cells, 90,000 per pass, so their times can be set
// against each other.
constexpr int rowCount = 10000;
constexpr int colCount = 9;

struct Data
{
    QStringList fields;
    QList<QVariantList> values; // as a recordset hands them over
    QList<QStringList> texts; // the same, as text
};

// Built on the first call and shared by reference afterwards, so both benchmarks read identical
// texts. main() makes that first call before the comparison, otherwise the first benchmark to run
// would be charged for building the cells.
const Data &cells()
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
                // Row 3, column 2 holds "R3 C2 21"; the last number wraps at 1000, so row 143 ends
                // in 1.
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

// The grid outlives the loop, so from the second pass on a bind also has to replace the rows of
// the pass before.
void BM_FlexGridBind(benchmark::State &state)
{
    const Data &d = cells();
    widgets::FlexGrid grid;
    grid.setFormatString(QStringLiteral("|Field0"));
    for (auto _ : state) {
        grid.setDataSource(d.fields, d.values);
        benchmark::DoNotOptimize(grid.rows());
    }
}

void BM_QTableWidgetFill(benchmark::State &state)
{
    const Data &d = cells();
    QTableWidget table;
    for (auto _ : state) {
        // Dropping to no rows deletes the items of the previous pass, so each pass pays for
        // clearing as well as filling. The table owns the items handed to setItem, and nothing
        // else frees them.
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

} // namespace

int main(int argc, char **argv)
{
    const auto prepare = [] {
        cells(); // built once, outside the timings
        std::printf("Binding %d x %d cells\n", rowCount, colCount);
    };
    // The FlexGrid run comes first because it is the numerator of the ratio.
    const benchsupport::Comparison binding {
        "BM_FlexGridBind",      BM_FlexGridBind, "BM_QTableWidgetFill", BM_QTableWidgetFill, 1.50,
        benchmark::kMillisecond};
    return benchsupport::runWithWindows(argc, argv, prepare, binding);
}
