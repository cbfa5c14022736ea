#pragma once

// Waiting in tests: for the condition a test checks, never for a fixed time. A loaded machine
// (CI builds beside the tests) can take many times longer than an idle one to show a window or
// run a timer, so a wait that ends at a fixed time passes or fails with the machine's load.

#include <functional>

class QWidget;

namespace testsupport {

// Far beyond what a loaded machine needs; a test only waits this long when it fails.
constexpr int generousDeadlineMs = 60000;

// Runs the event loop until `done` holds; false when the deadline passed first.
bool waitUntil(const std::function<bool()> &done, int deadlineMs = generousDeadlineMs);

// Runs the work the windows have queued until none is left: posted events (layouts,
// activations, zero timers), each link of a chain of them however long, and the timers due at
// once (a window's one-shot load after it shows, a static QTimer::singleShot, a view's delayed
// layout) until they have run. The queue is known empty when a probe posted behind it comes
// back with nothing else delivered on the way. Repeating timers (blinks, clocks) go on. False,
// and a failure of the test, when work is still coming at the deadline.
bool settle(int deadlineMs = generousDeadlineMs);

// The window is in front (active) / drawn by the platform (exposed), within the deadline.
bool waitForWindowActive(QWidget *window);
bool waitForWindowExposed(QWidget *window);

} // namespace testsupport
