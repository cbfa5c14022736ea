// Linked into a copy of the program for the start-up benchmark: reports when the sign-in dialog
// shows, signs in with the user and access code the benchmark gives (ORVANTA_BENCH_USER,
// ORVANTA_BENCH_CODE), reports when the dialog has closed and when the patient list holds its
// rows, then ends the program. The program itself is compiled from the same sources, unchanged.
#include "bench/startup/startup_clock.h"
#include "components/login_dialog.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/window_model.h"
#include "shell/frmSearch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

class StartupProbe : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *login = qobject_cast<components::frmLogin *>(watched);
        if (!login)
            return false;
        if (event->type() == QEvent::Show && !m_signedIn) {
            startupbench::report("signin-shown");
            QPointer<components::frmLogin> dialog(login);
            QTimer::singleShot(0, this, [dialog] {
                if (!dialog)
                    return;
                dialog->txtUserID->setText(qEnvironmentVariable("ORVANTA_BENCH_USER"));
                dialog->txtPassword->setText(qEnvironmentVariable("ORVANTA_BENCH_CODE"));
                dialog->cmdOK->click();
            });
        } else if (event->type() == QEvent::Hide && !m_signedIn) {
            m_signedIn = true;
            startupbench::report("signed-in");
            watchList();
        }
        return false;
    }

private:
    // Looks at every turn of the event loop until the patient list holds rows.
    void watchList()
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [timer] {
            auto *list = qobject_cast<shell::frmSearch *>(
                widgets::windows::find(QStringLiteral("frmSearch")));
            if (!list || !list->isVisible() || !list->mshflexList || list->mshflexList->rows() < 2)
                return;
            timer->stop();
            startupbench::report("list-filled");
            QCoreApplication::exit(0);
        });
        timer->start(0);
    }

    bool m_signedIn = false;
};

void installProbe()
{
    qApp->installEventFilter(new StartupProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
