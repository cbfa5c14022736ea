// Enter rules of a clinical assessment line: the department, the item (stock items, doctors,
// the department's services and exam catalogues, pharmacy and central supply by code), the
// quantity (laboratory limits, oxygen by PSI reading, Stat/holiday) and the doctor's fee.
#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmClinicalAssessmentRemarks.h"
#include "charges/charge_row.h"
#include "charges/frmPSIReading.h"
#include "components/code_search.h"
#include "components/drug_item.h"
#include "components/drug_list.h"
#include "components/patient_search.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/patient_classification.h"
#include "core/rates_charges.h"
#include "core/request_checks.h"
#include "core/revenue_lookups.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"

#include <QLineEdit>

namespace assessment {

using namespace charges;
using components::CodeFinderLib::clsCodeSearch;
using components::CodeFinderLib::ExamRates;

namespace {

QString text(double value)
{
    return values::numberText(value);
}

components::DrugListLib::clsListDrugs &drugList()
{
    return core::app().DrugList2.require<components::DrugListLib::clsListDrugs>(
        "drug list component");
}

// The price of the rate letter as plain number text; "" for a letter outside A to H or no price.
QString rateText(const ExamRates &rates, const QString &letter)
{
    const QVariant value = rates.rate(letter);
    return value.isValid() && !value.isNull() ? text(value.toDouble()) : QString();
}

// One department catalogue of the exam road: its code-search kind and how its record reads.
struct Catalogue
{
    const char *dept;
    int kind;
    bool rateBAtFelan; // inpatients at site FELAN pay RateB
    // Gives the result code as a copy, but the rates as a pointer into the search component's own
    // record. The pointer owns nothing and describes the last search only, so read it before the
    // component searches again.
    std::function<std::pair<QString, const ExamRates *>(const clsCodeSearch &)> read;
    std::function<QString(const clsCodeSearch &)> name;
};

// Builds a table entry from two member pointers: which record of the search component this
// department fills, and which field of that record holds the exam's name. Record must carry a
// ResultCode and convert to ExamRates, since its address is handed out as the rates.
template<typename Record>
Catalogue catalogue(const char *dept, int kind, bool rateB, Record clsCodeSearch::*member,
                    QString Record::*name)
{
    return {dept, kind, rateB,
            [member](const clsCodeSearch &search) {
                // Bound by reference on purpose: the pair carries this record's address, and the
                // address of a local copy would dangle once the lambda returned.
                const Record &record = search.*member;
                return std::pair<QString, const ExamRates *> {record.ResultCode, &record};
            },
            [member, name](const clsCodeSearch &search) {
                return (search.*member).*name;
            }};
}

const QList<Catalogue> &catalogues()
{
    using namespace components::CodeFinderLib;
    // Built once, on first use, and constant from then on, so the pointers catalogueOf hands out
    // stay valid. To add a department here is enough to send it down the exam road of
    // otherRevenueItem.
    static const QList<Catalogue> all {
        catalogue("LB", 18, true, &clsCodeSearch::LabExamRecord, &LabExamRecordInfo::LabExam),
        catalogue("XR", 29, true, &clsCodeSearch::XrayExamRecord, &XrayExamRecordInfo::XrayExam),
        catalogue("US", 27, true, &clsCodeSearch::UltrasoundRecord,
                  &UltrasoundRecordInfo::UltraExam),
        catalogue("CT", 14, false, &clsCodeSearch::CTExamRecord, &CTExamRecordInfo::CTExam),
        catalogue("HS", 17, false, &clsCodeSearch::HSExamRecord, &HSExamRecordInfo::HSExam),
        catalogue("NU", 20, false, &clsCodeSearch::NuclearExamRecord,
                  &NuclearExamRecordInfo::NuclearExam),
        catalogue("PT", 23, false, &clsCodeSearch::PTExamRecord, &PTExamRecordInfo::PTExam),
        catalogue("PA", 25, false, &clsCodeSearch::RTSExamRecord, &RTSExamRecordInfo::RTSExam),
    };
    return all;
}

const Catalogue *catalogueOf(const QString &dept)
{
    // The department is compared exactly, so callers trim the cell first. A null result means the
    // department has no exam catalogue; otherRevenueItem relies on that to choose between the exam
    // and pharmacy roads.
    for (const Catalogue &c : catalogues())
        if (dept == QLatin1String(c.dept))
            return &c;
    return nullptr;
}

} // namespace

// --- column 2: the kinds of line -------------------------------------------------------------

bool frmAssessmentClinical::stockItem(int row)
{
    core::AppState &state = core::app();
    // A typed text worth more than 0 is taken as a code and searched directly; an empty box counts
    // as 0 and opens the pick list, whose answer replaces the text. The flag is kept because it
    // also chooses the wording of the "not found" message.
    const bool listed = !(values::val(txtEntry->text()) > 0);
    if (listed)
        txtEntry->setText(drugList().ShowList(txtEntry, false, state.RevenueLocation));
    auto &item = drug();
    const bool found = state.Parameters.InventoryRoomClassRate()
        ? item.SearchDrug(txtEntry->text(), state.RevenueLocation, QVariant(), txtId->text())
        : item.SearchDrug(txtEntry->text(), state.RevenueLocation);
    if (!found) {
        widgets::notify(listed ? QStringLiteral("Code does not exist.")
                               : QStringLiteral("Code does not exist!"));
        return false;
    }
    if (item.Status) {
        widgets::notify(QStringLiteral("Record is inactive. Please check build file of items."),
                        widgets::vbExclamation);
        return false;
    }
    txtEntry->setText(item.DrugCode);
    // The duplicate test uses the code the search returned, not the typed text, and runs before
    // any cell is written. A refusal up to this point therefore leaves the row's cells as they
    // were.
    if (Check_Code(item.DrugCode)) {
        widgets::notify(QStringLiteral("Can't charge the same Medicine/Supply!"));
        return false;
    }
    // Read this setting by its effect: when it is on, an item with a stock of 0 or less is refused
    // here, and commitQuantity caps the quantity at what is on hand. When it is off, neither stock
    // test runs.
    if (state.HospitalSettings.AllowZeroOnHand && item.Invent.StockOnHand <= 0) {
        widgets::notify(
            item.DrugName
                + QStringLiteral(" has no stocks left. The system can't process the specified "
                                 "item."),
            widgets::vbCritical);
        mshflexEntry->update();
        return false;
    }
    setCell(row, ColItem, item.DrugCode);
    setCell(row, ColDescription,
            state.NursingSettings.AppendDrugDescCharge
                ? item.DrugName + QLatin1Char(' ') + item.Description
                : item.DrugName);
    // A selling price's text is empty only when the item has none; a package's rate is not one.
    QString price;
    // Records whether the price came from the item's own selling prices. It decides the refusal at
    // the end: an empty selling price is reported as a missing price, while an empty package rate
    // is reported as a zero amount.
    bool selling = true;
    const QString idNum = txtId->text().trimmed();
    // A code ending in P is priced as a package by the patient's room class, whether in or out.
    // Otherwise an inpatient pays the "in" price, and an outpatient pays the "out" price only with
    // OPD rate type A or when SupplyRateBasePType is on.
    if (cell(row, ColItem).trimmed().endsWith(QLatin1Char('P'))) {
        price = core::GetPackageRate(cell(row, ColItem), state.CurrentPatient.RoomClassID);
        selling = false;
    } else if (!isOutpatient()) {
        price = item.Invent.sellingPriceInText();
    } else if (core::GetOPDRateType(idNum) == u"A" || state.Parameters.SupplyRateBasePType()) {
        price = item.Invent.sellingPriceOutText();
    } else {
        price = item.Invent.sellingPriceInText();
    }
    // Comes after the general choice because it overrides every branch of it, packages included: a
    // PH line at this site takes the "out" price. The flag goes back to true since the price is a
    // selling price again.
    if (cell(row, ColDept) == u"PH" && state.HospitalSettings.SiteCode == u"WIRAN") {
        price = item.Invent.sellingPriceOutText();
        selling = true;
    }
    setCell(row, ColUnitPrice, price);
    setCell(row, ColLocation, state.RevenueLocation);
    setCell(row, ColARCode, QString());
    // The line starts with a quantity of 1, so its amount equals the unit price until
    // commitQuantity works it out again. At a price of 25 the row reads 1 and 25, and a quantity
    // of 4 entered later makes it 100.
    setCell(row, ColQty, QStringLiteral("1"));
    setCell(row, ColAmount,
            text(values::val(cell(row, ColQty)) * values::val(cell(row, ColUnitPrice))));
    // Kept as the last step, since a refusal empties the whole row, including everything written
    // above, and sends the cursor back to the department.
    return priceTest(row, selling && price.isEmpty());
}

bool frmAssessmentClinical::doctorItem(int row)
{
    if (!pickDoctor(row, true))
        return false;
    // A doctor's line starts at 0 and skips priceTest, which would refuse it. The fee is typed
    // later through commitUnitPrice, and rowsReadyToSave stops the save while it is still not
    // above 0.
    setCell(row, ColUnitPrice, QStringLiteral("0"));
    return true;
}

QString frmAssessmentClinical::rateLetter(const QString &dept) const
{
    const core::AppState &state = core::app();
    const QString site = state.HospitalSettings.SiteCode;
    // The order of the tests is the rule: outpatients are settled first, by site alone, so the
    // room class never reaches them. An inpatient's CT or HS line at FELAN takes the room's class
    // even when rating by accommodation is off; an LB line there falls to the general letter.
    if (isOutpatient())
        return site == u"WIRAN" ? QStringLiteral("G") : QStringLiteral("A");
    if (state.Parameters.ClinicalAssessmentRateByAccomodation()
        || (site == u"FELAN" && (dept == u"CT" || dept == u"HS")))
        return core::GetRoomClass(txtRoom->text());
    return state.Parameters.ClinicalAssessmentRate();
}

QString frmAssessmentClinical::otherRevenueClass() const
{
    // Works on the grid's current row, as no row is passed in. The Enter rules below call
    // rateLetter with the department of the row they were given instead.
    return rateLetter(cell(mshflexEntry->row(), ColDept).trimmed());
}

bool frmAssessmentClinical::otherRevenueItem(int row)
{
    const QString dept = cell(row, ColDept).trimmed();
    // Set before the search of kind 21 so that the component holds this line's department, not the
    // one left by an earlier line.
    codeSearch().OtherSectionID = dept;
    const QString letter = rateLetter(dept);
    // The department's services are tried first, and the catalogues or the pharmacy only when that
    // search finds nothing. A service that is found but refused as a duplicate ends the entry
    // here; it does not fall through to the other roads.
    if (codeSearch().SearchListing(txtEntry->text().trimmed(), 21)) {
        if (!serviceItem(row, letter))
            return false;
        return finishLookUp(row);
    }
    if (catalogueOf(dept)) {
        if (!catalogueItem(row, letter))
            return false;
    } else if (dept == u"PH" || dept == u"CS") {
        if (!pharmacyItem(row, dept))
            return false;
    }
    return finishLookUp(row);
}

bool frmAssessmentClinical::serviceItem(int row, const QString &letter)
{
    const auto &service = codeSearch().OtherRevenueRecord;
    txtEntry->setText(service.ResultCode);
    if (Check_Code(service.ResultCode)) {
        widgets::notify(QStringLiteral("Can't charge the same Service!"));
        return false;
    }
    setCell(row, ColItem, service.ResultCode);
    setCell(row, ColDescription, service.OtherRevenue);
    using components::PatientFinderLib::clsPatientSearch;
    if (auto *patients = core::app().PatientSearch.get<clsPatientSearch>())
        patients->Admission.Refresh();
    // A letter outside A to H writes no price: the price test then decides.
    const QString price = rateText(service, letter);
    if (!price.isEmpty())
        setCell(row, ColUnitPrice, price);
    return true;
}

bool frmAssessmentClinical::catalogueItem(int row, const QString &letter)
{
    const QString dept = cell(row, ColDept).trimmed();
    // Dereferenced without a test, so this method may be called only for a department that
    // catalogueOf knows. Its one caller, otherRevenueItem, checks that first.
    const Catalogue &c = *catalogueOf(dept);
    auto &search = codeSearch();
    if (!search.SearchListing(txtEntry->text().trimmed(), c.kind))
        return false;
    // The code is a copy, but the record points into the search component, so every price below
    // must be read before anything starts another search.
    const auto [code, record] = c.read(search);
    txtEntry->setText(code);
    if (Check_Code(code)) {
        widgets::notify(QStringLiteral("Can't charge the same exam!"));
        return false;
    }
    setCell(row, ColDescription, c.name(search));
    setCell(row, ColItem, code);
    const QString price = rateText(*record, letter);
    if (!price.isEmpty())
        setCell(row, ColUnitPrice, price);
    // Applies to LB, XR and US, the entries flagged in the table, and replaces the price of the
    // letter just written. Here an empty RateB is written too; on an LB or US line that leaves no
    // price, and priceTest refuses the line.
    if (c.rateBAtFelan && !isOutpatient() && core::app().HospitalSettings.SiteCode == u"FELAN")
        setCell(row, ColUnitPrice, rateText(*record, QStringLiteral("B")));
    // Asked after the price is final, so the 100 is added on top of whichever rate was chosen,
    // RateB included: 350 becomes 450. The addition goes into the unit price, so it is multiplied
    // by the quantity later.
    if (dept == u"XR"
        && widgets::msgBox(QStringLiteral("Use Portable Machine?"),
                           widgets::vbYesNo | widgets::vbInformation,
                           QStringLiteral("Confirmation"))
            == widgets::vbYes)
        setCell(row, ColUnitPrice, text(values::val(cell(row, ColUnitPrice)) + 100));
    return true;
}

bool frmAssessmentClinical::pharmacyItem(int row, const QString &dept)
{
    auto &item = drug();
    bool found = false;
    // A PH code is searched as typed, with no list and no location. The other department that
    // comes here, CS, always gets the pick list, even when a code was typed, and is searched
    // within one fixed location.
    if (dept == u"PH") {
        found = item.SearchDrug(txtEntry->text());
    } else {
        QString supplies = QStringLiteral("21");
        txtEntry->setText(drugList().ShowList(txtEntry, false, supplies));
        found = item.SearchDrug(txtEntry->text(), supplies);
    }
    if (!found) {
        widgets::notify(dept == u"PH" ? QStringLiteral("Code does not exist.")
                                      : QStringLiteral("Code does not exist!"));
        return false;
    }
    if (item.Status) {
        widgets::notify(QStringLiteral("Record is inactive. Please check build file of items."),
                        widgets::vbExclamation);
        return false;
    }
    txtEntry->setText(item.DrugCode);
    if (Check_Code(item.DrugCode)) {
        widgets::notify(QStringLiteral("Can't charge the same item!"));
        return false;
    }
    setCell(row, ColDescription, item.DrugName);
    setCell(row, ColItem, item.DrugCode);
    // Only an empty price is refused at once by the return below. A price of 0 still has a text,
    // so it passes here and is caught by the price test at the end of finishLookUp, after the
    // remark has been asked.
    setCell(row, ColUnitPrice, item.Invent.sellingPriceInText());
    // Named at once: no remark is asked for an item that cannot be assessed.
    return !cell(row, ColUnitPrice).isEmpty() || priceTest(row, true);
}

bool frmAssessmentClinical::finishLookUp(int row)
{
    setCell(row, ColARCode, QString());
    setCell(row, ColQty, QStringLiteral("1"));
    setCell(row, ColAmount,
            text(values::val(cell(row, ColQty)) * values::val(cell(row, ColUnitPrice))));
    const QString dept = cell(row, ColDept).trimmed();
    // The dialog returns nothing here; its answers are read from the shared AssessmentSpecimenID
    // and AssessmentRemarks. Copy them into the row before another line opens the dialog, as the
    // row's cells are what the save reads.
    frmClinicalAssessmentRemarks::ask(cell(row, ColItem).trimmed(), dept);
    const core::AppState &state = core::app();
    if (dept == u"LB" && state.AssessmentSpecimenID.isEmpty()) {
        // The dialog was left without a specimen it could offer: no laboratory line without one.
        clearLine(row, ColItem);
        txtEntry->clear();
        return false;
    }
    setCell(row, ColSpecimen, state.AssessmentSpecimenID);
    setCell(row, ColRemark, state.AssessmentRemarks);
    return priceTest(row);
}

bool frmAssessmentClinical::priceTest(int row, bool missing)
{
    // The missing flag outranks the cell, so a line reported as having no selling price is refused
    // without looking at its price.
    if (!missing && values::val(cell(row, ColUnitPrice)) > 0) {
        // Gives back the number taken by an earlier refusal, but only to the same row and only if
        // it has none now. Row 3 refused twice and then filled gets its 3 back.
        if (row == m_emptiedRow && cell(row, ColNumber).isEmpty())
            setCell(row, ColNumber, m_emptiedNumber);
        return true;
    }
    // On a second refusal in a row the number cell is already empty. Without this test the empty
    // text would overwrite the remembered number, and the row would stand unnumbered once filled.
    if (!cell(row, ColNumber).isEmpty()) {
        m_emptiedRow = row;
        m_emptiedNumber = cell(row, ColNumber);
    }
    if (missing)
        components::DrugItemLib::refuseMissingUnitPrice();
    else
        widgets::notify(
            QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! \r\n"
                           "Please contact EDP for further assistance."),
            widgets::vbCritical);
    clearLine(row, ColNumber);
    txtEntry->clear();
    // The entry restarts at the department because clearing from the number on has emptied that as
    // well. enterCell follows explicitly to set up editing on the cell just moved to.
    moveQuietly(row, ColDept);
    enterCell();
    return false;
}

// --- column 4 ----------------------------------------------------------------------------------

// The box comes back on the quantity, as in the other entry windows: hidden, it left the
// keyboard to whatever control took it, and the nurse's correction went there.
bool frmAssessmentClinical::refuseTypedQuantity(const QString &message)
{
    widgets::notify(message);
    return enterQuantityAgain();
}

bool frmAssessmentClinical::commitQuantity()
{
    const int row = mshflexEntry->row();
    const QString dept = cell(row, ColDept).trimmed();
    const QString typed = txtEntry->text();
    // Oxygen is settled first because a PSI reading writes quantity, amount and surcharge itself.
    // When the answer is No, the call returns false and the typed quantity goes through the tests
    // of the else branch like any other department's.
    if (dept == u"OX" && psiOrTypedOxygen(row))
        return true; // read from the PSI dialog, Stat step included
    if (dept == u"LB") {
        // The limit belongs to the exam in this row and is itself allowed: with a limit of 3,
        // quantities 1 to 3 pass and 4 is refused. The range is tested before the digits, so 1.5
        // passes the range and is then refused as not whole.
        const double limit = core::GetLabExamMaxQty(cell(row, ColItem));
        const double quantity = values::val(typed);
        if (!(quantity > 0) || quantity > limit)
            return refuseTypedQuantity(QStringLiteral("Quantity should be > 0 and <=  ")
                                       + text(limit) + QLatin1Char('!'));
        if (!core::IsAllDigits(typed))
            return refuseTypedQuantity(
                QStringLiteral("You are only allowed to enter whole number for quantity."));
    } else {
        if (!(values::val(typed) > 0))
            return refuseTypedQuantity(QStringLiteral("Quantity should be greater than zero(0)!"));
        if (!core::IsAllDigits(typed))
            return refuseTypedQuantity(
                QStringLiteral("You are only allowed to enter whole number for quantity."));
        // Stock is checked only for departments that have a revenue location, and only with the
        // setting on. Taking exactly what is left is allowed: with 5 on hand, 5 passes and 6
        // empties the quantity and amount and reopens the cell.
        if (core::GetRevenueLocation(dept) && core::app().HospitalSettings.AllowZeroOnHand) {
            // The row's own item, not whichever item the component found last.
            const auto onHand = core::GetDrugOnHand(cell(row, ColLocation).trimmed(),
                                                    cell(row, ColItem).trimmed());
            if (values::val(typed) > onHand) {
                widgets::notify(components::DrugItemLib::stockNotEnoughText(onHand));
                setCell(row, ColQty, QString());
                setCell(row, ColAmount, QString()); // no amount stands without its quantity
                txtEntry->clear();
                txtEntry->hide();
                moveQuietly(row, ColQty);
                enterCell();
                return false;
            }
        }
    }
    // Writes the plain amount, which stands if no Stat question is asked. The quantity must be in
    // its cell before statSurcharge runs, because that method reads it from there and not from the
    // entry box.
    setCell(row, ColAmount, text(values::val(typed) * values::val(cell(row, ColUnitPrice))));
    setCell(row, ColQty, typed);
    // The amount is worked out afresh: a surcharge stands only where the question is answered Yes.
    setCell(row, ColStatSurcharge, QString());
    statSurcharge(row);
    return true;
}

// The oxygen road: true when the line was read from PSI readings (done here), false when the
// typed quantity goes through the plain tests.
bool frmAssessmentClinical::psiOrTypedOxygen(int row)
{
    core::AppState &state = core::app();
    const bool psi
        = widgets::msgBox(QStringLiteral("Is this a PSI Oxygen?"),
                          widgets::vbYesNo | widgets::vbQuestion | widgets::vbDefaultButton2,
                          QStringLiteral("Confirmation"))
        == widgets::vbYes;
    // Cleared whatever the answer, so a line changed from PSI to typed oxygen, or read a second
    // time, carries no readings from before. The save stores these cells and the mark with the
    // line.
    for (int c : {ColInitialPSI, ColLastPSI, ColTank})
        setCell(row, c, QString());
    setCell(row, ColOxygenMark, psi ? QStringLiteral("1") : QStringLiteral("0"));
    if (!psi)
        return false;
    setCell(row, ColStatSurcharge, QString());
    state.PSIConsumedQty = 0;
    const int consumed
        = frmPSIReading::ask(cell(row, ColItem), cell(row, ColDescription), mshflexEntry, row);
    const double price = values::val(cell(row, ColUnitPrice));
    setCell(row, ColQty, consumed > 0 ? QLatin1Char(' ') + QString::number(consumed) : QString());
    // Below 100 the full unit price is charged; from 100 on the price is per 100 consumed. At a
    // unit price of 800, a reading of 60 costs 800, 100 costs 800 and 150 costs 1200.
    setCell(row, ColAmount,
            consumed < 100 ? cell(row, ColUnitPrice) : text(price * consumed / 100));
    if (state.HospitalSettings.isstat) {
        // The PSI amount stays; Stat adds one unit's surcharge to it.
        if (widgets::msgBox(QStringLiteral("Is it Stat/Holiday?"),
                            widgets::vbYesNo | widgets::vbQuestion | widgets::vbDefaultButton2,
                            QStringLiteral("Confirmation"))
            == widgets::vbYes) {
            state.StatHolidayAnswer = QStringLiteral("Y");
            // One unit's surcharge, whatever was consumed. With a price of 800, a rate of 10
            // percent and 150 consumed, the surcharge is 80 and the amount goes from 1200 to 1280.
            const double surcharge = price * state.HospitalSettings.CashStatRate / 100;
            setCell(row, ColAmount, text(values::val(cell(row, ColAmount)) + surcharge));
            setCell(row, ColStatSurcharge, text(surcharge));
        } else {
            state.StatHolidayAnswer = QStringLiteral("N");
        }
    }
    return true;
}

void frmAssessmentClinical::statSurcharge(int row)
{
    core::AppState &state = core::app();
    // With Stat charging off no question is asked, and the line keeps the plain amount and the
    // empty surcharge that commitQuantity has just written.
    if (!state.HospitalSettings.isstat)
        return;
    const double q = values::val(cell(row, ColQty));
    const double p = values::val(cell(row, ColUnitPrice));
    if (widgets::msgBox(QStringLiteral("Is it Stat/Holiday?"),
                        widgets::vbYesNo | widgets::vbQuestion | widgets::vbDefaultButton2,
                        QStringLiteral("Confirmation"))
        == widgets::vbYes) {
        state.StatHolidayAnswer = QStringLiteral("Y");
        // The percentage is taken per unit and then multiplied by the quantity: 3 at 200 with a
        // rate of 10 percent gives 60, so the amount is 660. Answered No, the same line is 600.
        const double surcharge = q * (p * state.HospitalSettings.CashStatRate / 100);
        setCell(row, ColAmount, text(q * p + surcharge));
        // Kept with the line: a later unit price of this line takes the surcharge again.
        setCell(row, ColStatSurcharge, text(surcharge));
    } else {
        state.StatHolidayAnswer = QStringLiteral("N");
        setCell(row, ColAmount, text(q * p));
    }
}

// --- column 5 ----------------------------------------------------------------------------------

bool frmAssessmentClinical::commitUnitPrice()
{
    const int row = mshflexEntry->row();
    // The PSI mark is the row's own: only an oxygen row keeps its price out of reach here.
    if (cell(row, ColDept).trimmed() == u"OX" || cell(row, ColOxygenMark).trimmed() == u"1")
        return true;
    const QString typed = txtEntry->text();
    const double p = values::val(typed);
    if (!(p > 0)) {
        widgets::notify(QStringLiteral("Unit price should be greater than zero(0)!"));
        return false;
    }
    setCell(row, ColUnitPrice, typed);
    const double q = values::val(cell(row, ColQty));
    // The line's own answer, not the last one given on any line: a line answered Yes keeps its
    // surcharge on the new price, one answered No (or never asked) takes none.
    if (cell(row, ColStatSurcharge).isEmpty()) {
        setCell(row, ColAmount, text(p * q));
        return true;
    }
    // Worked out afresh from the new price and the row's quantity, never added to the old amount,
    // so repeated price changes do not pile up surcharges. 3 at a new price of 250 with 10 percent
    // gives 75, and the amount is 825.
    const double surcharge = q * (p * core::app().HospitalSettings.CashStatRate / 100);
    setCell(row, ColAmount, text(q * p + surcharge));
    setCell(row, ColStatSurcharge, text(surcharge));
    return true;
}

} // namespace assessment
