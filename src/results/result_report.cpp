/*
 * Opens a result's report in a viewer with printing tied to the signed-in user's right, and turns
 * a false answer from a print callback into a notice.
 */
#include "results/result_report.h"

#include "core/app_state.h"
#include "core/report_runner.h"
#include "core/user_rights.h"
#include "platform/widgets/msgbox.h"

namespace results {

const QString noPrintableForm = QStringLiteral("No printable form exists for this result.");

void showResultViewer(const QString &caption)
{
    // A named local, so that it lives until ShowReport has returned; an unnamed temporary would be
    // destroyed before the viewer opens.
    const core::ReportPrintRight printRight(core::HasUserRight(QStringLiteral("16")));
    core::ShowReport(false, caption, false, false);
}

bool viewResult(const std::function<bool()> &print)
{
    const bool shown = print();
    if (!shown)
        widgets::notify(noPrintableForm);
    return shown;
}

} // namespace results
