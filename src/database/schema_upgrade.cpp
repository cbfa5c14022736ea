/*
 * Brings the SQLite files of a data folder up to the schema the program expects, using each file's
 * user_version as the record of how far it has got. upgradeSchema works in two passes. The first
 * reads every database's recorded version, refuses a file that is too new and decides whether a
 * copy is due; the second upgrades the files one after another. The copy, if any, is finished
 * between the passes, so it holds the state before any step ran. Errors travel as data::DbError,
 * and a failure in the first pass or the copy leaves the data files unchanged.
 */
#include "database/schema_upgrade.h"

#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "database/private_files.h"
#include "platform/data/db_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace database {

namespace {

// Holds the one sink that setNoticeSink replaces and notice calls. It starts as an empty
// std::function, which tests false, so notices go to qInfo until a sink is set.
NoticeSink &noticeSink()
{
    static NoticeSink sink;
    return sink;
}

void notice(const QString &context, const QString &text)
{
    if (noticeSink())
        noticeSink()(context, text);
    else
        qInfo("%s: %s", qUtf8Printable(context), qUtf8Printable(text));
}

// One row of a query on the raw connection; the schema names come from databaseNames() and
// sqlite_master, never from input.
QVariant scalar(EmbeddedBackend &backend, const QString &sql)
{
    // Reads only the first column of the first row. A query without rows gives an invalid
    // QVariant, which holdsRows relies on to tell an empty table from a filled one.
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(backend.handle(), text.constData(), int(text.size()), &stmt, nullptr)
        != SQLITE_OK)
        throw data::DbError(QString::fromUtf8(sqlite3_errmsg(backend.handle())), sql);
    QVariant value;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        value = sqlite3_column_type(stmt, 0) == SQLITE_INTEGER
            ? QVariant(sqlite3_column_int64(stmt, 0))
            : QVariant(
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
    // Finalized before the check below, so the statement is released on the throwing path too.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw data::DbError(QString::fromUtf8(sqlite3_errmsg(backend.handle())), sql);
    return value;
}

// The names of the file's own tables (and, with `indexes`, its indexes too).
QStringList tableNames(EmbeddedBackend &backend, const QString &database, bool indexes = false)
{
    // The underscore is a wildcard in LIKE, hence the escape: only names that really begin with
    // "sqlite_", SQLite's own objects, are left out. With indexes the list becomes ('table',
    // 'index').
    const QString sql
        = QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table'%2) "
                         "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")
              .arg(database, indexes ? QStringLiteral(", 'index'") : QString());
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(backend.handle(), text.constData(), int(text.size()), &stmt, nullptr)
        != SQLITE_OK)
        throw data::DbError(QString::fromUtf8(sqlite3_errmsg(backend.handle())), sql);
    QStringList names;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return names;
}

// Stops at the first table that has a row. A database with no tables, or only empty ones, answers
// false and so asks for no backup.
bool holdsRows(EmbeddedBackend &backend, const QString &database)
{
    for (QString table : tableNames(backend, database)) {
        // The name goes into a quoted identifier, where a double quote must be doubled; the loop
        // variable is a copy so it can be changed here.
        table.replace(QLatin1Char('"'), QLatin1String("\"\""));
        if (scalar(backend, QStringLiteral("SELECT 1 FROM %1.\"%2\" LIMIT 1").arg(database, table))
                .isValid())
            return true;
    }
    return false;
}

// The steps of one database, checked to count on from 2 without a gap.
QList<SchemaStep> stepsOf(const QString &database, const QList<SchemaStep> &steps)
{
    QList<SchemaStep> own;
    for (const SchemaStep &step : steps) {
        if (step.database.compare(database, Qt::CaseInsensitive) != 0)
            continue;
        // The next version follows from the number of steps already taken: with none it must be 2,
        // with two it must be 4. A duplicate, a gap or a wrong order throws. The other functions
        // depend on this when they take the step count plus 1 as the target version.
        if (step.version != int(own.size()) + 2)
            throw data::DbError(QStringLiteral("Schema step %1 of %2 is out of order.")
                                    .arg(step.version)
                                    .arg(database));
        own << step;
    }
    return own;
}

// Copies one attached database, named by its schema name on the open connection, into a new file
// through SQLite's online backup.
void copyFile(EmbeddedBackend &backend, const QString &schema, const QString &target)
{
    // The copy is as private as the file it copies (SQLite would make it 0644).
    createPrivateFile(target);
    sqlite3 *copy = nullptr;
    const QByteArray path = target.toUtf8();
    int rc = sqlite3_open_v2(path.constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray name = schema.toUtf8();
        sqlite3_backup *backup = sqlite3_backup_init(copy, "main", backend.handle(), name.data());
        if (backup) {
            // -1 copies all remaining pages in one call. Its result needs no check here, because
            // sqlite3_backup_finish returns the error of a failed step.
            sqlite3_backup_step(backup, -1);
            rc = sqlite3_backup_finish(backup);
        } else {
            // When the backup can't be started, SQLite leaves the error on the destination
            // connection.
            rc = sqlite3_errcode(copy);
        }
    }
    // The text must be taken before the close, since it belongs to the connection. Without a
    // connection only the general text for the code is available.
    const QString message = QString::fromUtf8(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc));
    sqlite3_close(copy);
    if (rc != SQLITE_OK)
        throw data::DbError(
            QStringLiteral("The data folder could not be copied before its upgrade: %1")
                .arg(message));
}

// Copies every file of the folder into a new folder beside it, named with the old version and
// the date, as private as the folder; answers the folder.
QString backUpFolder(EmbeddedBackend &backend, int oldVersion)
{
    const QString stamp
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString base = QDir(backend.folder()).absolutePath()
        + QStringLiteral("-v%1-%2").arg(oldVersion).arg(stamp);
    // If the name is taken, as by a second copy within the same second, "-2" is added, then "-3",
    // until a free one is found.
    QString target = base;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QStringLiteral("-%1").arg(n);
    if (!makePrivateFolder(target))
        throw data::DbError(
            QStringLiteral("The data folder could not be copied before its upgrade: cannot "
                           "create %1.")
                .arg(QDir::toNativeSeparators(target)));
    // The connection's main database is written as master.db; the attached ones keep their names.
    copyFile(backend, QStringLiteral("main"), QDir(target).filePath(QStringLiteral("master.db")));
    for (const QString &name : databaseNames())
        copyFile(backend, name, QDir(target).filePath(name + QStringLiteral(".db")));
    return target;
}

// Whether the file already holds every table and index its schema file creates.
bool holdsWholeSchema(EmbeddedBackend &backend, const QString &database, const QString &script)
{
    // Captures the database and the object name from statements such as "CREATE TABLE IF NOT
    // EXISTS PATIENT_DATA.tbPatient2". Only objects written in this form are looked for in the
    // file.
    static const QRegularExpression created(
        QStringLiteral(R"(CREATE\s+(?:TABLE|INDEX)\s+IF\s+NOT\s+EXISTS\s+(\w+)\.(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> present;
    for (const QString &name : tableNames(backend, database, true))
        present.insert(name.toLower());
    for (auto it = created.globalMatch(script); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1).compare(database, Qt::CaseInsensitive) == 0
            && !present.contains(match.captured(2).toLower()))
            return false;
    }
    return true;
}

// Expects the steps of this one database as stepsOf returns them, so that their count gives the
// target version.
void upgradeFile(EmbeddedBackend &backend, const QString &database, const QList<SchemaStep> &steps)
{
    const QString script = schemaScript(database);
    // A file at this version holding all its schema needs nothing: taking the write lock anyway
    // would cost a synced commit across every file of the folder at each start.
    if (recordedSchemaVersion(backend, database) == int(steps.size()) + 1
        && holdsWholeSchema(backend, database, script))
        return;
    // The write lock first: a second workstation opening at the same moment waits here, then
    // finds the file upgraded and runs nothing twice.
    backend.begin();
    try {
        // Read again under the lock, because another connection may have upgraded the file since
        // the check above.
        const int from = recordedSchemaVersion(backend, database);
        const int to = int(steps.size()) + 1;
        // The schema file runs before the steps, also on a new file. A new file records 0, so with
        // steps 2 and 3 it gets the schema file, then both steps, and ends at version 3. The
        // schema file must therefore stay at version 1, with later changes made as steps.
        backend.executeScript(script);
        for (const SchemaStep &step : steps) {
            if (step.version > from)
                backend.executeScript(step.script);
        }
        if (from < to)
            backend.executeScript(
                QStringLiteral("PRAGMA %1.user_version = %2").arg(database).arg(to));
        backend.commit();
    } catch (...) {
        backend.rollback();
        throw;
    }
}

} // namespace

QString schemaScript(const QString &database)
{
    // The lower-case name selects the resource: PATIENT_DATA reads patient_data.sql.
    QFile file(QStringLiteral(":/database/schema/%1.sql").arg(database.toLower()));
    if (!file.open(QIODevice::ReadOnly))
        throw data::DbError(QStringLiteral("The schema of %1 is missing.").arg(database));
    return QString::fromUtf8(file.readAll());
}

// Goes through stepsOf, so it also throws when the steps of this database are out of order.
int schemaVersion(const QString &database, const QList<SchemaStep> &steps)
{
    return int(stepsOf(database, steps).size()) + 1;
}

int recordedSchemaVersion(EmbeddedBackend &backend, const QString &database)
{
    // SQLite keeps user_version in the file header and reports 0 until something sets it.
    return scalar(backend, QStringLiteral("PRAGMA %1.user_version").arg(database)).toInt();
}

void upgradeSchema(EmbeddedBackend &backend, const QList<SchemaStep> &steps)
{
    QHash<QString, QList<SchemaStep>> own;
    // -1 means no copy is needed; 0 can't serve for that, as it is a valid recorded version.
    int backupVersion = -1;
    for (const QString &name : databaseNames()) {
        own.insert(name, stepsOf(name, steps));
        const int known = int(own.value(name).size()) + 1;
        const int recorded = recordedSchemaVersion(backend, name);
        if (recorded > known)
            throw data::DbError(
                QStringLiteral("The data file %1.db is of schema version %2, but this program "
                               "knows version %3 at most. Open the data folder with a newer "
                               "version of the program.")
                    .arg(name)
                    .arg(recorded)
                    .arg(known));
        // The schema file alone only adds what is missing; a later step changes what is there.
        if (known > std::max(recorded, 1) && holdsRows(backend, name)
            && (backupVersion < 0 || recorded < backupVersion))
            backupVersion = recorded;
    }
    if (backupVersion >= 0) {
        const QString copy = backUpFolder(backend, backupVersion);
        notice(QStringLiteral("Data folder upgrade"),
               QStringLiteral("The data folder was copied to %1 before its upgrade.")
                   .arg(QDir::toNativeSeparators(copy)));
    }
    // Each file commits on its own. If a later one fails, the earlier ones stay upgraded, and the
    // next run passes over them and carries on with the rest.
    for (const QString &name : databaseNames())
        upgradeFile(backend, name, own.value(name));
}

void setNoticeSink(NoticeSink sink)
{
    // Replaces the previous sink; passing an empty function brings back the qInfo output.
    noticeSink() = std::move(sink);
}

} // namespace database
