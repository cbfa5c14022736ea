// Post Charges: Enter in the quantity and unit-price columns: the amount, the oxygen road with
// its PSI reading, the Stat/holiday surcharge, the doctors' meal and the supervisor's approval
// of a changed unit price.
#include "charges/frmCharge.h"
#include "charges/frmMeals.h"
#include "charges/frmPSIReading.h"
#include "core/app_state.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/revenue_lookups.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"

namespace charges {

namespace {

using values::numberText;
using values::val;

void notify(const QString &text)
{
    widgets::msgBox(text, widgets::vbInformation, QStringLiteral("Notification"));
}

// The full reading of a cell; a text that is no number is refused with the box and gives no
// value, so nothing is computed from it.
std::optional<double> fullReading(const QString &text)
{
    const std::optional<double> value = values::toNumber(text);
    if (!value)
        notify(QStringLiteral("Please enter a valid number."));
    return value;
}

bool askYesNo(const QString &question)
{
    return widgets::msgBox(question,
                           widgets::vbYesNo | widgets::vbQuestion | widgets::vbDefaultButton2,
                           QStringLiteral("Confirmation"))
        == widgets::vbYes;
}

} // namespace

bool frmCharge::commitQuantity()
{
    const int row = mshflexEntry->row();
    const QString typed = txtEntry->text();
    const bool oxygen = cell(row, ColDept).trimmed() == u"OX";
    if (!(oxygen ? oxygenQuantity(row, typed) : plainQuantity(row, typed)))
        return false;
    if (core::app().HospitalSettings.isstat && !statSurcharge(row))
        return false;
    if (m_doctorMeals && cell(row, ColDept) == u"DR")
        doctorsMeal(row);
    AddMealAmount(row);
    return true;
}

bool frmCharge::refuseQuantity(const QString &text)
{
    notify(text);
    txtEntry->clear();
    txtEntry->hide();
    mshflexEntry->setCol(ColQty);
    enterCell();
    return false;
}

bool frmCharge::plainQuantity(int row, const QString &typed)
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
        if (val(typed) > onHand) {
            setCell(row, ColQty, QString());
            return refuseQuantity(QStringLiteral("Stock is not enough for the quantity entered. "
                                                 "Remaining stock is: ")
                                  + QString::number(onHand));
        }
    }
    const std::optional<double> price = fullReading(cell(row, ColUnitPrice));
    if (!price)
        return false;
    setCell(row, ColAmount, numberText(val(typed) * *price));
    setCell(row, ColQty, typed);
    return true;
}

bool frmCharge::oxygenQuantity(int row, const QString &typed)
{
    if (askYesNo(QStringLiteral("Is this a PSI Oxygen?"))) {
        psiOxygen(row);
        return true;
    }
    // Plain oxygen is charged by the quantity as typed; both texts must be numbers.
    if (!values::toNumber(typed) || !values::toNumber(cell(row, ColUnitPrice))) {
        notify(QStringLiteral("Please enter a valid number."));
        return false;
    }
    setCell(row, ColOxygenMark, QStringLiteral("0"));
    clearCells(row, ColInitialPSI, ColTank);
    setCell(row, ColAmount, numberText(val(typed) * *values::toNumber(cell(row, ColUnitPrice))));
    setCell(row, ColQty, typed);
    return true;
}

void frmCharge::psiOxygen(int row)
{
    core::app().PSIConsumedQty = 0;
    setCell(row, ColOxygenMark, QStringLiteral("1"));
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
        setCell(row, ColAmount, numberText(price * consumed / 100));
    }
}

bool frmCharge::statSurcharge(int row)
{
    const bool stat = askYesNo(QStringLiteral("Is it Stat/Holiday?"));
    const double rate = core::app().HospitalSettings.CashStatRate;
    // A PSI oxygen line keeps the amount its reading priced; Yes adds one unit's surcharge.
    if (cell(row, ColOxygenMark) == u"1") {
        if (stat) {
            const double surcharge = val(numberText(val(cell(row, ColUnitPrice)) * rate / 100));
            setCell(row, ColAmount, numberText(val(cell(row, ColAmount)) + surcharge));
        }
        return true;
    }
    const std::optional<double> quantity = fullReading(cell(row, ColQty));
    if (!quantity)
        return false;
    const std::optional<double> price = fullReading(cell(row, ColUnitPrice));
    if (!price)
        return false;
    const double surcharge = stat ? val(numberText(*price * rate / 100)) : 0;
    setCell(row, ColAmount, numberText(*quantity * *price + surcharge));
    return true;
}

void frmCharge::doctorsMeal(int row)
{
    const QString meal = cell(row, ColMeal);
    const double preset = meal.isEmpty() ? 0 : values::toNumber(meal).value_or(val(meal));
    if (const auto answer
        = frmMeals::ask(cell(row, ColDescription), cell(row, ColMealRemarks), preset)) {
        setMealAmount(answer->amount);
        setMealRemarks(answer->remarks);
    }
    setCell(row, ColMeal, numberText(m_mealAmount));
    setCell(row, ColMealRemarks, m_mealRemarks);
}

bool frmCharge::commitUnitPrice()
{
    const int row = mshflexEntry->row();
    const QString typed = txtEntry->text();
    const QString dept = cell(row, ColDept).trimmed();
    // Only the oxygen rows themselves keep their priced amount.
    const bool oxygenRow = dept == u"OX" || cell(row, ColOxygenMark).trimmed() == u"1";
    const auto &settings = core::app().HospitalSettings;
    if (!oxygenRow) {
        QString section;
        if (settings.IsAllowZeroAmountForORProcedures
            && core::IsProcedureSection(cell(row, ColItem).trimmed(), section)) {
            const double quantity = val(cell(row, ColQty));
            if (quantity == 0) {
                notify(QStringLiteral("Please enter a valid number."));
                return false;
            }
            setCell(row, ColAmount, numberText(val(typed)));
            setCell(row, ColUnitPrice, numberText(val(typed) / quantity));
        } else {
            QString plain = typed;
            plain.remove(QLatin1Char(','));
            const double price = val(plain);
            const std::optional<double> before = fullReading(cell(row, ColPriceBefore));
            if (!before)
                return false;
            if (*before > price) {
                widgets::msgBox(QStringLiteral("Unit Price should be greater >= ")
                                + cell(row, ColPriceBefore));
                setCell(row, ColUnitPrice, cell(row, ColPriceBefore));
                txtEntry->setText(cell(row, ColPriceBefore));
                return false;
            }
            setCell(row, ColUnitPrice, numberText(price));
            setCell(row, ColAmount,
                    numberText(val(cell(row, ColQty)) * val(cell(row, ColUnitPrice))));
        }
    }
    const bool feeLine = dept == u"SN" || dept == u"MD";
    if (core::app().Parameters.SupervisorEditAmountPostCharge() && settings.isAllowEditAmount
        && (!feeLine || core::IsRevenueDRCRP(cell(row, ColDept)))
        && cell(row, ColOxygenMark).trimmed().isEmpty()
        && val(cell(row, ColPriceBefore)) != val(typed))
        return supervisorApproval(row, typed);
    return true;
}

bool frmCharge::supervisorApproval(int row, const QString &typed)
{
    widgets::instance<core::frmSupervisorAccessCode>().showModal();
    const QString supervisor = core::app().SupervisorUserID;
    const double quantity = values::toNumber(cell(row, ColQty)).value_or(val(cell(row, ColQty)));
    if (!supervisor.isEmpty()) {
        setCell(row, ColOxygenMark, supervisor);
        setCell(row, ColUnitPrice, numberText(val(typed)));
        setCell(row, ColAmount, numberText(val(typed) * quantity));
        return true;
    }
    const QString before = cell(row, ColPriceBefore);
    setCell(row, ColUnitPrice, before);
    txtEntry->setText(before);
    setCell(row, ColAmount, numberText(val(before) * quantity));
    return false;
}

} // namespace charges
