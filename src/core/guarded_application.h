#pragma once

#include <QApplication>

namespace core {

// The program's application object and the backstop behind core::guarded (core/guarded.h). Every
// handler that can fail runs through that guard; an exception that still escapes a handler ends
// here, at notify(), as the same common error box and error-log line, the window staying open
// and the event loop going on. Qt does not promise to keep calling notify() for this, so an
// escape is a fault: it is counted, and said on the console and in the log ("Backstop") so it
// can be found and routed. The test programs fail a test that lets one through.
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

    // How many exceptions have reached the backstop since the program started.
    static int backstopCount();
};

} // namespace core
