// Save of Post Charges: the checks, the confirmation and the user, then every complete row posted
// under one charge-slip number in one transaction (stock cards, package tags, print-buffer and
// charge lines, oxygen, supervisor and meal records), then the slip printed. The account checks
// are read again inside the transaction, and the stock is taken by a guarded write.
#include "charges/frmCharge.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/credit_line.h"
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

// Column 11 names the supervisor who approved a unit-price edit; "0" and "1" are the oxygen
// marks of the same column.
bool holdsSupervisor(const QString &mark)
{
    const QString text = mark.trimmed();
    return !text.isEmpty() && text != u"0" && text != u"1";
}

// Asked when the user validation or the requesting doctor is left without an answer.
QString saveQuestion()
{
    return QStringLiteral("Selected charges will not be saved! \r\n"
                          "Are you sure you want to save these charges?");
}

} // namespace

void frmCharge::saveCharges()
{
    if (!commitShownText())
        return;
    // A dosage is asked for only while the item road offers the dosage pick.
    if (!saveChecksPass() || !rowsReadyToPost(core::app().Parameters.ShowDosagePostMedicines()))
        return;
    if (!nextNumberCanBeDrawn([this] {
            RequireNextChargeSlipNumber(core::db(), txtId->text(), SlipNumberForms::fromSettings());
        }))
        return;
    if (!confirmSave() || !userValidatedForSave(saveQuestion()))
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
    if (!core::PassesChecks([this] { requireAccountAllows(); }))
        return false;
    return entryChecksPass(QStringLiteral("Can't save a blank data! Please enter charges."));
}

void frmCharge::requireAccountAllows()
{
    const QString idNum = txtId->text();
    core::RequireAccountOpen(m_admission.IDNum, m_admission.PatientType);
    core::RequireNotCleared(idNum, QStringLiteral("DR"), QStringLiteral("DR"),
                            core::ClearedAction::Charges);
    core::RequireWithinCreditLine(idNum, core::FlexGridText(*mshflexEntry), core::ChargeEntryGrid);
}

bool frmCharge::postAll(QString &slip)
{
    core::AppState &state = core::app();
    try {
        core::RefreshServerDate();
        // A doctor named for an earlier save must never reach this one's lines.
        state.RequestingDoctorResult = {};
        if (core::GridHasRequestingDoctorRevenue(*mshflexEntry)
            && !workspace::frmRequestingDoctor::ask({saveQuestion()}))
            return false; // called off: nothing drawn, nothing written
        // The number is held by this save only.
        state.SlipNumberDrawn = false;
        m_locationTypes.clear();
        data::Transaction transaction(core::db());
        // Billing may have closed or cleared the account while the questions were open.
        requireAccountAllows();
        const int rows = mshflexEntry->rows();
        for (int r = 1; r < rows; ++r)
            postRow(r, slip);
        if (!slip.isEmpty() && state.Parameters.OnlyShowPackageCSlip())
            core::db().call(QStringLiteral("STATION..sp_DR_ReprintChargeSlip"), {slip.trimmed()});
        transaction.commit();
        return true;
    } catch (const SlipCounterMissing &) {
        state.SlipNumberDrawn = false;
        widgets::notify(slipCounterMissingText(), widgets::vbCritical);
    } catch (const std::exception &e) {
        state.SlipNumberDrawn = false;
        if (!showSaveRefusal(e))
            core::ShowError(e);
    }
    slip.clear();
    return false;
}

ChargePosting frmCharge::posting() const
{
    const core::AppState &state = core::app();
    ChargePosting posting;
    posting.HospNum = txtPno->text();
    posting.IDNum = txtId->text();
    posting.Room = txtRoom->text();
    posting.PatientType = m_admission.PatientType;
    posting.StationID = lblDeptCode->text();
    posting.ChargeStation = lblDeptCode->text();
    posting.DoctorCode = state.RequestingDoctorResult.Code;
    posting.DoctorName = state.RequestingDoctorResult.Name;
    posting.UserID = state.ValidatedUserID;
    posting.TransDate = ServerTimeText();
    return posting;
}

void frmCharge::postRow(int row, QString &slip)
{
    if (!CompleteRow(row))
        return;
    if (slip.isEmpty()) {
        slip = DrawChargeSlipNumber(txtId->text());
        EmptyChargePrintBuffer(core::db());
    }
    const ChargePosting who = posting();
    const ChargeLine line = ChargeLineAt(*mshflexEntry, row);
    if (line.isStock()) {
        AppendStockLine(who, line, slip, m_locationTypes.of(line.Location));
        TagPackageLine(who.IDNum, line.Item, slip, line.Package.trimmed());
        // With package slips only, the server refills the slip's lines after the save.
        if (line.Package.trimmed().isEmpty() || !core::app().Parameters.OnlyShowPackageCSlip())
            SaveChargePrintLine(line);
    } else {
        AppendChargeLine(who, line, slip);
        postDoctorMeal(row, slip);
    }
    SaveOxygenReading(who, line, slip);
    postSupervisorLog(row, slip);
}

void frmCharge::postDoctorMeal(int row, const QString &slip)
{
    if (!m_doctorMeals || cell(row, ColDept) != u"DR")
        return;
    if (cell(row, ColMeal).isEmpty())
        setCell(row, ColMeal, QStringLiteral("0"));
    LogDoctorMeal(txtId->text(), slip, cell(row, ColItem), values::val(cell(row, ColMeal)),
                  cell(row, ColMealRemarks), core::app().ValidatedUserID);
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
    return slipHeaderOf(m_admission.PHICMembership, m_admission.Company, m_admission.ADMType);
}

void frmCharge::printAfterSave(const QString &slip)
{
    // No slip prints without a number.
    if (slip.isEmpty() || !core::app().HospitalSettings.IsPrintChargeSlip)
        return;
    ChargeSlipPrint print = slipHeader();
    print.SlipNumber = slip;
    print.DateTime = ServerTimeText();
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
