#pragma once

#include "or_record/operation_record.h"
#include "or_record/record_parts.h"

#include <QDateTime>
#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace widgets {
class DatePicker;
class TabControl;
class TimePicker;
} // namespace widgets

namespace or_chart {

// frmChart's cmdOption buttons by index.
enum class ChartOption { Save, Close, Print, AnesthesiaRecord };

// "Operation Procedures Entry": the basic record of one operation, the same row of
// STATION..tbDRChart as the full surgical record keeps, with fewer fields. Opened modally by the
// patient index where the full record is switched off.
class frmChart : public or_record::OperationRecordForm, public or_record::CodeChecks<frmChart>
{
    Q_OBJECT
public:
    frmChart();

    bool loadFailed() const { return m_loadFailed; }
    bool WithClinicalOperationData(const QString &sectionId, const QString &itemId);
    or_record::RecordControls &controls() { return m_controls; }

    // --- buttons ---
    std::array<QPushButton *, 4> cmdOption {}; // Save, Close, Print, Anesthesia Record
    QPushButton *cmdReset = nullptr;

    // --- patient header ---
    QGroupBox *frame3 = nullptr;
    QLineEdit *txtPatient = nullptr, *txtDoctor1 = nullptr, *txtDoctor2 = nullptr,
              *txtDoctor3 = nullptr, *txtId = nullptr, *txtPno = nullptr,
              *txtDateAdmitted = nullptr, *txtDateDischarged = nullptr, *txtDob = nullptr,
              *txtRoom = nullptr, *txtAge = nullptr, *txtSex = nullptr, *txtDiagnosis = nullptr;

    widgets::TabControl *SSTab2 = nullptr; // main tabs
    widgets::TabControl *SSTab1 = nullptr; // narratives

    // --- tab 0 ---
    QGroupBox *Frame1 = nullptr, *fraAnesthesiologists = nullptr, *fraCirculating = nullptr,
              *fraScrub = nullptr, *Frame6 = nullptr, *Frame7 = nullptr, *Frame8 = nullptr,
              *Frame9 = nullptr;
    std::array<QLineEdit *, 3> txtSurgeon {};
    QLineEdit *txtOtherSurgeons = nullptr, *txtAnesthesiologist = nullptr, *txtAnesthesia = nullptr,
              *txtCOthers = nullptr, *txtSOthers = nullptr, *txtOPerformed = nullptr,
              *txtProphylaxis = nullptr, *txtAROD = nullptr;
    QLabel *lblAnesthesia = nullptr, *lblProcedure = nullptr, *lblORRoom = nullptr;
    std::array<QLineEdit *, 2> txtAnesth {};
    std::array<QLineEdit *, 2> txtCNurse {};
    std::array<QLineEdit *, 3> txtSNurse {};
    std::array<QLabel *, 16> lblInfo {};
    std::array<QLabel *, 9> lblOperation {}; // element 8 "Anes. Done:"
    widgets::DatePicker *dtpOp = nullptr, *dtpOut = nullptr;
    std::array<widgets::DatePicker *, 9> dtpOperation {}; // 0 date; 1-4, 7, 8 times
    widgets::TimePicker *dtpAnesDone = nullptr;
    QComboBox *cboORRoom = nullptr, *cboCategory = nullptr;
    QLabel *lblCategory = nullptr, *lblSponge = nullptr;
    std::array<QRadioButton *, 2> optSponge {};
    QPushButton *cmdAROD = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;

    // --- tab 1 ---
    QLineEdit *txtPhicCode = nullptr;
    QPlainTextEdit *txtRVSDescription = nullptr;
    std::array<QLabel *, 4> Label1 {}; // 0-2 RVS captions, 3 prophylaxis
    std::array<QPlainTextEdit *, 10> txtEntry {};

    // --- tab 2 ---
    std::array<QRadioButton *, 2> optSpongeCount {}, optSutures {}, optInstruments {};

    // --- tab 3 (never shown) ---
    widgets::TimePicker *dtpTimeStart = nullptr, *dtpTimeEnd = nullptr;

    // Handlers.
    void cmdOption_Click(int index);
    void cmdReset_Click();
    bool SaveOperationRecord();

protected:
    void onLoad() override;
    void onUnload(bool &cancel) override;
    void onKeyPress(int &keyAscii) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Layout (frmChart.cpp).
    void buildControls();
    void buildHeader();
    void buildStaff(QWidget *page);
    void buildTimes(QWidget *page);
    void buildProcedure(QWidget *page);
    void buildOthers(QWidget *page);
    void buildComplete(QWidget *page);
    void registerControls();
    void connectHandlers();
    void connectCodeEntry();

    // Load (frmChart_load.cpp).
    void runLoadSteps();
    void applySiteSwitches();
    void ClearOperationEntries();
    void setPickerDefaults();
    void LoadOperationRecord();
    void applyAfterLoadSwitches();
    or_record::RecordContext recordContext() const;

    // Save, print, reset (frmChart_save.cpp).
    using Refusal = or_record::Refusal;
    void refuse(const Refusal &refusal);
    std::optional<Refusal> entryRefusal();
    // A time of the chain from Time In to closing on its day, to the minute, with the refusal
    // of a time not later than the one before it.
    struct TimePoint
    {
        widgets::DatePicker *picker;
        QDateTime at;
        const char *refusal;
    };
    std::vector<TimePoint> timeChain() const;
    std::optional<Refusal> timeRefusal() const;
    void placeTimesOnTheirDays();
    QString spongeCountFlag() const;
    void writeRecord(const QString &spongeFlag);
    void printRecord();

    or_record::RecordControls m_controls;
    bool m_loadFailed = false;
};

} // namespace or_chart
