#include "support/window_manager.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace testsupport {

namespace {

bool takesNoKeyboard(const QWidget *window)
{
    return window->testAttribute(Qt::WA_ShowWithoutActivating)
        || window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

class FrontKeeper : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::WindowActivate || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow())
            return false;
        if (!takesNoKeyboard(window)) {
            m_front = window;
            return false;
        }
        // Queued, as the platform's own activation came: a wait for the queued work sees it.
        QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(window)] {
            if (shown && QApplication::activeWindow() == shown && m_front && m_front->isVisible())
                QApplication::setActiveWindow(m_front);
        });
        return false;
    }

private:
    QPointer<QWidget> m_front;
};

} // namespace

void keepWindowsShownWithoutActivatingBehind()
{
    // Goes with the application object; a later one gets a keeper of its own.
    static QPointer<FrontKeeper> keeper;
    if (keeper)
        return;
    keeper = new FrontKeeper;
    keeper->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(keeper);
}

} // namespace testsupport
