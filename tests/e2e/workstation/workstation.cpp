// Another workstation on the display lane's data folder. It raises the access-code work factor,
// then checks the user's code again and again (each check hashing for seconds) while, on a second
// connection of its own, it saves a small change every tenth of a second and gives up on a lock
// after two seconds. A save that fails means a check, its own or the program's, held a lock
// through its hash. Each outcome is one line on standard output; it stops when it is ended
// (SIGTERM), after its lifetime or once the data folder is gone.
//
//   orvanta-e2e-workstation FOLDER USER CODE ITERATIONS [SECONDS]
#include "components/sign_in_store.h"
#include "database/embedded_database.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"

#include <QFileInfo>
#include <QString>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

std::atomic<bool> ending {false};

void end(int)
{
    ending = true;
}

void say(const char *what, const QString &detail = QString())
{
    std::printf("%s%s%s\n", what, detail.isEmpty() ? "" : ": ", qUtf8Printable(detail));
    std::fflush(stdout);
}

void checkAgainAndAgain(const QString &folder, const QString &user, const QString &code)
{
    try {
        auto connection = database::openEmbedded(folder);
        while (!ending) {
            using components::signin::Access;
            const Access access
                = components::signin::attemptAccess(*connection, user, code, QStringLiteral("82"));
            say(access == Access::Accepted ? "check accepted" : "check refused");
        }
    } catch (const data::DbError &e) {
        say("check failed", e.description());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s FOLDER USER CODE ITERATIONS [SECONDS]\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString user = QString::fromLocal8Bit(argv[2]);
    const QString code = QString::fromLocal8Bit(argv[3]);
    const QString iterations = QString::fromLocal8Bit(argv[4]);
    const int seconds = argc > 5 ? std::atoi(argv[5]) : 300;
    std::signal(SIGTERM, end);
    std::signal(SIGINT, end);
    try {
        auto connection = database::openEmbedded(folder);
        {
            data::Transaction transaction(*connection);
            connection->execute(QStringLiteral("DELETE FROM PASSWORD..tbSignInSettings "
                                               "WHERE SettingName = ?"),
                                {QStringLiteral("HashIterations")});
            connection->execute(QStringLiteral("INSERT INTO PASSWORD..tbSignInSettings "
                                               "(SettingName, SettingValue) VALUES (?, ?)"),
                                {QStringLiteral("HashIterations"), iterations});
            transaction.commit();
        }
        std::thread checks(checkAgainAndAgain, folder, user, code);
        connection->setCommandTimeout(2);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int saved = 0;
        // The lane removes the data folder when a road fails: nothing is left to check then.
        while (!ending && std::chrono::steady_clock::now() < until && QFileInfo::exists(folder)) {
            try {
                data::Transaction transaction(*connection);
                connection->execute(QStringLiteral("UPDATE PASSWORD..tbSignInSettings SET "
                                                   "SettingValue = ? WHERE SettingName = ?"),
                                    {iterations, QStringLiteral("HashIterations")});
                transaction.commit();
                ++saved;
            } catch (const data::DbError &e) {
                say("save failed", e.description());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ending = true;
        checks.join();
        say("saves", QString::number(saved));
    } catch (const data::DbError &e) {
        say("failed", e.description());
        return 1;
    }
    return 0;
}
