// Post Charges: Enter in a column hands the typed text to its rule (the department here; the item
// and quantity roads are the charge-entry family's, the amounts in frmCharge_amounts.cpp).
#include "charges/frmCharge.h"

namespace charges {

bool frmCharge::commitColumn(int col)
{
    switch (col) {
    case ColDept:
        return commitDepartment();
    case ColItem:
        return commitItem();
    case ColQty:
        return commitQuantity();
    case ColUnitPrice:
        return commitUnitPrice();
    default:
        return true;
    }
}

bool frmCharge::commitDepartment()
{
    return commitDepartmentCode(QStringLiteral("Department code does not exist. Please refer to "
                                               "the list of department codes."),
                                QStringLiteral("Notification!"));
}

} // namespace charges
