// Staff and procedure code entry of the surgical procedures record: doctors, anaesthesia type
// and procedure through the code-search component, nurses through the staff picker, the RVS
// code through the RVS look-ups; a changed signed role loses its stored signature.
#include "components/code_search.h"
#include "components/key_press.h"
#include "components/rvs.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/lookups_doctor_rvs.h"
#include "or_record/frmPHICRVS.h"
#include "or_record/frmSurgicalMemo.h"
#include "or_record/record_layout.h"
#include "or_record/record_parts.h"
#include "or_record/sign_offs.h"
#include "or_record/staff_picker.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/msgbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace or_record {

namespace {

// What a change of person asks for each signature button; the statement that clears the sign-off
// is the role's (sign_offs.h).
struct SignatureRole
{
    // Index into cmdSignature and the key that role() searches by.
    int button;
    const char *question;
    int icon;
    // Written to the station log by removeSignature when the stored sign-off is cleared.
    const char *logRemark;
};

// A role whose change can void a sign-off needs a row here: role() throws for a button without
// one, so confirmChange and removeSignature both depend on it.
const SignatureRole roles[] = {
    {0, "Do you want to change the Surgeon?", widgets::vbQuestion, "Edit Surgeon Signatory"},
    {1, "Do you want to change the Surgical Assistant?", widgets::vbQuestion,
     "Edit Surgeon Signatory"},
    {3, "Do you want to change the Anesthesiologist?", widgets::vbQuestion,
     "Edit Anesthesiologist Signatory"},
    {6, "Do you want to edit Circulating Nurse?", widgets::vbInformation,
     "Edit Circulating Nurse Signatory"},
    {8, "Do you want to edit Scrub Nurse?", widgets::vbInformation, "Edit Scrub Nurse Signatory"},
};

// Callers must sort out -1, the mark for a box without a sign-off, before they come here; it has
// no row and would end in the exception.
const SignatureRole &role(int button)
{
    for (const SignatureRole &r : roles)
        if (r.button == button)
            return r;
    throw std::logic_error("No signature role for this button.");
}

bool confirmChange(int button)
{
    const SignatureRole &r = role(button);
    return widgets::msgBox(QString::fromLatin1(r.question), widgets::vbYesNo | r.icon,
                           QStringLiteral("Clarification"))
        == widgets::vbYes;
}

} // namespace

// Binds each code box to the label that shows its name and to the signature button its change
// affects. Enter starts a look-up, and other keys are upper-cased where the handler takes them.
void frmSurgicalMemo::connectCodeEntry()
{
    // The inner lambda copies the handler because the parameter is gone once onKey returns. The
    // key travels by reference, so a handler that sets it to 0 changes it for the emitter too.
    const auto onKey = [this](QLineEdit *box, std::function<void(int &)> handler) {
        connect(widgets::ControlEvents::of(box), &widgets::ControlEvents::keyPress, this,
                [handler](int &keyAscii) { handler(keyAscii); });
    };
    // The second and third surgeon boxes share button 1: a change in txtSurgeon[2] asks about the
    // Surgical Assistant and can void that sign-off, not the surgeon's.
    const int surgeonButtons[3] = {0, 1, 1};
    for (int i = 0; i < 3; ++i)
        onKey(txtSurgeon[i], [this, i, surgeonButtons](int &k) {
            doctorKeyPress(txtSurgeon[i], lblInfo[i], surgeonButtons[i], k);
        });
    onKey(txtAnesthesiologist,
          [this](int &k) { doctorKeyPress(txtAnesthesiologist, lblInfo[7], 3, k); });
    // -1 means that no sign-off hangs on this box, so Enter goes straight to the look-up without a
    // question.
    onKey(txtAnesth[0], [this](int &k) { doctorKeyPress(txtAnesth[0], lblInfo[10], -1, k); });
    onKey(txtAnesth[1], [this](int &k) { doctorKeyPress(txtAnesth[1], lblInfo[12], -1, k); });
    onKey(txtAnesthesia, [this](int &k) { anesthesiaKeyPress(k); });
    // Both circulating nurse boxes carry button 6, so a change of either one voids the same
    // sign-off; the three scrub nurse boxes share button 8 in the same way.
    onKey(txtCNurse[0], [this](int &k) { nurseKeyPress(txtCNurse[0], lblInfo[5], 6, k); });
    onKey(txtCNurse[1], [this](int &k) { nurseKeyPress(txtCNurse[1], lblInfo[6], 6, k); });
    onKey(txtSNurse[0], [this](int &k) { nurseKeyPress(txtSNurse[0], lblInfo[3], 8, k); });
    onKey(txtSNurse[1], [this](int &k) { nurseKeyPress(txtSNurse[1], lblInfo[4], 8, k); });
    onKey(txtSNurse[2], [this](int &k) { nurseKeyPress(txtSNurse[2], lblInfo[13], 8, k); });
    onKey(txtANurse[0], [this](int &k) { nurseKeyPress(txtANurse[0], lblInfo[11], -1, k); });
    onKey(txtANurse[1], [this](int &k) { nurseKeyPress(txtANurse[1], lblInfo[14], -1, k); });
    onKey(txtOPerformed, [this](int &k) { procedureKeyPress(k); });
    onKey(txtPhicCode, [this](int &k) { rvsKeyPress(k); });
    // The first list holds the doctor boxes, the second the nurse boxes. Each pair must match the
    // label bound to the same box above, or a name would appear beside the wrong code.
    keepNamesWithCodes({{txtSurgeon[0], lblInfo[0]},
                        {txtSurgeon[1], lblInfo[1]},
                        {txtSurgeon[2], lblInfo[2]},
                        {txtAnesthesiologist, lblInfo[7]},
                        {txtAnesth[0], lblInfo[10]},
                        {txtAnesth[1], lblInfo[12]}},
                       {{txtCNurse[0], lblInfo[5]},
                        {txtCNurse[1], lblInfo[6]},
                        {txtSNurse[0], lblInfo[3]},
                        {txtSNurse[1], lblInfo[4]},
                        {txtSNurse[2], lblInfo[13]},
                        {txtANurse[0], lblInfo[11]},
                        {txtANurse[1], lblInfo[14]}});
}

void frmSurgicalMemo::upperCase(int &keyAscii) const
{
    upperCaseKey(keyAscii);
}

// Queued, so the focus moves only after the running key handler has returned and its change to the
// key has been taken over.
void frmSurgicalMemo::queueTab()
{
    QMetaObject::invokeMethod(
        this, [this] { focusNextChild(); }, Qt::QueuedConnection);
}

// The button's colour is the state that is read here, not the database, so code that recolours a
// button also changes what counts as signed. A hidden button counts as unsigned.
bool frmSurgicalMemo::roleSigned(int signatureButton) const
{
    QPushButton *button = cmdSignature[signatureButton];
    return !button->isHidden() && backColour(button) == signedColour;
}

// The sign-off goes from this window's own record, whatever record the process-wide number
// names by now.
void frmSurgicalMemo::removeSignature(int signatureButton)
{
    const SignatureRole &r = role(signatureButton);
    core::db().execute(signOffStatement(signOffRole(signatureButton).clearClause), {RecordNum});
    // The row names the user signed in, who made the change.
    core::WriteStationLog(txtId->text(), QString::fromLatin1(r.logRemark),
                          core::app().User.EmployeeCode, QStringLiteral("OR"));
}

// A change of a signed role's person answered No: the box names the stored person again.
void frmSurgicalMemo::restoreStoredPerson(QLineEdit *box)
{
    // Finds the column by the box's object name; a box that rolePersons() does not list keeps its
    // text.
    for (const RolePerson &person : rolePersons()) {
        if (box->objectName() != QLatin1String(person.control))
            continue;
        // A column name cannot be a bound parameter, so it goes into the text from the
        // rolePersons() table, while the record number is bound.
        const QString column = QString::fromLatin1(person.column);
        const data::Recordset stored = core::db().open(
            QStringLiteral("SELECT %1 FROM STATION..tbDRChart WHERE OperatingNum = ?").arg(column),
            {RecordNum});
        if (!stored.eof())
            box->setText(columnText(stored, column, TextForm::Text));
        return;
    }
}

// The result tells doctorKeyPress whether a doctor was found. Only then is the key used up and the
// signature touched; a failed look-up leaves both as they were.
bool frmSurgicalMemo::doctorLookUp(QLineEdit *box, QLabel *label, int &keyAscii)
{
    if (!lookUpDoctor(box, label))
        return false;
    keyAscii = 0;
    return true;
}

void frmSurgicalMemo::doctorKeyPress(QLineEdit *box, QLabel *label, int signatureButton,
                                     int &keyAscii)
{
    // 13 is Enter. Typing alone never touches a signature; only a look-up started by Enter can.
    if (keyAscii != 13) {
        upperCase(keyAscii);
        return;
    }
    core::guarded(this, [&] {
        QPushButton *button = signatureButton >= 0 ? cmdSignature[signatureButton] : nullptr;
        // A box without a button, or with a hidden one, has no sign-off to protect: no question is
        // asked and nothing is cleared.
        if (!button || button->isHidden()) {
            doctorLookUp(box, label, keyAscii);
            return;
        }
        // Must be read before the button is recoloured below: afterwards roleSigned would answer
        // false and the stored sign-off would stay.
        const bool wasSigned = roleSigned(signatureButton);
        if (wasSigned && !confirmChange(signatureButton)) {
            restoreStoredPerson(box);
            return;
        }
        if (!doctorLookUp(box, label, keyAscii))
            return;
        setBackColour(button, unsignedColour);
        if (wasSigned)
            removeSignature(signatureButton);
    });
}

void frmSurgicalMemo::pickNurse(QLineEdit *box, QLabel *label)
{
    pickNurseInto(box, label);
}

// Differs from the doctor's path: without a signature, Enter is used up and the focus moves on
// whatever the picker returned. With one, the picked code replaces the old one and the key is left
// alone.
void frmSurgicalMemo::nurseKeyPress(QLineEdit *box, QLabel *label, int signatureButton,
                                    int &keyAscii)
{
    if (keyAscii != 13) {
        upperCase(keyAscii);
        return;
    }
    core::guarded(this, [&] {
        // The -1 test comes first because roleSigned uses the number as an array index.
        if (signatureButton >= 0 && roleSigned(signatureButton)) {
            if (!confirmChange(signatureButton)) {
                restoreStoredPerson(box);
                return;
            }
            // The signature goes whether or not a nurse was picked; the focus stays.
            const StaffPick pick = pickStaff(box->text());
            box->setText(pick.code);
            setBackColour(cmdSignature[signatureButton], unsignedColour);
            removeSignature(signatureButton);
            label->setText(pick.name);
            return;
        }
        pickNurse(box, label);
        queueTab();
        keyAscii = 0;
    });
}

void frmSurgicalMemo::anesthesiaKeyPress(int &keyAscii)
{
    if (keyAscii != 13) {
        upperCase(keyAscii);
        return;
    }
    core::guarded(this, [&] {
        // Runs under the SearchMode the last writer left.
        if (lookUpAnesthesia(txtAnesthesia))
            keyAscii = 0;
    });
}

void frmSurgicalMemo::procedureKeyPress(int &keyAscii)
{
    // The load makes the box read-only under the same switch, so with the switch off neither
    // upper-casing nor the look-up runs.
    if (!core::app().Parameters.ClinicalOperationWithNoPostCharge())
        return;
    if (keyAscii != 13) {
        upperCase(keyAscii);
        return;
    }
    core::guarded(this, [&] {
        if (lookUpProcedure(txtOPerformed, lblInfo[9]))
            keyAscii = 0;
    });
}

void frmSurgicalMemo::rvsKeyPress(int &keyAscii)
{
    // The qualifier is needed: inside the class the plain name finds this member, which takes
    // other arguments, and not the free function.
    or_record::rvsKeyPress({txtPhicCode, txtRVSDescription, lblInfo[15]}, keyAscii);
}

} // namespace or_record
