#include "core/guarded_application.h"

#include "core/common_services.h"
#include "core/error_log.h"
#include "database/schema_upgrade.h"

#include <QWidget>

namespace core {

namespace {

bool &reporting()
{
    static bool open = false;
    return open;
}

// A class as the program names its windows: without namespace.
QString className(const QObject *object)
{
    const QString name = QString::fromLatin1(object->metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// "QPushButton Command1 in frmTransaction_UserValidation": enough for the log to find the
// handler, nothing of the data.
QString whereEscaped(QObject *receiver)
{
    if (!receiver)
        return QStringLiteral("the event loop");
    QString where = className(receiver);
    if (!receiver->objectName().isEmpty())
        where += QLatin1Char(' ') + receiver->objectName();
    if (auto *widget = qobject_cast<QWidget *>(receiver); widget && widget->window() != widget)
        where += QStringLiteral(" in ") + className(widget->window());
    return where;
}

void reportEscaped(const std::exception *error, QObject *receiver)
{
    const QString context = QStringLiteral("Unhandled error (%1)").arg(whereEscaped(receiver));
    if (reporting()) {
        writeErrorLog(
            context, error ? QString::fromUtf8(error->what()) : QStringLiteral("Unknown failure."));
        return;
    }
    reporting() = true;
    try {
        if (error)
            ShowError(*error, context);
        else
            ShowError(std::runtime_error("Unknown failure."), context);
    } catch (...) {
        // The box itself failed; the log line is all that is left.
    }
    reporting() = false;
}

} // namespace

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    database::setNoticeSink(
        [](const QString &context, const QString &text) { writeErrorLog(context, text); });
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

} // namespace core
