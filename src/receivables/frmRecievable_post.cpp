// Receivable Update's Save: every check before the confirmation, then one transaction that draws
// the charge-slip number and writes stock cards, package tags, print lines, charge lines, the
// late-charge marks, oxygen readings and unused package items; the slip prints after the commit.
#include "components/drug_item.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/load_settings.h"
#include "core/rates_charges.h"
#include "core/revenue_lookups.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/msgbox.h"
#include "receivables/frmRecievable.h"
#include "shell/mdiDRMenu.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace receivables {

using namespace charges;

namespace {

const QString notification = QStringLiteral("Notification");

void notify(const QString &text, int icon)
{
    widgets::msgBox(text, icon, notification);
}

QString serverTimeText()
{
    return values::format(core::app().ServerDateTime, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

// Thrown inside the save's transaction when Billing invoiced the account after the pick.
struct InvoicedSincePick
{
};

void refuseInvoiced()
{
    notify(QStringLiteral("Record indicates that the Patient's Account was already been invoiced "
                          "! \r\n Please contact Accounts Receivable Section.."),
           widgets::vbInformation);
}

} // namespace

QString frmRecievable::patientType() const
{
    return txtId->text().trimmed().endsWith(QLatin1Char('B')) ? QStringLiteral("O")
                                                              : QStringLiteral("I");
}

void frmRecievable::saveCharges()
{
    if (m_loadedIDNum.isEmpty() || !saveChecksPass() || !rowsReadyToPost())
        return;
    if (!confirmSave() || !userValidatedForSave())
        return;
    Command1[0]->setEnabled(false);
    QString slip;
    const bool posted = postAll(slip);
    Command1[0]->setEnabled(true);
    if (!posted)
        return;
    resetAfterSave();
    printAfterSave(slip);
    LoadChargesEntered();
    if (shell::mdiDRMenu *menu = shell::mainWindow())
        core::RefreshNextChargeSlip(menu->lblCS[1]);
}

bool frmRecievable::saveChecksPass()
{
    const int rows = mshflexEntry->rows();
    // The blank test reads what the rows hold, not how many there are.
    bool content = false;
    for (int r = 1; r < rows; ++r)
        content = content || QualifiedRow(r);
    if (!content) {
        notify(QStringLiteral("Can't Save a Blank Charge! Enter a Charge first."),
               widgets::vbExclamation);
        mshflexEntry->setFocus();
        return false;
    }
    QString descriptions;
    for (int r = 1; r < rows; ++r) {
        if (!cell(r, ColDescription).isEmpty() && cell(r, ColQty).isEmpty()) {
            notify(QStringLiteral("Please enter quantity to request for ") + cell(r, ColDescription)
                       + QLatin1Char('.'),
                   widgets::vbInformation);
            txtEntry->hide();
            txtEntry->clear();
            return false;
        }
        descriptions += cell(r, ColDescription).trimmed();
    }
    if (descriptions.trimmed().isEmpty()) {
        notify(QStringLiteral("Can't save a blank data! Please enter charges first."),
               widgets::vbExclamation);
        mshflexEntry->setFocus();
        return false;
    }
    if (HasDuplicateRows()) {
        notify(QStringLiteral("Please double-check list for duplicate items."),
               widgets::vbInformation);
        return false;
    }
    if (core::app().Parameters.NotifyZeroAmount() && HasZeroAmountRow()) {
        notify(QStringLiteral("Please check items with zero amount."), widgets::vbInformation);
        return false;
    }
    return true;
}

// Keys compared whole: a description that merely contains another is no duplicate.
bool frmRecievable::HasDuplicateRows() const
{
    QSet<QString> seen;
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        const QString dept = cell(r, ColDept).trimmed();
        const QString item = cell(r, ColItem).trimmed();
        const QString description = cell(r, ColDescription).trimmed();
        if (dept.isEmpty() && item.isEmpty() && description.isEmpty())
            continue;
        const QString key = dept + QChar(0x1F) + item + QChar(0x1F) + description;
        if (seen.contains(key))
            return true;
        seen.insert(key);
    }
    return false;
}

bool frmRecievable::HasZeroAmountRow() const
{
    for (int r = 1; r < mshflexEntry->rows(); ++r)
        if (!cell(r, ColDescription).trimmed().isEmpty() && values::val(cell(r, ColAmount)) == 0)
            return true;
    return false;
}

// Every row with content must post whole: checked before anything is asked or written, so a
// save never stops half-way and never drops a row silently.
bool frmRecievable::rowsReadyToPost()
{
    const bool dosage = core::app().Parameters.ShowDosagePostMedicines();
    QHash<QString, bool> groupP;
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        if (!QualifiedRow(r))
            continue;
        const QString description = cell(r, ColDescription);
        const QString dept = cell(r, ColDept);
        if (dosage) {
            if (!groupP.contains(dept))
                groupP.insert(dept, core::IsRevenueGroupP(dept));
            if (groupP.value(dept) && cell(r, ColDosage).isEmpty()) {
                notify(
                    QStringLiteral("DOSAGE ID for ") + description
                        + QStringLiteral(" is empty. The system can't process the specified item."),
                    widgets::vbCritical);
                return false;
            }
        }
        if (!CompleteRow(r)) {
            notify(QStringLiteral("Row %1 (%2) is not complete. Please complete or delete it "
                                  "before saving.")
                       .arg(r)
                       .arg(description),
                   widgets::vbInformation);
            return false;
        }
    }
    return true;
}

bool frmRecievable::confirmSave()
{
    return widgets::msgBox(
               QStringLiteral("Please verify that the item(s) entered are true and correct. "
                              "Especially the Department Code and the Item Code of the "
                              "Procedure/Item.\n\rDo you want to proceed in saving this "
                              "charge(s)?"),
               widgets::vbYesNo | widgets::vbInformation, QStringLiteral("Important Message"))
        == widgets::vbYes;
}

bool frmRecievable::userValidatedForSave()
{
    for (;;) {
        auto &validation = widgets::instance<core::frmTransaction_UserValidation>();
        validation.PostOrCancel = 0;
        validation.showModal();
        if (!core::app().ValidatedUserID.isEmpty())
            return true;
        if (widgets::msgBox(QStringLiteral("Selected charge(s) will not be saved! \r\n"
                                           "Are you sure you want to save this Charge(s)?"),
                            widgets::vbYesNo | widgets::vbInformation,
                            QStringLiteral("Confirmation"))
            != widgets::vbYes)
            return false;
    }
}

bool frmRecievable::postAll(QString &slip)
{
    core::AppState &state = core::app();
    try {
        core::RefreshServerDate();
        state.SlipNumberDrawn = false;
        data::Transaction transaction(core::db());
        if (!core::IsForReceivableUpdate(m_loadedIDNum))
            throw InvoicedSincePick();
        for (int r = 1; r < mshflexEntry->rows(); ++r)
            postRow(r, slip);
        if (!slip.isEmpty())
            saveUnusedPackageItems(slip);
        transaction.commit();
        return true;
    } catch (const InvoicedSincePick &) {
        refuseInvoiced();
    } catch (const SlipCounterMissing &) {
        notify(slipCounterMissingText(), widgets::vbCritical);
    } catch (const std::exception &e) {
        core::ShowError(e);
    }
    state.SlipNumberDrawn = false;
    slip.clear();
    return false;
}

void frmRecievable::postRow(int row, QString &slip)
{
    if (!CompleteRow(row))
        return;
    if (slip.isEmpty()) {
        // Late charges take only the "C"..."D" numbers.
        SlipNumberForms forms = SlipNumberForms::fromSettings();
        forms.FifteenCSlipFormat = false;
        slip = DrawChargeSlipNumber(core::db(), txtId->text(), forms);
        core::app().SlipNumberDrawn = true;
        EmptyChargePrintBuffer(core::db());
    }
    if (!cell(row, ColLocation).trimmed().isEmpty())
        postStockRow(row, slip);
    else
        postChargeRow(row, slip);
    const QString table = patientType() == u"O" ? QStringLiteral("Patient_Data..tbOutPatient")
                                                : QStringLiteral("Patient_Data..tbPatient");
    core::db().execute(QStringLiteral("Update %1 Set LateCharges = 0 Where IDNum = ?").arg(table),
                       {txtId->text().trimmed()});
    postOxygen(row, slip);
}

void frmRecievable::postStockRow(int row, const QString &slip)
{
    auto *drug = core::app().DrugItem.get<components::DrugItemLib::clsDrug>();
    if (!drug)
        throw data::DbError(QStringLiteral("The drug item component is not available."));
    const QString location = cell(row, ColLocation);
    components::DrugItemLib::StockCardLine line;
    line.HospNum = txtPno->text();
    line.IDNum = txtId->text();
    line.ItemID = cell(row, ColItem);
    line.TransDate = serverTimeText();
    line.RefNum = slip;
    line.Quantity = values::val(cell(row, ColQty));
    line.Amount = values::val(cell(row, ColAmount));
    line.UserID = core::app().ValidatedUserID;
    line.DosageID = cell(row, ColDosage);
    line.LocationID = location;
    line.RoomID = txtRoom->text();
    line.LocationType
        = core::GetInventoryType(location) == u"C" ? QStringLiteral("CS") : QStringLiteral("PH");
    line.LocationType2 = line.LocationType;
    line.PatientType = patientType();
    line.StationID = lblDeptCode->text();
    drug->Drug.AppendStockCard(line);
    const QString package = cell(row, ColPackage).trimmed();
    if (!package.isEmpty()) {
        data::Connection &db = core::db();
        const data::Recordset found = db.open(
            QStringLiteral("Select SequenceNumber From INVENTORY..tbInvStockcard  Where IDNum = ? "
                           "and ItemId = ? and RefNum = ? and Isnull(PackageID,'') = ''"),
            {txtId->text().trimmed(), cell(row, ColItem).trimmed(), slip.trimmed()});
        const qint64 sequence = found.eof() ? 0 : found.field(0).toLongLong();
        if (sequence != 0)
            db.execute(QStringLiteral("Update INVENTORY..tbInvStockcard Set PackageID = ? Where "
                                      "SequenceNumber = ? and RefNum = ? and IDNum = ?"),
                       {package, sequence, slip.trimmed(), txtId->text().trimmed()});
    }
    core::db().call(QStringLiteral("STATION..sp_DR_SaveChargePrint"),
                    {cell(row, ColItem), cell(row, ColAmount), cell(row, ColQty),
                     cell(row, ColDept), cell(row, ColDescription)});
}

void frmRecievable::postChargeRow(int row, const QString &slip)
{
    core::db().call(QStringLiteral("STATION..Nurse_AppendCharging"),
                    {txtPno->text(), txtId->text(), cell(row, ColItem), cell(row, ColAmount),
                     cell(row, ColQty), serverTimeText(), cell(row, ColDept), QStringLiteral("X"),
                     core::app().ValidatedUserID, cell(row, ColDescription), patientType(),
                     QStringLiteral("D"), txtRoom->text(), QStringLiteral("DR"),
                     QStringLiteral(" "), slip.trimmed(), cell(row, ColARCode).trimmed(), QString(),
                     cell(row, ColPackage).trimmed()});
}

void frmRecievable::postOxygen(int row, const QString &slip)
{
    if (cell(row, ColDept).trimmed() != u"OX"
        || !(values::val(cell(row, ColOxygenMark).trimmed()) > 0))
        return;
    core::db().call(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"),
                    {txtId->text().trimmed(), slip, cell(row, ColItem).trimmed(),
                     values::val(cell(row, ColInitialPSI).trimmed()),
                     values::val(cell(row, ColLastPSI).trimmed()), cell(row, ColQty).trimmed(),
                     cell(row, ColAmount).trimmed(), cell(row, ColTank).trimmed(),
                     core::app().ValidatedUserID, QStringLiteral("DR")});
}

void frmRecievable::saveUnusedPackageItems(const QString &slip)
{
    bool packageRows = false;
    for (int r = 1; r < mshflexEntry->rows() && !packageRows; ++r)
        packageRows = !cell(r, ColPackage).trimmed().isEmpty();
    if (!packageRows || mshflexPackageItems->textMatrix(1, ColDept).trimmed().isEmpty())
        return;
    for (int r = 1; r < mshflexPackageItems->rows(); ++r) {
        const auto at = [&](int col) {
            return mshflexPackageItems->textMatrix(r, col).trimmed();
        };
        core::db().call(QStringLiteral("STATION..sp_Save_PackageItems_Unused"),
                        {txtId->text().trimmed(), at(ColLocation), at(ColDept), at(ColItem),
                         at(ColQty), at(ColUnitPrice), at(ColAmount), core::app().ValidatedUserID,
                         slip});
    }
}

// The window as its opening leaves it, with the patient's header and values kept.
void frmRecievable::resetAfterSave()
{
    core::app().SlipNumberDrawn = false;
    try {
        core::LoadSettings();
    } catch (const std::exception &e) {
        core::ShowError(e);
    }
    InitEntryGrid();
    lvwDepartments->clearItems();
    try {
        LoadDepartmentCodes();
    } catch (const std::exception &e) {
        core::ShowError(e);
    }
    txtEntry->setFocus();
}

void frmRecievable::printAfterSave(const QString &slip)
{
    // No slip prints without a number.
    const core::AppState &state = core::app();
    if (slip.isEmpty() || !state.HospitalSettings.IsPrintChargeSlip)
        return;
    ChargeSlipPrint print;
    print.SlipNumber = slip;
    print.PatientName = txtPatient->text();
    print.HospNum = txtPno->text();
    print.Age = txtAge->text();
    print.Sex = txtSex->text();
    print.PHICMembership = state.ReceivableMembership;
    print.Company = state.ReceivableCompany;
    print.Room = txtRoom->text();
    print.IDNum = txtId->text();
    print.DateTime = serverTimeText();
    print.Doctor = txtDoctor2->text();
    print.ADMType = state.ReceivableADMType;
    print.UserID = state.ValidatedUserID;
    print.UserName = state.ValidatedUserName;
    print.CopyMark = QStringLiteral("ORIGINAL COPY");
    print.Caption = QStringLiteral("Print ChargeSlip");
    print.Template = QStringLiteral("Charge_Slip_New.RPT"); // late charges: pre-printed form only
    try {
        PrintChargeSlip(print);
    } catch (const std::exception &e) {
        core::ShowError(e); // the charges stand; the slip can be reprinted from the list
    }
}

} // namespace receivables
