#include "platform/agent/stand.h"

namespace agent {

namespace {

enum Corner { UpperRight, LowerRight, UpperLeft, LowerLeft };

Stand standIn(Corner corner, const QRect &area, const QSize &character, const QSize &balloon)
{
    const bool right = corner == UpperRight || corner == LowerRight;
    const bool upper = corner == UpperRight || corner == UpperLeft;
    QRect body(QPoint(), character);
    if (right)
        body.moveRight(area.right());
    else
        body.moveLeft(area.left());
    if (upper)
        body.moveTop(area.top());
    else
        body.moveBottom(area.bottom());
    // The balloon is centred over the character as far as the frame lets it.
    QRect box(QPoint(), balloon);
    box.moveLeft(qBound(area.left(), body.center().x() - balloon.width() / 2,
                        area.right() + 1 - balloon.width()));
    if (upper)
        box.moveTop(body.bottom() + 1);
    else
        box.moveBottom(body.top() - 1);
    return {body, box};
}

bool coversAny(const Stand &stand, const QList<QRect> &keepClear)
{
    for (const QRect &r : keepClear)
        if (r.intersects(stand.character) || r.intersects(stand.balloon))
            return true;
    return false;
}

} // namespace

std::optional<Stand> freeCorner(const QRect &frame, const QSize &character, const QSize &balloon,
                                const QList<QRect> &keepClear, int margin)
{
    const QRect area = frame.adjusted(margin, margin, -margin, -margin);
    if (area.width() < qMax(character.width(), balloon.width())
        || area.height() < character.height() + balloon.height())
        return std::nullopt;
    for (Corner corner : {UpperRight, LowerRight, UpperLeft, LowerLeft}) {
        const Stand stand = standIn(corner, area, character, balloon);
        if (!coversAny(stand, keepClear))
            return stand;
    }
    return std::nullopt;
}

} // namespace agent
