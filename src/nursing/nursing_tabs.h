#pragma once

namespace nursing {

// Places the nursing-record tabs in the workspace's pages (tabs 3 to 7) and fills its
// nursing-record hooks: the tab loaders and the controls its load step sets. main() calls it
// once, after the workspace's own hooks are installed.
void installNursingTabs();

} // namespace nursing
