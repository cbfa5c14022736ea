#pragma once

#include <QDateTime>
#include <QString>

namespace workspace {

// The patient of a laboratory request form, as the workspace header shows it.
struct LabFormPatient
{
    QString admissionNumber; // untrimmed, as the header holds it
    QString hospitalNumber;
    QString name;
    QString age;
    QString sex;
    QString room;
    QString accountNumber; // the header's account number
    bool inpatient = true; // the patient kind fixed when the workspace loaded
};

// Writes one form line per laboratory request of the user's last save (with the setup switch
// ShowReprintLab also the requests' print group) and shows the form. A save whose requests the
// laboratory query does not return writes and shows nothing. Runs after the save's commit,
// outside any transaction; a failure is thrown to the caller and the lines written stay.
void SaveLabRequestForm(const LabFormPatient &patient, const QDateTime &saveTime);

// Opens "LabRequestForm.RPT" with its eighteen values and shows it in a modeless viewer
// "LABORATORY REQUEST FORM". Failures are thrown.
void PrintLabRequestForm(const LabFormPatient &patient, const QString &stat,
                         const QString &section);

} // namespace workspace
