#pragma once

// "Central Supply Request Entry": supplies requested from the central supply room, one per row,
// sent as "CS". The supply configuration of ItemRequestEntry: item class "21" from the supply
// pick list, no medicine checks and no dosage, quantity 1 for every accepted item.

#include "pharmacy/item_request_entry.h"

namespace pharmacy {

class frmCSREntry : public ItemRequestEntry
{
    Q_OBJECT
public:
    frmCSREntry();
};

} // namespace pharmacy
