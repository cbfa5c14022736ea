// The delivery-room station program. The main window's load is the whole start-up: the single
// copy check, the sign-in (which offers the first user's creation on an empty data folder), the
// settings, the components and the alert timers.
#include "app/fonts.h"
#include "core/guarded_application.h"
#include "delivery/delivery_hooks.h"
#include "or_record/or_record_hooks.h"
#include "orders/frmReprintLabForm.h"
#include "shell/mdiDRMenu.h"
#include "shell/shell_hooks.h"
#include "workspace/workspace_hooks.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // One guard for the whole program: an error a handler lets escape becomes the common error
    // box and an error-log line, and the window stays open.
    core::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvanta-dr"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationVersion(shell::mdiDRMenu::versionText());
    useClassicFonts();

    // Each subsystem fills the seams it serves, the one it plugs into first; a subsystem
    // without windows yet has nothing to install.
    shell::installShell();
    workspace::installWorkspaceHooks();
    or_record::installOperationRecordHooks();
    delivery::installDeliveryHooks();
    orders::installReprintLabFormHook();

    auto *window = new shell::mdiDRMenu;
    if (!window->Form_Load()) {
        delete window;
        return 1;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    return app.exec();
}
