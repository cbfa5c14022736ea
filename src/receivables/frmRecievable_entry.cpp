// Receivable Update: Enter in the department, quantity and amount columns.
#include "core/app_state.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"
#include "receivables/frmRecievable.h"

namespace receivables {

using namespace charges;

bool frmRecievable::commitColumn(int col)
{
    if (loadedIDNum().isEmpty())
        return false;
    switch (col) {
    case ColDept:
        return commitDepartment();
    case ColQty:
        return commitQuantity();
    case ColUnitPrice:
    case ColAmount:
        return commitAmount();
    default:
        return true;
    }
}

// The locked columns follow the department and whether amounts may be edited.
void frmRecievable::lockColumnsFor(const QString &dept)
{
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
    const int row = mshflexEntry->row();
    const QString previous = cell(row, ColDept);
    const QString typed = txtEntry->text();
    setCell(row, ColDept, typed);
    if (!CheckDepartment(typed.trimmed())) {
        widgets::msgBox(QStringLiteral("Department code does not exist."), widgets::vbInformation,
                        QStringLiteral("Notification"));
        // A refused department puts the previous code back.
        setCell(row, ColDept, previous);
        return false;
    }
    if (!previous.isEmpty() && previous != typed
        && !cell(row, ColDescription).trimmed().isEmpty()) {
        if (widgets::msgBox(QStringLiteral("This will remove ") + cell(row, ColDescription)
                                + QStringLiteral(".\r\n\r\nAre you sure you want to continue?"),
                            widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
            != widgets::vbYes) {
            setCell(row, ColDept, previous);
            txtEntry->hide();
            return false;
        }
        for (int c = ColItem; c < ReceivableColumnCount; ++c)
            setCell(row, c, QString());
    }
    lockColumnsFor(typed.trimmed());
    return true;
}

bool frmRecievable::commitQuantity()
{
    const int row = mshflexEntry->row();
    const QString typed = txtEntry->text().trimmed();
    if (!(values::val(typed) > 0)) {
        widgets::msgBox(QStringLiteral("Please enter a valid number."), widgets::vbInformation,
                        QStringLiteral("Notification"));
        return false;
    }
    setCell(row, ColQty, typed);
    const double amount = values::val(typed) * values::val(cell(row, ColUnitPrice));
    setCell(row, ColAmount, values::numberText(amount));
    return true;
}

// A typed unit price or amount: the amount follows as quantity times unit price.
bool frmRecievable::commitAmount()
{
    const int row = mshflexEntry->row();
    const int col = mshflexEntry->col();
    const double typed = values::val(txtEntry->text().trimmed());
    const double qty = values::val(cell(row, ColQty));
    if (col == ColAmount) {
        setCell(row, ColAmount, values::numberText(typed));
        if (qty > 0)
            setCell(row, ColUnitPrice, values::numberText(typed / qty));
    } else {
        setCell(row, ColUnitPrice, values::numberText(typed));
        setCell(row, ColAmount, values::numberText(typed * qty));
    }
    return true;
}

} // namespace receivables
