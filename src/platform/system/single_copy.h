#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace sys {

// Allows one copy of the program per user on a workstation. The first copy holds a lock for as
// long as it runs; a second start finds the lock held and is refused. The lock goes with the
// process, also when the process crashes or is killed.
class SingleCopyGuard
{
public:
    // lockPath: the lock file; the default is per user in the workstation's temporary folder.
    explicit SingleCopyGuard(const QString &lockPath = defaultLockPath());
    ~SingleCopyGuard(); // releases the lock if held

    SingleCopyGuard(const SingleCopyGuard &) = delete;
    SingleCopyGuard &operator=(const SingleCopyGuard &) = delete;

    // True when this copy now holds the lock (or already did); false when another live copy
    // holds it or the lock file cannot be written.
    bool tryAcquire();
    void release();
    bool isHeld() const;
    QString lockPath() const { return path; }

    static QString defaultLockPath();

private:
    QString path;
#ifdef Q_OS_UNIX
    int fd = -1;
#else
    std::unique_ptr<QLockFile> lock;
#endif
};

} // namespace sys
