#include "platform/system/single_copy.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A second program on the same workstation, holding or asking for the lock.
class OtherCopy
{
public:
    explicit OtherCopy(const QString &lockPath)
    {
        process.start(QStringLiteral(LOCK_HOLDER_EXE), {lockPath});
        process.waitForStarted(10000);
    }
    ~OtherCopy()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

    // "locked" or "refused": the first line the copy prints.
    QString answer()
    {
        while (!process.canReadLine() && process.waitForReadyRead(10000)) { }
        return QString::fromLatin1(process.readLine()).trimmed();
    }

    void quit()
    {
        process.write("quit\n");
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 0);
    }

    void crash()
    {
        process.kill(); // SIGKILL: no clean-up runs in the other copy
        ASSERT_TRUE(process.waitForFinished(10000));
    }

private:
    QProcess process;
};

class SingleCopyTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString lockPath() const { return dir.filePath(QStringLiteral("copy.lock")); }
};

TEST_F(SingleCopyTest, SecondStartIsRefusedWhileTheFirstRuns)
{
    OtherCopy first(lockPath());
    ASSERT_EQ(first.answer(), QStringLiteral("locked"));

    sys::SingleCopyGuard second(lockPath());
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isHeld());
    // Asking again changes nothing while the first copy lives.
    EXPECT_FALSE(second.tryAcquire());
}

TEST_F(SingleCopyTest, OtherCopyIsRefusedWhileThisOneRuns)
{
    sys::SingleCopyGuard first(lockPath());
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_TRUE(first.tryAcquire()); // holding it already is no refusal

    OtherCopy second(lockPath());
    EXPECT_EQ(second.answer(), QStringLiteral("refused"));
}

TEST_F(SingleCopyTest, StartIsAllowedAfterTheFirstEnds)
{
    OtherCopy first(lockPath());
    ASSERT_EQ(first.answer(), QStringLiteral("locked"));
    first.quit();

    sys::SingleCopyGuard next(lockPath());
    EXPECT_TRUE(next.tryAcquire());
}

TEST_F(SingleCopyTest, StartIsAllowedAfterTheFirstIsKilled)
{
    OtherCopy first(lockPath());
    ASSERT_EQ(first.answer(), QStringLiteral("locked"));
    first.crash();
    ASSERT_TRUE(QFile::exists(lockPath())); // the dead copy's lock is left behind

    sys::SingleCopyGuard next(lockPath());
    EXPECT_TRUE(next.tryAcquire());
    // And the copy that took over is now the one that refuses others.
    OtherCopy third(lockPath());
    EXPECT_EQ(third.answer(), QStringLiteral("refused"));
}

TEST_F(SingleCopyTest, ReleasedLockCanBeTakenAgain)
{
    sys::SingleCopyGuard first(lockPath());
    ASSERT_TRUE(first.tryAcquire());
    sys::SingleCopyGuard second(lockPath());
    EXPECT_FALSE(second.tryAcquire());
    first.release();
    EXPECT_TRUE(second.tryAcquire());
}

TEST_F(SingleCopyTest, LockFolderIsCreatedWhenMissing)
{
    sys::SingleCopyGuard guard(dir.filePath(QStringLiteral("not/yet/there/copy.lock")));
    EXPECT_TRUE(guard.tryAcquire());
}

// The file names the running copy: nobody else may read it, whatever the umask, also when an
// earlier copy left it behind with a wider mode.
TEST_F(SingleCopyTest, TheLockFileIsTheOwnersAloneUnderAnyUmask)
{
    struct OpenUmask
    {
        mode_t before = ::umask(0);
        ~OpenUmask() { ::umask(before); }
    } openUmask;
    const QString left = dir.filePath(QStringLiteral("left.lock"));
    {
        QFile file(left);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("4242\n");
    }
    ::chmod(QFile::encodeName(left).constData(), 0666);
    for (const QString &path : {lockPath(), left}) {
        SCOPED_TRACE(path.toStdString());
        sys::SingleCopyGuard guard(path);
        ASSERT_TRUE(guard.tryAcquire());
        struct stat info
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

TEST(SingleCopyDefault, LockIsPerUserInTheTemporaryFolder)
{
    const QString path = sys::SingleCopyGuard::defaultLockPath();
    EXPECT_TRUE(path.endsWith(QStringLiteral(".lock")));
    EXPECT_TRUE(path.contains(QStringLiteral("orvanta-dr-")));
}

} // namespace
