#pragma once

// The hospital-system components of the process: created once at start-up in a fixed order,
// given the shared connection, connected one after another, and released at shutdown.

#include <QString>

namespace core {
struct AppState;
}

namespace shell {

// Creates the login component into CurrentUser. False when its class cannot be created (the
// registry has then shown its box and asked the program to end).
bool createLoginComponent(core::AppState &state);

// Creates the other components, in their order, into their slots. False as soon as one class
// cannot be created (the program is then ending; nothing is released).
bool createComponents(core::AppState &state);

// Hands the shared connection and the code search's settings to the components that take them
// directly, and takes the claim-form checker when ShowCF4 is on.
void setUpConnections(core::AppState &state);

// Connects the components one after another; a step that answers false ends the chain. Returns
// the class name of the component whose step failed, or "" when all connected. The class
// library is initialised whatever the outcome.
QString connectComponents(core::AppState &state);

// The warning shown when the chain stopped at `className`.
QString connectionWarningText(const QString &className);

// The release at shutdown: the ward-activity lists are terminated first when the start-up had
// completed, then every slot goes in its fixed order (the login component, and so the shared
// connection, among them). The ICD-10 look-up stays until the process ends.
void releaseComponents(core::AppState &state);

} // namespace shell
