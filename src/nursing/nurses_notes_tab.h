#pragma once

#include <QVariant>
#include <QWidget>
#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace widgets {
class DatePicker;
class FlexGrid;
class Notebook;
} // namespace widgets
namespace workspace {
class frmFinal;
}

namespace nursing {

// The nurses' notes tab's cmdSaveNotes buttons by index.
enum class NotesButton { Save, Edit, Update };

// The workspace's Nurses Notes tab: a new note with its date, time and shift, the admission's
// earlier notes, correcting one's own note, deleting a note, and the two printouts.
class NursesNotesTab : public QWidget
{
    Q_OBJECT
public:
    NursesNotesTab(workspace::frmFinal &workspace, QWidget *page);

    // Resets the new-note page (its text stays) and reloads the list.
    void LoadNurseNotes();
    // Edit, Update, the Past Notes date, time and shift, and the note box (editable or not).
    void EnableNoteEditing(bool enabled);

    void cmdSaveNotes_Click(int index); // 0 Save, 1 Edit, 2 Update
    void mshflexPrevNotes_Click();
    void cmdDeleteNote_Click();
    void cmdNotesPrint_Click();
    void cmdPrintAll_Click();
    void cmdNotesExit_Click();

    // The shift a new note proposes for an hour of the server's clock.
    static QString shiftOf(int hour);

    widgets::Notebook *SSNotebookNotes = nullptr;
    std::array<widgets::DatePicker *, 4> dtpNotes {}; // 0, 2 dates; 1, 3 times
    std::array<QComboBox *, 2> cboShift {};
    QPlainTextEdit *txtNotesEntry = nullptr;
    std::array<QPushButton *, 3> cmdSaveNotes {};
    widgets::FlexGrid *mshflexPrevNotes = nullptr;
    QLabel *lblInfo13 = nullptr; // lblInfo(13)
    QPlainTextEdit *txtPrevNotes = nullptr;
    QPushButton *cmdNotesPrint = nullptr;
    QPushButton *cmdPrintAll = nullptr;
    QPushButton *cmdDeleteNote = nullptr;
    QPushButton *cmdNotesExit = nullptr;

private:
    void buildEntryPage(QWidget *page);
    void buildPastPage(QWidget *page);
    void layOutGrid();
    void fillGrid();
    void enableDeleteSelection();
    void clearShownNote();
    void setEntryDates();
    void saveNote();
    void writeNote();
    void editNote();
    void updateNote();
    bool authorAccepted(qlonglong transNum);
    void readNote(qlonglong transNum);
    void deleteNote(qlonglong transNum);
    std::optional<qlonglong> currentTransNum() const;
    QString currentAuthor() const;
    QString noteDateTime(int datePicker) const;

    workspace::frmFinal &m_workspace;
    // The note the Past Notes panel shows (none while it is empty). Edit, Update, Print Selection
    // and Delete Selection act on it: the grid's highlight alone (where a load or the arrow keys
    // leave it) may stand on another note.
    struct ShownNote
    {
        qlonglong transNum;
        QString author;
    };
    std::optional<ShownNote> m_shown;
    QVariant m_storedShift; // the shown note's Dayshift as stored (Null included)
};

} // namespace nursing
