// Usage: second_application
// Makes two application objects, one after the other, each with the keeper of typed-ahead keys,
// and types a key for a closed window in each: prints "kept" when it reached the window that
// came next, "lost" when not. Exits 0 when both were kept.
#include "platform/widgets/type_ahead.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <functional>

Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers modifiers, const QString &text,
                                    bool autorep, ushort count);

namespace {

bool waitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

bool keyReachesTheNextWindow(int &argc, char **argv)
{
    QApplication app(argc, argv);
    widgets::keepTypedAhead();
    QWidget closed;
    closed.show();
    if (!waitFor([&] { return closed.windowHandle() && closed.windowHandle()->isExposed(); }))
        return false;
    closed.hide();
    QWidget next;
    auto *entry = new QLineEdit(&next);
    (new QVBoxLayout(&next))->addWidget(entry);
    next.show();
    next.activateWindow();
    entry->setFocus();
    if (!waitFor([&] { return QApplication::activeWindow() == &next; }))
        return false;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        qt_handleKeyEvent(closed.windowHandle(), type, Qt::Key_M, Qt::ShiftModifier,
                          QStringLiteral("M"), false, 1);
    return waitFor([&] { return entry->text() == QLatin1String("M"); });
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int lost = 0;
    for (int round = 0; round < 2; ++round) {
        const bool kept = keyReachesTheNextWindow(argc, argv);
        std::puts(kept ? "kept" : "lost");
        lost += kept ? 0 : 1;
    }
    std::fflush(stdout);
    return lost == 0 ? 0 : 1;
}
