/*
 * Lists one admission's laboratory requests in a modal dialog and prints the form of the picked
 * one again. showReprintLabForm sets the patient's name and the admission number before load(),
 * because onLoad builds the controls and fills the list from those two fields. A reprint asks for
 * a validated user, reads the picked request or its print group from the database again, replaces
 * that user's print rows in one transaction and only then opens the report. The validated user's
 * id in the application state ties the last two steps together: the rows are stored under it and
 * the report receives it.
 */
#include "orders/frmReprintLabForm.h"

#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/guarded.h"
#include "core/patient_flags.h"
#include "core/report_runner.h"
#include "core/user_validation.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/window_parts.h"

namespace orders {

using widgets::place;

namespace {

constexpr int windowWidth = 11700;
constexpr int windowHeight = 6300;
const QString designCaption = QStringLiteral("List of Requested Laboratory Exams");
const QString noRequestsText = QStringLiteral("No laboratory request found for this patient.");
const QString noneLeftText
    = QStringLiteral("The requests of this form are no longer on file: nothing was reprinted.");
// Position of "Type" in listColumns, counted from 0 with the empty leading column. That column has
// no field to bind, so LoadList writes its text itself.
constexpr int typeCol = 6;

// The order matters, as typeCol counts into it. RequestNum, PrintGroup and Chargeslip are bound
// with a width of 0, so they stay out of sight.
const widgets::GridColumns listColumns = {
    {.width = 0},
    {.heading = QStringLiteral("Code"),
     .width = 800,
     .alignment = Qt::AlignLeft,
     .field = QStringLiteral("Code")},
    {.heading = QStringLiteral("Description"),
     .width = 2800,
     .alignment = Qt::AlignLeft,
     .field = QStringLiteral("Description")},
    {.heading = QStringLiteral("Request Date"),
     .width = 1950,
     .alignment = Qt::AlignLeft,
     .field = QStringLiteral("Requestdate")},
    {.heading = QStringLiteral("Requested By"),
     .width = 1700,
     .alignment = Qt::AlignLeft,
     .field = QStringLiteral("RequestedBy")},
    {.heading = QStringLiteral("Section"),
     .width = 1300,
     .alignment = Qt::AlignLeft,
     .field = QStringLiteral("Section")},
    {.heading = QStringLiteral("Type"), .width = 850, .alignment = Qt::AlignLeft},
    {.heading = QStringLiteral("Specimen"),
     .width = 900,
     .alignment = Qt::AlignLeft,
     .field = QStringLiteral("Specimen")},
    {.width = 0, .alignment = Qt::AlignLeft, .field = QStringLiteral("RequestNum")},
    {.width = 0, .alignment = Qt::AlignLeft, .field = QStringLiteral("PrintGroup")},
    {.width = 0, .alignment = Qt::AlignLeft, .field = QStringLiteral("Chargeslip")},
    {.heading = QStringLiteral("Remarks"),
     .width = 1200,
     .alignment = Qt::AlignLeft,
     .field = QStringLiteral("Remarks")},
};

// Only "Y", after trimming, is STAT; an empty type, a lower-case "y" or another letter gives
// ROUTINE.
QString requestType(const QString &type)
{
    return type.trimmed() == QLatin1String("Y") ? QStringLiteral("STAT")
                                                : QStringLiteral("ROUTINE");
}

// The account, attending doctor, accommodation, age, sex and room of the listed admission (or
// visit), read for that admission without moving the patient-search component's own current
// one. Age, sex and room are those the workspace header shows for it.
struct AdmissionFacts
{
    QString accountNumber;
    QString doctorCode;
    QString accommodation;
    QString age;
    QString sex;
    QString room;
};

// The last letter of the number decides the source: "1234B" or "1234b" is opened as an out-patient
// visit, another ending as an admission. When the record does not open, the facts stay empty
// strings, so the callers store and print blanks.
AdmissionFacts admissionFacts(const QString &idNum)
{
    using namespace components::PatientFinderLib;
    const auto *search
        = &core::app().PatientSearch.require<clsPatientSearch>("patient search component");
    AdmissionFacts facts;
    if (idNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive)) {
        OutPatientInfo visit(search);
        if (visit.OpenOutPatient(idNum, QString())) {
            facts.accountNumber = visit.Account.AccountNumber.trimmed();
            facts.doctorCode = visit.Doctor1.Code;
            // The age is asked for the visit's date, not for today, so a late reprint shows the
            // age of that time.
            facts.age = visit.Patient.Age(visit.AdmissionDate.date());
            facts.sex = visit.Patient.Sex;
            // A visit gets this fixed text in place of a room, and its accommodation stays empty.
            facts.room = QStringLiteral("ER/OPD");
        }
        return facts;
    }
    AdmissionInfo admission(search);
    if (admission.load(idNum)) {
        facts.accountNumber = admission.Account.AccountNumber.trimmed();
        facts.doctorCode = admission.AttendingDoctor1.Code;
        facts.accommodation = admission.Room.Accomodation.Description;
        facts.age = admission.Age;
        facts.sex = admission.Patient.Sex;
        facts.room = admission.Room.RoomID;
    }
    return facts;
}

// The listed requests, read now; mode "1" gives those of one print group.
data::Recordset laboratoryRequests(const QString &idNum, const QString &printGroup,
                                   const QString &mode)
{
    // Mode "0" goes with an empty print group and asks for the admission's whole list. The station
    // code is passed in both modes.
    return core::db().call(QStringLiteral("STATION..Get_LaboratoryRequests"),
                           {idNum, core::app().StationCode, printGroup, mode});
}

// A request listed without a print group, read again: the same exam, request number and time
// among the admission's requests still on file; no row once it is revoked.
data::Recordset requestAgain(const QString &idNum, const data::Recordset &picked)
{
    // Without a print group there is no key to ask for, so the whole list is read and searched
    // here.
    data::Recordset listed = laboratoryRequests(idNum, QString(), QStringLiteral("0"));
    // The fields are compared as the values read, not as display text, so two requests of one exam
    // are told apart by their full request time.
    const auto same = [&](const QString &name) {
        return listed.field(name) == picked.field(name);
    };
    // absolutePosition() counts from 1 and rows() from 0, hence the minus one: a match on the
    // third record takes rows().at(2). The result has one row and the same field names, so
    // reprint() can treat it like a print group.
    for (; !listed.eof(); listed.moveNext())
        if (same(QStringLiteral("Code")) && same(QStringLiteral("RequestNum"))
            && same(QStringLiteral("Requestdate")))
            return data::Recordset(listed.fieldNames(),
                                   {listed.rows().at(listed.absolutePosition() - 1)});
    // A recordset without rows is at its end from the start, which reprint() takes as a revoked
    // request.
    return data::Recordset(listed.fieldNames(), {});
}

} // namespace

frmReprintLabForm::frmReprintLabForm()
    : Window(widgets::WindowKind::Dialog,
             widgets::FixedBorder | widgets::NotMovable | widgets::CenterScreen)
{ }

// LoadList comes last because it needs the grid built here.
void frmReprintLabForm::onLoad()
{
    setObjectName(QStringLiteral("frmReprintLabForm"));
    setWindowTitle(designCaption);
    setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    resizeTwips(windowWidth, windowHeight);
    mshflexLabList = new widgets::FlexGrid(this);
    mshflexLabList->setObjectName(QStringLiteral("mshflexLabList"));
    mshflexLabList->setSelectionByRow(true);
    place(mshflexLabList, 0, 0, windowWidth, 5520);
    const char *captions[2] = {"&Reprint", "&Close"};
    // The loop index is also the ReprintLabFormOption value, so the captions must keep the order
    // of that enum.
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new widgets::PictureButton(this);
        cmdOption[i]->setText(QString::fromLatin1(captions[i]));
        cmdOption[i]->setAutoDefault(false);
        place(cmdOption[i], 8700 + i * 1500, 5640, 1380, 495);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    LoadList();
}

// Starts from a cleared grid of two rows, so a failed or empty read leaves one blank row and not
// an earlier list. A failed read returns before the caption and the "no request" message, so that
// message appears only after a read that worked.
void frmReprintLabForm::LoadList()
{
    mshflexLabList->clear();
    mshflexLabList->setRows(2);
    mshflexLabList->setColumns(listColumns);
    bool none = false;
    if (!core::guarded(this, [&] {
            const data::Recordset rs = laboratoryRequests(SetIDNum, QString(), QStringLiteral("0"));
            none = rs.eof();
            mshflexLabList->setEnabled(!rs.eof());
            if (!rs.eof()) {
                mshflexLabList->bind(rs);
                for (int row = 1; row < mshflexLabList->rows(); ++row)
                    mshflexLabList->setTextMatrix(
                        row, typeCol,
                        requestType(mshflexLabList->record(row).text(QStringLiteral("Type"))));
                // The list always ends with an empty row, which is current after the load.
                mshflexLabList->setRows(mshflexLabList->rows() + 1);
                // With the blank row current, Reprint pressed before a request is picked finds no
                // code and gives a message instead of printing some request.
                mshflexLabList->setRow(mshflexLabList->rows() - 1);
            }
        }))
        return;
    setWindowTitle(designCaption + QStringLiteral(" - ") + PxName);
    // An empty list alone would leave the nurse wondering whether it was read at all.
    if (none)
        widgets::notify(noRequestsText);
}

void frmReprintLabForm::cmdOption_Click(int index)
{
    if (ReprintLabFormOption(index) == ReprintLabFormOption::Reprint)
        reprint();
    else
        unload();
}

// Nothing is written before a request is picked and a user validated, since the print rows are
// stored under that user's id. The two flags keep the ways of stopping apart: gone means the
// request is no longer on file and gets its own message, while listed alone being false means that
// the read or the rebuild failed.
void frmReprintLabForm::reprint()
{
    const data::Recordset picked = mshflexLabList->record(mshflexLabList->row());
    if (picked.eof() || picked.text(QStringLiteral("Code")).isEmpty()) {
        widgets::msgBox(QStringLiteral("No laboratory exams was selected."), widgets::vbInformation,
                        QStringLiteral("Notification"));
        return;
    }
    if (!core::askValidatedUser())
        return;
    // A request sent while the station kept no print groups has none: its form is printed for
    // it alone. An empty key would otherwise find nothing (or every other such request). Either
    // is read again: the list may be older than a revoke.
    const QString printGroup = picked.text(QStringLiteral("PrintGroup")).trimmed();
    // Declared outside the function below because the report needs the same rows that were stored.
    data::Recordset group;
    bool gone = false;
    // The false passed here is the result when something throws. A throwing read leaves gone at
    // false, so a failed connection is not reported as a revoked request.
    const bool listed = core::guardedOr(this, false, [&] {
        group = printGroup.isEmpty()
            ? requestAgain(SetIDNum, picked)
            : laboratoryRequests(SetIDNum, printGroup, QStringLiteral("1"));
        gone = group.eof();
        if (gone)
            return false;
        // Inside the guard, so a failed save also ends the reprint before the report opens on
        // incomplete rows.
        rebuildPrintRows(group);
        return true;
    });
    if (gone)
        // Revoked since the list was read: saying nothing would look like a print that failed.
        widgets::msgBox(noneLeftText, widgets::vbInformation, QStringLiteral("Notification"));
    if (!listed)
        return;
    group.moveFirst();
    core::AppState &s = core::app();
    // print() takes both labels from the application state, so they have to be set before it runs.
    // They come from the group's first row.
    s.TransplantLabel
        = core::transplantLabel(group.text(QStringLiteral("TRANSPLANT")), s.TransplantLabel);
    s.DialysisLabel = core::dialysisLabel(group.text(QStringLiteral("DIALYSIS")), s.DialysisLabel);
    // The charge slip comes from the picked row of the list, not from the group read again.
    print(group, picked.text(QStringLiteral("Chargeslip")));
}

// The validating user's print rows are replaced by the group's, all or nothing.
void frmReprintLabForm::rebuildPrintRows(const data::Recordset &requests)
{
    // The parameter is const and reading moves the current record, so a copy is walked through.
    data::Recordset group = requests;
    group.moveFirst();
    // The first row's type is stored with each row of the group, while code, specimen, section and
    // request number are the row's own.
    const QString type = group.text(QStringLiteral("Type"));
    // Read before the transaction opens, which then spans only the clean-up and the saves.
    const AdmissionFacts facts = admissionFacts(SetIDNum);
    const QString user = core::app().ValidatedUserID;
    data::Connection &db = core::db();
    data::Transaction transaction(db);
    // The clean-up must come before the saves, as it works by user and would otherwise take the
    // new rows too. Without it, rows of the user's former print would mix with these.
    db.call(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm"), {user});
    for (; !group.eof(); group.moveNext()) {
        // Passed on as text: 5 March 2024, 14:07:09 goes in as "03/05/2024 02:07:09 PM".
        const QDateTime requested = group.field(QStringLiteral("Requestdate")).toDateTime();
        // The values go by position, so their order must stay. The validated user is given twice,
        // as the fourth and as the last value.
        db.call(QStringLiteral("LABORATORY..Lab_SaveRequestForm"),
                {QStringLiteral("NS"), group.text(QStringLiteral("Code")),
                 group.text(QStringLiteral("SpecimenID")), user,
                 group.text(QStringLiteral("SectionID")), group.text(QStringLiteral("ProcessBy")),
                 type, facts.accountNumber, group.text(QStringLiteral("RequestNum")),
                 facts.doctorCode,
                 values::format(requested, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")), user});
    }
    transaction.commit();
}

// The type and the doctor come from the first row; an empty DoctorName falls back to the
// requesting doctor in the application state.
void frmReprintLabForm::print(const data::Recordset &requests, const QString &chargeSlip)
{
    data::Recordset group = requests;
    group.moveFirst();
    const QString type = group.text(QStringLiteral("Type"));
    QString doctor = group.text(QStringLiteral("DoctorName"));
    if (doctor.isEmpty())
        doctor = core::app().RequestingDoctorResult.Name;
    // One section goes to the report, that of the last row: rows with sections 1, 1 and 4 give 4.
    QString lastSection;
    for (; !group.eof(); group.moveNext())
        lastSection = group.text(QStringLiteral("SectionID"));
    const core::AppState &s = core::app();
    core::guarded(this, [&] {
        const AdmissionFacts facts = admissionFacts(SetIDNum);
        // These values also go by position: the empty string after the charge slip keeps the later
        // ones in their places.
        core::OpenReport(QStringLiteral("LabRequestForm.RPT"),
                         {s.HospitalSettings.HospitalAddress1, s.HospitalSettings.PhoneNum,
                          s.CurrentPatient.HospNum, SetIDNum, PxName, facts.age, facts.sex,
                          facts.room, facts.accommodation, chargeSlip, QString(), requestType(type),
                          s.TransplantLabel, s.DialysisLabel, doctor, QStringLiteral("In-Patient"),
                          s.ValidatedUserID, lastSection, QStringLiteral("D")});
        core::ShowReport(false, QStringLiteral("REPRINT LABORATORY REQUEST FORM"), false, true);
    });
}

void showReprintLabForm(const QString &patientName, const QString &idNum)
{
    // The dialog's instance is used again, so an earlier showing is unloaded first and load() then
    // builds a fresh list. Setting the two fields after load() would leave the former patient's
    // requests on show.
    auto &dialog = widgets::instance<frmReprintLabForm>();
    dialog.unload();
    dialog.PxName = patientName;
    dialog.SetIDNum = idNum;
    dialog.load();
    dialog.showModal();
}

} // namespace orders
