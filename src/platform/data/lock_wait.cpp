/*
 * Keeps the process-wide lock-wait notice and its delay in function-local statics, and words the
 * failure of a wait that gave up. Showing and hiding call the installed functions only on the
 * application's thread, and do nothing where none is installed.
 */
#include "platform/data/lock_wait.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace data {

namespace {

constexpr std::chrono::milliseconds defaultNoticeDelay {3000};

LockWaitNotice &notice()
{
    static LockWaitNotice installed;
    return installed;
}

std::chrono::milliseconds &noticeDelay()
{
    static std::chrono::milliseconds delay = defaultNoticeDelay;
    return delay;
}

bool onUserInterfaceThread()
{
    // Without an application object there is no such thread to match, so the notice stays silent.
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

void setLockWaitNotice(LockWaitNotice installed)
{
    notice() = std::move(installed);
}

void showLockWaitNotice()
{
    if (notice().show && onUserInterfaceThread())
        notice().show();
}

void hideLockWaitNotice() noexcept
{
    // Called as a statement ends, also while its failure unwinds: nothing may leave it.
    try {
        if (notice().hide && onUserInterfaceThread())
            notice().hide();
    } catch (...) { }
}

std::chrono::milliseconds lockWaitNoticeDelay()
{
    return noticeDelay();
}

void setLockWaitNoticeDelay(std::chrono::milliseconds delay)
{
    noticeDelay() = delay.count() < 0 ? defaultNoticeDelay : delay;
}

QString lockWaitGaveUpText(int milliseconds)
{
    // Rounds to the nearest second but never below 1: 1499 gives 1, 1500 gives 2, and 200 gives 1
    // rather than 0.
    const int seconds = std::max((milliseconds + 500) / 1000, 1);
    return QStringLiteral("Another workstation kept the database busy for %1 %2, so the station "
                          "stopped waiting. Nothing of this step was saved; please try again.")
        .arg(seconds)
        .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
}

} // namespace data
