#pragma once

// The refusal box of a department whose charges the Billing Officer has put on cash basis, shared
// by the pick lists, the exam pickers' gate and the command buttons: the fixed opening, the
// department's words and the advice.

namespace workspace {

void cashBasisRefusal(const char *forText, const char *advice);

} // namespace workspace
