#include "database/embedded_backend.h"

#include "database/embedded_database.h"
#include "database/private_files.h"
#include "database/tsql_functions.h"
#include "database/tsql_translator.h"
#include "platform/data/db_error.h"
#include "platform/data/lock_wait.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <iterator>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace database {

namespace {

// A batch of more statement texts than this clears the cache rather than growing it without
// end; the program's statements are fixed texts, so a full cache means something is spliced.
constexpr int maxCachedStatements = 1000;

enum ColumnKind { Declared, Undeclared, DateColumn, DateTimeColumn };

QString translate(const QString &sql)
{
    return translateTsql(sql);
}

void registerDialect(sqlite3 *db)
{
    registerTsqlFunctions(db);
}

int kindOf(const char *declType)
{
    if (!declType)
        return Undeclared;
    const QByteArray type = QByteArray(declType).toUpper();
    if (type.contains("DATETIME") || type.contains("TIMESTAMP"))
        return DateTimeColumn;
    if (type == "DATE")
        return DateColumn;
    return Declared;
}

bool isDigits(const char *s, int from, int to)
{
    for (int i = from; i < to; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
    }
    return true;
}

// "yyyy-MM-dd", optionally followed by " HH:mm:ss" (or "T") and ".zzz": the stored form.
bool parseIsoDateTime(const char *s, int n, QDate *date, QTime *time)
{
    if (n < 10 || s[4] != '-' || s[7] != '-' || !isDigits(s, 0, 4) || !isDigits(s, 5, 7)
        || !isDigits(s, 8, 10))
        return false;
    *date = QDate(std::atoi(s), (s[5] - '0') * 10 + (s[6] - '0'), (s[8] - '0') * 10 + (s[9] - '0'));
    *time = QTime(0, 0);
    if (n == 10)
        return date->isValid();
    if (n < 16 || (s[10] != ' ' && s[10] != 'T') || s[13] != ':' || !isDigits(s, 11, 13)
        || !isDigits(s, 14, 16))
        return false;
    int seconds = 0, msec = 0;
    if (n >= 19) {
        if (s[16] != ':' || !isDigits(s, 17, 19))
            return false;
        seconds = (s[17] - '0') * 10 + (s[18] - '0');
        if (n > 19) {
            if (s[19] != '.' || n > 23 || !isDigits(s, 20, n))
                return false;
            msec = QByteArray(s + 20, n - 20).leftJustified(3, '0').toInt();
        }
    } else if (n != 16) {
        return false;
    }
    *time = QTime((s[11] - '0') * 10 + (s[12] - '0'), (s[14] - '0') * 10 + (s[15] - '0'), seconds,
                  msec);
    return date->isValid() && time->isValid();
}

// Dates the windows may have written as text in the server's habit ("mm/dd/yyyy ...").
QDateTime parseLooseDateTime(const QString &text)
{
    static const char *formats[] = {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss",
                                    "M/d/yyyy H:mm", "M/d/yyyy"};
    const QString t = text.simplified();
    for (const char *format : formats) {
        const QDateTime value = QDateTime::fromString(t, QString::fromLatin1(format));
        if (value.isValid())
            return value;
    }
    return {};
}

QVariant textValue(sqlite3_stmt *stmt, int column, int kind)
{
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    const int n = sqlite3_column_bytes(stmt, column);
    QDate date;
    QTime time;
    switch (kind) {
    case DateColumn:
    case DateTimeColumn:
        if (parseIsoDateTime(text, n, &date, &time))
            return kind == DateColumn ? QVariant(date) : QVariant(QDateTime(date, time));
        if (n > 0) {
            const QDateTime loose = parseLooseDateTime(QString::fromUtf8(text, n));
            if (loose.isValid())
                return kind == DateColumn ? QVariant(loose.date()) : QVariant(loose);
        }
        break;
    case Undeclared:
        // A computed date (GETDATE(), DATEADD, MAX of a date column) comes back as a date, as
        // the server gives it; a date-only text stays text (it is what CONVERT makes).
        if (n >= 19 && parseIsoDateTime(text, n, &date, &time))
            return QDateTime(date, time);
        break;
    default:
        break;
    }
    return QString::fromUtf8(text, n);
}

QVariant columnValue(sqlite3_stmt *stmt, int column, int kind)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return int(v);
        return qlonglong(v);
    }
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                          sqlite3_column_bytes(stmt, column));
    default:
        return textValue(stmt, column, kind);
    }
}

int bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

int bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return value.typeId() == QMetaType::QString ? bindText(stmt, index, QString())
                                                    : sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::QString:
        return bindText(stmt, index, value.toString());
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? bindText(stmt, index, d.toString(QStringLiteral("yyyy-MM-dd")))
                           : sqlite3_bind_null(stmt, index);
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? bindText(stmt, index, datetimeText(dt))
                            : sqlite3_bind_null(stmt, index);
    }
    case QMetaType::QTime:
        return bindText(stmt, index, value.toTime().toString(QStringLiteral("HH:mm:ss")));
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    default:
        return bindText(stmt, index, value.toString());
    }
}

// The data folder and its files are the owner's alone: they hold the hospital's records and
// the sign-in hashes.
void createDataFolder(const QString &folder)
{
    if (!makePrivateFolder(folder))
        throw data::DbError(QStringLiteral("Cannot create the data folder %1.").arg(folder));
}

// A procedure is a scope of SCOPE_IDENTITY() of its own, from its first statement to its end.
class IdentityScope
{
public:
    explicit IdentityScope(std::vector<std::optional<qint64>> &scopes) : m_scopes(scopes)
    {
        m_scopes.emplace_back();
    }
    ~IdentityScope() { m_scopes.pop_back(); }
    IdentityScope(const IdentityScope &) = delete;
    IdentityScope &operator=(const IdentityScope &) = delete;

private:
    std::vector<std::optional<qint64>> &m_scopes;
};

class EmbeddedContext : public ProcedureContext
{
public:
    explicit EmbeddedContext(EmbeddedBackend &backend) : m_backend(backend) { }
    data::Recordset open(const QString &sql, const data::Params &params) override
    {
        return m_backend.open(sql, params);
    }
    int execute(const QString &sql, const data::Params &params) override
    {
        return m_backend.execute(sql, params);
    }
    QDateTime now() const override { return m_backend.now(); }
    QString hostName() const override { return m_backend.hostName(); }
    void transaction(const std::function<void()> &writes) override
    {
        if (m_backend.inTransaction()) {
            writes(); // part of the procedure's own, or of its caller's
            return;
        }
        m_backend.begin();
        try {
            writes();
            m_backend.commit();
        } catch (...) {
            m_backend.rollback();
            throw;
        }
    }

private:
    EmbeddedBackend &m_backend;
};

} // namespace

EmbeddedBackend::EmbeddedBackend(const QString &folder, const ProcedureRegistry &registry)
    : m_folder(QDir(folder).absolutePath()), m_registry(registry)
{
    createDataFolder(m_folder);
    createPrivateFile(QDir(m_folder).filePath(QStringLiteral("master.db")));
    for (const QString &name : databaseNames())
        createPrivateFile(QDir(m_folder).filePath(name + QStringLiteral(".db")));
    // The main file holds no tables: it anchors the connection so that a commit spanning the
    // attached files goes through one super-journal and stays atomic (an in-memory main
    // database would make each file commit on its own).
    const QByteArray mainPath = QDir(m_folder).filePath(QStringLiteral("master.db")).toUtf8();
    const int rc = sqlite3_open_v2(mainPath.constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw data::DbError(message);
    }
    sqlite3_extended_result_codes(m_db, 0);
    // "Name" is a name, never a string: a misspelt column fails instead of comparing a text.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    registerDialect(m_db);
    sqlite3_create_function_v2(m_db, "tsql_scope_identity", 0, SQLITE_UTF8, this, scopeIdentity,
                               nullptr, nullptr, nullptr);
    sqlite3_busy_handler(m_db, &EmbeddedBackend::busyHandler, this);
    setCommandTimeout(30);
    // Sorts, groupings and materialised sub-queries work in memory: with temporary files each
    // of them created, probed and unlinked a file of its own, several per list query.
    executeScript(QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA main.journal_mode = DELETE;"
                                 " PRAGMA main.synchronous = FULL; PRAGMA temp_store = MEMORY;"));
    for (const QString &name : databaseNames()) {
        sqlite3_stmt *attach = nullptr;
        const QString sql = QStringLiteral("ATTACH DATABASE ? AS %1").arg(name);
        sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &attach, nullptr);
        bindText(attach, 1, QDir(m_folder).filePath(name + QStringLiteral(".db")));
        const int step = sqlite3_step(attach);
        sqlite3_finalize(attach);
        if (step != SQLITE_DONE)
            fail(sql);
        executeScript(
            QStringLiteral("PRAGMA %1.journal_mode = DELETE; PRAGMA %1.synchronous = FULL;")
                .arg(name));
    }
    removeStaleSuperJournals();
}

// A crash while a commit across files writes its super-journal, before any file's journal
// points to it, leaves "master.db-mj..." behind for good. Holding the write lock of every file,
// no other workstation is committing and SQLite has rolled back every hot journal (removing
// the super-journals they named), so what is left is referred to by no journal.
void EmbeddedBackend::removeStaleSuperJournals()
{
    const QStringList pattern {QStringLiteral("master.db-mj*")};
    if (QDir(m_folder).entryList(pattern, QDir::Files).isEmpty())
        return;
    executeScript(QStringLiteral("BEGIN IMMEDIATE"));
    QDir folder(m_folder);
    for (const QString &stale : folder.entryList(pattern, QDir::Files))
        folder.remove(stale);
    executeScript(QStringLiteral("ROLLBACK"));
}

EmbeddedBackend::~EmbeddedBackend()
{
    clearCache();
    for (sqlite3_stmt *stmt : m_control)
        sqlite3_finalize(stmt);
    sqlite3_close_v2(m_db);
}

// One statement of the client, or one procedure call with all it runs: the lock waits inside it
// add up to one bound, and its end takes the notice away.
class EmbeddedBackend::StatementScope
{
public:
    explicit StatementScope(EmbeddedBackend &backend) : m_backend(backend)
    {
        if (m_backend.m_statementDepth++ == 0)
            m_backend.m_waiting = m_backend.m_gaveUp = false;
    }
    ~StatementScope()
    {
        if (--m_backend.m_statementDepth == 0)
            m_backend.statementDone();
    }
    StatementScope(const StatementScope &) = delete;
    StatementScope &operator=(const StatementScope &) = delete;

private:
    EmbeddedBackend &m_backend;
};

void EmbeddedBackend::statementDone()
{
    m_waiting = false;
    m_gaveUp = false;
    if (std::exchange(m_noticeShown, false))
        data::hideLockWaitNotice();
}

int EmbeddedBackend::busyHandler(void *self, int count)
{
    return static_cast<EmbeddedBackend *>(self)->keepWaiting(count) ? 1 : 0;
}

bool EmbeddedBackend::keepWaiting(int count)
{
    using namespace std::chrono;
    const steady_clock::time_point now = steady_clock::now();
    if (count == 0)
        m_gaveUp = false;
    // Outside a statement of the client (the schema steps) each lock is a wait of its own.
    if (!m_waiting || (count == 0 && m_statementDepth == 0)) {
        m_waiting = true;
        m_waitingSince = now;
    }
    const milliseconds waited = duration_cast<milliseconds>(now - m_waitingSince);
    if (waited.count() >= m_lockBound) {
        m_gaveUp = true;
        return false;
    }
    if (!m_noticeShown && m_statementDepth > 0 && waited >= data::lockWaitNoticeDelay()) {
        m_noticeShown = true;
        data::showLockWaitNotice();
    }
    // Short sleeps first, as SQLite's own busy timeout does: most locks go within milliseconds.
    static constexpr int steps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int step = count < int(std::size(steps)) ? steps[count] : 100;
    sqlite3_sleep(int(std::min<qint64>(step, m_lockBound - waited.count())));
    return true;
}

void EmbeddedBackend::fail(const QString &sql)
{
    const bool busy = (sqlite3_errcode(m_db) & 0xFF) == SQLITE_BUSY;
    // A wait that reached its bound is not tried again; one of the command time-out says so in
    // words (a poll's short wait keeps SQLite's: it only counts as a skipped tick).
    const bool gaveUp = busy && m_gaveUp;
    m_lastFailureBusy = busy && !gaveUp;
    const QString message = gaveUp && m_boundIsCommandTimeout
        ? data::lockWaitGaveUpText(m_lockBound)
        : QString::fromUtf8(sqlite3_errmsg(m_db));
    // SQLite undoes the whole transaction by itself after some failures (disk full, I/O
    // error, out of memory, interrupt): what follows must not commit on its own.
    if (m_inTransaction && sqlite3_get_autocommit(m_db))
        m_transactionFailed = true;
    throw data::DbError(message, sql);
}

void EmbeddedBackend::checkTransaction(const QString &sql)
{
    if (m_inTransaction && !m_transactionFailed && sqlite3_get_autocommit(m_db))
        m_transactionFailed = true;
    if (m_transactionFailed)
        throw data::DbError(QStringLiteral("The transaction was rolled back after an earlier "
                                           "failure; nothing of it was saved."),
                            sql);
}

void EmbeddedBackend::executeScript(const QString &sqliteSql)
{
    const StatementScope scope(*this);
    char *error = nullptr;
    if (sqlite3_exec(m_db, sqliteSql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        sqlite3_free(error);
        fail(sqliteSql);
    }
}

void EmbeddedBackend::runControl(Control which)
{
    static const char *const texts[] = {"BEGIN",
                                        "BEGIN IMMEDIATE",
                                        "COMMIT",
                                        "ROLLBACK",
                                        "SAVEPOINT orvanta_procedure",
                                        "RELEASE orvanta_procedure"};
    static_assert(std::size(texts) == std::size_t(Control::Count));
    const char *text = texts[std::size_t(which)];
    sqlite3_stmt *&stmt = m_control[std::size_t(which)];
    if (!stmt
        && sqlite3_prepare_v3(m_db, text, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr)
            != SQLITE_OK)
        fail(QString::fromLatin1(text));
    const int step = sqlite3_step(stmt);
    sqlite3_reset(stmt); // keeps the step's error for fail()
    if (step != SQLITE_DONE)
        fail(QString::fromLatin1(text));
}

QStringList EmbeddedBackend::queryPlan(const QString &sql)
{
    const StatementScope scope(*this);
    const QByteArray explain = (QStringLiteral("EXPLAIN QUERY PLAN ") + translate(sql)).toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, explain.constData(), int(explain.size()), &stmt, nullptr)
        != SQLITE_OK)
        fail(sql);
    QStringList plan;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        plan << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3)));
    sqlite3_finalize(stmt);
    return plan;
}

void EmbeddedBackend::release(Prepared *prepared)
{
    for (sqlite3_stmt *stmt : prepared->statements)
        sqlite3_finalize(stmt);
    delete prepared;
}

void EmbeddedBackend::clearCache()
{
    for (Prepared *prepared : std::as_const(m_cache))
        release(prepared);
    m_cache.clear();
}

void EmbeddedBackend::setCacheEnabled(bool enabled)
{
    m_cacheEnabled = enabled;
    if (!enabled)
        clearCache();
}

void EmbeddedBackend::scopeIdentity(sqlite3_context *ctx, int, sqlite3_value **)
{
    const auto *backend = static_cast<const EmbeddedBackend *>(sqlite3_user_data(ctx));
    if (backend->m_identityScopes.empty() || !backend->m_identityScopes.back())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, *backend->m_identityScopes.back());
}

// The server's identity columns are ours declared INTEGER PRIMARY KEY AUTOINCREMENT.
bool EmbeddedBackend::insertsIdentity(const QByteArray &table, const QByteArray &db)
{
    if (table.isEmpty())
        return false;
    int autoincrement = 0;
    return sqlite3_table_column_metadata(m_db, db.isEmpty() ? nullptr : db.constData(),
                                         table.constData(), "rowid", nullptr, nullptr, nullptr,
                                         nullptr, &autoincrement)
        == SQLITE_OK
        && autoincrement != 0;
}

namespace {

// The table an INSERT writes, as SQLite's preparation reports it.
struct InsertTarget
{
    QByteArray table;
    QByteArray db;
};

int noteInsertTarget(void *data, int action, const char *table, const char *, const char *db,
                     const char *)
{
    auto *target = static_cast<InsertTarget *>(data);
    if (action == SQLITE_INSERT && target->table.isEmpty() && table
        && qstrnicmp(table, "sqlite_", 7) != 0) {
        target->table = table;
        target->db = db ? QByteArray(db) : QByteArray();
    }
    return SQLITE_OK;
}

} // namespace

EmbeddedBackend::Prepared *EmbeddedBackend::prepare(const QString &sql)
{
    if (m_cacheEnabled) {
        if (Prepared *cached = m_cache.value(sql))
            return cached;
    }
    const QByteArray translated = translate(sql).toUtf8();
    auto prepared = new Prepared;
    const char *tail = translated.constData();
    const char *end = tail + translated.size();
    while (tail < end) {
        sqlite3_stmt *stmt = nullptr;
        const unsigned flags = m_cacheEnabled ? SQLITE_PREPARE_PERSISTENT : 0;
        InsertTarget target;
        sqlite3_set_authorizer(m_db, noteInsertTarget, &target);
        const int rc = sqlite3_prepare_v3(m_db, tail, int(end - tail), flags, &stmt, &tail);
        sqlite3_set_authorizer(m_db, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            release(prepared);
            fail(sql);
        }
        if (!stmt)
            continue; // blanks or a comment after the last statement
        prepared->identityInserts.push_back(insertsIdentity(target.table, target.db));
        if (prepared->rowStatement < 0 && sqlite3_column_count(stmt) > 0) {
            prepared->rowStatement = int(prepared->statements.size());
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                prepared->names << QString::fromUtf8(sqlite3_column_name(stmt, i));
                prepared->kinds.push_back(kindOf(sqlite3_column_decltype(stmt, i)));
            }
            prepared->index = data::Recordset::NameIndex::forNames(prepared->names);
        }
        prepared->statements.push_back(stmt);
    }
    if (m_cacheEnabled) {
        if (m_cache.size() >= maxCachedStatements)
            clearCache();
        m_cache.insert(sql, prepared);
    }
    return prepared;
}

data::Recordset EmbeddedBackend::run(const QString &sql, const data::Params &params, int *affected)
{
    checkTransaction(sql);
    Prepared *prepared = prepare(sql);
    struct Guard
    {
        EmbeddedBackend *backend;
        Prepared *prepared;
        ~Guard()
        {
            for (sqlite3_stmt *stmt : prepared->statements) {
                sqlite3_reset(stmt);
                sqlite3_clear_bindings(stmt);
            }
            if (!backend->m_cacheEnabled)
                backend->release(prepared);
        }
    } guard {this, prepared};

    int expected = 0;
    for (sqlite3_stmt *stmt : prepared->statements)
        expected += sqlite3_bind_parameter_count(stmt);
    if (expected != params.size())
        throw data::DbError(
            QStringLiteral("The statement expects %1 parameter(s) but %2 were given.")
                .arg(expected)
                .arg(params.size()),
            sql);

    QVector<QVariantList> rows;
    int next = 0;
    bool anyWrite = false;
    int changes = 0;
    for (int s = 0; s < int(prepared->statements.size()); ++s) {
        sqlite3_stmt *stmt = prepared->statements[s];
        for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
            if (bindValue(stmt, i, params.at(next++)) != SQLITE_OK)
                fail(sql);
        }
        const bool writes = !sqlite3_stmt_readonly(stmt);
        const sqlite3_int64 before = sqlite3_total_changes64(m_db);
        const bool collect = s == prepared->rowStatement;
        const int columns = collect ? int(prepared->kinds.size()) : 0;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!collect)
                continue;
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(columnValue(stmt, c, prepared->kinds[size_t(c)]));
            rows.append(std::move(row));
        }
        if (rc != SQLITE_DONE)
            fail(sql);
        if (!m_identityScopes.empty() && prepared->identityInserts[size_t(s)]
            && sqlite3_changes64(m_db) > 0)
            m_identityScopes.back() = sqlite3_last_insert_rowid(m_db);
        sqlite3_reset(stmt);
        if (writes) {
            anyWrite = true;
            changes += int(sqlite3_total_changes64(m_db) - before);
        }
    }
    if (affected)
        *affected = anyWrite ? changes : -1;
    return data::Recordset(prepared->names, std::move(rows), prepared->index);
}

data::Recordset EmbeddedBackend::open(const QString &sql, const data::Params &params)
{
    const StatementScope scope(*this);
    return run(sql, params, nullptr);
}

int EmbeddedBackend::execute(const QString &sql, const data::Params &params)
{
    const StatementScope scope(*this);
    int affected = -1;
    run(sql, params, &affected);
    return affected;
}

data::Recordset EmbeddedBackend::call(const QString &procedure, const data::Params &params)
{
    const Procedure *found = m_registry.find(procedure);
    if (!found)
        throw data::DbError(
            QStringLiteral("Could not find stored procedure '%1'.").arg(procedure.trimmed()),
            procedure);
    if (const QString name = ProcedureRegistry::normalise(procedure);
        m_registry.runsOutsideTransaction(name))
        return callOutsideTransaction(name, *found, params);
    const StatementScope scope(*this);
    checkTransaction(procedure);
    if (m_inTransaction)
        return callInSavepoint(*found, params);
    // Keyed as the registry knows it: every spelling of one procedure shares what was learnt.
    return callAlone(ProcedureRegistry::normalise(procedure), *found, params);
}

// Inside the caller's transaction the savepoint nests: a procedure that throws leaves nothing
// of its own, and the caller's rollback still undoes it.
data::Recordset EmbeddedBackend::callInSavepoint(const Procedure &procedure,
                                                 const data::Params &params)
{
    runControl(Control::Savepoint);
    try {
        EmbeddedContext context(*this);
        const IdentityScope scope(m_identityScopes);
        data::Recordset result = procedure(context, params);
        runControl(Control::Release);
        return result;
    } catch (...) {
        if (!sqlite3_get_autocommit(m_db)) {
            try {
                executeScript(
                    QStringLiteral("ROLLBACK TO orvanta_procedure; RELEASE orvanta_procedure"));
            } catch (...) { }
        }
        throw;
    }
}

// On its own a procedure is one transaction, atomic as one statement is. One that writes takes
// the write lock up front: reading a counter and then writing it under a shared lock would
// fail at once ("database is locked") when another workstation does the same, instead of
// waiting its turn. A procedure first seen writing under contention is run again that way.
data::Recordset EmbeddedBackend::callAlone(const QString &name, const Procedure &procedure,
                                           const data::Params &params)
{
    bool immediate = m_writers.contains(name);
    for (;;) {
        startTransaction(immediate);
        m_lastFailureBusy = false;
        const sqlite3_int64 before = sqlite3_total_changes64(m_db);
        try {
            EmbeddedContext context(*this);
            data::Recordset result = [&] {
                const IdentityScope scope(m_identityScopes);
                return procedure(context, params);
            }();
            if (sqlite3_total_changes64(m_db) != before)
                m_writers.insert(name);
            commit();
            return result;
        } catch (const data::DbError &) {
            const bool retry = m_lastFailureBusy && !immediate;
            rollback();
            if (!retry)
                throw;
            m_writers.insert(name);
            immediate = true;
        } catch (...) {
            rollback();
            throw;
        }
    }
}

// A procedure whose slow work must hold no lock: its statements are each a statement of the
// client (a transaction and a lock wait of their own), and it writes what goes together in a
// short transaction of its own. Meanwhile the window's event loop may turn (a hash on a worker
// thread) and the polls run their statements outside any transaction.
data::Recordset EmbeddedBackend::callOutsideTransaction(const QString &name,
                                                        const Procedure &procedure,
                                                        const data::Params &params)
{
    if (m_inTransaction)
        throw data::DbError(QStringLiteral("The procedure '%1' does slow work and cannot run "
                                           "inside a transaction.")
                                .arg(name),
                            name);
    EmbeddedContext context(*this);
    const IdentityScope scope(m_identityScopes);
    return procedure(context, params);
}

void EmbeddedBackend::startTransaction(bool immediate)
{
    runControl(immediate ? Control::BeginImmediate : Control::Begin);
    m_inTransaction = true;
    m_transactionFailed = false;
}

void EmbeddedBackend::begin()
{
    const StatementScope scope(*this);
    // IMMEDIATE takes the write lock up front: two workstations saving at once then queue on
    // the busy timeout instead of one failing on a lock upgrade.
    startTransaction(true);
}

void EmbeddedBackend::commit()
{
    const StatementScope scope(*this);
    checkTransaction(QStringLiteral("COMMIT"));
    runControl(Control::Commit);
    m_inTransaction = false;
}

void EmbeddedBackend::rollback()
{
    const StatementScope scope(*this);
    m_inTransaction = false;
    m_transactionFailed = false;
    if (sqlite3_get_autocommit(m_db))
        return; // SQLite already rolled back after the failure
    runControl(Control::Rollback);
}

void EmbeddedBackend::setCommandTimeout(int seconds)
{
    // A statement waits this long for another workstation's lock before it fails; 0 is no limit.
    m_lockBound = seconds > 0 && seconds < std::numeric_limits<int>::max() / 1000
        ? seconds * 1000
        : std::numeric_limits<int>::max();
    m_boundIsCommandTimeout = true;
}

void EmbeddedBackend::setLockWait(int milliseconds)
{
    m_lockBound = std::max(milliseconds, 1);
    m_boundIsCommandTimeout = false;
}

QString EmbeddedBackend::connectionString() const
{
    return QStringLiteral("Embedded;Folder=%1").arg(QDir::toNativeSeparators(m_folder));
}

void EmbeddedBackend::setClock(std::function<QDateTime()> clock)
{
    setServerClock(std::move(clock));
}

QDateTime EmbeddedBackend::now() const
{
    return serverNow();
}

void EmbeddedBackend::setHostName(const QString &name)
{
    database::setHostName(name);
}

QString EmbeddedBackend::hostName() const
{
    return workstationName();
}

} // namespace database
