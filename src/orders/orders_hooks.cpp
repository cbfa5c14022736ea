#include "orders/orders_hooks.h"

#include "orders/frmReprintLabForm.h"
#include "orders/frmRequest.h"
#include "shell/mdiDRMenu.h"
#include "shell/shell_hooks.h"
#include "workspace/workspace_hooks.h"

namespace orders {

void installReprintLabFormHook()
{
    shell::patientWindowHooks().showReprintLabForm = showReprintLabForm;
    if (shell::mdiDRMenu *menu = shell::mainWindow())
        menu->refreshEntries();
}

void installRequestEntryHook()
{
    workspace::hooks().showRequestEntry = showRequestWindow;
}

void installOrdersHooks()
{
    installReprintLabFormHook();
    installRequestEntryHook();
    installExamPickerHooks();
}

} // namespace orders
