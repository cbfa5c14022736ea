/*
 * Connects the order windows to the shell and the workspace by assigning functions to their shared
 * hook objects, so that those modules can open a window or price a row through a hook alone.
 */
#include "orders/orders_hooks.h"

#include "orders/exam_pickers.h"
#include "orders/frmReprintLabForm.h"
#include "orders/frmRequest.h"
#include "shell/mdiDRMenu.h"
#include "shell/shell_hooks.h"
#include "workspace/workspace_hooks.h"

namespace orders {

void installReprintLabFormHook()
{
    shell::patientWindowHooks().showReprintLabForm = showReprintLabForm;
    // The entries are refreshed after the hook is filled, so the order matters; with no main
    // window yet there is nothing to refresh.
    if (shell::mdiDRMenu *menu = shell::mainWindow())
        menu->refreshEntries();
}

void installRequestEntryHook()
{
    workspace::hooks().showRequestEntry = showRequestWindow;
}

void installOrderPricingHook()
{
    workspace::hooks().priceOrderRow = [](const workspace::OrderToPrice &row) {
        // A row without a list came from the request entry window.
        if (row.list.isEmpty())
            return requestRowAmount(row.department, row.code, row.quantity);
        // An empty result means the pickers have no price for the row, which then keeps the amount
        // it came with.
        if (auto amount = pickerRowAmount(row.list, row.department, row.code))
            return amount;
        return std::optional<QString>(row.amount);
    };
}

void installOrdersHooks()
{
    installReprintLabFormHook();
    installRequestEntryHook();
    installExamPickerHooks();
    installOrderPricingHook();
}

} // namespace orders
