#pragma once

// Every test starts from the process as a fresh start of the program leaves it: the guard puts
// back every process-wide value (app state, window instances, seams, program folder, printer,
// connection, exit handler, server clock and host name) before and after each test, and points
// the error log, the configuration folder and the data folder into a temporary folder of the
// test, so no test writes to a person's own folders.

#include <QString>

namespace testsupport {

// Resets every process-wide value now (the guard calls it around each test).
void resetProcessState();

// The temporary folder of the running test (empty outside a test).
QString testFolder();

// Registers the guard with GoogleTest; main() calls it once.
void installProcessGuard();

} // namespace testsupport
