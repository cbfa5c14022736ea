#include "platform/sound/sound.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>

namespace sound {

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

bool canPlay(const QString &file)
{
    if (!QCoreApplication::instance() || !QFileInfo(file).isFile())
        return false;
    // Without an output device there is nothing to play on; skip the media back end entirely.
    return !QMediaDevices::defaultAudioOutput().isNull();
}

} // namespace

void play(const QString &file)
{
    if (!canPlay(file))
        return;
    QMediaPlayer *p = player();
    p->stop();
    p->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    p->play();
}

void stopAll()
{
    if (QMediaPlayer *p = existingPlayer())
        p->stop();
}

} // namespace sound
