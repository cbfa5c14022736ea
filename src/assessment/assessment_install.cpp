/*
 * Stores the function that shows the cash assessment in the workspace's hooks.
 */
#include "assessment/assessment_install.h"

#include "assessment/frmCashAssessment.h"
#include "workspace/workspace_hooks.h"

namespace assessment {

void installAssessmentHooks()
{
    workspace::hooks().showCashAssessment = showCashAssessment;
}

} // namespace assessment
