// The access-code check and the access-code store. A code arrives in the client's scrambled
// form; only a salted PBKDF2 hash of that form is kept, so no table holds anything from which a
// code could be read back.
#include "database/procedures/components_sign_in.h"

#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "platform/data/db_error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLibrary>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <openssl/evp.h>
#include <openssl/opensslv.h>

namespace database {

namespace {

constexpr int saltBytes = 16;
constexpr int programHashIterations = 600000; // the current OWASP figure for PBKDF2-HMAC-SHA256

int hashIterationsFloor = programHashIterations;
std::atomic<qint64> hashWork {0};

// The hash of a stored code at `iterations`, followed by `work` - `iterations` iterations more
// whose result is dropped, so that a check costs `work` whatever count the hash was stored
// with. On the thread of the application's event loop both run on a worker thread while the
// loop keeps turning (the window repaints, timers run); every statement stays on the calling
// thread. The window that asked keeps its own input away meanwhile. The procedures that hash
// run outside any transaction (addOutsideTransaction), so no lock is held while this works and
// what the loop runs meanwhile runs in no transaction of theirs.
QByteArray deriveAccessCodeHash(const QByteArray &secret, const QByteArray &salt, int iterations,
                                int work)
{
    const int padding = std::max(work - iterations, 0);
    const auto derive = [&] {
        QByteArray hash = pbkdf2Sha256(secret, salt, iterations);
        if (padding > 0)
            pbkdf2Sha256(secret, salt, padding);
        return hash;
    };
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return derive();
    QByteArray hash;
    std::unique_ptr<QThread> worker(QThread::create([&] { hash = derive(); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait(); // the loop also ends when the program quits
    return hash;
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    // Compares every byte whatever the first difference, so timing tells nothing.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

QStringList userColumns()
{
    return {QStringLiteral("EmployeeID"), QStringLiteral("Lastname"), QStringLiteral("FirstName"),
            QStringLiteral("MiddleName"), QStringLiteral("Initial")};
}

int hashIterations(ProcedureContext &context);
int largestStoredIterations(ProcedureContext &context);

struct StoredHash
{
    QString salt; // hex, as stored
    int iterations = 0;
    QString hash; // hex, as stored
};
StoredHash newHash(const QString &scrambled, int iterations);

data::Recordset checkUserDepartmentAccess(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString user = args.trimmed(0);
    const QString scrambled = args.trimmed(1);
    const QString department = args.trimmed(2);
    data::Recordset refused(userColumns(), {});
    data::Recordset found = context.open(
        QStringLiteral("SELECT m.EmployeeID, m.LastName, m.FirstName, m.MiddleName, m.Initial, "
                       "h.Salt, h.Iterations, h.Hash FROM PASSWORD..tbPasswordMain m "
                       "INNER JOIN PASSWORD..tbPasswordHash h ON h.EmployeeID = m.EmployeeID "
                       "WHERE m.EmployeeID = ? AND m.OriginalDepartment = ? "
                       "AND ISNULL(m.Status, 'A') = 'A'"),
        {user, department});
    // Every answer costs what the dearest stored hash or a new one costs: an unknown id, a
    // locked one and one whose hash was stored at a smaller work factor (until its user signs
    // in again) all take the same time, so the time taken tells no id apart.
    const int current = hashIterations(context);
    const int work = std::max(current, largestStoredIterations(context));
    if (found.eof() || user.isEmpty()) {
        sameBytes(deriveAccessCodeHash(scrambled.toUtf8(), QByteArray(saltBytes, '\0'), work, work),
                  QByteArray(32, '\0'));
        return refused;
    }
    const QString saltText = found.field(QStringLiteral("Salt")).toString();
    const QString hashText = found.field(QStringLiteral("Hash")).toString();
    const int iterations = found.field(QStringLiteral("Iterations")).toInt();
    const QByteArray typed
        = deriveAccessCodeHash(scrambled.toUtf8(), QByteArray::fromHex(saltText.toLatin1()),
                               std::max(iterations, 1), work);
    if (iterations <= 0 || !sameBytes(typed, QByteArray::fromHex(hashText.toLatin1())))
        return refused;
    // A hash made with an older, smaller work factor is renewed while the code is at hand:
    // hashed first, then written by one statement, and only over the hash just checked, so a
    // code another workstation set meanwhile stays.
    if (iterations < current) {
        const StoredHash renewed = newHash(scrambled, current);
        context.execute(
            QStringLiteral("UPDATE PASSWORD..tbPasswordHash SET Salt = ?, "
                           "Iterations = ?, Hash = ? WHERE EmployeeID = ? "
                           "AND Salt = ? AND Iterations = ? AND Hash = ?"),
            {renewed.salt, renewed.iterations, renewed.hash, user, saltText, iterations, hashText});
    }
    QVariantList row;
    for (int i = 0; i < 5; ++i)
        row << found.field(i);
    return data::Recordset(userColumns(), {row});
}

// The site may raise the work factor as machines grow faster: a 'HashIterations' row of the
// sign-in settings applies to codes stored from then on (each hash keeps its own count). A row
// never takes it below the program's floor.
int hashIterations(ProcedureContext &context)
{
    data::Recordset rs = context.open(
        QStringLiteral("SELECT SettingValue FROM PASSWORD..tbSignInSettings WHERE SettingName = ?"),
        {QStringLiteral("HashIterations")});
    bool ok = false;
    const int configured = rs.eof() ? 0 : rs.field(0).toString().trimmed().toInt(&ok);
    return ok ? std::max(configured, accessCodeHashIterations()) : accessCodeHashIterations();
}

int largestStoredIterations(ProcedureContext &context)
{
    data::Recordset rs
        = context.open(QStringLiteral("SELECT MAX(Iterations) FROM PASSWORD..tbPasswordHash"));
    return rs.eof() ? 0 : rs.field(0).toInt();
}

data::Recordset setUserAccessCode(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString user = args.trimmed(0);
    const QString scrambled = args.trimmed(1);
    const QString changedBy = args.trimmed(2);
    // The scrambled form of an empty code is the two start digits alone.
    if (scrambled.size() <= 2)
        throw data::DbError(QStringLiteral("An empty access code cannot be stored."));
    // Hashed before anything is written, so no lock is held while it works.
    const StoredHash stored = newHash(scrambled, hashIterations(context));
    context.transaction([&] {
        data::Recordset exists = context.open(
            QStringLiteral("SELECT EmployeeID FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
            {user});
        if (exists.eof())
            throw data::DbError(QStringLiteral("Unknown user."));
        context.execute(QStringLiteral("DELETE FROM PASSWORD..tbPasswordHash WHERE EmployeeID = ?"),
                        {user});
        context.execute(
            QStringLiteral("INSERT INTO PASSWORD..tbPasswordHash (EmployeeID, Salt, "
                           "Iterations, Hash, ChangedBy, ChangedDate) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {user, stored.salt, stored.iterations, stored.hash, changedBy, context.now()});
    });
    return {};
}

// A fresh salt and the hash of the scrambled code at `iterations`, as the table keeps them.
StoredHash newHash(const QString &scrambled, int iterations)
{
    QByteArray salt(saltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          saltBytes / int(sizeof(quint32)));
    const QByteArray hash = deriveAccessCodeHash(scrambled.toUtf8(), salt, iterations, iterations);
    return {QString::fromLatin1(salt.toHex()), iterations, QString::fromLatin1(hash.toHex())};
}

// OpenSSL's derivation, loaded at the first hash: linked with the program, loading the library
// took about 3 ms of every start before the sign-in could show. It is the system's own library
// of the headers' version, found as the dynamic linker finds the program's libraries.
struct Crypto
{
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2 = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
};

const Crypto &crypto()
{
    static const Crypto loaded = [] {
        QLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
        Crypto c;
        if (!library.load())
            return c;
        c.pbkdf2 = reinterpret_cast<decltype(c.pbkdf2)>(library.resolve("PKCS5_PBKDF2_HMAC"));
        c.sha256 = reinterpret_cast<decltype(c.sha256)>(library.resolve("EVP_sha256"));
        if (!c.pbkdf2 || !c.sha256)
            c = {};
        return c;
    }();
    return loaded;
}

} // namespace

QByteArray pbkdf2Sha256(const QByteArray &secret, const QByteArray &salt, int iterations)
{
    const Crypto &library = crypto();
    if (!library.pbkdf2)
        return QByteArray(); // matches no stored hash
    QByteArray key(32, Qt::Uninitialized);
    const auto *saltData = reinterpret_cast<const unsigned char *>(salt.constData());
    const int ok = library.pbkdf2(secret.constData(), int(secret.size()), saltData,
                                  int(salt.size()), iterations, library.sha256(), int(key.size()),
                                  reinterpret_cast<unsigned char *>(key.data()));
    // A failed derivation matches no stored hash.
    if (ok != 1)
        return QByteArray();
    hashWork += iterations; // counted where the work is done
    return key;
}

int accessCodeHashIterations()
{
    return hashIterationsFloor;
}

void setHashIterationsFloorForTests(int iterations)
{
    hashIterationsFloor = iterations > 0 ? iterations : programHashIterations;
}

qint64 accessCodeHashWork()
{
    return hashWork;
}

void registerStationAccessProcedures(ProcedureRegistry &registry)
{
    registry.addOutsideTransaction(QStringLiteral("STATION..sp_Check_User_Department_Access"),
                                   checkUserDepartmentAccess);
    registry.addOutsideTransaction(QStringLiteral("PASSWORD..sp_Set_User_Access_Code"),
                                   setUserAccessCode);
}

} // namespace database
