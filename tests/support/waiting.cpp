#include "support/waiting.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

// A queued chain (a show, its layout, the activation it posts, the focus that follows) takes a
// handful of passes; this is well beyond the longest the windows make.
constexpr int settlePasses = 8;

// Below the blinks' 50 ms: a timer this short is work the window queued to run at once.
constexpr int dueAtOnceMs = 20;

bool timerDueAtOnce()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        for (const QTimer *timer : top->findChildren<QTimer *>())
            if (timer->isActive() && timer->interval() < dueAtOnceMs)
                return true;
    return false;
}

} // namespace

bool waitUntil(const std::function<bool()> &done, int deadlineMs)
{
    return QTest::qWaitFor(done, deadlineMs);
}

void settle()
{
    const auto passes = [] {
        for (int pass = 0; pass < settlePasses; ++pass)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    };
    passes();
    if (!timerDueAtOnce())
        return;
    const bool ran = waitUntil([&passes] {
        passes();
        return !timerDueAtOnce();
    });
    EXPECT_TRUE(ran) << "a timer due at once did not run out within the deadline";
}

} // namespace testsupport
