#pragma once

namespace assessment {

// Fills the seams of the assessment windows (the workspace's and the main window's).
void installAssessmentHooks();

} // namespace assessment
