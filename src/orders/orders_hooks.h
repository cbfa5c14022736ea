#pragma once

namespace orders {

// Fills every seam the department orders serve: the shell's reprint of a laboratory form, the
// workspace's request entry, its exam pickers and the pricing of their rows. main() calls it once,
// after the workspace's own hooks are installed.
void installOrdersHooks();

// Fills the shell's seam for the reprint.
void installReprintLabFormHook();
// Serves the workspace's showRequestEntry seam.
void installRequestEntryHook();
// Fills the workspace's hooks for the pickers (filling their lists, showing one, unloading them).
void installExamPickerHooks();
// Serves the workspace's priceOrderRow seam: the pickers' and the request entry window's rows
// priced again as those windows price them.
void installOrderPricingHook();

} // namespace orders
