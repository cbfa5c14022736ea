/*
 * Fills function slots of the workspace and the shell so that they can call into the charge
 * windows; the slip verification window is shown modally through a lambda.
 */
#include "charges/charges_hooks.h"

#include "charges/frmBuildPackage.h"
#include "charges/frmCharge.h"
#include "charges/frmChargeSlipVerification.h"
#include "charges/frmMarkupSettings.h"
#include "shell/shell_hooks.h"
#include "workspace/workspace_hooks.h"

namespace charges {

void installChargeHooks()
{
    workspace::hooks().showCharge = showCharge;
    shell::hooks().showMarkupSettings = showMarkupSettings;
    shell::hooks().showBuildPackage = showBuildPackage;
    shell::hooks().showChargeSlipSetting = [] {
        widgets::instance<frmChargeSlipVerification>().showModal();
    };
}

} // namespace charges
