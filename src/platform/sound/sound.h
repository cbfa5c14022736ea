#pragma once

#include <QString>

namespace sound {

// Starts playing a sound file and returns at once; a sound still playing is cut off, as the
// desktop's asynchronous play call does. Nothing is reported: a missing file, no audio device
// or no decoder for the file leaves the program silent, never in error.
void play(const QString &file);

// Ends the sound that plays, if any.
void stopAll();

} // namespace sound
