// Enter in the code, dosage and quantity columns of the transcription window. Its boxes are its
// own: untitled (the program's title) but for the inactive item's.
#include "components/code_search.h"
#include "components/drug_item.h"
#include "components/drug_list.h"
#include "core/app_state.h"
#include "pharmacy/frmTranscription.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"

namespace pharmacy {

using components::DrugItemLib::clsDrug;
using components::DrugItemLib::DrugRecord;

using namespace transcription_grid;

namespace {

void say(const QString &text)
{
    widgets::msgBox(text, widgets::vbOKOnly);
}

// Gives a reference to the application's shared record, not a copy: its fields hold the result of
// the latest search, so use them before searching again.
DrugRecord &drug()
{
    auto &component = core::app().DrugItem.require<clsDrug>("drug item component");
    return component.Drug;
}

// The generic list wins when the application has that component; otherwise the drug list is
// required. enterCode takes an empty result as nothing picked.
QString pickFromList(QLineEdit *box)
{
    const core::AppState &s = core::app();
    if (auto *generic = s.DrugList.get<components::GenericListLib::clsListGeneric>())
        return generic->ShowList(box, false);
    return s.DrugList.require<components::DrugListLib::clsListDrugs>("drug list component")
        .ShowList(box, false);
}

} // namespace

bool frmTranscription::enterCode()
{
    // Accepted before any lookup and before the description is made read-only below; the box is
    // emptied and no cell is written here.
    if (txtEntry->text().trimmed() == u"00") {
        txtEntry->clear();
        return true;
    }
    // The load copied ExemptCols into the tables, so the change has to be made in both places.
    ExemptCols[1] = DescriptionCol;
    tables().readOnly[1] = DescriptionCol;
    QString code = txtEntry->text();
    // Letters such as "PARA" have the value 0 and open the list; "1234" goes straight to the
    // lookup.
    if (values::val(code) <= 0) {
        txtEntry->setText(pickFromList(txtEntry));
        if (txtEntry->text().isEmpty())
            return false;
        code = txtEntry->text();
    }
    if (core::app().HospitalSettings.Bygeneric)
        return genericLookUp(code);
    if (!itemLookUp(code))
        return false;
    // Written after itemLookUp, whose clearRow would wipe the flag.
    mshflexEntry->setTextMatrix(mshflexEntry->row(), GenericCol, QStringLiteral("0"));
    return true;
}

// Tries the code as a generic first and as a single item second. A generic's row gets amount and
// price 0, so the required amount is filled and writeAmount still gives 0 for any quantity.
bool frmTranscription::genericLookUp(const QString &code)
{
    const int row = mshflexEntry->row();
    DrugRecord &item = drug();
    if (item.Generic.Search(code)) {
        clearRow(row);
        mshflexEntry->setTextMatrix(row, CodeCol, code);
        mshflexEntry->setTextMatrix(row, DescriptionCol,
                                    item.Generic.GenericName + QLatin1Char('(')
                                        + item.Generic.ClassificationName + QLatin1Char(')'));
        mshflexEntry->setTextMatrix(row, AmountCol, QStringLiteral("0"));
        mshflexEntry->setTextMatrix(row, PriceCol, QStringLiteral("0"));
        mshflexEntry->setTextMatrix(row, GenericCol, QStringLiteral("1"));
        return true;
    }
    if (!itemLookUp(code))
        return false;
    // Set after itemLookUp, which clears these cells. The amount it wrote is the price of one
    // unit, which already fits a quantity of 1.
    mshflexEntry->setTextMatrix(row, DosageCol, QStringLiteral("PRN"));
    mshflexEntry->setTextMatrix(row, QuantityCol, QStringLiteral("1"));
    return true;
}

// Checks existence, inactive status, duplicates and price in turn and touches the row only when
// the last one passes, so a refused code leaves the line as it was.
bool frmTranscription::itemLookUp(const QString &code)
{
    const int row = mshflexEntry->row();
    DrugRecord &item = drug();
    QString medicines = QStringLiteral("20");
    if (!item.SearchDrug(code, medicines)) {
        say(QStringLiteral("Code Not Exists!"));
        return false;
    }
    if (item.Status) {
        widgets::msgBox(QStringLiteral("Record is inactive...please reenter..."),
                        widgets::vbOKOnly | widgets::vbExclamation, QStringLiteral("Notification"));
        return false;
    }
    // Puts the item's own code in the box, so that the duplicate check and the stored code use
    // that form and not the text looked up.
    txtEntry->setText(item.DrugCode);
    if (Check_Code(txtEntry->text())) {
        say(QStringLiteral("Can't Request the Same Medicine!"));
        txtEntry->clear();
        return false;
    }
    // Never noted at 0 for a selling price the item does not have: the row stays as it was.
    const QString price = item.Invent.sellingPriceInText();
    if (price.isEmpty()) {
        components::DrugItemLib::refuseMissingUnitPrice();
        return false;
    }
    // A new item replaces everything the row said about the one before.
    clearRow(row);
    mshflexEntry->setTextMatrix(row, CodeCol, txtEntry->text());
    mshflexEntry->setTextMatrix(row, DescriptionCol, item.DrugName);
    mshflexEntry->setTextMatrix(row, AmountCol, price);
    mshflexEntry->setTextMatrix(row, PriceCol, price);
    return true;
}

// Starts at the description: the line number and the code stay, while the hidden flag and unit
// price are emptied too.
void frmTranscription::clearRow(int row)
{
    for (int c = DescriptionCol; c < mshflexEntry->cols(); ++c)
        mshflexEntry->setTextMatrix(row, c, QString());
}

bool frmTranscription::enterDosage(int row)
{
    auto &search = core::app().CodeSearch.require<components::CodeFinderLib::clsCodeSearch>(
        "code search component");
    if (!search.SearchListing(txtEntry->text(), 16)) {
        say(QStringLiteral("Dosage Code Does not Exist !"));
        return false;
    }
    mshflexEntry->setTextMatrix(row, DosageCol, search.DosageRecord.ResultCode);
    // The dosage's frequency replaces a quantity entered earlier. It must be in the grid before
    // writeAmount reads it.
    mshflexEntry->setTextMatrix(row, QuantityCol, search.DosageRecord.Frequency);
    writeAmount(row);
    return true;
}

bool frmTranscription::enterQuantity(int row)
{
    // An empty box counts as 0 and is refused; the cell keeps its former quantity.
    if (values::val(txtEntry->text()) <= 0) {
        say(QStringLiteral("Quantity should be greater than zero!"));
        return false;
    }
    mshflexEntry->setTextMatrix(row, QuantityCol, txtEntry->text());
    writeAmount(row);
    return true;
}

// Reads both factors back from the grid, so callers write the quantity first. A quantity of 3 at a
// price of 12.5 makes the amount 37.5; an empty cell counts as 0.
void frmTranscription::writeAmount(int row)
{
    // The amount always follows the quantity, a dosage's frequency included.
    mshflexEntry->setTextMatrix(
        row, AmountCol,
        values::numberText(values::val(mshflexEntry->textMatrix(row, QuantityCol))
                           * values::val(mshflexEntry->textMatrix(row, PriceCol))));
}

} // namespace pharmacy
