#include "core/guarded_application.h"

#include "core/error_log.h"
#include "core/guarded.h"
#include "database/schema_upgrade.h"
#include "platform/widgets/type_ahead.h"

#include <QtGlobal>
#include <atomic>

namespace core {

namespace {

std::atomic<int> &escapes()
{
    static std::atomic<int> count {0};
    return count;
}

// An escape is a handler that should have run through core::guarded: said on the console and in
// the log besides the box, so it is found and routed.
void reportEscaped(const std::exception *error, QObject *receiver)
{
    ++escapes();
    const QString what = receiver ? QString::fromLatin1(receiver->metaObject()->className())
                                  : QStringLiteral("the event loop");
    qCritical("An exception left a handler of %s and reached the application's backstop; "
              "the handler must run through core::guarded.",
              qPrintable(what));
    writeErrorLog(QStringLiteral("Backstop"),
                  QStringLiteral("An exception left a handler of %1.").arg(what));
    reportHandlerFailure(error, receiver);
}

} // namespace

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    database::setNoticeSink(
        [](const QString &context, const QString &text) { writeErrorLog(context, text); });
    // Keys a clerk types ahead of a closing box reach the window that comes next.
    widgets::keepTypedAhead();
}

GuardedApplication::~GuardedApplication()
{
    database::setNoticeSink({});
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportEscaped(&error, receiver);
    } catch (...) {
        reportEscaped(nullptr, receiver);
    }
    return false;
}

int GuardedApplication::backstopCount()
{
    return escapes().load();
}

} // namespace core
