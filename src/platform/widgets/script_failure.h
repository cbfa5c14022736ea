#pragma once

// Where the scripted message boxes and dialogs report a failure (an unexpected box or dialog, a
// dialog its handler left open). The library knows no test framework: the test side installs a
// handler (see script_failure_gtest.h); without one a failure is written to the log.

#include <QString>
#include <functional>

namespace widgets {

using ScriptFailureHandler = std::function<void(const QString &message)>;

// Installs the handler; an empty one restores logging. While a handler is installed every
// message box and modal dialog is scripted, so a box no script expects fails instead of waiting
// for a person.
void setScriptFailureHandler(ScriptFailureHandler handler);
bool hasScriptFailureHandler();
void reportScriptFailure(const QString &message);

} // namespace widgets
