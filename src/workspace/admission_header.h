#pragma once

// The admission or visit the workspace shows, as the texts of its header: what the tabs, the
// command windows and the charge and assessment windows read about the patient. The workspace
// owns it and keeps it equal to what its header shows; everyone else reads it, never the
// workspace's boxes.

#include <QString>

namespace workspace {

struct AdmissionHeader
{
    QString idNum; // the admission number, or the visit number ending in "B"
    QString hospNum; // the hospital number
    QString patientName; // "LAST, FIRST MIDDLE"
    QString sex;
    QString civilStatus;
    QString birthDate; // MM/dd/yyyy
    QString age;
    QString room; // "ER/OPD" for a visit
    QString account; // the patient's account: the company, or personal
    QString diagnosis; // the admitting diagnosis as loaded
    QString dateAdmitted; // with the time for an admission, the day alone for a visit
    QString dateDischarged;
    QString admittingDoctor;
    QString attendingDoctor1;
    QString attendingDoctor2;
    QString bloodType;
    QString diet;
    // The admission history of the profile tab, where the nurse may edit the first two.
    QString admittingDiagnosis;
    QString chiefComplaints;
    QString impression;
    QString mannerOfAdmission;
};

} // namespace workspace
