#pragma once

namespace orders {

// Fills every seam the department orders serve: the shell's reprint of a laboratory form, the
// workspace's request entry and its exam pickers. main() calls it once, after the workspace's
// own hooks are installed.
void installOrdersHooks();

// Fills the shell's seam for the reprint.
void installReprintLabFormHook();
// Serves the workspace's showRequestEntry seam.
void installRequestEntryHook();
// Fills the workspace's hooks for the pickers (filling their lists, showing one, unloading them).
void installExamPickerHooks();

} // namespace orders
