/*
 * Turns a menu entry name into an action on the current patient: a report from a fixed table, or
 * one of three separate windows. Each action in the menu carries just its entry name; runInquiry
 * looks the name up, checks that a patient is selected and then dispatches. The patient is read
 * when the entry runs, not when the menu is built, so a menu stays usable after the selection
 * changes. The labour and reprint windows are reached through hooks that may be unset.
 */
#include "shell/inquiry_menu.h"

#include "components/cf4_entry.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "core/report_runner.h"
#include "platform/system/program_files.h"
#include "platform/widgets/msgbox.h"
#include "shell/current_patient.h"

#include <QDir>
#include <QMenu>

namespace shell {

namespace {

bool patientSelected()
{
    if (core::currentPatient().has())
        return true;
    widgets::msgBox(QStringLiteral("Please select patient."), widgets::vbInformation,
                    QStringLiteral("Notification"));
    return false;
}

// The pointer leads into the static table and stays valid for the life of the program. Names that
// are not reports, "mnuCF4" among them, give null, which runInquiry uses to choose its branch.
const InquiryReport *findReport(const QString &entry)
{
    for (const InquiryReport &r : inquiryReports())
        if (r.entry == entry)
            return &r;
    return nullptr;
}

void runReport(const InquiryReport &r)
{
    // Both calls share one guarded block, so an exception while opening the report skips showing
    // it. The trimmed admission number is the report's single parameter.
    core::guarded([&] {
        core::OpenReport(r.templateName, {core::app().CurrentPatient.IDNum.trimmed()});
        core::ShowReport(r.groupTree, r.viewerCaption, false, false);
    });
}

void showCF4()
{
    core::guarded(
        [&] { components::cf4::ShowEntry(core::db(), cf4PropertiesForCurrentPatient()); });
}

void showLabor()
{
    const PatientWindowHooks &h = patientWindowHooks();
    const core::PatientInfo &p = core::app().CurrentPatient;
    // The menu leaves this entry out when the hook is unset, but runInquiry can also be called by
    // name, so the hook is tested again; without it nothing happens.
    if (h.showLabor)
        h.showLabor(p.IDNum, QStringLiteral("Mother in Labor - ") + p.PatientName);
}

void showReprintLab()
{
    const PatientWindowHooks &h = patientWindowHooks();
    const core::PatientInfo &p = core::app().CurrentPatient;
    core::guarded([&] {
        // This hook takes the name first and the number second, the reverse of showLabor.
        if (h.showReprintLabForm)
            h.showReprintLabForm(p.PatientName, p.IDNum);
    });
}

} // namespace

const QList<InquiryReport> &inquiryReports()
{
    // Row order matters to buildInquiryMenu: the first row goes above the CF4 and labour entries,
    // the last goes below the reprint entry, and the rows between form the middle block. A new
    // report therefore belongs between the first and last rows unless that layout is meant to
    // change.
    static const QList<InquiryReport> reports = {
        {.entry = "mnuAssessOB",
         .caption = "Admission Assessment for OB",
         .templateName = "AdmissionAssessmentForOBPatient.rpt",
         .viewerCaption = "Admission Assessment for OB Patient",
         .groupTree = false},
        {.entry = "mnuMonitoringSheet",
         .caption = "Labor Monitoring Sheet",
         .templateName = "LaborMonitoringSheet.rpt",
         .viewerCaption = "Labor Monitoring Sheet",
         .groupTree = false},
        {.entry = "mnuLabChemistry",
         .caption = "Laboratory Chemistry Result",
         .templateName = "LabChemistry.rpt",
         .viewerCaption = "LABORATORY RESULT CHEMISTRY",
         .groupTree = false},
        {.entry = "mnuLabHematology",
         .caption = "Laboratory Hematology Result",
         .templateName = "LabHematology.rpt",
         .viewerCaption = "LABORATORY RESULT HEMATOLOGY",
         .groupTree = false},
        {.entry = "mnuLabImmunoSerology",
         .caption = "Laboratory Immuno/Serology Result",
         .templateName = "LabImmunoSerology.rpt",
         .viewerCaption = "LABORATORY RESULT IMMUNOSEROLOGY",
         .groupTree = false},
        {.entry = "mnuLabMicrobiology",
         .caption = "Laboratory Microbiology Result",
         .templateName = "LabMicrobiology.rpt",
         .viewerCaption = "LABORATORY RESULT MICROBIOLOGY",
         .groupTree = false},
        {.entry = "mnuLabMicroscopic",
         .caption = "Laboratory Microscopic Result",
         .templateName = "LabMicroscopic.rpt",
         .viewerCaption = "LABORATORY RESULT MICROSCOPIC",
         .groupTree = false},
        {.entry = "mnuRiskFactor",
         .caption = "Maternal Risk Factor Checklist",
         .templateName = "MaternalRiskFactorChcklist.rpt",
         .viewerCaption = "Maternal Risk Factor Checklist",
         .groupTree = false},
        {.entry = "mnuRS",
         .caption = "Request Status",
         .templateName = "List_of_RequestOrders.Rpt",
         .viewerCaption = "Request Status",
         .groupTree = true},
    };
    return reports;
}

components::cf4::CF4Properties cf4PropertiesForCurrentPatient()
{
    const core::AppState &s = core::app();
    components::cf4::CF4Properties cf4;
    cf4.IDNum = s.CurrentPatient.IDNum;
    cf4.StationID = s.StationCode;
    // Patient "A" with number 12 gives "PhilHealth CF4 Entries  - A ( 12 )", with two spaces
    // before the dash because both joined pieces carry one.
    cf4.Title = QStringLiteral("PhilHealth CF4 Entries ") + QStringLiteral(" - ")
        + s.CurrentPatient.PatientName + QStringLiteral(" ( ") + s.CurrentPatient.IDNum
        + QStringLiteral(" )");
    cf4.ShowPrint = false;
    cf4.HospitalName = s.HospitalSettings.HospitalCompany;
    cf4.HospitalAddress = s.HospitalSettings.HospitalAddress1;
    cf4.ReportPath = QDir::toNativeSeparators(sys::reportsFolder());
    cf4.EmployeeCode = s.User.EmployeeCode;
    return cf4;
}

// The result says whether the name is known, not whether anything was shown: a known entry without
// a selected patient shows the notice and still returns true. The name is checked first, so an
// unknown one returns false without a message.
bool runInquiry(const QString &entry)
{
    const InquiryReport *report = findReport(entry);
    const bool known = report || entry == QLatin1String("mnuCF4")
        || entry == QLatin1String("mnuLabor") || entry == QLatin1String("mnuReprintLab");
    if (!known)
        return false;
    if (!patientSelected())
        return true;
    if (report)
        runReport(*report);
    else if (entry == QLatin1String("mnuCF4"))
        showCF4();
    else if (entry == QLatin1String("mnuLabor"))
        showLabor();
    else
        showReprintLab();
    return true;
}

QMenu *buildInquiryMenu(QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("&Inquiry"), parent);
    menu->setObjectName(QStringLiteral("mnuInquiry"));
    auto add = [menu](const QString &entry, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(entry);
        // The name is captured by value because the reference ends when add returns, while the
        // action may fire much later. Using the menu as context drops the connection with it.
        QObject::connect(action, &QAction::triggered, menu, [entry] { runInquiry(entry); });
    };
    const core::AppState &s = core::app();
    const QList<InquiryReport> &reports = inquiryReports();
    add(reports[0].entry, reports[0].caption);
    // The optional entries are decided here, once per menu, so a menu built before a setting or
    // hook changes keeps its old entries.
    if (s.Parameters.ShowCF4())
        add(QStringLiteral("mnuCF4"), QStringLiteral("CF4 (Philhealth)"));
    if (s.NursingSettings.EnableMotherLabor && patientWindowHooks().showLabor)
        add(QStringLiteral("mnuLabor"), QStringLiteral("Labor Data Entry"));
    // With nine rows this adds indexes 1 to 7; rows 0 and 8 are placed separately above and below.
    for (int i = 1; i < reports.size() - 1; ++i)
        add(reports[i].entry, reports[i].caption);
    if (s.Parameters.ShowReprintLab() && patientWindowHooks().showReprintLabForm)
        add(QStringLiteral("mnuReprintLab"), QStringLiteral("Reprint Laboratory Request Forms"));
    add(reports.last().entry, reports.last().caption);
    return menu;
}

} // namespace shell
