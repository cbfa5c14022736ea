#pragma once

// A small object a window carries for a shared mechanism (the admission it holds, the control
// its keyboard goes back to): a child of the window under a name of the mechanism's own, so the
// unload, which discards the window's children, takes it along with the controls.

#include <QObject>
#include <QString>
#include <QWidget>

namespace widgets {

// The window's attachment named `name`, or nullptr. Only the mechanism of type T names a child
// so, which makes the cast safe.
template<class T> T *attachmentOf(const QWidget *window, const QString &name)
{
    return window ? static_cast<T *>(window->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
                  : nullptr;
}

// The same, made as the window's child when it has none yet.
template<class T> T &attachTo(QWidget &window, const QString &name)
{
    T *found = attachmentOf<T>(&window, name);
    if (!found) {
        found = new T(&window);
        found->setObjectName(name);
    }
    return *found;
}

} // namespace widgets
