/*
 * Drops the mouse, key, shortcut and close events of one window through an event filter on the
 * whole application. The constructor enters the window in a shared list, installs the filter and
 * starts holding keys, and the destructor undoes all three.
 */
#include "components/busy_check.h"

#include "platform/widgets/type_ahead.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace components {

namespace {

QList<const QWidget *> &heldWindows()
{
    // Two checks on one window make two entries; since removeOne() takes off a single entry,
    // holds() stays true until the last check ends.
    static QList<const QWidget *> windows;
    return windows;
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

BusyCheck::BusyCheck(QWidget *window) : m_window(window->window())
{
    heldWindows().append(m_window);
    qApp->installEventFilter(this);
    // Keys typed meanwhile are meant for the window that comes next (the check's window closes
    // when it passes): kept for it rather than dropped.
    widgets::holdKeysWhileBusy(m_window, true);
}

BusyCheck::~BusyCheck()
{
    qApp->removeEventFilter(this);
    heldWindows().removeOne(m_window);
    widgets::holdKeysWhileBusy(m_window, false);
}

bool BusyCheck::holds(const QWidget *window)
{
    return window && heldWindows().contains(window);
}

bool BusyCheck::eventFilter(QObject *watched, QEvent *event)
{
    // Comparing top-level windows covers the window's child controls too.
    if (!watched->isWidgetType() || !isInput(event->type())
        || static_cast<QWidget *>(watched)->window() != m_window)
        return false;
    event->accept();
    return true;
}

} // namespace components
