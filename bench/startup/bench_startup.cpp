// The program's start-up on the offscreen platform: from the process start to the sign-in dialog
// shown, and from the sign-in dialog closing (the access-code check is timed by its own
// benchmark) to the patient list filled, on a data folder with the demo station and one user.
// Against a bare Qt Widgets program's start to its one window shown; the ratio compares the two
// legs together with it, and each leg is reported on its own line.
#include "bench/startup/startup_clock.h"
#include "bench/support/window_bench.h"
#include "components/scramble.h"
#include "components/sign_in_store.h"
#include "database/demo/demo_data.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>

namespace {

const QString userId = QStringLiteral("BENCH1");
const QString accessCode = QStringLiteral("Bench-Start-2024");

QTemporaryDir &home()
{
    static QTemporaryDir dir;
    return dir;
}

// The program's folders under the benchmark's own home, as a fresh account would have them.
QProcessEnvironment programEnvironment()
{
    const QString h = home().path();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), h);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), h + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), h + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), h + QStringLiteral("/run"));
    env.insert(QStringLiteral("TMPDIR"), h + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORVANTA_BENCH_USER"), userId);
    env.insert(QStringLiteral("ORVANTA_BENCH_CODE"), accessCode);
    return env;
}

// The demo station and the benchmark's user in the program's data folder.
void prepareHome()
{
    const QString h = home().path();
    QDir(h).mkpath(QStringLiteral("tmp"));
    QDir(h).mkpath(QStringLiteral("run"));
    QFile::setPermissions(h + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const auto connection
        = database::openWithDemoData(h + QStringLiteral("/.local/share/Orvanta/orvanta-dr"));
    components::loadScrambleSettings(*connection, true); // as the first sign-in stores them
    components::SignInUser user;
    user.employeeId = userId;
    user.lastName = QStringLiteral("BENCH");
    user.firstName = QStringLiteral("NURSE");
    components::signin::saveUser(*connection, user, QStringLiteral("82"), accessCode, userId, true);
}

// Starts `program` and answers the moments it reported, in nanoseconds after the start.
std::map<std::string, long long> startAndWatch(const char *program, const char *last)
{
    QProcess process;
    process.setProcessEnvironment(programEnvironment());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long start = startupbench::steadyNanoseconds();
    process.start(QString::fromLocal8Bit(program), {});
    std::map<std::string, long long> moments;
    while (!moments.count(last) && process.waitForReadyRead(60000)) {
        while (process.canReadLine()) {
            const QList<QByteArray> parts = process.readLine().trimmed().split(' ');
            if (parts.size() == 2)
                moments[parts[0].toStdString()] = parts[1].toLongLong() - start;
        }
    }
    if (!process.waitForFinished(30000))
        process.kill();
    process.waitForFinished();
    return moments;
}

std::vector<double> signInShown, listFilled; // seconds, per start of the program

// After the sign-in the station waits on purpose: its start timer ticks after one second and the
// splash stays one second before the patient list opens. Those pauses are the station's design,
// not start-up cost, so the list's leg is timed without them.
constexpr double designedPause = 2.0;

void BM_ProgramStart(benchmark::State &state)
{
    for (auto _ : state) {
        const auto moments = startAndWatch(STARTUP_PROBE, "list-filled");
        if (!moments.count("signin-shown") || !moments.count("signed-in")
            || !moments.count("list-filled")) {
            state.SkipWithError("the program did not reach a filled patient list");
            break;
        }
        const double shown = moments.at("signin-shown") / 1e9;
        const double filled
            = (moments.at("list-filled") - moments.at("signed-in")) / 1e9 - designedPause;
        signInShown.push_back(shown);
        listFilled.push_back(filled);
        state.SetIterationTime(shown + filled);
    }
}

std::vector<double> bareShown;

void BM_BareWindowStart(benchmark::State &state)
{
    for (auto _ : state) {
        const auto moments = startAndWatch(BARE_WINDOW, "shown");
        if (!moments.count("shown")) {
            state.SkipWithError("the bare window did not show");
            break;
        }
        bareShown.push_back(moments.at("shown") / 1e9);
        state.SetIterationTime(bareShown.back());
    }
}

void reportLegs(const benchsupport::Times &)
{
    const double bare = benchsupport::median(bareShown);
    if (bare <= 0)
        return;
    const double shown = benchsupport::median(signInShown);
    const double filled = benchsupport::median(listFilled);
    std::printf("start to sign-in shown %.1f ms (%.2f of the bare window), sign-in closed to "
                "patient list filled %.1f ms (%.2f) besides the designed %.0f ms of start timer "
                "and splash, bare window shown %.1f ms\n",
                shown * 1e3, shown / bare, filled * 1e3, filled / bare, designedPause * 1e3,
                bare * 1e3);
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::Comparison start {
        "BM_ProgramStart",      BM_ProgramStart, "BM_BareWindowStart", BM_BareWindowStart, 3.00,
        benchmark::kMillisecond};
    start.manualTime = true;
    return benchsupport::runWithWindows(
        argc, argv,
        [] {
            prepareHome();
            std::printf("start-up on the demo station, offscreen\n");
        },
        start, reportLegs);
}
