// Posting the return window's lines under one credit memo, in one transaction, and the credit
// memo slip.
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/credit_memos.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/report_runner.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "returns/frmReturn.h"
#include "returns/return_components.h"

#include <QLabel>
#include <QPushButton>

namespace returns {

namespace {

// A line that asks for more than is left to return; the post writes nothing.
struct LimitExceeded
{
    QString message;
};

} // namespace

void frmReturn::post()
{
    try {
        if (!postAllowed())
            return;
        if (!m_ReturnsSaved) {
            BuildReturnList();
            if (m_returnList.isEmpty()) {
                enableButtons();
                return;
            }
            m_savedMemo = SaveReturns();
            if (m_savedMemo.isEmpty())
                return;
        }
        if (!core::app().Parameters.NoDirectReturnSupplies())
            printSlip(m_savedMemo);
    } catch (const std::exception &error) {
        core::ShowError(error);
        return;
    }
    startAfresh();
}

// The account check, the validations and the row check, in that order; false ends the post
// with nothing written.
bool frmReturn::postAllowed()
{
    const QString id = PatientID.trimmed();
    const QString type = id.endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I");
    if (core::IsAccountClosed(id, type))
        return false;
    if (!userValidated() || !supervisorApproved())
        return false;
    cmdPrintSave->setEnabled(false);
    return rowsChecked();
}

bool frmReturn::userValidated()
{
    for (;;) {
        auto &validation = widgets::instance<core::frmTransaction_UserValidation>();
        validation.PostOrCancel = 1;
        validation.showModal();
        if (!core::app().ValidatedUserID.isEmpty())
            return true;
        if (widgets::msgBox(QStringLiteral("Selected transaction(s) will not be saved. \r\n"
                                           "Are you sure you want to return this medicine(s)?"),
                            widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
            != widgets::vbYes)
            return false;
    }
}

bool frmReturn::supervisorApproved()
{
    core::AppState &state = core::app();
    if (!state.HospitalSettings.IsAllowSupervisorCodeForCancellationOfCharges) {
        state.SupervisorUserID.clear();
        return true;
    }
    for (;;) {
        widgets::instance<core::frmSupervisorAccessCode>().showModal();
        if (!state.SupervisorUserID.trimmed().isEmpty())
            return true;
        if (widgets::msgBox(QStringLiteral("Selected transaction(s) will not be saved. \r\n"
                                           "Are you sure you want to save/continue this "
                                           "transaction(s)?"),
                            widgets::vbYesNo | widgets::vbQuestion, QStringLiteral("Confirmation"))
            != widgets::vbYes)
            return false;
    }
}

bool frmReturn::rowsChecked()
{
    for (int r = 1; r <= Lines; ++r) {
        bool filled = true;
        for (int c : {ColSlip, ColCode, ColDescription, ColIssued})
            filled = filled && !flexMSEntry->textMatrix(r, c).isEmpty();
        if (!filled || CompleteRow(r))
            continue;
        if (widgets::msgBox(QStringLiteral("Row ") + values::str(r)
                                + QStringLiteral(" can't be saved. Please enter the quantity to "
                                                 "be returned. Do you want to enter the quantity "
                                                 "now?"),
                            widgets::vbYesNo | widgets::vbCritical, QStringLiteral("Confirmation"))
            == widgets::vbYes) {
            flexMSEntry->setFocus();
            return false;
        }
    }
    return true;
}

// Every line again against what is left of its slip, inside the post's transaction, so the same
// units returned from two windows are refused the second time.
bool frmReturn::withinLimits()
{
    auto &drug = drugItem().Drug;
    for (const QStringList &line : std::as_const(m_returnList)) {
        const double issued = values::val(line[ColIssued]);
        const double left
            = issued - drug.QuantityReturned(PatientID.trimmed(), line[ColSlip], line[ColCode]);
        if (values::val(line[ColReturned]) > left) {
            throw LimitExceeded {QStringLiteral("Only %1 of %2 can still be returned from charge "
                                                "slip %3.")
                                     .arg(values::numberText(std::max(left, 0.0)),
                                          line[ColDescription].trimmed(), line[ColSlip].trimmed())};
        }
    }
    return true;
}

QString frmReturn::SaveReturns()
{
    core::AppState &state = core::app();
    try {
        data::Transaction transaction(core::db());
        withinLimits();
        const QString memo = drugItem().Drug.Chargeslip.DrawCreditMemo();
        core::EraseCreditMemo(state.ValidatedUserID, PatientID.trimmed(), memo);
        for (const QStringList &line : std::as_const(m_returnList))
            saveLine(line, memo);
        transaction.commit();
        m_ReturnsSaved = true;
        setMemoBox(memo);
        return memo;
    } catch (const LimitExceeded &refusal) {
        widgets::msgBox(refusal.message, widgets::vbExclamation, QStringLiteral("Notification"));
    } catch (const std::exception &error) {
        core::ShowError(error);
    }
    cmdPrintSave->setEnabled(HasCompleteRow());
    return {};
}

void frmReturn::saveLine(const QStringList &line, const QString &memo)
{
    core::AppState &state = core::app();
    const bool direct = !state.Parameters.NoDirectReturnSupplies();
    const QString revenue = isCSRMode ? QStringLiteral("CC") : QStringLiteral("PC");
    const QString hospNum = lblPatInfo[BoxHospNum]->text().trimmed();
    const QString idNum = lblPatInfo[BoxIdNum]->text().trimmed();
    const auto number = [](const QString &text) {
        return text.trimmed().isEmpty() ? 0.0 : values::val(text);
    };
    if (direct) {
        core::RefreshServerDate();
        components::DrugItemLib::StockCardLine card;
        card.HospNum = hospNum;
        card.IDNum = idNum;
        card.ItemID = line[ColCode];
        card.TransDate
            = values::format(state.ServerDateTime, QStringLiteral("mm/dd/yyyy hh:mm:ss"));
        card.RefNum = line[ColSlip].trimmed();
        card.Quantity = values::val(line[ColReturned]);
        card.QuantityIssued = values::val(line[ColIssued]);
        card.Amount = values::val(line[ColAmount]);
        card.UserID = state.ValidatedUserID;
        card.Position11 = lblPatInfo[BoxDoctor]->text().trimmed();
        card.LocationID = isCSRMode ? QStringLiteral("21") : QStringLiteral("20");
        card.RoomID = lblPatInfo[BoxRoom]->text().trimmed();
        card.Position15 = 1;
        card.LocationType = card.LocationType2 = revenue;
        card.TransType = QStringLiteral("C");
        card.Position24 = 2;
        card.CreditMemoNum = memo;
        card.Position26 = 0;
        card.EncoderID = state.ValidatedUserID;
        card.StationID = state.StationCode.trimmed();
        drugItem().Drug.AppendStockCard(card);
        core::db().execute(
            QStringLiteral(" Update STATION..tbNurseLogBook  Set StationID = ?  Where IDNum = ?  "
                           "and RevenueID = ? and ItemID = ?  and ReferenceNum = ?"),
            {state.StationCode.trimmed(), idNum, revenue, line[ColCode].trimmed(),
             line[ColSlip].trimmed()});
    }
    core::db().call(QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile"),
                    {hospNum, idNum, revenue, line[ColCode], number(line[ColIssued]),
                     number(line[ColReturned]), number(line[ColAmount]), line[ColSlip], memo,
                     QString(), state.ValidatedUserID, state.StationCode});
    if (!direct)
        return;
    const QString remarks = state.ValidationRemarks.trimmed();
    core::db().call(QStringLiteral("STATION..sp_Nurse_Append_tbBillAdjustInfo"),
                    {idNum, revenue, line[ColCode], values::val(line[ColAmount]),
                     state.SupervisorUserID.trimmed(), values::val(line[ColReturned]), memo,
                     remarks});
    if (!remarks.isEmpty())
        core::db().execute(QStringLiteral("Update INVENTORY..tbInvStockcard  Set Remarks = ?  "
                                          "Where CreditMemoNum = ?"),
                           {remarks, memo});
}

void frmReturn::printSlip(const QString &memo)
{
    const core::AppState &state = core::app();
    core::OpenReport(QStringLiteral("CMSlip.rpt"),
                     {lblPatInfo[BoxName]->text().trimmed(), PatientID.trimmed(),
                      lblPatInfo[BoxRoom]->text().trimmed(),
                      lblPatInfo[BoxHospNum]->text().trimmed(), QStringLiteral("INITIAL"),
                      state.ValidatedUserName.trimmed(), state.ValidatedUserID.trimmed(), memo,
                      state.HospitalSettings.HospitalCompany,
                      state.HospitalSettings.HospitalAddress1, state.ValidationRemarks.trimmed()});
    core::ShowReport(false, QStringLiteral("Reprint Credit Memo Slip"), false, true);
}

} // namespace returns
