#pragma once

// Length limits a user can see. A box that writes a column of a fixed size takes no more than
// that size: the typing stops at the limit, pasted text is cut there, and each time the limit
// stops something the box says so beside itself ("At most 30 characters.") with a beep. The
// window kit's key filter gives the same sign for every line box with a maximum length, the
// grid-entry box's per-column lengths included.

#include <QString>

class QWidget;

namespace widgets {

// Limits a line box (its maximum length) or a multi-line box to `length` characters; 0 lifts
// the limit. A multi-line box's limit holds for typing and pasting (the window kit's key filter
// and insertFiltered); text set by the program is not cut.
void limitLength(QWidget *box, int length);

// The limit of a box: a line box's maximum length, a multi-line box's limit; 0 for none.
int lengthLimit(const QWidget *box);

// The characters a box still takes at its cursor (its selection replaced); -1 for no limit.
int lengthRoom(const QWidget *box);

// Says at the box that its limit stopped the typing or cut a paste.
void showLengthLimit(QWidget *box);
QString lengthLimitText(int length); // "At most 30 characters."

} // namespace widgets
