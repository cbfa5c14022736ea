#pragma once

#include "platform/widgets/window_model.h"

#include <QObject>

class QWidget;

namespace components {

// The busy state of a window while an access code is checked or stored. The hash is computed off
// the user-interface thread and the event loop keeps turning meanwhile, so the window repaints
// and timers run; for as long as this lives the hourglass shows and every click and close meant
// for the window is dropped: a second OK neither starts a second check nor reaches the window
// beneath once this one closes. Keys typed meanwhile are held for the window that comes next
// (widgets::holdKeysWhileBusy): a second Enter first is dropped, and all of them are when this
// window stays open. Other windows (a message box a timer opens
// meanwhile) work as usual.
class BusyCheck : public QObject
{
public:
    explicit BusyCheck(QWidget *window);
    ~BusyCheck() override;
    BusyCheck(const BusyCheck &) = delete;
    BusyCheck &operator=(const BusyCheck &) = delete;

    // True while a BusyCheck holds the window (a handler reached some other way returns at once).
    static bool holds(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const QWidget *m_window;
    widgets::HourglassCursor m_cursor;
};

} // namespace components
