// A data folder the program cannot work in is refused with the folder or file named and the
// cause, and nothing in it is changed.
#include "database/embedded_database.h"
#include "platform/data/db_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Opens data folders in various states and compares the refusal text word for word, including the
// path it names. The helper returns the description of the DbError that openEmbedded throws, or an
// empty string when the folder opens, so an empty result means success. Any other exception type
// passes through and fails the test.
QString refusal(const QString &folder)
{
    try {
        database::openEmbedded(folder);
    } catch (const data::DbError &e) {
        return e.description();
    }
    return QString();
}

// A failed ASSERT_TRUE leaves only this helper, and the calling test runs on. The QFile closes on
// return, so the content is on disk before the folder is opened.
void write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

bool runsAsRoot()
{
    return ::geteuid() == 0; // root writes whatever the modes say
}

} // namespace

TEST(DataFolderTest, FileThatIsNoDatabaseIsNamedAndLeftAlone)
{
    QTemporaryDir dir;
    const QString station = dir.filePath(QStringLiteral("STATION.db"));
    const QByteArray text("patient list, printed 12/01\n");
    write(station, text);

    EXPECT_EQ(refusal(dir.path()),
              QDir::toNativeSeparators(station) + QStringLiteral(" is not a database file."));
    QFile kept(station);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), text);
    // The refusal must come before any other database is created in the folder.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("PASSWORD.db"))));
}

TEST(DataFolderTest, FolderThatIsAFileIsNamed)
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("data"));
    write(notAFolder, "x");
    EXPECT_EQ(refusal(notAFolder),
              QDir::toNativeSeparators(notAFolder) + QStringLiteral(" is not a folder."));
}

TEST(DataFolderTest, ReadOnlyFolderAndFileAreNamed)
{
    if (runsAsRoot())
        GTEST_SKIP() << "root may write a read-only folder";
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data"));
    // Creates the folder and its files first, so that the permissions changed below are the only
    // cause of a refusal.
    database::openEmbedded(folder); // a complete folder
    const QString station = QDir(folder).filePath(QStringLiteral("STATION.db"));

    QFile::setPermissions(station, QFile::ReadOwner);
    EXPECT_EQ(refusal(folder),
              QDir::toNativeSeparators(station) + QStringLiteral(" is read-only."));
    // The file is made writable again so that the next refusal can only be about the folder.
    QFile::setPermissions(station, QFile::ReadOwner | QFile::WriteOwner);

    // Without the execute bit the files inside could not be reached at all; only writing is taken
    // away.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(refusal(folder), QDir::toNativeSeparators(folder) + QStringLiteral(" is read-only."));
    // QTemporaryDir can delete the contents at the end only if the folder is writable.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(DataFolderTest, EmptyFilesAreNewDatabases)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("STATION.db")), QByteArray());
    // A file of zero bytes is taken as a database still to be filled, unlike the text file above.
    EXPECT_TRUE(refusal(dir.path()).isEmpty());
    EXPECT_TRUE(refusal(dir.path()).isEmpty()); // and the complete folder opens again
}
