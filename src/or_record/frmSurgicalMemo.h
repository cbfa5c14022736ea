#pragma once

#include "or_record/operation_record.h"
#include "or_record/record_parts.h"

#include <array>
#include <cstdint>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace widgets {
class DatePicker;
class FlexGrid;
class TabControl;
class TimePicker;
} // namespace widgets

namespace or_record {

struct SignOffRole;

// frmSurgicalMemo's cmdOption buttons by index.
enum class SurgicalMemoOption { Save, Close, Print, AnesthesiaRecord };

// "Surgical Procedures Entry": the full record of one operation of an admitted patient, one row
// of STATION..tbDRChart. Opened modally by the patient index for a posted procedure; it loads
// the settings, the patient header, the rooms and the saved record, and takes staff and codes
// through the code-search component, the staff picker and the RVS look-ups.
class frmSurgicalMemo : public OperationRecordForm, public CodeChecks<frmSurgicalMemo>
{
    Q_OBJECT
public:
    frmSurgicalMemo();

    // The texts of the patient index's hidden boxes txttoSMRefnum, txttoSMProcID and
    // txttoSMProcName, read by the next load.
    void setHandOver(const QString &refNum, const QString &procedureId,
                     const QString &procedureName);
    // Whether the last load failed (the error was shown; the window must not open).
    bool loadFailed() const { return m_loadFailed; }

    // Whether that item of that other-revenue section is a fixed-rate item; a failing read shows
    // the common error box and answers false.
    bool WithClinicalOperationData(const QString &sectionId, const QString &itemId);

    // The controls by their names, for the record model.
    RecordControls &controls() { return m_controls; }

    // Values taken over at load.
    QString RecordRefNum;
    QString RecordProcedureID;
    QString RecordProcedureName;
    // The number of the record this window shows: SelectedRecordNum as the load found it, then
    // the number its save wrote.
    QString RecordNum;

    // --- command buttons ---
    std::array<QPushButton *, 4> cmdOption {};
    QPushButton *cmdReset = nullptr;
    std::array<QPushButton *, 9> cmdSignature {}; // elements 0, 1, 3, 6 and 8
    QLineEdit *txtRefnum = nullptr;
    QLineEdit *txtProcID = nullptr;
    QLineEdit *txtProcName = nullptr;

    // --- patient header ---
    QGroupBox *frame3 = nullptr;
    QLineEdit *txtId = nullptr, *txtPno = nullptr, *txtPatient = nullptr, *txtSex = nullptr,
              *txtDob = nullptr, *txtAge = nullptr, *txtRoom = nullptr, *txtDiagnosis = nullptr,
              *txtDateAdmitted = nullptr, *txtDateDischarged = nullptr, *txtDoctor1 = nullptr,
              *txtDoctor2 = nullptr, *txtDoctor3 = nullptr, *txtCaseNo = nullptr;

    widgets::TabControl *SSTab2 = nullptr;
    widgets::TabControl *SSTab1 = nullptr;
    widgets::TabControl *SSTab3 = nullptr;

    // --- tab 0 "Operation Details" ---
    QGroupBox *Frame1 = nullptr, *fraAnesthesiologists = nullptr, *fraCirculating = nullptr,
              *fraScrub = nullptr, *fraAssistNurse = nullptr, *Frame6 = nullptr, *Frame7 = nullptr,
              *fraAROD = nullptr, *fraRemarks = nullptr, *Frame5 = nullptr, *Frame9 = nullptr,
              *Frame8 = nullptr;
    std::array<QLineEdit *, 3> txtSurgeon {};
    QLineEdit *txtOtherSurgeons = nullptr;
    QLineEdit *txtAnesthesiologist = nullptr;
    std::array<QLineEdit *, 2> txtAnesth {};
    QLineEdit *txtAnesthesia = nullptr;
    QLabel *lblAnesthesia = nullptr;
    std::array<QLineEdit *, 2> txtCNurse {};
    QLineEdit *txtCOthers = nullptr;
    std::array<QLineEdit *, 3> txtSNurse {};
    QLineEdit *txtSOthers = nullptr;
    std::array<QLineEdit *, 2> txtANurse {};
    QLineEdit *txtAOthers = nullptr;
    std::array<QLabel *, 16> lblInfo {};
    std::array<QLabel *, 13> lblOperation {};
    widgets::DatePicker *dtpOp = nullptr, *dtpAnesDate = nullptr, *dtpCutDate = nullptr,
                        *dtpCloseDate = nullptr, *dtpAnesDoneDate = nullptr, *dtpOut = nullptr;
    widgets::TimePicker *dtpTimeIn = nullptr, *dtpAnesTime = nullptr, *dtpCuttingTime = nullptr,
                        *dtpClosingTime = nullptr, *dtpAnesDone = nullptr, *dtpTimeOut = nullptr;
    std::array<widgets::DatePicker *, 5> dtpOperation {}; // elements 0 (date) and 3 (time)
    QLineEdit *txtOPerformed = nullptr;
    QLabel *lblProcedure = nullptr;
    QLabel *lblCategory = nullptr;
    QComboBox *cboCategory = nullptr;
    QLabel *lblORRoom = nullptr;
    QComboBox *cboORRoom = nullptr;
    QLabel *lblSponge = nullptr;
    std::array<QRadioButton *, 2> optSponge {};
    QLineEdit *txtAROD = nullptr;
    QPushButton *cmdAROD = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QLineEdit *txtProphylaxis = nullptr;
    QLineEdit *txtAnestheticAgent = nullptr;
    widgets::TimePicker *dtpTimeOfInduction = nullptr;

    // --- tab 1 "Others" ---
    QLineEdit *txtPhicCode = nullptr;
    QPlainTextEdit *txtRVSDescription = nullptr;
    std::array<QLabel *, 14> Label1 {}; // elements 0, 1, 2, 12 and 13
    QLabel *lblWarningORTech = nullptr;
    std::array<QPlainTextEdit *, 11> txtEntry {};
    QLineEdit *txtFluids = nullptr, *txtBloodLoss = nullptr, *txtBloodProd = nullptr;
    QPlainTextEdit *txtSutures = nullptr;
    QGroupBox *Frame14 = nullptr, *Frame15 = nullptr, *Frame16 = nullptr;
    QLineEdit *txtInstrumentInitial = nullptr, *txtInstrumentFinal = nullptr,
              *txtSponge4Initial = nullptr, *txtSponge4Final = nullptr,
              *txtSponge8Initial = nullptr, *txtSponge8Final = nullptr,
              *txtPeanutsInitial = nullptr, *txtPeanutsFinal = nullptr,
              *txtVisceralPackInitial = nullptr, *txtVisceralPackFinal = nullptr,
              *txtNeedlesInitial = nullptr, *txtNeedlesFinal = nullptr;
    widgets::FlexGrid *grdSponges = nullptr;
    QLineEdit *txtEntrySponge = nullptr;
    std::array<QLineEdit *, 2> txtCounterStaff {};
    QLineEdit *txtVSBP = nullptr, *txtVSHR = nullptr, *txtVSRR = nullptr, *txtVSTemp = nullptr,
              *txtVSO2Sat = nullptr, *txtVSWT = nullptr;
    QLineEdit *txtGravida = nullptr, *txtPara = nullptr, *txtAbortion = nullptr,
              *txtLiving = nullptr, *txtFDIU = nullptr, *txtStillBirth = nullptr,
              *txtGender = nullptr, *txtBirthWt = nullptr, *txtBodyLt = nullptr,
              *txtAPGARScore = nullptr, *txtAnd = nullptr, *txtVaginalPack = nullptr;
    widgets::DatePicker *dtpMenarche = nullptr, *dtpLMP = nullptr;
    widgets::TimePicker *dtpBabyOutTime = nullptr, *dtpPlacentaOutTime = nullptr;
    std::array<QRadioButton *, 3> optP1 {};
    std::array<QRadioButton *, 2> optP2 {};
    QRadioButton *optEpRight = nullptr, *optEpLeft = nullptr, *optEpMedian = nullptr,
                 *optEpNone = nullptr;
    QRadioButton *optEpDeg1 = nullptr, *optEpDeg2 = nullptr, *optEpDeg3 = nullptr,
                 *optEpDeg4 = nullptr;
    widgets::DatePicker *dateSpecimenIn = nullptr, *dateSpecimenOut = nullptr;
    widgets::TimePicker *dtpSpecimenIn = nullptr, *dtpSpecimenOut = nullptr;

    // --- tab 2 "Complete/Incomplete" ---
    QGroupBox *Frame10 = nullptr;
    std::array<QRadioButton *, 2> optSpongeCount {};
    std::array<QRadioButton *, 2> optInstruments {};
    std::array<QRadioButton *, 2> optSutures {};

    // --- tab 3 "Anesthesia Record Entry" ---
    QLineEdit *txtProposed = nullptr, *txtFoodIntake = nullptr, *txtORNo = nullptr,
              *txtStatus = nullptr;
    widgets::TimePicker *dtpTimeStart = nullptr, *dtpTimeEnd = nullptr;
    std::array<QLineEdit *, 8> txtPreop {};
    std::array<QRadioButton *, 3> optTO {};
    QPlainTextEdit *txtSystemReview = nullptr, *txtPremedication = nullptr,
                   *txtInductions = nullptr, *txtMaintenance = nullptr;

    // The technique warning's text.
    static const QString techniqueWarning;

protected:
    void onLoad() override;
    void onUnload(bool &cancel) override;
    void onKeyPress(int &keyAscii) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Layout (frmSurgicalMemo.cpp).
    void buildControls();
    void buildButtons();
    void buildHeader();
    void buildOperationDetails(QWidget *page);
    void buildStaffFrames(QWidget *page);
    void buildDateTimeFrame(QWidget *page);
    void buildProcedureFrames(QWidget *page);
    void buildOthers(QWidget *page);
    void buildNarrativeTabs();
    void buildCountsTab(QWidget *page);
    void buildBirthTab(QWidget *page);
    void buildCompleteTab(QWidget *page);
    void buildAnesthesiaRecord(QWidget *page);
    void registerControls();
    void connectHandlers();

    // The load and its parts (frmSurgicalMemo_load.cpp).
    void runLoadSteps();
    void applyCategorySwitches();
    void applySiteAndTabSwitches();
    void afterRecordLoad();
    void applyMivekLayout();
    void HideAssistantNurseFrame();
    void ClearOperationEntries();
    void setPickersFromServerClock();
    void LoadORPatientHeader();
    void LoadOperatingRooms();
    void LoadCaseNumber();
    bool IsCesareanProcedure();
    RecordContext recordContext() const;
    void SSTab2_Click(int previousTab);
    void txtEntry_Change();

    // Code entry (frmSurgicalMemo_codes.cpp).
    void connectCodeEntry();
    void doctorKeyPress(QLineEdit *box, QLabel *label, int signatureButton, int &keyAscii);
    bool doctorLookUp(QLineEdit *box, QLabel *label, int &keyAscii);
    void nurseKeyPress(QLineEdit *box, QLabel *label, int signatureButton, int &keyAscii);
    void pickNurse(QLineEdit *box, QLabel *label);
    void anesthesiaKeyPress(int &keyAscii);
    void procedureKeyPress(int &keyAscii);
    void rvsKeyPress(int &keyAscii);
    bool roleSigned(int signatureButton) const;
    void removeSignature(int signatureButton);
    void restoreStoredPerson(QLineEdit *box);
    void queueTab();
    void upperCase(int &keyAscii) const;

    // The save's checks and write (frmSurgicalMemo_save.cpp).
    void refuse(const Refusal &refusal);
    std::optional<Refusal> entryRefusal();
    std::optional<Refusal> timeRefusal() const;
    std::optional<Refusal> specimenRefusal() const;
    std::optional<Refusal> diagnosisRefusal() const;
    std::optional<Refusal> recordRefusal() const;
    bool entriesPass();
    QString spongeCountFlag() const;
    QString writeHead(const QString &spongeFlag);
    void writeRecord(const QString &spongeFlag, QList<int> &clearedRoles);

    // The command buttons (frmSurgicalMemo_commands.cpp).
    void connectCommands();
    void saveAndShowSignatures();
    bool signaturesComplete();
    void printForm(const QString &templateName, const QString &caption, const QString &logRemark);
    void printMemorandum();
    void printAnesthesiaRecord();
    std::optional<bool> isRolePerson(const SignOffRole &role, const QString &user);
    void signOff(const SignOffRole &role);

    // The sponge grid (frmSurgicalMemo_sponges.cpp).
    void connectSpongeGrid();
    void InitSpongeGrid();
    void LoadSpongeRecords();
    void PutSpongeTextBox(int col, int row);
    void grdSponges_EnterCell();
    void AddSpongeRow(int row);
    bool spongeTotal(int row, int onTable, int onFloor, int total);
    // What the editor shows, put into the current cell as Enter puts it (totals as Enter
    // computes them), the cell staying current; false when a total's count is no whole number.
    bool takeSpongeText();
    void spongeEnter();
    // Rows that hold something but are not complete, and counter staff without a complete row
    // to go with, are not sent: the save names them and asks whether to go on without them.
    // No shows the first such row's first empty cell. True when the save may go on.
    bool spongeRowsAnswered();

public:
    // The command buttons' handlers.
    void cmdOption_Click(int index);
    void cmdSignature_Click(int index);
    void cmdReset_Click();

    // Saves the window into the record (True after the commit).
    bool SaveOperationRecord();
    // The 47 values of STATION..Save_DRChart as this save sends them.
    QVariantList headValues(const QString &spongeFlag) const;
    // Sends every complete sponge row (inside the save's transaction).
    void SaveSpongeCount();
    // What a row's counter staff `index` is written as: the row's stored value while the box
    // shows what the load put in it, else the box's text.
    QVariant counterStaffOf(int row, int index) const;
    // Columns 1 and 3 to 7 of the sponge row all hold text.
    bool CompleteSpongeRow(int row) const;

    // Reads the saved record of SelectedRecordNum over the window's entries (the load's step;
    // public for the benchmark).
    void LoadOperationRecord();

private:
    RecordControls m_controls;
    QString m_handOverRefNum, m_handOverProcID, m_handOverProcName;
    bool m_loadFailed = false;
    // The entry number of the last sponge row appended; kept for the program's run.
    std::int16_t m_spongeCounter = 0;
    // The counter staff as the load showed them: while the boxes still show these, each stored
    // sponge row is written back with its own (a Null stays Null).
    std::array<QString, 2> m_loadedCounterStaff;
    // The label width a name label takes when no "Signature" button shares its line.
    QList<OptionGroup> m_optionGroups;
};

// The RVS code picker's three answers.
struct RvsPick
{
    QString code;
    QString description;
    QString unit;
};

} // namespace or_record
