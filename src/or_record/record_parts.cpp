// Parts the operation record windows share (record_parts.h).
#include "or_record/record_parts.h"

#include "components/code_search.h"
#include "components/key_press.h"
#include "components/patient_search.h"
#include "components/rvs.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/lookups_doctor_rvs.h"
#include "core/user_validation.h"
#include "or_record/frmPHICRVS.h"
#include "or_record/frmSurgicalMemo.h"
#include "or_record/staff_picker.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/msgbox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace or_record {

namespace {

using components::CodeFinderLib::clsCodeSearch;
using components::PatientFinderLib::clsPatientSearch;

// Admissions show their dates with the time, visits only the day; birth dates use the short form
// in both headers.
const QString longForm = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
const QString dateForm = QStringLiteral("mm/dd/yyyy");

// Each use reads the one component held in the application state, so a record opened through it
// replaces what an earlier caller had open there.
clsPatientSearch &patientSearch()
{
    return core::app().PatientSearch.require<clsPatientSearch>("patient search component");
}

// One search component serves the look-ups and the checks. SearchMode and OtherSectionID stay as
// the last caller set them, so a function that depends on one sets it right before its search.
clsCodeSearch &codeSearch()
{
    return core::app().CodeSearch.require<clsCodeSearch>("code search component");
}

// A date of the patient-search component in a mask; a missing date gives "".
QString dateOrEmpty(const QDateTime &value, const QString &mask)
{
    return value.isValid() ? values::format(value, mask) : QString();
}

// Only trailing blanks go, and the separators are added whether or not a part is filled: "CRUZ  ",
// "ANA " and an empty middle name give "CRUZ, ANA " with a blank at the end.
QString fullName(const components::PatientFinderLib::PatientInfo &patient)
{
    return values::rtrim(patient.Lastname) + QStringLiteral(", ") + values::rtrim(patient.FirstName)
        + QLatin1Char(' ') + values::rtrim(patient.MiddleName);
}

// By the time either loader gets here, the two number boxes and PatientType already hold the new
// patient's values; the remaining boxes still show whatever they held before.
[[noreturn]] void notFound()
{
    throw data::DbError(QStringLiteral("The admission or visit was not found."));
}

void setIf(QLineEdit *box, const QString &text)
{
    if (box)
        box->setText(text);
}

// Looks the patient up by the number in txtPno, so that box must be filled first. A window without
// a blood type box skips the look-up altogether, and a patient that does not load leaves the box's
// text as it was.
void bloodType(const PatientHeaderBoxes &h)
{
    if (!h.txtBloodType)
        return;
    auto &master = patientSearch().PatientMaster;
    if (master.LoadPatient(h.txtPno->text()))
        h.txtBloodType->setText(master.BloodType);
}

void loadAdmissionHeader(const PatientHeaderBoxes &h)
{
    core::AppState &s = core::app();
    s.CurrentPatient.PatientType = QStringLiteral("I");
    clsPatientSearch &search = patientSearch();
    // An admission the component cannot find leaves no admission date to start from: the
    // record is not opened on such a header.
    if (!search.ValidateAdmission(s.CurrentPatient.IDNum))
        notFound();
    // A reference into the component, not a copy: the fields below are read from it after
    // Refresh(), and nothing in between may open another admission.
    auto &admission = search.Admission;
    admission.Refresh();
    const auto &patient = admission.Patient;
    h.txtPatient->setText(fullName(patient));
    h.txtSex->setText(patient.Sex);
    setIf(h.txtStatus, patient.CivilStatus.Description);
    h.txtDob->setText(patient.BirthDate.isValid() ? values::format(patient.BirthDate, dateForm)
                                                  : QString());
    // Only an admission writes the diagnosis box; loadVisitHeader leaves its text alone.
    h.txtDiagnosis->setText(admission.History.AdmittingDiagnosis);
    h.txtAge->setText(admission.Age);
    h.txtRoom->setText(admission.Room.RoomID);
    h.txtDateAdmitted->setText(dateOrEmpty(admission.AdmissionDate, longForm));
    h.txtDateDischarged->setText(dateOrEmpty(admission.DischargeDate, longForm));
    // The box numbers do not follow the doctors' numbers: box 1 takes the admitting doctor, box 2
    // the first attending doctor and box 3 the second.
    h.txtDoctor2->setText(admission.AttendingDoctor1.CompleteName);
    h.txtDoctor3->setText(admission.AttendingDoctor2.CompleteName);
    h.txtDoctor1->setText(admission.AdmittingDoctor.CompleteName);
    bloodType(h);
}

// Opens the visit by its two numbers, then loads its patient as a second step. A missing visit
// throws, but a visit whose patient does not load still gets its dates, while the name, sex, age,
// room and doctor boxes keep their former text.
void loadVisitHeader(const PatientHeaderBoxes &h)
{
    core::AppState &s = core::app();
    s.CurrentPatient.PatientType = QStringLiteral("O");
    auto &visit = patientSearch().PatientClass.clsOutPatient;
    if (!visit.OpenOutPatient(h.txtId->text(), h.txtPno->text()))
        notFound();
    if (visit.Patient.LoadPatient(h.txtPno->text())) {
        const auto &patient = visit.Patient;
        h.txtPatient->setText(fullName(patient));
        h.txtSex->setText(patient.Sex);
        setIf(h.txtStatus, patient.CivilStatus.Description);
        // The visit patient's birth date as the component returns it.
        h.txtDob->setText(values::format(patient.BirthDate, dateForm));
        // The age is reckoned to the day in ServerDateTime, not to the workstation's clock.
        h.txtAge->setText(patient.Age(s.ServerDateTime.date()));
        // A visit has no room to read here, so the box gets a fixed text.
        h.txtRoom->setText(QStringLiteral("OPD"));
        h.txtDoctor2->setText(visit.Doctor2.CompleteName);
        h.txtDoctor3->setText(visit.Doctor3.CompleteName);
        h.txtDoctor1->setText(visit.Doctor1.CompleteName);
    }
    h.txtDateAdmitted->setText(dateOrEmpty(visit.AdmissionDate, dateForm));
    h.txtDateDischarged->setText(dateOrEmpty(visit.DischargeDate, dateForm));
    bloodType(h);
}

} // namespace

// Returned by reference, so a switch is read as it stands at the moment of each call.
const core::clsParameters &switches()
{
    return core::app().Parameters;
}

QString siteCode()
{
    return core::app().HospitalSettings.SiteCode;
}

// The event must come from new: postEvent takes ownership and deletes it after delivery. Posting
// rather than sending lets the key handler that called this finish first, so the box has its new
// text before the Tab reaches it.
void queueTab(QWidget *box)
{
    QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

void LoadORPatientHeader(const PatientHeaderBoxes &header)
{
    core::AppState &s = core::app();
    // Both number boxes are filled before either loader runs, because the visit is opened and the
    // blood type looked up from their text.
    header.txtId->setText(s.CurrentPatient.IDNum);
    header.txtPno->setText(s.CurrentPatient.HospNum);
    // The last letter decides, in either case: "1234B" and "1234b" are visits, "1234" is an
    // admission.
    if (!s.CurrentPatient.IDNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive))
        loadAdmissionHeader(header);
    else
        loadVisitHeader(header);
}

data::Recordset chartDetails()
{
    const core::AppState &s = core::app();
    // The arguments go by position: hospital number, admission or visit number, then record
    // number. There is no guard here, so an exception from the call passes on to the window.
    return core::db().call(QStringLiteral("STATION..Get_DRChartDetails"),
                           {s.CurrentPatient.HospNum, s.CurrentPatient.IDNum, s.SelectedRecordNum});
}

void LoadOperatingRooms(QComboBox *rooms)
{
    // Cleared outside the guard, so a failed read cannot leave rooms of an earlier load in the
    // list.
    rooms->clear();
    core::guarded([&] {
        // A room with a NULL status counts as active, since ISNULL turns it into 'Y'.
        const data::Recordset rs = core::db().open(
            QStringLiteral("SELECT RoomName as [Room Name] FROM SCHEDULE..tbORRoom where "
                           "ISNULL(STATUS,'Y') = 'Y' ORDER BY SORTORDER"));
        for (const QVariantList &row : rs.rows())
            rooms->addItem(row.value(0).isValid() ? row.value(0).toString() : QString());
    });
    // Comes after the filling, so that no room stands chosen merely because it was added first;
    // staffRefusal then stops a save until a room is given.
    rooms->setEditText(QString());
}

bool WithClinicalOperationData(const QString &sectionId, const QString &itemId)
{
    return core::guardedOr<bool>(false, [&]() -> bool {
        // Only the existence of a row matters, so the query selects a constant. A NULL FixRate
        // reads as an empty text and does not match 'Y'.
        return !core::db()
                    .open(QStringLiteral("SELECT 1 FROM Build_File..tbCoOtherRevenue WHERE "
                                         "OtherSectionID = ? and OtherRevenueID = ? and "
                                         "isnull(FixRate,'') = 'Y'"),
                          {sectionId, itemId})
                    .eof();
    });
}

// --- code entry ---

void upperCaseKey(int &keyAscii)
{
    // Without the key-press component the key goes through unchanged.
    if (auto *keys = core::app().KeyPressHelper.get<components::KeyAssistLib::KeyPress>())
        keyAscii = keys->AllUppers(keyAscii);
}

// Takes whatever was typed as the search text and replaces it with the code of the doctor found.
// Without a result both the box and the name keep their contents and no Tab is queued.
bool lookUpDoctor(QLineEdit *box, QLabel *name)
{
    clsCodeSearch &search = codeSearch();
    search.SearchMode = true;
    // Listing 1 holds the doctors and listing 21 the other-revenue items, which are narrowed by
    // OtherSectionID.
    if (!search.SearchListing(box->text(), 1))
        return false;
    box->setText(search.DoctorRecord.ResultCode);
    name->setText(values::trim(search.DoctorRecord.Lastname) + QStringLiteral(", ")
                  + values::trim(search.DoctorRecord.FirstName));
    queueTab(box);
    return true;
}

bool lookUpAnesthesia(QLineEdit *box)
{
    clsCodeSearch &search = codeSearch();
    search.OtherSectionID = QStringLiteral("EA");
    if (!search.SearchListing(box->text(), 21))
        return false;
    // The box receives the item's text and not its code, unlike the procedure box. The save's
    // check therefore only asks whether it is blank.
    box->setText(search.OtherRevenueRecord.OtherRevenue);
    queueTab(box);
    return true;
}

bool lookUpProcedure(QLineEdit *box, QLabel *name)
{
    clsCodeSearch &search = codeSearch();
    search.OtherSectionID = QStringLiteral("OR");
    search.SearchMode = true;
    if (!search.SearchListing(box->text(), 21))
        return false;
    // Here the code goes into the box, which procedureCodeValid later searches for again, and the
    // item's text into the label.
    box->setText(search.OtherRevenueRecord.ResultCode);
    name->setText(search.OtherRevenueRecord.OtherRevenue);
    queueTab(box);
    return true;
}

void pickNurseInto(QLineEdit *box, QLabel *name)
{
    // The text already in the box is the search key, so it has to be read before the pick
    // overwrites it.
    const StaffPick pick = pickStaff(box->text());
    box->setText(pick.code);
    name->setText(pick.name);
}

void rvsKeyPress(const RvsBoxes &rvs, int &keyAscii)
{
    // What the boxes held before the key: a list left without a pick puts it back.
    const QString description = rvs.description->toPlainText();
    const QString points = rvs.points->text();
    // Cleared on every key, so that a description and points never stand beside a code that is
    // being changed.
    rvs.description->clear();
    rvs.points->clear();
    // Enter has no upper-case form and stays 13, while "a" (97) becomes 65 and digits stay as they
    // are. The caller's key is changed through the reference, also when the function returns
    // early.
    keyAscii = QChar(keyAscii).toUpper().unicode();
    if (keyAscii != 13)
        return;
    core::guarded([&] {
        const QString site = core::app().HospitalSettings.SiteCode;
        // Two ways to an RVS code: these two sites, and any site with the switch on, choose from
        // the list whatever was typed. The others have the typed code looked up first and see a
        // picker only when it has no description.
        if (site == QLatin1String("VOQ") || site == QLatin1String("JUN")
            || core::app().Parameters.UseNonPHICDescription()) {
            core::ShowRVSList();
            const auto *lookup = core::app().RVSLookup.get<components::RVSOrvanta::RVS>();
            // The list empties its values when it closes without a pick.
            if (!lookup || lookup->RVSCode.isEmpty()) {
                rvs.description->setPlainText(description);
                rvs.points->setText(points);
                return;
            }
            rvs.code->setText(lookup->RVSCode);
            rvs.description->setPlainText(lookup->RVSDescription);
            rvs.points->setText(lookup->RVSPoints);
            return;
        }
        const QString code = rvs.code->text();
        // This name hides the outer one: from here on it is the looked-up text, and the contents
        // saved before the key are not put back on this path.
        const QString description = core::GetRVSDescription(code);
        rvs.description->setPlainText(description);
        rvs.points->setText(core::GetRVSUnit(code));
        // A description that is blank after trimming means the code was not resolved, so the
        // picker opens with that code; its answer replaces all three boxes.
        if (!values::trim(description).isEmpty())
            return;
        const RvsPick pick = frmPHICRVS::pick(code);
        rvs.code->setText(pick.code);
        rvs.description->setPlainText(pick.description);
        rvs.points->setText(pick.unit);
    });
}

// --- checks ---

bool surgeonCodesValid(std::span<QLineEdit *const> surgeons)
{
    // One valid code is enough, whatever the other boxes hold: a blank box, an unknown code and a
    // known one in that order give true. Blank boxes are passed over without a search, and if all
    // are blank the answer is false.
    for (const QLineEdit *box : surgeons) {
        if (values::trim(box->text()).isEmpty())
            continue;
        clsCodeSearch &search = codeSearch();
        // Set before every search, because a look-up may have left it on and this check must not
        // put a list on the screen.
        search.SearchMode = false;
        if (search.SearchListing(box->text(), 1))
            return true;
    }
    return false;
}

// Unlike the surgeons' check this one reads a single box, so a blank box fails at once without
// touching the search component.
bool doctorCodeValid(const QLineEdit *box)
{
    if (values::trim(box->text()).isEmpty())
        return false;
    clsCodeSearch &search = codeSearch();
    search.SearchMode = false;
    return search.SearchListing(box->text(), 1);
}

bool procedureCodeValid(const QLineEdit *box)
{
    if (values::trim(box->text()).isEmpty())
        return false;
    clsCodeSearch &search = codeSearch();
    // The sections are tried in turn and the first hit ends the loop. OtherSectionID is left at
    // the last one tried, "DR" when nothing matched, which is why the look-ups set their own
    // section each time.
    for (const char *section : {"OR", "DR"}) {
        search.SearchMode = false;
        search.OtherSectionID = QString::fromLatin1(section);
        if (search.SearchListing(box->text(), 21))
            return true;
    }
    return false;
}

bool anesthesiaTypeGiven(const QLineEdit *box)
{
    return !values::trim(box->text()).isEmpty();
}

// Asks for the component with get and tests the result, so it does nothing when there is none
// instead of demanding it as the look-ups do.
void searchModeOn()
{
    if (auto *search = core::app().CodeSearch.get<clsCodeSearch>())
        search->SearchMode = true;
}

// --- the saves' entry checks ---

std::optional<Refusal> staffRefusal(const StaffCheckBoxes &b, bool procedureStep)
{
    // The checks run in a fixed order and the first that fails is the one reported; the setup
    // switches only decide which of them run.
    const core::clsParameters &p = switches();
    const auto blank = [](const QString &text) {
        return values::trim(text).isEmpty();
    };
    // A refusal without a box to focus: SSTab2 goes to its first tab, SSTab1 stays, and the caller
    // is asked to turn user look-ups back on.
    const auto stop = [](const char *text) {
        return Refusal {QString::fromLatin1(text), widgets::vbCritical, 0, -1, nullptr, true};
    };
    const auto stopAt = [](const char *text, int tab, QWidget *focus) {
        return Refusal {QString::fromLatin1(text), widgets::vbCritical, tab, -1, focus, false};
    };
    // With this switch on, the procedure is checked ahead of everything else, even when the caller
    // passes procedureStep as false.
    if (p.ClinicalOperationWithNoPostCharge() && !procedureCodeValid(b.procedure))
        return stop("Please provide operation procedure.");
    if (!p.DontRequirePHICCOde() && blank(b.phicCode->text()))
        return stopAt("Can't save blank PHIC Code and RVS. Please enter RVS.", 1, b.phicCode);
    if (!surgeonCodesValid(b.surgeons))
        return stop("Please provide the surgeons.");
    if (!p.DontRequireAnes() && !doctorCodeValid(b.anesthesiologist))
        return stop("Please provide the anesthesiologists.");
    if (!p.DontRequireAnesthesia() && !anesthesiaTypeGiven(b.anesthesia))
        return stop("Please provide anesthesia type.");
    if (procedureStep && !procedureCodeValid(b.procedure))
        return stop("Please provide operation procedure.");
    // Any one of the three boxes satisfies the check, the free "others" box included. The text is
    // not looked up, only tested for blank; the scrub nurses below are treated the same way.
    if (!p.DontRequireCirc() && blank(b.cNurse1->text()) && blank(b.cNurse2->text())
        && blank(b.cOthers->text()))
        return stopAt("Please provide circulating nurses.", 0, b.cNurse1);
    if (!p.DontRequireScrub() && blank(b.sNurse1->text()) && blank(b.sNurse2->text())
        && blank(b.sOthers->text()))
        return stopAt("Please provide scrub nurses.", 0, b.sNurse1);
    // No switch turns this one off. It reads the combo's current text, so a room typed in by hand
    // counts as given.
    if (blank(b.room->currentText()))
        return stopAt("Please provide OR room.", 0, b.room);
    return std::nullopt;
}

void placeBlankTimesOn(std::initializer_list<widgets::DatePicker *> times, const QDate &day)
{
    for (widgets::DatePicker *time : times) {
        // Pickers showing a time, or already on the day, are left alone. With `day` 3 March, a
        // blank picker holding 5 March 08:15 moves to 3 March 08:15 and still shows nothing.
        if (!time->isBlank() || time->value().date() == day)
            continue;
        // Unseen: a picker coupled to it must not take a value it never showed.
        const QSignalBlocker quiet(time);
        time->setValue(QDateTime(day, time->value().time()));
        // Must follow setValue: the picker was blank before and has to end blank, with only the
        // day beneath it moved.
        time->setBlank();
    }
}

// --- the save ---

std::optional<core::ValidatedUser> validateUntilAccepted()
{
    return core::askValidatedUser({QStringLiteral("Entered operating procedure details  will not "
                                                  "be saved! \r\nAre you sure you want to save "
                                                  "this operating procedure details?"),
                                   widgets::vbInformation, QStringLiteral("Notification")});
}

QVariantList saveArguments(const RecordControls &controls, RecordWindow window,
                           const std::function<QVariant(const QString &)> &valueOf)
{
    QList<const OperationRecordField *> rows;
    // `windows` is a set of bits, so one row can serve several windows; a row without this
    // window's bit adds no argument.
    for (const OperationRecordField &f : operationRecordFields())
        if (f.write.kind == WriteRule::SaveArgument && (f.windows & window))
            rows << &f;
    // The procedure takes its arguments by position, so the order of the model's table must not
    // matter. The list is not padded: numbers 1, 2 and 4 would give three values, the last in
    // third place. Two rows of one window must not share a number, as their order would then be
    // undefined.
    std::sort(rows.begin(), rows.end(),
              [](const auto *a, const auto *b) { return a->write.number < b->write.number; });
    QVariantList values;
    for (const OperationRecordField *f : rows) {
        const QString control = QString::fromLatin1(f->control);
        // These values have no control to read; the window supplies them under the name in the
        // control field.
        if (f->write.form == TextForm::Value) {
            values << valueOf(control);
            continue;
        }
        QVariant value = writtenValue(controls, *f);
        // Only a text gets the blank, "08:30" becoming "08:30 "; a value of another type passes
        // unchanged.
        if (f->write.number == 37 && value.typeId() == QMetaType::QString)
            value = value.toString() + QLatin1Char(' '); // time in keeps the blank it always had
        values << value;
    }
    return values;
}

} // namespace or_record
