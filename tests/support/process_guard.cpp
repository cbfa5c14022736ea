#include "support/process_guard.h"

#include "components/component.h"
#include "components/connection_profile.h"
#include "core/app_state.h"
#include "core/error_log.h"
#include "core/guarded_application.h"
#include "core/report_runner.h"
#include "database/procedures/components_sign_in.h"
#include "database/tsql_functions.h"
#include "platform/data/lock_wait.h"
#include "platform/system/program_files.h"
#include "platform/widgets/script_failure_gtest.h"
#include "platform/widgets/window_model.h"
#include "shell/shell_hooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace testsupport {

namespace {

std::unique_ptr<QTemporaryDir> &folder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

// Built on first use: registrations run during static initialisation, in any order.
std::vector<std::function<void()>> &registeredResets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}

// Where the program would write into a person's own folders, a test writes into its own.
void pointFoldersAtTest()
{
    const QString root = testFolder();
    if (root.isEmpty())
        return;
    const QDir dir(root);
    core::setErrorLogPath(dir.filePath(QStringLiteral("error.log")));
    components::setConfigFolder(dir.filePath(QStringLiteral("config")));
    components::setDataFolder(dir.filePath(QStringLiteral("data")));
}

struct Backstop
{
    int seen = 0; // the application's count when last looked at
    int unexpected = 0;
    bool expected = false;
};

Backstop &backstop()
{
    static Backstop state;
    return state;
}

// The escapes since the last look; they count against the test (or the program) unless expected.
int newEscapes()
{
    const int now = core::GuardedApplication::backstopCount();
    const int escaped = now - backstop().seen;
    backstop().seen = now;
    return escaped;
}

class Guard : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        backstop().unexpected += newEscapes();
        backstop().expected = false;
        folder() = std::make_unique<QTemporaryDir>();
        resetProcessState();
    }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        resetProcessState();
        folder().reset();
        // After the reset: a window's destructor or a posted event may be what escapes.
        if (const int escaped = newEscapes(); escaped > 0 && !backstop().expected) {
            ADD_FAILURE() << escaped
                          << " exception(s) left a handler and reached the application's "
                             "backstop (see the console); run the handler through "
                             "core::guarded or core::connectGuarded.";
        }
        backstop().expected = false;
    }
};

} // namespace

void resetProcessState()
{
    // Windows first: their destructors may still read the state reset below.
    widgets::windows::destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    core::resetAppState();
    core::setDirectPrinterFactory({});
    core::setErrorLogPath(QString());
    components::setSharedConnection(nullptr);
    components::setExitRequestHandler({});
    components::setConfigFolder(QString());
    components::setDataFolder(QString());
    shell::hooks() = shell::WindowHooks();
    shell::patientWindowHooks() = shell::PatientWindowHooks();
    database::setServerClock({});
    database::setHostName(QString());
    database::setHashIterationsFloorForTests(0);
    data::setLockWaitNotice({});
    data::setLockWaitNoticeDelay(std::chrono::milliseconds(-1));
    sys::setProgramFolder(QString());
    for (const std::function<void()> &reset : registeredResets())
        reset();
    // A message box or dialog that no script expects fails the test instead of waiting.
    widgets::installGTestScriptFailureHandler();
    pointFoldersAtTest();
}

QString testFolder()
{
    return folder() && folder()->isValid() ? folder()->path() : QString();
}

void addProcessReset(std::function<void()> reset)
{
    registeredResets().push_back(std::move(reset));
}

void installProcessGuard()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new Guard);
}

void expectBackstop()
{
    backstop().expected = true;
}

int unexpectedBackstops()
{
    return backstop().unexpected + newEscapes();
}

} // namespace testsupport
