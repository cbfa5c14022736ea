#pragma once

// Waiting in tests: for the condition a test checks, never for a fixed time. A loaded machine
// (CI builds beside the tests) can take many times longer than an idle one to show a window or
// run a timer, so a wait that ends at a fixed time passes or fails with the machine's load.

#include <functional>

class QWidget;

namespace testsupport {

// Far beyond what a loaded machine needs; a test only waits this long when it fails.
constexpr int generousDeadlineMs = 60000;

// Runs the event loop until `done` holds, deferred deletes included; false when the deadline
// passed first, a modal loop opened on the way included. The answer is the test's to check: a
// wait whose failure is thrown away lets the test go on to a misleading message.
[[nodiscard]] bool waitUntil(const std::function<bool()> &done,
                             int deadlineMs = generousDeadlineMs);

// Runs the work the program has queued until none is left, and fails the test (false) when work
// is still coming at the deadline:
// - posted events (layouts, activations, queued calls), each link of a chain of them however
//   long, and the deletes queued by deleteLater(), which no event loop of a test would run;
// - every timer of the main thread of under a second, whoever owns it (a window's child, a
//   parentless member QTimer, a static QTimer::singleShot, a button's press), until it fires.
//   A timer of 20 ms or more that its own tick leaves armed goes on for ever (a blink, a
//   looping animation) and is not waited for after that tick; a timer of a second or more paces
//   what a person sees (a balloon's time, a poll) and is left to a test that waits for it by name.
// The queue is known empty when a probe posted behind it comes back with nothing else delivered
// on the way. A modal loop that the work opens does not keep it past its deadline.
bool settle(int deadlineMs = generousDeadlineMs);

// Follows every QObject the main thread makes, so that settle() finds timers that hang under
// no window. The test program's main() calls it before the application object is made.
void followObjects();

// The window is in front (active) / drawn by the platform (exposed), within the deadline.
[[nodiscard]] bool waitForWindowActive(QWidget *window);
[[nodiscard]] bool waitForWindowExposed(QWidget *window);

} // namespace testsupport
