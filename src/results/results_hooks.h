#pragma once

#include <QPointer>

namespace results {

class RadiologyResultsTab;
class LabResultsTab;
class HeartStationTab;
class ResultListTab;

// Fills the workspace's result pages (X-ray, ultrasound, CT, laboratory, heart station,
// rehabilitation, nuclear, pulmonary, neurology), their loaders, the pulmonary layout and
// the sub-tab switch; the shell's verified-results, release-list and inquiry windows; and the
// laboratory result viewer's presentation. Called once from main().
void installResultHooks();

// The result pages of the loaded workspace (null while it is not loaded).
RadiologyResultsTab *radiologyTab(int kind);
LabResultsTab *labTab();
HeartStationTab *heartStationTab();
ResultListTab *resultListTab(int subTab); // 5 to 8

} // namespace results
