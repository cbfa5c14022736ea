// One access-code check as the validation dialogs make it (lock-out, scrambling, the check
// procedure with its hash off the user-interface thread, the attempt log) against the library's
// PBKDF2 call alone at the same work factor; ends with the ratio check / library call.
#include "bench/support/window_bench.h"
#include "components/scramble.h"
#include "components/sign_in_store.h"
#include "core/app_state.h"
#include "core/validate_access_code.h"
#include "database/fixture.h"
#include "database/procedures/components_sign_in.h"
#include "platform/data/connection.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <openssl/evp.h>

namespace {

const QString userId = QStringLiteral("N1001");
const QString accessCode = QStringLiteral("Blue moon 7");

// The stored row of the user: salt and work factor the check derives with.
struct StoredHash
{
    QByteArray secret; // the scrambled code, as the procedure hashes it
    QByteArray salt;
    int iterations = 0;
};

database::Fixture &station()
{
    static database::Fixture *fixture = [] {
        auto *f = new database::Fixture;
        components::loadScrambleSettings(f->connection(), true);
        f->insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                  {{QStringLiteral("EmployeeID"), userId},
                   {QStringLiteral("LastName"), QStringLiteral("SANTOS")},
                   {QStringLiteral("FirstName"), QStringLiteral("MARIA")},
                   {QStringLiteral("OriginalDepartment"), QStringLiteral("82")}});
        components::signin::setAccessCode(f->connection(), userId, accessCode,
                                          QStringLiteral("BENCH"));
        return f;
    }();
    return *fixture;
}

const StoredHash &stored()
{
    static const StoredHash hash = [] {
        data::Connection &c = station().connection();
        data::Recordset rs = c.open(QStringLiteral("SELECT Salt, Iterations FROM "
                                                   "PASSWORD..tbPasswordHash WHERE EmployeeID = ?"),
                                    {userId});
        return StoredHash {components::scrambleAccessCode(c, accessCode).toUtf8(),
                           QByteArray::fromHex(rs.field(0).toByteArray()), rs.field(1).toInt()};
    }();
    return hash;
}

void BM_LibraryCall(benchmark::State &state)
{
    const StoredHash &hash = stored();
    unsigned char key[32];
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC(hash.secret.constData(), int(hash.secret.size()),
                          reinterpret_cast<const unsigned char *>(hash.salt.constData()),
                          int(hash.salt.size()), hash.iterations, EVP_sha256(), int(sizeof key),
                          key);
        benchmark::DoNotOptimize(key);
    }
}

void BM_AccessCodeCheck(benchmark::State &state)
{
    core::app().SqlConnection = &station().connection();
    for (auto _ : state) {
        const std::optional<QString> name = core::checkAccessCode(userId, accessCode);
        if (!name)
            state.SkipWithError("the check refused the right code");
        benchmark::DoNotOptimize(name);
    }
}

} // namespace

int main(int argc, char **argv)
{
    const auto prepare = [] {
        std::printf("access-code check at %d iterations of PBKDF2-HMAC-SHA256\n",
                    stored().iterations);
    };
    // Seven rounds a side: one busy moment of a shared machine moves a round of a few hundred
    // milliseconds by as much as the check adds to the hash.
    benchsupport::Comparison check;
    check.ours = "BM_AccessCodeCheck";
    check.oursBody = BM_AccessCodeCheck;
    check.baseline = "BM_LibraryCall";
    check.baselineBody = BM_LibraryCall;
    check.target = 1.10;
    check.unit = benchmark::kMillisecond;
    check.rounds = 7;
    return benchsupport::runWithWindows(argc, argv, prepare, check);
}
