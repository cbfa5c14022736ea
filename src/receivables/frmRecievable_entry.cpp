// Receivable Update: Enter in the department, item code, quantity, unit price and amount columns.
// The item and quantity roads are the charge-entry family's, with this window's rules.
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/patient_classification.h"
#include "core/rates_charges.h"
#include "core/revenue_lookups.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"
#include "receivables/frmRecievable.h"

namespace receivables {

using namespace charges;

// No column is accepted without a loaded patient. Oxygen rows pass the price and amount columns
// unchecked, since the test for them stops before the ordinary rule runs; columns with no rule are
// accepted.
bool frmRecievable::commitColumn(int col)
{
    if (loadedIDNum().isEmpty())
        return false;
    switch (col) {
    case ColDept:
        return commitDepartment();
    case ColItem:
        return commitItem();
    case ColQty:
        return commitQuantity();
    case ColUnitPrice:
        return isOxygenRow() || unitPriceStep(mshflexEntry->row(), txtEntry->text());
    case ColAmount:
        return isOxygenRow() || commitAmount();
    default:
        return true;
    }
}

// The locked columns follow the department and whether amounts may be edited.
void frmRecievable::lockColumnsFor(const QString &dept)
{
    // A reference to the running tables, so the locks hold at once for the row being typed.
    auto &locked = tables().readOnly;
    locked[1] = ColDescription;
    if (core::app().HospitalSettings.isAllowEditAmount) {
        locked[2] = ColUnitPrice;
        return;
    }
    locked[2] = ColAmount;
    if (dept != u"MD")
        locked[3] = ColUnitPrice;
}

bool frmRecievable::commitDepartment()
{
    // The locks change only for an accepted code; a refused one leaves them as they were.
    if (!commitDepartmentCode(QStringLiteral("Department code does not exist."),
                              QStringLiteral("Notification")))
        return false;
    lockColumnsFor(txtEntry->text().trimmed());
    return true;
}

bool frmRecievable::isOxygenRow() const
{
    return cell(mshflexEntry->row(), ColDept).trimmed() == u"OX";
}

bool frmRecievable::commitQuantity()
{
    const int row = mshflexEntry->row();
    const QString typed = txtEntry->text();
    return isOxygenRow() ? oxygenQuantity(row, typed) : plainQuantity(row, typed);
}

// A typed amount: never below quantity x unit price; with no unit price, it gives the unit price.
bool frmRecievable::commitAmount()
{
    const int row = mshflexEntry->row();
    const double typed = values::val(txtEntry->text());
    const double qty = values::val(cell(row, ColQty));
    QString section;
    // Such a procedure has no lowest amount and may be zero. The unit price is always worked out
    // again when there is a quantity: 500 for 2 gives 250, and 0 gives 0.
    if (core::app().HospitalSettings.IsAllowZeroAmountForORProcedures
        && core::IsProcedureSection(cell(row, ColItem).trimmed(), section)) {
        setCell(row, ColAmount, values::numberText(typed));
        if (qty > 0)
            setCell(row, ColUnitPrice, values::numberText(typed / qty));
        return true;
    }
    if (!(typed > 0)) {
        widgets::notify(QStringLiteral("Amount should be greater than zero(0)."),
                        widgets::vbInformation);
        return false;
    }
    // Both sides are rounded to two decimals before they are compared. Otherwise 3 x 0.10, which
    // is slightly over 0.30 in binary, would refuse a typed 0.30.
    const auto money = [](double value) {
        return values::val(values::format(value, QStringLiteral("#####.##")));
    };
    const double price = values::val(cell(row, ColUnitPrice));
    // With no unit price the amount is its own floor and passes; 100 for a quantity of 4 then sets
    // the price to 25.
    const double floor = price == 0 ? money(typed) : money(price * qty);
    if (money(typed) > 0 && money(typed) >= floor) {
        setCell(row, ColAmount, values::numberText(typed));
        if (price == 0 && qty > 0)
            setCell(row, ColUnitPrice, values::numberText(typed / qty));
        return true;
    }
    widgets::notify(
        QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price!"),
        widgets::vbInformation);
    // Puts the lowest accepted amount in both the cell and the box. For 4 x 25 a typed 90 becomes
    // 100, which the next Enter accepts.
    setCell(row, ColAmount, values::numberText(qty * price));
    txtEntry->setText(cell(row, ColAmount));
    return false;
}

bool frmRecievable::isLastEditable(int col) const
{
    // The amount ends the row only when it is both shown and editable; otherwise entry would have
    // to reach a hidden or locked column to finish.
    const auto &settings = core::app().HospitalSettings;
    return col == (settings.IsShowAmount && settings.isAllowEditAmount ? ColAmount : ColQty);
}

} // namespace receivables
