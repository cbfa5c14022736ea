#include "pharmacy/pharmacy_hooks.h"

#include "pharmacy/frmCSREntry.h"
#include "pharmacy/frmPHEntry.h"
#include "pharmacy/frmPharmacyRequest.h"
#include "workspace/frmFinal.h"
#include "workspace/workspace_hooks.h"

#include <QLineEdit>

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
        const QLineEdit *edit = nullptr;
        switch (box) {
        case HeaderBox::Id:
            edit = ws->txtId;
            break;
        case HeaderBox::Pno:
            edit = ws->txtPno;
            break;
        case HeaderBox::Patient:
            edit = ws->txtPatient;
            break;
        case HeaderBox::Age:
            edit = ws->txtAge;
            break;
        case HeaderBox::Sex:
            edit = ws->txtSex;
            break;
        case HeaderBox::PxAccount:
            edit = ws->txtPxAccount;
            break;
        case HeaderBox::Room:
            edit = ws->txtRoom;
            break;
        case HeaderBox::Doctor1:
            edit = ws->txtDoctor1;
            break;
        case HeaderBox::Doctor2:
            edit = ws->txtDoctor2;
            break;
        case HeaderBox::DateAdmitted:
            edit = ws->txtDateAdmitted;
            break;
        case HeaderBox::AdmDiagnosis:
            edit = ws->txtADMDiagnosis;
            break;
        case HeaderBox::CivilStatus:
            edit = ws->txtStatus;
            break;
        }
        return edit ? edit->text() : QString();
    }

    void CSR() override
    {
        if (workspace::frmFinal *ws = workspace::loadedWorkspace())
            ws->CSR();
    }
};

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
