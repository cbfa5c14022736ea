#pragma once

// What a person can change in a window, taken at one moment (a record's load, its save) and
// compared on the way out: whether the window holds a change that leaving would drop. It covers
// the text of every box (line, multi-line and rich boxes, a combo's, a picker's as shown, typed
// and not yet read included), every check box and option, every grid cell and every ticked line
// of a list. Labels are the program's own output, never a change. A box the window lays over a
// grid cell shows the cell's text for typing: setNotAnEntry() leaves it out, its cell counts.

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

class QWidget;

namespace widgets {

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
};

// Leaves `box` out of every snapshot: its text is a cell's, shown for typing over it.
void setNotAnEntry(QWidget *box);

} // namespace widgets
