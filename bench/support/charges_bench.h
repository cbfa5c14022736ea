#pragma once

// The Post Charges set-up the save and slip benchmarks share: one hospital with the mother, her
// counter and the slip's stock, and the window's opening as the workspace gives it.

#include <QVariantMap>

namespace database {
class Fixture;
}
namespace workspace {
struct ChargeWindowSetup;
}

namespace benchsupport {

// Built on the first call: `hospital` adds columns to the hospital row (the slip switch), and
// `nursing`, when not empty, is the nursing settings row. The program's connection at station
// DR, with the drug component on it.
database::Fixture &chargesHospital(const QVariantMap &hospital = {},
                                   const QVariantMap &nursing = {});
// Post Charges opened on A001 / H001 in DR-1, with the supplies and equipment departments.
workspace::ChargeWindowSetup chargeWindowSetup();
// What an iteration posted goes again, so both sides start every iteration from the same rows.
void removePostedCharges();

} // namespace benchsupport
