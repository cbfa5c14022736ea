#pragma once

// The drug pick-list component (DrugListLib.clsListDrugs): the active stock items of one
// inventory location, searched by the text typed so far.

#include "components/component.h"

#include <QString>

class QLineEdit;

namespace components::DrugListLib {

class clsListDrugs : public Component
{
public:
    // Opens the list of the active items kept at `location`, started with the box's text (a
    // code or the first letters of a name). Answers the picked item code; "" when the list was
    // closed without a pick. `location` is by reference as the classic call has it (left as it
    // is); `multiple` is accepted and not used.
    QString ShowList(QLineEdit *box, bool multiple, QString &location);
};

} // namespace components::DrugListLib
