#include "or_chart/or_chart_hooks.h"

#include "or_chart/frmChart.h"
#include "or_chart/frmChart_QZ.h"
#include "shell/shell_hooks.h"

namespace or_chart {

namespace {

// Sets the members by name as the patient index does and shows the window modally; a load
// that fails has shown its error and the window does not open.
template<class W> void showChart(const shell::PatientWindowHooks::OperationArgs &args)
{
    auto &window = widgets::instance<W>();
    window.unload();
    window.RefNum = args.RefNum;
    window.ProcedureID = args.ProcedureID;
    window.ProcedureName = args.ProcedureName;
    window.load();
    if (window.loadFailed()) {
        window.unload();
        return;
    }
    window.showModal();
}

} // namespace

void installChartHooks()
{
    auto &hooks = shell::patientWindowHooks();
    auto chained = hooks.showOperationRecord;
    hooks.showOperationRecord = [chained](const shell::PatientWindowHooks::OperationArgs &args) {
        if (args.WindowName == QLatin1String("frmChart"))
            showChart<frmChart>(args);
        else if (args.WindowName == QLatin1String("frmChart_QZ"))
            showChart<frmChart_QZ>(args);
        else if (chained)
            chained(args);
    };
}

} // namespace or_chart
