#pragma once

// The tests of the shared services run over a fresh, empty embedded database as the program's
// connection; the process guard gives each its own error log.

#include "core/app_state.h"
#include "core/error_log.h"
#include "database/fixture.h"
#include "platform/widgets/msgbox.h"
#include "support/test_bases.h"

#include <gtest/gtest.h>

using CoreStateTest = testsupport::DatabaseTest;

// The same state for the tests of the checks and look-ups that answer message boxes: a box the
// test did not script fails it.
class ScriptedCoreTest : public testsupport::WindowTest
{
protected:
    database::Fixture &fx = fixture;
};
