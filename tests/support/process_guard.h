#pragma once

// Every test starts from the process as a fresh start of the program leaves it: the guard puts
// back every process-wide value (app state, window instances, seams, program folder, printer,
// connection, exit handler, server clock and host name) before and after each test, and points
// the error log, the configuration folder and the data folder into a temporary folder of the
// test, so no test writes to a person's own folders.

#include <QString>
#include <functional>

namespace testsupport {

// Resets every process-wide value now (the guard calls it around each test).
void resetProcessState();

// The temporary folder of the running test (empty outside a test).
QString testFolder();

// Adds the reset of process-wide values this library cannot reach (it links the shell and
// below, not every subsystem): a test program of a subsystem that keeps its own seams
// registers their reset once, before main(), through a ProcessReset at namespace scope in one
// of its own sources. The guard runs every registered reset with the others.
void addProcessReset(std::function<void()> reset);

struct ProcessReset
{
    explicit ProcessReset(std::function<void()> reset) { addProcessReset(std::move(reset)); }
};

// Registers the guard with GoogleTest; main() calls it once.
void installProcessGuard();

// An exception that reaches the application's backstop (an escape from a handler that does not
// run through core::guarded) fails the running test, or the test program when no test runs. A
// test of the backstop itself says so first; it then holds for the rest of that test.
void expectBackstop();

// Escapes that reached the backstop while no test ran, or in a test that did not expect them.
int unexpectedBackstops();

} // namespace testsupport
