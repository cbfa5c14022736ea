#pragma once

// What the pharmacy and supply windows reach outside their folder: the patient workspace (its
// header boxes, read at the moment of use, and its central-supply gate) through one small
// interface, and the returns window through a hook its own folder sets.

#include <QString>
#include <functional>

namespace pharmacy {

// The workspace header boxes the request windows read.
enum class HeaderBox {
    Id,
    Pno,
    Patient,
    Age,
    Sex,
    PxAccount,
    Room,
    Doctor1, // admitting doctor
    Doctor2, // attending doctor
    DateAdmitted,
    AdmDiagnosis,
    CivilStatus,
};

class PatientWorkspace
{
public:
    virtual ~PatientWorkspace() = default;
    // The box's text as shown now ("" while no workspace is loaded).
    virtual QString header(HeaderBox box) const = 0;
    // The workspace's central-supply gate, which opens the supply request window.
    virtual void CSR() = 0;
};

// The workspace the windows read: the loaded patient workspace unless a test set another.
PatientWorkspace &patientWorkspace();
// Replaces it (nullptr: back to the patient workspace).
void setPatientWorkspace(PatientWorkspace *workspace);

struct PharmacyHooks
{
    // The returns window: supplies (true) or medicines, the admission, 1 return or
    // 2 adjustment. The menu's returns button is enabled only while this is set.
    std::function<void(bool isCSRMode, const QString &patientID, int returnOrAdjustment)>
        showReturn;
};

PharmacyHooks &hooks();

// Serves the workspace's Pharmacy, Central Supply and F6 seams. Called once from main().
void installPharmacyHooks();

} // namespace pharmacy
