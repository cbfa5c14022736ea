#include "platform/system/program_files.h"

#include <QCoreApplication>
#include <QDir>

namespace sys {

namespace {

QString &overrideFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString programFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    overrideFolder() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Both separators are refused on every system: template names come from windows written for
    // a backslash-separated file system.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

QString programFile(const QString &name)
{
    if (!isPlainFileName(name))
        return {};
    return QDir(programFolder()).filePath(name);
}

QString reportsFolder()
{
    return QDir(programFolder()).filePath(QStringLiteral("Reports"));
}

} // namespace sys
