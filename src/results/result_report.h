#pragma once

#include <QString>

namespace results {

// Shows the report just opened (core::OpenReport) in a modeless viewer without group tree. Its
// print button follows right "16" of the signed-in user, read now, so no value another window
// left behind decides it; the viewers opened later are not held to the right.
void showResultViewer(const QString &caption);

} // namespace results
