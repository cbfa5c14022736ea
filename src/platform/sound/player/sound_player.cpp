// The sound module: the program's one media player. Built as a module of its own so that the
// media libraries load at the first sound, not with the program.
#include "platform/sound/player/sound_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>

namespace {

// One player for the whole program, made on first use and owned by the application object so
// it goes before the multimedia back end does.
QPointer<QMediaPlayer> &existingPlayer()
{
    static QPointer<QMediaPlayer> player;
    return player;
}

QMediaPlayer *player()
{
    QPointer<QMediaPlayer> &p = existingPlayer();
    if (!p) {
        p = new QMediaPlayer(QCoreApplication::instance());
        // Errors (no codec, unreadable file, device gone) are left unread: the call is silent.
        p->setAudioOutput(new QAudioOutput(p));
    }
    return p;
}

} // namespace

extern "C" Q_DECL_EXPORT void orvanta_sound_play(const QString &absoluteFile)
{
    // Without an output device there is nothing to play on; skip the media back end entirely.
    if (QMediaDevices::defaultAudioOutput().isNull())
        return;
    QMediaPlayer *p = player();
    p->stop();
    p->setSource(QUrl::fromLocalFile(absoluteFile));
    p->play();
}

extern "C" Q_DECL_EXPORT void orvanta_sound_stop()
{
    if (QMediaPlayer *p = existingPlayer())
        p->stop();
}
