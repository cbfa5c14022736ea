// Save of Post Charges: the checks, the confirmation and the user, then every complete row posted
// under one charge-slip number in one transaction (stock cards, package tags, print-buffer and
// charge lines, oxygen, supervisor and meal records), then the slip printed.
#include "charges/frmCharge.h"
#include "components/drug_item.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/credit_line.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/load_settings.h"
#include "core/rates_charges.h"
#include "core/revenue_lookups.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/msgbox.h"
#include "shell/mdiDRMenu.h"
#include "workspace/frmRequestingDoctor.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace charges {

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

// Column 11 names the supervisor who approved a unit-price edit; "0" and "1" are the oxygen
// marks of the same column.
bool holdsSupervisor(const QString &mark)
{
    const QString text = mark.trimmed();
    return !text.isEmpty() && text != u"0" && text != u"1";
}

} // namespace

void frmCharge::saveCharges()
{
    if (!saveChecksPass() || !rowsReadyToPost())
        return;
    if (!SlipCounterExists(core::db())) {
        notify(slipCounterMissingText(), widgets::vbCritical);
        return;
    }
    if (!confirmSave() || !userValidatedForSave())
        return;
    Command1[0]->setEnabled(false);
    QString slip;
    if (!postAll(slip)) {
        Command1[0]->setEnabled(true);
        return;
    }
    reloadAfterSave();
    LoadChargesEntered();
    if (shell::mdiDRMenu *menu = shell::mainWindow())
        core::RefreshNextChargeSlip(menu->lblCS[1]);
    // Last, so that the slip's viewer is the child in front when the save ends.
    printAfterSave(slip);
}

bool frmCharge::saveChecksPass()
{
    const QString idNum = txtId->text();
    if (core::IsAccountClosed(m_admission.IDNum, m_admission.PatientType))
        return false;
    if (core::IsDepartmentCleared(idNum, QStringLiteral("DR"))) {
        notify(QStringLiteral("Patient is already cleared by (DR Department). ")
                   + QStringLiteral("If you have charges to make, notify the Billing staff")
                   + QStringLiteral(" immediately for further instructions."),
               widgets::vbInformation);
        return false;
    }
    if (!core::CheckCreditLineForSave(idNum, core::FlexGridText(*mshflexEntry),
                                      core::ChargeEntryGrid))
        return false;
    const int rows = mshflexEntry->rows();
    bool content = false;
    for (int r = 1; r < rows; ++r)
        content = content || QualifiedRow(r);
    if (!content) {
        notify(QStringLiteral("Can't save a blank data! Please enter charges."),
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
    if (HasDuplicateItems()) {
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

// Every row with content must post whole: checked before anything is asked or written, so a
// save never stops half-way and never drops a row silently.
bool frmCharge::rowsReadyToPost()
{
    QHash<QString, bool> groupP; // a grid holds few departments
    for (int r = 1; r < mshflexEntry->rows(); ++r) {
        if (!QualifiedRow(r))
            continue;
        const QString description = cell(r, ColDescription);
        const QString dept = cell(r, ColDept);
        if (!groupP.contains(dept))
            groupP.insert(dept, core::IsRevenueGroupP(dept));
        if (groupP.value(dept) && cell(r, ColDosage).isEmpty()) {
            notify(QStringLiteral("DOSAGE ID for ") + description
                       + QStringLiteral(" is empty. The system can't process the specified item."),
                   widgets::vbCritical);
            return false;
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

bool frmCharge::confirmSave()
{
    return widgets::msgBox(
               QStringLiteral("Please verify that the item(s) entered are true and correct. "
                              "Especially the Department Code and the Item Code of the "
                              "Procedure/Item.\n\rDo you want to proceed in saving this "
                              "charge(s)?"),
               widgets::vbYesNo | widgets::vbInformation, QStringLiteral("Important Message"))
        == widgets::vbYes;
}

bool frmCharge::userValidatedForSave()
{
    for (;;) {
        auto &validation = widgets::instance<core::frmTransaction_UserValidation>();
        validation.PostOrCancel = 0;
        validation.showModal();
        if (!core::app().ValidatedUserID.isEmpty())
            return true;
        if (widgets::msgBox(QStringLiteral("Selected charges will not be saved! \r\n"
                                           "Are you sure you want to save these charges?"),
                            widgets::vbYesNo | widgets::vbInformation,
                            QStringLiteral("Confirmation"))
            != widgets::vbYes)
            return false;
    }
}

bool frmCharge::postAll(QString &slip)
{
    core::AppState &state = core::app();
    try {
        core::RefreshServerDate();
        // A doctor named for an earlier save must never reach this one's lines.
        state.RequestingDoctorResult = {};
        if (core::GridHasRequestingDoctorRevenue(*mshflexEntry))
            workspace::frmRequestingDoctor::ask();
        // The number is held by this save only.
        state.SlipNumberDrawn = false;
        m_locationTypes.clear();
        data::Transaction transaction(core::db());
        const int rows = mshflexEntry->rows();
        for (int r = 1; r < rows; ++r)
            postRow(r, slip);
        if (!slip.isEmpty() && state.Parameters.OnlyShowPackageCSlip())
            core::db().call(QStringLiteral("STATION..sp_DR_ReprintChargeSlip"), {slip.trimmed()});
        transaction.commit();
        return true;
    } catch (const SlipCounterMissing &) {
        state.SlipNumberDrawn = false;
        notify(slipCounterMissingText(), widgets::vbCritical);
    } catch (const std::exception &e) {
        state.SlipNumberDrawn = false;
        core::ShowError(e);
    }
    slip.clear();
    return false;
}

void frmCharge::postRow(int row, QString &slip)
{
    if (!CompleteRow(row))
        return;
    if (slip.isEmpty()) {
        slip = DrawChargeSlipNumber(txtId->text());
        EmptyChargePrintBuffer(core::db());
    }
    if (!cell(row, ColLocation).trimmed().isEmpty())
        postStockRow(row, slip);
    else
        postChargeRow(row, slip);
    postOxygen(row, slip);
    postSupervisorLog(row, slip);
}

QString frmCharge::locationType(const QString &location)
{
    auto found = m_locationTypes.constFind(location);
    if (found == m_locationTypes.constEnd())
        found = m_locationTypes.insert(
            location,
            core::GetInventoryType(location) == u"C" ? QStringLiteral("CS") : QStringLiteral("PH"));
    return *found;
}

void frmCharge::postStockRow(int row, const QString &slip)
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
    line.LocationType = locationType(location);
    line.LocationType2 = line.LocationType;
    line.PatientType = m_admission.PatientType;
    line.StationID = lblDeptCode->text();
    drug->Drug.AppendStockCard(line);
    const QString package = cell(row, ColPackage).trimmed();
    tagPackageLine(cell(row, ColItem), slip, package);
    if (!package.isEmpty() && core::app().Parameters.OnlyShowPackageCSlip())
        return; // the server refills the slip's lines after the save
    core::db().call(QStringLiteral("STATION..sp_DR_SaveChargePrint"),
                    {cell(row, ColItem), cell(row, ColAmount), cell(row, ColQty),
                     cell(row, ColDept), cell(row, ColDescription)});
}

// Gives the stock-card line just appended (the admission's line of the item under the slip that
// carries no package yet) the package of its row.
void frmCharge::tagPackageLine(const QString &item, const QString &slip, const QString &package)
{
    if (package.isEmpty())
        return;
    data::Connection &db = core::db();
    const data::Recordset found = db.open(
        QStringLiteral("Select SequenceNumber From INVENTORY..tbInvStockcard  Where IDNum = ? and "
                       "ItemId = ? and RefNum = ? and Isnull(PackageID,'') = ''"),
        {txtId->text().trimmed(), item.trimmed(), slip.trimmed()});
    const qint64 sequence = found.eof() ? 0 : found.field(0).toLongLong();
    if (sequence == 0)
        return;
    // The sequence number counts the lines of one slip, so the slip and admission bound it.
    db.execute(QStringLiteral("Update INVENTORY..tbInvStockcard Set PackageID = ? Where "
                              "SequenceNumber = ? and RefNum = ? and IDNum = ?"),
               {package, sequence, slip.trimmed(), txtId->text().trimmed()});
}

void frmCharge::postChargeRow(int row, const QString &slip)
{
    const core::AppState &state = core::app();
    core::db().call(QStringLiteral("STATION..Nurse_AppendCharging"),
                    {txtPno->text(), txtId->text(), cell(row, ColItem), cell(row, ColAmount),
                     cell(row, ColQty), serverTimeText(), cell(row, ColDept), QStringLiteral("X"),
                     state.ValidatedUserID, cell(row, ColDescription), m_admission.PatientType,
                     QStringLiteral("D"), txtRoom->text(), lblDeptCode->text(),
                     state.RequestingDoctorResult.Code, slip.trimmed(),
                     cell(row, ColARCode).trimmed(), state.RequestingDoctorResult.Name,
                     cell(row, ColPackage).trimmed()});
    if (!m_doctorMeals || cell(row, ColDept) != u"DR")
        return;
    if (cell(row, ColMeal).isEmpty())
        setCell(row, ColMeal, QStringLiteral("0"));
    LogDoctorMeal(txtId->text(), slip, cell(row, ColItem), values::val(cell(row, ColMeal)),
                  cell(row, ColMealRemarks), state.ValidatedUserID);
}

void frmCharge::LogDoctorMeal(const QString &idNum, const QString &slip, const QString &item,
                              double meal, const QString &remarks, const QString &userId)
{
    core::AppendStationLog(idNum,
                           QStringLiteral("DOCTOR MEAL:") + slip + QLatin1Char(':') + item
                               + QLatin1Char(':') + values::numberText(meal) + QLatin1Char(':')
                               + remarks,
                           userId, QStringLiteral("DR"));
}

void frmCharge::postOxygen(int row, const QString &slip)
{
    if (!(values::val(cell(row, ColOxygenMark).trimmed()) > 0)
        || cell(row, ColDept).trimmed() != u"OX")
        return;
    core::db().call(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"),
                    {txtId->text().trimmed(), slip, cell(row, ColItem).trimmed(),
                     values::val(cell(row, ColInitialPSI).trimmed()),
                     values::val(cell(row, ColLastPSI).trimmed()), cell(row, ColQty).trimmed(),
                     cell(row, ColAmount).trimmed(), cell(row, ColTank).trimmed(),
                     core::app().ValidatedUserID, QStringLiteral("DR")});
}

void frmCharge::postSupervisorLog(int row, const QString &slip)
{
    const QString supervisor = cell(row, ColOxygenMark).trimmed();
    if (!core::app().HospitalSettings.isAllowEditAmount || !holdsSupervisor(supervisor))
        return;
    core::db().call(QStringLiteral("STATION..sp_Save_Supervisor_Transaction"),
                    {m_admission.IDNum, cell(row, ColDept), cell(row, ColItem), supervisor, slip,
                     QStringLiteral("Editing of Unit Price"), cell(row, ColPriceBefore),
                     values::numberText(values::val(cell(row, ColUnitPrice))),
                     core::app().ValidatedUserID});
}

// The window as its load leaves it, with the patient's header kept.
void frmCharge::reloadAfterSave()
{
    mshflexEntry->clear();
    core::app().SlipNumberDrawn = false;
    txtEntry->clear();
    core::LoadSettings();
    InitEntryGrid();
    LoadMealSetting();
    txtEntry->setFocus();
    Command1[0]->setEnabled(true);
}

ChargeSlipPrint frmCharge::slipHeader() const
{
    ChargeSlipPrint slip;
    slip.PatientName = txtPatient->text();
    slip.HospNum = txtPno->text();
    slip.Age = header[10]->text();
    slip.Sex = header[11]->text();
    slip.PHICMembership = m_admission.PHICMembership;
    slip.Company = m_admission.Company;
    slip.Room = txtRoom->text();
    slip.IDNum = txtId->text();
    slip.Doctor = header[2]->text();
    slip.ADMType = m_admission.ADMType;
    return slip;
}

void frmCharge::printAfterSave(const QString &slip)
{
    // No slip prints without a number.
    if (slip.isEmpty() || !core::app().HospitalSettings.IsPrintChargeSlip)
        return;
    ChargeSlipPrint print = slipHeader();
    print.SlipNumber = slip;
    print.DateTime = serverTimeText();
    print.UserID = core::app().ValidatedUserID;
    print.UserName = core::app().ValidatedUserName;
    print.CopyMark = QStringLiteral("ORIGINAL COPY");
    print.Prompt = QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper");
    print.PromptTitle = QStringLiteral("Confirmation");
    print.Caption = QStringLiteral("Print ChargeSlip");
    try {
        PrintChargeSlip(print);
    } catch (const std::exception &e) {
        core::ShowError(e); // the charges stand; the slip can be reprinted from the list
    }
}

} // namespace charges
