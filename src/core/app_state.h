#pragma once

// The process-wide values every window shares: one object, reached through core::app(), holding
// one copy of each value from process start to process end. Every value starts empty (text "",
// yes/no false, numbers 0, date-time the zero date, no object); nothing is kept between runs.
// Windows read the values directly and write only those that are theirs (docs/core-state.md).

#include "core/cls_parameters.h"
#include "core/hospital_settings.h"
#include "core/nursing_settings.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace data {
class Connection;
}

namespace report {
class Report;
}

namespace components {
class Component;
}

namespace results {
class clsLaboratoryTabularFormat;
}

namespace core {

// A hospital-system component held by the process (created by class name at start-up). The
// component classes are only declared here: a window that calls one includes its header and
// takes it as its own class with get<T>().
using ComponentRef = std::shared_ptr<components::Component>;

class ComponentSlot
{
public:
    ComponentSlot() = default;
    ComponentSlot(ComponentRef ref) : m_ref(std::move(ref)) { }
    ComponentSlot &operator=(ComponentRef ref)
    {
        set(std::move(ref));
        return *this;
    }

    // Puts a component in, with the call that must run before its release (the ward-activity
    // lists have one); without it, terminate() calls the component's Class_Terminate.
    template<class T> void set(std::shared_ptr<T> object, std::function<void()> terminate = {})
    {
        m_ref = std::move(object);
        m_terminate = std::move(terminate);
        m_terminated = false;
    }

    // The component as its own class; nullptr when the slot is empty or holds another class.
    template<class T> T *get() const { return dynamic_cast<T *>(m_ref.get()); }

    // The component as its own class, for a caller that cannot go on without it: an empty slot
    // (or one holding another class) throws data::DbError "The <what> is not available.", so
    // the common error box names what is missing.
    template<class T> T &require(const char *what) const
    {
        if (T *object = get<T>())
            return *object;
        throwUnavailable(what);
    }

    components::Component *object() const { return m_ref.get(); }
    const ComponentRef &ref() const { return m_ref; }
    bool isSet() const { return m_ref != nullptr; }
    explicit operator bool() const { return isSet(); }
    bool hasTerminate() const { return bool(m_terminate); }

    // Runs the terminate call, once per component; the component stays until release().
    void terminate();
    // Releases the component (the last holder destroys it).
    void release();
    void reset() { release(); }

private:
    [[noreturn]] static void throwUnavailable(const char *what);

    ComponentRef m_ref;
    std::function<void()> m_terminate;
    bool m_terminated = false;
};

// The signed-in user as the login component reports it after sign-in. The start-up copies it
// from `CurrentUser`; tests set it directly.
struct SignedInUser
{
    QString EmployeeCode;
    QString EmployeeName;
    QString Initial;
};

// The patient chosen in the patient list (the patient list and the workspace write it).
struct PatientInfo
{
    QString HospNum;
    QString IDNum;
    QString PatientName;
    QString PatientType; // "I" inpatient, "O" outpatient
    QString RoomClassID;
    QString RoomID;
    QString RoomRate;
    QString AdmissionDate;
    QString DischargeDate;
    QString AccountNumber;
    QString Company;
    std::int16_t ListRow = 0;
    QString PHICMembership;
    QString ADMType;
    QString CompleteAddress;
    QString StationName;
    QString AttendingDoctor1Code;
};

struct DoctorPick
{
    QString Code; // "0" for a typed name
    QString Name;
};

// The answers of the per-exam remarks dialog.
struct RemarksEntry
{
    QString IsStat;
    QString Remarks;
    QString Reason;
    QString SpecimenID;
    QString ReaderCode;
    QString OnCallRemarks;
    QString ReaderDept;
    QString TransplantID;
    QString DialysisID;
    bool AMPickUp = false;
    bool UsePortable = false;
    bool Cancelled = false;
};

struct AppState
{
    AppState();

    // --- signed-in user and connection ---
    ComponentSlot CurrentUser; // Orvanta_User::clsCurrentuser
    // The login component's shared connection; every statement runs on it. Not owned.
    data::Connection *SqlConnection = nullptr;
    SignedInUser User;

    // --- station and site (the site code is HospitalSettings.SiteCode) ---
    QString StationCode;
    QString StationDescription;

    // --- server clock: written by RefreshServerDate only ---
    QDateTime ServerDateTime;

    // --- settings (LoadSettings) ---
    HospitalSettingValues HospitalSettings;
    NursingSettingValues NursingSettings;
    clsParameters Parameters;

    // --- current patient ---
    PatientInfo CurrentPatient;
    // The receivable update's own patient: the pick's numbers, what its charge slip prints, and
    // what the pick and the header wrote; CurrentPatient stays the patient list's.
    QString ReceivableHospNum;
    QString ReceivableIDNum;
    QString ReceivableMembership;
    QString ReceivableCompany;
    QString ReceivableADMType;
    PatientInfo ReceivablePatient;
    QString SelectedRecordNum;

    // --- dialog results and picks: empty means cancelled or refused ---
    QString ValidatedUserID;
    QString ValidatedUserName;
    QString ValidationRemarks;
    QString SupervisorUserID;
    bool MessageAnswer = false;
    QString ReportDateFrom;
    QString ReportDateTo;
    QString SelectedUserCode;
    QString SelectedUserName;
    DoctorPick RequestingDoctorResult;
    RemarksEntry RemarksEntryResult;
    QString TransplantLabel;
    QString DialysisLabel;
    // The laboratory numbers of the last order save with direct charging (kept between saves).
    QString LabRequestNum;
    QString LabReferenceNum;
    QString SelectedStaffCode;
    QString SelectedStaffName;
    QString SelectedSpecimenID;
    double MarkUpValue = 0;
    std::int16_t MarkUpOperation = 0;
    std::int16_t PSIConsumedQty = 0;
    QString AssessmentRemarks;
    QString AssessmentSpecimenID;
    QString StatHolidayAnswer; // "Y" or "N": the last answer to "Is it Stat/Holiday?"

    // --- values left by shared look-ups ---
    QString RevenueLocation;
    bool MultipleSpecimens = false;
    QString ExamPendingPrefix;
    QString ExamPendingSuffix;

    // --- report runner ---
    std::shared_ptr<report::Report> CurrentReport;
    bool ReportPrintAllowed = false;

    // --- component objects (created, connected and released by the start-up and shutdown) ---
    ComponentSlot DrugList;
    ComponentSlot PatientSearch;
    ComponentSlot DrugItem;
    ComponentSlot DrugList2;
    ComponentSlot LabResultViewer;
    ComponentSlot KeyPressHelper;
    ComponentSlot CodeSearch;
    ComponentSlot KeyPressHelper2;
    ComponentSlot ICDSearch;
    ComponentSlot RequestActivity;
    ComponentSlot ResultActivity;
    ComponentSlot ConfinementResultActivity;
    ComponentSlot ConfinementActivity;
    ComponentSlot RVSLookup;
    ComponentSlot ChargeSlipList;
    ComponentSlot IssuedMeds;
    ComponentSlot PatientRecord;
    ComponentSlot CF4Form;
    // The laboratory results as a table by day: made by the laboratory tab on first use,
    // released after LabResultViewer at shutdown.
    std::shared_ptr<results::clsLaboratoryTabularFormat> LaboratoryTabularFormat;

    // --- flags ---
    bool StartupCompleted = false;
    std::array<bool, 11> TabReloadFlags {};
    bool SlipNumberDrawn = false;
    // The department of the examination inquiry ("XR", "US", "CT"), set by its openers.
    QString ExamInquiryDept;

    // --- loaded windows, in load order; index 0 is the main window (see UnloadAllForms) ---
    QList<QPointer<QWidget>> LoadedWindows;
    // How one window is unloaded; empty means QWidget::close(). The shell may set its own.
    std::function<bool(QWidget *)> unloadWindow;
};

// The one process-wide state.
AppState &app();

// Back to the start values (tests; nothing in the program calls it). Releases every component
// without terminating it.
void resetAppState();

// The shared connection; throws data::DbError when there is none (not signed in, or shut down).
data::Connection &db();
data::Connection &db(AppState &state);

// Windows call these when they load and unload, so that UnloadAllForms finds them.
void noteWindowLoaded(QWidget *window);
void noteWindowUnloaded(QWidget *window);

} // namespace core
