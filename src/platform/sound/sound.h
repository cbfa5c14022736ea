#pragma once

#include <QString>

namespace sound {

// Starts playing a sound file and returns at once; a sound still playing is cut off, as the
// desktop's asynchronous play call does. Nothing is reported: a missing file, no audio device
// or no decoder for the file leaves the program silent, never in error.
void play(const QString &file);

// Ends the sound that plays, if any.
void stopAll();

// The player and its media libraries are a module beside the program ("orvanta-sound.so"),
// loaded at the first sound: loading them with the program was a tenth of its start. It is
// looked for only in the program's own folder, or in the folder given here (the tests' build);
// without it the program is silent.
void setModuleFolder(const QString &folder);

} // namespace sound
