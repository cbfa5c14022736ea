#pragma once

// What the nursing-record tabs share: the user validation as the saves ask for it, the
// workspace's Exit as the tabs run it, and the texts the saves send.

#include <QDateTime>
#include <QString>

class QWidget;

namespace workspace {
class frmFinal;
}

namespace nursing {

// The user validation, shown once: true when a user was validated (app().ValidatedUserID).
bool validateUser();

// The user validation, offered again while it is refused and the user answers Yes to
// "Unable to continue this transaction! " + line break + `question`; false on No.
bool validateUserUntil(const QString &question);

// The workspace's "&Back to Patient List", only while a patient is loaded in the header (the
// name box does not start with a blank).
void exitWorkspace(workspace::frmFinal &workspace);

// "mm/dd/yyyy hh:mm:ss AM/PM", the form in which the saves send a date and time.
QString stampText(const QDateTime &when);

// Free text as the notes store it: the apostrophe becomes the grave accent.
QString noteText(const QString &text);

// Moves the focus on from `from` as the Tab key does.
void focusNext(QWidget *from);

} // namespace nursing
