#pragma once

// The menu bar's keys. Escape out of a menu of the bar (opened with Alt and its letter, or
// clicked) gives the keyboard back at once to the control that had it before the menu opened.
// Left alone, the toolkit keeps the keyboard in the bar itself, as after Alt pressed alone, with
// no mark a nurse can see: the code typed next into the entry grid was lost, Alt with a
// window's letter went to the bar, and Enter with a digit brought another window to the front.
// A second Escape used to be the only way back.

class QMenuBar;

namespace widgets {

void giveKeysBackOnMenuEscape(QMenuBar *bar);

// An entry of the bar itself (no menu under it) taken with Alt and its letter leaves the bar
// highlighting it and holding the keyboard until the entry's work returns: for a window it opens,
// as long as that window is open. Called before the work, the bar lets go as its own Escape does,
// the keyboard back with the control that had it.
void letGoOfMenuBar(QMenuBar *bar);

} // namespace widgets
