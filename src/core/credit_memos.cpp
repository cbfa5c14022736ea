/*
 * Erases, looks up and appends credit-memo lines on the inventory stock card through the shared
 * connection db(). The two write calls pass their short texts through sized() while the parameters
 * are built, so a value that is too long throws before its command is sent. RebuildCreditMemo()
 * ties them together: inside one transaction it erases the memo, then appends the given lines in
 * list order.
 */
#include "core/credit_memos.h"

#include "core/app_state.h"
#include "platform/data/connection.h"

#include <cmath>

namespace core {

namespace {

constexpr int textSize = 10;
constexpr int descriptionSize = 90;

// A text parameter of the inventory procedures, refused when it does not fit its size.
QString sized(const QString &name, const QString &value, int size = textSize)
{
    // The limit itself is allowed: with the default size, a value of 10 characters passes and one
    // of 11 throws.
    if (value.size() > size)
        throw data::DbError(QStringLiteral("The value of parameter %1 is longer than its %2 "
                                           "characters.")
                                .arg(name)
                                .arg(size));
    return value;
}

// Currency keeps four decimals.
double currency(double amount)
{
    // Scaling up, rounding and scaling back: 12.34567 becomes 123456.7, then 123457, then 12.3457.
    // Halves round away from zero.
    return std::round(amount * 10000.0) / 10000.0;
}

} // namespace

void EraseCreditMemo(const QString &userId, const QString &idNum, const QString &creditMemoNum)
{
    db().call(QStringLiteral("Inventory.dbo.Pharma_EraseCM"),
              {sized(QStringLiteral("@strID"), userId), sized(QStringLiteral("@strIdNum"), idNum),
               sized(QStringLiteral("@strRefNum"), creditMemoNum)});
}

bool CreditMemoExists(const QString &creditMemoNum)
{
    data::Recordset rs = db().open(
        QStringLiteral("Select IdNum from INVENTORY..tbInvStockCard Where CreditMemoNum = ?"),
        {creditMemoNum.trimmed()});
    return rs.recordCount() > 0;
}

void AppendCreditMemo(const QString &userId, const QString &creditMemoNum,
                      const QString &description, double quantity, double amount,
                      const QString &chargeSlip, std::int16_t quantityIssued, const QString &idNum)
{
    db().call(
        QStringLiteral("Inventory.dbo.Pharma_AppendCM"),
        {sized(QStringLiteral("@strUserID"), userId),
         sized(QStringLiteral("@strRefNum"), creditMemoNum), description.left(descriptionSize),
         quantity, currency(amount), sized(QStringLiteral("@strChargeSlip"), chargeSlip),
         static_cast<std::int32_t>(quantityIssued), sized(QStringLiteral("@strIdNum"), idNum)});
}

void RebuildCreditMemo(const QString &userId, const QString &idNum, const QString &creditMemoNum,
                       const QList<CreditMemoLine> &lines)
{
    data::Transaction transaction(db());
    // Erasing has to come first, or it would take the new lines away too. An empty list therefore
    // commits a memo with no lines.
    EraseCreditMemo(userId, idNum, creditMemoNum);
    for (const CreditMemoLine &line : lines)
        AppendCreditMemo(userId, creditMemoNum, line.description, line.quantity, line.amount,
                         line.chargeSlip, line.quantityIssued, idNum);
    transaction.commit();
}

} // namespace core
