#include "platform/sound/player/sound_player.h"
#include "platform/sound/sound.h"
#include "support/build_paths.h"
#include "support/waiting.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

const QString alertFile = testsupport::sourcePath("/assets/alarm-sound-37886.mp3");

// The program's calls play through a player the tests can watch; the module built beside the
// program is loaded by its own tests.
class SoundEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { sound::setModuleFolder(QStringLiteral(WATCHED_PLAYER_FOLDER)); }
};
const auto *const environment = ::testing::AddGlobalTestEnvironment(new SoundEnvironment);

QString realModule()
{
    return testsupport::programDir() + QStringLiteral("/orvanta-sound.so");
}

// A plain PCM wave file of silence, long enough that waiting for its end would show.
QString writeSilence(const QTemporaryDir &dir, int seconds)
{
    const quint32 rate = 8000;
    const quint32 data = rate * seconds;
    QByteArray wav;
    auto u32 = [&wav](quint32 v) {
        wav.append(reinterpret_cast<const char *>(&v), 4);
    };
    auto u16 = [&wav](quint16 v) {
        wav.append(reinterpret_cast<const char *>(&v), 2);
    };
    wav.append("RIFF");
    u32(36 + data);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate); // bytes per second
    u16(1);
    u16(8);
    wav.append("data");
    u32(data);
    wav.append(QByteArray(int(data), char(0x80)));
    QFile file(dir.filePath(QStringLiteral("silence.wav")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wav);
    return file.fileName();
}

// The real module's player, when it made one (it makes none without an audio output device).
// Read through its properties: the tests link no media library.
QObject *mediaPlayer()
{
    for (QObject *child : QCoreApplication::instance()->children())
        if (child->inherits("QMediaPlayer"))
            return child;
    return nullptr;
}

// The media back end has answered for `file`: loaded it, or found it invalid (its error comes
// with that answer).
bool backEndAnswered(const QString &file)
{
    constexpr int loadingMedia = 1; // QMediaPlayer::LoadingMedia
    const QObject *player = mediaPlayer();
    const QUrl played = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    return player->property("source").toUrl() != played
        || player->property("mediaStatus").toInt() != loadingMedia;
}

QObject *watchedPlayer()
{
    return QCoreApplication::instance()->findChild<QObject *>(QStringLiteral("watchedSoundPlayer"),
                                                              Qt::FindDirectChildrenOnly);
}

QStringList playerCalls()
{
    const QObject *player = watchedPlayer();
    return player ? player->property("calls").toStringList() : QStringList();
}

QString playing()
{
    const QObject *player = watchedPlayer();
    return player ? player->property("playing").toString() : QString();
}

// What the program asks to play reaches the player as a whole path, a sound still playing is
// cut off by the next, and a stop ends it; what is no file never reaches the player.
TEST(Sound, AFileReachesThePlayerWholeAndTheNextOrAStopCutsItOff)
{
    QTemporaryDir dir;
    const QString silence = writeSilence(dir, 1);
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    sound::play(QStringLiteral("silence.wav")); // relative to the working folder
    ASSERT_TRUE(QDir::setCurrent(current));
    ASSERT_TRUE(testsupport::waitUntil([&] { return playing() == silence; }))
        << playing().toStdString();

    for (const QString &none :
         {dir.filePath(QStringLiteral("absent.mp3")), dir.path(), QString()}) {
        const QStringList before = playerCalls();
        sound::play(none);
        testsupport::settle();
        EXPECT_EQ(playerCalls(), before) << none.toStdString();
        EXPECT_EQ(playing(), silence) << "a call with no file leaves the sound playing";
    }

    sound::play(alertFile);
    ASSERT_TRUE(testsupport::waitUntil([] { return playing() == alertFile; }))
        << playing().toStdString();
    sound::stopAll();
    EXPECT_TRUE(testsupport::waitUntil([] { return playing().isEmpty(); }));
    EXPECT_EQ(playerCalls().mid(playerCalls().size() - 2),
              QStringList({QStringLiteral("play ") + alertFile, QStringLiteral("stop")}));
}

// The module's whole promise is "returns at once, never fails": every kind of file, good or bad,
// comes back well before a sound of that length could have played. Where the machine has an
// audio output, its player's late answer arrives while the test still runs; where it has none,
// the module makes no player and only the return is checked.
TEST(Sound, TheRealPlayerReturnsAtOnceForAnyFile)
{
    QLibrary module(realModule());
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    auto *play = reinterpret_cast<sound::PlayFunction *>(module.resolve(sound::playSymbol));
    auto *stop = reinterpret_cast<sound::StopFunction *>(module.resolve(sound::stopSymbol));
    ASSERT_TRUE(play && stop);
    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("junk.mp3")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const QString silence = writeSilence(dir, 10);

    for (int round = 0; round < 2; ++round) { // the second time, each cuts the one before off
        for (const QString &file : {alertFile, silence, junk.fileName()}) {
            QElapsedTimer clock;
            clock.start();
            play(QFileInfo(file).absoluteFilePath());
            // Far below the ten seconds of the silent file: the call did not wait for the sound.
            EXPECT_LT(clock.elapsed(), 5000) << file.toStdString();
            if (mediaPlayer()) {
                EXPECT_TRUE(testsupport::waitUntil([&file] { return backEndAnswered(file); }))
                    << file.toStdString();
            }
        }
    }
    stop();
    stop();
    if (mediaPlayer()) {
        EXPECT_TRUE(testsupport::waitUntil([] {
            constexpr int stoppedState = 0; // QMediaPlayer::StoppedState
            return mediaPlayer()->property("playbackState").toInt() == stoppedState;
        }));
    }
}

TEST(Sound, TheModuleBesideTheProgramOffersPlayAndStop)
{
    QLibrary module(realModule());
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    EXPECT_NE(module.resolve(sound::playSymbol), nullptr);
    EXPECT_NE(module.resolve(sound::stopSymbol), nullptr);
}

TEST(Sound, AlertFileIsAnMp3)
{
    QFile file(alertFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("ID3"));
    // The tag's size is four 7-bit bytes; the first MPEG audio frame follows it.
    const int tag = 10
        + ((bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7
           | (bytes[9] & 0x7f));
    ASSERT_LT(tag + 1, bytes.size());
    EXPECT_EQ(quint8(bytes[tag]), 0xff);
    EXPECT_EQ(quint8(bytes[tag + 1]) & 0xe0, 0xe0); // frame sync
    EXPECT_EQ(quint8(bytes[tag + 1]) & 0x06, 0x02); // layer III
}

} // namespace
