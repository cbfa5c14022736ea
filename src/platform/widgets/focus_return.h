#pragma once

// The control a window gives the keyboard back to, chosen by a command of the window rather than
// by the last focus: at once when the window is in front, else when it comes to the front next
// (a viewer it opened closes over it, the frame is active again). A command whose work ends in a
// viewer sends the keyboard back to the window's entry this way, not to its own button, where
// Enter would run it again. A focus the person or the window moves later counts instead.

class QWidget;

namespace widgets {

class Window;

void returnFocusTo(Window &window, QWidget *control);

} // namespace widgets
