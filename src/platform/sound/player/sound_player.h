#pragma once

// What the sound module ("orvanta-sound.so", built from this folder) offers the program, which
// loads it at its first sound (platform/sound/sound.cpp).

#include <QString>

namespace sound {

using PlayFunction = void(const QString &absoluteFile);
using StopFunction = void();

inline constexpr const char *playSymbol = "orvanta_sound_play";
inline constexpr const char *stopSymbol = "orvanta_sound_stop";

} // namespace sound
