// Post Charges: Enter in the department and item-code columns, and the inventory road of a
// department with a stock location.
#include "charges/frmCharge.h"
#include "components/code_search.h"
#include "components/drug_item.h"
#include "components/drug_list.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/patient_classification.h"
#include "core/request_checks.h"
#include "core/revenue_lookups.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"

namespace charges {

namespace {

using components::DrugItemLib::clsDrug;
using components::DrugItemLib::DrugRecord;

DrugRecord &drug()
{
    auto *component = core::app().DrugItem.get<clsDrug>();
    if (!component)
        throw data::DbError(QStringLiteral("The drug item component is not available."));
    return component->Drug;
}

void notify(const QString &text, int icon)
{
    widgets::msgBox(text, icon, QStringLiteral("Notification"));
}

} // namespace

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
    const int row = mshflexEntry->row();
    const QString typed = txtEntry->text();
    const QString previous = cell(row, ColDept);
    setCell(row, ColDept, typed);
    if (!CheckDepartment(typed.trimmed())) {
        widgets::msgBox(QStringLiteral("Department code does not exist. Please refer to the list "
                                       "of department codes."),
                        widgets::vbInformation, QStringLiteral("Notification!"));
        setCell(row, ColDept, previous);
        return false;
    }
    if (!previous.isEmpty() && previous != typed
        && !cell(row, ColDescription).trimmed().isEmpty()) {
        const QString question = QStringLiteral("This will remove ") + cell(row, ColDescription)
            + QStringLiteral(".\r\n\r\nAre you sure you want to continue?");
        if (widgets::msgBox(question, widgets::vbYesNo | widgets::vbQuestion,
                            QStringLiteral("Confirmation"))
            != widgets::vbYes) {
            setCell(row, ColDept, previous);
            txtEntry->hide();
            return false;
        }
        clearCells(row, ColItem, mshflexEntry->cols() - 1);
    }
    return true;
}

bool frmCharge::commitItem()
{
    const int row = mshflexEntry->row();
    if (!CheckDepartment(cell(row, ColDept)))
        return true;
    // Without a stock location the item is a doctor's fee or another revenue item.
    if (!core::GetRevenueLocation(cell(row, ColDept).trimmed()))
        return feeRoad(row) && closingCheck(row);
    if (!inventoryRoad(row))
        return false;
    return closingCheck(row);
}

bool frmCharge::closingCheck(int row)
{
    QString section = cell(row, ColDept).trimmed();
    const bool procedure = core::IsProcedureSection(cell(row, ColItem).trimmed(), section);
    if (procedure || values::val(cell(row, ColUnitPrice)) > 0
        || core::app().HospitalSettings.IsShowAmount)
        return true;
    widgets::msgBox(QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\n"
                                   "Please contact EDP for further assistance."),
                    widgets::vbCritical, QStringLiteral("Notification"));
    clearCells(row, ColNumber, mshflexEntry->cols() - 1);
    txtEntry->clear();
    moveQuietly(row, ColDept);
    enterCell();
    return false;
}

bool frmCharge::inventoryRoad(int row)
{
    bool picked = false;
    if (!findStockItem(picked))
        return false;
    if (stockItemRefused(row, picked))
        return false;
    fillStockRow(row);
    const QString dept = cell(row, ColDept);
    if (core::app().Parameters.ShowDosagePostMedicines() && core::IsRevenueGroupP(dept))
        return !dosageRefused(row);
    return true;
}

bool frmCharge::findStockItem(bool &picked)
{
    core::AppState &state = core::app();
    QString text = txtEntry->text();
    if (values::val(text) <= 0) {
        picked = true;
        auto *list = state.DrugList2.get<components::DrugListLib::clsListDrugs>();
        text = list ? list->ShowList(txtEntry, false, state.RevenueLocation) : QString();
        txtEntry->setText(text);
        if (text.isEmpty())
            return false;
    }
    DrugRecord &item = drug();
    const bool found = state.Parameters.InventoryRoomClassRate()
        ? item.SearchDrug(text, state.RevenueLocation, QVariant(), m_admission.IDNum)
        : item.SearchDrug(text, state.RevenueLocation);
    if (!found) {
        notify(picked ? QStringLiteral("Item code does not exist.")
                      : QStringLiteral("Code does not exist."),
               widgets::vbInformation);
        return false;
    }
    if (!picked && item.Status) {
        notify(QStringLiteral("Record is inactive. Please check build file of items."),
               widgets::vbExclamation);
        return false;
    }
    if (state.HospitalSettings.AllowZeroOnHand && item.Invent.StockOnHand <= 0) {
        notify(item.DrugName
                   + QStringLiteral(" has no stocks left. The system can't process the specified "
                                    "item."),
               widgets::vbCritical);
        mshflexEntry->viewport()->update();
        return false;
    }
    txtEntry->setText(item.DrugCode);
    return true;
}

bool frmCharge::stockItemRefused(int row, bool picked)
{
    const core::AppState &state = core::app();
    const QString code = drug().DrugCode;
    if (core::IsRepeatChargeDeclined(m_admission.IDNum, code, cell(row, ColDept).trimmed()))
        return true;
    if (Check_Code(code)) {
        notify(picked ? QStringLiteral("Can't charge the same medicine/supply.")
                      : QStringLiteral("Can't charge the same Medicine/Supply."),
               widgets::vbInformation);
        setCell(row, ColDescription, QString());
        return true;
    }
    if (state.Parameters.CheckPNF() && !code.isEmpty()
        && core::GetInventoryType(state.RevenueLocation) != u"C" && !core::IsPNF(code)
        && core::IsPHICEligible(m_admission.IDNum)) {
        if (state.Parameters.NoPNFByPass()) {
            notify(QStringLiteral("Item is not under PNF list."), widgets::vbInformation);
            return true;
        }
        if (widgets::msgBox(QStringLiteral("Item is not under PNF list. Would you like to "
                                           "continue?"),
                            widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
            != widgets::vbYes)
            return true;
    }
    return false;
}

void frmCharge::fillStockRow(int row)
{
    const core::AppState &state = core::app();
    const DrugRecord &item = drug();
    const QString dept = cell(row, ColDept).trimmed();
    setCell(row, ColItem, item.DrugCode);
    setCell(row, ColDescription,
            state.NursingSettings.AppendDrugDescCharge
                ? item.DrugName + QLatin1Char(' ') + item.Description
                : item.DrugName);
    const QString idNum = m_admission.IDNum.trimmed();
    const bool outRate = m_admission.isVisit()
        && (core::GetOPDRateType(idNum) == u"A" || state.Parameters.SupplyRateBasePType());
    double price = outRate ? item.Invent.SellingPriceOut : item.Invent.SellingPriceIn;
    if (state.HospitalSettings.IsCompanyPrice && HasSeparateAccount(m_admission.IDNum)) {
        const data::Recordset company
            = core::db().call(QStringLiteral("INVENTORY..sp_Get_CompanyPrice"),
                              {item.DrugCode.trimmed(), state.RevenueLocation});
        // Without a company price the item keeps its selling price.
        if (!company.eof())
            price = company.field(QStringLiteral("CompanyPrice")).toDouble();
    }
    setCell(row, ColUnitPrice, values::numberText(price));
    setCell(row, ColQty, QStringLiteral("1"));
    setCell(
        row, ColAmount,
        values::numberText(values::val(cell(row, ColQty)) * values::val(cell(row, ColUnitPrice))));
    setCell(row, ColLocation, state.RevenueLocation);
    setCell(row, ColARCode, core::GetARCode(dept, QStringLiteral("DR"), QStringLiteral("1")));
    setCell(row, ColPriceBefore, cell(row, ColUnitPrice));
}

bool frmCharge::dosageRefused(int row)
{
    core::AppState &state = core::app();
    const DrugRecord &item = drug();
    auto *search = state.CodeSearch.get<components::CodeFinderLib::clsCodeSearch>();
    const bool picked = search && search->SearchListing(QString(), 16);
    if (!picked) {
        if (!cell(row, ColDosage).isEmpty())
            return false;
        widgets::msgBox(QStringLiteral("DOSAGE ID for ") + item.DrugName
                            + QStringLiteral(" is empty. The system can't process the specified "
                                             "item."),
                        widgets::vbCritical, QStringLiteral("Notification"));
        moveQuietly(row, ColItem);
        return true;
    }
    setCell(row, ColDosage, search->DosageRecord.ResultCode);
    setCell(row, ColQty, search->DosageRecord.Frequency);
    // The amount follows the frequency now in the quantity.
    setCell(
        row, ColAmount,
        values::numberText(values::val(cell(row, ColQty)) * values::val(cell(row, ColUnitPrice))));
    if (core::GetRevenueLocation(cell(row, ColDept).trimmed())
        && state.HospitalSettings.AllowZeroOnHand
        && item.Invent.StockOnHand < values::val(cell(row, ColQty))) {
        widgets::msgBox(QStringLiteral("There is no stock left for ") + item.DrugName
                            + QStringLiteral(". The system can't process the specified item."),
                        widgets::vbCritical, QStringLiteral("Notification"));
        clearCells(row, ColItem, mshflexEntry->cols() - 1);
        txtEntry->clear();
        moveQuietly(row, ColItem);
        return true;
    }
    return false;
}

} // namespace charges
