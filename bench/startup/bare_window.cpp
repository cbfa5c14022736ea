// The baseline of the start-up benchmark: a Qt Widgets program that shows one window and ends.
#include "bench/startup/startup_clock.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class Window : public QWidget
{
protected:
    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Show) {
            startupbench::report("shown");
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return handled;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Window window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
