#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace agent {

// Where the character stands and where its balloon opens, in screen coordinates.
struct Stand
{
    QRect character;
    QRect balloon; // above the character in a lower corner, below it in an upper one
};

// The first corner of `frame` (upper right, lower right, upper left, lower left) where the
// character and its balloon, kept `margin` pixels inside the frame, cover none of `keepClear`;
// nothing when every corner covers something (the character then stays hidden).
std::optional<Stand> freeCorner(const QRect &frame, const QSize &character, const QSize &balloon,
                                const QList<QRect> &keepClear, int margin = 8);

// What a person sees of a window, in screen coordinates: every shown control (a box, a list, a
// button, a picture) and every label or frame title with text, each cut to what its parents
// show of it. Plain panels, tab pages, stacks and scroll areas only hold these: they count for
// what they hold, not as a whole.
QList<QRect> shownParts(const QWidget *window);

} // namespace agent
