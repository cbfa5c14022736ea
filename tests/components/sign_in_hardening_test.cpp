// The sign-in's guards: codes that differ never match, the lock-out and log on every check,
// ids that name nobody, the work factor of the stored hashes and a profile others can read.

#include "components/connection_profile.h"
#include "components/scramble.h"
#include "components/sign_in_store.h"
#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "database/procedures/components_sign_in.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <sqlite3.h>

using namespace components;

namespace {

const QString wardDepartment = QStringLiteral("82");

class SignInGuards : public ComponentsTest
{
protected:
    void SetUp() override
    {
        ComponentsTest::SetUp();
        loadScrambleSettings(*db.connection, true);
        database::setHashIterationsFloorForTests(1000);
        db.insert("PASSWORD..tbPasswordMain",
                  {{"EmployeeID", "N1001"},
                   {"LastName", "SANTOS"},
                   {"FirstName", "MARIA"},
                   {"OriginalDepartment", wardDepartment}});
    }
    void TearDown() override
    {
        database::EmbeddedBackend::setClock({});
        ComponentsTest::TearDown();
    }

    void setWorkFactor(const QString &iterations)
    {
        db.connection->execute("DELETE FROM PASSWORD..tbSignInSettings WHERE SettingName = ?",
                               {"HashIterations"});
        db.insert("PASSWORD..tbSignInSettings",
                  {{"SettingName", "HashIterations"}, {"SettingValue", iterations}});
    }

    int storedIterations(const QString &id)
    {
        return db.count("SELECT Iterations FROM PASSWORD..tbPasswordHash WHERE EmployeeID = ?",
                        {id});
    }

    signin::Access attempt(const QString &id, const QString &code)
    {
        return signin::attemptAccess(*db.connection, id, code, wardDepartment);
    }

    QStringList log()
    {
        data::Recordset rs = db.connection->open(
            "SELECT EmployeeID, Outcome FROM PASSWORD..tbSignInLog ORDER BY LogID");
        QStringList rows;
        for (; !rs.eof(); rs.moveNext())
            rows << rs.field(0).toString() + QLatin1Char('|') + rs.field(1).toString();
        return rows;
    }

    TestDatabase db;
};

} // namespace

TEST(Scramble, DifferentTextsNeverScrambleAlike)
{
    const QString key = QStringLiteral("QWERTYUIOPASD");
    const QStringList texts {QStringLiteral("пароль"), QStringLiteral("??????"),
                             QStringLiteral("абвгде"), QStringLiteral("é"),
                             QStringLiteral("e"),      QStringLiteral("€"),
                             QStringLiteral("👶"),      QStringLiteral("??")};
    QSet<QString> seen;
    for (const QString &text : texts)
        seen.insert(ScrambleText(QStringLiteral("E"), key, text, 0x5A));
    EXPECT_EQ(seen.size(), texts.size());
    // Plain ASCII keeps its two characters a character.
    EXPECT_EQ(ScrambleText(QStringLiteral("E"), key, QStringLiteral("abc"), 0x5A).size(), 8);
}

TEST_F(SignInGuards, ACodeOutsideTheCodePageMatchesOnlyItself)
{
    signin::setAccessCode(*db.connection, "N1001", QStringLiteral("пароль"), "TEST");
    EXPECT_EQ(attempt("N1001", QStringLiteral("??????")), signin::Access::Refused);
    EXPECT_EQ(attempt("N1001", QStringLiteral("абвгде")), signin::Access::Refused);
    EXPECT_EQ(attempt("N1001", QStringLiteral("пароль")), signin::Access::Accepted);
}

TEST_F(SignInGuards, AnIdOfNobodyIsLoggedAsUnknownNeverAsTyped)
{
    signin::setAccessCode(*db.connection, "N1001", "Blue moon 7", "TEST");
    EXPECT_EQ(attempt("Blue moon 7", "x"), signin::Access::Refused);
    EXPECT_EQ(attempt("N1001", "Blue moon 7"), signin::Access::Accepted);
    EXPECT_EQ(log(), QStringList({"(unknown)|F", "N1001|S"}));
}

TEST_F(SignInGuards, ALockedIdIsRefusedEvenWithTheRightCodeAndTheRefusalIsLogged)
{
    QDateTime now(QDate(2024, 3, 5), QTime(8, 0));
    database::EmbeddedBackend::setClock([&now] { return now; });
    signin::setAccessCode(*db.connection, "N1001", "right-code", "TEST");
    for (int i = 0; i < signin::maxFailures; ++i)
        EXPECT_EQ(attempt("N1001", "wrong"), signin::Access::Refused);
    EXPECT_EQ(attempt("N1001", "right-code"), signin::Access::Locked);
    EXPECT_EQ(log().mid(signin::maxFailures), QStringList({"N1001|L"}));
    // Refusals while locked do not keep the lock going.
    now = now.addSecs(signin::lockMinutes * 60 + 1);
    EXPECT_EQ(attempt("N1001", "right-code"), signin::Access::Accepted);
}

TEST_F(SignInGuards, ASignInRenewsAHashMadeWithASmallerWorkFactor)
{
    signin::setAccessCode(*db.connection, "N1001", "right-code", "TEST");
    setWorkFactor("2500");
    EXPECT_EQ(attempt("N1001", "right-code"), signin::Access::Accepted);
    EXPECT_EQ(storedIterations("N1001"), 2500);
    EXPECT_EQ(attempt("N1001", "right-code"), signin::Access::Accepted);
    EXPECT_EQ(attempt("N1001", "wrong-code"), signin::Access::Refused);
}

TEST_F(SignInGuards, ASettingsRowRaisesTheWorkFactorButNeverLowersItBelowTheProgramsFloor)
{
    database::setHashIterationsFloorForTests(0);
    EXPECT_EQ(database::accessCodeHashIterations(), 600000);
    database::setHashIterationsFloorForTests(2000); // the floor, kept small for speed
    const std::pair<const char *, int> rows[]
        = {{"1000", 2000}, {"0", 2000}, {"-5", 2000}, {"many", 2000}, {"3000", 3000}};
    for (const auto &[row, stored] : rows) {
        setWorkFactor(row);
        signin::setAccessCode(*db.connection, "N1001", "right-code", "TEST");
        EXPECT_EQ(storedIterations("N1001"), stored) << row;
        EXPECT_EQ(attempt("N1001", "right-code"), signin::Access::Accepted) << row;
    }
}

// A row the hand-written derivation stored (fixed scrambling settings, salt "nurse-salt-01",
// the program's 600,000 iterations): the library's derivation must give the same bytes.
TEST_F(SignInGuards, AHashStoredBeforeTheLibraryDerivationStillSignsIn)
{
    db.connection->execute("UPDATE PASSWORD..tbSignInSettings SET SettingValue = ? "
                           "WHERE SettingName = 'ScrambleKey'",
                           {"QWERTYUIOPASD"});
    db.connection->execute("UPDATE PASSWORD..tbSignInSettings SET SettingValue = ? "
                           "WHERE SettingName = 'ScrambleStart'",
                           {"5A"});
    ASSERT_EQ(scrambleAccessCode(*db.connection, "Blue moon 7"), "5ACD6DA75F2BC1649A46362C");
    db.insert("PASSWORD..tbPasswordHash",
              {{"EmployeeID", "N1001"},
               {"Salt", "6e757273652d73616c742d3031"},
               {"Iterations", 600000},
               {"Hash", "2d1249723c8a53f65f79712e37e72456b20009c64a8ee1e690b405489226725d"}});
    EXPECT_EQ(attempt("N1001", "Blue moon 7"), signin::Access::Accepted);
    EXPECT_EQ(storedIterations("N1001"), 600000) << "a hash at the work factor is kept";
    EXPECT_EQ(attempt("N1001", "blue moon 7"), signin::Access::Refused);
    // Published test vectors of PBKDF2-HMAC-SHA256.
    EXPECT_EQ(database::pbkdf2Sha256("password", "salt", 1).toHex(),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    EXPECT_EQ(database::pbkdf2Sha256("password", "salt", 4096).toHex(),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST_F(SignInGuards, AnIdOfNobodyIsCountedAndLockedLikeAKnownOne)
{
    database::EmbeddedBackend::setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(8, 0)); });
    signin::setAccessCode(*db.connection, "N1001", "right-code", "TEST");
    for (const QString &id : {QStringLiteral("N1001"), QStringLiteral("NOBODY-7")}) {
        SCOPED_TRACE(id.toStdString());
        for (int i = 0; i < signin::maxFailures; ++i)
            EXPECT_EQ(attempt(i % 2 ? id.toLower() + "  " : id, "wrong"), signin::Access::Refused);
        EXPECT_EQ(attempt(id, "right-code"), signin::Access::Locked);
    }
    // The id of nobody is nowhere as typed, in any case.
    data::Recordset rs = db.connection->open("SELECT * FROM PASSWORD..tbSignInLog");
    for (; !rs.eof(); rs.moveNext()) {
        for (int c = 0; c < rs.fieldCount(); ++c)
            EXPECT_FALSE(rs.field(c).toString().contains("nobody", Qt::CaseInsensitive));
    }
}

// The work of a check, not the number of hashes: a hash stored at a smaller work factor than the
// setting (its user has not signed in since the raise) or at a larger one (the setting lowered
// again) must cost what an unknown id and a locked one cost.
TEST_F(SignInGuards, EveryRefusalCostsTheSameWorkWhateverCountTheHashWasStoredAt)
{
    database::EmbeddedBackend::setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(8, 0)); });
    db.insert("PASSWORD..tbPasswordMain",
              {{"EmployeeID", "N1002"},
               {"LastName", "REYES"},
               {"FirstName", "ANA"},
               {"OriginalDepartment", wardDepartment}});
    signin::setAccessCode(*db.connection, "N1001", "right-code", "TEST");
    signin::setAccessCode(*db.connection, "N1002", "other-code", "TEST");
    const auto work = [this](const QString &id, const QString &code) {
        const qint64 before = database::accessCodeHashWork();
        const signin::Access access = attempt(id, code);
        return std::make_pair(access, database::accessCodeHashWork() - before);
    };
    setWorkFactor("3000"); // both hashes keep their 1,000 until their users sign in
    EXPECT_EQ(work("N1002", "other-code").first, signin::Access::Accepted);
    ASSERT_EQ(storedIterations("N1002"), 3000);
    for (const char *factor : {"3000", "2000"}) {
        setWorkFactor(factor);
        for (const QString &id : {QStringLiteral("N1001"), QStringLiteral("NOBODY-7")}) {
            SCOPED_TRACE(factor + (" " + id.toStdString()));
            db.connection->execute("DELETE FROM PASSWORD..tbSignInLog");
            for (int i = 0; i < signin::maxFailures; ++i)
                EXPECT_EQ(work(id, "wrong"), std::make_pair(signin::Access::Refused, 3000LL));
            EXPECT_EQ(work(id, "wrong"), std::make_pair(signin::Access::Locked, 3000LL));
            EXPECT_EQ(work(id, "right-code"), std::make_pair(signin::Access::Locked, 3000LL));
        }
    }
    EXPECT_EQ(storedIterations("N1001"), 1000) << "a refused check renews nothing";
}

// Another workstation on the same data folder, and what it manages while this station's check
// hashes: the check hands the event loop its moment (the hash runs on a worker thread), and
// `meanwhile` runs there. It must find this station in no transaction, and its save must not
// wait for this station, whichever file it writes and also once a check has renewed a hash.
class SignInBesideAnotherWorkstation : public SignInGuards
{
protected:
    void SetUp() override
    {
        SignInGuards::SetUp();
        other = database::openEmbedded(db.dir.path());
        // Long enough for any honest wait; a save kept out by a check's lock fails here.
        other->setCommandTimeout(2);
    }

    // The attempt, with `meanwhile` run while it hashes; what `meanwhile` met ("" when its save
    // went through).
    std::string attemptWhileHashing(const QString &id, const QString &code, signin::Access expected,
                                    const std::function<void()> &meanwhile)
    {
        bool ran = false;
        bool inTransaction = true;
        QString failure;
        QTimer::singleShot(0, [&] {
            ran = true;
            inTransaction = !sqlite3_get_autocommit(db.backend().handle());
            try {
                meanwhile();
            } catch (const data::DbError &e) {
                failure = e.description();
            }
        });
        EXPECT_EQ(attempt(id, code), expected);
        EXPECT_TRUE(ran) << "the check turned no event loop";
        EXPECT_FALSE(inTransaction) << "the check hashed inside a transaction";
        return failure.toStdString();
    }

    std::unique_ptr<data::Connection> other;
};

TEST_F(SignInBesideAnotherWorkstation, ItsSavesGoThroughWhileACheckHashes)
{
    signin::setAccessCode(*db.connection, "N1001", "right-code", "TEST");
    setWorkFactor("2000"); // the first check renews the hash
    int saves = 0;
    const std::pair<const char *, const char *> writes[] = {
        {"BILLING", "INSERT INTO BILLING..tbBillInvoice (IDNum, InvoiceNum) VALUES (?, ?)"},
        {"PASSWORD",
         "INSERT INTO PASSWORD..tbSignInLog (EmployeeID, IdKey, Workstation, "
         "AttemptDate, Outcome) VALUES (?, ?, 'WS2', GETDATE(), 'S')"},
    };
    const auto save = [&](const char *sql) {
        return [&, sql] {
            data::Transaction transaction(*other);
            other->execute(QString::fromLatin1(sql), {QString::number(++saves), "K"});
            transaction.commit();
        };
    };
    // The renewing check, a check after it and a refusal, each beside a save to each file.
    const std::pair<const char *, signin::Access> checks[]
        = {{"right-code", signin::Access::Accepted},
           {"right-code", signin::Access::Accepted},
           {"wrong-code", signin::Access::Refused}};
    for (const auto &[code, expected] : checks) {
        for (const auto &[file, sql] : writes) {
            SCOPED_TRACE(std::string(code) + " beside a save to " + file);
            EXPECT_EQ(attemptWhileHashing("N1001", code, expected, save(sql)), "");
        }
    }
    EXPECT_EQ(storedIterations("N1001"), 2000);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM BILLING..tbBillInvoice"), 3);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM PASSWORD..tbSignInLog WHERE Workstation = 'WS2'"), 3);
}

// The renewal writes over the hash it checked only: a code set by another workstation while the
// check hashed is the one that stands.
TEST_F(SignInBesideAnotherWorkstation, ARenewalKeepsACodeChangedWhileItHashed)
{
    signin::setAccessCode(*db.connection, "N1001", "right-code", "TEST");
    setWorkFactor("2000");
    EXPECT_EQ(
        attemptWhileHashing("N1001", "right-code", signin::Access::Accepted,
                            [&] { signin::setAccessCode(*other, "N1001", "new-code", "WS2"); }),
        "");
    EXPECT_EQ(attempt("N1001", "new-code"), signin::Access::Accepted);
    EXPECT_EQ(attempt("N1001", "right-code"), signin::Access::Refused);
}

// A write lock another workstation holds on one database (a save under way on BILLING) holds up
// no check, also once a check has renewed a hash.
TEST_F(SignInBesideAnotherWorkstation, ALockHeldOnBillingElsewhereHoldsUpNoCheck)
{
    signin::setAccessCode(*db.connection, "N1001", "right-code", "TEST");
    setWorkFactor("2000");
    EXPECT_EQ(attempt("N1001", "right-code"), signin::Access::Accepted); // renews the hash
    sqlite3 *billing = nullptr;
    ASSERT_EQ(
        sqlite3_open(QDir(db.dir.path()).filePath("BILLING.db").toUtf8().constData(), &billing),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(billing, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    db.connection->setCommandTimeout(2);
    for (const char *code : {"right-code", "wrong-code"}) {
        SCOPED_TRACE(code);
        try {
            EXPECT_EQ(attempt("N1001", code),
                      QLatin1String(code) == u"right-code" ? signin::Access::Accepted
                                                           : signin::Access::Refused);
        } catch (const data::DbError &e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }
    sqlite3_exec(billing, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(billing);
}

TEST_F(SignInGuards, AProfileOthersCanReadIsRefusedWhenItHoldsAPassword)
{
    QTemporaryDir config;
    setConfigFolder(config.path());
    QFile file(profilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[connection]\nodbc=\"Driver=NoSuchDriver;UID=station;PWD=Se;kr3t\"\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    const auto refusal = [] {
        try {
            openDatabase(readConnectionProfile());
        } catch (const data::DbError &e) {
            return e.description();
        }
        return QString();
    };
    const QString shared = refusal();
    EXPECT_TRUE(shared.contains(QStringLiteral("chmod 600 ") + profilePath()))
        << shared.toStdString();
    EXPECT_FALSE(shared.contains(QStringLiteral("kr3t")));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString privateOne = refusal(); // the driver's own failure now
    EXPECT_FALSE(privateOne.contains(QStringLiteral("chmod"))) << privateOne.toStdString();
    setConfigFolder(QString());
}
