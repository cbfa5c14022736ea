#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace database {

class EmbeddedBackend;

// A numbered change to the existing tables of one database: a column with its default, an
// index, a renamed column, a data fix. Version 1 of every database is its schema file
// (schema/<db>.sql); steps count on from 2. See "Changing a table" in docs/database.md.
struct SchemaStep
{
    QString database; // "PATIENT_DATA"
    int version = 0;
    QString script; // plain SQLite SQL, tables named DB.table ("PATIENT_DATA.tbPatient2")
};

// The program's steps, oldest first (schema_steps.cpp).
const QList<SchemaStep> &schemaSteps();

// Version 1 of a database: its schema file. Throws data::DbError when it is missing.
QString schemaScript(const QString &database);

// The version a database has once `steps` have run: 1 plus its steps.
int schemaVersion(const QString &database, const QList<SchemaStep> &steps = schemaSteps());

// The version a file of the folder records (0 for a file made before versions were kept).
int recordedSchemaVersion(EmbeddedBackend &backend, const QString &database);

// Brings every file of the backend's folder to the schema of `steps`:
// - a file newer than the steps know is refused (data::DbError naming both versions) before
//   anything is changed;
// - before the first step runs on a file that holds rows, the whole folder is copied beside it
//   with SQLite's online backup ("<folder>-v<old version>-<date>"), and the notice sink is told
//   where;
// - each file, in one transaction of its own, gets the tables of its schema file that it lacks,
//   its missing steps and its new version, so a failure or a crash leaves it at its last complete
//   version.
void upgradeSchema(EmbeddedBackend &backend, const QList<SchemaStep> &steps = schemaSteps());

// Where the open reports what the program's error log should keep (the backup folder of an
// upgrade). Without a sink the notice goes to qInfo.
using NoticeSink = std::function<void(const QString &context, const QString &text)>;
void setNoticeSink(NoticeSink sink);

} // namespace database
