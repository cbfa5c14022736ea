#pragma once

// Keys a person types ahead. A ward clerk answers a box and types the next line at once; the keys
// after the answer were sent to the box's window (the display routes keys to the window that held
// the focus when they were typed), which is closed by the time the program reads them. They are
// held here and given, in their order, to the window that comes next once it takes keys. A button
// pressed from the keyboard (an access key, a box's letter) acts at once, so that nothing typed
// after it meets the closing window. On X11 a window that goes while it has the keyboard hands it
// to the window it stood over first, so that no key typed meanwhile goes to the window manager.
// See docs/decisions.md, "Keys typed ahead".

class QAbstractButton;
class QWidget;

namespace widgets {

// Installs the application-wide keeper of typed-ahead keys (once; the program's application
// does it when it starts).
void keepTypedAhead();

// Presses `button` at once, as a click does (a checkable button also takes the focus, as its
// access key gives it).
void pressAtOnce(QAbstractButton *button);

// While `window` is busy (a check that keeps the event loop turning), keys typed for it are held.
// When the spell ends they go, in order, to the window that comes next once `window` has closed;
// if it stays open (it refused what was entered, or a box says why) they are dropped, so that
// keys typed ahead for the next window never reach the one that refused, nor its box. An Enter
// pressed again first (impatience) is dropped too.
void holdKeysWhileBusy(const QWidget *window, bool busy);

// A top-level window that was closed while keys typed for it may still be on their way: it is
// kept (hidden) until another window has the focus and no typed key waits, then deleted.
void retireClosedWindow(QWidget *window);

} // namespace widgets
