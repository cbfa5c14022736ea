#include "platform/widgets/script_failure_gtest.h"
#include "platform/widgets/window_model.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Tests never need a display; a person may still override the platform to watch a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvanta-dr-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    // A message box or dialog that no script expects fails the test instead of waiting.
    widgets::installGTestScriptFailureHandler();
    const int rc = RUN_ALL_TESTS();
    // Window instances go while Qt is still alive.
    widgets::windows::destroyAll();
    return rc;
}
