/*
 * Finds the button or tab that an Alt key combination marks under a root widget and runs it
 * through a two-step claim. claim() accepts the override event, so that Qt delivers the key as an
 * ordinary press, and puts an event filter on the focused widget; that filter then catches the
 * press and runs the stored action. One claim is pending at a time.
 */
#include "access_keys.h"

#include "platform/widgets/type_ahead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTabWidget>

namespace widgets {

namespace {

// isVisibleTo() ignores whether the root itself is shown, but rules out controls on hidden pages.
bool usable(const QWidget *w, const QWidget *root)
{
    return w->isVisibleTo(root) && w->isEnabled();
}

bool marks(const QString &caption, const QKeyEvent &key)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    return !mnemonic.isEmpty() && mnemonic[0].key() == Qt::Key(key.key());
}

} // namespace

std::function<void()> accessKeyAction(QWidget *root, const QKeyEvent &key)
{
    const Qt::KeyboardModifiers mods
        = key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    // Shift is masked out above, so Alt+Shift+S still matches "&Save".
    if (mods != Qt::AltModifier || key.key() < Qt::Key_0 || key.key() > Qt::Key_Z)
        return {};
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (usable(button, root) && marks(button->text(), key))
            return [button = QPointer<QAbstractButton>(button)] {
                pressAtOnce(button); // at once: the keys typed next reach the next window
            };
    }
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>()) {
        if (!usable(tabs, root))
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabEnabled(i) && tabs->isTabVisible(i) && marks(tabs->tabText(i), key))
                return [tabs = QPointer<QTabWidget>(tabs), i] {
                    if (tabs)
                        tabs->setCurrentIndex(i);
                };
        }
    }
    return {};
}

AccessKeyRouter::AccessKeyRouter(QWidget *root) : m_root(root) { }

bool AccessKeyRouter::claim(QKeyEvent *override)
{
    std::function<void()> action = accessKeyAction(m_root, *override);
    QWidget *focus = QApplication::focusWidget();
    if (!action || !focus || !m_root->isAncestorOf(focus))
        return false;
    // A claim whose key press has not arrived is replaced, so its filter must leave the old widget
    // first.
    if (m_watched)
        m_watched->removeEventFilter(this);
    override->accept();
    m_key = override->key();
    m_action = std::move(action);
    m_watched = focus;
    focus->installEventFilter(this);
    return true;
}

bool AccessKeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_watched || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The filter serves one key press, matching or not; a different key passes on to the control
    // untouched.
    m_watched->removeEventFilter(this);
    m_watched = nullptr;
    if (key->key() != m_key)
        return false;
    // The control with the focus would take the letter as typed text: it is the access key.
    std::function<void()> action = std::move(m_action);
    // The action was moved to a local first, so a new claim() made while it runs can replace
    // m_action without destroying the running function.
    action();
    return true;
}

} // namespace widgets
