#pragma once

// The shared services every window calls: the server clock, the common error box, the station
// log, unloading the windows and the shutdown, and a few small text and grid helpers.

#include <QColor>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <exception>

class QLabel;
class QWidget;

namespace data {
class DbError;
class Recordset;
} // namespace data

namespace widgets {
class ProgressBar;
class RichTextBatch;
class RichTextBox;
} // namespace widgets

namespace core {

// Reads the server's clock ("select GETDATE() AS Tdate") into app().ServerDateTime. A failure
// is thrown (data::DbError) and leaves the previous value.
void RefreshServerDate();

// The common error box: the description, a blank line, "Please notify your IT department.",
// titled "Notification" with the information icon. The failure also goes to the error log.
void ShowError(const QString &description);
void ShowError(const data::DbError &error);
void ShowError(const std::exception &error);
// The same box, logged under `context` (where the failure happened) instead of "Error box".
void ShowError(const std::exception &error, const QString &context);

// Inserts one row into STATION..tbStationLogs with the server's date and host name. The user
// never sees a failure and the caller carries on; the lost row is written to the error log.
void WriteStationLog(const QString &patientNumber, const QString &remarks, const QString &userId,
                     const QString &stationId);
// The same row where it is part of a save: a failure is thrown, so the save rolls back whole.
void AppendStationLog(const QString &patientNumber, const QString &remarks, const QString &userId,
                      const QString &stationId);

// Unloads every loaded window except the main window (index 0), last loaded first; a window that
// fails or refuses is skipped.
void UnloadAllForms();

// Terminates the four ward-activity components (only when the start-up had completed), releases
// the components in their fixed order, the login component with its connection among them, then
// UnloadAllForms. The caller unloads the main window itself.
void ShutDown();

// A null value becomes " " (one blank), any other value its text; the argument is replaced by
// that text, which is also returned.
QString NullToBlank(QVariant &value);

// Adds text to a rich text box in the given style: sets the selection's font name, colour, size
// and italic, then puts the text after (or, with before, in front of) the selected text.
void AppendClinicalText(widgets::RichTextBox &box, const QString &text, std::int16_t fontSize,
                        const QString &fontName, const QColor &colour, bool italic,
                        bool before = false);
// The same within a batch of edits of one box (a document composed piece by piece).
void AppendClinicalText(widgets::RichTextBatch &batch, const QString &text, std::int16_t fontSize,
                        const QString &fontName, const QColor &colour, bool italic,
                        bool before = false);

// Mode 1: the trimmed text followed by blanks up to `width` when it is shorter, else the text
// unchanged. Any other mode gives "".
QString PadLeft(const QString &text, std::int16_t width, std::int16_t mode);

// Range 0 .. last - first + 1; a last of 0 leaves the bar alone.
void InitProgressBar(widgets::ProgressBar &bar, std::int16_t first, std::int16_t last);

// "Last, First, Middle" into its parts, each trimmed (see values::splitName).
void SplitName(const QString &text, QString &lastName, QString &firstName, QString &middleName);

bool IsAllDigits(const QString &text);

// Whether an open recordset has a field of that (non-empty) name; any failure answers false.
bool RecordsetHasField(const data::Recordset &rs, const QString &fieldName);

} // namespace core
