#include "results/result_report.h"

#include "core/app_state.h"
#include "core/report_runner.h"
#include "core/user_rights.h"

namespace results {

void showResultViewer(const QString &caption)
{
    const core::ReportPrintRight printRight(core::HasUserRight(QStringLiteral("16")));
    core::ShowReport(false, caption, false, false);
}

} // namespace results
