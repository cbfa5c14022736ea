#pragma once

// Credit-memo lines on the inventory stock card, written by the medication returns and the
// posted list. The two inventory procedures take typed parameters: texts of at most 10
// characters (the description 90), the quantity as a double, the amount as currency and the
// quantity issued as a 32-bit integer. A failing command is thrown (data::DbError) to the
// caller; so is a text that does not fit its parameter, which is never cut short silently.

#include <QList>
#include <QString>
#include <cstdint>

namespace core {

// Removes the lines of one credit memo of an admission (Inventory.dbo.Pharma_EraseCM).
void EraseCreditMemo(const QString &userId, const QString &idNum, const QString &creditMemoNum);

// True when a stock-card line already carries the credit-memo number (trimmed).
bool CreditMemoExists(const QString &creditMemoNum);

// Adds one line to a credit memo (Inventory.dbo.Pharma_AppendCM); the description is cut to its
// first 90 characters.
void AppendCreditMemo(const QString &userId, const QString &creditMemoNum,
                      const QString &description, double quantity, double amount,
                      const QString &chargeSlip, std::int16_t quantityIssued, const QString &idNum);

// One printed item of a credit memo.
struct CreditMemoLine
{
    QString description;
    double quantity = 0; // returned, as a positive number
    double amount = 0;
    QString chargeSlip;
    std::int16_t quantityIssued = 0;
};

// Rebuilds a credit memo for reprinting: erases its lines and appends the given ones, in one
// transaction, so that a failure leaves the memo as it was.
void RebuildCreditMemo(const QString &userId, const QString &idNum, const QString &creditMemoNum,
                       const QList<CreditMemoLine> &lines);

} // namespace core
