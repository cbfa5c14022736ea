#pragma once

#include "or_record/operation_record.h"
#include "or_record/record_parts.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace data {
class Recordset;
}

namespace widgets {
class DatePicker;
class FlexGrid;
class TabControl;
} // namespace widgets

namespace or_chart {

// The category word of a stored `Unit` (at most 30 "Minor", 31 to 80 "Medium", from 81
// "Major"); "" for a null, a non-number or a value between the bands.
QString categoryFromUnit(const QVariant &unit);

// frmChart_QZ's cmdOption buttons by index.
enum class NursesRecordOption { Save, Close, PrintNurseRecord, PrintRecordOfOperation };

// "Operation Room Nurses Record": the nurses' record of one operation at site "QZ", one row of
// STATION..tbORMasterFile with its count rows in STATION..tbSpongeCount.
class frmChart_QZ : public or_record::OperationRecordForm, public or_record::CodeChecks<frmChart_QZ>
{
    Q_OBJECT
public:
    frmChart_QZ();

    bool loadFailed() const { return m_loadFailed; }
    or_record::RecordControls &controls() { return m_controls; }

    std::array<QPushButton *, 4> cmdOption {}; // Save, Close, Print OR Nurse Record, Print Record
    QPushButton *cmdReset = nullptr; // "&Delete"

    QGroupBox *frame3 = nullptr;
    QLineEdit *txtPatient = nullptr, *txtDoctor1 = nullptr, *txtDoctor2 = nullptr,
              *txtDoctor3 = nullptr, *txtId = nullptr, *txtPno = nullptr,
              *txtDateAdmitted = nullptr, *txtDiagnosis = nullptr, *txtDob = nullptr,
              *txtRoom = nullptr, *txtAge = nullptr, *txtSex = nullptr, *txtStatus = nullptr,
              *txtAdiet = nullptr, *txtDateDischarged = nullptr, *txtBloodType = nullptr;

    widgets::TabControl *SSTab2 = nullptr, *SSTab1 = nullptr;
    std::array<QLineEdit *, 3> txtSurgeon {};
    std::array<QLineEdit *, 2> txtCNurse {};
    std::array<QLineEdit *, 3> txtSNurse {};
    std::array<QLineEdit *, 2> txtAnesth {};
    QLineEdit *txtOtherSurgeons = nullptr, *txtCOthers = nullptr, *txtSOthers = nullptr,
              *txtAnesthesiologist = nullptr, *txtAnesOthers = nullptr, *txtAnesthesia = nullptr,
              *txtOPerformed = nullptr, *txtORNumber = nullptr;
    std::array<QLabel *, 14> lblInfo {};
    std::array<widgets::DatePicker *, 9> dtpOperation {}; // 0, 4 dates; 1, 2, 5, 7, 8 times
    QComboBox *cboCategory = nullptr;
    std::array<QRadioButton *, 2> optSponge {};
    std::array<QPlainTextEdit *, 7> txtEntry {};
    QPlainTextEdit *txtDescription = nullptr;

    // The count grids and their floating editors.
    widgets::FlexGrid *mshSponge = nullptr, *mshOtherCount = nullptr;
    QLineEdit *txtxt = nullptr, *TXTXTXT = nullptr;

    void cmdOption_Click(int index);
    void cmdReset_Click();
    bool ValidateNursesRecord();
    void SaveNursesRecord();

    // The count grids (frmChart_QZ_counts.cpp).
    void LoadCountGrids();
    void PutGridTextBox(int col, int row, widgets::FlexGrid *grid, QLineEdit *editor);
    static bool FieldInRecordset(const data::Recordset &rs, const QString &name);

protected:
    void onLoad() override;
    void onKeyPress(int &keyAscii) override;

private:
    void buildControls();
    void buildHeader();
    void buildDetails(QWidget *page);
    void buildOthers(QWidget *page);
    void buildCounts(QWidget *page);
    void registerControls();
    void connectHandlers();
    void connectCodeEntry();
    void connectCountGrid(widgets::FlexGrid *grid, QLineEdit *editor);
    void editorKeyPress(widgets::FlexGrid *grid, int &keyAscii);

    void runLoadSteps();
    void ClearOperationEntries();
    void setPickerDefaults();
    void loadRecord();

    void writeRecord();
    void writeCountRows();
    void printForm(const QString &templateName);
    void deleteRecord();

    or_record::RecordControls m_controls;
    bool m_loadFailed = false;
};

} // namespace or_chart
