#pragma once

// Where the program's windows stand: the window in front, which an owned window or a message
// box stands over, and the room the screen gives a window with the frame the window manager
// draws around it.

#include <QList>
#include <QMargins>
#include <QRect>

class QDialog;
class QWidget;

namespace widgets {

// The window a new owned window or message box stands over: the modal dialog in front, else the
// active window, else the main frame (nullptr before there is one). Never `except` itself or a
// window inside it. Owning it to the main frame instead made the window manager raise the frame
// with it, over the dialogs in front.
QWidget *frontWindow(const QWidget *except = nullptr);

// The screen's room for windows (without panels), the one the main frame is on.
QRect screenRoom();
// The frame the window manager draws around a window, as it drew the main frame's (none before
// the frame is shown, and offscreen).
QMargins windowFrame();

namespace detail {
// The dialogs the modal host is running, the newest last.
QList<QDialog *> runningModals();
} // namespace detail

} // namespace widgets
