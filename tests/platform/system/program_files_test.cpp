/*
 * Checks how file names are resolved against the program folder and that the shipped assets can be
 * used. The folder is process-wide state, so tests that change it do so through a scoped override
 * whose destructor resets it, even when an assertion ends the test early.
 */
#include "platform/system/program_files.h"
#include "support/build_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Puts the program folder back however a test ends.
struct ProgramFolderOverride
{
    explicit ProgramFolderOverride(const QString &folder) { sys::setProgramFolder(folder); }
    ~ProgramFolderOverride() { sys::setProgramFolder(QString()); }
};

TEST(ProgramFiles, DefaultFolderIsTheExecutablesFolder)
{
    EXPECT_EQ(sys::programFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(sys::reportsFolder(), QCoreApplication::applicationDirPath() + "/Reports");
}

TEST(ProgramFiles, TestsCanPointItElsewhere)
{
    // The override needs a name: an unnamed temporary would be destroyed, and the folder reset,
    // before the checks ran. The trailing slash given here must be gone from the result, or joined
    // paths would hold a double slash.
    ProgramFolderOverride folder(QStringLiteral("/opt/ward/bin/"));
    EXPECT_EQ(sys::programFolder(), QStringLiteral("/opt/ward/bin"));
    EXPECT_EQ(sys::programFile(QStringLiteral("Main Menu1.jpg")),
              QStringLiteral("/opt/ward/bin/Main Menu1.jpg"));
    EXPECT_EQ(sys::reportsFolder(), QStringLiteral("/opt/ward/bin/Reports"));
}

TEST(ProgramFiles, NamesThatLeaveTheFolderGiveNoPath)
{
    ProgramFolderOverride folder(QStringLiteral("/opt/ward/bin"));
    // Both slash and backslash count as separators, whatever the platform, and the path lookup and
    // the name check must refuse the same names.
    for (const char *name : {"", ".", "..", "../merlin.acs", "Reports/x.RPT", "..\\merlin.acs",
                             "/etc/passwd", "C:\\merlin.acs"}) {
        EXPECT_TRUE(sys::programFile(QString::fromLatin1(name)).isEmpty()) << name;
        EXPECT_FALSE(sys::isPlainFileName(QString::fromLatin1(name))) << name;
    }
    // Dots inside a name are fine.
    EXPECT_FALSE(sys::programFile(QStringLiteral("..merlin.acs")).isEmpty());
}

// The project's own files are present, small, and readable by the program.
TEST(ProgramFiles, ShippedAssetsAreInPlace)
{
    const QDir assets(testsupport::sourcePath("/assets"));
    for (const char *name : {"merlin.acs", "Main Menu1.jpg", "alarm-sound-37886.mp3"}) {
        const QFileInfo file(assets.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.isFile()) << name;
        EXPECT_GT(file.size(), 0) << name;
        EXPECT_LT(file.size(), 100 * 1024) << name;
    }
    // Loading the picture decodes it, so a damaged file or a missing JPEG reader shows up as a
    // null image.
    const QImage picture(assets.filePath(QStringLiteral("Main Menu1.jpg")));
    EXPECT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 800);
}

} // namespace
