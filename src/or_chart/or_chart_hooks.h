#pragma once

namespace or_chart {

// Adds the chart variants' names ("frmChart", "frmChart_QZ") to the patient index's
// showOperationRecord; main() calls it before or_record::installOperationRecordHooks(), which
// hands every other name to it.
void installChartHooks();

} // namespace or_chart
