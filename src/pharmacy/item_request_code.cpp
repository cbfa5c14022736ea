// Enter in the item code column: find the item (generic, code or pick list), refuse what may not
// be requested now, fill the row by its route, price it and check its stock.
#include "components/drug_item.h"
#include "components/drug_list.h"
#include "core/app_state.h"
#include "core/frmMessage.h"
#include "core/patient_classification.h"
#include "core/request_checks.h"
#include "core/revenue_lookups.h"
#include "pharmacy/item_request_entry.h"
#include "pharmacy/pharmacy_hooks.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"

#include <QLabel>
#include <QPushButton>

namespace pharmacy {

using components::DrugItemLib::clsDrug;
using components::DrugItemLib::DrugRecord;

namespace {

// Turns the text of the code box into a filled, priced and checked request row. enterCode drives
// the steps in a fixed order: findItem settles the route and loads the shared drug record, the
// request and formulary checks may refuse, then fillRow, priceRow and stockRefuses work from that
// same record and from the code left in the box. The route says whether the row is a generic or an
// item and whether it was typed or picked, and it decides which later steps apply. Most refusals
// delete the row, and every refusal makes enterCode return false.
DrugRecord &drug()
{
    auto &component = core::app().DrugItem.require<clsDrug>("drug item component");
    return component.Drug;
}

QString admission()
{
    return patientWorkspace().header(HeaderBox::Id);
}

} // namespace

// Removes the row the grid stands on. Callers return false straight after, since the row they were
// working on is gone.
void ItemRequestEntry::deleteAndStop()
{
    DeleteRow(mshflexEntry->row());
}

bool ItemRequestEntry::enterCode()
{
    const int row = mshflexEntry->row();
    // The policy's open-row code skips the search, the checks and the pricing, and is accepted
    // with an emptied box.
    if (!m_policy.openRowCode.isEmpty() && txtEntry->text().trimmed() == m_policy.openRowCode) {
        txtEntry->clear();
        return true;
    }
    // For any other code the description becomes read-only. Both places are written because the
    // engine's table holds a copy of ExemptCols made at load.
    ExemptCols[1] = col(Role::Description);
    tables().readOnly[1] = ExemptCols[1];
    if (m_policy.typedCodeKept && cell(row, Role::Code).isEmpty())
        setCell(row, Role::Code, txtEntry->text());
    // Only a text worth more than zero counts as typed; a 0, for instance, opens the pick list.
    // The opposite of this flag goes to findItem, where it selects the route and the messages.
    const bool typed = values::val(txtEntry->text()) > 0;
    if (!typed) {
        QString picked;
        const core::AppState &s = core::app();
        if (m_policy.supplyPickList) {
            QString itemClass = m_policy.itemClass;
            if (auto *list = s.DrugList2.get<components::DrugListLib::clsListDrugs>())
                picked = list->ShowList(txtEntry, false, itemClass);
        } else if (auto *generic = s.DrugList.get<components::GenericListLib::clsListGeneric>()) {
            picked = generic->ShowList(txtEntry, false);
        } else if (auto *list = s.DrugList.get<components::DrugListLib::clsListDrugs>()) {
            QString itemClass = m_policy.itemClass;
            picked = list->ShowList(txtEntry, false, itemClass);
        }
        txtEntry->setText(picked);
        // A list closed without a choice ends here, before any check that could delete the row.
        if (txtEntry->text().isEmpty())
            return false;
    }
    Route route = Route::I2;
    if (!findItem(!typed, route))
        return false;
    if (requestChecksRefuse()) {
        deleteAndStop();
        return false;
    }
    // Unlike the checks above, a formulary refusal leaves the row in the grid and the code in the
    // box.
    if (formularyRefuses())
        return false;
    // A new item replaces everything the row said about the one before.
    if (m_policy.clearRowOnNewCode)
        for (int c = col(Role::Description); c < mshflexEntry->cols(); ++c)
            mshflexEntry->setTextMatrix(row, c, QString());
    // Filling comes before pricing because priceRow multiplies by the quantity fillRow may just
    // have set. Generic rows get their zero price in fillRow and skip priceRow.
    fillRow(row, route);
    if (route != Route::G1 && route != Route::G2 && !priceRow(row)) {
        deleteAndStop();
        return false;
    }
    // G2 and I3 go through with neither stock check nor alert. G1 enters for the alert only, as
    // stockRefuses lets generics pass at once.
    if (route == Route::G1 || route == Route::I1 || route == Route::I2 || route == Route::I4) {
        if (stockRefuses(route)) {
            deleteAndStop();
            return false;
        }
        if (m_policy.itemAlert && core::app().HospitalSettings.HighAlert)
            ShowItemAlert();
    }
    return true;
}

bool ItemRequestEntry::findItem(bool picked, Route &route)
{
    const core::AppState &s = core::app();
    DrugRecord &item = drug();
    const bool byGeneric = m_policy.medicineChecks && s.HospitalSettings.Bygeneric;
    // The generic search has the first say; a text it does not know falls through to the item
    // search below. A generic returns here, before the status and duplicate checks.
    if (byGeneric && item.Generic.Search(txtEntry->text())) {
        route = picked ? Route::G2 : Route::G1;
        return true;
    }
    // With byGeneric on, a typed code takes I1 and a picked one I3; with it off they take I2 and
    // I4. The route is set before the search because the messages below depend on it.
    route = byGeneric ? (picked ? Route::I3 : Route::I1) : (picked ? Route::I4 : Route::I2);
    QString itemClass = m_policy.itemClass;
    const bool found = s.Parameters.InventoryRoomClassRate()
        ? item.SearchDrug(txtEntry->text(), itemClass, QVariant(), admission())
        : item.SearchDrug(txtEntry->text(), itemClass);
    if (!found) {
        widgets::notify(route == Route::I1 ? QStringLiteral("Code does not exist.")
                                           : QStringLiteral("Code does not exist!"),
                        widgets::vbInformation);
        return false;
    }
    if (item.Status) {
        widgets::notify(picked ? m_policy.inactivePickedText : m_policy.inactiveText,
                        widgets::vbExclamation);
        // An inactive item costs the row its place, unless it came by I4 and the policy keeps such
        // rows. The answer is false either way.
        if (route != Route::I4 || !m_policy.keepRowOnInactivePick)
            deleteAndStop();
        return false;
    }
    // The box takes the record's own code before the duplicate check, so that check and the later
    // steps that read the box all work with the same code.
    txtEntry->setText(item.DrugCode);
    if (Check_Code(txtEntry->text())) {
        widgets::notify(picked && !m_policy.duplicatePickedText.isEmpty()
                            ? m_policy.duplicatePickedText
                            : m_policy.duplicateText,
                        widgets::vbInformation);
        deleteAndStop();
        return false;
    }
    return true;
}

// Stops at the first check that refuses. CheckUnusedMedicines comes last, so its database
// procedure does not run for a request already declined.
bool ItemRequestEntry::requestChecksRefuse()
{
    const QString id = admission();
    const QString code = txtEntry->text();
    if (core::CheckExamStatus(id, code, m_policy.department))
        return true;
    if (core::IsRepeatRequestDeclined(id, code, m_policy.department))
        return true;
    return m_policy.medicineChecks && CheckUnusedMedicines(code);
}

bool ItemRequestEntry::formularyRefuses()
{
    const core::AppState &s = core::app();
    if (!m_policy.medicineChecks || !s.Parameters.CheckPNF() || txtEntry->text().isEmpty())
        return false;
    // The question below arises only for an item off the list and an eligible patient; a listed
    // item or an ineligible patient passes without a message.
    if (core::IsPNF(txtEntry->text()) || !core::IsPHICEligible(admission()))
        return false;
    if (s.Parameters.NoPNFByPass()) {
        widgets::notify(QStringLiteral("Item is not under PNF list."), widgets::vbInformation);
        return true;
    }
    // Any answer but Yes refuses the item.
    return widgets::msgBox(
               QStringLiteral("Item is not under PNF list. Would you like to continue?"),
               widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        != widgets::vbYes;
}

// Needs the record findItem has just loaded and the final code in the box. The unit price and
// amount of an item row are left to priceRow.
void ItemRequestEntry::fillRow(int row, Route route)
{
    const core::AppState &s = core::app();
    const DrugRecord &item = drug();
    const QString dosage = m_policy.defaultDosage ? s.Parameters.DefaultDosage() : QString();
    const bool prn = dosage == u"PRN";
    const bool generic = route == Route::G1 || route == Route::G2;
    setCell(row, Role::Code, txtEntry->text());
    if (generic)
        setCell(row, Role::Description,
                item.Generic.GenericName + QLatin1Char('(') + item.Generic.ClassificationName
                    + QLatin1Char(')'));
    else
        setCell(row, Role::Description,
                s.NursingSettings.AppendDrugDescCharge
                    ? item.DrugName + QLatin1Char(' ') + item.Description
                    : item.DrugName);
    if (m_policy.defaultDosage)
        setCell(row, Role::DosageCode, dosage);
    // The quantity starts at 1 where the route says so; the generic typed as a code waits for
    // the user's quantity.
    const bool quantityOne = m_policy.quantityStartsAtOne || route == Route::I1
        || route == Route::I3 || (prn && route != Route::G1);
    // With a PRN default dosage, G2, I2 and I4 start at 1 as well; with another dosage they do so
    // only if the policy asks for it. I1 and I3 start at 1 in any case.
    if (quantityOne)
        setCell(row, Role::Quantity, QStringLiteral("1"));
    if (prn)
        setCell(row, Role::Remarks, QStringLiteral("PRN/REPLACEMENT"));
    // The amount is written as 0, not left empty, because it is one of the required columns. The
    // flag 1 is what rowStock tests to skip the stock check.
    if (generic) {
        setCell(row, Role::Amount, QStringLiteral("0"));
        setCell(row, Role::UnitPrice, QStringLiteral("0"));
        setCell(row, Role::Generic, QStringLiteral("1"));
    } else {
        setCell(row, Role::Generic, QStringLiteral("0"));
    }
    setCell(row, Role::Stat, QStringLiteral("N"));
}

bool ItemRequestEntry::priceRow(int row)
{
    const core::AppState &s = core::app();
    QString price = drug().Invent.sellingPriceInText();
    // The setting is tested first, so the account query runs only where company prices are in use.
    if (s.HospitalSettings.IsCompanyPrice && HasSeparateAccount(admission())) {
        const data::Recordset company
            = core::db().call(QStringLiteral("INVENTORY..sp_Get_CompanyPrice"),
                              {txtEntry->text().trimmed(), m_policy.itemClass});
        // Without a company price row the selling price stays.
        if (!company.eof()) {
            CompanyPrice = company.field(QStringLiteral("CompanyPrice")).toDouble();
            price = values::numberText(CompanyPrice);
        }
    }
    // A row without a price is refused here, and enterCode then deletes it.
    if (price.isEmpty()) {
        components::DrugItemLib::refuseMissingUnitPrice();
        return false;
    }
    setCell(row, Role::UnitPrice, price);
    // The amount is always quantity times unit price; an empty quantity prices one unit.
    const QString quantity = cell(row, Role::Quantity);
    const double unit = values::val(price);
    // At 12.5 a unit, quantity 4 gives 50 and an empty quantity gives 12.5. Entering a quantity
    // later recalculates the amount through writeAmount.
    setCell(row, Role::Amount,
            values::numberText(quantity.isEmpty() ? unit : values::val(quantity) * unit));
    return true;
}

bool ItemRequestEntry::stockRefuses(Route route)
{
    // Generic rows name no stock item.
    if (route == Route::G1 || route == Route::G2 || !core::app().HospitalSettings.AllowZeroOnHand)
        return false;
    const DrugRecord &item = drug();
    // This asks only whether anything is left. The quantity is compared with the stock later, when
    // a dosage or quantity is entered.
    if (item.Invent.StockOnHand > 0)
        return false;
    widgets::notify(QStringLiteral("There is no stock left for ") + item.DrugName
                        + QStringLiteral(". The system can't process the specified item."),
                    widgets::vbCritical);
    return true;
}

bool ItemRequestEntry::CheckUnusedMedicines(const QString &itemCode)
{
    if (!core::app().NursingSettings.ValidateUnusedMedClearance)
        return false;
    // The procedure runs before the check on each call; with the setting off, neither happens.
    core::db().call(
        QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"),
        {admission().trimmed()});
    if (!core::CheckNotAdministeredMeds(admission(), itemCode, 2))
        return false;
    widgets::notify(
        QStringLiteral("Please administer previously requested medicines before requesting "
                       "again. \r\nPlease check list of medicines for this patient."),
        widgets::vbInformation);
    return true;
}

// Informs without refusing: the item stays in the row whatever the flags say. No flag row, or
// neither flag set, shows no window.
void ItemRequestEntry::ShowItemAlert()
{
    const data::Recordset flags
        = core::db().call(QStringLiteral("INVENTORY..CheckHAlertRefrigerated"), {txtEntry->text()});
    if (flags.eof())
        return;
    const bool highAlert = flags.field(QStringLiteral("HighAlert")).toInt() != 0;
    const bool refrigerated = flags.field(QStringLiteral("Refrigerated")).toInt() != 0;
    QString text;
    if (highAlert && refrigerated)
        text = QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED!");
    else if (highAlert)
        text = QStringLiteral("ITEM IS TAGGED AS HIGH ALERT!");
    else if (refrigerated)
        text = QStringLiteral("ITEM IS TAGGED AS REFRIGERATED!");
    if (text.isEmpty())
        return;
    auto &message = widgets::loaded<core::frmMessage>();
    message.cmdOption[1]->setText(QStringLiteral("OK"));
    message.cmdOption[1]->move(widgets::twipsToPixels(3420), message.cmdOption[1]->y());
    message.cmdOption[0]->hide();
    message.lblMessage->setText(text);
    message.lblMessage->setAlignment(Qt::AlignCenter);
    // The notice stays across the top, above its button; the picture moves up beside it.
    message.Image1->move(message.Image1->x(), widgets::twipsToPixels(60));
    // Its one button has the focus: Enter closes the notice as a click does.
    message.cmdOption[1]->setFocus();
    core::frmMessage::ask();
}

// True when the visit's hospital and account numbers differ. Nulls are read as blanks, so a
// missing account number differs from a filled hospital number. A visit that is not found gives
// false, and priceRow keeps the selling price.
bool ItemRequestEntry::HasSeparateAccount(const QString &idNum)
{
    // Outpatient and emergency visits are billed from tbOutPatient.
    const QString table = idNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
        ? QStringLiteral("PATIENT_DATA..tbOutPatient")
        : QStringLiteral("PATIENT_DATA..tbPatient");
    // The table name is put into the text because a table cannot be a bound parameter; it is one
    // of the two literals above. The visit number is bound.
    const data::Recordset rs = core::db().open(
        QStringLiteral("SELECT ISNULL(HospNum, '') AS HospNum, ISNULL(AccountNum, '') AS "
                       "AccountNum FROM %1 WHERE IDNum = ?")
            .arg(table),
        {idNum.trimmed()});
    return !rs.eof() && rs.text(QStringLiteral("HospNum")) != rs.text(QStringLiteral("AccountNum"));
}

} // namespace pharmacy
