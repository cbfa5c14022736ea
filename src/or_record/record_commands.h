#pragma once

// The command buttons the operation record windows share: the error trap, close, the frame of a
// save with its new number and process values, the print, and the reset of a record.

#include "platform/widgets/msgbox.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace data {
class Recordset;
}

namespace widgets {
class Window;
}

namespace or_record {

extern const QString noRecordText; // "Sorry, no clinical operation record."

// Whether SelectedRecordNum is "0": the procedure has no saved record yet.
bool isNewRecord();

// The close question, "Are you sure to close this window?" (Yes and No, "Confirmation"),
// answered Yes.
bool closeConfirmed();
// The close button: the close question while the record holds a change (Yes unloads the
// window); an unchanged record closes unasked.
void closeOnConfirm(widgets::Window &window);

// --- the save ---

// The frame of a save: `steps` answer false to stop without a word. A failure restores
// SelectedRecordNum (the transaction rolled back) and is shown; a save that went through says
// "Details of operation saved.". Answers whether it went through.
bool reportedSave(const std::function<bool()> &steps);

// The post validation until accepted, then right "36" of the validated user (refused: said so).
bool saverValidated();

// The process values of a save's argument list: the server time, the validated user, the
// sponge-count flag, the patient type, the station, the record's reference number, the record
// number (as a number: it goes bare) and "empty".
QVariant processValue(const QString &name, const QString &refNum, const QString &spongeFlag);

// The number of the record a save wrote: the procedure's answer (its OperatingNum), else the
// first field of the read-back's first row; nothing when neither has one, or the one there is
// NULL or 0 (a save that wrote no record).
std::optional<QString> savedRecordNumber(const data::Recordset &answer,
                                         const std::function<data::Recordset()> &readBack);
// The same for Save_DRChart: the read-back is the newest record of the save's keys.
std::optional<QString> savedChartNumber(const data::Recordset &answer, const QString &admission,
                                        const QString &refNum, const QString &phicCode);

// --- print and reset ---

// Opens a template with its values and shows it; a log remark writes a station log row for the
// admission under the signed-in user.
void printReport(const QString &templateName, const QVariantList &values,
                 const QString &caption = QString(), const QString &admission = QString(),
                 const QString &logRemark = QString());

// "Are you sure want to reset saved information for this operation?" answered Yes.
bool resetConfirmed(const QString &title);

// Deletes record SelectedRecordNum by `deleteStatement` (the number bound). A number "0" or a
// delete that removes no row says "Sorry, no clinical operation record."; else the reset is
// logged for the admission and user and said. Answers whether the record was removed.
bool removeRecord(const QString &deleteStatement, const QString &admission, const QString &user);

// The reset of a STATION..tbDRChart record: the question, the cancellation validation, right
// "37", the delete. Answers whether the record was removed (the window then closes).
bool resetChartRecord(const QString &admission);

} // namespace or_record
