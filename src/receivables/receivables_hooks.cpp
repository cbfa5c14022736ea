/*
 * Hands showReceivable to the shell, which can then call it through its hooks.
 */
#include "receivables/receivables_hooks.h"

#include "receivables/frmRecievable.h"
#include "shell/shell_hooks.h"

namespace receivables {

void installReceivableHooks()
{
    shell::hooks().showReceivable = showReceivable;
}

} // namespace receivables
