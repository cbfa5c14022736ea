#pragma once

// The leave question of a window that holds what a person enters in its boxes, pickers, options
// and grids (a record of its own, not a grid-entry window): the entries are noted as the window
// shows (its opener's values included) and every way out (see Window::confirmLeave) asks "You
// have unsaved entry.  Do you wish to exit?" (Yes/No, titled "Confirmation") while one of them
// differs. A window holds one as a member and answers its confirmLeave() with it.

#include "platform/widgets/entry_snapshot.h"

#include <QObject>

namespace widgets {

class Window;

class EntryGuard : public QObject
{
public:
    explicit EntryGuard(Window *window);

    // Notes the entries anew: a step of the window's own filled them (a user picked, a save).
    void keep();
    bool changed() const;
    // True when nothing changed, or the person answers Yes.
    bool confirmLeave() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Window *m_window;
    EntrySnapshot m_entries;
    bool m_noted = false; // since the load
};

} // namespace widgets
