#pragma once

// Posting returned medicines or supplies: every line under one credit memo in one transaction,
// each line's limit read again inside it, so units returned or revoked elsewhere since the lines
// were picked are never returned twice.

#include <QList>
#include <QString>

namespace returns {

// One line of a return as the window's grid holds it (texts as picked, typed or computed).
struct ReturnLine
{
    QString Slip;
    QString Code;
    QString Description;
    QString Issued;
    QString Returned;
    QString Amount;
};

// Whose return it is and who posts it; the same for every line of one post.
struct ReturnPosting
{
    QString HospNum;
    QString IDNum;
    QString Doctor;
    QString Room;
    bool supplies = false; // revenue "CC" and class "21", else "PC" and "20"
    QString UserID; // the validated user
    QString SupervisorID;
    QString Remarks; // the reason of the return
    QString StationCode;
    bool direct = true; // false under NoDirectReturnSupplies: only the return records
};

// A line asks for more than its slip still holds; nothing was written.
struct ReturnLimitExceeded
{
    QString message; // "Only <n> of <description> can still be returned from charge slip <slip>."
};

// The refusal of a line that asks for more than `left`.
QString returnLimitText(double left, const QString &description, const QString &slip);

// Every line under one new credit memo in one transaction on the shared connection: whether the
// account is still open and what each line's slip still holds (issued less revokes and returns)
// are read again inside it, the number is drawn and its print lines erased, then per line the
// stock-card credit, the log-book mark, the return record, the bill adjustment and the reason.
// Answers the memo. Throws core::PostRefused (the account was closed), ReturnLimitExceeded or
// the failure; either way nothing is written.
QString PostReturns(const ReturnPosting &posting, const QList<ReturnLine> &lines);

} // namespace returns
