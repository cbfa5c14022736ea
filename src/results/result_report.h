#pragma once

#include <QString>
#include <functional>

namespace results {

// Shows the report just opened (core::OpenReport) in a modeless viewer without group tree. Its
// print button follows right "16" of the signed-in user, read now, so no value another window
// left behind decides it; the viewers opened later are not held to the right.
void showResultViewer(const QString &caption);

// What a result tab's View says for a result that has no form to print.
extern const QString noPrintableForm;

// Every result tab's View: `print` shows the result's form and answers whether the result has
// one. One without says so: a press that shows nothing would look like a lost click. A failure
// leaves here for the tab to report as it does. Answers what `print` answered.
bool viewResult(const std::function<bool()> &print);

} // namespace results
