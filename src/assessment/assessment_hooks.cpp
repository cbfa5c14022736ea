/*
 * Connects the assessment windows to their callers by storing their show functions in the
 * workspace's and shell's hooks, so neither needs to include this subsystem's windows.
 */
#include "assessment/assessment_hooks.h"

#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmAssessmentEntry.h"
#include "assessment/frmCashAssessment.h"
#include "shell/shell_hooks.h"
#include "workspace/workspace_hooks.h"

namespace assessment {

void installAssessmentHooks()
{
    workspace::hooks().showCashAssessment = showCashAssessment;
    workspace::hooks().showAssessmentClinical = showAssessmentClinical;
    shell::hooks().showAssessmentEntry = showAssessmentEntry;
}

} // namespace assessment
