// Enter rules of the walk-in assessment line: department, item (drugs and supplies through the
// drug item component, doctors and other revenue through the code search), quantity, unit price
// and amount.
#include "assessment/frmAssessmentEntry.h"
#include "charges/charge_row.h"
#include "components/code_search.h"
#include "components/drug_item.h"
#include "components/drug_list.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/rates_charges.h"
#include "core/revenue_lookups.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"

namespace assessment {

using namespace charges;

namespace {

QString text(double value)
{
    return values::numberText(value);
}

double product(const QString &a, const QString &b)
{
    return values::val(a) * values::val(b);
}

} // namespace

bool frmAssessmentEntry::commitDepartment()
{
    const QString dept = txtEntry->text().trimmed();
    if (!CheckDepartment(dept)) {
        widgets::msgBox(QStringLiteral("Department code does not exist!"), widgets::vbInformation,
                        QStringLiteral("Notification"));
        // The box shows the code the line keeps, not the one refused.
        txtEntry->setText(cell(mshflexEntry->row(), ColDept));
        return false;
    }
    // Stored trimmed, so the item look-up finds the department it was accepted as.
    setCell(mshflexEntry->row(), ColDept, dept);
    // Unit price joins the exempt columns unless the department is "MD" or the settings allow
    // editing amounts; its slot then holds 0. With "DR" and editing off, slots 1 to 3 name
    // description, amount and unit price.
    m_exempt[1] = ColDescription;
    m_exempt[2] = ColAmount;
    m_exempt[3]
        = dept != u"MD" && !core::app().HospitalSettings.isAllowEditAmount ? ColUnitPrice : 0;
    // The grid tables were given their own copy in InitEntryGrid, so the change has to be written
    // there as well.
    tables().readOnly = m_exempt;
    return true;
}

bool frmAssessmentEntry::stockItem(int row)
{
    core::AppState &state = core::app();
    // A positive number is searched directly as a code. Other text, such as "PARA", opens the drug
    // list and is replaced by what that returns, or by an empty string when the list component is
    // absent.
    if (!(values::val(txtEntry->text()) > 0)) {
        auto *list = state.DrugList2.get<components::DrugListLib::clsListDrugs>();
        txtEntry->setText(list ? list->ShowList(txtEntry, false, state.RevenueLocation)
                               : QString());
    }
    auto &item = drug();
    if (!item.SearchDrug(txtEntry->text(), state.RevenueLocation)) {
        widgets::msgBox(QStringLiteral("Code Not Exists!"));
        return false;
    }
    if (item.Status) {
        widgets::msgBox(QStringLiteral("Record is inactive...please reenter..."),
                        widgets::vbExclamation, QStringLiteral("Notification"));
        return false;
    }
    txtEntry->setText(item.DrugCode);
    if (Check_Code(item.DrugCode)) {
        // The line keeps the item it held, description included.
        widgets::msgBox(QStringLiteral("Can't charge the same Medicine/Supply !"));
        return false;
    }
    const QString dept = cell(row, ColDept).trimmed();
    setCell(row, ColItem, item.DrugCode);
    setCell(row, ColDescription,
            state.NursingSettings.AppendDrugDescCharge
                ? item.DrugName + QLatin1Char(' ') + item.Description
                : item.DrugName);
    // A walk-in has no room: packages are priced at class "A". An item without a selling price
    // is left without a price and an amount: its quantity says the price is missing.
    setCell(row, ColUnitPrice,
            item.DrugCode.trimmed().endsWith(QLatin1Char('P'))
                ? core::GetPackageRate(item.DrugCode, QStringLiteral("A"))
                : item.Invent.sellingPriceOutText());
    setCell(row, ColLocation, state.RevenueLocation);
    setCell(row, ColARCode, core::GetARCode(dept, QStringLiteral("ERM"), QStringLiteral("1")));
    setCell(row, ColQty, QStringLiteral("1"));
    // Reads back the quantity and price just written, so both must be stored first. An empty price
    // keeps the amount empty, where a product would put a figure on a line that has no price.
    setCell(row, ColAmount,
            cell(row, ColUnitPrice).isEmpty()
                ? QString()
                : text(product(cell(row, ColQty), cell(row, ColUnitPrice))));
    setLookedUp(row, cell(row, ColUnitPrice));
    return true;
}

// With price and floor at 0, commitAmount works out a least amount of 0 x 1 = 0 and so accepts a
// positive fee as typed, for example 1500.
bool frmAssessmentEntry::doctorItem(int row)
{
    if (!pickDoctor(row, false))
        return false;
    setCell(row, ColUnitPrice, QStringLiteral("0"));
    setCell(row, ColQty, QStringLiteral("1"));
    setLookedUp(row, QStringLiteral("0"));
    return true;
}

// The duplicate test stands before the first setCell, so a refused service does not overwrite the
// item cells here. No amount is written either; commitQuantity works it out from the final price.
bool frmAssessmentEntry::otherRevenueItem(int row)
{
    const QString dept = cell(row, ColDept).trimmed();
    const auto *looked = lookUpOtherRevenue(row);
    if (!looked)
        return false;
    const auto &found = *looked;
    if (Check_Code(found.ResultCode)) {
        widgets::msgBox(QStringLiteral("Can't charge the same Service !"));
        return false;
    }
    setCell(row, ColItem, found.ResultCode);
    setCell(row, ColDescription, found.OtherRevenue);
    setCell(row, ColUnitPrice, found.rateText(otherRevenueClass()));
    QString section;
    if (dept == u"DR" && core::IsProcedureSection(cell(row, ColItem).trimmed(), section)) {
        core::RefreshServerDate();
        const double price = values::val(cell(row, ColUnitPrice));
        // The cell is rewritten only when the mark-up changes the price, so an unmarked rate keeps
        // the text that rateText gave.
        const double marked = markedUp(price);
        if (marked != price)
            setCell(row, ColUnitPrice, text(marked));
    }
    setCell(row, ColARCode, core::GetARCode(dept, QStringLiteral("ERM"), QStringLiteral("1")));
    setCell(row, ColQty, QStringLiteral("1"));
    // Taken after the mark-up, so the marked price becomes the floor: a rate of 500 marked up to
    // 600 makes commitUnitPrice refuse 550.
    setLookedUp(row, cell(row, ColUnitPrice));
    return true;
}

// The two tests catch different input: "0" fails the first, while "2.5" is above zero and is
// stopped by the digits test. The cells are written after the last refusal.
bool frmAssessmentEntry::commitQuantity()
{
    const int row = mshflexEntry->row();
    const QString typed = txtEntry->text();
    if (!(values::val(typed) > 0)) {
        widgets::msgBox(QStringLiteral("Quantity should be greater than Zero!"));
        return enterQuantityAgain();
    }
    if (!core::IsAllDigits(typed)) {
        widgets::msgBox(QStringLiteral("You are only allowed to enter whole number for quantity."));
        return enterQuantityAgain();
    }
    // No amount is priced at 0 for a price that is not there.
    if (unitPriceMissingRefused(row))
        return false;
    // Uses the typed text because the quantity cell still holds the former value: 3 typed at a
    // price of 25 gives 75.
    setCell(row, ColAmount, text(product(typed, cell(row, ColUnitPrice))));
    setCell(row, ColQty, typed);
    return true;
}

// A price below the floor is replaced by it in the cell, the amount and the box: with a floor of
// 150 and quantity 2, typing 120 puts back 150 and 300. A price equal to the floor passes, and 180
// gives 360.
bool frmAssessmentEntry::commitUnitPrice()
{
    const int row = mshflexEntry->row();
    const QString typed = txtEntry->text();
    const QString floor = LookedUpUnitPrice(row);
    if (values::val(floor) > values::val(typed)) {
        widgets::msgBox(QStringLiteral("Unit Price should be greater >= ") + floor);
        setCell(row, ColUnitPrice, floor);
        setCell(row, ColAmount, text(product(cell(row, ColQty), floor)));
        txtEntry->setText(floor);
        return false;
    }
    setCell(row, ColUnitPrice, typed);
    setCell(row, ColAmount, text(product(cell(row, ColQty), typed)));
    return true;
}

// The amount may exceed price times quantity but not fall below it. At 100 x 3 the least is 300:
// typing 250 puts 300 in the cell and the box and refuses, while 350 is stored and the unit price
// stays at 100.
bool frmAssessmentEntry::commitAmount()
{
    const int row = mshflexEntry->row();
    const double typed = values::val(txtEntry->text());
    if (!(typed > 0)) {
        widgets::msgBox(QStringLiteral("Amoount should be greater than Zero!"));
        return false;
    }
    const double least = product(cell(row, ColUnitPrice), cell(row, ColQty));
    if (least > typed) {
        widgets::msgBox(
            QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price!"));
        setCell(row, ColAmount, text(least));
        txtEntry->setText(text(least));
        return false;
    }
    setCell(row, ColAmount, text(typed));
    return true;
}

} // namespace assessment
