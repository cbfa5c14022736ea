/*
 * Runs the nurses' notes tab: one page for typing a new note, one for browsing, correcting,
 * deleting and printing past notes. A load refreshes the server time, resets the entry fields and
 * refills the grid; a click on a row then reads that note into the panel and records it in
 * m_shown. Correction and deletion work from m_shown and not from the grid's highlight, because a
 * reload can move the highlight while the panel still shows another note. New notes, corrections
 * and deletions each need a validated user and end by loading the list again.
 */
#include "nursing/nurses_notes_tab.h"

#include "components/column_limits.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "nursing/nursing_common.h"
#include "platform/data/connection.h"
#include "platform/widgets/column_fit.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/notebook.h"
#include "platform/widgets/time_picker.h"
#include "platform/widgets/window_parts.h"
#include "workspace/frmFinal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace nursing {

namespace {

const QString notification = QStringLiteral("Notification");

// Both shift boxes and shiftOf use these texts, and shiftOf relies on their order. They are also
// what a note stores, so after a change here an older note's shift would no longer be found and
// its box would show none.
const QStringList &shifts()
{
    static const QStringList texts {QStringLiteral("6AM-2PM"), QStringLiteral("2PM-10PM"),
                                    QStringLiteral("10PM-6AM")};
    return texts;
}

// The position of a column matters: fillGrid names Entered By by its index, 3. TransNum has width
// 0 but must stay bound, since currentTransNum reads it from the row's record.
const widgets::GridColumns &noteColumns()
{
    static const widgets::GridColumns columns {
        {.width = 1},
        {.heading = QStringLiteral("Date / Time"),
         .width = 1900,
         .field = QStringLiteral("Date / Time")},
        {.heading = QStringLiteral("Day Shift"),
         .width = 1000,
         .field = QStringLiteral("Day Shift")},
        {.heading = QStringLiteral("Entered By"),
         .width = 2500,
         .field = QStringLiteral("Entered By")},
        {.heading = QStringLiteral("User ID"), .width = 1000, .field = QStringLiteral("User ID")},
        {.width = 0, .field = QStringLiteral("TransNum")},
    };
    return columns;
}

// Returns the widget in its own type, so that it can be created, named and stored in its member in
// one expression.
template<class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QComboBox *shiftBox(const char *name, QWidget *parent)
{
    auto *box = named(new QComboBox(parent), name);
    box->addItems(shifts());
    return box;
}

// "Date :", "Time :" and "Shift :" each before its control, from `column` on in `row`.
void whenRow(widgets::LayoutBuilder &grid, QWidget *page, int row, int column,
             std::initializer_list<QWidget *> controls)
{
    // There are three captions, so at most three controls may be passed.
    const char *captions[] = {"Date :", "Time :", "Shift :"};
    int k = 0;
    for (QWidget *control : controls) {
        // Each control takes two columns, caption first. From column 1 the captions land in 1, 3
        // and 5 and the controls in 2, 4 and 6.
        grid.cell(row, column + 2 * k, new QLabel(QString::fromLatin1(captions[k]), page));
        grid.cell(row, column + 2 * k + 1, control);
        ++k;
    }
}

// A corrected note's time keeps the fraction of a second it was stored with (the server's clock
// stamps one), "03/07/2024 02:15:00.250 PM", so a correction of the text alone leaves the time
// as it was; whole seconds go without.
QString withFraction(QString text, const QTime &time)
{
    // The fraction goes before the last blank, the one ahead of AM or PM, and is padded to three
    // digits: 7 ms becomes ".007", since ".7" would mean 700 ms.
    if (const int msec = time.msec(); msec != 0)
        text.insert(text.lastIndexOf(QLatin1Char(' ')),
                    QStringLiteral(".%1").arg(msec, 3, 10, QLatin1Char('0')));
    return text;
}

} // namespace

// Both pages are built before any signal is connected, because the connections need their widgets.
// The grid starts in its empty layout; notes are read only by LoadNurseNotes.
NursesNotesTab::NursesNotesTab(workspace::frmFinal &workspace, QWidget *page)
    : QWidget(page), m_workspace(workspace)
{
    setObjectName(QStringLiteral("NursesNotesTab"));
    SSNotebookNotes = named(new widgets::Notebook(this), "SSNotebookNotes");
    buildEntryPage(SSNotebookNotes->addPage(QStringLiteral("Notes Entry")));
    buildPastPage(SSNotebookNotes->addPage(QStringLiteral("Past Notes")));
    cmdNotesExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdNotesExit");
    widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(this);
    layout.fill(SSNotebookNotes);
    layout.add(cmdNotesExit, Qt::AlignRight);
    widgets::LayoutBuilder(page, 0).add(this);

    connect(cmdNotesExit, &QPushButton::clicked, this, [this] { cmdNotesExit_Click(); });
    // The index passed on is the one cmdSaveNotes_Click casts to NotesButton, so the order of the
    // three buttons must match that type.
    for (int i = 0; i < 3; ++i)
        connect(cmdSaveNotes[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { cmdSaveNotes_Click(i); });
    connect(mshflexPrevNotes, &widgets::FlexGrid::click, this,
            [this] { mshflexPrevNotes_Click(); });
    // Moving the highlight can take it off the shown note or back onto it, so Delete Selection is
    // worked out again on each move.
    connect(mshflexPrevNotes, &widgets::FlexGrid::enterCell, this,
            [this] { enableDeleteSelection(); });
    connect(cmdDeleteNote, &QPushButton::clicked, this, [this] { cmdDeleteNote_Click(); });
    connect(cmdNotesPrint, &QPushButton::clicked, this, [this] { cmdNotesPrint_Click(); });
    connect(cmdPrintAll, &QPushButton::clicked, this, [this] { cmdPrintAll_Click(); });
    // The inpatient flag is the one the workspace fixed when it loaded.
    connect(txtNotesEntry, &QPlainTextEdit::textChanged, this, [this] {
        // Typing brings Save back after an empty attempt or a finished save has disabled it. When
        // the workspace is not an inpatient's, typing leaves the button as it is.
        if (m_workspace.isInpatient())
            cmdSaveNotes[0]->setEnabled(true);
    });
    layOutGrid();
}

void NursesNotesTab::buildEntryPage(QWidget *page)
{
    // The pickers come in pairs, date then time: 0 and 1 for the new note, 2 and 3 for the past
    // one. noteDateTime counts on the time following its date.
    dtpNotes[0] = named(new widgets::DatePicker(page), "dtpNotes(0)");
    dtpNotes[1] = named(new widgets::TimePicker(page), "dtpNotes(1)");
    cboShift[0] = shiftBox("cboShift(0)", page);
    cboShift[0]->setCurrentText(shifts().first());
    txtNotesEntry = named(new QPlainTextEdit(page), "txtNotesEntry");
    components::limitToColumn(txtNotesEntry, QStringLiteral("STATION..tbNurseNotes.Notes"));
    cmdSaveNotes[0] = named(new QPushButton(QStringLiteral("Save"), page), "cmdSaveNotes(0)");
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(page);
    whenRow(grid, page, 0, 0, {dtpNotes[0], dtpNotes[1], cboShift[0]});
    grid.cell(1, 0, new QLabel(QStringLiteral("Notes...."), page), 1, 6);
    grid.cell(2, 0, txtNotesEntry, 1, 6);
    grid.cell(3, 5, cmdSaveNotes[0]);
    grid.rowStretch(2, 1);
}

void NursesNotesTab::buildPastPage(QWidget *page)
{
    mshflexPrevNotes = named(new widgets::FlexGrid(page), "mshflexPrevNotes");
    lblInfo13 = named(new QLabel(page), "lblInfo(13)");
    dtpNotes[2] = named(new widgets::DatePicker(page), "dtpNotes(2)");
    dtpNotes[3] = named(new widgets::TimePicker(page), "dtpNotes(3)");
    cboShift[1] = shiftBox("cboShift(1)", page);
    txtPrevNotes = named(new QPlainTextEdit(page), "txtPrevNotes");
    const auto button = [page](const QString &caption, const char *name) {
        return named(new QPushButton(caption, page), name);
    };
    cmdSaveNotes[1] = button(QStringLiteral("Edit"), "cmdSaveNotes(1)");
    cmdSaveNotes[2] = button(QStringLiteral("Update"), "cmdSaveNotes(2)");
    cmdNotesPrint = button(QStringLiteral("Print Selection"), "cmdNotesPrint");
    cmdPrintAll = button(QStringLiteral("Print &All Notes"), "cmdPrintAll");
    cmdDeleteNote = button(QStringLiteral("D&elete Selection"), "cmdDeleteNote");
    widgets::LayoutBuilder grid = widgets::LayoutBuilder::within(page);
    grid.cell(0, 0, mshflexPrevNotes, 6, 1);
    grid.cell(0, 1, new QLabel(QStringLiteral("Entered By:"), page));
    grid.cell(0, 2, lblInfo13, 1, 5);
    whenRow(grid, page, 1, 1, {dtpNotes[2], dtpNotes[3], cboShift[1]});
    grid.cell(2, 1, new QLabel(QStringLiteral("Notes...."), page), 1, 6);
    grid.cell(3, 1, txtPrevNotes, 1, 6);
    widgets::LayoutBuilder buttons = grid.cellColumns(4, 1, 1, 6);
    for (QPushButton *b :
         {cmdSaveNotes[1], cmdSaveNotes[2], cmdNotesPrint, cmdPrintAll, cmdDeleteNote})
        buttons.add(b);
    grid.rowStretch(3, 1);
    grid.columnStretch(0, 1);
    // Needs the panel's widgets to exist already. It disables Edit along with the fields, so Edit
    // is enabled again on its own just below.
    EnableNoteEditing(false);
    cmdSaveNotes[1]->setEnabled(true);
    cmdNotesPrint->setEnabled(false);
}

// Goes by the hour alone: 6 to 14 is the first shift, 15 to 22 the second, and 23 and 0 to 5 fall
// through to the third. So 14:59 still gives "6AM-2PM" and 23:00 gives "10PM-6AM".
QString NursesNotesTab::shiftOf(int hour)
{
    if (hour >= 6 && hour <= 14)
        return shifts().at(0);
    if (hour >= 15 && hour <= 22)
        return shifts().at(1);
    return shifts().at(2);
}

// Locks or unlocks the past note's fields with Edit and Update together. editNote unlocks the
// fields itself, since its own list leaves Edit alone.
void NursesNotesTab::EnableNoteEditing(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *> {
             cmdSaveNotes[1], cmdSaveNotes[2], dtpNotes[2], dtpNotes[3], cboShift[1], txtPrevNotes})
        w->setEnabled(enabled);
    txtPrevNotes->setReadOnly(!enabled);
}

// --- loading ------------------------------------------------------------------------------------

void NursesNotesTab::LoadNurseNotes()
{
    // Must come first: the entry date, its limits and the proposed shift below are all taken from
    // this time. A failing step throws, and the callers in this class run the load under
    // core::guarded.
    core::RefreshServerDate();
    setEntryDates();
    // Editing starts from a note picked in the list, so Edit waits for a click on a row.
    cmdSaveNotes[1]->setEnabled(false);
    cboShift[0]->setCurrentText(shiftOf(core::app().ServerDateTime.time().hour()));
    // The empty layout goes in before the fill, so that an admission without notes does not keep
    // the previous rows.
    layOutGrid();
    fillGrid();
    // The panel keeps its note across a load while the highlight may have moved, so the two are
    // compared again.
    enableDeleteSelection();
    txtNotesEntry->setFocus();
}

void NursesNotesTab::setEntryDates()
{
    const QDateTime server = core::app().ServerDateTime;
    // Only the first ten characters are the date: "03/07/2024 10:45" is read as 03/07/2024.
    const QDate admitted = QDate::fromString(m_workspace.header().dateAdmitted.trimmed().left(10),
                                             QStringLiteral("MM/dd/yyyy"));
    dtpNotes[0]->setMaxDate(server.date());
    // An admission date that cannot be read, or that lies after the server's date, sets no lower
    // limit; a minimum above the maximum would leave no date to pick.
    if (admitted.isValid() && admitted <= server.date())
        dtpNotes[0]->setMinDate(admitted);
    // Set after the limits, so that the value is placed within the new range.
    dtpNotes[0]->setValue(server.date());
    dtpNotes[1]->setValue(server);
}

void NursesNotesTab::layOutGrid()
{
    mshflexPrevNotes->clear();
    mshflexPrevNotes->setColumns(noteColumns());
    // Binding an empty record set drops the records of the last load, so currentTransNum finds no
    // note in the blank row.
    mshflexPrevNotes->bind(data::Recordset());
    mshflexPrevNotes->setRows(2);
}

void NursesNotesTab::fillGrid()
{
    const data::Recordset rs
        = core::db().call(QStringLiteral("STATION..Nurse_GetNotes"), {m_workspace.header().idNum});
    // With no notes the grid is disabled and stays unbound, keeping the blank layout.
    mshflexPrevNotes->setEnabled(rs.recordCount() > 0);
    if (rs.recordCount() > 0)
        mshflexPrevNotes->bind(rs);
    // The date and time are never cut (a designed width cut "12/28/2024 10:45:00 PM" short);
    // the author's name takes the room left.
    widgets::fitColumns(mshflexPrevNotes, 3);
}

// Delete Selection is offered only while the highlighted row is the note the panel shows: the
// first row, highlighted by the load, offered to delete a note never shown.
void NursesNotesTab::enableDeleteSelection()
{
    // An empty optional equals no number, so a row without a note disables the button just as a
    // different note does.
    cmdDeleteNote->setEnabled(m_shown && currentTransNum() == m_shown->transNum);
}

// --- the grid's current note ---------------------------------------------------------------------

// The number held with the row (never its cell text), none on the empty layout.
std::optional<qlonglong> NursesNotesTab::currentTransNum() const
{
    // Looks the row up in the bound records; a row with no record behind it comes back at eof.
    const data::Recordset note = mshflexPrevNotes->record(mshflexPrevNotes->row());
    if (note.eof() || note.isNull(QStringLiteral("TransNum")))
        return std::nullopt;
    return note.field(QStringLiteral("TransNum")).toLongLong();
}

QString NursesNotesTab::currentAuthor() const
{
    const data::Recordset note = mshflexPrevNotes->record(mshflexPrevNotes->row());
    return note.eof() ? QString() : note.text(QStringLiteral("Entered By"));
}

// Joins the date of one picker with the time of the next: noteDateTime(2) reads pickers 2 and 3
// and gives, for example, "03/07/2024 02:15:00 PM". Whole seconds only; updateNote adds the
// fraction.
QString NursesNotesTab::noteDateTime(int datePicker) const
{
    return dtpNotes[std::size_t(datePicker)]->value().date().toString(QStringLiteral("MM/dd/yyyy"))
        + dtpNotes[std::size_t(datePicker + 1)]->value().time().toString(
            QStringLiteral(" hh:mm:ss AP"));
}

void NursesNotesTab::mshflexPrevNotes_Click()
{
    // Update is switched off for the newly clicked note; Edit has to be passed again, with its
    // author check.
    cmdSaveNotes[2]->setEnabled(false);
    // Whether past notes may be corrected at all is an application setting.
    cmdSaveNotes[1]->setEnabled(core::app().Parameters.EditNurseNotes());
    const std::optional<qlonglong> transNum = currentTransNum();
    if (!transNum)
        return;
    lblInfo13->setText(currentAuthor() + QLatin1Char(' '));
    core::guarded(this, [&] { readNote(*transNum); });
    // m_shown has just changed, so the button's state is worked out again.
    enableDeleteSelection();
}

// Reads the whole note by its number, since the grid's columns leave out the text, and fills the
// panel from it.
void NursesNotesTab::readNote(qlonglong transNum)
{
    const data::Recordset rs = core::db().open(
        QStringLiteral("SELECT * FROM STATION..tbNurseNotes WHERE TransNum = ?"), {transNum});
    // A note deleted since the list was loaded gives no row: printing is switched off and the
    // panel is left as it was.
    cmdNotesPrint->setEnabled(!rs.eof());
    if (rs.eof())
        return;
    const QDateTime when = rs.field(QStringLiteral("transdate")).toDateTime();
    dtpNotes[2]->setValue(when.date());
    // The picker gets the full stored time, whose milliseconds updateNote sends back through
    // withFraction.
    dtpNotes[3]->setValue(when);
    // A shift the list lacks (none stored, or a text the list no longer has) shows no shift,
    // never the one the last note left in the box; a correction that picks none sends it back
    // as stored.
    m_storedShift = rs.field(QStringLiteral("Dayshift"));
    cboShift[1]->setCurrentIndex(
        cboShift[1]->findText(rs.optionalText(QStringLiteral("Dayshift"))));
    txtPrevNotes->setPlainText(rs.field(QStringLiteral("Notes")).toString());
    // Set last, once the panel's fields hold this note.
    m_shown = ShownNote {transNum, currentAuthor()};
}

// The Past Notes panel showing no note.
void NursesNotesTab::clearShownNote()
{
    lblInfo13->clear();
    dtpNotes[2]->setBlank();
    dtpNotes[3]->setBlank();
    // No shift selected and no stored shift go together; otherwise the previous note's shift could
    // be sent with a later correction.
    cboShift[1]->setCurrentIndex(-1);
    m_storedShift = QVariant();
    txtPrevNotes->clear();
    cmdNotesPrint->setEnabled(false);
    // Cleared before the button is updated, because enableDeleteSelection reads it.
    m_shown.reset();
    enableDeleteSelection();
}

// --- new note, correction
// -------------------------------------------------------------------------

void NursesNotesTab::cmdSaveNotes_Click(int index)
{
    if (NotesButton(index) == NotesButton::Save)
        saveNote();
    else if (NotesButton(index) == NotesButton::Edit)
        editNote();
    else
        updateNote();
}

void NursesNotesTab::saveNote()
{
    if (txtNotesEntry->toPlainText().isEmpty()) {
        widgets::msgBox(QStringLiteral("No data to save?"), widgets::vbInformation, notification);
        // Save stays off until the entry text changes again.
        cmdSaveNotes[0]->setEnabled(false);
        return;
    }
    // The validated user's ID is stored with the note, so nothing is written before this succeeds.
    if (!validateUserUntil(QStringLiteral("Are you sure you want to save these Nurses Notes?")))
        return;
    try {
        writeNote();
    } catch (const std::exception &error) {
        // Rolled back: the note stays typed and can be saved again.
        cmdSaveNotes[0]->setEnabled(m_workspace.isInpatient());
        core::ShowError(error);
        return;
    }
    dtpNotes[0]->setValue(core::app().ServerDateTime.date());
    // The note is stored by now. Clearing the text counts as a change, so for an inpatient Save is
    // enabled again.
    txtNotesEntry->clear();
    // Guarded apart from the write, so that a failing reload is not handled as a failed save.
    core::guarded(this, [&] { LoadNurseNotes(); });
}

void NursesNotesTab::writeNote()
{
    // Refreshed ahead of the transaction; saveNote sets the date picker from this time afterwards.
    core::RefreshServerDate();
    core::AppState &state = core::app();
    data::Connection &c = core::db();
    data::Transaction transaction(c);
    // Switched off for the duration of the write; saveNote's error branch turns it back on for an
    // inpatient.
    cmdSaveNotes[0]->setEnabled(false);
    c.call(QStringLiteral("STATION..Nurse_SaveNursingNotes"),
           {m_workspace.header().idNum, noteDateTime(0), noteText(txtNotesEntry->toPlainText()),
            cboShift[0]->currentText(), state.ValidatedUserID, state.StationCode});
    transaction.commit();
}

// Only the author may correct a note. The query looks for the note under the validated user's ID,
// so no row means another author or a note that is gone. Edit and Update both call it, since the
// validated user is application-wide state and may change in between.
bool NursesNotesTab::authorAccepted(qlonglong transNum)
{
    const data::Recordset rs = core::db().open(
        QStringLiteral("SELECT 1 FROM STATION..tbNurseNotes WHERE TransNum = ? AND UserID = ?"),
        {transNum, core::app().ValidatedUserID.trimmed()});
    if (!rs.eof())
        return true;
    widgets::msgBox(QStringLiteral("You are not allowed to edit this notes entered by: ")
                        + (m_shown ? m_shown->author : currentAuthor()),
                    widgets::vbCritical, notification);
    // Edit stays off until a row is clicked again.
    cmdSaveNotes[1]->setEnabled(false);
    return false;
}

void NursesNotesTab::editNote()
{
    if (!m_shown)
        return;
    // Fixed before the prompt, so that the author check concerns the note the user asked to edit.
    const qlonglong transNum = m_shown->transNum;
    if (!validateUserUntil(QStringLiteral("Are you sure you want to Edit this Nurses Notes?")))
        return;
    // An error in the check counts as a refusal, and the fields stay locked.
    if (!core::guardedOr(this, false, [&] { return authorAccepted(transNum); }))
        return;
    for (QWidget *w : std::initializer_list<QWidget *> {dtpNotes[2], dtpNotes[3], cboShift[1],
                                                        txtPrevNotes, cmdSaveNotes[2]})
        w->setEnabled(true);
    txtPrevNotes->setReadOnly(false);
}

// The correction goes to the note the panel shows, whatever row the grid highlights by then (a
// load after Edit moves the highlight to the first row, whose note it overwrote).
void NursesNotesTab::updateNote()
{
    if (!m_shown)
        return;
    const qlonglong transNum = m_shown->transNum;
    core::guarded(this, [&] {
        if (!authorAccepted(transNum))
            return;
        // Locked before the call, so that one unlock by Edit allows one Update.
        EnableNoteEditing(false);
        // Index -1 means no shift is picked; the stored value then goes back as it was, even a
        // null.
        const QVariant shift = cboShift[1]->currentIndex() < 0
            ? m_storedShift
            : QVariant(cboShift[1]->currentText());
        core::db().call(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New"),
                        {shift, withFraction(noteDateTime(2), dtpNotes[3]->value().time()),
                         noteText(txtPrevNotes->toPlainText()), transNum});
        widgets::msgBox(QStringLiteral("Nurses Notes Successfully Updated!"),
                        widgets::vbInformation, notification);
        // Fills the list again so that it shows the corrected date and shift. An error here is
        // reported by the same guard, after the correction has been stored.
        LoadNurseNotes();
    });
}

// --- deletion, printing, exit -----------------------------------------------------------------

void NursesNotesTab::cmdDeleteNote_Click()
{
    // Only the note the panel shows, and only while the grid highlights it.
    const std::optional<qlonglong> transNum
        = m_shown && currentTransNum() == m_shown->transNum ? currentTransNum() : std::nullopt;
    if (!transNum) {
        widgets::msgBox(QStringLiteral("Sorry, no data to delete."), widgets::vbInformation,
                        notification);
        return;
    }
    if (!validateUser())
        return;
    // Deleting and reloading share one guard: if either throws, the method ends and the panel
    // keeps its text.
    if (!core::guarded(this, [&] {
            deleteNote(*transNum);
            LoadNurseNotes();
        }))
        return;
    // Closes a correction that was still open on the deleted note.
    EnableNoteEditing(false);
    // The deleted note leaves the panel; the note the grid now selects is shown as a click
    // shows it, so that the panel and Delete Selection name the same note.
    clearShownNote();
    // When no notes are left the panel stays blank and Edit stays disabled.
    if (currentTransNum())
        mshflexPrevNotes_Click();
}

// The log row names the note deleted as stored, read by its number first: the Past Notes box may
// hold a correction opened with Edit and never stored.
void NursesNotesTab::deleteNote(qlonglong transNum)
{
    data::Connection &c = core::db();
    const data::Recordset note = c.open(
        QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?"), {transNum});
    // If the note is already gone its text is empty; the delete then matches nothing, and the log
    // entry is still written.
    const QString text = note.eof() ? QString() : note.field(0).toString();
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurseNotes WHERE TransNum = ?"), {transNum});
    const core::AppState &state = core::app();
    core::WriteStationLog(m_workspace.header().idNum,
                          QStringLiteral("DELETED NURSE NOTES: ") + text, state.ValidatedUserID,
                          state.StationCode);
}

void NursesNotesTab::cmdNotesPrint_Click()
{
    core::guarded(this, [&] {
        // Prints the note held in m_shown, whichever row is highlighted; the number is 0 when no
        // note is shown. The report is opened with its values before ShowReport displays it.
        core::OpenReport(QStringLiteral("NursesNotes.rpt"),
                         {m_workspace.header().idNum.trimmed(),
                          m_shown ? m_shown->transNum : qlonglong(0),
                          core::app().HospitalSettings.HospitalAddress1});
        core::ShowReport(false, QStringLiteral("Nurses Notes"), false, false);
    });
}

void NursesNotesTab::cmdPrintAll_Click()
{
    core::guarded(this, [&] {
        // Takes no note number, only the admission, and names the logged-in user where the
        // single-note report passes the hospital's address.
        core::OpenReport(QStringLiteral("NursesNotes_PrintAll.rpt"),
                         {m_workspace.header().idNum.trimmed(), core::app().User.EmployeeName});
        core::ShowReport(false, QStringLiteral("Nurses Notes"), false, false);
    });
}

void NursesNotesTab::cmdNotesExit_Click()
{
    exitWorkspace(m_workspace);
}

} // namespace nursing
