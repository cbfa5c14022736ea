#include "workspace/workspace_hooks.h"

#include "shell/shell_hooks.h"
#include "workspace/frmFinal.h"

namespace workspace {

WorkspaceHooks &hooks()
{
    static WorkspaceHooks workspaceHooks;
    return workspaceHooks;
}

// Opens the workspace for a patient of the list. Another patient than the one loaded first
// gets Back's unsaved-orders offer, then the workspace unloads and opens afresh, so nothing of
// the previous patient (header, switches, orders) stays.
void openWorkspace(const QString &hospNum, const QString &idNum, int tab)
{
    frmFinal &workspace = widgets::instance<frmFinal>();
    if (workspace.isLoaded() && workspace.header().idNum.trimmed() != idNum.trimmed()) {
        workspace.offerUnsavedOrders();
        workspace.unload();
    }
    workspace.open(hospNum, idNum, tab);
}

void installWorkspaceHooks()
{
    shell::patientWindowHooks().openWorkspace
        = [](const QString &hospNum, const QString &idNum, int tab) {
              openWorkspace(hospNum, idNum, tab);
          };
}

} // namespace workspace
