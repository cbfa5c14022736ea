// The charge-entry family's column roads: Enter in the item code (stock items through the drug
// item component, doctors' fees, other revenue priced by rate class, procedure rate, mark-up and
// international rate, the zero-price check) and in the quantity (plain, oxygen with its PSI
// reading). A window's differences stand in its ChargeRoadRules and its virtual roles.
#include "charges/charge_entry_window.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmMarkUp.h"
#include "charges/frmPSIReading.h"
#include "components/code_search.h"
#include "components/drug_item.h"
#include "components/drug_list.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/patient_classification.h"
#include "core/rates_charges.h"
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

using components::CodeFinderLib::clsCodeSearch;
using components::DrugItemLib::clsDrug;
using components::DrugItemLib::DrugRecord;
using values::numberText;
using values::val;

QString text(double value)
{
    return values::numberText(value);
}

} // namespace

// The component keeps one record, which findStockItem fills through SearchDrug; stockItemRefused,
// fillStockRow and dosageRefused then read it from here rather than being passed the item. No
// other drug search may run between those steps, or the row would be filled from a different item.
DrugRecord &ChargeEntryWindow::drug()
{
    auto &component = core::app().DrugItem.require<clsDrug>("drug item component");
    return component.Drug;
}

// The component is shared and holds the result of its last search: pickDoctor reads DoctorRecord
// and priceByClass reads OtherRevenueRecord after the listing has closed. A new search belongs
// only where the earlier result is no longer needed.
clsCodeSearch &ChargeEntryWindow::codeSearch()
{
    return core::app().CodeSearch.require<clsCodeSearch>("code search component");
}

// The box is shown here, so a caller that gets no value just stops and does not add a message of
// its own.
std::optional<double> ChargeEntryWindow::readNumber(const QString &text)
{
    const std::optional<double> value = values::toNumber(text);
    if (!value)
        widgets::notify(QStringLiteral("Please enter a valid number."), widgets::vbInformation);
    return value;
}

bool ChargeEntryWindow::unitPriceMissingRefused(int row) const
{
    // Blanks alone count as no price. The text is tested, not its value, so that a "0" passes and
    // is charged as a price of 0.
    if (!cell(row, ColUnitPrice).trimmed().isEmpty())
        return false;
    components::DrugItemLib::refuseMissingUnitPrice();
    return true;
}

std::optional<double> ChargeEntryWindow::readUnitPrice(int row) const
{
    // The quantity is not what is wrong when the price is missing.
    if (unitPriceMissingRefused(row))
        return std::nullopt;
    return readNumber(cell(row, ColUnitPrice));
}

bool ChargeEntryWindow::askConfirmation(const QString &question)
{
    return widgets::msgBox(question,
                           widgets::vbYesNo | widgets::vbQuestion | widgets::vbDefaultButton2,
                           QStringLiteral("Confirmation"))
        == widgets::vbYes;
}

// True means that the department cell holds a listed code and the row may go on to its item. The
// comparison with the previous code is exact, so the same code in another letter case counts as a
// change and brings up the question on a described row.
bool ChargeEntryWindow::commitDepartmentCode(const QString &refusal, const QString &refusalTitle)
{
    const int row = mshflexEntry->row();
    const QString typed = txtEntry->text();
    const QString previous = cell(row, ColDept);
    // The cell takes the typed code before it is checked, so each refusal below has to put
    // `previous` back itself.
    setCell(row, ColDept, typed);
    if (!CheckDepartment(typed.trimmed())) {
        widgets::msgBox(refusal, widgets::vbInformation, refusalTitle);
        // The line keeps its code, and the box shows it: a refused code never stands in the box
        // as if the line held it.
        setCell(row, ColDept, previous);
        txtEntry->setText(previous);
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
        // The item, price and amount belonged to the old department. Only the new department code
        // and what stands before ColItem survive.
        clearCells(row, ColItem, mshflexEntry->cols() - 1);
    }
    return true;
}

// The department decides the road: one with a stock location goes through the drug search, any
// other through feeRoad. A road that answers false has already told the user or was cancelled, and
// closingCheck is then skipped so that no second message follows. It must run last, because it
// judges the price the road has written.
bool ChargeEntryWindow::commitItem()
{
    const int row = mshflexEntry->row();
    // For a department that is not listed nothing is looked up and the row stays as it is; the
    // answer is still true.
    if (!CheckDepartment(cell(row, ColDept)))
        return true;
    // Without a stock location the item is a doctor's fee or another revenue item.
    if (!core::GetRevenueLocation(cell(row, ColDept).trimmed()))
        return feeRoad(row) && closingCheck(row);
    if (!inventoryRoad(row))
        return false;
    return closingCheck(row);
}

// A line passes when it has a price above 0, when amounts are shown on screen (the user can then
// see the zero), or when the item is a procedure. With amounts hidden, a priceless item that is no
// procedure is refused and its row emptied.
bool ChargeEntryWindow::closingCheck(int row)
{
    // The section is looked up last: a priced line or a shown amount answers without it.
    QString section = cell(row, ColDept).trimmed();
    if (values::val(cell(row, ColUnitPrice)) > 0 || core::app().HospitalSettings.IsShowAmount
        || core::IsProcedureSection(cell(row, ColItem).trimmed(), section))
        return true;
    widgets::msgBox(QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\n"
                                   "Please contact EDP for further assistance."),
                    widgets::vbCritical, QStringLiteral("Notification"));
    clearCells(row, ColNumber, mshflexEntry->cols() - 1);
    txtEntry->clear();
    // The grid has to stand on the department cell before enterCell, which works on the current
    // cell; the user starts the line again from there.
    moveQuietly(row, ColDept);
    enterCell();
    return false;
}

// The item is found, then checked, and only then written, so a refused item never gets its price
// or quantity into the row. The dosage step comes after fillStockRow because it recomputes the
// amount from the unit price written there.
bool ChargeEntryWindow::inventoryRoad(int row)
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

// On true, the shared drug record holds the item and the edit box its code. `picked` tells the
// caller whether the code came from the list or was typed, which selects the message texts and, by
// the window's rules, whether an inactive item is refused.
bool ChargeEntryWindow::findStockItem(bool &picked)
{
    core::AppState &state = core::app();
    QString text = txtEntry->text();
    // A text that reads as zero or less, such as "0", is not taken as a code but opens the list of
    // the current stock location.
    if (values::val(text) <= 0) {
        picked = true;
        // The list component is optional here, unlike the one behind drug(): without it the text
        // becomes empty and the step ends just as if the list had been closed without a pick.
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
        widgets::notify(picked ? m_roads.pickedMissingText : QStringLiteral("Code does not exist."),
                        widgets::vbInformation);
        return false;
    }
    // A typed inactive item is refused in every window; a picked one only where inactiveWhenPicked
    // is set.
    if ((!picked || m_roads.inactiveWhenPicked) && item.Status) {
        widgets::notify(QStringLiteral("Record is inactive. Please check build file of items."),
                        widgets::vbExclamation);
        return false;
    }
    // With AllowZeroOnHand on, an item with a stock of 0 or less is refused; with it off, stock is
    // not looked at here. This only asks for some stock, since the quantity is not known yet;
    // dosageRefused and plainQuantity compare the actual quantity.
    if (state.HospitalSettings.AllowZeroOnHand && item.Invent.StockOnHand <= 0) {
        widgets::notify(
            item.DrugName
                + QStringLiteral(" has no stocks left. The system can't process the specified "
                                 "item."),
            widgets::vbCritical);
        mshflexEntry->viewport()->update();
        return false;
    }
    txtEntry->setText(item.DrugCode);
    return true;
}

// True refuses the item. The checks stop at the first refusal, so the user gets one message and no
// further question about an item that is already turned down. The repeat-charge question comes
// before both others; the window's rules choose the order of the remaining two.
bool ChargeEntryWindow::stockItemRefused(int row, bool picked)
{
    const QString code = drug().DrugCode;
    if (m_roads.declineRepeats
        && core::IsRepeatChargeDeclined(m_admission.IDNum, code, cell(row, ColDept).trimmed()))
        return true;
    if (m_roads.pnfBeforeDuplicate)
        return outsidePNFRefused(code) || duplicateStockRefused(row, code, picked);
    return duplicateStockRefused(row, code, picked) || outsidePNFRefused(code);
}

bool ChargeEntryWindow::duplicateStockRefused(int row, const QString &code, bool picked)
{
    if (!Check_Code(code))
        return false;
    widgets::notify(picked ? m_roads.pickedDuplicateText
                           : QStringLiteral("Can't charge the same Medicine/Supply."),
                    widgets::vbInformation);
    // Without its description the row no longer counts as a described one, so a later change of
    // department does not ask before going on.
    setCell(row, ColDescription, QString());
    return true;
}

// True refuses the item. The check applies only when the setting is on, the stock location is not
// of inventory type "C", the item is outside the PNF and the patient is PHIC eligible; if one of
// these fails, the item passes without a question. The setting is tested first, which spares the
// lookups where the check is not in use.
bool ChargeEntryWindow::outsidePNFRefused(const QString &code)
{
    const core::AppState &state = core::app();
    if (!state.Parameters.CheckPNF() || code.isEmpty()
        || core::GetInventoryType(state.RevenueLocation) == u"C" || core::IsPNF(code)
        || !core::IsPHICEligible(m_admission.IDNum))
        return false;
    // With NoPNFByPass the refusal is final; otherwise the user may accept the item with Yes.
    if (state.Parameters.NoPNFByPass()) {
        widgets::notify(QStringLiteral("Item is not under PNF list."), widgets::vbInformation);
        return true;
    }
    return widgets::msgBox(
               QStringLiteral("Item is not under PNF list. Would you like to continue?"),
               widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        != widgets::vbYes;
}

// Writes the found item as a line of quantity 1. The selling price is settled first, with the
// company price replacing it where one exists, because the amount and ColPriceBefore are both
// taken from the finished unit price.
void ChargeEntryWindow::fillStockRow(int row)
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
    // Only a visit can get the out price. A visit "1234B" with rate type "A" gets it; with another
    // type it gets it only when SupplyRateBasePType is on; an admission "1234" gets the in price
    // whatever the settings are.
    const bool outRate = m_admission.isVisit()
        && (core::GetOPDRateType(idNum) == u"A" || state.Parameters.SupplyRateBasePType());
    // An item without a selling price is left without one, as an item without a rate is: its
    // quantity then says the price is missing, never an amount of 0.
    QString price = outRate ? item.Invent.sellingPriceOutText() : item.Invent.sellingPriceInText();
    // HasSeparateAccount queries the database, so the two settings are tested before it.
    if (m_roads.companyPrice && state.HospitalSettings.IsCompanyPrice
        && HasSeparateAccount(m_admission.IDNum)) {
        const data::Recordset company
            = core::db().call(QStringLiteral("INVENTORY..sp_Get_CompanyPrice"),
                              {item.DrugCode.trimmed(), state.RevenueLocation});
        // Without a company price the item keeps its selling price.
        if (!company.eof())
            price = values::numberText(company.field(QStringLiteral("CompanyPrice")).toDouble());
    }
    setCell(row, ColUnitPrice, price);
    setCell(row, ColQty, QStringLiteral("1"));
    setCell(
        row, ColAmount,
        values::numberText(values::val(cell(row, ColQty)) * values::val(cell(row, ColUnitPrice))));
    setCell(row, ColLocation, state.RevenueLocation);
    setCell(row, ColARCode, core::GetARCode(dept, m_roads.stockARModule, m_roads.stockARKind));
    // This is the floor for later edits: unitPriceStep refuses a unit price below it. It must be
    // set again whenever a new price is looked up.
    setCell(row, ColPriceBefore, cell(row, ColUnitPrice));
}

// True refuses the line. A dosage picked from the listing replaces the quantity with its
// frequency; when none is picked, a dosage already in the cell is enough, and only an empty one is
// refused. The row has been filled by then, so that refusal leaves the item in place and moves
// back to the item column.
bool ChargeEntryWindow::dosageRefused(int row)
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
    // The frequency replaces the quantity of 1 from fillStockRow. With a frequency of 3 and a unit
    // price of 12.50 the amount becomes 37.50.
    setCell(row, ColQty, search->DosageRecord.Frequency);
    // The amount follows the frequency now in the quantity.
    setCell(
        row, ColAmount,
        values::numberText(values::val(cell(row, ColQty)) * values::val(cell(row, ColUnitPrice))));
    // findStockItem asked only for some stock, and the frequency may now exceed it: with 2 on hand
    // a frequency of 3 is refused and the line emptied from the item on, while a frequency of 2
    // passes.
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

bool ChargeEntryWindow::feeRoad(int row)
{
    if (isDoctorDepartment(cell(row, ColDept)))
        return doctorRoad(row);
    return otherRevenueRoad(row);
}

bool ChargeEntryWindow::pickDoctor(int row, bool codeToBox)
{
    clsCodeSearch &search = codeSearch();
    if (!search.SearchListing(txtEntry->text(), 1))
        return false;
    const auto &doctor = search.DoctorRecord;
    // doctorFee takes the doctor's code from the edit box, so the road that leads there has to
    // pass `codeToBox`.
    if (codeToBox)
        txtEntry->setText(doctor.ResultCode);
    setCell(row, ColItem, doctor.ResultCode);
    setCell(row, ColDescription,
            doctor.Lastname.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    return true;
}

// A doctor without a bill rate is priced by class when the window's rules and the shown amounts
// allow it; otherwise the user picks the fee from the doctor's list. The quantity is 1 on both
// roads, which is why the amount is simply a copy of the unit price.
bool ChargeEntryWindow::doctorRoad(int row)
{
    if (!pickDoctor(row, true))
        return false;
    setCell(row, ColQty, QStringLiteral("1"));
    if (m_roads.doctorRateByClass && core::app().HospitalSettings.IsShowAmount
        && !core::DoctorHasBillRate(cell(row, ColItem).trimmed())) {
        const QString rateClass = m_admission.isVisit()
            ? core::GetOPDRateType(m_admission.IDNum.trimmed())
            : core::GetRoomClass(m_admission.Room);
        setCell(row, ColUnitPrice, text(core::GetDoctorRate(cell(row, ColItem), rateClass)));
        setCell(row, ColAmount, cell(row, ColUnitPrice));
        setCell(row, ColPriceBefore, cell(row, ColUnitPrice));
        return true;
    }
    return doctorFee(row);
}

// The two ways to fail leave different rows. A doctor without fee records has the row emptied from
// the department on, while closing the list without a pick clears only the item to quantity
// columns, so another doctor can be entered under the same department.
bool ChargeEntryWindow::doctorFee(int row)
{
    frmDoctorsFee &list = widgets::instance<frmDoctorsFee>();
    // The form searches by these fields, so they have to be set before SearchRecord.
    list.DoctorCode = txtEntry->text();
    list.DoctorName = cell(row, ColDescription);
    if (!list.SearchRecord()) {
        widgets::msgBox(QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\n"
                                       "Please contact EDP for further assistance."),
                        widgets::vbCritical, QStringLiteral("Notification"));
        refuseFeeRow(row);
        return false;
    }
    const std::optional<double> fee = frmDoctorsFee::ask();
    if (!fee) {
        // Closed without a pick: no fee, and none of an earlier pick.
        clearCells(row, ColItem, ColQty);
        txtEntry->setText(QString());
        return false;
    }
    setCell(row, ColUnitPrice, text(*fee));
    setCell(row, ColAmount, cell(row, ColUnitPrice));
    setCell(row, ColPriceBefore, cell(row, ColUnitPrice));
    return true;
}

// Also used by priceByClass when an HMO rate cannot be read. The caller must stop after it, since
// anything written later would land in an emptied row.
void ChargeEntryWindow::refuseFeeRow(int row)
{
    clearCells(row, ColDept, mshflexEntry->cols() - 1);
    txtEntry->clear();
    moveQuietly(row, ColDept);
    enterCell();
}

// The result points into the shared search component and is not a copy, so a later search can
// change what it shows. The section has to be set before the listing, which searches within it.
const components::CodeFinderLib::OtherRevenueRecordInfo *
ChargeEntryWindow::lookUpOtherRevenue(int row)
{
    clsCodeSearch &search = codeSearch();
    search.OtherSectionID = cell(row, ColDept).trimmed();
    if (!search.SearchListing(txtEntry->text().trimmed(), 21))
        return nullptr;
    txtEntry->setText(search.OtherRevenueRecord.ResultCode);
    return &search.OtherRevenueRecord;
}

// The price is built in a fixed order: the class rate, a procedure rate that replaces it, the
// mark-up, then the international tenth. A class rate of 900 replaced by a procedure rate of 1000,
// marked up by a factor of 1.5 and raised for an international patient gives 1650; with a quantity
// of 2 the amount is 3300. The amount and ColPriceBefore come last so that they carry the final
// price.
bool ChargeEntryWindow::otherRevenueRoad(int row)
{
    const QString dept = cell(row, ColDept).trimmed();
    const auto *found = lookUpOtherRevenue(row);
    if (!found)
        return false;
    const QString code = found->ResultCode;
    if (m_roads.declineRepeats
        && core::IsRepeatChargeDeclined(m_admission.IDNum.trimmed(), code, dept))
        return false;
    if (Check_Code(code)) {
        widgets::notify(m_roads.serviceDuplicateText, widgets::vbInformation);
        return false;
    }
    setCell(row, ColItem, code);
    setCell(row, ColDescription, found->OtherRevenue);
    // A quantity of 3 entered earlier stays 3 where keepTypedQty is set and goes back to 1
    // elsewhere.
    if (cell(row, ColQty).isEmpty() || !m_roads.keepTypedQty)
        setCell(row, ColQty, QStringLiteral("1"));
    // The price of an item picked before never stands for this one.
    setCell(row, ColUnitPrice, QString());
    setCell(row, ColAmount, QString());
    setCell(row, ColPriceBefore, QString());
    if (m_roads.orSection && cell(row, ColDept) == u"DR")
        setCell(row, ColORSection, core::GetORSection(cell(row, ColItem)));
    // False means that the row has already been emptied and the cursor moved, so none of the steps
    // below may write to it.
    if (!priceByClass(row, otherRevenueClass()))
        return false;
    procedureRate(row);
    markUp(row);
    const core::AppState &state = core::app();
    if (state.Parameters.AllowInternationalRate() && core::IsInternational(m_admission.IDNum))
        setCell(row, ColUnitPrice, text(values::val(cell(row, ColUnitPrice)) * 1.1));
    setCell(row, ColAmount,
            text(values::val(cell(row, ColQty)) * values::val(cell(row, ColUnitPrice))));
    setCell(row, ColARCode, core::GetARCode(dept, QStringLiteral("DR"), QStringLiteral("1")));
    setCell(row, ColPriceBefore, cell(row, ColUnitPrice));
    return true;
}

// Class "H" is priced from the HMO rate only when DRHMORateByRoomClass is on. Class "I" needs that
// switch and an HMO patient as well, because withRateOverrides lets "I" replace "H" and the letter
// alone no longer shows the HMO. In all other cases both letters are priced from the item's own
// rates like "A" to "G".
bool ChargeEntryWindow::priceByClass(int row, const QString &rateClass)
{
    const core::clsParameters &switches = core::app().Parameters;
    const auto &item = codeSearch().OtherRevenueRecord;
    const bool byRoomClass = switches.DRHMORateByRoomClass();
    const bool hmoRate = (rateClass == u"H" && byRoomClass)
        || (rateClass == u"I" && byRoomClass && core::IsHMOClassP(m_admission.IDNum));
    if (hmoRate) {
        const std::optional<double> rate = core::GetHMORate(m_admission.IDNum, m_admission.Room,
                                                            cell(row, ColDept), cell(row, ColItem));
        // A rate that could not be read never prices the line at 0.
        if (!rate) {
            refuseFeeRow(row);
            return false;
        }
        setCell(row, ColUnitPrice, text(*rate));
        return true;
    }
    static const QString letters = QStringLiteral("ABCDEFGHI");
    // The size test is needed because `contains` alone would also accept an empty class or a run
    // of letters such as "AB".
    if (rateClass.size() == 1 && letters.contains(rateClass)) {
        setCell(row, ColUnitPrice, item.rateText(rateClass));
        return true;
    }
    // A class without a rate is reported but does not stop the road: the unit price stays empty at
    // this point, and procedureRate may still supply one.
    widgets::notify(m_roads.noRateText + rateClass + QLatin1Char('.'), widgets::vbInformation);
    return true;
}

void ChargeEntryWindow::procedureRate(int row)
{
    QString section = cell(row, ColDept).trimmed();
    if (!core::IsProcedureSection(cell(row, ColItem).trimmed(), section))
        return;
    const double rate
        = core::GetProcedureRUVRate(m_admission.IDNum.trimmed(), cell(row, ColItem).trimmed());
    // A procedure without a rate of its own keeps the class price.
    if (rate > 0)
        setCell(row, ColUnitPrice, text(rate));
}

// A mark-up of 0 or less leaves the price alone. In the new scheme operation 1 adds a fraction
// (1000 with 0.25 gives 1250) and operation 2 adds a sum (1000 with 250 gives 1250); other
// operations change nothing.
void ChargeEntryWindow::markUp(int row)
{
    const core::AppState &state = core::app();
    if (!state.HospitalSettings.IsShowMarkUp)
        return;
    const frmMarkUp::Result markup = frmMarkUp::ask();
    if (markup.value <= 0)
        return;
    const double price = values::val(cell(row, ColUnitPrice));
    if (state.Parameters.UseNewDRMarkUp()) {
        if (markup.operation == 1)
            setCell(row, ColUnitPrice, text(price * (1 + markup.value)));
        else if (markup.operation == 2)
            setCell(row, ColUnitPrice, text(price + markup.value));
        return;
    }
    // In the old scheme the value is the whole factor, not the added part: 1.25 turns 1000 into
    // 1250 and is kept as 25 percent.
    setCell(row, ColUnitPrice, text(price * markup.value));
    if (m_roads.markUpPercent)
        setCell(row, ColMarkUpPercent, text((markup.value - 1) * 100).trimmed());
}

bool ChargeEntryWindow::refuseQuantity(const QString &text)
{
    widgets::notify(text, widgets::vbInformation);
    return enterQuantityAgain();
}

// Only the column is set, so the refused row must be the grid's current one. The box is cleared
// and hidden first, so that enterCell opens it afresh from the cell and not with the refused text.
bool ChargeEntryWindow::enterQuantityAgain()
{
    txtEntry->clear();
    txtEntry->hide();
    mshflexEntry->setCol(ColQty);
    enterCell();
    return false;
}

// The quantity and amount are written only after every check has passed, and always together. A
// refused text such as "0" or "2.5" leaves the line's earlier quantity and amount in place.
bool ChargeEntryWindow::plainQuantity(int row, const QString &typed)
{
    if (val(typed) <= 0)
        return refuseQuantity(QStringLiteral("Quantity should be greater than zero(0)!"));
    if (!values::isAllDigits(typed))
        return refuseQuantity(
            QStringLiteral("You are only allowed to enter whole number for quantity."));
    const QString dept = cell(row, ColDept).trimmed();
    if (core::app().HospitalSettings.AllowZeroOnHand && core::GetRevenueLocation(dept)) {
        // The row's own item, whatever item was looked up last.
        const std::int32_t onHand = core::GetDrugOnHand(cell(row, ColLocation), cell(row, ColItem));
        // Exactly the stock on hand may be charged: with 5 left, 5 passes and 6 is refused.
        if (val(typed) > onHand) {
            // The cell is emptied before refuseQuantity reopens the box, which therefore comes
            // back empty and not with the earlier quantity.
            setCell(row, ColQty, QString());
            setCell(row, ColAmount, QString()); // no amount stands without its quantity
            return refuseQuantity(components::DrugItemLib::stockNotEnoughText(onHand));
        }
    }
    const std::optional<double> price = readUnitPrice(row);
    if (!price)
        return false;
    setCell(row, ColAmount, numberText(val(typed) * *price));
    setCell(row, ColQty, typed);
    return true;
}

// For a PSI oxygen the typed quantity is dropped and the reading supplies it. For plain oxygen the
// mark is set to "0" and the PSI columns are emptied, so no earlier reading stays on the line;
// this happens only after both numbers were read, so a refusal changes nothing.
bool ChargeEntryWindow::oxygenQuantity(int row, const QString &typed)
{
    if (askConfirmation(QStringLiteral("Is this a PSI Oxygen?"))) {
        psiOxygen(row);
        return true;
    }
    // Plain oxygen is charged by the quantity as typed; both texts must be numbers.
    if (!values::toNumber(typed)) {
        widgets::notify(QStringLiteral("Please enter a valid number."), widgets::vbInformation);
        return false;
    }
    const std::optional<double> price = readUnitPrice(row);
    if (!price)
        return false;
    setCell(row, ColOxygenMark, QStringLiteral("0"));
    clearCells(row, ColInitialPSI, ColTank);
    setCell(row, ColAmount, numberText(val(typed) * *price));
    setCell(row, ColQty, typed);
    return true;
}

// With computation type 1 the amount is quantity times price. Otherwise a consumption of 1 to 99
// costs one full unit price and from 100 on it is charged per hundred: at a price of 500, a
// consumption of 40 costs 500 and one of 250 costs 1250. Without any consumption the row falls
// back to plain oxygen with a quantity of 1.
void ChargeEntryWindow::psiOxygen(int row)
{
    core::app().PSIConsumedQty = 0;
    setCell(row, ColOxygenMark, QStringLiteral("1"));
    // The old reading is removed before the form opens, since the form is handed this same grid
    // and row.
    clearCells(row, ColInitialPSI, ColTank);
    const int consumed
        = frmPSIReading::ask(cell(row, ColItem), cell(row, ColDescription), mshflexEntry, row);
    setCell(row, ColQty, consumed > 0 ? values::str(consumed) : QStringLiteral("1"));
    const double price = val(cell(row, ColUnitPrice));
    if (core::app().HospitalSettings.PSIOxygenComputationType == 1) {
        setCell(row, ColAmount, numberText(val(cell(row, ColQty)) * price));
    } else if (consumed < 1) {
        setCell(row, ColOxygenMark, QStringLiteral("0"));
        clearCells(row, ColInitialPSI, ColTank);
        setCell(row, ColAmount, numberText(val(cell(row, ColQty)) * price));
    } else if (consumed <= 99) {
        setCell(row, ColAmount, cell(row, ColUnitPrice));
    } else {
        // The price is a double and is multiplied first, so the part of a hundred is not cut off.
        setCell(row, ColAmount, numberText(price * consumed / 100));
    }
}

// For a procedure under the zero-amount setting, the typed number is the amount of the whole line
// and the unit price is derived from it: 1500 for a quantity of 3 gives 500. For other items it is
// the unit price, and ColPriceBefore is the lowest one accepted.
bool ChargeEntryWindow::unitPriceStep(int row, const QString &typed)
{
    QString section;
    if (core::app().HospitalSettings.IsAllowZeroAmountForORProcedures
        && core::IsProcedureSection(cell(row, ColItem).trimmed(), section)) {
        const double quantity = val(cell(row, ColQty));
        // The quantity divides the typed amount below, so a zero one has to stop here.
        if (quantity == 0) {
            widgets::notify(QStringLiteral("Please enter a valid number."), widgets::vbInformation);
            return false;
        }
        setCell(row, ColAmount, numberText(val(typed)));
        setCell(row, ColUnitPrice, numberText(val(typed) / quantity));
        return true;
    }
    QString plain = typed;
    // Thousands separators are dropped before the reading, so "1,250" counts as 1250.
    plain.remove(QLatin1Char(','));
    const double price = val(plain);
    const std::optional<double> before = readNumber(cell(row, ColPriceBefore));
    if (!before)
        return false;
    // A price equal to the looked-up one passes. With 500 looked up, 499 is refused and both the
    // cell and the box return to 500.
    if (*before > price) {
        widgets::msgBox(QStringLiteral("Unit Price should be greater >= ")
                        + cell(row, ColPriceBefore));
        setCell(row, ColUnitPrice, cell(row, ColPriceBefore));
        txtEntry->setText(cell(row, ColPriceBefore));
        return false;
    }
    setCell(row, ColUnitPrice, numberText(price));
    // The surcharge is added after the multiplication, so it does not grow with the price: 2 at
    // 600 with a surcharge of 100 gives 1300.
    setCell(row, ColAmount,
            numberText(val(cell(row, ColQty)) * val(cell(row, ColUnitPrice)) + keptSurcharge(row)));
    return true;
}

double ChargeEntryWindow::keptSurcharge(int row) const
{
    Q_UNUSED(row)
    return 0;
}

// The table follows the window's own admission, not the number passed in, so `idNum` must be of
// the same kind, visit or admission. A number without a record has no separate account, and ISNULL
// makes two missing numbers compare as equal.
bool ChargeEntryWindow::HasSeparateAccount(const QString &idNum) const
{
    const QString table = m_admission.isVisit() ? QStringLiteral("Patient_data..tboutpatient")
                                                : QStringLiteral("Patient_data..tbpatient");
    const data::Recordset rs = core::db().open(
        QStringLiteral("SELECT ISNULL(HospNum, '') AS HospNum, ISNULL(AccountNum, '') AS "
                       "AccountNum FROM %1 WHERE IDNum = ?")
            .arg(table),
        {idNum});
    return !rs.eof() && rs.text(QStringLiteral("AccountNum")) != rs.text(QStringLiteral("HospNum"));
}

bool ChargeEntryWindow::isDoctorDepartment(const QString &dept) const
{
    return dept == u"MD";
}

QString ChargeEntryWindow::otherRevenueClass() const
{
    const QString idNum = m_admission.IDNum.trimmed();
    return withRateOverrides(m_admission.isVisit() ? core::GetOPDRateType(idNum)
                                                   : core::GetRoomClass(m_admission.Room));
}

// The order matters: an emergency patient of an HMO ends with "I", not "H", when both switches are
// on. priceByClass relies on this and checks the HMO again for "I".
QString ChargeEntryWindow::withRateOverrides(QString rateClass) const
{
    const core::clsParameters &switches = core::app().Parameters;
    const QString idNum = m_admission.IDNum;
    if (switches.EnableDRHMORate() && core::IsHMOClassP(idNum))
        rateClass = QStringLiteral("H");
    if (switches.RateIforER() && core::IsERPatient(idNum))
        rateClass = QStringLiteral("I");
    return rateClass;
}

} // namespace charges
