#pragma once

// The admission of the patient a window works on, where it holds one of its own (the
// workspace's, a charge window's, Receivable Update's): the main menu's patient entries serve
// the window in front only when it holds the patient they would serve. A window says so as it
// loads, with a reader of its admission at the moment it is asked.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace widgets {

// `read` gives the window's admission: an empty text for a patient not chosen yet, nullopt for
// none at all (a window of the charge family without a patient, the walk-in assessments). Set
// again, it replaces the reader; it goes with the window's controls at the unload.
void holdsAdmission(QWidget *window, std::function<std::optional<QString>()> read);

// What the window's reader gives; nullopt for a window without one (a list, a report viewer).
std::optional<QString> heldAdmission(const QWidget *window);

} // namespace widgets
