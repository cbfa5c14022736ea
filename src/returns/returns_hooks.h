#pragma once

namespace returns {

// Serves the pharmacy menu's returns button (pharmacy::hooks().showReturn). Called once from
// main().
void installReturnHooks();

} // namespace returns
