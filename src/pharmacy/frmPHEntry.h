#pragma once

// "Pharmacy Request Entry": medicines requested from the pharmacy, one per row, the plain
// configuration of ItemRequestEntry (code, description, dosage code, quantity, amount, remarks,
// generic flag, unit price, STAT).

#include "pharmacy/item_request_entry.h"

namespace pharmacy {

class frmPHEntry : public ItemRequestEntry
{
    Q_OBJECT
public:
    frmPHEntry();

    // The policy and columns of the medicine request windows, which the dosage and route
    // windows start from.
    static ItemRequestPolicy medicinePolicy();
    static QList<RequestColumn> medicineColumns();
};

} // namespace pharmacy
