/*
 * Links the request windows with the patient workspace in both directions. Windows ask
 * patientWorkspace() for header texts, which come from the replacement if one is set and otherwise
 * from an adapter that looks up the loaded workspace at each call. The other way,
 * installPharmacyHooks fills the workspace's hooks with functions that open the request windows,
 * so it must run before those hooks are used.
 */
#include "pharmacy/pharmacy_hooks.h"

#include "pharmacy/frmCSREntry.h"
#include "pharmacy/frmPHEntry.h"
#include "pharmacy/frmPharmacyRequest.h"
#include "workspace/frmFinal.h"
#include "workspace/workspace_hooks.h"

namespace pharmacy {

namespace {

class LoadedWorkspace : public PatientWorkspace
{
public:
    QString header(HeaderBox box) const override
    {
        const workspace::frmFinal *ws = workspace::loadedWorkspace();
        if (!ws)
            return {};
        const workspace::AdmissionHeader &h = ws->header();
        // There is no default case, so a compiler that checks enum switches can point out a newly
        // added box that has no text here.
        switch (box) {
        case HeaderBox::Id:
            return h.idNum;
        case HeaderBox::Pno:
            return h.hospNum;
        case HeaderBox::Patient:
            return h.patientName;
        case HeaderBox::Age:
            return h.age;
        case HeaderBox::Sex:
            return h.sex;
        case HeaderBox::PxAccount:
            return h.account;
        case HeaderBox::Room:
            return h.room;
        case HeaderBox::Doctor1:
            return h.admittingDoctor;
        case HeaderBox::Doctor2:
            return h.attendingDoctor1;
        case HeaderBox::DateAdmitted:
            return h.dateAdmitted;
        case HeaderBox::AdmDiagnosis:
            return h.admittingDiagnosis;
        case HeaderBox::CivilStatus:
            return h.civilStatus;
        }
        return {};
    }

    void CSR() override
    {
        if (workspace::frmFinal *ws = workspace::loadedWorkspace())
            ws->CSR();
    }
};

// Not owned: whoever sets it keeps the object alive until it is replaced or set back to null.
PatientWorkspace *g_workspace = nullptr;

} // namespace

PatientWorkspace &patientWorkspace()
{
    static LoadedWorkspace loaded;
    return g_workspace ? *g_workspace : loaded;
}

void setPatientWorkspace(PatientWorkspace *workspace)
{
    g_workspace = workspace;
}

PharmacyHooks &hooks()
{
    static PharmacyHooks h;
    return h;
}

void installPharmacyHooks()
{
    workspace::WorkspaceHooks &h = workspace::hooks();
    h.showPharmacyRequest = [](const QString &revenue) {
        frmPharmacyRequest::open(revenue);
    };
    h.showPHEntry = [] {
        widgets::loaded<frmPHEntry>().showModal();
    };
    h.showCSREntry = [] {
        widgets::loaded<frmCSREntry>().showModal();
    };
}

} // namespace pharmacy
