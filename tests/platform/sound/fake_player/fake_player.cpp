// A player the sound tests can watch, built as the sound module ("orvanta-sound.so") in a folder
// of its own. It keeps each call, and answers as a media back end does: the file it was given
// plays a moment later, through the event loop, unless a stop or another file came first.
#include "platform/sound/player/sound_player.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>

namespace {

// Read by the tests through its properties: "calls" (each call, in order), "source" (the file
// last given) and "playing" (the file that plays; empty when none does).
QObject *player()
{
    static QPointer<QObject> made;
    if (!made) {
        made = new QObject(QCoreApplication::instance());
        made->setObjectName(QStringLiteral("watchedSoundPlayer"));
    }
    return made;
}

void keep(QObject *p, const QString &call)
{
    p->setProperty("calls", p->property("calls").toStringList() << call);
}

} // namespace

extern "C" Q_DECL_EXPORT void orvanta_sound_play(const QString &absoluteFile)
{
    QObject *p = player();
    keep(p, QStringLiteral("play ") + absoluteFile);
    p->setProperty("source", absoluteFile);
    p->setProperty("playing", QString()); // the sound that played is cut off at once
    QTimer::singleShot(0, p, [p, absoluteFile] {
        if (p->property("source").toString() == absoluteFile)
            p->setProperty("playing", absoluteFile);
    });
}

extern "C" Q_DECL_EXPORT void orvanta_sound_stop()
{
    QObject *p = player();
    keep(p, QStringLiteral("stop"));
    p->setProperty("source", QString());
    p->setProperty("playing", QString());
}
