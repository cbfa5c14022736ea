#pragma once

// What a person can change in a window, taken at one moment (a record's load, its save) and
// compared on the way out: whether the window holds a change that leaving would drop. It covers
// the text of every box (line, multi-line and rich boxes, a combo's, a picker's as shown, typed
// and not yet read included), every check box and option, every grid cell and every ticked line
// of a list. Labels are the program's own output, never a change. A box the window lays over a
// grid cell shows the cell's text for typing: setNotAnEntry() leaves it out, its cell counts;
// one declared with setCellEditor() counts too while it offers another value than its cell.

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace widgets {

class FlexGrid;

class EntrySnapshot
{
public:
    // Notes the value of every entry control of `window` as it stands.
    void take(const QWidget &window);
    void clear() { m_values.clear(); }
    // True when a control noted by take() now holds another value. Controls made since then are
    // not looked at; controls deleted since are gone with their values.
    bool differs() const;

private:
    QList<QPair<QPointer<const QWidget>, QString>> m_values;
    QList<QPointer<const QWidget>> m_cellEditors;
};

// Leaves `box` out of every snapshot: its text is a cell's, shown for typing over it.
void setNotAnEntry(QWidget *box);

// Declares `editor` (a box, or a list to pick from) as laid over the current cell of `grid` to
// type or pick that cell's value. It is no entry of its own (setNotAnEntry), but while it shows
// and offers another value than its cell holds (a text typed and not entered, a list's
// highlighted item), the window holds a change. `take` puts that value into the cell by the
// cell's own Enter rule, the cell staying current, and answers false when the rule refuses it
// (having said why).
void setCellEditor(QWidget *editor, FlexGrid *grid, std::function<bool()> take);
// Whether `editor` is a cell editor that shows and offers another value than its cell holds.
bool offersCellValue(const QWidget &editor);
// Takes into its cell what `editor` offers; true when it offers nothing or its rule took it.
bool takeCellValue(const QWidget &editor);
// The same for every cell editor of `window`: a save runs it first, so that it stores what the
// screen shows, and stops when it answers false (a value refused).
bool takeCellValues(const QWidget &window);

} // namespace widgets
