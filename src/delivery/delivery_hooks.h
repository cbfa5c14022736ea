#pragma once

namespace delivery {

// Fills the shell's seams this subsystem serves: the patient index's delivery record, "Labor
// Data Entry" and the labour alert's list of mothers in labour. main() calls it once, after
// the shell's own.
void installDeliveryHooks();

} // namespace delivery
