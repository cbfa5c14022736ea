#include "platform/widgets/held_admission.h"

#include <QObject>
#include <QWidget>

namespace widgets {

namespace {

const QString readerName = QStringLiteral("_orvanta_heldAdmission");

// A child of the window, so that the unload, which discards the window's children, takes it.
class AdmissionReader : public QObject
{
public:
    using QObject::QObject;
    std::function<std::optional<QString>()> read;
};

AdmissionReader *readerOf(const QWidget *window)
{
    // Only this file names a child so, so the cast is safe.
    return static_cast<AdmissionReader *>(
        window ? window->findChild<QObject *>(readerName, Qt::FindDirectChildrenOnly) : nullptr);
}

} // namespace

void holdsAdmission(QWidget *window, std::function<std::optional<QString>()> read)
{
    if (!window)
        return;
    AdmissionReader *reader = readerOf(window);
    if (!reader) {
        reader = new AdmissionReader(window);
        reader->setObjectName(readerName);
    }
    reader->read = std::move(read);
}

std::optional<QString> heldAdmission(const QWidget *window)
{
    const AdmissionReader *reader = readerOf(window);
    return reader && reader->read ? reader->read() : std::nullopt;
}

} // namespace widgets
