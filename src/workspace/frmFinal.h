#pragma once

#include "core/lab_profiles.h"
#include "core/patient_flags.h"
#include "platform/widgets/window_model.h"
#include "workspace/admission_header.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

namespace components::PatientFinderLib {
class AdmissionInfo;
}

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace widgets {
class CheckListBox;
class FlexGrid;
class ImageList;
class ProgressBar;
class TabControl;
} // namespace widgets

namespace workspace {

// The main tabs of the workspace.
enum MainTab : int {
    TabSendRequests = 0,
    TabNursesActivity = 1,
    TabViewResults = 2,
    TabVitalSigns = 3,
    TabNursesNotes = 4,
    TabPatientProfile = 5,
    TabClinicalSummary = 6,
    TabScheduleOperation = 7,
};

// The columns of an order row in mshflexOrders. The order writers of other windows fill them by
// these numbers, so the layout is fixed; an empty OrderDept cell marks a row not yet filled.
enum OrderColumn : int {
    OrderBlank = 0,
    OrderDept,
    OrderCode,
    OrderDescription,
    OrderQty,
    OrderAmount,
    OrderSection,
    OrderStat,
    OrderRemarks,
    OrderList,
    OrderString,
    OrderIndex,
    OrderSpecimen,
    OrderTransplant,
    OrderDialysis,
    OrderMorningPickup,
    OrderPortable,
    OrderReason,
    OrderColumnCount
};

// The cells of one order row, by OrderColumn.
using OrderRow = std::array<QString, OrderColumnCount>;

// The request lists of the Nurses Activity tab, by their index in mshflexProcessed.
enum RequestList : int { ProcessedList = 0, PendingList = 1, ResultsList = 2 };

// The ten lists loaded only when first shown for the opened patient; app().TabReloadFlags is
// indexed by these.
enum TabReloadFlag : int {
    ReloadXrayResults = 0,
    ReloadClinicalSummary,
    ReloadUltrasoundResults,
    ReloadCTResults,
    ReloadLabResults,
    ReloadHeartResults,
    ReloadPTResults,
    ReloadNuclearResults,
    ReloadPulmoResults,
    ReloadNeuroResults,
    TabReloadFlagCount
};

// Sets every reload flag, or every one but the Neurology results' (the list's links).
void setTabReloadFlags(bool withNeuro);

// The workspace's command buttons, cmdNextPatient[...], by index (0 is not used).
enum class WorkspaceCommand {
    Pharmacy = 1,
    CentralSupply,
    ChangeDiet,
    RoomTransfer,
    PostCharges,
    SendClearance,
    CashAssessment,
    PathologyRequest,
    ClinicalAssessment,
};

// The request list's cmdView buttons by index.
enum class RequestListButton { Refresh, Exit };

// The patient workspace: the header of one admission or outpatient visit, its tabs (orders,
// request status and station reports, results, nursing record) and the command buttons that
// lead to the other ward windows. One instance; the patient list opens it (openWorkspace).
class frmFinal : public widgets::Window, public core::WorkspaceCaption, public core::LabPickList
{
    Q_OBJECT
public:
    frmFinal();
    ~frmFinal() override;

    // --- opening and closing ---
    // The load, write the numbers, select the tab (its switch runs), show; the header loads on
    // Timer1 once the caller's event has returned.
    void open(const QString &hospNum, const QString &idNum, int tab);
    // "&Back to Patient List". Returns true when the workspace was closed.
    bool cmdExit_Click();
    // Back's unsaved-orders offer alone (YES saves): used before another patient opens.
    void offerUnsavedOrders();
    // Closes without Back's questions and returns to the patient list (after a room transfer).
    void closeToPatientList();
    bool hasUnsavedOrders() const;
    bool holdsWork() const override { return hasUnsavedOrders(); }
    // Arms Timer1 (F5, the room transfer): the header loads on its next tick.
    void reloadHeader();
    void Timer1_Timer();
    bool headerPending() const;

    // --- header (frmFinal_header.cpp) ---
    // What the header shows now: the tabs and the other windows read the patient here.
    const AdmissionHeader &header() const { return m_header; }
    // The diet the nurse just posted, shown until the next read-back.
    void showDiet(const QString &diet);
    void LoadPatientHeader();
    void ApplyDepartmentFlags();
    // The patient kind fixed at load from CurrentPatient.PatientType.
    bool isInpatient() const { return m_inpatient; }
    // A request of the pending list as last loaded (Get_CanPenProc).
    bool hasPendingRequests() const;
    QString HeaderAccountNumber;

    // --- initialisation, orders grid, pick lists, reports (frmFinal_orders.cpp) ---
    void Form_Initialize();
    void mshflexReports_DblClick();

    // --- adding and removing exams (frmFinal_picklists.cpp) ---
    void lstListLaboratory_Click();
    void lstListUltra_Click();
    void lstListXray_Click();
    void lstListOthers_Click();
    void mshflexOrders_DblClick();
    void cmdDelete_Click();
    // True when a row of mshflexOrders holds this department and code (both trimmed): one exam
    // is one department and code, whoever wrote the row.
    bool IsExamInOrders(const QString &department, const QString &code) const;
    // Unchecks the current Other Departments line when it is checked.
    void SyncDepartmentPickList();
    // Removes the first row of the current exam (department and code) of the last list click.
    void RemoveOrderRow();
    // Writes one order row whole: into row 1 while its DEPT is empty, else into a row added at
    // the end. Columns in `untouched` keep what they hold.
    void writeOrderRow(const OrderRow &cells, std::initializer_list<int> untouched = {});
    // One of the three exam lists (frmFinal_picklists.cpp).
    struct ExamList;

    // --- command buttons (frmFinal_commands.cpp) ---
    // cmdNextPatient(index): the right's gate, then the window behind the button.
    void cmdNextPatient_Click(int index);
    // The admission's diet read back into txtAdiet ("" without a row).
    void readDietBack();
    // Send Clearance: the pending check, the discharge order, the admission read again.
    void sendClearance();

    // --- request status (frmFinal_requests.cpp) ---
    void Get_CanPenProc();
    void mshflexProcessed_DblClick(int index);
    void imgPendingRequest_Click(int index);
    void cmdView_Click(int index);

    // --- tabs, keys, precautions ---
    void tabSSTab1_Click();
    void tabSSTab2_Click();
    void statementOfAccount(); // F11
    void precautionsCheck(); // tmrPrecautions
    void blinkPrecautions(); // tmrBlinkPrecautions
    void cmdPrecautions_Click();
    int precautionsBlinkStep() const { return m_blinkStep; }
    static QColor blinkColour(int step);
    bool precautionsBlinking() const;

    // --- saving the orders (frmFinal_save.cpp) ---
    // Save: the checks, the user validation, the requesting doctor, the one transaction, the
    // laboratory form; a commit starts the Send Requests tab afresh.
    void cmdSave_Click();
    // Sets the room-moved flag (after its message) when the patient left the header's room.
    // Returns true; a failing read is thrown.
    bool VerifyPatientRoom();
    bool roomMoved() const { return m_roomMoved; }
    // The transaction; true when it committed. Reports its own failure.
    bool SaveOrders();
    // The transaction alone, for the requesting doctor and user already given: true when
    // laboratory rows were saved. The account checks are read again first inside it (a refusal
    // is thrown as core::PostRefused). A failure rolls it back and is thrown.
    bool commitOrders();

    // The pharmacy and central-supply entry gates of F6 and F7 (frmFinal_commands.cpp).
    void OpenPharmacyRequest();
    void CSR();
    // The request-window gates of the three search buttons, one SearchGate each.
    struct SearchGate;
    void cmdLabMore_Click();
    void cmdUltraMore_Click();
    void cmdXrayMore_Click();

    // The mouse wheel: grids scroll natively, so these do nothing.
    void MouseWheel(int mouseKeys, int rotation, int xPos, int yPos);
    void MouseWheelSetup() { }
    void MousewheelUnload() { }

    // core::WorkspaceCaption and core::LabPickList.
    QString admissionNumber() const override;
    void setCaption(const QString &caption) override;
    void untickExam(const QString &examCode, const QString &lineText) override;

    // --- controls ---
    QFrame *frame3 = nullptr;
    QLineEdit *txtId = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtStatus = nullptr;
    QLineEdit *txtDob = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtPxAccount = nullptr;
    QLineEdit *txtDiagnosis = nullptr;
    QLineEdit *txtDateAdmitted = nullptr;
    QLineEdit *txtDateDischarged = nullptr;
    QLineEdit *txtDoctor1 = nullptr;
    QLineEdit *txtDoctor2 = nullptr;
    QLineEdit *txtDoctor3 = nullptr;
    QLineEdit *txtBloodType = nullptr;
    QLineEdit *txtAdiet = nullptr;
    QLineEdit *txtADMDiagnosis = nullptr;
    QLineEdit *txtChiefComplaints = nullptr;
    QLineEdit *txtImpression = nullptr;
    QLineEdit *txtMannerOfAdmission = nullptr;
    QLabel *lblPhilhealth[2] = {};
    QFrame *pctMeter = nullptr;
    QLabel *lblMeter = nullptr;
    widgets::ProgressBar *ProgressBarMeter = nullptr;

    widgets::TabControl *tabSSTab1 = nullptr;
    widgets::TabControl *tabSSTab2 = nullptr;
    widgets::TabControl *tabPatientProfile = nullptr;

    widgets::CheckListBox *lstListLaboratory = nullptr;
    widgets::CheckListBox *lstListXray = nullptr;
    widgets::CheckListBox *lstListUltra = nullptr;
    widgets::CheckListBox *lstListOthers = nullptr;
    QPushButton *cmdLabMore = nullptr;
    QPushButton *cmdXrayMore = nullptr;
    QPushButton *cmdUltraMore = nullptr;
    widgets::FlexGrid *mshflexOrders = nullptr;
    widgets::FlexGrid *mshflexProfileList = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdDelete = nullptr;

    // 0 processed, 1 pending, 2 with results; 3 belongs to the vital-signs tab's builder.
    std::array<widgets::FlexGrid *, 4> mshflexProcessed {};
    QLabel *imgRequest[4] = {};
    QGroupBox *fraList = nullptr;
    widgets::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr;
    QLabel *imgPendingRequest[2] = {};
    QLabel *lblPendingRequest[2] = {};
    widgets::FlexGrid *mshflexReports = nullptr;
    QPushButton *cmdView[2] = {};

    // Index 0 does not exist.
    std::array<QPushButton *, 10> cmdNextPatient {};
    QPushButton *cmdExit = nullptr;
    QPushButton *cmdPrecautions = nullptr;

    QTimer *Timer1 = nullptr;
    QTimer *tmrPrecautions = nullptr;
    QTimer *tmrBlinkPrecautions = nullptr;

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool &cancel) override;
    // Every way out (Back, the Exit buttons of the tabs, the close box, Ctrl+F4) asks what Back
    // asks: the unsaved orders offered first, then whether to close; No keeps the workspace.
    bool confirmLeave() override;
    void closeEvent(QCloseEvent *event) override;
    void onKeyDown(int &keyCode, Qt::KeyboardModifiers shift) override;
    void onKeyPress(int &keyAscii) override;

private:
    void buildHeader();
    void buildTabs();
    void buildSendRequestsTab(QWidget *page);
    void buildActivityTab(QWidget *page);
    void buildCommandButtons();
    void buildTimers();
    void runPageBuilders();
    void loadStep();
    void headerLoadStep();
    bool allowTab(int tab);
    void handleKey(int keyCode);

    // Header helpers (frmFinal_header.cpp).
    void loadAdmissionHeader(const QString &idNum, const QString &hospNum);
    void loadVisitHeader(const QString &idNum, const QString &hospNum);
    void loadPhicLabel(const QString &idNum, const QString &hospNum);
    void headerLoadFailed();
    void followHeaderBoxes();
    void setRequestControlsEnabled(bool enabled);
    void setDepartmentLists(bool lab, bool xray, bool ultra);

    // Initialisation helpers (frmFinal_orders.cpp).
    void loadReportList();
    void layOutOrderGrid();
    void layOutProfileGrid();
    void fillPickLists();
    void setReportIcons();

    // Request status helpers (frmFinal_requests.cpp).
    void layOutRequestGrid(widgets::FlexGrid &grid, bool pending);
    static void keepRequestColumnsToWidth(widgets::FlexGrid *grid);
    void fillRequestGrid(widgets::FlexGrid &grid, const QString &type);
    void loadPendingRequests();
    void loadAssessments();
    void cancelPendingRequest();
    bool revokeRequest(const QString &requestNumber);

    // Pick-list helpers (frmFinal_picklists.cpp).
    void connectPickLists();
    void examListClick(const ExamList &kind);
    bool examListGatesPass(const ExamList &kind);
    void giveBackMark(const ExamList &kind);
    bool orderGatesPass(const ExamList &kind, bool &profile);
    void emptyOrderRow(int row);
    void removeOrderGridRow(int row);
    widgets::CheckListBox *pickListNamed(const QString &name);
    QString listPrice(const QString &department, const QString &code) const;
    std::optional<QString> orderRowPrice(int row) const;
    static bool keepsItsCharge(const QString &entered, const std::optional<QString> &now);
    std::vector<int> ordersLosingTheirCharge() const;
    void refuseUnchargedOrders(const std::vector<int> &rows);
    void priceOrdersForRoomClass();
    std::vector<std::vector<int>> ordersOnCashBasis() const;
    void refuseOrdersOnCashBasis(const std::vector<std::vector<int>> &departments);
    void dropOrdersOnCashBasis();
    void otherDepartmentClick();
    void openRequestEntry(const QString &line, const QString &code, const QString &caption);

    // Save helpers (frmFinal_save.cpp).
    bool saveChecksPass();
    static QString admittingDiagnosis(const QString &admissionNumber);
    bool askUserValidation();
    bool writeOrderRequests(const QDateTime &saveTime);
    QString cell(int row, int col) const;
    void sendOrderRow(int row, const QString &savedAt);
    void readBackRequest(int row);
    void chargeLaboratory(bool laboratory, const QString &savedAt);
    void showLabRequestForm();

    // Gate helpers (frmFinal_commands.cpp).
    void searchGate(const SearchGate &gate);
    void pharmacyButton();
    void OpenPostCharges();
    void OpenCashAssessment();
    void clinicalAssessment();

    bool m_roomMoved = false;
    QDateTime m_lastSaveTime;
    QString m_ordersRoomClass; // the room class the order grid's rows are priced for

    QString m_keptLine; // the line of the last list click
    QString m_currentDept; // its department and exam code: RemoveOrderRow matches them
    QString m_currentExamCode;

    bool m_inpatient = true;
    int m_blinkStep = 0;
    AdmissionHeader m_header;
    widgets::ImageList *m_reportImages = nullptr;
};

// The workspace's instance when it is loaded, else nullptr (other windows ask before reading).
frmFinal *loadedWorkspace();

} // namespace workspace
