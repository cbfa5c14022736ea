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

// While one lives, a notice waits until the box's window has the keyboard: a menu that has just
// closed gives it back only after a round trip through the window system, and that focus change
// hides a notice shown before it (a notice whose window loses the keyboard to another is
// dropped, as a shown one would be).
class LengthLimitNoticeWaitsForFocus
{
public:
    LengthLimitNoticeWaitsForFocus();
    ~LengthLimitNoticeWaitsForFocus();
    LengthLimitNoticeWaitsForFocus(const LengthLimitNoticeWaitsForFocus &) = delete;
    LengthLimitNoticeWaitsForFocus &operator=(const LengthLimitNoticeWaitsForFocus &) = delete;

private:
    bool m_before;
};

} // namespace widgets
