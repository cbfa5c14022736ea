#pragma once

// Parts the operation record windows share: the patient header, the room list, the staff and
// code look-ups with their checks, the user validation of a save and the stored procedure's
// argument list read from the record model. Each window passes its own controls.

#include "core/user_validation.h"
#include "or_record/operation_record.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace data {
class Recordset;
}

namespace widgets {
class DatePicker;
}

namespace or_record {

const core::clsParameters &switches(); // the setup switches
QString siteCode(); // the hospital's site code

// The boxes of a window's patient frame; `txtStatus` and `txtBloodType` only where it has them.
struct PatientHeaderBoxes
{
    QLineEdit *txtId = nullptr, *txtPno = nullptr, *txtPatient = nullptr, *txtSex = nullptr,
              *txtDob = nullptr, *txtAge = nullptr, *txtRoom = nullptr, *txtDiagnosis = nullptr,
              *txtDateAdmitted = nullptr, *txtDateDischarged = nullptr, *txtDoctor1 = nullptr,
              *txtDoctor2 = nullptr, *txtDoctor3 = nullptr, *txtStatus = nullptr,
              *txtBloodType = nullptr;
};

// Fills the header for CurrentPatient and sets PatientType ("O" for an IDNum ending in "B").
// An admission or visit the patient-search component does not find throws data::DbError.
void LoadORPatientHeader(const PatientHeaderBoxes &header);

// The saved record SelectedRecordNum of CurrentPatient in STATION..tbDRChart with its staff's
// names (Get_DRChartDetails): no row for a procedure without one.
data::Recordset chartDetails();

// The active operating rooms into the combo, its text emptied; a failure is shown and the list
// stays as far as it got.
void LoadOperatingRooms(QComboBox *rooms);

// Whether that item of that other-revenue section is a fixed-rate item; a failing read shows
// the common error box and answers false.
bool WithClinicalOperationData(const QString &sectionId, const QString &itemId);

// --- code entry: each answers whether the look-up found or picked an entry ---

void upperCaseKey(int &keyAscii); // through the key-press component
void queueTab(QWidget *box); // a Tab keystroke to the box, handled after the current key
bool lookUpDoctor(QLineEdit *box, QLabel *name); // user look-up (SearchMode on)
bool lookUpAnesthesia(QLineEdit *box); // section "EA", under the SearchMode last set
bool lookUpProcedure(QLineEdit *box, QLabel *name); // section "OR", user look-up
void pickNurseInto(QLineEdit *box, QLabel *name); // the staff picker; closed empties both

// The RVS code box's key press (Enter looks the code up, else upper-cases and clears the
// description and points).
struct RvsBoxes
{
    QLineEdit *code;
    QPlainTextEdit *description;
    QLabel *points;
};
void rvsKeyPress(const RvsBoxes &rvs, int &keyAscii);

// --- the saves' silent code checks (SearchMode left off) ---

bool surgeonCodesValid(std::span<QLineEdit *const> surgeons); // a filled box that is a doctor
bool doctorCodeValid(const QLineEdit *box); // not blank and a doctor
// Not blank and an item of section "OR", else of "DR": the sections the look-ups pick from.
bool procedureCodeValid(const QLineEdit *box);
void searchModeOn(); // back to user look-ups
bool anesthesiaTypeGiven(const QLineEdit *box); // not blank

// The save's code checks of a record window, read from its boxes txtSurgeon,
// txtAnesthesiologist, txtAnesthesia and txtOPerformed: no message, no change to any box.
template<class Window> class CodeChecks
{
public:
    bool SurgeonCodesValid() { return surgeonCodesValid(window().txtSurgeon); }
    bool AnesthesiologistCodeValid() { return doctorCodeValid(window().txtAnesthesiologist); }
    bool AnesthesiaTypeGiven() const
    {
        return anesthesiaTypeGiven(static_cast<const Window &>(*this).txtAnesthesia);
    }
    bool ProcedureCodeValid() { return procedureCodeValid(window().txtOPerformed); }

private:
    Window &window() { return static_cast<Window &>(*this); }
};

// --- the saves' entry checks ---

// A refusal of a save's checks: its message box, then SSTab2's and SSTab1's tabs (-1: unchanged),
// the box to focus and whether the code search goes back to user look-ups.
struct Refusal
{
    QString message;
    int icon;
    int tab2;
    int tab1;
    QWidget *focus;
    bool searchModeOn;
};

// The boxes the staff checks read.
struct StaffCheckBoxes
{
    std::span<QLineEdit *const> surgeons;
    QLineEdit *anesthesiologist, *anesthesia, *procedure, *phicCode;
    QLineEdit *cNurse1, *cNurse2, *cOthers, *sNurse1, *sNurse2, *sOthers;
    QComboBox *room;
};
template<class Window> StaffCheckBoxes staffCheckBoxes(Window &w)
{
    return {w.txtSurgeon,   w.txtAnesthesiologist, w.txtAnesthesia, w.txtOPerformed,
            w.txtPhicCode,  w.txtCNurse[0],        w.txtCNurse[1],  w.txtCOthers,
            w.txtSNurse[0], w.txtSNurse[1],        w.txtSOthers,    w.cboORRoom};
}

// The code, staff and room checks of a save in their order, under the setup switches; the
// procedure's own step only when `procedureStep`.
std::optional<Refusal> staffRefusal(const StaffCheckBoxes &boxes, bool procedureStep);

// Times a stored record lacks (showing none) lie on `day` once typed, not on the day the window
// was opened: each keeps showing none.
void placeBlankTimesOn(std::initializer_list<widgets::DatePicker *> times, const QDate &day);

// --- the save ---

// The user validation's post form until a user is accepted or the question "... will not be
// saved!" gets No.
std::optional<core::ValidatedUser> validateUntilAccepted();

// The stored procedure's arguments of `window`: the model's SaveArgument rows in position order,
// each binding's written value (writtenValue: backquoted where the row says, a picker's date or
// time in its fixed text form, Null for a picker showing none, a value left as loaded as it
// was stored), the time in (37) with its blank; process values come from `valueOf` (the number
// as a number: it goes bare).
QVariantList saveArguments(const RecordControls &controls, RecordWindow window,
                           const std::function<QVariant(const QString &)> &valueOf);

} // namespace or_record
