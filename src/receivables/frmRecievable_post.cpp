// Receivable Update's Save: every check before the confirmation, then one transaction that draws
// the charge-slip number and writes stock cards, package tags, print lines, charge lines, the
// late-charge marks, oxygen readings and unused package items; the slip prints after the commit.
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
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

QString frmRecievable::patientType() const
{
    return txtId->text().trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
        ? QStringLiteral("O")
        : QStringLiteral("I");
}

// Late charges take only the "C"..."D" numbers.
SlipNumberForms frmRecievable::lateChargeSlipForms()
{
    SlipNumberForms forms = SlipNumberForms::fromSettings();
    forms.FifteenCSlipFormat = false;
    return forms;
}

void frmRecievable::saveCharges()
{
    if (!commitShownText())
        return;
    if (m_loadedIDNum.isEmpty() || !saveChecksPass()
        || !rowsReadyToPost(core::app().Parameters.ShowDosagePostMedicines()))
        return;
    // The slip number is refused before the questions and the access code, as Post Charges
    // refuses it; the draw checks again inside the save's transaction.
    if (!nextNumberCanBeDrawn([this] {
            RequireNextChargeSlipNumber(core::db(), txtId->text(), lateChargeSlipForms());
        }))
        return;
    if (!confirmSave()
        || !userValidatedForSave(QStringLiteral("Selected charge(s) will not be saved! \r\n"
                                                "Are you sure you want to save this Charge(s)?")))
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
    return entryChecksPass(QStringLiteral("Can't Save a Blank Charge! Enter a Charge first."));
}

bool frmRecievable::postAll(QString &slip)
{
    core::AppState &state = core::app();
    try {
        core::RefreshServerDate();
        state.SlipNumberDrawn = false;
        m_locationTypes.clear();
        data::Transaction transaction(core::db());
        // Billing may have invoiced the account since the pick.
        core::RequireNotInvoiced(m_loadedIDNum);
        for (int r = 1; r < mshflexEntry->rows(); ++r)
            postRow(r, slip);
        if (!slip.isEmpty())
            saveUnusedPackageItems(slip);
        transaction.commit();
        return true;
    } catch (const SlipCounterMissing &) {
        widgets::notify(slipCounterMissingText(), widgets::vbCritical);
    } catch (const std::exception &e) {
        if (!showSaveRefusal(e))
            core::ShowError(e);
    }
    state.SlipNumberDrawn = false;
    slip.clear();
    return false;
}

ChargePosting frmRecievable::posting() const
{
    ChargePosting posting;
    posting.HospNum = txtPno->text();
    posting.IDNum = txtId->text();
    posting.Room = txtRoom->text();
    posting.PatientType = patientType();
    // The station the list reads: a stock line of another station would never be listed, and
    // so never revoked.
    posting.StationID = core::app().StationCode;
    posting.ChargeStation = QStringLiteral("DR");
    posting.DoctorCode = QStringLiteral(" ");
    posting.UserID = core::app().ValidatedUserID;
    posting.TransDate = ServerTimeText();
    return posting;
}

void frmRecievable::postRow(int row, QString &slip)
{
    if (!CompleteRow(row))
        return;
    if (slip.isEmpty()) {
        slip = DrawChargeSlipNumber(core::db(), txtId->text(), lateChargeSlipForms());
        core::app().SlipNumberDrawn = true;
        EmptyChargePrintBuffer(core::db());
    }
    const ChargePosting who = posting();
    const ChargeLine line = ChargeLineAt(*mshflexEntry, row);
    if (line.isStock()) {
        AppendStockLine(who, line, slip, m_locationTypes.of(line.Location));
        TagPackageLine(who.IDNum, line.Item, slip, line.Package.trimmed());
        SaveChargePrintLine(line);
    } else {
        AppendChargeLine(who, line, slip);
    }
    const QString table = patientType() == u"O" ? QStringLiteral("Patient_Data..tbOutPatient")
                                                : QStringLiteral("Patient_Data..tbPatient");
    core::db().execute(QStringLiteral("Update %1 Set LateCharges = 0 Where IDNum = ?").arg(table),
                       {txtId->text().trimmed()});
    SaveOxygenReading(who, line, slip);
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
    core::guarded(this, [&] { core::LoadSettings(); });
    InitEntryGrid();
    lvwDepartments->clearItems();
    core::guarded(this, [&] { LoadDepartmentCodes(); });
    txtEntry->setFocus();
}

void frmRecievable::printAfterSave(const QString &slip)
{
    // No slip prints without a number.
    const core::AppState &state = core::app();
    if (slip.isEmpty() || !state.HospitalSettings.IsPrintChargeSlip)
        return;
    ChargeSlipPrint print = slipHeader();
    print.SlipNumber = slip;
    print.DateTime = ServerTimeText();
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
