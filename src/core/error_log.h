#pragma once

// The program's error log (components/error_log.h), for the subsystems: every failure a box
// shows, and what the user is not shown, goes there without any value.

#include "components/error_log.h"

namespace core {

using components::errorLogPath;
using components::failureBox;
using components::logFailure;
using components::setErrorLogPath;
using components::writeErrorLog;

} // namespace core
