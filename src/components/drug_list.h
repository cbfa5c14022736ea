#pragma once

// The drug pick-list components: the active stock items of one inventory location or item
// class (DrugListLib.clsListDrugs), and the generic names medicines are requested by
// (GenericListLib.clsListGeneric), searched by the text typed so far.

#include "components/component.h"

#include <QString>

class QLineEdit;

namespace components::DrugListLib {

class clsListDrugs : public Component
{
public:
    // Opens the list of the active items kept at `location` (or of the item class "20" or "21",
    // all locations together), started with the box's text (a code or the first letters of a
    // name). Answers the picked item code; "" when the list was closed without a pick.
    // `location` is by reference as the classic call has it (left as it is); `multiple` is
    // accepted and not used.
    QString ShowList(QLineEdit *box, bool multiple, QString &location);
    // The medicines (item class "20").
    QString ShowList(QLineEdit *box, bool multiple);
};

} // namespace components::DrugListLib

namespace components::GenericListLib {

class clsListGeneric : public Component
{
public:
    // Opens the list of the generic names, started with the box's text. Answers the picked
    // generic's code; "" when the list was closed without a pick.
    QString ShowList(QLineEdit *box, bool multiple);
};

} // namespace components::GenericListLib
