/*
 * Holds the tables and statements behind the signatures of an operation record. One table gives
 * each role its button, its SQL clauses and its messages; the other ties the stored person columns
 * to the staff boxes, several rows to a role where needed. Before a save, the stored persons can
 * be compared with the boxes to get the roles whose person changed, and those buttons then go to
 * the clearing step. The comparison has to run before the new staff are written, or no difference
 * would be left to find.
 */
#include "or_record/sign_offs.h"

#include "core/app_state.h"
#include "or_record/operation_record.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"

#include <stdexcept>

namespace or_record {

namespace {

// Each clause ends with a blank because signOffStatement joins WHERE directly to it.
const SignOffRole roles[] = {
    {0, "SurgeonID1", true, "SET SurgeonSignID = ?, SurgeonDateSign = GETDATE() ",
     "SET SurgeonSignID = NULL, SurgeonDateSign = NULL ",
     "Sorry, you are not a valid signatory for surgeon.", "Surgeon Signature is Required"},
    {3, "AnestheID", true, "SET AnestSignID = ?, AnesDateSign = GETDATE() ",
     "SET AnestSignID = NULL, AnesDateSign = NULL ",
     "Sorry, you are not a valid signatory for Anesthesiologist.",
     "Anesthesiologist Signature is Required"},
    {6, "CnurseID1", false, "SET CNurseSignID = ?, CnurseDateSign = GETDATE() ",
     "SET CNurseSignID = NULL, CnurseDateSign = NULL ",
     "Sorry, you are not a valid signatory for Circulating nurse.",
     "Circulating Nurse Signature is Required"},
    {8, "SnurseID1", false, "SET SNurseSignID = ?, SnurseDateSign = GETDATE() ",
     "SET SNurseSignID = NULL, SnurseDateSign = NULL ",
     "Sorry, you are not a valid signatory for Scrub Nurse.", "Scrub Nurse Signature is Required"},
    {1, "SurgeonID2", true, "SET ASurgeonSignID = ?, ASurgeonDateSign = GETDATE() ",
     "SET ASurgeonSignID = NULL, ASurgeonDateSign = NULL ",
     "Sorry, you are not a valid signatory for Surgical Assistant.",
     "Surgical Assistant Signature is Required"},
};

const RolePerson persons[] = {
    {0, "SurgeonID1", "txtSurgeon(0)"}, {1, "SurgeonID2", "txtSurgeon(1)"},
    {1, "SurgeonID3", "txtSurgeon(2)"}, {3, "AnestheID", "txtAnesthesiologist"},
    {6, "CnurseID1", "txtCNurse(0)"},   {6, "CnurseID2", "txtCNurse(1)"},
    {8, "SnurseID1", "txtSNurse(0)"},   {8, "SnurseID2", "txtSNurse(1)"},
    {8, "Nurse3", "txtSNurse(2)"},
};

} // namespace

std::span<const SignOffRole> signOffRoles()
{
    return roles;
}

// Every button number used in the persons table must have a row in the roles table, or clearing
// its sign-off ends in this exception.
const SignOffRole &signOffRole(int button)
{
    for (const SignOffRole &r : roles)
        if (r.button == button)
            return r;
    throw std::logic_error("No sign-off role for this button.");
}

std::span<const RolePerson> rolePersons()
{
    return persons;
}

QString signOffStatement(const char *clause)
{
    return QStringLiteral("UPDATE STATION..tbDRChart ") + QString::fromLatin1(clause)
        + QStringLiteral("WHERE OperatingNum = ? ");
}

QList<int> changedSignOffRoles(const RecordControls &controls, const QString &number)
{
    QList<int> changed;
    // Besides "0", a blank or non-numeric number also converts to 0 and skips the query.
    if (number.toLongLong() == 0)
        return changed;
    const data::Recordset stored = core::db().open(
        QStringLiteral("SELECT SurgeonID1, SurgeonID2, SurgeonID3, AnestheID, CnurseID1, "
                       "CnurseID2, SnurseID1, SnurseID2, Nurse3 FROM STATION..tbDRChart WHERE "
                       "OperatingNum = ?"),
        {number});
    if (stored.eof())
        return changed;
    for (const RolePerson &person : rolePersons()) {
        const QString control = QString::fromLatin1(person.control);
        // A window may lack some of the boxes, and a role is listed once even when several of its
        // persons changed.
        if (!controls.has(control) || changed.contains(person.button))
            continue;
        // A box emptied since the record was stored differs too, so removing a person counts as a
        // change.
        if (columnText(stored, QString::fromLatin1(person.column), TextForm::Text)
            != controls.text(control))
            changed << person.button;
    }
    return changed;
}

void clearSignOffs(const QList<int> &roles, const QString &number)
{
    // One UPDATE per role, with no transaction of its own.
    for (int button : roles)
        core::db().execute(signOffStatement(signOffRole(button).clearClause), {number});
}

} // namespace or_record
