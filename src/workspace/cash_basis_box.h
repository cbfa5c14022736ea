#pragma once

// The refusal box of a department whose charges the Billing Officer has put on cash basis, shared
// by the pick lists, the exam pickers' gate and the command buttons: the fixed opening, the
// department's words and the advice.

#include <QString>

namespace workspace {

// The box's text: the fixed opening, the department's words and the advice.
QString cashBasisText(const char *forText, const char *advice);

void cashBasisRefusal(const char *forText, const char *advice);

// True while the outpatient visit is registered cash (rate type "A") and the setup does not let
// the station request for such visits: every department's requests are refused then.
bool visitOnCashBasis(const QString &visitNumber);

} // namespace workspace
