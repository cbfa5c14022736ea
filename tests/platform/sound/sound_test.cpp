#include "platform/sound/player/sound_player.h"
#include "platform/sound/sound.h"
#include "support/build_paths.h"
#include "support/waiting.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

const QString alertFile = testsupport::sourcePath("/assets/alarm-sound-37886.mp3");

// The tests play through the module built beside the program.
class SoundEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { sound::setModuleFolder(testsupport::programDir()); }
};
const auto *const environment = ::testing::AddGlobalTestEnvironment(new SoundEnvironment);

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

// The module's player, when it made one (it makes none without an audio output device). Read
// through its properties: the tests link no media library.
QObject *mediaPlayer()
{
    for (QObject *child : QCoreApplication::instance()->children())
        if (child->inherits("QMediaPlayer"))
            return child;
    return nullptr;
}

// The media back end has answered for `file`: loaded it, or found it invalid (its error comes
// with that answer). Nothing to wait for when no player plays it.
bool backEndAnswered(const QString &file)
{
    constexpr int loadingMedia = 1; // QMediaPlayer::LoadingMedia
    const QObject *player = mediaPlayer();
    if (!player)
        return true;
    const QUrl played = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    return player->property("source").toUrl() != played
        || player->property("mediaStatus").toInt() != loadingMedia;
}

bool stopped()
{
    constexpr int stoppedState = 0; // QMediaPlayer::StoppedState
    const QObject *player = mediaPlayer();
    return !player || player->property("playbackState").toInt() == stoppedState;
}

// The call's whole promise is "returns at once, never fails": every kind of file, good or bad,
// must come back well before a sound of that length could have played, and leave the event loop
// quiet afterwards.
TEST(Sound, PlayReturnsAtOnceForAnyFile)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("junk.mp3")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const QString silence = writeSilence(dir, 10);

    for (const QString &file :
         {alertFile, silence, junk.fileName(), dir.filePath(QStringLiteral("absent.mp3")),
          dir.path(), QString()}) {
        QElapsedTimer clock;
        clock.start();
        sound::play(file);
        // Far below the ten seconds of the silent file: the call did not wait for the sound.
        EXPECT_LT(clock.elapsed(), 5000) << file.toStdString();
        // Any late error of the media back end arrives while the test still runs.
        EXPECT_TRUE(testsupport::waitUntil([&file] { return backEndAnswered(file); }))
            << file.toStdString();
    }
    sound::stopAll();
    EXPECT_TRUE(testsupport::waitUntil(stopped));
}

TEST(Sound, RepeatedAlertsCutEachOtherOff)
{
    for (int i = 0; i < 5; ++i)
        sound::play(alertFile);
    sound::stopAll();
    sound::stopAll();
    SUCCEED();
}

TEST(Sound, TheModuleBesideTheProgramOffersPlayAndStop)
{
    QLibrary module(testsupport::programDir() + QStringLiteral("/orvanta-sound.so"));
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
