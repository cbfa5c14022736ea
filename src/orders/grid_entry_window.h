#pragma once

// The row entry of the entry windows: a flex grid `mshflexEntry` shows the rows, one borderless
// box `txtEntry` floats over the current cell and is the only place the user types, and
// `lblMessage` (in the frame "Message") shows the current column's hint. The engine places the
// box, moves it by key, hands the typed text to the window's commit action on Enter, judges
// complete rows, adds the next empty row, deletes rows and finds duplicate codes.
//
// A window derives from GridEntryWindow, builds its own layout, calls createEntryControls() and
// startEntry() with its GridEntryTables in onLoad(), and overrides commitColumn() and any role
// that differs. See docs/windows.md, "Grid-entry windows".

#include "platform/widgets/window_model.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QGroupBox;
class QLabel;

namespace widgets {
class FlexGrid;
class GridEditBox;
} // namespace widgets

namespace orders {

// The columns the tables describe; later columns take no limit, no filter and no hint.
constexpr int GridEntryColumns = 12;

struct GridEntryTables
{
    std::array<int, 8> readOnly {}; // column numbers; 0 marks an unused entry
    std::array<int, GridEntryColumns> maxLength {}; // 0: no limit
    // The column a cell is saved into as typed ("DB..table.Column"; "" where the cell is looked
    // up, computed or not saved): the schema's size of it limits the cell, a smaller maxLength
    // staying.
    std::array<QString, GridEntryColumns> columns;
    std::array<bool, GridEntryColumns> numeric {};
    QList<int> required; // the cells a complete row has filled
    int lastEditable = 7; // Enter here wraps to column 1 of the next row
    QList<int> addOnEnter; // Enter may add a row here
    QList<int> addOnLeave; // leaving a cell may add a row here
    std::array<QString, GridEntryColumns> hints; // "" empties the message
    int firstRowClearedTo = 1; // F3 on row 1 empties its cells 1 to this column
    bool homeEndKeys = true; // Home and End move along the row
    // While this cell of a row is empty, no column right of 1 takes the box (-1: none).
    int boxNeedsColumn = -1;
    // A row whose code (column 1) is exactly this text has no read-only column ("": none).
    QString openRowCode;
    // Check_Code also compares the last row (otherwise the empty row waiting there is skipped).
    bool duplicateInLastRow = false;
    // DeleteRow removes the row unless it is the last one, which it blanks from column 1 on
    // instead; the row numbers and the counter stay (otherwise row 1 is emptied, others go).
    bool deleteBlanksLastRow = false;
    // End stops at column Cols - this (0: at lastEditable).
    int endStopFromRight = 0;
    // A grid of this many rows from the start that never takes another (0: one row that grows).
    int fixedLines = 0;
    // PageUp and PageDown move the box a grid's height of rows.
    bool pageKeys = false;
    // Left and Right move the cursor in the box (otherwise they select its text again).
    bool leftRightInBox = false;
    // The quantity of a line (-1: none), which the save refuses empty in the window's own words,
    // and the amount computed from it (-1: none) with its text for a line without quantity.
    int quantityCol = -1;
    int amountCol = -1;
    QString noQuantityAmount;
};

class GridEntryWindow : public widgets::Window
{
    Q_OBJECT
public:
    QGroupBox *fraMessage = nullptr;
    QLabel *lblMessage = nullptr;
    widgets::FlexGrid *mshflexEntry = nullptr;
    widgets::GridEditBox *txtEntry = nullptr;

    // The window may change its read-only list while it is open.
    GridEntryTables &tables() { return m_tables; }
    const GridEntryTables &tables() const { return m_tables; }
    std::int16_t rowCounter() const { return m_rowCounter; }

    // Shows the box over the cell unless the column is read-only; loads the cell's text into it.
    virtual void PutTextBox(int col, int row);
    virtual bool ExcemptCol(int col) const;
    virtual bool CompleteRow(int row) const;
    // Appends the next empty row after a complete row, unless an incomplete row already waits.
    virtual void AddRow(int row);
    // Empties row 1 or removes any later row; the box goes to column 1 of the last row.
    virtual void DeleteRow(int row);
    // True when a row other than the current one (the last row not looked at) holds the code.
    virtual bool Check_Code(const QString &code) const;
    // True when any cell of the row holds something.
    virtual bool QualifiedRow(int row) const;
    // Whether leaving would drop entered work: a row holding something, or text typed into the
    // box and not entered yet.
    virtual bool holdsUnsavedLines() const;
    // Text typed into the box over a cell and not entered yet.
    bool holdsTypedText() const;
    bool holdsWork() const override { return holdsUnsavedLines(); }

protected:
    using widgets::Window::Window;

    // Creates the grid and the box in `gridParent`, the frame "Message" and its label in
    // `messageParent` (none when it is null: no hints are shown); the window places them.
    void createEntryControls(QWidget *gridParent, QWidget *messageParent);
    // The load step: the tables, the row counter at 1, one empty data row (or the fixed rows,
    // emptied), row 1 column 1 current, the box sized to the cells and placed over it.
    void startEntry(const GridEntryTables &tables);

    // The commit action of Enter in `col`; false ends the key's handling (nothing moves).
    virtual bool commitColumn(int col)
    {
        Q_UNUSED(col)
        return true;
    }

    // The enter-cell step: the box over the current cell with its committed text, all selected.
    virtual void enterCell();
    // The Enter step: the commit action of the current column, then the move to the next cell.
    void pressEnter();
    // Home and End: to the nearest editable column on the left, or on the right up to the last
    // editable one.
    virtual void moveHome();
    virtual void moveEnd();
    // A key typed into the box in `col`: numeric columns take only Backspace, ".", "/" and
    // digits; other columns are upper-cased. Setting `keyAscii` to 0 drops the key.
    virtual void typedKey(int col, int &keyAscii);
    // Whether Enter in `col` wraps to column 1 of the next row (the table's last editable
    // column unless the window decides by the row; Enter elsewhere moves right up to the
    // row's).
    virtual bool isLastEditable(int col) const { return col == m_tables.lastEditable; }
    // Whether Up or Down may take the box from the current row to `row`.
    virtual bool mayMoveToRow(int row) const
    {
        Q_UNUSED(row)
        return true;
    }
    int lastRow() const;
    // The save's refusal of a row left half-filled, naming it by its number and its description
    // when it has one.
    static QString incompleteRowText(int row, const QString &description);
    // For rows the window removes itself.
    void setRowCounter(std::int16_t count) { m_rowCounter = count; }
    // Delete on the current row, asked: a row without entries is refused ("Row cannot be
    // deleted because there are no entries yet.", information icon, `refusalTitle`); else
    // `question` (Yes/No, `questionTitle`). Yes takes the row out, or empties it from column 1
    // when it is the only row, and the current cell is where a new entry starts (see
    // moveToNewEntry), its text in the edit box. The window renumbers and counts the rows after
    // it.
    enum class RowDeletion { Refused, Kept, Removed, Emptied };
    RowDeletion deleteRowAsked(const QString &question, const QString &refusalTitle,
                               const QString &questionTitle);
    // The request windows' Delete: asked as "Are you sure to delete the request?" (titled
    // "Confirmation", a refusal "Notification"); after a Yes the rows are numbered again in
    // `numberCol` and counted. Whatever the answer the box over the current cell has the keyboard.
    void deleteRequestRow(int numberCol);
    // Moves the current cell without the add-on-leave step: the window's own repositioning.
    void moveQuietly(int row, int col);
    // After a delete, the current cell is where a new entry starts: column 1 of the row waiting
    // at the end, added when the last row is complete (a row left behind with its text would
    // have been typed over).
    void moveToNewEntry();
    // A save reads each box as it shows, so it runs this before its checks: what the person
    // typed into the box over the current cell, or emptied there, and did not enter is committed
    // as Enter commits it (the column's commit action, with its refusals; nothing moves). An
    // emptied quantity empties its cell and the line's amount (see emptyQuantity), which the
    // save then refuses in its own words. False when the commit refused: the save stops there,
    // the keyboard on that cell.
    bool commitShownText();
    // The quantity of `row` emptied: its amount is the table's text for a line without quantity,
    // and the window shows its totals again (amountsChanged).
    void emptyQuantity(int row);
    // A line's amount changed under the engine: a window that shows a total shows it again.
    virtual void amountsChanged() { }
    // The first row `needsQuantity` names whose quantity (`quantityCol`) is empty, emptied in its
    // box or never typed: `refuse` says so in the window's own words and the keyboard goes to
    // that quantity. True when a row was refused; the save stops there.
    bool emptyQuantityRefused(int quantityCol, const std::function<bool(int row)> &needsQuantity,
                              const std::function<void(int row)> &refuse);
    // Gives the keyboard back where the nurse goes on after an answer (a refusal naming a cell,
    // a deletion): the box over the cell, or the grid where the cell takes no box.
    void boxOverCell(int row, int col);

    // Every way out of the window asks while it holds unsaved lines (leaveQuestion(), Yes and
    // No, titled "Confirmation"); No keeps the lines and the box as they were.
    bool confirmLeave() override;
    // The question: a window whose Exit asks its own asks that one.
    virtual QString leaveQuestion() const;

    void onKeyDown(int &keyCode, Qt::KeyboardModifiers shift) override; // F3
    void onKeyPress(int &keyAscii) override; // the apostrophe

private:
    void leaveCell();
    // After a commit refused: the box offers what it shows, the cell's value where it was left
    // empty.
    void refusedInBox();
    void boxKeyDown(int &keyCode, Qt::KeyboardModifiers shift);
    void boxKeyPress(int &keyAscii);
    void applyMaxLength();
    void movePage(int direction);
    void moveRight(int limit); // to the next editable column up to `limit`, else stays
    int lastEditableAfter(int col) const;
    int maxLengthOf(int col) const;
    bool isNumeric(int col) const;

    GridEntryTables m_tables;
    std::int16_t m_rowCounter = 1;
    bool m_quietMove = false; // a move of the engine's own that must not add a row on leaving
};

} // namespace orders
