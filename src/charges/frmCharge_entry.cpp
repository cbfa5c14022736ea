// Post Charges: Enter in a column hands the typed text to its rule (the department here; the item
// and quantity roads are the charge-entry family's, the amounts in frmCharge_amounts.cpp).
#include "charges/frmCharge.h"
#include "platform/widgets/flex_grid.h"

namespace charges {

bool frmCharge::commitColumn(int col)
{
    switch (col) {
    case ColDept:
        return commitDepartment();
    case ColItem:
        return commitItemColumn();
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

bool frmCharge::commitItemColumn()
{
    const int row = mshflexEntry->row();
    const QString amount = cell(row, ColAmount);
    const bool committed = commitItem();
    // A Stat/holiday surcharge belongs to the amount it was added to: a line priced anew (another
    // item, or the same one looked up again) carries none until its quantity asks again.
    if (cell(row, ColAmount) != amount)
        setCell(row, ColStatSurcharge, QString());
    return committed;
}

} // namespace charges
