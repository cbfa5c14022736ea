#include "or_record/or_record_hooks.h"

#include "or_record/frmSurgicalMemo.h"
#include "shell/shell_hooks.h"

namespace or_record {

void showSurgicalMemo(const QString &refNum, const QString &procedureId,
                      const QString &procedureName)
{
    auto &memo = widgets::instance<frmSurgicalMemo>();
    memo.unload();
    // The members are set by name as the patient index sets them; the load reads the boxes.
    memo.RefNum = refNum;
    memo.ProcedureID = procedureId;
    memo.ProcedureName = procedureName;
    memo.setHandOver(refNum, procedureId, procedureName);
    memo.load();
    if (memo.loadFailed()) {
        memo.unload();
        return;
    }
    memo.showModal();
}

void installOperationRecordHooks()
{
    auto &hooks = shell::patientWindowHooks();
    auto chained = hooks.showOperationRecord; // the chart variants' names, when installed first
    hooks.showOperationRecord = [chained](const shell::PatientWindowHooks::OperationArgs &args) {
        if (args.WindowName == QLatin1String("frmSurgicalMemo"))
            showSurgicalMemo(args.RefNum, args.ProcedureID, args.ProcedureName);
        else if (chained)
            chained(args);
    };
}

} // namespace or_record
