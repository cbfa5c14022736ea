#pragma once

// The five sign-off roles of the surgical record: the button, the staff boxes tied to it, the
// stored person who may sign, the statements that sign and clear its pair of columns, and the
// texts the window shows for it.

#include <QList>
#include <QString>
#include <span>

namespace or_record {

struct SignOffRole
{
    int button; // cmdSignature index
    const char *personColumn; // the stored person who may sign ("SurgeonID1")
    bool doctor; // a doctor code (checked through IsDoctorUser), else a nurse's user id
    const char *signClause; // the signer bound, then the number
    const char *clearClause; // the number bound
    const char *refusal; // the signer is not the role's person
    const char *required; // the print gate's message
};

std::span<const SignOffRole> signOffRoles(); // in the print gate's order: 0, 3, 6, 8, 1
const SignOffRole &signOffRole(int button); // std::logic_error for another index

// The stored person columns and the boxes that name them, per role: a change of one of them
// is a change of the role's person (the surgical assistant's button stands for both assistants,
// the scrub nurse's for the three scrub-nurse boxes).
struct RolePerson
{
    int button;
    const char *column;
    const char *control;
};
std::span<const RolePerson> rolePersons();

// "UPDATE STATION..tbDRChart <clause>WHERE OperatingNum = ? ".
QString signOffStatement(const char *clause);

class RecordControls;

// The roles (their buttons) of record `number` whose stored person differs from the staff box
// of `controls` that names it; none for a new record ("0") or one not found.
QList<int> changedSignOffRoles(const RecordControls &controls, const QString &number);
// Clears the sign-offs of `roles` on record `number`, inside the caller's transaction.
void clearSignOffs(const QList<int> &roles, const QString &number);

} // namespace or_record
