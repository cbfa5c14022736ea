#include "platform/system/single_copy.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// Why a lock file and not a local server: a QLocalServer's socket file outlives a crashed copy,
// so the next start would have to probe it with a connect and remove it, racing a third start.
// QLockFile writes the owner's process id, process name and host into the file and also holds an
// OS lock on it (flock): a later start finds a file whose process is gone, or whose OS lock is
// free, stale and takes it over in one guarded step. The folder is a local, per-user temporary
// folder, so "per user per workstation" holds even with a home folder on the network.

namespace sys {

namespace {

QString userTag()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    // The temporary folder is already per user on other systems.
    return QStringLiteral("user");
#endif
}

} // namespace

SingleCopyGuard::SingleCopyGuard(const QString &lockPath) : path(lockPath) { }

SingleCopyGuard::~SingleCopyGuard()
{
    release();
}

QString SingleCopyGuard::defaultLockPath()
{
    const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return QDir(temp).filePath(QStringLiteral("orvanta-dr-%1.lock").arg(userTag()));
}

bool SingleCopyGuard::tryAcquire()
{
    if (isHeld())
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto candidate = std::make_unique<QLockFile>(path);
    // Never stale by age: a copy may run for weeks. Staleness comes only from a dead owner.
    candidate->setStaleLockTime(0);
    if (!candidate->tryLock(0))
        return false;
    lock = std::move(candidate);
    return true;
}

void SingleCopyGuard::release()
{
    if (lock)
        lock->unlock();
    lock.reset();
}

bool SingleCopyGuard::isHeld() const
{
    return lock && lock->isLocked();
}

} // namespace sys
