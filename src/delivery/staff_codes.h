#pragma once

// The staff boxes of the delivery and operation records: a code box with the person's name
// beside it.

#include <utility>
#include <vector>

class QLabel;
class QLineEdit;

namespace delivery {

// The box's text as a doctor's code, without a list: found, the box takes the code and the label
// the name; not found, the label is emptied. The code-search component's SearchMode stays as it
// was. Failures are thrown.
bool findDoctorCode(QLineEdit *box, QLabel *name);

// A code typed into a staff box and left without Enter never stands beside another person's
// name: on leaving, a doctor's box looks its code up (no list) and shows that doctor's name or
// none; a nurse's box, filled through the staff picker only, empties its name. A code set by the
// program (a look-up, a pick, the load) is left alone.
using CodeNamePairs = std::vector<std::pair<QLineEdit *, QLabel *>>;
void keepNamesWithCodes(const CodeNamePairs &doctors, const CodeNamePairs &nurses);

} // namespace delivery
