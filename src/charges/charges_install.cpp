/*
 * Sets the workspace's showCharge slot to this module's function of that name.
 */
#include "charges/charges_install.h"

#include "charges/frmCharge.h"
#include "workspace/workspace_hooks.h"

namespace charges {

void installChargeHooks()
{
    workspace::hooks().showCharge = showCharge;
}

} // namespace charges
