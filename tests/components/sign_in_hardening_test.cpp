// The sign-in's guards: codes that differ never match, the lock-out and log on every check,
// ids that name nobody, the work factor of the stored hashes and a profile others can read.

#include "components/connection_profile.h"
#include "components/scramble.h"
#include "components/sign_in_store.h"
#include "database/embedded_backend.h"
#include "database/procedures/components_sign_in.h"
#include "test_database.h"

#include <QFile>
#include <QTemporaryDir>

using namespace components;

namespace {

const QString department = QStringLiteral("82");

class SignInGuards : public ComponentsTest
{
protected:
    void SetUp() override
    {
        ComponentsTest::SetUp();
        loadScrambleSettings(*db.connection, true);
        setWorkFactor(1000);
        db.insert("PASSWORD..tbPasswordMain",
                  {{"EmployeeID", "N1001"},
                   {"LastName", "SANTOS"},
                   {"FirstName", "MARIA"},
                   {"OriginalDepartment", department}});
    }
    void TearDown() override
    {
        database::EmbeddedBackend::setClock({});
        ComponentsTest::TearDown();
    }

    void setWorkFactor(int iterations)
    {
        db.connection->execute("DELETE FROM PASSWORD..tbSignInSettings WHERE SettingName = ?",
                               {"HashIterations"});
        db.insert(
            "PASSWORD..tbSignInSettings",
            {{"SettingName", "HashIterations"}, {"SettingValue", QString::number(iterations)}});
    }

    signin::Access attempt(const QString &id, const QString &code)
    {
        return signin::attemptAccess(*db.connection, id, code, department);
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
    setWorkFactor(2500);
    EXPECT_EQ(attempt("N1001", "right-code"), signin::Access::Accepted);
    EXPECT_EQ(
        db.count("SELECT Iterations FROM PASSWORD..tbPasswordHash WHERE EmployeeID = ?", {"N1001"}),
        2500);
    EXPECT_EQ(attempt("N1001", "right-code"), signin::Access::Accepted);
    EXPECT_EQ(attempt("N1001", "wrong-code"), signin::Access::Refused);
    EXPECT_EQ(database::accessCodeHashIterations(), 600000);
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
