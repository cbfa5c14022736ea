#include "platform/widgets/access_key_check.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>

namespace widgets {

namespace {

// The letter a caption marks with "&" ("&&" is a plain ampersand), or a null character.
QChar markedLetter(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return caption.at(i + 1).toUpper();
    }
    return {};
}

// One control with an access key, and the pages it sits on: the stacked widgets between it and
// the window, each with the page that holds it.
struct KeyedEntry
{
    QString caption;
    QList<QPair<const QStackedWidget *, int>> pages;
    bool inMenuBar = false;
};

// Two entries show together unless they sit on different pages of one stacked widget.
bool showTogether(const KeyedEntry &a, const KeyedEntry &b)
{
    for (const auto &[stack, page] : a.pages)
        for (const auto &[otherStack, otherPage] : b.pages)
            if (stack == otherStack && page != otherPage)
                return false;
    return true;
}

QList<QPair<const QStackedWidget *, int>> pagesOf(const QWidget *control, const QWidget *window)
{
    QList<QPair<const QStackedWidget *, int>> pages;
    const QWidget *child = control;
    for (const QWidget *w = control->parentWidget(); w && child != window;
         child = w, w = w->parentWidget()) {
        if (const auto *stack = qobject_cast<const QStackedWidget *>(w))
            pages.append({stack, stack->indexOf(const_cast<QWidget *>(child))});
    }
    return pages;
}

// Whether a control is shown, or would be when its page is: hidden pages of a stacked widget do
// not hide what lies on them.
bool shownOnItsPage(const QWidget *control, const QWidget *window)
{
    for (const QWidget *w = control; w && w != window; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget()))
            return false;
        if (w->isWindow())
            return false; // a pop-up of its own
    }
    return true;
}

// Clashes between two entries that show together; with `acrossOnly`, only between a menu-bar
// entry and a window's control.
QList<AccessKeyClash> clashesAmong(const QString &scope, const QList<KeyedEntry> &entries,
                                   bool acrossOnly = false)
{
    QMap<QChar, QList<const KeyedEntry *>> byLetter;
    for (const KeyedEntry &e : entries)
        if (const QChar letter = markedLetter(e.caption); !letter.isNull())
            byLetter[letter].append(&e);
    QList<AccessKeyClash> clashes;
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it) {
        QStringList captions;
        const auto &same = it.value();
        for (qsizetype i = 0; i < same.size(); ++i)
            for (qsizetype j = i + 1; j < same.size(); ++j)
                if (showTogether(*same.at(i), *same.at(j))
                    && (!acrossOnly || same.at(i)->inMenuBar != same.at(j)->inMenuBar)) {
                    if (!captions.contains(same.at(i)->caption))
                        captions << same.at(i)->caption;
                    captions << same.at(j)->caption;
                }
        if (!captions.isEmpty())
            clashes.append({it.key(), scope, captions});
    }
    return clashes;
}

QString scopeName(const QWidget *w)
{
    const QString title = w->windowTitle();
    return title.isEmpty() ? w->objectName()
                           : QStringLiteral("%1 (%2)").arg(title, w->objectName());
}

void menuClashes(QMenu *menu, QList<AccessKeyClash> &clashes)
{
    QList<KeyedEntry> entries;
    for (QAction *action : menu->actions()) {
        if (!action->isVisible())
            continue;
        entries.append({action->text(), {}, false});
        if (QMenu *sub = action->menu())
            menuClashes(sub, clashes);
    }
    const QString scope = menu->title().isEmpty() ? menu->objectName() : menu->title();
    clashes.append(clashesAmong(scope, entries));
}

// The controls of a window that mark an access key: visible buttons, group boxes, labels with
// a buddy and tabs, each with the pages it sits on.
QList<KeyedEntry> keyedEntries(QWidget *window)
{
    QList<KeyedEntry> entries;
    const auto add = [&](const QWidget *control, const QString &caption) {
        if (shownOnItsPage(control, window))
            entries.append({caption, pagesOf(control, window), false});
    };
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        add(button, button->text());
    for (QGroupBox *group : window->findChildren<QGroupBox *>())
        add(group, group->title());
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy())
            add(label, label->text());
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        if (!shownOnItsPage(tabs, window))
            continue;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                entries.append({tabs->tabText(i), pagesOf(tabs, window), false});
    }
    return entries;
}

} // namespace

QList<AccessKeyClash> accessKeyClashes(QWidget *window)
{
    return clashesAmong(scopeName(window), keyedEntries(window));
}

QStringList blankAccessKeys(QWidget *window)
{
    QStringList captions;
    for (const KeyedEntry &e : keyedEntries(window))
        if (markedLetter(e.caption).isSpace())
            captions << e.caption;
    return captions;
}

QList<AccessKeyClash> accessKeyClashes(QWidget *window, QMenuBar *menuBar)
{
    QList<KeyedEntry> entries = keyedEntries(window);
    for (QAction *action : menuBar->actions())
        if (action->isVisible())
            entries.append({action->text(), {}, true});
    return clashesAmong(scopeName(window) + QStringLiteral(" with the menu bar"), entries, true);
}

QList<AccessKeyClash> accessKeyClashes(QMenuBar *menuBar)
{
    QList<AccessKeyClash> clashes;
    QList<KeyedEntry> entries;
    for (QAction *action : menuBar->actions()) {
        if (!action->isVisible())
            continue;
        entries.append({action->text(), {}, false});
        if (QMenu *menu = action->menu())
            menuClashes(menu, clashes);
    }
    return clashesAmong(QStringLiteral("menu bar"), entries) + clashes;
}

} // namespace widgets
