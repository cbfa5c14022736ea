// Post Charges: Enter in the item-code column of a department without a stock location. Doctors'
// fees come from the doctor's fee list or rate; procedures and services of the department's
// section are priced by the patient's rate class, HMO and emergency rules, the procedure rate, a
// mark-up and the international rate, in that order.
#include "charges/frmCharge.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmMarkUp.h"
#include "components/code_search.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/patient_classification.h"
#include "core/rates_charges.h"
#include "core/request_checks.h"
#include "core/revenue_lookups.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"

namespace charges {

namespace {

using components::CodeFinderLib::clsCodeSearch;

clsCodeSearch &codeSearch()
{
    auto *search = core::app().CodeSearch.get<clsCodeSearch>();
    if (!search)
        throw data::DbError(QStringLiteral("The code search component is not available."));
    return *search;
}

QString text(double value)
{
    return values::numberText(value);
}

} // namespace

bool frmCharge::feeRoad(int row)
{
    const QString dept = cell(row, ColDept);
    if (dept == u"SN" || dept == u"MD" || core::IsRevenueDRCRP(dept))
        return doctorRoad(row);
    return otherRevenueRoad(row);
}

bool frmCharge::doctorRoad(int row)
{
    clsCodeSearch &search = codeSearch();
    if (!search.SearchListing(txtEntry->text(), 1))
        return false;
    const auto &doctor = search.DoctorRecord;
    txtEntry->setText(doctor.ResultCode);
    setCell(row, ColItem, doctor.ResultCode);
    setCell(row, ColDescription,
            doctor.Lastname.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    setCell(row, ColQty, QStringLiteral("1"));
    if (core::app().HospitalSettings.IsShowAmount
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

bool frmCharge::doctorFee(int row)
{
    frmDoctorsFee &list = widgets::instance<frmDoctorsFee>();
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

void frmCharge::refuseFeeRow(int row)
{
    clearCells(row, ColDept, mshflexEntry->cols() - 1);
    txtEntry->clear();
    moveQuietly(row, ColDept);
    enterCell();
}

bool frmCharge::otherRevenueRoad(int row)
{
    const QString dept = cell(row, ColDept).trimmed();
    clsCodeSearch &search = codeSearch();
    search.OtherSectionID = dept;
    if (!search.SearchListing(txtEntry->text().trimmed(), 21))
        return false;
    const QString code = search.OtherRevenueRecord.ResultCode;
    txtEntry->setText(code);
    if (core::IsRepeatChargeDeclined(m_admission.IDNum.trimmed(), code, dept))
        return false;
    if (Check_Code(code)) {
        widgets::msgBox(QStringLiteral("Can't charge the same service."), widgets::vbInformation,
                        QStringLiteral("Notification"));
        return false;
    }
    setCell(row, ColItem, code);
    setCell(row, ColDescription, search.OtherRevenueRecord.OtherRevenue);
    if (cell(row, ColQty).isEmpty())
        setCell(row, ColQty, QStringLiteral("1"));
    // The price of an item picked before never stands for this one.
    setCell(row, ColUnitPrice, QString());
    setCell(row, ColAmount, QString());
    setCell(row, ColPriceBefore, QString());
    if (cell(row, ColDept) == u"DR")
        setCell(row, ColORSection, core::GetORSection(cell(row, ColItem)));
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

QString frmCharge::otherRevenueClass() const
{
    const core::AppState &state = core::app();
    const QString idNum = m_admission.IDNum;
    QString rateClass;
    if (state.HospitalSettings.SiteCode == u"TOVA") {
        if (IsHMOPatient(idNum))
            rateClass = QStringLiteral("H");
    } else {
        rateClass = core::GetRateClass(idNum, m_admission.PatientType, m_admission.Room);
    }
    if (state.Parameters.EnableDRHMORate() && core::IsHMOClassP(idNum))
        rateClass = QStringLiteral("H");
    if (state.Parameters.RateIforER() && core::IsERPatient(idNum))
        rateClass = QStringLiteral("I");
    return rateClass;
}

bool frmCharge::priceByClass(int row, const QString &rateClass)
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
    if (rateClass.size() == 1 && letters.contains(rateClass)) {
        setCell(row, ColUnitPrice, item.rateText(rateClass));
        return true;
    }
    widgets::msgBox(QStringLiteral("No rate set for room class ") + rateClass + QLatin1Char('.'),
                    widgets::vbInformation, QStringLiteral("Notification"));
    return true;
}

void frmCharge::procedureRate(int row)
{
    QString section = cell(row, ColDept).trimmed();
    if (!core::IsProcedureSection(cell(row, ColItem).trimmed(), section))
        return;
    const double rate
        = core::GetProcedureRUVRate(m_admission.IDNum.trimmed(), cell(row, ColItem).trimmed());
    if (rate > 0)
        setCell(row, ColUnitPrice, text(rate));
}

void frmCharge::markUp(int row)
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
    setCell(row, ColUnitPrice, text(price * markup.value));
    setCell(row, ColMeal, text((markup.value - 1) * 100).trimmed());
}

} // namespace charges
