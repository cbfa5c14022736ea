// Enter rules of the cash assessment line: department, item code (stock items through the drug
// item component, other revenue through the code search), quantity and unit price.
#include "assessment/frmCashAssessment.h"
#include "charges/charge_row.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmMarkUp.h"
#include "charges/frmPSIReading.h"
#include "components/code_search.h"
#include "components/drug_item.h"
#include "components/drug_list.h"
#include "core/account_checks.h"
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

#include <QLineEdit>

namespace assessment {

using namespace charges;

namespace {

QString text(double value)
{
    return values::numberText(value);
}

} // namespace

// Prices a doctor's line by one of two routes. With amounts shown and no bill rate on record for
// the doctor, the rate for the patient's class is taken without asking; otherwise the clerk picks
// from the doctor's fee table. Quantity is 1 on both, so the amount equals the unit price.
bool frmCashAssessment::doctorItem(int row)
{
    if (!pickDoctor(row, true))
        return false;
    const auto &doctor = codeSearch().DoctorRecord;
    setCell(row, ColQty, QStringLiteral("1"));
    if (core::app().HospitalSettings.IsShowAmount
        && !core::DoctorHasBillRate(doctor.ResultCode.trimmed())) {
        setCell(row, ColUnitPrice,
                text(core::GetDoctorRate(doctor.ResultCode, otherRevenueClass())));
        setCell(row, ColAmount, cell(row, ColUnitPrice));
        // Starts at step 2: the AR code is not filled for a doctor's line, but the rate is
        // recorded as the looked-up price.
        return finishLine(row, 2);
    }
    charges::frmDoctorsFee &fees = widgets::instance<charges::frmDoctorsFee>();
    // Code and name must be set before SearchRecord, which fills the dialog that ask() then shows.
    fees.DoctorCode = doctor.ResultCode;
    fees.DoctorName = cell(row, ColDescription);
    if (!fees.SearchRecord()) {
        // Empties the whole line, department included, whereas closing the dialog without a pick,
        // below, leaves the department in place.
        refuseLine(row,
                   QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\n"
                                  "Please contact EDP for further assistance."));
        return false;
    }
    const std::optional<double> fee = charges::frmDoctorsFee::ask();
    if (!fee) {
        // Closed without a pick: no fee, and none of an earlier pick.
        for (int c = ColItem; c <= ColQty; ++c)
            setCell(row, c, QString());
        txtEntry->clear();
        return false;
    }
    setCell(row, ColUnitPrice, text(*fee));
    setCell(row, ColAmount, cell(row, ColUnitPrice));
    setCell(row, ColPriceBefore, cell(row, ColUnitPrice));
    // The price before has just been written, so only the zero-price check of step 3 remains.
    return finishLine(row, 3);
}

// Fills the line from the drug item component. Every refusal comes before the first setCell, so a
// code that fails leaves the row's cells as they were; only finishLine can still empty it
// afterwards.
bool frmCashAssessment::stockItem(int row)
{
    core::AppState &state = core::app();
    QString code = txtEntry->text();
    // Text with a positive numeric value is taken as a code and searched directly, such as "105".
    // Anything else, an empty box included, opens the drug list for a pick.
    const bool picked = values::val(code) <= 0;
    if (picked) {
        auto *list = state.DrugList2.get<components::DrugListLib::clsListDrugs>();
        // Without a list component the code becomes empty and still goes through the search below.
        code = list ? list->ShowList(txtEntry, false, state.RevenueLocation) : QString();
        txtEntry->setText(code);
    }
    auto &item = drug();
    // With room class rates on, the search also receives the patient's ID; otherwise code and
    // location decide alone.
    const bool found = state.Parameters.InventoryRoomClassRate()
        ? item.SearchDrug(code, state.RevenueLocation, QVariant(), txtId->text())
        : item.SearchDrug(code, state.RevenueLocation);
    if (!found) {
        widgets::notify(QStringLiteral("Code does not exist!"), widgets::vbInformation);
        return false;
    }
    if (item.Status) {
        widgets::notify(QStringLiteral("Record is inactive. Please enter an active item."),
                        widgets::vbExclamation);
        return false;
    }
    // From here on the component's own form of the code counts, not what was typed, so the
    // duplicate check compares like with like.
    txtEntry->setText(item.DrugCode);
    if (Check_Code(item.DrugCode)) {
        // The line keeps the item it held: only a new pick would replace it.
        widgets::notify(picked ? QStringLiteral("Can't charge the same Medicine/Supply.")
                               : QStringLiteral("Can't charge the same Medicine/Supply!"),
                        widgets::vbInformation);
        return false;
    }
    // The setting switches this check on: when set, an item with zero or negative stock is
    // refused; when not, the stock is not consulted here.
    if (state.HospitalSettings.AllowZeroOnHand && item.Invent.StockOnHand <= 0) {
        widgets::notify(
            item.DrugName
                + QStringLiteral(" has no stocks left. The system can't process the specified "
                                 "item."),
            widgets::vbCritical);
        return false;
    }
    setCell(row, ColItem, item.DrugCode);
    setCell(row, ColDescription,
            state.NursingSettings.AppendDrugDescCharge
                ? item.DrugName + QLatin1Char(' ') + item.Description
                : item.DrugName);
    const QString idNum = txtId->text().trimmed();
    // An item without a selling price is left without one: its quantity then says the price is
    // missing, as Post Charges' does, and no amount stands.
    QString price = item.Invent.sellingPriceInText();
    // The outpatient price needs an ID ending in B together with rate type A or the supply rate
    // setting; other lines start from the inpatient price. The site rule below comes later and so
    // overrides this choice for its PH department, whatever the ID.
    if (idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
        && (core::GetOPDRateType(idNum) == u"A" || state.Parameters.SupplyRateBasePType()))
        price = item.Invent.sellingPriceOutText();
    if (state.HospitalSettings.SiteCode == u"WIRAN" && cell(row, ColDept).trimmed() == u"PH")
        price = item.Invent.sellingPriceOutText();
    setCell(row, ColUnitPrice, price);
    setCell(row, ColQty, QStringLiteral("1"));
    setCell(row, ColAmount, price);
    setCell(row, ColLocation, state.RevenueLocation);
    return finishLine(row);
}

// Fills the line from the code search, settling the unit price in order: the class rate, then for
// procedures the RUV rate in its place, then the mark-up. The amount is computed last so that it
// reflects all three.
bool frmCashAssessment::otherRevenueItem(int row)
{
    const QString dept = cell(row, ColDept).trimmed();
    const auto *looked = lookUpOtherRevenue(row);
    if (!looked)
        return false;
    const auto &found = *looked;
    // Checked before any cell is written, so a duplicate leaves the line unchanged.
    if (Check_Code(found.ResultCode)) {
        widgets::notify(QStringLiteral("Can't charge the same service!"), widgets::vbInformation);
        return false;
    }
    setCell(row, ColItem, found.ResultCode);
    setCell(row, ColDescription, found.OtherRevenue);
    const QString letter = otherRevenueClass();
    // Only a single letter from A to H has a rate to read; for any other class this step writes no
    // price.
    if (letter.size() == 1 && letter >= u"A" && letter <= u"H")
        setCell(row, ColUnitPrice, found.rateText(letter));
    setCell(row, ColQty, QStringLiteral("1"));
    QString section = dept;
    if (core::IsProcedureSection(found.ResultCode.trimmed(), section)) {
        const double ruv = core::GetProcedureRUVRate(txtId->text(), found.ResultCode.trimmed());
        // A rate of zero or less does not replace the class rate, so the mark-up then works on the
        // price already in the cell.
        if (ruv > 0)
            setCell(row, ColUnitPrice, text(ruv));
        markUp(row);
    }
    setCell(row, ColAmount,
            text(values::val(cell(row, ColQty)) * values::val(cell(row, ColUnitPrice))));
    return finishLine(row);
}

// Replaces the unit price and leaves the amount alone; the caller has to recompute it afterwards.
void frmCashAssessment::markUp(int row)
{
    setCell(row, ColUnitPrice, text(markedUp(values::val(cell(row, ColUnitPrice)))));
}

bool frmCashAssessment::finishLine(int row, int fromStep)
{
    if (fromStep <= 1)
        setCell(row, ColARCode,
                core::GetARCode(cell(row, ColDept).trimmed(), QStringLiteral("ERM"),
                                QStringLiteral("1")));
    // Copied only once mark-up and rates are settled, because commitUnitPrice treats this cell as
    // the lowest price it accepts.
    if (fromStep <= 2)
        setCell(row, ColPriceBefore, cell(row, ColUnitPrice));
    QString section = cell(row, ColDept).trimmed();
    // All three conditions must hold for a refusal: price zero or less, not a procedure, and
    // amounts hidden. With amounts shown, a line priced at 0 is let through.
    if (values::val(cell(row, ColUnitPrice)) <= 0
        && !core::IsProcedureSection(cell(row, ColItem).trimmed(), section)
        && !core::app().HospitalSettings.IsShowAmount) {
        refuseLine(row,
                   QStringLiteral("Record(s) indicate that the amount of the item is zero! "
                                  "\r\nPlease contact EDP for further assistance."));
        return false;
    }
    return true;
}

// Leaves the row empty with the cursor back on its department. enterCell runs after the move so
// that the price lock and the edit box match the emptied row.
void frmCashAssessment::refuseLine(int row, const QString &message)
{
    widgets::notify(message, widgets::vbCritical);
    clearCells(row, ColNumber, mshflexEntry->cols() - 1);
    txtEntry->clear();
    moveQuietly(row, ColDept);
    enterCell();
}

// Takes the quantity by one of two routes, a PSI reading or a plain number, and then asks the Stat
// question. A refused plain quantity returns before the surcharge is cleared, so the line keeps
// the one it had.
bool frmCashAssessment::commitQuantity()
{
    const int row = mshflexEntry->row();
    const QString typed = txtEntry->text();
    if (cell(row, ColDept).trimmed() == u"OX"
        && widgets::msgBox(QStringLiteral("Is this a PSI Oxygen?"),
                           widgets::vbYesNo | widgets::vbQuestion | widgets::vbDefaultButton2,
                           QStringLiteral("Confirmation"))
            == widgets::vbYes) {
        psiOxygen(row);
    } else {
        // Oxygen taken without a reading is a quantity like any other.
        if (!plainQuantity(row, typed))
            return false;
        if (cell(row, ColDept).trimmed() == u"OX") {
            // Drops the readings of an earlier PSI answer, so the line is not saved as both a
            // plain quantity and a reading.
            setCell(row, ColOxygenMark, QStringLiteral("0"));
            clearCells(row, ColInitialPSI, ColTank);
        }
    }
    // The amount is worked out afresh: a surcharge stands only where the question is answered Yes.
    setCell(row, ColStatSurcharge, QString());
    statSurcharge(row);
    return true;
}

// The surcharge is a percentage of one unit's price and does not grow with the quantity. At a
// price of 200, a rate of 10 and a quantity of 3 it is 20, and the amount becomes 3 x 200 + 20 =
// 620. With the setting off, the amount is left as the quantity step made it.
void frmCashAssessment::statSurcharge(int row)
{
    const core::HospitalSettingValues &settings = core::app().HospitalSettings;
    if (!settings.isstat)
        return;
    const bool stat
        = widgets::msgBox(QStringLiteral("Is it Stat/Holiday?"),
                          widgets::vbYesNo | widgets::vbQuestion | widgets::vbDefaultButton2,
                          QStringLiteral("Confirmation"))
        == widgets::vbYes;
    const double price = values::val(cell(row, ColUnitPrice));
    const double surcharge = stat ? price * settings.CashStatRate / 100 : 0;
    // Kept with the line: a later change of its unit price keeps the surcharge on the new price.
    if (stat)
        setCell(row, ColStatSurcharge, text(surcharge));
    // A PSI line keeps the amount its reading priced; Yes adds one unit's surcharge to it.
    if (cell(row, ColOxygenMark) == u"1") {
        // An amount of 450 from the reading with a surcharge of 20 becomes 495 only if recomputed
        // wrongly; here it is 450 + 20 = 470, with no multiplication by quantity.
        setCell(row, ColAmount, text(values::val(cell(row, ColAmount)) + surcharge));
        return;
    }
    setCell(row, ColAmount, text(values::val(cell(row, ColQty)) * price + surcharge));
}

bool frmCashAssessment::commitUnitPrice()
{
    const int row = mshflexEntry->row();
    const QString typed = txtEntry->text();
    // Oxygen lines accept the entry but ignore the typed price, so price and amount stay as the
    // quantity step left them.
    if (cell(row, ColDept).trimmed() == u"OX")
        return true;
    QString section;
    if (core::IsProcedureSection(cell(row, ColItem).trimmed(), section)
        && core::app().HospitalSettings.IsAllowZeroAmountForORProcedures) {
        const double quantity = values::val(cell(row, ColQty));
        if (!(quantity > 0)) {
            widgets::notify(QStringLiteral("Quantity should be greater than zero(0)!"),
                            widgets::vbInformation);
            return false;
        }
        // For these procedures the typed figure is the line's total, and the unit price is derived
        // from it: 900 typed at a quantity of 3 gives an amount of 900 and a unit price of 300.
        // The quantity check above prevents a division by zero.
        setCell(row, ColAmount, typed);
        setCell(row, ColUnitPrice, text(values::val(typed) / quantity));
        return true;
    }
    const double lookedUp = values::val(cell(row, ColPriceBefore));
    // The looked-up price is a floor, and an equal price passes. With a floor of 100, a quantity
    // of 2 and a surcharge of 10, typing 80 is refused and the line returns to 100 and 210.
    if (lookedUp > values::val(typed)) {
        widgets::notify(QStringLiteral("Unit Price should be greater >= ")
                            + cell(row, ColPriceBefore),
                        widgets::vbInformation);
        setCell(row, ColUnitPrice, cell(row, ColPriceBefore));
        setCell(row, ColAmount,
                text(values::val(cell(row, ColQty)) * lookedUp + keptSurcharge(row)));
        txtEntry->setText(cell(row, ColPriceBefore));
        return false;
    }
    // Typing 120 in the same case gives 2 x 120 + 10 = 250. ColPriceBefore is not touched, so the
    // floor stays the same for later changes.
    setCell(row, ColUnitPrice, typed);
    setCell(row, ColAmount,
            text(values::val(typed) * values::val(cell(row, ColQty)) + keptSurcharge(row)));
    return true;
}

// Returns the sum worked out when the question was answered; it is not rescaled to a new price, so
// 20 stays 20. commitQuantity empties the cell, which then counts as no surcharge.
double frmCashAssessment::keptSurcharge(int row) const
{
    return values::val(cell(row, ColStatSurcharge));
}

} // namespace assessment
