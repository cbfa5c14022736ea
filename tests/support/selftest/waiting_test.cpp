#include "support/waiting.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A deleteLater() runs before settle() returns, the test's own (which no event loop of the test
// would run) and one queued by the work: a test that checks a window is gone finds it gone.
TEST(Settle, RunsTheDeletesQueuedLater)
{
    QObject parent;
    QPointer<QObject> byTheTest = new QObject(&parent);
    QPointer<QObject> byTheWork = new QObject(&parent);
    byTheTest->deleteLater();
    QMetaObject::invokeMethod(
        &parent, [&byTheWork] { byTheWork->deleteLater(); }, Qt::QueuedConnection);
    EXPECT_TRUE(testsupport::settle());
    EXPECT_TRUE(byTheTest.isNull());
    EXPECT_TRUE(byTheWork.isNull());
}

// An owner that puts work off with a timer of its own, as a button's press does.
class OwnTimer : public QObject
{
public:
    std::function<void()> fired;
    int id = 0;

protected:
    void timerEvent(QTimerEvent *) override
    {
        killTimer(id);
        fired();
    }
};

// A timer put off for a moment is waited for, whoever holds it: nothing the windows own, and
// however long under a second.
TEST(Settle, WaitsForEveryTimerPutOffForAMoment)
{
    struct Case
    {
        const char *what;
        std::function<void(std::function<void()>)> arm;
    };
    QTimer member; // parentless, held by value
    OwnTimer owner;
    QTimer chain;
    int steps = 0;
    const Case cases[] = {
        {"a parentless member timer",
         [&member](auto fired) {
             member.setSingleShot(true);
             QObject::connect(&member, &QTimer::timeout, fired);
             member.start(5);
         }},
        {"a load in steps on a 1 ms timer",
         [&chain, &steps](auto fired) {
             chain.setSingleShot(true);
             QObject::connect(&chain, &QTimer::timeout, [&chain, &steps, fired] {
                 if (++steps < 5)
                     chain.start(1);
                 else
                     fired();
             });
             chain.start(1);
         }},
        {"a static single shot of 300 ms",
         [](auto fired) {
             QTimer::singleShot(300, fired);
         }},
        {"an object's own timer of 100 ms",
         [&owner](auto fired) {
             owner.fired = fired;
             owner.id = owner.startTimer(100);
         }},
    };
    for (const Case &c : cases) {
        bool ran = false;
        c.arm([&ran] { ran = true; });
        EXPECT_TRUE(testsupport::settle()) << c.what;
        EXPECT_TRUE(ran) << c.what;
    }
}

// What goes on by itself is not waited for past its first tick, nor what paces a person's
// view: the wait ends with a blink, a looping animation and a balloon's time still running.
TEST(Settle, LeavesWhatGoesOnByItself)
{
    QTimer blink;
    blink.start(30);
    QTimer loop;
    loop.setSingleShot(true);
    int steps = 0;
    QObject::connect(&loop, &QTimer::timeout, [&] {
        ++steps;
        loop.start(40);
    });
    loop.start(40);
    bool balloonGone = false;
    QTimer::singleShot(1500, [&balloonGone] { balloonGone = true; });
    EXPECT_TRUE(testsupport::settle());
    EXPECT_GE(steps, 1);
    EXPECT_FALSE(balloonGone);
    EXPECT_TRUE(testsupport::waitUntil([&balloonGone] { return balloonGone; }));
}

// A dialog that the queued work opens and nothing answers does not keep the wait past its
// deadline: it fails, naming the window. (Without the guard it would wait until the stopper
// closes the dialog.)
TEST(Settle, StopsAtItsDeadlineWhenTheWorkOpensAModalLoop)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Unanswered"));
    QTimer stopper;
    stopper.setSingleShot(true);
    QObject::connect(&stopper, &QTimer::timeout, &dialog, &QDialog::reject);
    QMetaObject::invokeMethod(
        &dialog,
        [&] {
            stopper.start(testsupport::generousDeadlineMs);
            dialog.exec();
        },
        Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    ::testing::TestPartResultArray results;
    bool settled = true;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        settled = testsupport::settle(300);
    }
    EXPECT_LT(clock.elapsed(), testsupport::generousDeadlineMs / 2);
    EXPECT_FALSE(settled);
    ASSERT_EQ(results.size(), 1);
    EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("'Unanswered'"),
              std::string::npos)
        << results.GetTestPartResult(0).message();
    stopper.stop();
    dialog.hide();
}

// The shared wait ends at its deadline too when a dialog opened on the way is never answered.
TEST(WaitUntil, StopsAtItsDeadlineWhenAModalLoopOpens)
{
    QDialog dialog;
    QTimer stopper;
    stopper.setSingleShot(true);
    QObject::connect(&stopper, &QTimer::timeout, &dialog, &QDialog::reject);
    QTimer::singleShot(0, &dialog, [&] {
        stopper.start(testsupport::generousDeadlineMs);
        dialog.exec();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(testsupport::waitUntil([] { return false; }, 300));
    EXPECT_LT(clock.elapsed(), testsupport::generousDeadlineMs / 2);
    stopper.stop();
    dialog.hide();
}

// A window that shows without taking the keyboard (the assistant's balloon, shown by a poll
// while a nurse types) leaves the front and the focus where they were, as a window manager
// does; the offscreen platform alone would hand it the front.
TEST(WindowsShownWithoutActivating, LeaveTheFrontToTheWindowTypedIn)
{
    QWidget form;
    auto *box = new QLineEdit(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    box->setFocus();
    ASSERT_TRUE(testsupport::settle());
    ASSERT_EQ(QApplication::focusWidget(), box);
    for (const bool byAttribute : {true, false}) {
        SCOPED_TRACE(byAttribute ? "shown without activating" : "taking no focus");
        QWidget balloon(nullptr,
                        Qt::Tool | Qt::FramelessWindowHint
                            | (byAttribute ? Qt::Widget : Qt::WindowDoesNotAcceptFocus));
        balloon.setAttribute(Qt::WA_ShowWithoutActivating, byAttribute);
        balloon.show();
        EXPECT_TRUE(testsupport::settle());
        EXPECT_EQ(QApplication::activeWindow(), &form);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

} // namespace
