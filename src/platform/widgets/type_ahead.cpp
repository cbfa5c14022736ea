#include "platform/widgets/type_ahead.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QShortcutEvent>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <algorithm>
#include <memory>
#include <utility>

// On X11 (built with libxcb) a window that goes hands the keyboard on first, and keys sent to a
// window that has just closed are caught before they are dropped.
#ifdef ORVANTA_TYPE_AHEAD_XCB
#include "platform/widgets/keys_sent_again.h"

#include <QPlatformSurfaceEvent>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

// Delivers a key as the window system does (shortcuts first, then the window's focus widget);
// exported by Qt Gui for its test library.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers modifiers, const QString &text,
                                    bool autorep, ushort count);

namespace widgets {

namespace {

struct HeldKey
{
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

bool isKey(const QEvent *event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
}

// Whether the modal window `modal` shuts `window` off, as the toolkit decides it: every key and
// close the display sends to such a window is dropped.
bool shutOffBy(const QWindow *modal, QWindow *window)
{
    if (!window || !modal || window == modal || window->type() == Qt::Popup
        || window->type() == Qt::ToolTip || modal->isAncestorOf(window, QWindow::IncludeTransients))
        return false;
    if (modal->modality() != Qt::WindowModal)
        return true;
    for (QWindow *below = modal->transientParent(); below; below = below->transientParent())
        if (below == window)
            return true;
    return false;
}

#ifdef ORVANTA_TYPE_AHEAD_XCB
// A window that a modal window of the program shuts off from the keyboard: the toolkit drops
// every key the display sends to it, before any filter of the program sees it.
bool blockedByModal(QWindow *window)
{
    return shutOffBy(QGuiApplication::modalWindow(), window);
}
#endif

// Events after which a window of the program may take the keys held: one shows, takes the
// focus or is made active.
bool mayBringTarget(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::ActivationChange:
    case QEvent::Expose:
        return true;
    default:
        return false;
    }
}

#ifdef ORVANTA_TYPE_AHEAD_XCB
// Keys taken out wait at most this long for a modal window to take the keyboard, and a key sent
// again this long to come back.
constexpr qint64 waitAtMostMs = detail::KeysSentAgain::lostAfterMs;

// A window whose surface is gone: keys the display sent to it before it went still come.
struct ClosedSurface
{
    WId id;
};

// The program's window that the display knows by `id`, if any.
QWindow *windowWithId(xcb_window_t id)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow *window : windows)
        if (window->handle() && xcb_window_t(window->winId()) == id)
            return window;
    return nullptr;
}
#endif

class TypeAheadKeeper : public QObject, public QAbstractNativeEventFilter
{
public:
    TypeAheadKeeper()
    {
        qApp->installEventFilter(this);
#ifdef ORVANTA_TYPE_AHEAD_XCB
        m_clock.start();
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
                m_x11 = x11->connection();
            if (m_x11)
                qApp->installNativeEventFilter(this);
        }
#endif
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focus) {
            if (focus && focus != m_focus)
                m_focusBefore = std::exchange(m_focus, focus);
            lookAgain();
        });
    }

    void setBusy(const QWidget *window, bool busy)
    {
        if (busy) {
            m_busy = window;
            m_heldBeforeBusy = m_held.size();
            return;
        }
        if (m_busy == window)
            m_busy = nullptr;
        m_held = std::exchange(m_heldThroughBoxes, {}) + m_held;
        m_boxesWhileBusy.clear();
        // Enter pressed again while the check ran (impatience) starts no second check and
        // reaches no other window; keys typed after it are the next window's.
        const auto isEnter = [](const HeldKey &h) {
            return h.key == Qt::Key_Return || h.key == Qt::Key_Enter;
        };
        while (m_held.size() > m_heldBeforeBusy && isEnter(m_held.at(m_heldBeforeBusy))) {
            m_pressed.removeOne(m_held.at(m_heldBeforeBusy).key);
            m_held.removeAt(m_heldBeforeBusy);
        }
        m_afterBusy = window;
        lookAgain();
    }

    void retire(QWidget *window)
    {
        m_retired << QPointer<QWidget>(window);
        lookAgain();
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Shortcut) {
            // A shortcut ends the key it came from (no key event follows it), replayed or not:
            // what it opens takes the keys typed next through the queue.
            const bool replayed = std::exchange(m_replaying, false);
            auto *shortcut = static_cast<QShortcutEvent *>(event);
            if (!replayed && (!m_held.isEmpty() || holdingAll()))
                return holdShortcut(shortcut);
            return pressShortcut(receiver, shortcut);
        }
        if (m_replaying && (isKey(event) || event->type() == QEvent::ShortcutOverride)) {
            if (isKey(event))
                m_replaying = false; // the replayed key itself: it goes where it was sent
            return false;
        }
        if (event->type() == QEvent::Show)
            if (auto *widget = qobject_cast<QWidget *>(receiver);
                widget && widget->isWindow() && widget->isModal()) {
                if (m_busy && widget != m_busy)
                    openedWhileBusy(widget);
                holdKeysReadBefore(widget);
            }
        if (event->type() == QEvent::Close && event->spontaneous() && holdingAll()
            && shutOffBy(m_holds.last().modal, qobject_cast<QWindow *>(receiver))) {
            // The window manager's close of a window the modal one is about to shut off, read
            // before it showed: dropped, as the toolkit drops it once the modal window shows.
            // Acted on here, it would close (the main window: end the program) under the
            // handler that is opening the modal window.
            event->ignore();
            return true;
        }
        if (holdingAll() && isMouseButton(event))
            return true; // for a window the modal one shuts off: it would be dropped anyway
        if (!m_held.isEmpty() && mayBringTarget(event))
            lookAgain();
        auto *window = qobject_cast<QWindow *>(receiver);
#ifdef ORVANTA_TYPE_AHEAD_XCB
        if (window && m_x11 && window->isTopLevel()) {
            if (event->type() == QEvent::Show)
                connect(window, &QWindow::visibleChanged, this, &TypeAheadKeeper::handKeyboardOn,
                        Qt::UniqueConnection);
            else if (event->type() == QEvent::PlatformSurface)
                noteSurfaceGone(window, static_cast<QPlatformSurfaceEvent *>(event));
        }
#endif
        const bool busy = window && m_busy && window == m_busy->windowHandle();
        if (busy && event->type() == QEvent::ShortcutOverride) {
            event->accept(); // no shortcut acts: the key comes as a key, and is held
            return true;
        }
        if (!window || !isKey(event))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (m_held.isEmpty() && window->isVisible() && !busy && !holdingAll())
            return false;
        return hold(key);
    }

    // A key the display sent to a window whose surface is gone (a dialog closes its window at
    // once, and keys typed right after its answer are still on their way to it) would be
    // dropped: it is sent on to a hidden window of the keeper's own. The toolkit gives it to the
    // window that has the keyboard by then, if any, else to that hidden one, which holds it for
    // the window that comes next. Installed on X11 only.
    bool nativeEventFilter([[maybe_unused]] const QByteArray &type, [[maybe_unused]] void *message,
                           qintptr *) override
    {
#ifdef ORVANTA_TYPE_AHEAD_XCB
        if (type != "xcb_generic_event_t")
            return false;
        const auto kind = static_cast<xcb_generic_event_t *>(message)->response_type & ~0x80;
        if (kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE)
            return keyFromDisplay(static_cast<xcb_key_press_event_t *>(message));
        if (kind == XCB_DESTROY_NOTIFY) {
            // Nothing the display sends to a window comes after the news that it is gone (and
            // its number may then be given to a new window).
            const xcb_window_t gone = static_cast<xcb_destroy_notify_event_t *>(message)->window;
            m_closedSurfaces.removeIf([gone](const ClosedSurface &c) { return c.id == gone; });
        }
#endif
        return false;
    }

private:
#ifdef ORVANTA_TYPE_AHEAD_XCB
    // The toolkit gives a key to its window with the keyboard, and drops it there while a modal
    // window shuts that one off: the window manager has shown the modal window but not yet told
    // the program it has the keyboard. Such a key (and every key after it, to keep their order)
    // is taken out and sent to the program again once the modal window has the keyboard.
    // The toolkit also drops a key the display sent to a window whose surface is gone, even
    // while another window has the keyboard (a box answered by "y" is deleted, the access-code
    // dialog in front, and the "N" typed next was still on its way to the box): such a key not
    // taken out is sent on to the keeper's hidden window, and the toolkit gives it to the
    // window with the keyboard, or to the hidden one, which holds it for the next window.
    bool keyFromDisplay(xcb_key_press_event_t *key)
    {
        const bool again = m_sent.comesBack(*key); // one of ours, sent again
        QWindow *focus = QGuiApplication::focusWindow();
        QWindow *target = focus ? focus : windowWithId(key->event);
        const bool gone = std::any_of(m_closedSurfaces.cbegin(), m_closedSurfaces.cend(),
                                      [key](const ClosedSurface &c) { return c.id == key->event; });
        const bool waiting = !m_deferred.isEmpty() || !m_returned.isEmpty() || !m_sent.isEmpty();
        const bool expired = m_deferring.isValid() && m_deferring.elapsed() >= waitAtMostMs;
        const bool take = again ? !m_returned.isEmpty() || (blockedByModal(target) && !expired)
                                : waiting || blockedByModal(target);
        if (take) {
            if (!waiting)
                m_deferring.start();
            (again ? m_returned : m_deferred).append(*key);
        }
        if (m_sent.isEmpty() && (take || again))
            allBack();
        if (!take && gone)
            key->event = xcb_window_t(catcher()->winId());
        return take;
    }

    // The keys sent again are all back (or given up): those to wait once more go first.
    void allBack()
    {
        m_deferred = m_returned + m_deferred;
        m_returned.clear();
        if (m_deferred.isEmpty())
            m_deferring.invalidate();
        else
            sendAgainSoon();
    }

    // A key sent again that has not come back within the keeper's ten seconds never will: the
    // keys after it stop waiting for it. Looked at again while keys are on their way: a look
    // that came a little early gives none up, and without another one every later key would be
    // taken and none sent until the program ends.
    void forgetLostKeys()
    {
        if (m_sent.forgetLost(m_clock.elapsed()))
            allBack();
        lookForLostKeys();
    }

    void lookForLostKeys()
    {
        const qint64 due = m_sent.msUntilNextGiveUp(m_clock.elapsed());
        if (due < 0 || m_lostLookPending)
            return;
        m_lostLookPending = true;
        QTimer::singleShot(due, Qt::PreciseTimer, this, [this] {
            m_lostLookPending = false;
            forgetLostKeys();
        });
    }

    void sendAgainSoon()
    {
        soon(m_resendPending, 10, &TypeAheadKeeper::sendAgain);
    }

    // Sends the keys taken out once the modal window has the keyboard (or after ten seconds,
    // when no window of the program is going to take it: the toolkit decides then, as before).
    void sendAgain()
    {
        if (m_deferred.isEmpty() || !m_sent.isEmpty())
            return;
        QWindow *focus = QGuiApplication::focusWindow();
        if (focus && blockedByModal(focus) && m_deferring.elapsed() < waitAtMostMs) {
            sendAgainSoon();
            return;
        }
        const QList<xcb_key_press_event_t> keys = std::exchange(m_deferred, {});
        for (xcb_key_press_event_t key : keys) {
            QWindow *to = windowWithId(key.event);
            const xcb_window_t destination = to ? key.event : xcb_window_t(catcher()->winId());
            key.event = destination;
            xcb_send_event(m_x11, 0, destination, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char *>(&key));
            m_sent.sent(key, m_clock.elapsed());
        }
        xcb_flush(m_x11);
        lookForLostKeys();
    }
#endif

    // A modal window opens: keys the toolkit has read but not delivered yet were typed for what
    // comes next (a box that an access key or Enter opens, say). Delivered once it is shown,
    // they would reach the window it shuts off, and be dropped before any filter sees them: they
    // are delivered now, before it is shown, and held for it.
    // The window manager's close of a window the modal one shuts off is dropped (see
    // eventFilter). Should what that delivery brings open a window of its own, it runs its own
    // loop, inside which nothing is held, so that it takes its keys and clicks. The keys held
    // before it opened were typed for the window this flush holds them for, and wait for it.
    void holdKeysReadBefore(const QWidget *modal)
    {
        if (holdingAll())
            m_holds.last().setAside += std::exchange(m_held, {});
        m_holds.append(Hold {currentLoopLevel(), modal->windowHandle(), {}});
        // Restored however the flush is left.
        const auto done = qScopeGuard([this] {
            m_held = m_holds.takeLast().setAside + m_held;
            if (!m_held.isEmpty())
                lookAgain();
        });
        QWindowSystemInterface::flushWindowSystemEvents(QEventLoop::AllEvents);
    }

    // A box or dialog that opens while a window is busy (a poll's error box, say) takes its keys
    // and clicks at once; the keys held for the window after the busy one wait for it.
    void openedWhileBusy(QWidget *box)
    {
        m_heldThroughBoxes += std::exchange(m_held, {});
        m_boxesWhileBusy << QPointer<QWidget>(box);
    }

    bool boxOpenedWhileBusyInFront() const
    {
        QWidget *modal = QApplication::activeModalWidget();
        return modal && modal->isVisible() && m_boxesWhileBusy.contains(modal);
    }

    static int currentLoopLevel()
    {
        return QThread::currentThread()->loopLevel();
    }

    // Every key is held, every click dropped: a modal window is about to open, and the events
    // read before it are being delivered. Not inside a loop that something they brought runs.
    bool holdingAll() const
    {
        return !m_holds.isEmpty() && m_holds.last().loopLevel == currentLoopLevel();
    }

    bool keysSetAside() const
    {
        return !m_heldThroughBoxes.isEmpty()
            || std::any_of(m_holds.cbegin(), m_holds.cend(),
                           [](const Hold &hold) { return !hold.setAside.isEmpty(); });
    }

    static bool isMouseButton(const QEvent *event)
    {
        return event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseButtonDblClick;
    }

#ifdef ORVANTA_TYPE_AHEAD_XCB
    // A window that goes while it has the keyboard first hands it to the window it stood over
    // (or else the one that had it before). Left to the window manager, the keyboard goes to
    // whatever lies under the pointer, then (openbox) to a window of the manager's own, and
    // only then to the window below: keys typed meanwhile never reach the program.
    void handKeyboardOn(bool visible)
    {
        auto *window = qobject_cast<QWindow *>(sender());
        if (visible || !window || !window->handle())
            return;
        QWindow *next = window->transientParent();
        if (!takesKeyboard(next))
            next = m_focusBefore;
        if (next == window || !takesKeyboard(next))
            return;
        const auto id = xcb_window_t(window->winId());
        xcb_get_input_focus_reply_t *focus
            = xcb_get_input_focus_reply(m_x11, xcb_get_input_focus(m_x11), nullptr);
        const bool hasKeyboard = focus && focus->focus == id;
        std::free(focus);
        if (hasKeyboard)
            xcb_set_input_focus(m_x11, XCB_INPUT_FOCUS_POINTER_ROOT, xcb_window_t(next->winId()),
                                XCB_CURRENT_TIME);
    }

    static bool takesKeyboard(const QWindow *window)
    {
        return window && window->isVisible() && window->isExposed() && window->handle();
    }

    void noteSurfaceGone(QWindow *window, QPlatformSurfaceEvent *surface)
    {
        if (surface->surfaceEventType() != QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed
            || !window->handle() || window == m_catcher.get())
            return;
        catcher();
        m_closedSurfaces.append(ClosedSurface {window->winId()});
        if (m_closedSurfaces.size() > 8) // their DestroyNotify never came
            m_closedSurfaces.removeFirst();
    }

    // The hidden window that keys the toolkit would drop are sent on to, so that they are held.
    // A tool tip's kind of window, which no modal window shuts off; never shown.
    QWindow *catcher()
    {
        if (!m_catcher) {
            m_catcher = std::make_unique<QWindow>();
            m_catcher->setFlags(Qt::ToolTip);
            m_catcher->create();
        }
        return m_catcher.get();
    }
#endif

    // A button's access key: the button acts at once instead of playing its press first.
    bool pressShortcut(QObject *receiver, QShortcutEvent *shortcut)
    {
        auto *button = qobject_cast<QAbstractButton *>(receiver);
        if (!button || shortcut->isAmbiguous() || !button->isEnabled())
            return false;
        pressAtOnce(button);
        return true;
    }

    // A shortcut typed after keys still held acts after them: its key is held in its place,
    // and played again when their turn has come.
    bool holdShortcut(QShortcutEvent *shortcut)
    {
        const QKeySequence &sequence = shortcut->key();
        if (sequence.count() != 1)
            return false; // the last key of a sequence: its first keys were taken already
        const QKeyCombination combination = sequence[0];
        const int key = combination.key();
        m_pressed << key;
        m_held.append({QEvent::KeyPress, key, combination.keyboardModifiers(), QString()});
        lookAgain();
        return true;
    }

    // A key for a closed window, or one typed after such keys: kept, in order, for the window
    // that comes next. The release of a key the closed window took itself goes nowhere.
    bool hold(QKeyEvent *key)
    {
        // A key typed twice at once ("ss") can come marked as repeated: it is kept all the same.
        if (key->type() == QEvent::KeyRelease && !m_pressed.contains(key->key()))
            return true;
        if (key->type() == QEvent::KeyPress)
            m_pressed << key->key();
        else
            m_pressed.removeOne(key->key());
        m_held.append({key->type(), key->key(), key->modifiers(), key->text()});
        lookAgain();
        return true;
    }

    // The window the held keys go to: the program's window that has the keyboard (the active
    // one), once it is shown; while a modal window is open, only that one. Not a window that
    // is merely shown: an access key acts only in the active window, and a key given to another
    // one was lost ("n", Alt+S typed at once left the save unasked while the window behind the
    // answered box waited for the window manager to make it active again).
    QWindow *target() const
    {
        QWindow *focus = QGuiApplication::focusWindow();
        if (!focus || !focus->isVisible())
            return nullptr;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
            return modal->windowHandle() == focus ? focus : nullptr;
        return focus;
    }

    // Looks again once the events already queued have run (the window that comes next shows and
    // takes the focus in them).
    void lookAgain()
    {
        soon(m_lookPending, 0, &TypeAheadKeeper::look);
    }

    // Runs `step` once `ms` from now, however often it is asked for meanwhile.
    void soon(bool &pending, int ms, void (TypeAheadKeeper::*step)())
    {
        if (pending)
            return;
        pending = true;
        QTimer::singleShot(ms, this, [this, &pending, step] {
            pending = false;
            (this->*step)();
        });
    }

    // Keys go to a window seen as the target twice in a row, with the queued work run between:
    // a window that shows and at once gives the focus on gets none of them.
    void look()
    {
        if (holdingAll())
            return; // looked at again once the keys read before the modal window are held
        dropRetired();
        if (m_busy && !boxOpenedWhileBusyInFront())
            return; // looked at again when the spell ends
        if (QPointer<const QWidget> after = std::exchange(m_afterBusy, nullptr);
            after && after->isVisible()) {
            // The busy window stayed open (it refused what was entered, or says so in a box):
            // what was typed ahead for the next window reaches neither.
            m_held.clear();
            m_pressed.clear();
        }
        if (m_held.isEmpty()) {
            m_lastTarget = nullptr;
            m_misses = 0;
            return;
        }
        QWindow *now = target();
        if (!now) {
            waitForTarget();
            return;
        }
        m_misses = 0;
        if (now != m_lastTarget) {
            m_lastTarget = now;
            lookAgain();
            return;
        }
        deliver(now);
    }

    // No window takes keys yet (one is on its way, or the focus comes back from the window
    // manager): looks again shortly, for two seconds, and after that when a window shows, takes
    // the focus or is made active. The keys are held until a window of the program takes them,
    // however long that is: a dialog that a loaded machine shows late gets what was typed for
    // it, and nothing typed is given to a window the person has not come back to.
    void waitForTarget()
    {
        m_lastTarget = nullptr;
        if (++m_misses == 6)
            askForTheKeyboard();
        if (m_misses > 40)
            return;
        QTimer::singleShot(50, this, [this] { lookAgain(); });
    }

    // No window of the program has had the keyboard for a while since a box or dialog went
    // (the window manager did not give it back, or gave it to a window of its own): the window
    // in front asks for it, once, as the program's dialogs do when they close.
    void askForTheKeyboard()
    {
        // A window that has gone can stay the focus window (the offscreen platform moves the
        // focus on nowhere): it takes no keys.
        if (QWindow *focus = QGuiApplication::focusWindow(); focus && focus->isVisible())
            return;
        QWindow *front = nullptr;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
            front = modal->windowHandle();
        for (QWindow *candidate : {m_focus.data(), m_focusBefore.data()}) {
            if (!front && candidate && candidate->isVisible())
                front = candidate;
        }
        if (!front && m_focus && m_focus->transientParent()
            && m_focus->transientParent()->isVisible())
            front = m_focus->transientParent();
        if (front)
            front->requestActivate();
    }

    void deliver(QWindow *window)
    {
        QPointer<QWindow> guard(window);
        QList<int> taken; // keys whose press the window took and whose release is still held
        while (!m_held.isEmpty() && guard && guard->isVisible() && target() == guard) {
            const HeldKey key = m_held.takeFirst();
            if (key.type == QEvent::KeyPress)
                taken << key.key;
            else
                taken.removeOne(key.key);
            m_replaying = true;
            const auto replayed = qScopeGuard([this] { m_replaying = false; });
            // May open a modal dialog and run its loop: the keys still held go on there.
            qt_handleKeyEvent(guard, key.type, key.key, key.modifiers, key.text, false, 1);
        }
        if (!guard || !guard->isVisible()) {
            // The window closed on a key it took: that key's release goes nowhere, as the
            // release of a key a closed window took itself.
            for (int key : std::as_const(taken)) {
                const auto next = std::find_if(m_held.begin(), m_held.end(),
                                               [key](const HeldKey &h) { return h.key == key; });
                if (next != m_held.end() && next->type == QEvent::KeyRelease) {
                    m_held.erase(next);
                    m_pressed.removeOne(key);
                }
            }
        }
        if (m_held.isEmpty() && !keysSetAside())
            m_pressed.clear();
        m_lastTarget = nullptr;
        lookAgain();
    }

    void dropRetired()
    {
        for (auto it = m_retired.begin(); it != m_retired.end();) {
            QWidget *window = *it;
            if (!window) {
                it = m_retired.erase(it);
                continue;
            }
            const bool focusMoved = QGuiApplication::focusWindow()
                && QGuiApplication::focusWindow() != window->windowHandle();
            if (!window->isVisible() && m_held.isEmpty() && focusMoved) {
                window->deleteLater();
                it = m_retired.erase(it);
                continue;
            }
            ++it;
        }
        if (!m_retired.isEmpty() && !m_retireTimer) {
            // With no focus change to come (no other window), retired windows go a moment later;
            // one kept for keys still held is looked at again once they have gone.
            m_retireTimer = true;
            QTimer::singleShot(250, this, [this] {
                m_retireTimer = false;
                m_retired.removeIf([this](const QPointer<QWidget> &window) {
                    if (window && (window->isVisible() || !m_held.isEmpty()))
                        return false;
                    if (window)
                        window->deleteLater();
                    return true;
                });
            });
        }
    }

    QList<HeldKey> m_held;
    QList<int> m_pressed; // keys whose press is held
    QPointer<QWindow> m_lastTarget;
    QList<QPointer<QWidget>> m_retired;
    QPointer<const QWidget> m_busy; // keys typed for it are held while it is busy
    QPointer<const QWidget> m_afterBusy; // its busy spell just ended
    qsizetype m_heldBeforeBusy = 0;
    QList<HeldKey> m_heldThroughBoxes; // held before a box opened while it was busy
    QList<QPointer<QWidget>> m_boxesWhileBusy; // opened while it was busy
#ifdef ORVANTA_TYPE_AHEAD_XCB
    xcb_connection_t *m_x11 = nullptr;
    QList<ClosedSurface> m_closedSurfaces; // gone, their DestroyNotify still to come
    std::unique_ptr<QWindow> m_catcher;
    QList<xcb_key_press_event_t> m_deferred; // keys the toolkit would drop, in order
    QList<xcb_key_press_event_t> m_returned; // of those sent again, the ones to wait once more
    detail::KeysSentAgain m_sent; // keys sent again, on their way back
    QElapsedTimer m_clock; // runs from the keeper's start
    QElapsedTimer m_deferring; // since keys wait for the modal window
    bool m_resendPending = false;
    bool m_lostLookPending = false;
#endif
    QPointer<QWindow> m_focus;
    QPointer<QWindow> m_focusBefore; // the window that had the focus before m_focus
    bool m_replaying = false;
    // The deliveries of events read before a modal window opens, the innermost last: each holds
    // every key at its own loop level (a loop that one of its events runs holds none).
    struct Hold
    {
        int loopLevel;
        QPointer<QWindow> modal; // the window about to open
        QList<HeldKey> setAside; // held before a window opened inside this delivery
    };
    QList<Hold> m_holds;
    bool m_lookPending = false;
    bool m_retireTimer = false;
    int m_misses = 0;
};

// Goes with the application that owns it: a later application object gets a keeper of its own.
QPointer<TypeAheadKeeper> keeper;

} // namespace

void keepTypedAhead()
{
    if (keeper || !qApp)
        return;
    keeper = new TypeAheadKeeper;
    keeper->setParent(qApp);
}

void pressAtOnce(QAbstractButton *button)
{
    if (!button || !button->isEnabled())
        return;
    if (button->isCheckable() && button->focusPolicy() != Qt::NoFocus)
        button->setFocus(Qt::ShortcutFocusReason);
    button->click();
}

void holdKeysWhileBusy(const QWidget *window, bool busy)
{
    if (keeper && window)
        keeper->setBusy(window->window(), busy);
}

void retireClosedWindow(QWidget *window)
{
    if (!window)
        return;
    if (!keeper) {
        window->deleteLater();
        return;
    }
    keeper->retire(window);
}

} // namespace widgets
