// The laboratory request form of an order save: its lines in the laboratory database, the
// requests' print group, and the form shown in a report viewer.
#include "workspace/lab_request_form.h"

#include "components/patient_search.h"
#include "core/app_state.h"
#include "core/patient_flags.h"
#include "core/report_runner.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"

namespace workspace {

namespace {

const QString requestTimeMask = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

// The accommodation of an inpatient's room, read for the form's own admission.
QString accommodation(const QString &admissionNumber)
{
    using components::PatientFinderLib::clsPatientSearch;
    // The search object is shared through the application state, so ValidateAdmission must run
    // before the room is read from its Admission.
    auto &search = core::app().PatientSearch.require<clsPatientSearch>("patient search");
    search.ValidateAdmission(admissionNumber);
    return search.Admission.Room.Accomodation.Description;
}

} // namespace

// Besides its arguments this relies on the application state: ValidatedUserID, LabReferenceNum,
// RemarksEntryResult and RequestingDoctorResult must already hold the save's values when it is
// called.
void SaveLabRequestForm(const LabFormPatient &patient, const QDateTime &saveTime)
{
    core::AppState &s = core::app();
    // Both labels go back into the application state because PrintLabRequestForm takes them from
    // there; they are refreshed even when no request is found below.
    s.TransplantLabel = core::transplantLabel(s.RemarksEntryResult.TransplantID, s.TransplantLabel);
    s.DialysisLabel = core::dialysisLabel(s.RemarksEntryResult.DialysisID, s.DialysisLabel);
    data::Connection &db = core::db();
    const QString user = s.ValidatedUserID;
    data::Recordset requests
        = db.call(QStringLiteral("STATION..sp_Nurse__GetLabStatRequest_RequestNumber"),
                  {patient.admissionNumber.trimmed(), user.trimmed(), s.LabReferenceNum.trimmed()});
    // Leaving before the clean-up keeps the user's earlier form lines as they are when there is
    // nothing new to write.
    if (requests.eof())
        return;
    // The clean-up gets the user alone, so it belongs ahead of the loop that saves this user's new
    // lines.
    db.call(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm"), {user});
    // The print group of the whole save: admission, user and save time, as the reprint reads it.
    const QString printGroup
        = patient.admissionNumber + user + values::format(saveTime, QStringLiteral("General Date"));
    const QString savedAt = values::format(saveTime, requestTimeMask);
    // Declared outside the loop because the form prints one priority and one section: those of the
    // last request read.
    QString stat;
    QString section;
    for (; !requests.eof(); requests.moveNext()) {
        const QString requestNum = requests.text(QStringLiteral("RequestNum"));
        stat = requests.text(QStringLiteral("Stat"));
        section = requests.text(QStringLiteral("SectionID"));
        // The values are matched by position; the user goes in as the fourth, sixth and twelfth.
        db.call(QStringLiteral("LABORATORY..Lab_SaveRequestForm"),
                {QStringLiteral("NS"), requests.text(QStringLiteral("ExamID")),
                 requests.text(QStringLiteral("SpecimenID")), user, section, user, stat,
                 patient.accountNumber.trimmed(), requestNum, s.RequestingDoctorResult.Code,
                 savedAt, user});
        // Each request of the save gets the same print group, so two requests end up with one
        // shared PRINTGROUP value.
        if (s.Parameters.ShowReprintLab())
            db.execute(QStringLiteral("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET PRINTGROUP = ? "
                                      "WHERE REQUESTNUM = ? AND REVENUEID = 'LB'"),
                       {printGroup, requestNum});
    }
    PrintLabRequestForm(patient, stat, section);
}

// The labels, doctor, user and reference number are whatever the application state holds at the
// call.
void PrintLabRequestForm(const LabFormPatient &patient, const QString &stat, const QString &section)
{
    const core::AppState &s = core::app();
    const QString accommodationText = patient.inpatient ? accommodation(patient.admissionNumber)
                                                        : QStringLiteral("OPD/HEMODIALYSIS");
    // The order of the values matters, and the empty eleventh keeps the later ones in place. A
    // stat of "Y " prints STAT; "N" or an empty text prints ROUTINE.
    core::OpenReport(
        QStringLiteral("LabRequestForm.RPT"),
        {s.HospitalSettings.HospitalAddress1, s.HospitalSettings.PhoneNum, patient.hospitalNumber,
         patient.admissionNumber, patient.name, patient.age, patient.sex, patient.room,
         accommodationText, s.LabReferenceNum, QString(),
         stat.trimmed() == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
         s.TransplantLabel, s.DialysisLabel, s.RequestingDoctorResult.Name,
         patient.inpatient ? QStringLiteral("In-Patient") : QStringLiteral("Out-Patient"),
         s.ValidatedUserID, section});
    core::ShowReport(false, QStringLiteral("LABORATORY REQUEST FORM"), false, false);
}

} // namespace workspace
