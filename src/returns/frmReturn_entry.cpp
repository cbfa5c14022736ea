// The return window's entry: the pick of an issued item, the quantity, the spinner, Clear Row
// and the list of posted items.
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"
#include "returns/frmListPosted.h"
#include "returns/frmReturn.h"
#include "returns/return_components.h"
#include "returns/return_posting.h"

#include <QLabel>
#include <QPushButton>

namespace returns {

// The engine moves on after an accepted column: from a pick to the quantity, from the quantity
// or the remarks to the next line's code.
bool frmReturn::commitColumn(int col)
{
    if (col == ColCode)
        return pick();
    if (col == ColReturned)
        return acceptQuantity();
    // Only the remarks reach this point, since ExcemptCol() keeps the box off the columns other
    // than code, quantity and remarks. The text is stored as typed, with no check.
    mshflexEntry->setTextMatrix(mshflexEntry->row(), col, txtEntry->text());
    return true;
}

// Takes the code from the box if it was issued to the patient, otherwise from a list window, then
// lets fillLine() write the rest of the line. False leaves the line unchanged and the keyboard in
// the box.
bool frmReturn::pick()
{
    const int line = mshflexEntry->row();
    const QString id = PatientID.trimmed();
    QString code = txtEntry->text().trimmed();
    QString slip = mshflexEntry->textMatrix(line, ColSlip).trimmed();
    double issued = values::val(mshflexEntry->textMatrix(line, ColIssued));
    // A code with nothing issued to this patient opens the list. The notice is held back for an
    // empty box, where the user simply wants to choose.
    if (drugItem().Drug.QuantityIssued(id, code) == 0) {
        if (!code.isEmpty())
            widgets::notify(QStringLiteral("That medicine was not posted to the patient."),
                            widgets::vbInformation);
        auto &list = issuedMeds();
        // The list's flag runs opposite to isCSRMode: true asks for medicines, false for supplies.
        list.DrugsORCSR = !isCSRMode;
        // A line without a slip lists the patient's issued items and takes the slip from the
        // choice. A line that already has one keeps it and passes it to the list.
        if (slip.isEmpty()) {
            code = list.ListIssuedbyDrugs(
                id,
                QStringLiteral("List of Issued ")
                    + (isCSRMode ? QStringLiteral("Supplies") : QStringLiteral("Medicines")));
            slip = list.Chargeslip;
        } else {
            code = list.ShowList(id, slip, lblPatInfo[BoxName]->text());
        }
        // The chosen item's issued quantity replaces the one read from the line, which belonged to
        // the code that stood there before.
        issued = list.IssuedQuantity;
        txtEntry->setText(code);
    }
    // A filled Code cell entered again refills its line from the line's own slip and issued
    // quantity.
    if (code.trimmed().isEmpty()) {
        txtEntry->setFocus();
        return false;
    }
    const int found = FindChargeSlipItem(code, slip);
    bool accepted = found == line;
    if (found == 0) {
        accepted = fillLine(line, code, slip, issued);
    } else if (found != line) {
        widgets::notify(QStringLiteral("Drug code is already in line ") + QLatin1Char(' ')
                            + QString::number(found) + QLatin1Char('.'),
                        widgets::vbInformation);
    }
    if (!accepted) {
        // A refused pick leaves the line as it was.
        txtEntry->setFocus();
        return false;
    }
    // The code is written last, after acceptance. Until then the search above still sees the
    // line's old code, and a refusal has nothing to undo.
    mshflexEntry->setTextMatrix(line, ColCode, code);
    txtEntry->clear();
    return true;
}

// Fills the pick's columns except the code, which pick() writes itself. An item that is not found
// returns false before the first cell is touched.
bool frmReturn::fillLine(int line, const QString &code, const QString &slip, double issued)
{
    auto &drug = drugItem().Drug;
    QString itemClass = isCSRMode ? QStringLiteral("21") : QStringLiteral("20");
    // With room class rates in use, the search also gets the ID number from the header.
    const bool found = core::app().Parameters.InventoryRoomClassRate()
        ? drug.SearchDrug(code, itemClass, QVariant(), lblPatInfo[BoxIdNum]->text().trimmed())
        : drug.SearchDrug(code, itemClass);
    if (!found)
        return false;
    mshflexEntry->setTextMatrix(line, ColDescription,
                                drug.DrugName + QLatin1Char(' ') + drug.Description);
    mshflexEntry->setTextMatrix(line, ColStock, values::numberText(drug.Invent.StockOnHand));
    if (issued > 0)
        mshflexEntry->setTextMatrix(line, ColUnitAmount, GetActualAmount(slip, code.trimmed()));
    mshflexEntry->setTextMatrix(line, ColIssued, values::numberText(issued));
    // A slip already on the line stays, so its issued quantity and unit amount go on referring to
    // the same charge.
    if (mshflexEntry->textMatrix(line, ColSlip).trimmed().isEmpty())
        mshflexEntry->setTextMatrix(line, ColSlip, slip);
    // The line may already carry a returned quantity when its code changes, so the amount is
    // worked out again: 12.50 with 3 returned gives 37.50, and with no quantity yet 0.00.
    mshflexEntry->setTextMatrix(
        line, ColAmount,
        values::format(values::val(mshflexEntry->textMatrix(line, ColUnitAmount))
                           * values::val(mshflexEntry->textMatrix(line, ColReturned)),
                       amountFormat));
    return true;
}

// Gives the unit amount as text for ColUnitAmount, where it is read back through val(). Both a
// missing row and a failed call give "0", so a line can be filled without a price.
QString frmReturn::GetActualAmount(const QString &chargeSlip, const QString &code)
{
    return core::guardedOr<QString>(this, QStringLiteral("0"), [&]() -> QString {
        const data::Recordset amount
            = core::db().call(QStringLiteral("INVENTORY..Pharma_GetActualAmount"),
                              {chargeSlip.trimmed(), code.trimmed()});
        if (amount.eof())
            return QStringLiteral("0");
        return values::format(amount.field(QStringLiteral("Amount")).toDouble(),
                              QStringLiteral("##########.##"));
    });
}

// Returns the first line holding this slip and code, or 0 when there is none; lines count from 1,
// so 0 is free for that. Blank lines would match an empty pair, which is why pick() rejects an
// empty code first.
int frmReturn::FindChargeSlipItem(const QString &code, const QString &chargeSlip) const
{
    for (int r = 1; r <= Lines; ++r)
        if (mshflexEntry->textMatrix(r, ColSlip).trimmed() == chargeSlip.trimmed()
            && mshflexEntry->textMatrix(r, ColCode).trimmed() == code.trimmed())
            return r;
    return 0;
}

double frmReturn::leftToReturn(int line) const
{
    return drugItem().Drug.QuantityLeftOnSlip(PatientID.trimmed(),
                                              mshflexEntry->textMatrix(line, ColSlip),
                                              mshflexEntry->textMatrix(line, ColCode));
}

// Checks the typed quantity against two limits before changing the line: the issued quantity in
// the grid, then what the slip still has left. With 10 issued and 6 left, 12 fails the first, 8
// fails the second and 5 passes.
bool frmReturn::acceptQuantity()
{
    const int line = mshflexEntry->row();
    const QString text = txtEntry->text();
    const double quantity = values::val(text);
    // The line keeps its quantity, and the box shows it (offered to be typed over): a post sends
    // the line's quantity, never the refused one that the box would show.
    const auto refuse = [&](const QString &message) {
        widgets::notify(message, widgets::vbExclamation);
        txtEntry->setText(mshflexEntry->textMatrix(line, ColReturned));
        txtEntry->setFocus();
        return false;
    };
    if (values::val(mshflexEntry->textMatrix(line, ColIssued)) < quantity)
        return refuse(QStringLiteral("Quantity returned is greater than quantity issued."));
    const double left = leftToReturn(line);
    if (quantity > left)
        return refuse(returnLimitText(left, mshflexEntry->textMatrix(line, ColDescription),
                                      mshflexEntry->textMatrix(line, ColSlip)));
    // The amount uses the quantity just typed, because the ColReturned cell still holds the old
    // one until the end of the method.
    mshflexEntry->setTextMatrix(
        line, ColAmount,
        values::format(values::val(mshflexEntry->textMatrix(line, ColUnitAmount)) * quantity,
                       amountFormat));
    lblPatInfo[BoxTotal]->setText(QLatin1Char(' ') + TotalAmount());
    mshflexEntry->setTextMatrix(line, ColReturned, text);
    return true;
}

void frmReturn::spin(int step)
{
    const double value = values::val(txtEntry->text());
    const double whole = values::bankersRound(value);
    if (step > 0)
        txtEntry->setText(values::numberText(whole + 1));
    else if (whole > 0)
        txtEntry->setText(values::numberText(value - 1));
}

void frmReturn::clearRow()
{
    const int line = mshflexEntry->row();
    if (EmptyRow(line))
        return;
    if (widgets::msgBox(QStringLiteral("Are you sure to delete the item?"),
                        widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        != widgets::vbYes)
        return;
    // The unnamed columns and the unit amount go too. With the slip gone, the next pick on this
    // line can list items from other slips again.
    for (int c = 0; c < Cols; ++c)
        mshflexEntry->setTextMatrix(line, c, QString());
    lblPatInfo[BoxTotal]->setText(QLatin1Char(' ') + TotalAmount());
    cmdClearRow->setEnabled(false);
    txtEntry->clear();
    hideEditor();
    if (mshflexEntry->isEnabled())
        mshflexEntry->setFocus();
    // The work list is a copy of the grid's lines, so it is rebuilt to drop the cleared one.
    BuildReturnList();
}

void frmReturn::showPosted()
{
    frmListPosted &list = widgets::instance<frmListPosted>();
    list.isCSRMode = isCSRMode;
    list.IDNum = PatientID.trimmed();
    list.showModal();
}

} // namespace returns
