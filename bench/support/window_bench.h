#pragma once

// The main() of a benchmark program that times windows: a QApplication on the offscreen platform
// (unless one is chosen), `prepare` run once outside the timings (building the data, printing
// what is measured), the comparison, and the window instances gone while Qt is still alive.

#include "bench/support/interleaved_ratio.h"

#include <functional>

namespace benchsupport {

// `report` prints lines of the program's own before the ratio line (see run()).
int runWithWindows(int &argc, char **argv, const std::function<void()> &prepare,
                   const Comparison &comparison,
                   const std::function<void(const Times &)> &report = {});

// Lets the windows paint what the set-up filled in, as the user saw it before pressing a button:
// a repaint still pending would otherwise fall into the next timed event loop (the save's first
// dialog) and be timed with it.
void shownAsFilled();

} // namespace benchsupport
