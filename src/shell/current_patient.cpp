/*
 * Opens the patient workspace through a hook that another subsystem fills; an unset hook means
 * there is no workspace yet.
 */
#include "shell/current_patient.h"

#include "core/app_state.h"

namespace shell {

bool workspaceAvailable()
{
    return bool(patientWindowHooks().openWorkspace);
}

bool openCurrentPatientWorkspace(int tab)
{
    if (!core::currentPatient().has() || !workspaceAvailable())
        return false;
    // Set before the hook runs, so the workspace opens with every tab flagged for reload.
    core::app().TabReloadFlags.fill(true);
    const core::PatientInfo &p = core::app().CurrentPatient;
    patientWindowHooks().openWorkspace(p.HospNum, p.IDNum, tab);
    return true;
}

} // namespace shell
