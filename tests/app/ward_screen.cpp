// The windows are measured on the ward's screen: 1366×768 at 96 dpi, less the 18 pixels of the
// window manager's title bar over a maximised window (ward_screen.json). The offscreen platform
// is given that screen before the application starts (test_main only picks the platform).
#include "support/build_paths.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

const bool wardScreen = [] {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile="
                    + testsupport::sourcePath("/tests/app/ward_screen.json").toUtf8());
    return true;
}();

} // namespace
