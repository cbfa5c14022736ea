#include "core/guarded_application.h"
#include "platform/widgets/window_model.h"
#include "support/process_guard.h"
#include "support/waiting.h"
#include "support/window_manager.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Tests never need a display; a person may still override the platform to watch a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::followObjects(); // before the first object, for the waits' timer census
    core::GuardedApplication app(argc, argv); // the backstop behind core::guarded
    // A caret that blinks is a timer that never runs out: every wait would see its first blink.
    QApplication::setCursorFlashTime(0);
    testsupport::keepWindowsShownWithoutActivatingBehind();
    QApplication::setApplicationName(QStringLiteral("orvanta-dr-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    // Each test starts from a fresh process state, with unexpected boxes failing it.
    testsupport::installProcessGuard();
    int rc = RUN_ALL_TESTS();
    // Window instances go while Qt is still alive.
    widgets::windows::destroyAll();
    // An escape outside every test (a static set-up, the last windows going) fails the program.
    if (const int escaped = testsupport::unexpectedBackstops(); escaped > 0) {
        std::fprintf(stderr, "%d exception(s) reached the application's backstop outside a test.\n",
                     escaped);
        rc = 1;
    }
    return rc;
}
