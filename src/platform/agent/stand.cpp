#include "platform/agent/stand.h"

#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>
#include <algorithm>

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
    // The balloon is centred over the character as far as the frame lets it; wider than the
    // frame, it starts at the frame's left.
    QRect box(QPoint(), balloon);
    box.moveLeft(qBound(area.left(), body.center().x() - balloon.width() / 2,
                        qMax(area.left(), area.right() + 1 - balloon.width())));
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

// A widget that only holds others: it shows nothing of its own but a background.
bool onlyHolds(const QWidget *w)
{
    const char *name = w->metaObject()->className();
    if (qstrcmp(name, "QWidget") == 0 || qstrcmp(name, "QFrame") == 0)
        return true;
    if (qobject_cast<const QStackedWidget *>(w) || qobject_cast<const QTabWidget *>(w)
        || qobject_cast<const QScrollArea *>(w) || qobject_cast<const QSplitter *>(w)
        || qobject_cast<const QMdiArea *>(w))
        return true;
    // A panel of our own with controls on it (a picture box holding boxes) is their holder; a
    // list, a box or a button has parts of its own and shows as a whole.
    if (qobject_cast<const QAbstractScrollArea *>(w) || w->focusPolicy() != Qt::NoFocus)
        return false;
    for (const QObject *child : w->children())
        if (auto *cw = qobject_cast<const QWidget *>(child);
            cw && !cw->isWindow() && cw->isVisible())
            return true;
    return false;
}

// A table shows its cells: the blank part of its viewport, below its last row and right of its
// last column, holds nothing to read or click (the patient list has room there for him). Its
// headers and scroll bars are widgets of their own.
QRect filledPart(const QTableView *table)
{
    const QWidget *viewport = table->viewport();
    const QHeaderView *rows = table->verticalHeader();
    const QHeaderView *columns = table->horizontalHeader();
    const int bottom = std::min(viewport->height(), rows->length() - rows->offset());
    const int right = std::min(viewport->width(), columns->length() - columns->offset());
    if (bottom <= 0 || right <= 0)
        return {};
    return QRect(viewport->geometry().topLeft(), QSize(right, bottom));
}

// The part of `w` that shows something, in its own coordinates; empty when nothing does.
QRect shownPart(const QWidget *w)
{
    if (auto *table = qobject_cast<const QTableView *>(w))
        return filledPart(table);
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text().isEmpty() && label->pixmap().isNull() && !label->movie() ? QRect()
                                                                                      : w->rect();
    if (auto *group = qobject_cast<const QGroupBox *>(w)) {
        if (group->title().isEmpty())
            return {};
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = group->title();
        opt.textAlignment = group->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (group->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        return group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel,
                                              group);
    }
    return onlyHolds(w) ? QRect() : w->rect();
}

} // namespace

QList<QRect> shownParts(const QWidget *window)
{
    QList<QRect> parts;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisible())
            continue;
        const QRect part = shownPart(w);
        if (part.isEmpty())
            continue;
        QRect shown(w->mapToGlobal(part.topLeft()), part.size());
        for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
            if (p->isWindow())
                break;
        }
        if (!shown.isEmpty())
            parts << shown;
    }
    return parts;
}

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
