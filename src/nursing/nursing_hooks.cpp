/*
 * Connects the nursing tabs and dialogs to the workspace through its shared hooks object.
 * Installing builds no tab: it stores page builders and loaders, and a tab is created when the
 * workspace runs the builder for its page. The builder records the new tab in a file-level
 * QPointer, which the loaders and setters read when they are called. Since a QPointer turns null
 * when its object is destroyed, those calls do nothing between one workspace and the next.
 */
#include "nursing/nursing_hooks.h"

#include "nursing/clinical_summary_tab.h"
#include "nursing/frmPostDiet.h"
#include "nursing/frmPrecautions.h"
#include "nursing/nurses_notes_tab.h"
#include "nursing/patient_profile_tab.h"
#include "nursing/schedule_operation_tab.h"
#include "nursing/vital_signs_tab.h"
#include "workspace/frmFinal.h"
#include "workspace/workspace_hooks.h"

#include <QPointer>
#include <QPushButton>

namespace nursing {

namespace {

// The tabs of the workspace now loaded; a page builder runs at each load of the workspace.
QPointer<VitalSignsTab> vitalSigns;
QPointer<NursesNotesTab> nursesNotes;
QPointer<PatientProfileTab> patientProfile;
QPointer<ClinicalSummaryTab> clinicalSummary;
QPointer<ScheduleOperationTab> scheduleOperation;

// A loader that runs `member` of the loaded tab, and nothing while none is loaded.
template<class Tab>
workspace::WorkspaceHooks::Loader loader(QPointer<Tab> &tab, void (Tab::*member)())
{
    // The pointer is captured by reference, so the loader sees whichever tab is current at the
    // call and not the null present at installation. This holds only because the pointers passed
    // in live as long as the program.
    return [&tab, member] {
        if (tab)
            (tab.data()->*member)();
    };
}

void installRecordTabs(workspace::WorkspaceHooks &h)
{
    using workspace::frmFinal;
    h.mainPages[workspace::TabVitalSigns] = [](frmFinal &w, QWidget *page) {
        vitalSigns = new VitalSignsTab(w, page);
        // Must follow the construction above, which is what makes the grid the workspace is given
        // here.
        w.mshflexProcessed[3] = vitalSigns->mshflexProcessed;
    };
    h.mainPages[workspace::TabNursesNotes] = [](frmFinal &w, QWidget *page) {
        nursesNotes = new NursesNotesTab(w, page);
    };
    h.mainPages[workspace::TabPatientProfile] = [](frmFinal &w, QWidget *page) {
        patientProfile = new PatientProfileTab(w, page);
    };
    h.Get_VitalSigns = loader(vitalSigns, &VitalSignsTab::Get_VitalSigns);
    h.LoadNurseNotes = loader(nursesNotes, &NursesNotesTab::LoadNurseNotes);
    h.LoadPatientProfile = loader(patientProfile, &PatientProfileTab::LoadPatientProfile);
    h.setInpatientSaves = [](bool inpatient) {
        // The two tabs are tested separately, since one may exist without the other. Only Save is
        // switched on the notes tab; its Edit and Update buttons are left alone.
        if (vitalSigns)
            vitalSigns->cmdSaveVitalSign->setEnabled(inpatient);
        if (nursesNotes)
            nursesNotes->cmdSaveNotes[0]->setEnabled(inpatient);
    };
}

} // namespace

static void installSummaryScheduleTabs(workspace::WorkspaceHooks &h)
{
    using workspace::frmFinal;
    h.mainPages[workspace::TabClinicalSummary] = [](frmFinal &w, QWidget *page) {
        clinicalSummary = new ClinicalSummaryTab(w, page);
    };
    h.mainPages[workspace::TabScheduleOperation] = [](frmFinal &w, QWidget *page) {
        scheduleOperation = new ScheduleOperationTab(w, page);
    };
    h.LoadConfinements = loader(clinicalSummary, &ClinicalSummaryTab::LoadConfinements);
    h.LoadORRooms = loader(scheduleOperation, &ScheduleOperationTab::LoadORRooms);
    h.ResetScheduleEntry = loader(scheduleOperation, &ScheduleOperationTab::ResetScheduleEntry);
    h.setScheduleDate = [](const QDateTime &when) {
        if (scheduleOperation)
            scheduleOperation->setScheduleDate(when);
    };
}

void installNursingTabs()
{
    // Kept as a reference: with a copy, the assignments made by the two installers would never
    // reach the workspace.
    workspace::WorkspaceHooks &h = workspace::hooks();
    installRecordTabs(h);
    installSummaryScheduleTabs(h);
}

void installDietAndPrecautions()
{
    workspace::WorkspaceHooks &h = workspace::hooks();
    h.showPostDiet = [] {
        widgets::loaded<frmPostDiet>().showModal();
    };
    h.showPrecautions = [] {
        widgets::loaded<frmPrecautions>().showModal();
    };
}

void installNursingHooks()
{
    installNursingTabs();
    installDietAndPrecautions();
}

} // namespace nursing
