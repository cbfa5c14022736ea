#include "platform/sound/sound.h"

#include "platform/sound/player/sound_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace sound {

namespace {

struct Module
{
    PlayFunction *play = nullptr;
    StopFunction *stop = nullptr;
};

QString &moduleFolder()
{
    static QString folder;
    return folder;
}

// Loaded once and kept: the player it makes lives until the application object goes.
const Module &module()
{
    static Module loaded = [] {
        const QString folder
            = moduleFolder().isEmpty() ? QCoreApplication::applicationDirPath() : moduleFolder();
        // A full path: never a library found through the search path.
        QLibrary library(QDir(folder).absoluteFilePath(QStringLiteral("orvanta-sound.so")));
        Module m;
        if (!library.load())
            return m;
        m.play = reinterpret_cast<PlayFunction *>(library.resolve(playSymbol));
        m.stop = reinterpret_cast<StopFunction *>(library.resolve(stopSymbol));
        if (!m.play || !m.stop)
            m = {};
        return m;
    }();
    return loaded;
}

bool loadedOnce = false;

} // namespace

void play(const QString &file)
{
    if (!QCoreApplication::instance() || !QFileInfo(file).isFile())
        return;
    loadedOnce = true;
    if (const Module &m = module(); m.play)
        m.play(QFileInfo(file).absoluteFilePath());
}

void stopAll()
{
    // Nothing plays before the first sound: the module is not loaded for a stop.
    if (!loadedOnce)
        return;
    if (const Module &m = module(); m.stop)
        m.stop();
}

void setModuleFolder(const QString &folder)
{
    moduleFolder() = folder;
}

} // namespace sound
