#pragma once

namespace receivables {

// Sets the main window's showReceivable seam.
void installReceivableHooks();

} // namespace receivables
