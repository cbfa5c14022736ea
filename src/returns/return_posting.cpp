/*
 * Writes a return to the database from a posting, the facts shared by the whole return, and its
 * lines. PostReturns() opens the transaction, checks the account and lets refuseOverLimits() go
 * through the lines before a memo number is drawn, so a refused return uses up no number. Then
 * postLine() runs per line, and the memo ties the records together. The direct flag decides how
 * much postLine() writes, the supplies flag which revenue and location codes it uses. Refusals
 * travel as exceptions, which skip the commit.
 */
#include "returns/return_posting.h"

#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/credit_memos.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "returns/return_components.h"

#include <QHash>
#include <algorithm>

namespace returns {

namespace {

// Every line against what its slip holds now: two lines of one slip and item count together.
void refuseOverLimits(const ReturnPosting &posting, const QList<ReturnLine> &lines)
{
    auto &drug = drugItem().Drug;
    QHash<QString, double> asked;
    for (const ReturnLine &line : lines) {
        // The newline keeps slip and code apart: without it slip "12" with code "3" and slip "1"
        // with code "23" would share one total.
        const QString key = line.Slip.trimmed() + QLatin1Char('\n') + line.Code.trimmed();
        asked[key] += values::val(line.Returned);
        const double left = drug.QuantityLeftOnSlip(posting.IDNum, line.Slip, line.Code);
        // The running total is compared, not the single quantity. If a slip holds 10 and two lines
        // ask for 6 and 5, the first passes at 6 and the second is refused at 11; the message then
        // offers 10 - (11 - 5) = 4, what the earlier line left over.
        if (asked[key] > left)
            throw ReturnLimitExceeded {returnLimitText(
                left - (asked[key] - values::val(line.Returned)), line.Description, line.Slip)};
    }
}

// The admission's patient type, as its issue and revoke lines carry it: "O" for a visit (a number
// ending in "B"), else "I".
QString patientType(const QString &idNum)
{
    return idNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive) ? QStringLiteral("O")
                                                                           : QStringLiteral("I");
}

void postLine(const ReturnPosting &posting, const ReturnLine &line, const QString &memo)
{
    core::AppState &state = core::app();
    const QString revenue = posting.supplies ? QStringLiteral("CC") : QStringLiteral("PC");
    const auto number = [](const QString &text) {
        return text.trimmed().isEmpty() ? 0.0 : values::val(text);
    };
    if (posting.direct) {
        core::RefreshServerDate();
        components::DrugItemLib::StockCardLine card;
        card.HospNum = posting.HospNum;
        card.IDNum = posting.IDNum;
        card.ItemID = line.Code;
        card.TransDate
            = values::format(state.ServerDateTime, QStringLiteral("mm/dd/yyyy hh:mm:ss"));
        card.RefNum = line.Slip.trimmed();
        card.Quantity = values::val(line.Returned);
        card.QuantityIssued = values::val(line.Issued);
        card.Amount = values::val(line.Amount);
        card.UserID = posting.UserID;
        card.Position11 = posting.Doctor;
        card.LocationID = posting.supplies ? QStringLiteral("21") : QStringLiteral("20");
        card.RoomID = posting.Room;
        card.PatientType = patientType(posting.IDNum);
        card.Position15 = 1;
        card.LocationType = card.LocationType2 = revenue;
        card.TransType = QStringLiteral("C");
        card.Position24 = 2;
        card.CreditMemoNum = memo;
        card.Position26 = 0;
        card.EncoderID = posting.UserID;
        card.StationID = posting.StationCode;
        drugItem().Drug.AppendStockCard(card);
        core::db().execute(
            QStringLiteral(" Update STATION..tbNurseLogBook  Set StationID = ?  Where IDNum = ?  "
                           "and RevenueID = ? and ItemID = ?  and ReferenceNum = ?"),
            {posting.StationCode, posting.IDNum, revenue, line.Code.trimmed(),
             line.Slip.trimmed()});
    }
    core::db().call(QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile"),
                    {posting.HospNum, posting.IDNum, revenue, line.Code, number(line.Issued),
                     number(line.Returned), number(line.Amount), line.Slip, memo, QString(),
                     posting.UserID, posting.StationCode});
    // Without direct only the call above has run: the line gets no stock card, log-book update,
    // bill adjustment or remark.
    if (!posting.direct)
        return;
    core::db().call(QStringLiteral("STATION..sp_Nurse_Append_tbBillAdjustInfo"),
                    {posting.IDNum, revenue, line.Code, values::val(line.Amount),
                     posting.SupervisorID, values::val(line.Returned), memo, posting.Remarks});
    // The filter is the memo alone, so each line's update covers every stock-card row under that
    // memo, and repeating it writes the same text. Empty remarks leave the column untouched.
    if (!posting.Remarks.isEmpty())
        core::db().execute(QStringLiteral("Update INVENTORY..tbInvStockcard  Set Remarks = ?  "
                                          "Where CreditMemoNum = ?"),
                           {posting.Remarks, memo});
}

} // namespace

QString returnLimitText(double left, const QString &description, const QString &slip)
{
    // A negative rest is shown as 0, so a left of -2 reads "Only 0 of ...".
    return QStringLiteral("Only %1 of %2 can still be returned from charge slip %3.")
        .arg(values::numberText(std::max(left, 0.0)), description.trimmed(), slip.trimmed());
}

QString PostReturns(const ReturnPosting &posting, const QList<ReturnLine> &lines)
{
    data::Transaction transaction(core::db());
    // Billing may have closed the account while the validation and supervisor dialogs were open.
    const QString id = posting.IDNum.trimmed();
    // The same suffix rule as patientType(), in upper or lower case. Change both together, or the
    // account check and the stock card would class one admission differently.
    core::RequireAccountOpen(id,
                             id.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
                                 ? QStringLiteral("O")
                                 : QStringLiteral("I"));
    // The running totals assume that none of these lines is posted yet; checking between posts
    // would count the earlier lines twice.
    refuseOverLimits(posting, lines);
    const QString memo = drugItem().Drug.Chargeslip.DrawCreditMemo();
    core::EraseCreditMemo(posting.UserID, posting.IDNum, memo);
    for (const ReturnLine &line : lines)
        postLine(posting, line, memo);
    transaction.commit();
    return memo;
}

} // namespace returns
