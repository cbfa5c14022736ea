// What the station shows while a statement waits for another workstation's lock
// (platform/data/lock_wait.h): the hourglass, and in the status bar's wide panel a text saying
// why nothing moves. The panel's own text comes back when the wait is over.
#include "platform/data/lock_wait.h"
#include "platform/widgets/status_bar.h"
#include "shell/mdiDRMenu.h"
#include "shell/shell_hooks.h"

#include <QApplication>
#include <QPointer>

namespace shell {

namespace {

constexpr int widePanel = 3; // the user's name while no wait is shown

struct ShownWait
{
    QPointer<widgets::StatusBar> bar;
    QString panelText;
};

ShownWait &shownWait()
{
    static ShownWait shown;
    return shown;
}

void showDatabaseWait()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShownWait &shown = shownWait();
    if (mdiDRMenu *menu = mainWindow(); menu && menu->StbEr) {
        shown.bar = menu->StbEr;
        shown.panelText = shown.bar->panelText(widePanel);
        shown.bar->setPanelText(widePanel, databaseWaitText());
    }
    // The statement waits on this thread, so the event loop stands still until it is done: the
    // text is painted now, or it would never appear. Turning the event loop instead would let a
    // timer's poll run a statement on the connection that is waiting.
    if (shown.bar)
        shown.bar->repaint();
}

void hideDatabaseWait()
{
    QApplication::restoreOverrideCursor();
    ShownWait &shown = shownWait();
    if (shown.bar)
        shown.bar->setPanelText(widePanel, shown.panelText);
    shown = {};
}

} // namespace

QString databaseWaitText()
{
    return QStringLiteral("Waiting for the database: another workstation is using it...");
}

void installDatabaseWaitNotice()
{
    data::setLockWaitNotice({showDatabaseWait, hideDatabaseWait});
}

} // namespace shell
