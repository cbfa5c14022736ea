/*
 * Keeps a reader function attached to the window under a fixed name and calls it at each query, so
 * the answer is worked out afresh.
 */
#include "platform/widgets/held_admission.h"

#include "platform/widgets/window_attachment.h"

namespace widgets {

namespace {

const QString readerName = QStringLiteral("_orvanta_heldAdmission");

class AdmissionReader : public QObject
{
public:
    using QObject::QObject;
    std::function<std::optional<QString>()> read;
};

} // namespace

void holdsAdmission(QWidget *window, std::function<std::optional<QString>()> read)
{
    if (window)
        attachTo<AdmissionReader>(*window, readerName).read = std::move(read);
}

std::optional<QString> heldAdmission(const QWidget *window)
{
    const auto *reader = attachmentOf<AdmissionReader>(window, readerName);
    // An empty function gives nullopt too; calling it would throw std::bad_function_call.
    return reader && reader->read ? reader->read() : std::nullopt;
}

} // namespace widgets
