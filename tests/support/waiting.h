#pragma once

// Waiting in tests: for the condition a test checks, never for a fixed time. A loaded machine
// (CI builds beside the tests) can take many times longer than an idle one to show a window or
// run a timer, so a wait that ends at a fixed time passes or fails with the machine's load.

#include <functional>

namespace testsupport {

// Far beyond what a loaded machine needs; a test only waits this long when it fails.
constexpr int generousDeadlineMs = 60000;

// Runs the event loop until `done` holds; false when the deadline passed first.
bool waitUntil(const std::function<bool()> &done, int deadlineMs = generousDeadlineMs);

// Runs the work the windows have queued: posted events (layouts, activations, zero timers),
// through several passes of the event loop rather than for a time, so each link of a chain of
// queued work runs however slow the machine is, and the timers due at once (a window's
// one-shot load after it shows) until they have run. Repeating timers (blinks, clocks) go on.
void settle();

} // namespace testsupport
