#pragma once

namespace core {

struct AppState;

// Loads the hospital settings, the nursing settings and the station setup switches, in that
// order, into the process-wide state, at start-up and whenever a main entry window opens. Each of
// the three is read under its own guard: a missing or Null column is skipped, and a failing query
// keeps that part's previous values (a database outage must not switch any check off). The
// first failure of a load is shown in the common error box; every failure goes to the error log.
void LoadSettings();
void LoadSettings(AppState &state);

} // namespace core
