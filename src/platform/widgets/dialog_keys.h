#pragma once

// The buttons Enter and Escape reach in a window when the control with the focus does not take
// the key (widgets::Window's own key handling; see docs/windows.md, "Keys and access keys").

#include <functional>

class QAbstractButton;
class QPushButton;
class QWidget;

namespace widgets {

class Window;

// What Escape clicks: the window's cancel button when one is set, else, in a dialog, its visible
// and enabled button captioned "Cancel", "Close" or "Exit"; nullptr when there is none (a dialog
// with a close box then closes as its close box does).
QAbstractButton *escapeButton(const Window &window);

// Marks the button Enter clicks when the control with the focus does not take Enter. (Qt's own
// default button, which a dialog gives itself when it shows, does not count: it would be any
// first button.)
void setDefaultButton(QPushButton *button);

// What Enter clicks: a push button with the focus is clicked itself; otherwise the visible,
// enabled button marked with setDefaultButton (nullptr when there is none).
QAbstractButton *enterButton(const Window &window);
// The button marked with setDefaultButton in `window`, whatever its state (nullptr: none).
QPushButton *defaultButton(const QWidget &window);

// For a window whose way out is no button (a picture, a link): Escape, when no control takes
// it, leaves through `leave`.
void onEscape(QWidget *window, std::function<void()> leave);

} // namespace widgets
