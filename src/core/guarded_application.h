#pragma once

#include <QApplication>

namespace core {

// The program's application object, and the one guard for the whole program: an exception that a
// handler lets escape (a failed query behind a button, a timer, a paint) ends at this object's
// notify() as the common error box and an error-log line naming where it escaped; the window
// stays open with its data and the event loop goes on. A handler that has its own box for a
// failure (the Parts name them) still catches it itself. While the guard's box is open, a
// further escape is only logged, so a failing timer cannot pile boxes up.
//
// It also points the embedded database's notices (the copy written before an upgrade) at the
// error log. The program and the test programs both run on it.
class GuardedApplication : public QApplication
{
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);
    ~GuardedApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace core
