#pragma once

// The current patient: the one pair of hospital and admission number that the patient list's
// selection writes and every menu entry, inquiry, report and patient window reads, with the
// admission's room, dates and account (app().CurrentPatient). A selection fills every slot or,
// when the patient-search component cannot confirm the admission, clears them all.
//
// Windows that follow the selection (the main window's patient entries, the workspace) connect
// to changed(); nothing calls them directly.

#include <QObject>
#include <QString>

namespace core {

class CurrentPatientService : public QObject
{
    Q_OBJECT
public:
    // Makes the patient of one list row the current patient: validates the patient and the
    // admission (inpatient) or the outpatient visit through the patient-search component and
    // fills every slot. When the admission or visit is not found the box "No records found." is
    // shown, every slot is cleared and false is returned. Component failures go to the common
    // error box (slots cleared, false).
    bool select(const QString &hospNum, const QString &idNum, bool inpatient, int listRow);
    // Empties every slot the selection writes (ListRow included).
    void clear();
    // Whether a selection is in place (both numbers and the type written by a confirmed one).
    bool has() const;

signals:
    // After every select() and clear(), once; has() tells which way it went.
    void changed();

private:
    bool fill(const QString &hospNum, const QString &idNum, bool inpatient, int listRow);
    void clearSlots();
};

// The one service of the process.
CurrentPatientService &currentPatient();

} // namespace core
