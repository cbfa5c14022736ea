#pragma once

namespace charges {

// Serves the workspace's showCharge seam with Post Charges. Called once from main().
void installChargeHooks();

} // namespace charges
