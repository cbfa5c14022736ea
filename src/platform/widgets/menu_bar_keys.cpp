#include "platform/widgets/menu_bar_keys.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopedValueRollback>

namespace widgets {

namespace {

// Watches the bar's own menus (not their sub-menus: Escape there goes back to the menu above).
class MenuEscape : public QObject
{
public:
    explicit MenuEscape(QMenuBar *bar) : QObject(bar), m_barObject(bar), m_bar(bar)
    {
        setObjectName(QStringLiteral("_orvanta_menuEscape"));
        bar->installEventFilter(this);
        for (QAction *action : bar->actions())
            watch(action);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_barObject && event->type() == QEvent::ActionAdded) {
            watch(static_cast<QActionEvent *>(event)->action());
            return false;
        }
        if (m_closing || event->type() != QEvent::KeyPress || watched == m_barObject)
            return false;
        auto *menu = qobject_cast<QMenu *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (!menu || key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        // The menu closes as it always does, handing the keyboard to the bar...
        {
            const QScopedValueRollback<bool> closing(m_closing, true);
            QApplication::sendEvent(menu, key);
        }
        // ...which gives it back to the control that had it, as its own Escape does.
        if (m_bar && m_bar->hasFocus() && !QApplication::activePopupWidget()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(m_bar, &escape);
        }
        key->accept();
        return true;
    }

private:
    void watch(QAction *action)
    {
        if (QMenu *menu = action ? action->menu() : nullptr) {
            menu->removeEventFilter(this);
            menu->installEventFilter(this);
        }
    }

    // Compared as a plain object: the bar's menus send their last events while the bar is being
    // destroyed, when it is no longer a menu bar to cast to.
    QObject *const m_barObject;
    QPointer<QMenuBar> m_bar;
    bool m_closing = false;
};

} // namespace

void giveKeysBackOnMenuEscape(QMenuBar *bar)
{
    if (bar
        && !bar->findChild<QObject *>(QStringLiteral("_orvanta_menuEscape"),
                                      Qt::FindDirectChildrenOnly))
        new MenuEscape(bar);
}

void letGoOfMenuBar(QMenuBar *bar)
{
    if (!bar || (!bar->activeAction() && !bar->hasFocus()))
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(bar, &escape);
}

} // namespace widgets
