#pragma once

// "Pharmacy Request Entry Routing": the medicine request window with a dosage code ("Freq.") and
// a route column. The route typed there stays in its column; it is not sent with the request.

#include "pharmacy/item_request_entry.h"

namespace pharmacy {

class frmPHEntrywithRouting : public ItemRequestEntry
{
    Q_OBJECT
public:
    frmPHEntrywithRouting();

    // The route recorded for the item ("" for an unknown item or no route); blanks around the
    // id do not matter.
    static QString Get_Route(const QString &itemId);
};

} // namespace pharmacy
