#include "support/process_guard.h"
#include "workspace/workspace_hooks.h"

// The workspace's seams are process-wide: every test of this program starts with none set.
namespace {
const testsupport::ProcessReset workspaceHooksReset {[] {
    workspace::hooks() = workspace::WorkspaceHooks();
}};
} // namespace
