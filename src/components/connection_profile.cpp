#include "components/connection_profile.h"

#include "database/demo/demo_data.h"
#include "database/embedded_database.h"
#include "database/private_files.h"
#include "platform/data/db_error.h"
#include "platform/data/odbc/connection_string.h"
#include "platform/data/odbc/odbc_backend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <future>

namespace components {

namespace {

QString &configOverride()
{
    static QString folder;
    return folder;
}

QString &dataOverride()
{
    static QString folder;
    return folder;
}

// A value as written: in double quotes (with \" and \\ inside, as Qt's settings writer
// quotes it) or plain.
QString unquoted(const QString &value)
{
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')))
        return value;
    QString out;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size())
            out += value.at(++i);
        else if (c == QLatin1Char('"'))
            break;
        else
            out += c;
    }
    return out;
}

// The [connection] section of the profile, key by lower-case key. A plain reader: connection
// strings hold ";", "=" and "," that a general settings reader takes apart unless quoted, and
// both forms are accepted here.
QHash<QString, QString> readConnectionSection(const QString &path)
{
    QHash<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    QTextStream in(&file);
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))
            || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(QLatin1String("[connection]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (inSection && eq > 0)
            values.insert(line.left(eq).trimmed().toLower(), unquoted(line.mid(eq + 1).trimmed()));
    }
    return values;
}

// A password in a file others can read is no secret: the profile is refused until it is private.
void refuseSharedPassword(const ConnectionProfile &profile)
{
    const QString &cs = profile.odbcConnectionString;
    const bool hasPassword = !data::connectionStringValue(cs, QStringLiteral("PWD")).isEmpty()
        || !data::connectionStringValue(cs, QStringLiteral("Password")).isEmpty();
    if (hasPassword && profile.readableByOthers)
        throw data::DbError(QStringLiteral("The connection profile %1 holds a password and other "
                                           "users can read it. Make it readable by its owner "
                                           "only: chmod 600 %1")
                                .arg(profile.path));
}

QString firstValue(const QString &connectionString, const QStringList &keys)
{
    for (const QString &key : keys) {
        const QString value = data::connectionStringValue(connectionString, key);
        if (!value.isNull())
            return value;
    }
    return QString();
}

} // namespace

QString configFolder()
{
    if (!configOverride().isEmpty())
        return configOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Orvanta");
}

void setConfigFolder(const QString &folder)
{
    configOverride() = folder;
}

QString dataFolder()
{
    if (!dataOverride().isEmpty())
        return dataOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Orvanta/orvanta-dr");
}

void setDataFolder(const QString &folder)
{
    dataOverride() = folder;
}

QString profilePath()
{
    return QDir(configFolder()).filePath(QStringLiteral("orvanta-dr.conf"));
}

ConnectionProfile readConnectionProfile()
{
    const QHash<QString, QString> values = readConnectionSection(profilePath());
    ConnectionProfile profile;
    const QFileInfo file(profilePath());
    if (file.exists()) {
        profile.path = file.absoluteFilePath();
        profile.readableByOthers
            = file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    if (!values.value(QStringLiteral("odbc")).isEmpty()) {
        profile.kind = ConnectionProfile::Odbc;
        profile.odbcConnectionString = values.value(QStringLiteral("odbc"));
    } else {
        const QString folder = values.value(QStringLiteral("embedded"));
        profile.embeddedFolder = folder.isEmpty() ? dataFolder() : QDir::cleanPath(folder);
    }
    return profile;
}

OpenedDatabase openDatabase(const ConnectionProfile &profile)
{
    OpenedDatabase opened;
    if (profile.kind == ConnectionProfile::Odbc) {
        const QString &cs = profile.odbcConnectionString;
        refuseSharedPassword(profile);
        opened.connection = data::openOdbc(cs);
        opened.embedded = false;
        opened.serverName = firstValue(
            cs, {QStringLiteral("Server"), QStringLiteral("Servername"), QStringLiteral("DSN")});
        opened.database = firstValue(cs, {QStringLiteral("Database")});
        opened.userId = firstValue(cs, {QStringLiteral("UID"), QStringLiteral("User ID")});
        return opened;
    }
    opened.connection = openEmbeddedDatabase(profile.embeddedFolder);
    opened.serverName = QStringLiteral("(embedded)");
    opened.database = profile.embeddedFolder;
    return opened;
}

namespace {

struct EarlyOpen
{
    QString folder;
    std::future<OpenedDatabase> opened;
};

EarlyOpen &earlyOpen()
{
    static EarlyOpen early;
    return early;
}

} // namespace

void startOpeningProfileDatabase()
{
    const ConnectionProfile profile = readConnectionProfile();
    if (profile.kind != ConnectionProfile::Embedded)
        return; // a server's driver is opened where it is used
    // A data folder at its version is only read while it opens. The worker is done with the
    // connection before the UI thread takes it: one thread at a time, as it is opened for.
    earlyOpen().folder = profile.embeddedFolder;
    earlyOpen().opened = std::async(std::launch::async, openDatabase, profile);
}

std::optional<OpenedDatabase> takeProfileDatabaseOpenedEarly(const ConnectionProfile &profile)
{
    EarlyOpen &early = earlyOpen();
    if (!early.opened.valid())
        return std::nullopt;
    std::future<OpenedDatabase> opened = std::move(early.opened);
    if (profile.kind != ConnectionProfile::Embedded || profile.embeddedFolder != early.folder) {
        try {
            opened.get(); // another folder now: this one is closed, its failure not reported
        } catch (const std::exception &) { }
        return std::nullopt;
    }
    return opened.get();
}

namespace {

// The data folder holds the hospital's records: its owner's alone.
void makeDataFolder(const QString &folder)
{
    if (!database::makePrivateFolder(folder))
        throw data::DbError(QStringLiteral("Cannot create the database folder %1.").arg(folder));
}

} // namespace

std::unique_ptr<data::Connection> openEmptyEmbeddedDatabase(const QString &folder)
{
    makeDataFolder(folder);
    return database::openEmbedded(folder);
}

std::unique_ptr<data::Connection> openEmbeddedDatabase(const QString &folder)
{
    makeDataFolder(folder);
    return database::openWithDemoData(folder);
}

} // namespace components
