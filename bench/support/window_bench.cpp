#include "bench/support/window_bench.h"

#include "platform/system/local_time.h"
#include "platform/widgets/window_model.h"

#include <QApplication>

namespace benchsupport {

int runWithWindows(int &argc, char **argv, const std::function<void()> &prepare,
                   const Comparison &comparison, const std::function<void(const Times &)> &report)
{
    sys::readLocalTimeZoneOnce(); // as the program does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (prepare)
        prepare();
    const int rc = run(argc, argv, comparison, report);
    widgets::windows::destroyAll();
    return rc;
}

void shownAsFilled()
{
    // A view lays its items out on a zero timer and asks for its repaint from there, so the
    // repaint is posted only during the first pass; a few passes let every such chain finish.
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::processEvents();
    // The program's event loop deletes an unloaded window's controls before the next action;
    // here a pass at the top level leaves them, and the timed action's first dialog would
    // delete them inside its own loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace benchsupport
