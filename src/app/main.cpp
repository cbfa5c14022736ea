// The delivery-room station program. The main window's load is the whole start-up: the single
// copy check, the sign-in (which offers the first user's creation on an empty data folder), the
// settings, the components and the alert timers.
#include "app/fonts.h"
#include "app/install_subsystems.h"
#include "components/connection_profile.h"
#include "core/guarded_application.h"
#include "platform/system/local_time.h"
#include "platform/system/single_copy.h"
#include "shell/mdiDRMenu.h"

#include <QApplication>
#include <memory>

int main(int argc, char **argv)
{
    sys::readLocalTimeZoneOnce();
    // One guard for the whole program: an error a handler lets escape becomes the common error
    // box and an error-log line, and the window stays open.
    core::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvanta-dr"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationVersion(shell::mdiDRMenu::versionText());
    // The data folder opens while the fonts are read and the main window is built; a second
    // copy, refused by the start-up's first check, never touches it.
    auto singleCopy = std::make_unique<sys::SingleCopyGuard>();
    if (singleCopy->tryAcquire())
        components::startOpeningProfileDatabase();
    useClassicFonts();

    installSubsystems();

    auto *window = new shell::mdiDRMenu;
    window->holdSingleCopy(std::move(singleCopy));
    if (!window->Form_Load()) {
        delete window;
        return 1;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    return app.exec();
}
