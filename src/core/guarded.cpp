#include "core/guarded.h"

#include "core/common_services.h"
#include "core/error_log.h"

#include <QWidget>
#include <stdexcept>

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
QString whereFailed(const QObject *where)
{
    if (!where)
        return QStringLiteral("a handler");
    QString text = className(where);
    if (!where->objectName().isEmpty())
        text += QLatin1Char(' ') + where->objectName();
    if (auto *widget = qobject_cast<const QWidget *>(where); widget && widget->window() != widget)
        text += QStringLiteral(" in ") + className(widget->window());
    return text;
}

} // namespace

void reportHandlerFailure(const std::exception *error, const QObject *where) noexcept
{
    try {
        const QString context = QStringLiteral("Unhandled error (%1)").arg(whereFailed(where));
        if (reporting()) {
            writeErrorLog(context,
                          error ? QString::fromUtf8(error->what())
                                : QStringLiteral("Unknown failure."));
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
    } catch (...) {
        // Not even the log could be written: nothing is left to tell.
    }
}

} // namespace core
