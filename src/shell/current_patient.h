#pragma once

// The shell's side of the current patient (core/current_patient.h): the workspace tabs the
// patient list opens on, and opening the workspace for the selection.

#include "core/current_patient.h"
#include "shell/shell_hooks.h"

namespace shell {

// Workspace tabs the patient list opens on.
enum WorkspaceTab : int {
    TabSendRequests = 0,
    TabViewResults = 2,
    TabClinicalSummary = 6,
};

// Whether the workspace can be opened at all (its subsystem has filled the seam).
bool workspaceAvailable();

// Opens the workspace for the current patient on `tab`: false (nothing opens) without a
// confirmed selection or without a workspace yet.
bool openCurrentPatientWorkspace(int tab);

} // namespace shell
