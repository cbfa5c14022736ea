/*
 * Stores showReceivable in the shell's hooks, so the shell calls it through them.
 */
#include "receivables/receivables_install.h"

#include "receivables/frmRecievable.h"
#include "shell/shell_hooks.h"

namespace receivables {

void installReceivableHooks()
{
    shell::hooks().showReceivable = showReceivable;
}

} // namespace receivables
