// The display lane's own build of the program opens two doors the station keeps shut: the main
// menu's walk-in "Assessment Entry" and the Pharmacy Menu's "Transcription Request Entry". Their
// windows are whole but nothing in the program shows their openers, so the lane reaches them
// through this build alone; the program itself is compiled from the same sources, unchanged.
#include "pharmacy/frmPharmacyRequest.h"
#include "shell/mdiDRMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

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
        if (auto *menu = qobject_cast<pharmacy::frmPharmacyRequest *>(watched))
            openNotes(*menu);
        return false;
    }

private:
    // The notes button was drawn where "Request Entry" sits (it was never meant to show): it
    // takes a row of its own under the menu's last button, the menu grown by that row, so
    // neither button covers the other. The notes are the pharmacy's: on the Supplies Menu the
    // button opens nothing, so it stays shut there.
    static void openNotes(pharmacy::frmPharmacyRequest &menu)
    {
        QPushButton *notes = menu.cmdRequest[0];
        if (!notes || !notes->isHidden() || !menu.pharmacyMode())
            return; // opened already since the menu loaded, or the supplies' menu
        int lowest = 0;
        for (QPushButton *button : menu.cmdRequest)
            if (button && button != notes && !button->isHidden())
                lowest = std::max(lowest, button->y());
        // The step between two buttons of the menu ("Request Entry" and the one under it).
        const int step = menu.cmdRequest[3]->y() - menu.cmdRequest[1]->y();
        notes->move(notes->x(), lowest + step);
        const int height = menu.height() + step;
        if (menu.minimumHeight() == menu.maximumHeight())
            menu.setFixedHeight(height);
        else
            menu.resize(menu.width(), height);
        notes->show();
        notes->setEnabled(true);
    }

    QPointer<shell::mdiDRMenu> frame;
};

void openDoors()
{
    qApp->installEventFilter(new DoorOpener);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(openDoors)
