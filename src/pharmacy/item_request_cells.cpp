// Enter in the dosage, quantity and STAT columns. The stock checks read the row's own item, so
// going back to an earlier row checks that row's medicine, and generic rows are not checked.
#include "components/code_search.h"
#include "components/drug_item.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "pharmacy/item_request_entry.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"

namespace pharmacy {

// Checks and stores what was typed in one cell of a request row. Each enter method returns true
// once its cells are written, and false after telling the user why not. A dosage brings its own
// quantity, and both the dosage and the quantity end in writeAmount, so the amount follows the
// quantity. When AllowZeroOnHand is on, rowStock searches the row's code again through the shared
// drug component, which replaces the record held there; an empty result means there is nothing to
// compare, and the quantity passes.
std::optional<std::pair<double, QString>> ItemRequestEntry::rowStock(int row)
{
    if (cell(row, Role::Generic).trimmed() == u"1")
        return std::nullopt;
    auto &component
        = core::app().DrugItem.require<components::DrugItemLib::clsDrug>("drug item component");
    QString itemClass = m_policy.itemClass;
    if (!component.Drug.SearchDrug(cell(row, Role::Code), itemClass))
        return std::nullopt;
    return std::make_pair(component.Drug.Invent.StockOnHand, component.Drug.DrugName);
}

// Both factors are read back from the row, so the quantity must be written first: quantity 3 at
// unit price 12.5 gives 37.5. A generic row has unit price 0 and keeps amount 0.
void ItemRequestEntry::writeAmount(int row)
{
    setCell(row, Role::Amount,
            values::numberText(values::val(cell(row, Role::Quantity))
                               * values::val(cell(row, Role::UnitPrice))));
}

bool ItemRequestEntry::enterDosage(int row)
{
    auto &search = core::app().CodeSearch.require<components::CodeFinderLib::clsCodeSearch>(
        "code search component");
    if (!search.SearchListing(txtEntry->text(), 16)) {
        widgets::notify(QStringLiteral("Dosage code does not exist!"), widgets::vbInformation);
        return false;
    }
    setCell(row, Role::DosageCode, search.DosageRecord.ResultCode);
    // The dosage's frequency becomes the quantity before the stock is checked, because the check
    // reads it back from the cell; a refusal therefore has to blank the cells again.
    setCell(row, Role::Quantity, search.DosageRecord.Frequency);
    if (core::app().HospitalSettings.AllowZeroOnHand) {
        const auto stock = rowStock(row);
        if (stock && values::val(cell(row, Role::Quantity)) > stock->first) {
            widgets::notify(QStringLiteral("There is no enough stock left for ") + stock->second
                                + QStringLiteral(". Remaining stock is ")
                                + values::numberText(stock->first)
                                + QStringLiteral(". The system can't process the specified item."),
                            widgets::vbCritical);
            setCell(row, Role::DosageCode, QString());
            setCell(row, Role::Quantity, QString());
            setCell(row, Role::Amount, QString()); // no amount stands without its quantity
            putBoxBack(col(Role::DosageCode));
            return false;
        }
    }
    writeAmount(row);
    return true;
}

bool ItemRequestEntry::enterQuantity(int row)
{
    const QString text = txtEntry->text();
    const int quantityCol = col(Role::Quantity);
    if (values::val(text) <= 0) {
        widgets::notify(QStringLiteral("Quantity should be greater than zero(0)!"),
                        widgets::vbInformation);
        putBoxBack(quantityCol);
        return false;
    }
    // A text such as 1.5 is above zero and passes the box's numeric filter, so whole numbers are
    // enforced here.
    if (!core::IsAllDigits(text)) {
        widgets::notify(QStringLiteral("You are only allowed to enter whole number for quantity."),
                        widgets::vbInformation);
        putBoxBack(quantityCol);
        return false;
    }
    if (core::app().HospitalSettings.AllowZeroOnHand) {
        const auto stock = rowStock(row);
        // Only a quantity above the stock is refused: with 5 on hand, 5 passes and 6 does not.
        if (stock && values::val(text) > stock->first) {
            widgets::notify(components::DrugItemLib::stockNotEnoughText(stock->first),
                            widgets::vbInformation);
            setCell(row, Role::Quantity, QString());
            setCell(row, Role::Amount, QString());
            putBoxBack(quantityCol);
            return false;
        }
    }
    setCell(row, Role::Quantity, text);
    writeAmount(row);
    return true;
}

bool ItemRequestEntry::enterStat(int row)
{
    const QString flag = txtEntry->text().trimmed().toUpper();
    if (flag != u"Y" && flag != u"N") {
        widgets::notify(m_policy.statErrorText, widgets::vbInformation);
        // The cell falls back to N, so the row still holds a valid flag if nothing else is typed.
        setCell(row, Role::Stat, QStringLiteral("N"));
        // The refused text goes; the box shows the cell's "N", ready to be typed over.
        txtEntry->setText(cell(row, Role::Stat));
        return false;
    }
    setCell(row, Role::Stat, txtEntry->text());
    return true;
}

} // namespace pharmacy
