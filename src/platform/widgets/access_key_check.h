#pragma once

// The check that no access key (a letter marked "&") is used twice where a person can reach both
// entries at once. See docs/windows.md, "Keys and access keys".

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class QMenuBar;
class QWidget;

namespace widgets {

// One access key marked on more than one entry a person can reach at the same time: pressing it
// would only move between them (or, in a menu bar, open the one after the other).
struct AccessKeyClash
{
    QChar letter; // upper case
    QString scope; // the window or the menu holding the entries
    QStringList captions; // as written, "&" included
};

// The access keys of `window` used twice among its visible buttons, check boxes, tabs, group
// boxes and labels with a buddy. Controls on different pages of one tab or stacked widget never
// show together and do not clash; a disabled control counts (it is enabled later).
QList<AccessKeyClash> accessKeyClashes(QWidget *window);
// The captions of `window` whose "&" stands before a blank: an ampersand meant as text
// ("Time & Effects") that shows as an underlined blank and marks no key ("&&" shows "&").
QStringList blankAccessKeys(QWidget *window);
// The same for a menu bar and, one by one, every menu under it (visible entries only).
QList<AccessKeyClash> accessKeyClashes(QMenuBar *menuBar);
// What a person can press while `window` is the active child of the frame whose menu bar is
// `menuBar`: a letter marked both by one of the window's controls (on any of its pages) and by a
// visible entry of the menu bar. Clashes inside either alone are the two checks above.
QList<AccessKeyClash> accessKeyClashes(QWidget *window, QMenuBar *menuBar);

} // namespace widgets
