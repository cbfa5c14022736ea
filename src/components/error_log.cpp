/*
 * Appends failures to a text log, one line each, and keeps one older copy once the log is full.
 * The other functions end in writeErrorLog, which finds the path, prepares the folder, renews the
 * file if needed and then writes. The path comes from a shared override when one is set, otherwise
 * from the data folder.
 */
#include "components/error_log.h"

#include "components/connection_profile.h"
#include "database/private_files.h"
#include "platform/data/db_error.h"
#include "platform/widgets/msgbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace components {

namespace {

// In bytes, 1048576. The size is tested before an entry is written, so the file can pass the limit
// by its last entry.
constexpr qint64 maxLogSize = 1024 * 1024;

QString &pathOverride()
{
    static QString path;
    return path;
}

// One entry is one line, whatever the description holds.
QString oneLine(QString text)
{
    // The pair must go first; otherwise each half would be replaced on its own and one line break
    // would leave two separators.
    text.replace(QLatin1String("\r\n"), QLatin1String(" / "));
    text.replace(QLatin1Char('\r'), QLatin1String(" / "));
    text.replace(QLatin1Char('\n'), QLatin1String(" / "));
    return text;
}

void renewWhenFull(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.size() < maxLogSize)
        return;
    const QString old = path + QLatin1String(".1");
    // QFile::rename doesn't overwrite an existing file, so the previous old log has to go first.
    QFile::remove(old);
    QFile::rename(path, old);
}

} // namespace

QString errorLogPath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    // Beside the embedded database, in the folder only its owner may enter.
    return QDir(dataFolder()).filePath(QStringLiteral("error.log"));
}

void setErrorLogPath(const QString &path)
{
    pathOverride() = path;
}

void writeErrorLog(const QString &context, const QString &description, const QString &statement)
{
    try {
        const QString path = errorLogPath();
        database::makePrivateFolder(QFileInfo(path).absolutePath());
        renewWhenFull(path);
        QFile file(path);
        // Append keeps the earlier entries, and the permissions limit a newly created file to its
        // owner.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return;
        QString line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char('\t')
            + oneLine(context) + QLatin1Char('\t') + oneLine(description);
        if (!statement.isEmpty())
            line += QLatin1String("\tSQL: ") + oneLine(statement);
        file.write(line.toUtf8() + '\n');
    } catch (...) {
        // The log is the last resort; there is nowhere left to report its own failure.
    }
}

void logFailure(const QString &context, const std::exception *error)
{
    // A dynamic_cast of a null pointer gives null, so a null error passes on to the general case
    // below.
    if (const auto *dbError = dynamic_cast<const data::DbError *>(error)) {
        writeErrorLog(context, dbError->description(), dbError->statement());
        return;
    }
    writeErrorLog(context,
                  error ? QString::fromUtf8(error->what()) : QStringLiteral("Unknown failure."));
}

int failureBox(const std::exception &error, const QString &text, int style, const QString &title)
{
    // Logged before the box opens, so the entry doesn't wait for the user's answer.
    logFailure(QStringLiteral("Error box"), &error);
    return widgets::msgBox(text, style, title);
}

} // namespace components
