/*
 * Inspects the data folder, then the master file and each named database in it, and throws at the
 * first problem found.
 */
#include "database/data_folder_check.h"

#include "database/embedded_database.h"
#include "platform/data/db_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace database {

namespace {

// Never returns, so the checks after each call can rely on the condition it refused.
[[noreturn]] void refuse(const QString &what, const QString &cause)
{
    throw data::DbError(QDir::toNativeSeparators(what) + QLatin1Char(' ') + cause);
}

// Every SQLite file starts with this header; an empty file is a database not yet written.
bool isDatabaseFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // unreadable: the engine's own message says so
    const QByteArray head = file.read(16);
    // The header is 15 characters and a zero byte; the length 16 is given because QByteArray would
    // otherwise stop at the zero. A file of 1 to 15 bytes fails the comparison.
    return head.isEmpty() || head == QByteArray("SQLite format 3\0", 16);
}

} // namespace

void checkDataFolder(const QString &folder)
{
    const QFileInfo dir(folder);
    if (!dir.exists())
        return;
    if (!dir.isDir())
        refuse(folder, QStringLiteral("is not a folder."));
    if (!dir.isWritable())
        refuse(folder, QStringLiteral("is read-only."));
    QStringList files {QStringLiteral("master")};
    files += databaseNames();
    for (const QString &name : files) {
        const QFileInfo file(QDir(folder).filePath(name + QStringLiteral(".db")));
        if (!file.exists())
            continue;
        // isFile() comes first, so a folder named "master.db" is refused without being opened.
        if (!file.isFile() || !isDatabaseFile(file.filePath()))
            refuse(file.filePath(), QStringLiteral("is not a database file."));
        if (!file.isWritable())
            refuse(file.filePath(), QStringLiteral("is read-only."));
    }
}

} // namespace database
