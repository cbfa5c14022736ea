#include "platform/widgets/entry_guard.h"

#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_model.h"

#include <QEvent>
#include <QPointer>

namespace widgets {

// Not a child of the window: an unload discards the window's children.
EntryGuard::EntryGuard(Window *window) : m_window(window)
{
    window->installEventFilter(this);
    // What ending the program asks about. The window keeps the reader past this guard (a
    // member, it goes first as the window is destroyed).
    window->setWorkReader(
        [guard = QPointer<EntryGuard>(this)] { return guard && guard->changed(); });
    // The next opening notes its own entries.
    connect(window, &Window::didUnload, this, [this] {
        m_entries.clear();
        m_noted = false;
    });
}

void EntryGuard::keep()
{
    m_noted = true;
    m_entries.take(*m_window);
}

bool EntryGuard::changed() const
{
    return m_entries.differs();
}

bool EntryGuard::confirmLeave() const
{
    if (!changed())
        return true;
    return msgBox(QStringLiteral("You have unsaved entry.  Do you wish to exit?"),
                  vbYesNo | vbQuestion, QStringLiteral("Confirmation"))
        == vbYes;
}

bool EntryGuard::eventFilter(QObject *watched, QEvent *event)
{
    // The window's first showing after a load: what it shows then is no entry. A showing of the
    // window manager's (restored from the task bar) notes nothing.
    if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()
        && m_window->isLoaded() && !m_noted) {
        m_noted = true;
        keep();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace widgets
