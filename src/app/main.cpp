// The delivery-room station program. The main window's load is the whole start-up: the single
// copy check, the sign-in (which offers the first user's creation on an empty data folder), the
// settings, the components and the alert timers.
#include "shell/frmSearch.h"
#include "shell/mdiDRMenu.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvanta-dr"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationVersion(shell::mdiDRMenu::versionText());

    // The windows of the patient list and its menus.
    shell::installPatientListHooks();

    auto *window = new shell::mdiDRMenu;
    if (!window->Form_Load()) {
        delete window;
        return 1;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    return app.exec();
}
