#pragma once

// The checks the order windows make while the user picks an item: already pending, already
// processed or posted today, a request that may no longer be cancelled, the default specimen of
// a laboratory exam, Routine or Stat, the largest quantity of an exam and its laboratory
// section. They run on the shared connection; a failing statement is thrown (data::DbError) to
// the caller, whose action ends. Text arguments are trimmed unless said otherwise; a Null date
// or station reads as empty text.

#include <QString>

class QAbstractButton;

namespace core {

// True (after a "Message " box with the pending date) when the item already waits in a
// request that the department has not processed yet: the caller leaves the item out.
bool CheckExamStatus(const QString &idNum, const QString &itemCode, const QString &departmentCode);

// True when the item was processed today and the user declines to repeat it ("Message ",
// stop icon, Yes default).
bool IsRepeatRequestDeclined(const QString &idNum, const QString &itemCode,
                             const QString &departmentCode);
// The same for an item posted today, asked by the charge entry grid.
bool IsRepeatChargeDeclined(const QString &idNum, const QString &itemCode,
                            const QString &departmentCode);

// True (after a "Notification" box saying why) when a request may not be cancelled: sent from
// another station, revoked or processed. An unknown request number answers false.
bool CheckRequestLocked(const QString &requestNumber);

// The default specimen of a laboratory exam: its description, with its code written to
// `specimenCode` and app().RemarksEntryResult.SpecimenID. No specimen gives "None" and code "0";
// several give "" everywhere (the remarks dialog then offers its list). Sets MultipleSpecimens.
QString GetLabExamSpecimen(const QString &examId, QString &specimenCode);

// Chooses Routine or Stat on the remarks dialog's two option buttons from the exam's Stat flag
// and the server's clock (Stat on the seventh day of the week and after 17:00:00). `examId` is
// used untrimmed; an unknown exam leaves the buttons as they are.
void SetStatOption(const QString &examId, QAbstractButton *routine, QAbstractButton *stat);

// The largest quantity that may be ordered: MaxQty (1 when Null) for an open-quantity procedure,
// 1 for every other exam and for an unknown one.
double GetLabExamMaxQty(const QString &examId);
double GetXrayExamMaxQty(const QString &examId);
double GetUltrasoundExamMaxQty(const QString &examId);

// The exam's laboratory section, trimmed; "" for an unknown exam. `examId` is used untrimmed.
QString GetLabSection(const QString &examId);

} // namespace core
