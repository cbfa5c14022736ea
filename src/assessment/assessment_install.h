#pragma once

namespace assessment {

// Fills the workspace's showCashAssessment seam.
void installAssessmentHooks();

} // namespace assessment
