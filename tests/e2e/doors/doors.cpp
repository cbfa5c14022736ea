// The display lane's own build of the program opens two doors the station keeps shut: the main
// menu's walk-in "Assessment Entry" and the pharmacy menu's "Transcription Request Entry". Their
// windows are whole but nothing in the program shows their openers, so the lane reaches them
// through this build alone; the program itself is compiled from the same sources, unchanged.
#include "pharmacy/frmPharmacyRequest.h"
#include "shell/mdiDRMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>

namespace {

class DoorOpener : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        // The frame's load sets its entries after it first shows: the door is opened again
        // whenever a window of the program shows.
        if (auto *shown = qobject_cast<shell::mdiDRMenu *>(watched))
            frame = shown;
        if (frame) {
            if (QAction *walkIn = frame->entry(QStringLiteral("mnuAssessment"))) {
                walkIn->setVisible(true);
                frame->setEntryEnabled(QStringLiteral("mnuAssessment"), true);
            }
        }
        if (auto *menu = qobject_cast<pharmacy::frmPharmacyRequest *>(watched)) {
            if (QPushButton *notes = menu->cmdRequest[0]) {
                // It sits where "Request Entry" sits (it was never meant to show): in front.
                notes->show();
                notes->setEnabled(true);
                notes->raise();
            }
        }
        return false;
    }

private:
    QPointer<shell::mdiDRMenu> frame;
};

void openDoors()
{
    qApp->installEventFilter(new DoorOpener);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(openDoors)
