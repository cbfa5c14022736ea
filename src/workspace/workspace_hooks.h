#pragma once

// The seams the patient workspace offers to the subsystems that plug into it: the pages of its
// nursing-record and result tabs, their loaders, the controls they own that the workspace sets,
// and the windows behind its command buttons. Each subsystem sets its entries in its own
// install function. Unset entries are harmless: a page stays empty, a loader or a setter does
// nothing, a button's gate runs and nothing opens.

#include "workspace/admission_header.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace widgets {
class CheckListBox;
}

namespace workspace {

class frmFinal;

// What the charge and assessment windows get from the workspace before they show: the
// departments list ((RevenueID, ItemName) rows), the station code for lblDeptCode, the caption
// (empty: the window keeps its own) and the patient's header.
struct ChargeWindowSetup
{
    QList<std::pair<QString, QString>> departments;
    QString deptCode;
    QString caption;
    AdmissionHeader header;
};

// An order row of the grid as its writer priced it.
struct OrderToPrice
{
    QString list; // the LIST cell: a picker's list, or "" for a request entry window's row
    QString department;
    QString code;
    QString quantity;
    QString amount; // as the row holds it now
};

struct WorkspaceHooks
{
    using PageBuilder = std::function<void(frmFinal &, QWidget *page)>;
    using Loader = std::function<void()>;

    // Pages of the main tabs 3 to 7 (index = tab; 0 to 2 are the workspace's own) and of the
    // result sub-tabs 0 to 8, built in the workspace's load step. Tab 5's page already holds
    // the workspace's tabPatientProfile with the four admission history boxes; tab 3's builder
    // supplies mshflexProcessed[3].
    std::array<PageBuilder, 8> mainPages;
    std::array<PageBuilder, 9> resultPages;

    // Loaders of the nursing-record and result tabs.
    Loader Get_VitalSigns;
    Loader LoadNurseNotes;
    Loader LoadPatientProfile;
    Loader LoadConfinements;
    Loader LoadORRooms;
    Loader ResetScheduleEntry;
    Loader Get_XrayResults;
    // The result sub-tab switch, run with the sub-tab now shown.
    std::function<void(int subTab)> resultSubTabClick;

    // Controls of those tabs that the load and activation steps set.
    std::function<void(bool inpatient)> setInpatientSaves; // cmdSaveNotes(0), cmdSaveVitalSign
    std::function<void(const QDateTime &)> setScheduleDate; // MonthView1
    std::function<void(bool visible)> setResultViewButtons; // cmdResultX/U(2), cmdCTexit(2)
    Loader applyPulmoLayout; // the pulmonary sub-tab's rearrangement

    // The exam pickers: fill their lists from the catalogues (which loads them hidden), show the
    // one of an Other Departments line (department code, the whole line), unload them all.
    Loader fillExamPickers;
    std::function<void(const QString &department, const QString &line)> showExamPicker;
    Loader unloadExamPickers;
    // The exam list of a picker by its name ("lstListCT"), when the picker is loaded.
    std::function<widgets::CheckListBox *(const QString &listName)> examPickerList;
    // The request entry window, with its caption and department.
    std::function<void(const QString &caption, const QString &department)> showRequestEntry;
    // The AMOUNT of an exam picker's row or of a request entry window's row, priced again as
    // that window prices an exam for the patient as the header now stands; nothing when the
    // window would no longer take the exam (the request entry window refuses one without a
    // price). Unset: such rows keep their amounts.
    std::function<std::optional<QString>(const OrderToPrice &row)> priceOrderRow;

    // Windows behind the command buttons and function keys.
    Loader showPostDiet;
    Loader showPrecautions;
    Loader showDischargeMenu;
    Loader showHBPS;
    std::function<void(const QString &revenue)> showPharmacyRequest; // "PH" or "CS"
    Loader showPHEntry;
    Loader showCSREntry;
    std::function<void(const ChargeWindowSetup &)> showCharge;
    std::function<void(const ChargeWindowSetup &)> showCashAssessment;
    std::function<void(const ChargeWindowSetup &)> showAssessmentClinical;
};

// The one set of hooks of the process.
WorkspaceHooks &hooks();

// Opens the workspace for a patient of the list (the openWorkspace seam). Another patient than
// the one loaded first gets Back's unsaved-orders offer, then the workspace opens afresh.
void openWorkspace(const QString &hospNum, const QString &idNum, int tab);

// Serves the patient list's openWorkspace seam with the workspace. Called once from main().
void installWorkspaceHooks();

} // namespace workspace
