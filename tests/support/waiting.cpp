#include "support/waiting.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Below the blinks' 50 ms: a timer this short is work the window queued to run at once.
constexpr int dueAtOnceMs = 20;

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

// Counts the events delivered anywhere in the program but the probe and timer ticks: a
// repeating timer (a blink, a clock) goes on for ever and is no queued work. What its tick
// posts (a repaint) is counted, and is waited for like any other posted event.
class DeliveryCount : public QObject
{
public:
    int delivered = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != probeType && e->type() != QEvent::Timer)
            ++delivered;
        return false;
    }
};

bool isShort(int intervalMs)
{
    return intervalMs >= 0 && intervalMs < dueAtOnceMs;
}

bool anyShortTimer(QObject *object, QAbstractEventDispatcher *dispatcher)
{
    if (auto *timer = qobject_cast<QTimer *>(object); timer && timer->isActive())
        if (isShort(timer->interval()))
            return true;
    // The timers an object started itself (a view's delayed layout runs on a QBasicTimer).
    for (const QAbstractEventDispatcher::TimerInfo &info : dispatcher->registeredTimers(object))
        if (isShort(info.interval))
            return true;
    return false;
}

// The timers that can be seen: those of every window and of every object below it, those of
// the application object's children, and the static QTimer::singleShot ones, which Qt parents
// to the event dispatcher of the thread.
bool timerDueAtOnce()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return false;
    QObjectList owners = dispatcher->children();
    owners << QCoreApplication::instance()->findChildren<QObject *>();
    for (QWidget *top : QApplication::topLevelWidgets())
        owners << top << top->findChildren<QObject *>();
    return std::any_of(owners.cbegin(), owners.cend(),
                       [dispatcher](QObject *owner) { return anyShortTimer(owner, dispatcher); });
}

// Sends a probe behind the queued work and runs the event loop until it comes back; true when
// nothing else was delivered on the way: the queue held no work, and none came from the window
// system either.
bool quietRound(QueueProbe &probe, DeliveryCount &count, const QDeadlineTimer &deadline)
{
    probe.arrived = false;
    count.delivered = 0;
    QCoreApplication::postEvent(&probe, new QEvent(probeType), Qt::LowEventPriority);
    while (!probe.arrived && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return probe.arrived && count.delivered == 0;
}

} // namespace

bool waitUntil(const std::function<bool()> &done, int deadlineMs)
{
    return QTest::qWaitFor(done, deadlineMs);
}

bool settle(int deadlineMs)
{
    const QDeadlineTimer deadline(deadlineMs);
    QueueProbe probe;
    DeliveryCount count;
    QCoreApplication::instance()->installEventFilter(&count);
    bool quiet = false;
    while (!quiet && !deadline.hasExpired())
        quiet = quietRound(probe, count, deadline) && !timerDueAtOnce();
    QCoreApplication::instance()->removeEventFilter(&count);
    // A probe still queued when the deadline passed goes with the probe.
    QCoreApplication::removePostedEvents(&probe);
    EXPECT_TRUE(quiet) << "the windows' queued work or a timer due at once did not run out "
                          "within the deadline";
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
