#pragma once

// For test programs only (header-only, so the library does not link GoogleTest): makes an
// unexpected message box or dialog fail the running test with its text.

#include "platform/widgets/script_failure.h"

#include <gtest/gtest.h>

namespace widgets {

inline void installGTestScriptFailureHandler()
{
    setScriptFailureHandler([](const QString &message) { ADD_FAILURE() << message.toStdString(); });
}

} // namespace widgets
