#include "support/waiting.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

// Qt's table of hooks for tools that follow every object (QtCore's qhooks_p.h): a versioned,
// exported array whose entries 3 and 4 are called as each QObject is made and destroyed.
extern Q_DECL_IMPORT quintptr qtHookData[];

namespace testsupport {

namespace {

// A timer of under a second puts work off for a moment: a button's press (100 ms), the wait
// for the focus before a notice (300 ms), a window's deferred load. One of a second or more
// paces what a person sees: a clock, a balloon's time, a poll of the database. settle() runs
// the first kind and leaves the second to a test that waits for it by name.
constexpr int putOffMs = 1000;

// A timer of under this that arms itself again is a chain of steps run as fast as the event
// loop goes (a window's load in steps on a 1 ms timer): it is work until it stops. One of this
// or more that its tick arms again is a pace: a blink (50 ms), an animation's step (100 ms).
constexpr int chainMs = 20;

// After the deadline the guard looks again this often for a modal loop opened since.
constexpr int guardRepeatMs = 10;

// --- every object of the main thread ------------------------------------------------------
//
// A timer can only be asked of the dispatcher with the object that owns it, and a member
// QTimer of a class that is no QObject (the assistant's stand watch) hangs under no window:
// the objects are followed from their making, through Qt's hooks.

enum HookIndex { HookDataVersion = 0, HookDataSize = 1, AddQObject = 3, RemoveQObject = 4 };
using ObjectCallback = void (*)(QObject *);

struct ObjectRegistry
{
    std::recursive_mutex mutex;
    std::unordered_set<QObject *> objects; // made on the main thread, not destroyed yet
    // The timers, by owner and id, that were armed again by their own tick during the current
    // settle: they go on by themselves.
    std::unordered_map<QObject *, QSet<int>> goesOn;
    std::thread::id mainThread;
    ObjectCallback previousAdd = nullptr;
    ObjectCallback previousRemove = nullptr;
    bool installed = false;
};

// Never destroyed: objects still go after main() returns, and their hook finds it then.
ObjectRegistry &registry()
{
    static auto *r = new ObjectRegistry;
    return *r;
}

void objectMade(QObject *object)
{
    ObjectRegistry &r = registry();
    if (std::this_thread::get_id() == r.mainThread) {
        const std::lock_guard lock(r.mutex);
        r.objects.insert(object);
    }
    if (r.previousAdd)
        r.previousAdd(object);
}

void objectDestroyed(QObject *object)
{
    ObjectRegistry &r = registry();
    {
        const std::lock_guard lock(r.mutex);
        r.objects.erase(object);
        r.goesOn.erase(object); // a new object at the same address has ticked nothing yet
    }
    if (r.previousRemove)
        r.previousRemove(object);
}

// The objects of this thread the hooks saw made, and those reachable from the windows and the
// application object (all of them where the hooks were not in place when they were made).
QObjectList knownObjects()
{
    QObjectList known;
    {
        ObjectRegistry &r = registry();
        const std::lock_guard lock(r.mutex);
        known.reserve(qsizetype(r.objects.size()));
        for (QObject *object : r.objects)
            known << object;
    }
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        known << dispatcher->children();
    known << QCoreApplication::instance()
          << QCoreApplication::instance()->findChildren<QObject *>();
    for (QWidget *top : QApplication::topLevelWidgets())
        known << top << top->findChildren<QObject *>();
    std::sort(known.begin(), known.end());
    known.erase(std::unique(known.begin(), known.end()), known.end());
    QThread *here = QThread::currentThread();
    known.removeIf([here](const QObject *object) { return object->thread() != here; });
    return known;
}

// --- the timers still to fire -------------------------------------------------------------

// The timers `owner` holds of at least `fromMs`.
QSet<int> timerIds(QObject *owner, int fromMs = 0)
{
    QSet<int> ids;
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        for (const QAbstractEventDispatcher::TimerInfo &info : dispatcher->registeredTimers(owner))
            if (info.interval >= fromMs)
                ids.insert(info.timerId);
    return ids;
}

// A timer of 20 ms or more that its own tick left armed, or armed again, goes on by itself: a
// blink, a looping animation's next step. Any other timer of under a second is work put off for
// a moment, and is waited for until it has fired; a shorter one that keeps arming itself is work
// that has not run out yet.
bool timerPending(const QObjectList &ignored)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return false;
    ObjectRegistry &r = registry();
    for (QObject *owner : knownObjects()) {
        if (ignored.contains(owner))
            continue;
        for (const QAbstractEventDispatcher::TimerInfo &info :
             dispatcher->registeredTimers(owner)) {
            if (info.interval < 0 || info.interval >= putOffMs)
                continue;
            const std::lock_guard lock(r.mutex);
            const auto repeating = r.goesOn.find(owner);
            if (repeating == r.goesOn.end() || !repeating->second.contains(info.timerId))
                return true;
        }
    }
    return false;
}

const QEvent::Type probeType = static_cast<QEvent::Type>(QEvent::registerEventType());

// The probe goes behind everything already queued: posted events are delivered by priority,
// and nothing the windows post is of lower priority than this.
class QueueProbe : public QObject
{
public:
    bool arrived = false;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != probeType)
            return QObject::event(e);
        arrived = true;
        return true;
    }
};

// Counts the events delivered anywhere in the program but the probe and timer ticks. A tick is
// no work left by itself: the timer census sees whether the timer went or is armed again. What
// a tick posts (a repaint) is counted like any posted event.
class DeliveryCount : public QObject
{
public:
    int delivered = 0;

protected:
    bool eventFilter(QObject *receiver, QEvent *e) override
    {
        if (e == m_resending || e->type() == probeType)
            return false;
        if (e->type() == QEvent::Timer) {
            deliverTick(receiver, static_cast<QTimerEvent *>(e));
            return true;
        }
        ++delivered;
        return false;
    }

private:
    // The tick is delivered here, once, so that what it left armed is known: the timers its
    // owner holds right after it that it did not hold before, and the ticking one if it stays.
    void deliverTick(QObject *owner, QTimerEvent *tick)
    {
        const QPointer<QObject> alive(owner);
        const QSet<int> before = timerIds(owner);
        QEvent *outer = std::exchange(m_resending, tick);
        QCoreApplication::sendEvent(owner, tick);
        m_resending = outer;
        if (!alive)
            return;
        const QSet<int> after = timerIds(owner, chainMs);
        QSet<int> rearmed = after - before;
        if (after.contains(tick->timerId()))
            rearmed.insert(tick->timerId());
        if (rearmed.isEmpty())
            return;
        ObjectRegistry &r = registry();
        const std::lock_guard lock(r.mutex);
        r.goesOn[owner].unite(rearmed);
    }

    QEvent *m_resending = nullptr;
};

// Sends a probe behind the queued work and runs the event loop until it comes back, deferred
// deletes included (an event loop runs those only as it returns, and a test runs none); true
// when nothing else was delivered on the way: the queue held no work, and none came from the
// window system either.
bool quietRound(QueueProbe &probe, DeliveryCount &count, const QDeadlineTimer &deadline)
{
    probe.arrived = false;
    count.delivered = 0;
    QCoreApplication::postEvent(&probe, new QEvent(probeType), Qt::LowEventPriority);
    while (!probe.arrived && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return probe.arrived && count.delivered == 0;
}

QList<QEventLoop *> runningLoops()
{
    QList<QEventLoop *> loops;
    for (QObject *object : knownObjects())
        if (auto *loop = qobject_cast<QEventLoop *>(object); loop && loop->isRunning())
            loops << loop;
    return loops;
}

// Keeps a wait to its deadline when the work it runs opens a modal loop (a dialog's exec()
// inside a queued call): at the deadline every event loop opened since the wait began is told
// to end, and so is any opened after it, until the wait has its turn again. The dialog stays
// as it is; the test has failed by then and says which window held it.
class DeadlineGuard
{
public:
    explicit DeadlineGuard(const QDeadlineTimer &deadline) : m_before(runningLoops())
    {
        m_timer.setSingleShot(false);
        m_timer.setTimerType(Qt::PreciseTimer); // a coarse one may come 5% early
        QObject::connect(&m_timer, &QTimer::timeout, [this] { endLoopsOpenedSince(); });
        m_timer.start(int(std::max<qint64>(0, deadline.remainingTime())));
    }

    QObject *timer() { return &m_timer; }

    // The deadline has come: the guard has ended the loops opened since.
    bool fired() const { return m_fired; }

    // The modal window the wait found open at its deadline, if any.
    QString modalTitle() const { return m_modalTitle; }

private:
    void endLoopsOpenedSince()
    {
        m_fired = true;
        m_timer.setInterval(guardRepeatMs);
        for (QEventLoop *loop : runningLoops()) {
            if (m_before.contains(loop))
                continue;
            if (QWidget *modal = QApplication::activeModalWidget(); modal && m_modalTitle.isEmpty())
                m_modalTitle = modal->windowTitle();
            loop->exit();
        }
    }

    QList<QEventLoop *> m_before;
    QTimer m_timer;
    QString m_modalTitle;
    bool m_fired = false;
};

QString modalNote(const DeadlineGuard &guard)
{
    return guard.modalTitle().isNull()
        ? QString()
        : QStringLiteral(" (a modal loop was still open, window '%1')").arg(guard.modalTitle());
}

} // namespace

void followObjects()
{
    ObjectRegistry &r = registry();
    if (r.installed)
        return;
    r.installed = true;
    r.mainThread = std::this_thread::get_id();
    // Version 1 of the table has both entries; a build of Qt without it leaves the windows'
    // objects and the application's children to be found as before.
    if (qtHookData[HookDataVersion] < 1 || qtHookData[HookDataSize] <= RemoveQObject)
        return;
    r.previousAdd = reinterpret_cast<ObjectCallback>(qtHookData[AddQObject]);
    r.previousRemove = reinterpret_cast<ObjectCallback>(qtHookData[RemoveQObject]);
    qtHookData[AddQObject] = reinterpret_cast<quintptr>(&objectMade);
    qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&objectDestroyed);
}

bool waitUntil(const std::function<bool()> &done, int deadlineMs)
{
    const QDeadlineTimer deadline(deadlineMs);
    const DeadlineGuard guard(deadline);
    return QTest::qWaitFor(done, deadlineMs);
}

bool settle(int deadlineMs)
{
    followObjects();
    const QDeadlineTimer deadline(deadlineMs);
    DeadlineGuard guard(deadline);
    QueueProbe probe;
    DeliveryCount count;
    {
        ObjectRegistry &r = registry();
        const std::lock_guard lock(r.mutex);
        r.goesOn.clear();
    }
    const QObjectList own {&probe, guard.timer()};
    QCoreApplication::instance()->installEventFilter(&count);
    bool quiet = false;
    // Once the guard has ended a loop, the work it held was cut short: never quiet.
    while (!quiet && !deadline.hasExpired() && !guard.fired()) {
        if (!quietRound(probe, count, deadline))
            continue;
        quiet = !timerPending(own) && !guard.fired();
        // Only timers are left: sleep until the next one fires (the guard's wakes it at the
        // deadline at the latest).
        if (!quiet && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::instance()->removeEventFilter(&count);
    // A probe still queued when the deadline passed goes with the probe.
    QCoreApplication::removePostedEvents(&probe);
    EXPECT_TRUE(quiet) << "the windows' queued work, a deferred delete or a timer put off for a "
                          "moment did not run out within the deadline"
                       << modalNote(guard).toStdString();
    return quiet;
}

bool waitForWindowActive(QWidget *window)
{
    return QTest::qWaitForWindowActive(window, generousDeadlineMs);
}

bool waitForWindowExposed(QWidget *window)
{
    return QTest::qWaitForWindowExposed(window, generousDeadlineMs);
}

} // namespace testsupport
