/*
 * Points the pharmacy menu's showReturn hook at the return window's showReturn.
 */
#include "returns/returns_hooks.h"

#include "pharmacy/pharmacy_hooks.h"
#include "returns/frmReturn.h"

namespace returns {

void installReturnHooks()
{
    pharmacy::hooks().showReturn = showReturn;
}

} // namespace returns
