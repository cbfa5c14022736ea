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

namespace {

void notify(const QString &text, int icon)
{
    widgets::msgBox(text, icon, QStringLiteral("Notification"));
}

} // namespace

void frmReturn::acceptBox()
{
    const int line = flexMSEntry->row();
    const int col = flexMSEntry->col();
    if (col == ColCode || col == ColSlip) {
        pick();
        return;
    }
    if (col == ColReturned) {
        acceptQuantity();
        return;
    }
    hideEditor();
    flexMSEntry->setTextMatrix(line, col, txtEntry->text());
    flexMSEntry->setRow(std::min(line + 1, Lines));
    flexMSEntry->setCol(ColCode);
}

void frmReturn::pick()
{
    const int line = flexMSEntry->row();
    const QString id = PatientID.trimmed();
    QString code = txtEntry->text().trimmed();
    QString slip = flexMSEntry->textMatrix(line, ColSlip).trimmed();
    double issued = values::val(flexMSEntry->textMatrix(line, ColIssued));
    if (drugItem().Drug.QuantityIssued(id, code) == 0) {
        if (!code.isEmpty())
            notify(QStringLiteral("That medicine was not posted to the patient."),
                   widgets::vbInformation);
        auto &list = issuedMeds();
        list.DrugsORCSR = !isCSRMode;
        if (slip.isEmpty()) {
            code = list.ListIssuedbyDrugs(
                id,
                QStringLiteral("List of Issued ")
                    + (isCSRMode ? QStringLiteral("Supplies") : QStringLiteral("Medicines")));
            slip = list.Chargeslip;
        } else {
            code = list.ShowList(id, slip, lblPatInfo[BoxName]->text());
        }
        issued = list.IssuedQuantity;
        txtEntry->setText(code);
    }
    // A filled Code cell entered again refills its line from the line's own slip and issued
    // quantity.
    if (code.trimmed().isEmpty()) {
        txtEntry->setFocus();
        return;
    }
    const int found = FindChargeSlipItem(code, slip);
    bool accepted = found == line;
    if (found == 0) {
        accepted = fillLine(line, code, slip, issued);
    } else if (found != line) {
        notify(QStringLiteral("Drug code is already in line ") + QLatin1Char(' ')
                   + QString::number(found) + QLatin1Char('.'),
               widgets::vbInformation);
    }
    if (!accepted) {
        // A refused pick leaves the line as it was.
        txtEntry->setFocus();
        return;
    }
    flexMSEntry->setTextMatrix(line, ColCode, code);
    txtEntry->clear();
    hideEditor();
    recordMove(Move::Advance);
}

bool frmReturn::fillLine(int line, const QString &code, const QString &slip, double issued)
{
    auto &drug = drugItem().Drug;
    QString itemClass = isCSRMode ? QStringLiteral("21") : QStringLiteral("20");
    const bool found = core::app().Parameters.InventoryRoomClassRate()
        ? drug.SearchDrug(code, itemClass, QVariant(), lblPatInfo[BoxIdNum]->text().trimmed())
        : drug.SearchDrug(code, itemClass);
    if (!found)
        return false;
    flexMSEntry->setTextMatrix(line, ColDescription,
                               drug.DrugName + QLatin1Char(' ') + drug.Description);
    flexMSEntry->setTextMatrix(line, ColStock, values::numberText(drug.Invent.StockOnHand));
    if (issued > 0)
        flexMSEntry->setTextMatrix(line, ColUnitAmount, GetActualAmount(slip, code.trimmed()));
    flexMSEntry->setTextMatrix(line, ColIssued, values::numberText(issued));
    if (flexMSEntry->textMatrix(line, ColSlip).trimmed().isEmpty())
        flexMSEntry->setTextMatrix(line, ColSlip, slip);
    flexMSEntry->setTextMatrix(
        line, ColAmount,
        values::format(values::val(flexMSEntry->textMatrix(line, ColUnitAmount))
                           * values::val(flexMSEntry->textMatrix(line, ColReturned)),
                       QStringLiteral("####.##")));
    return true;
}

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

int frmReturn::FindChargeSlipItem(const QString &code, const QString &chargeSlip) const
{
    for (int r = 1; r <= Lines; ++r)
        if (flexMSEntry->textMatrix(r, ColSlip).trimmed() == chargeSlip.trimmed()
            && flexMSEntry->textMatrix(r, ColCode).trimmed() == code.trimmed())
            return r;
    return 0;
}

double frmReturn::leftToReturn(int line) const
{
    return drugItem().Drug.QuantityLeftOnSlip(PatientID.trimmed(),
                                              flexMSEntry->textMatrix(line, ColSlip),
                                              flexMSEntry->textMatrix(line, ColCode));
}

bool frmReturn::acceptQuantity()
{
    const int line = flexMSEntry->row();
    const QString text = txtEntry->text();
    const double quantity = values::val(text);
    if (values::val(flexMSEntry->textMatrix(line, ColIssued)) < quantity) {
        notify(QStringLiteral("Quantity returned is greater than quantity issued."),
               widgets::vbExclamation);
        txtEntry->setFocus();
        return false;
    }
    const double left = leftToReturn(line);
    if (quantity > left) {
        notify(returnLimitText(left, flexMSEntry->textMatrix(line, ColDescription),
                               flexMSEntry->textMatrix(line, ColSlip)),
               widgets::vbExclamation);
        txtEntry->setFocus();
        return false;
    }
    flexMSEntry->setTextMatrix(
        line, ColAmount,
        values::format(values::val(flexMSEntry->textMatrix(line, ColUnitAmount)) * quantity,
                       QStringLiteral("####.00")));
    lblPatInfo[BoxTotal]->setText(QLatin1Char(' ') + TotalAmount());
    hideEditor();
    flexMSEntry->setTextMatrix(line, ColReturned, text);
    flexMSEntry->setRow(std::min(line + 1, Lines));
    flexMSEntry->setCol(ColCode);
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
    const int line = flexMSEntry->row();
    if (EmptyRow(line))
        return;
    if (widgets::msgBox(QStringLiteral("Are you sure to delete the item?"),
                        widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
        != widgets::vbYes)
        return;
    for (int c = 0; c < Cols; ++c)
        flexMSEntry->setTextMatrix(line, c, QString());
    lblPatInfo[BoxTotal]->setText(QLatin1Char(' ') + TotalAmount());
    cmdClearRow->setEnabled(false);
    txtEntry->clear();
    hideEditor();
    if (flexMSEntry->isEnabled())
        flexMSEntry->setFocus();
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
