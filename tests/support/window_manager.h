#pragma once

namespace testsupport {

// The offscreen platform brings every window it shows to the front, where a window manager
// leaves a window that asks to show without taking the keyboard (the assistant and his balloon,
// shown by a poll at any moment) behind the one the person types in. Installed once by the test
// programs' main(): such a window, made active, gives the front back to the window that had it.
void keepWindowsShownWithoutActivatingBehind();

} // namespace testsupport
