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

using values::numberText;
using values::val;

bool frmCharge::commitQuantity()
{
    const int row = mshflexEntry->row();
    const QString typed = txtEntry->text();
    const bool oxygen = cell(row, ColDept).trimmed() == u"OX";
    if (!(oxygen ? oxygenQuantity(row, typed) : plainQuantity(row, typed)))
        return false;
    // The amount was computed afresh: a surcharge stands only where the question is answered Yes.
    setCell(row, ColStatSurcharge, QString());
    if (core::app().HospitalSettings.isstat && !statSurcharge(row))
        return false;
    if (m_doctorMeals && cell(row, ColDept) == u"DR")
        doctorsMeal(row);
    AddMealAmount(row);
    return true;
}

bool frmCharge::statSurcharge(int row)
{
    const bool stat = askConfirmation(QStringLiteral("Is it Stat/Holiday?"));
    const double rate = core::app().HospitalSettings.CashStatRate;
    // A PSI oxygen line keeps the amount its reading priced; Yes adds one unit's surcharge.
    if (cell(row, ColOxygenMark) == u"1") {
        if (stat) {
            const double surcharge = val(numberText(val(cell(row, ColUnitPrice)) * rate / 100));
            setCell(row, ColAmount, numberText(val(cell(row, ColAmount)) + surcharge));
            setCell(row, ColStatSurcharge, numberText(surcharge));
        }
        return true;
    }
    const std::optional<double> quantity = readNumber(cell(row, ColQty));
    if (!quantity)
        return false;
    const std::optional<double> price = readUnitPrice(row);
    if (!price)
        return false;
    const double surcharge = stat ? val(numberText(*price * rate / 100)) : 0;
    setCell(row, ColAmount, numberText(*quantity * *price + surcharge));
    // Kept with the line: a later change of its unit price keeps the surcharge on the new price.
    if (stat)
        setCell(row, ColStatSurcharge, numberText(surcharge));
    return true;
}

double frmCharge::keptSurcharge(int row) const
{
    return val(cell(row, ColStatSurcharge));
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
    if (!oxygenRow && !unitPriceStep(row, typed))
        return false;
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
    const std::optional<QString> supervisor = core::frmSupervisorAccessCode::ask();
    const double quantity = values::toNumber(cell(row, ColQty)).value_or(val(cell(row, ColQty)));
    if (supervisor) {
        setCell(row, ColOxygenMark, *supervisor);
        setCell(row, ColUnitPrice, numberText(val(typed)));
        setCell(row, ColAmount, numberText(val(typed) * quantity + keptSurcharge(row)));
        return true;
    }
    const QString before = cell(row, ColPriceBefore);
    setCell(row, ColUnitPrice, before);
    txtEntry->setText(before);
    setCell(row, ColAmount, numberText(val(before) * quantity + keptSurcharge(row)));
    return false;
}

} // namespace charges
