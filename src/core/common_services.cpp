/*
 * Provides the helpers that windows share, working on two pieces of common state: the database
 * connection from db() and the application state from app(). Database failures travel as
 * data::DbError until ShowError logs and displays them, or until WriteStationLog records them and
 * lets its caller continue. ShutDown takes the application state apart in a fixed sequence and
 * finishes by unloading the windows. The remaining functions are small conversions for text, rich
 * text boxes, progress bars and recordsets.
 */
#include "core/common_services.h"

#include "components/component.h"
#include "core/app_state.h"
#include "core/error_log.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/rich_text_box.h"
#include "platform/widgets/window_model.h"

#include <QLabel>

namespace core {

namespace {

// Accepts the clock as a date-time, a bare date (taken as the start of that day) or text. Text
// that cannot be parsed is rethrown as DbError, so callers of RefreshServerDate meet a bad value
// in the same form as a failed query.
QDateTime toServerDateTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    try {
        return values::cDate(value.toString());
    } catch (const values::ValueError &e) {
        throw data::DbError(QString::fromUtf8(e.what()));
    }
}

// Shows the box without logging; the ShowError functions log first, so a failure is already on
// record while the box waits for the user.
void showErrorBox(const QString &description)
{
    widgets::msgBox(description + QLatin1String("\r\n\r\n")
                        + QLatin1String("Please notify your IT department."),
                    widgets::vbInformation | widgets::vbOKOnly, QStringLiteral("Notification"));
}

void terminateAndRelease(ComponentSlot &slot)
{
    if (!slot)
        return;
    // A component that fails to terminate is logged and still released, so the ones after it in
    // ShutDown get their turn.
    try {
        slot.terminate();
    } catch (const std::exception &e) {
        writeErrorLog(QStringLiteral("Shutdown %1").arg(slot.object()->className()),
                      QString::fromUtf8(e.what()));
    }
    slot.release();
}

} // namespace

void RefreshServerDate()
{
    data::Recordset rs = db().open(QStringLiteral("select GETDATE() AS Tdate"));
    const QDateTime now = toServerDateTime(rs.field(QStringLiteral("Tdate")));
    rs.close();
    // Assigned last, so a throw from the query, the conversion or the close leaves the earlier
    // time in place.
    app().ServerDateTime = now;
}

void ShowError(const QString &description)
{
    writeErrorLog(QStringLiteral("Error box"), description);
    showErrorBox(description);
}

void ShowError(const data::DbError &error)
{
    ShowError(error, QStringLiteral("Error box"));
}

void ShowError(const std::exception &error)
{
    ShowError(error, QStringLiteral("Error box"));
}

void ShowError(const std::exception &error, const QString &context)
{
    logFailure(context, &error);
    const auto *dbError = dynamic_cast<const data::DbError *>(&error);
    showErrorBox(dbError ? dbError->description() : QString::fromUtf8(error.what()));
}

void AppendStationLog(const QString &patientNumber, const QString &remarks, const QString &userId,
                      const QString &stationId)
{
    // The four placeholders are filled by position: Idnum, Remarks, UserID, StationID. A change to
    // the column list must keep the argument list below in step.
    static const QString sql = QStringLiteral(
        "Insert Into STATION..tbStationLogs(Idnum,Transdate,Remarks,UserID,Hostname,StationID) "
        "Values(?,GetDate(),?,?,Host_Name(),?)");
    db().execute(sql, {patientNumber, remarks, userId, stationId});
}

void WriteStationLog(const QString &patientNumber, const QString &remarks, const QString &userId,
                     const QString &stationId)
{
    // Copied out of the exception because the log entry is written after the handlers end; the
    // statement stays empty unless the failure was a DbError.
    QString description;
    QString statement;
    try {
        AppendStationLog(patientNumber, remarks, userId, stationId);
        return;
    } catch (const data::DbError &e) {
        description = e.description();
        statement = e.statement();
    } catch (const std::exception &e) {
        description = QString::fromUtf8(e.what());
    } catch (...) {
        description = QStringLiteral("Unknown failure.");
    }
    // The user is not told (the save goes on), but the audit gap must be traceable: by its time
    // and statement, never by the patient, the user or the remarks.
    writeErrorLog(QStringLiteral("Station log row lost"), description, statement);
}

void UnloadAllForms()
{
    AppState &state = app();
    // Walking a copy keeps the indexes valid whatever unloading does to LoadedWindows. With four
    // windows the loop visits 3, 2, 1; with none it starts at -1 and does nothing.
    const QList<QPointer<QWidget>> windows = state.LoadedWindows;
    for (qsizetype i = windows.size() - 1; i >= 1; --i) {
        QWidget *window = windows.at(i);
        // A QPointer reads null once its widget is destroyed, for example along with a parent
        // closed earlier in this loop.
        if (!window)
            continue;
        try {
            // The unloadWindow hook takes precedence when set; otherwise close() answers false if
            // the window refuses, and the window is then not noted as unloaded.
            const bool unloaded = state.unloadWindow ? state.unloadWindow(window) : window->close();
            if (unloaded)
                noteWindowUnloaded(window);
        } catch (const std::exception &e) {
            writeErrorLog(QStringLiteral("Unload %1").arg(window->objectName()),
                          QString::fromUtf8(e.what()));
        } catch (...) { }
    }
}

void ShutDown()
{
    AppState &state = app();
    if (state.StartupCompleted) {
        // These run while SqlConnection is still set, since terminating may need what is released
        // further down.
        terminateAndRelease(state.ResultActivity);
        terminateAndRelease(state.RequestActivity);
        terminateAndRelease(state.ConfinementActivity);
        terminateAndRelease(state.ConfinementResultActivity);
    }
    state.PatientSearch.reset();
    state.DrugItem.reset();
    state.DrugList.reset();
    state.DrugList2.reset();
    state.KeyPressHelper2.reset();
    state.KeyPressHelper.reset();
    // The connection belongs to the login component and goes with it.
    state.SqlConnection = nullptr;
    state.CurrentUser.reset();
    state.CodeSearch.reset();
    state.LabResultViewer.reset();
    // Whatever a window runs while closing finds SqlConnection null and the components above
    // already reset.
    UnloadAllForms();
}

// An empty string that is not null stays empty, and booleans become "True" or "False". Since the
// argument ends up as text, a second call returns the same result.
QString NullToBlank(QVariant &value)
{
    QString text;
    if (!value.isValid() || value.isNull())
        text = QStringLiteral(" ");
    else if (value.typeId() == QMetaType::QString)
        text = value.toString();
    else if (value.typeId() == QMetaType::Bool)
        text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    else
        text = values::formatValue(value, QString());
    value = text;
    return text;
}

void AppendClinicalText(widgets::RichTextBox &box, const QString &text, std::int16_t fontSize,
                        const QString &fontName, const QColor &colour, bool italic, bool before)
{
    widgets::RichTextBatch batch(box);
    AppendClinicalText(batch, text, fontSize, fontName, colour, italic, before);
}

void AppendClinicalText(widgets::RichTextBatch &batch, const QString &text, std::int16_t fontSize,
                        const QString &fontName, const QColor &colour, bool italic, bool before)
{
    batch.setSelFontName(fontName);
    batch.setSelColor(colour);
    batch.setSelFontSize(fontSize);
    batch.setSelItalic(italic);
    // Setting the selected text replaces it, so the old text is read first and joined back. With
    // "flu" selected and "Dx: " passed, before gives "Dx: flu", otherwise "fluDx: ".
    const QString selected = batch.selText();
    batch.setSelText(before ? text + selected : selected + text);
}

QString PadLeft(const QString &text, std::int16_t width, std::int16_t mode)
{
    if (mode != 1)
        return QString();
    const QString trimmed = values::trim(text);
    // The blanks go on the right: "12 " at width 5 gives "12" and three blanks. At width 2 the
    // original "12 " comes back untrimmed, so the result can exceed the width.
    if (trimmed.size() >= width)
        return text;
    return trimmed + QString(width - trimmed.size(), QLatin1Char(' '));
}

void InitProgressBar(widgets::ProgressBar &bar, std::int16_t first, std::int16_t last)
{
    if (last == 0)
        return;
    bar.setMin(0);
    // Both ends count: first 3 and last 10 give a maximum of 8.
    bar.setMax(last - first + 1);
}

void SplitName(const QString &text, QString &lastName, QString &firstName, QString &middleName)
{
    // The parse is complete before any output is written, so text may be the same string as one of
    // the outputs.
    const values::PersonName name = values::splitName(text);
    lastName = name.last;
    firstName = name.first;
    middleName = name.middle;
}

bool IsAllDigits(const QString &text)
{
    return values::isAllDigits(text);
}

bool RecordsetHasField(const data::Recordset &rs, const QString &fieldName)
{
    try {
        return rs.isOpen() && !fieldName.isEmpty() && rs.hasField(fieldName);
    } catch (...) {
        return false;
    }
}

} // namespace core
