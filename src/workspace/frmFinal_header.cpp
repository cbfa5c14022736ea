// The patient header and the department switches of the workspace.
#include "components/patient_search.h"
#include "core/account_checks.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/patient_flags.h"
#include "platform/data/connection.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/tab_control.h"
#include "workspace/cash_basis_box.h"
#include "workspace/frmFinal.h"
#include "workspace/workspace_hooks.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace workspace {

namespace {

using components::PatientFinderLib::clsPatientSearch;

// The admission or visit of the header does not exist.
struct HeaderNotFound
{
};

// The AP part puts the hours on a 12-hour clock: 14:05:09 is written "02:05:09 PM".
const QString stampFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");

// Every call hands out the one search object held by the application state, so an admission loaded
// by loadAdmissionHeader is the one ApplyDepartmentFlags later refreshes and reads.
clsPatientSearch &patientSearch()
{
    return core::app().PatientSearch.require<clsPatientSearch>("patient search");
}

// An outpatient or emergency visit: the number ends in "B", in either case.
bool isVisitNumber(const QString &idNum)
{
    // The blanks go first, so "1234b " still counts as a visit; "1234" and an empty number both
    // take the admission path.
    return idNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

// An invalid date gives an empty text, so an open stay shows a blank discharge date.
QString stamp(const QDateTime &when)
{
    return when.isValid() ? when.toString(stampFormat) : QString();
}

QString day(const QDateTime &when)
{
    return when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString fullName(const components::PatientFinderLib::PatientInfo &p)
{
    // The parts are trimmed but the joined text is not: without a middle name the result still
    // ends in the blank that follows the first name.
    return p.Lastname.trimmed() + QStringLiteral(", ") + p.FirstName.trimmed() + QLatin1Char(' ')
        + p.MiddleName.trimmed();
}

void callHook(const std::function<void()> &hook)
{
    // Calling an empty std::function throws, so a hook nobody has set is passed over and the load
    // goes on.
    if (hook)
        hook();
}

} // namespace

// Loads the header for the numbers standing in txtId and txtPno, which must be filled beforehand.
// The suffix of the first number chooses the loader; membership label, patient flags, department
// switches and the kept orders follow in that order, each relying on the record already being
// found. Any exception ends the sequence, empties the header through headerLoadFailed and is told
// to the user here, so callers get no exception derived from std::exception.
void frmFinal::LoadPatientHeader()
{
    core::AppState &state = core::app();
    try {
        // Emptied before the first read: loadPhicLabel writes these two only when it finds a row,
        // and a load that fails earlier would otherwise keep the previous patient's membership.
        state.CurrentPatient.PHICMembership.clear();
        state.CurrentPatient.ADMType.clear();
        lblPhilhealth[1]->setText(QStringLiteral(" "));
        const QString idNum = txtId->text();
        const QString hospNum = txtPno->text();
        if (isVisitNumber(idNum))
            loadVisitHeader(idNum, hospNum);
        else
            loadAdmissionHeader(idNum, hospNum);
        loadPhicLabel(idNum, hospNum);
        pctMeter->show();
        lblMeter->setEnabled(true);
        lblMeter->show();
        Get_CanPenProc();
        pctMeter->hide();
        core::ShowPatientFlags(*this);
        callHook(hooks().LoadORRooms);
        callHook(hooks().ResetScheduleEntry);
        // Has to come after the loaders, since loadAdmissionHeader switches the request controls
        // on as a whole and this call then takes back the departments that are not open.
        ApplyDepartmentFlags();
        tabSSTab1->setEnabled(true);
        // The kept orders follow the room class; a price that cannot be read fails the load,
        // so nothing is saved at the old class's prices until F5 prices them.
        priceOrdersForRoomClass();
        // Orders of a department Billing put on cash basis since they were entered leave.
        dropOrdersOnCashBasis();
    } catch (const HeaderNotFound &) {
        // The boxes are emptied before the message opens, so the earlier patient is not on display
        // while it is being read.
        headerLoadFailed();
        widgets::msgBox(QStringLiteral("No records found."), widgets::vbInformation,
                        QStringLiteral("Notification"));
    } catch (const std::exception &error) {
        // An exception between the meter's show and hide would leave it on screen. The handler
        // above needs no such line, because HeaderNotFound is thrown only by the two loaders,
        // before the meter appears.
        pctMeter->hide();
        headerLoadFailed();
        core::ShowError(error);
    }
}

void frmFinal::loadAdmissionHeader(const QString &idNum, const QString &hospNum)
{
    core::AppState &state = core::app();
    cmdNextPatient[4]->setEnabled(true);
    clsPatientSearch &search = patientSearch();
    // The call both tests the number and fills search.Admission, which the rest of the method
    // reads. It stands ahead of the box writes, so an unknown number stops the load before a new
    // value is shown.
    if (!search.ValidateAdmission(idNum))
        throw HeaderNotFound();
    const auto &a = search.Admission;
    txtPatient->setText(fullName(a.Patient));
    txtSex->setText(a.Patient.Sex);
    txtStatus->setText(a.Patient.CivilStatus.Description);
    txtDob->setText(a.Patient.BirthDate.isValid()
                        ? a.Patient.BirthDate.toString(QStringLiteral("MM/dd/yyyy"))
                        : QString());
    txtDiagnosis->setText(a.History.AdmittingDiagnosis);
    txtADMDiagnosis->setText(a.History.AdmittingDiagnosis);
    txtChiefComplaints->setText(a.History.ChiefComplaint);
    txtImpression->setText(a.History.AdmittingImpression);
    core::PatientInfo &p = state.CurrentPatient;
    p.AdmissionDate = stamp(a.AdmissionDate);
    p.DischargeDate = stamp(a.DischargeDate);
    // A first value from the admission; the patient master's account number replaces it below when
    // that record is found.
    HeaderAccountNumber = a.Account.AccountNumber;
    txtPxAccount->setText(core::GetPatientAccount(idNum));
    p.StationName = a.Room.Station.Description;
    txtAge->setText(a.Age);
    txtRoom->setText(a.Room.RoomID);
    p.RoomClassID = a.Room.RoomClassID;
    p.RoomRate = QString::number(a.Room.RoomRate);
    txtDateAdmitted->setText(stamp(a.AdmissionDate));
    txtDateDischarged->setText(stamp(a.DischargeDate));
    txtMannerOfAdmission->setText(a.HowAdmitted.Description);
    p.AttendingDoctor1Code = a.AttendingDoctor1.Code;
    // The box numbers do not follow the doctors' roles: txtDoctor2 and txtDoctor3 hold the
    // attending doctors and txtDoctor1 the admitting one, as the table in followHeaderBoxes
    // expects.
    txtDoctor2->setText(a.AttendingDoctor1.CompleteName);
    txtDoctor3->setText(a.AttendingDoctor2.CompleteName);
    txtDoctor1->setText(a.AdmittingDoctor.CompleteName);
    if (search.PatientMaster.LoadPatient(hospNum)) {
        p.CompleteAddress = search.PatientMaster.Address.CompleteAddress();
        HeaderAccountNumber = search.PatientMaster.Account.AccountNumber;
        txtBloodType->setText(search.PatientMaster.BloodType);
    }
    readDietBack();
    // Undoes the disabling of an earlier failed load. The department lists and buttons 1 and 2 are
    // set again by ApplyDepartmentFlags, while save, delete and the order grid keep the state
    // given here.
    setRequestControlsEnabled(true);
}

// Fills the same boxes and shared patient fields as loadAdmissionHeader, from a visit found by
// both numbers. Fixed texts stand in for the station and room.
void frmFinal::loadVisitHeader(const QString &idNum, const QString &hospNum)
{
    core::AppState &state = core::app();
    clsPatientSearch &search = patientSearch();
    auto &visit = search.PatientClass.clsOutPatient;
    if (!visit.OpenOutPatient(idNum, hospNum))
        throw HeaderNotFound();
    cmdNextPatient[4]->setEnabled(false);
    // A visit has no room to take a class from, so one is chosen here: "A", or "H" when both tests
    // below hold. It must be set on this path too, because priceOrdersForRoomClass compares it
    // with the class the kept orders were priced for; moving from a class "B" admission to an "A"
    // visit prices them again.
    core::PatientInfo &p = state.CurrentPatient;
    // The rate-type question is asked only at that site.
    p.RoomClassID
        = state.HospitalSettings.SiteCode == QLatin1String("WIRAN") && core::IsOPDRateTypeH(p.IDNum)
        ? QStringLiteral("H")
        : QStringLiteral("A");
    p.AdmissionDate = stamp(visit.AdmissionDate);
    p.DischargeDate = stamp(visit.DischargeDate);
    p.RoomID = QStringLiteral("OPD");
    p.RoomRate.clear();
    // Personal details and doctors are written only when the patient record loads; the complaint,
    // manner of arrival and dates after the block come from the visit itself.
    if (visit.Patient.LoadPatient(hospNum)) {
        txtPatient->setText(fullName(visit.Patient));
        txtSex->setText(visit.Patient.Sex);
        txtStatus->setText(visit.Patient.CivilStatus.Description);
        // Written as text even when there is none: the zero date reads "12:00:00 AM".
        txtDob->setText(visit.Patient.BirthDate.isValid()
                            ? visit.Patient.BirthDate.toString(QStringLiteral("MM/dd/yyyy"))
                            : QStringLiteral("12:00:00 AM"));
        // The age is asked for as of the visit's date, not today's, so an old visit opened later
        // does not show an older patient.
        txtAge->setText(visit.Patient.Age(visit.AdmissionDate.date()));
        txtRoom->setText(QStringLiteral("ER/OPD"));
        p.StationName = QStringLiteral("ER/OP Department");
        HeaderAccountNumber = visit.Patient.Account.AccountNumber;
        // Read from the shared patient state, where an admission asks core::GetPatientAccount, so
        // Company has to be in place before this runs.
        txtPxAccount->setText(p.Company);
        p.AttendingDoctor1Code = visit.Doctor1.Code;
        txtDoctor2->setText(visit.Doctor1.CompleteName);
        txtDoctor3->setText(visit.Doctor2.CompleteName);
        // The visit's third doctor goes into the box that the header value reads as the admitting
        // doctor.
        txtDoctor1->setText(visit.Doctor3.CompleteName);
    }
    txtChiefComplaints->setText(visit.OPDHistory.ChiefComplaint);
    txtMannerOfAdmission->setText(visit.OPDHistory.HowAdmitted.Description);
    // The boxes show the day alone for a visit; the time of day stays available in CurrentPatient,
    // stamped above.
    txtDateAdmitted->setText(day(visit.AdmissionDate));
    txtDateDischarged->setText(day(visit.DischargeDate));
}

// Keeps the membership in CurrentPatient and words the label by one of two rules. Admissions, and
// visits when OutInPHICSameChecking is on, show the membership text itself; other visits show only
// with or without, judged by the patient master.
void frmFinal::loadPhicLabel(const QString &idNum, const QString &hospNum)
{
    core::AppState &state = core::app();
    data::Recordset membership = core::db().call(
        QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), {idNum.trimmed()});
    QString phic;
    if (!membership.eof()) {
        // A Null reads as no membership.
        state.CurrentPatient.PHICMembership = membership.text(QStringLiteral("Membership"));
        state.CurrentPatient.ADMType = membership.text(QStringLiteral("ADMType"));
        phic = state.CurrentPatient.PHICMembership;
    }
    const bool visitRule = isVisitNumber(idNum) && !state.Parameters.OutInPHICSameChecking();
    if (!visitRule) {
        // A membership of "Member " becomes " Member"; a blank one, or no row at all, becomes "
        // NON-PHIC".
        lblPhilhealth[1]->setText(
            QLatin1Char(' ')
            + (phic.trimmed().isEmpty() ? QStringLiteral("NON-PHIC") : phic.trimmed()));
        return;
    }
    // Isnull turns a missing number into '0', so it meets the same test as a stored 0 and reads "
    // NON-PHIC"; a stored "12" reads " WITH-PHIC".
    data::Recordset master = core::db().open(
        QStringLiteral("Select Isnull(Philhealth,'0') As Philhealth From PATIENT_DATA..tbMaster2 "
                       "Where Hospnum = ?"),
        {hospNum.trimmed()});
    if (!master.eof())
        phic = master.field(QStringLiteral("Philhealth")).toString();
    lblPhilhealth[1]->setText(phic.trimmed() == QLatin1String("0") ? QStringLiteral(" NON-PHIC")
                                                                   : QStringLiteral(" WITH-PHIC"));
}

// The header value follows its boxes, whoever writes them (the loads, the diet read back, a
// nurse editing the admission history), so a reader never sees it lag what is shown.
void frmFinal::followHeaderBoxes()
{
    // Pairs each box with its header field through member pointers, which name no particular form,
    // so one static table serves every instance. A new header field needs a row here to follow its
    // box.
    static const struct
    {
        QLineEdit *frmFinal::*box;
        QString AdmissionHeader::*field;
    } follows[] = {
        {&frmFinal::txtId, &AdmissionHeader::idNum},
        {&frmFinal::txtPno, &AdmissionHeader::hospNum},
        {&frmFinal::txtPatient, &AdmissionHeader::patientName},
        {&frmFinal::txtSex, &AdmissionHeader::sex},
        {&frmFinal::txtStatus, &AdmissionHeader::civilStatus},
        {&frmFinal::txtDob, &AdmissionHeader::birthDate},
        {&frmFinal::txtAge, &AdmissionHeader::age},
        {&frmFinal::txtRoom, &AdmissionHeader::room},
        {&frmFinal::txtPxAccount, &AdmissionHeader::account},
        {&frmFinal::txtDiagnosis, &AdmissionHeader::diagnosis},
        {&frmFinal::txtDateAdmitted, &AdmissionHeader::dateAdmitted},
        {&frmFinal::txtDateDischarged, &AdmissionHeader::dateDischarged},
        {&frmFinal::txtDoctor1, &AdmissionHeader::admittingDoctor},
        {&frmFinal::txtDoctor2, &AdmissionHeader::attendingDoctor1},
        {&frmFinal::txtDoctor3, &AdmissionHeader::attendingDoctor2},
        {&frmFinal::txtBloodType, &AdmissionHeader::bloodType},
        {&frmFinal::txtAdiet, &AdmissionHeader::diet},
        {&frmFinal::txtADMDiagnosis, &AdmissionHeader::admittingDiagnosis},
        {&frmFinal::txtChiefComplaints, &AdmissionHeader::chiefComplaints},
        {&frmFinal::txtImpression, &AdmissionHeader::impression},
        {&frmFinal::txtMannerOfAdmission, &AdmissionHeader::mannerOfAdmission},
    };
    // Starts from defaults, so fields without a row in the table hold no leftovers.
    m_header = {};
    for (const auto &follow : follows) {
        QLineEdit *box = this->*follow.box;
        // The signal reports later changes only, so the text already in the box is copied once by
        // hand.
        m_header.*follow.field = box->text();
        // textChanged, unlike textEdited, also fires for setText and clear, which is how the
        // loaders reach the header value. With this form as context the connection ends with it. A
        // second call of the method would connect every box twice.
        connect(box, &QLineEdit::textChanged, this,
                [this, field = follow.field](const QString &text) { m_header.*field = text; });
    }
}

void frmFinal::showDiet(const QString &diet)
{
    // Writing the box is enough: its textChanged connection carries the text into m_header.diet.
    txtAdiet->setText(diet);
}

// A header that could not load names no patient: its boxes are emptied (the numbers stay for
// F5) and nothing can be requested for it.
void frmFinal::headerLoadFailed()
{
    // These are the boxes of the followHeaderBoxes table less txtId and txtPno, so clearing them
    // empties the matching header fields as well. A box added there belongs here too.
    QLineEdit *boxes[] = {txtPatient,
                          txtSex,
                          txtStatus,
                          txtDob,
                          txtAge,
                          txtRoom,
                          txtPxAccount,
                          txtDiagnosis,
                          txtDateAdmitted,
                          txtDateDischarged,
                          txtDoctor1,
                          txtDoctor2,
                          txtDoctor3,
                          txtBloodType,
                          txtAdiet,
                          txtADMDiagnosis,
                          txtChiefComplaints,
                          txtImpression,
                          txtMannerOfAdmission};
    for (QLineEdit *box : boxes)
        box->clear();
    lblPhilhealth[1]->setText(QStringLiteral(" "));
    setRequestControlsEnabled(false);
    // The grid is among the controls just disabled, so this must come second. Kept orders can
    // still be looked through, and a double-click still removes one.
    mshflexOrders->setEnabled(true);
}

void frmFinal::setRequestControlsEnabled(bool enabled)
{
    // Buttons 4 and 9 are left out on purpose of this switch: the loaders set the first and
    // ApplyDepartmentFlags the second.
    QWidget *controls[] = {lstListLaboratory, lstListXray,       lstListUltra,      lstListOthers,
                           cmdLabMore,        cmdXrayMore,       cmdUltraMore,      cmdSave,
                           cmdDelete,         cmdNextPatient[1], cmdNextPatient[2], mshflexOrders};
    for (QWidget *control : controls)
        control->setEnabled(enabled);
}

// Moves each list together with its "more" button, so a closed department cannot be reached
// through the other one. lstListOthers is left to the caller.
void frmFinal::setDepartmentLists(bool lab, bool xray, bool ultra)
{
    lstListLaboratory->setEnabled(lab);
    cmdLabMore->setEnabled(lab);
    lstListXray->setEnabled(xray);
    cmdXrayMore->setEnabled(xray);
    lstListUltra->setEnabled(ultra);
    cmdUltraMore->setEnabled(ultra);
}

// Sets the switches from Billing's present state: an admission has a flag per department, a visit
// one cash-basis answer for all. It expects the patient in txtId to be the one the shared search
// holds, as after a header load.
void frmFinal::ApplyDepartmentFlags()
{
    core::AppState &state = core::app();
    // The setting keeps "Clinical Assessment" usable; it never lifts the cash-basis gating of
    // the lists and buttons below.
    const bool alwaysAssess = state.HospitalSettings.IsAllowClinicalAssessmentWithoutValidation;
    QPushButton *assessment = cmdNextPatient[9];
    assessment->setEnabled(alwaysAssess);
    const QString idNum = txtId->text().trimmed();
    clsPatientSearch &search = patientSearch();
    if (!isVisitNumber(idNum)) {
        // Refresh takes no number, so it depends on the admission loaded earlier; it picks up
        // flags changed since then.
        search.Admission.Refresh();
        const auto &a = search.Admission;
        setDepartmentLists(a.OkeyLab, a.OkeyXray, a.OkeyUltra);
        cmdNextPatient[1]->setEnabled(a.OkeyPH);
        cmdNextPatient[2]->setEnabled(a.OkeyCS);
        // One closed department is enough to open button 9: with OkeyLab off and the other nine
        // on, the laboratory list is disabled and the button enabled. With all ten on it keeps the
        // value the setting gave it.
        const bool allOn = a.OkeyLab && a.OkeyXray && a.OkeyUltra && a.OkeyPH && a.OkeyCS
            && a.OkeyCT && a.OkeyPT && a.OkeyHS && a.OkeyRTS && a.OkeyNU;
        if (!allOn)
            assessment->setEnabled(true);
    }
    const bool cash = visitOnCashBasis(idNum);
    if (isVisitNumber(idNum)) {
        search.PatientClass.clsOutPatient.Refresh();
        // With cash true the three lists and buttons 1 and 2 are disabled and button 9 is enabled;
        // with cash false it is the reverse, except that the setting can keep button 9 on.
        setDepartmentLists(!cash, !cash, !cash);
        cmdNextPatient[1]->setEnabled(!cash);
        cmdNextPatient[2]->setEnabled(!cash);
        assessment->setEnabled(cash || alwaysAssess);
    }
    // Set last and for both kinds of patient. An admission's flags do not close this list as a
    // whole, since its lines belong to different departments; otherDepartmentClick tests the flag
    // of the line chosen.
    lstListOthers->setEnabled(!cash);
}

} // namespace workspace
