#pragma once

namespace delivery {

// Fills the shell's seams this subsystem serves: the patient index's delivery record, "Labor
// Data Entry", the labour alert's list of mothers in labour, the discharge alert and notice
// list, and the workspace's Room Transfer and Send Clearance. main() calls it once, after the
// shell's own.
void installDeliveryHooks();

} // namespace delivery
