#include "workspace/workspace_hooks.h"

#include "shell/shell_hooks.h"
#include "workspace/frmFinal.h"

#include <QLineEdit>

namespace workspace {

const std::array<const char *, 16> &headerCopyBoxes()
{
    static const std::array<const char *, 16> boxes {
        "txtPatient",      "txtDoctor1",        "txtDoctor2", "txtDoctor3",  "txtId",  "txtPno",
        "txtDateAdmitted", "txtDateDischarged", "txtDob",     "txtRoom",     "txtAge", "txtSex",
        "txtBloodType",    "txtStatus",         "txtAdiet",   "txtDiagnosis"};
    return boxes;
}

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
    if (workspace.isLoaded() && workspace.txtId->text().trimmed() != idNum.trimmed()) {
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
