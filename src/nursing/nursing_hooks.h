#pragma once

namespace nursing {

// Fills every workspace seam the nursing records serve: the record tabs, then Change Diet and
// Precautions. main() calls it once, after the workspace's own hooks are installed.
void installNursingHooks();

// Places the nursing-record tabs in the workspace's pages (tabs 3 to 7) and fills its
// nursing-record hooks: the tab loaders and the controls its load step sets.
void installNursingTabs();

// Fills the workspace's Change Diet and Precautions seams.
void installDietAndPrecautions();

} // namespace nursing
