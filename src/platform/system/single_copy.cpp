#include "platform/system/single_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

// Why a lock file and not a local server: a QLocalServer's socket file outlives a crashed copy,
// so the next start would have to probe it with a connect and remove it, racing a third start.
// The copy holds an OS lock (flock) on the file, which goes with the process however it ends: a
// later start finds a file nobody locks and takes it over. The folder is a local, per-user
// temporary folder, so "per user per workstation" holds even with a home folder on the network.
//
// The file is the owner's alone (0600, whatever the umask): it names the running process.
// QLockFile creates its file 0666 less the umask and writes the host name, machine id and boot
// id into it, so the lock is taken here with the file opened 0600. It holds the process id
// alone, which is also what a QLockFile of an older copy needs to see the lock as live.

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

#ifdef Q_OS_UNIX
// Whether `fd` is still the file at `path`: a copy that releases the lock removes the file, so
// a start that opened it just before holds a file nobody else will ever see.
bool stillAt(int fd, const QByteArray &path)
{
    struct stat opened
    {
    };
    struct stat named
    {
    };
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool writeOwner(int fd)
{
    const QByteArray text = QByteArray::number(qint64(::getpid())) + '\n';
    return ::ftruncate(fd, 0) == 0
        && ::pwrite(fd, text.constData(), size_t(text.size()), 0) == ssize_t(text.size());
}
#endif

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

#ifdef Q_OS_UNIX

bool SingleCopyGuard::tryAcquire()
{
    if (isHeld())
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = QFile::encodeName(path);
    // A copy that releases the lock meanwhile removes the file: a few rounds take the new one.
    for (int round = 0; round < 8; ++round) {
        const int candidate = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                                     S_IRUSR | S_IWUSR);
        if (candidate < 0)
            return false;
        // The mode given to open() only applies to a new file; one left by an earlier copy
        // keeps the mode it was made with.
        if (::fchmod(candidate, S_IRUSR | S_IWUSR) != 0
            || ::flock(candidate, LOCK_EX | LOCK_NB) != 0) {
            ::close(candidate);
            return false; // another copy holds it, or the file is not ours
        }
        if (!stillAt(candidate, name)) {
            ::close(candidate); // released and removed meanwhile: take the path afresh
            continue;
        }
        if (!writeOwner(candidate)) {
            ::close(candidate);
            return false;
        }
        fd = candidate;
        return true;
    }
    return false;
}

void SingleCopyGuard::release()
{
    if (fd < 0)
        return;
    // Removed while still locked, so no start can lock this file once it is gone.
    ::unlink(QFile::encodeName(path).constData());
    ::close(fd);
    fd = -1;
}

bool SingleCopyGuard::isHeld() const
{
    return fd >= 0;
}

#else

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

#endif

} // namespace sys
