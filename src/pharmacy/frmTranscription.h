#pragma once

// Pharmacy transcription notes: the ward writes note lines (item, dosage, quantity, remarks) for
// the patient open in the workspace and saves them all under one new assessment number ("AS" +
// the counter of BILLING..tbAssessmentNum). It checks no rights, asks for no doctor or user and
// prints nothing; the list button opens the status of the patient's notes.

#include "orders/grid_entry_window.h"

#include <QString>
#include <array>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace data {
class Connection;
}

namespace pharmacy {

// Draws the next transcription assessment number inside the caller's transaction (or one of its
// own): one update of the counter, so two workstations never get the same number. Throws
// data::DbError when the counter has no row.
QString DrawTranscriptionNumber(data::Connection &connection);

// The columns of the transcription grid.
namespace transcription_grid {
constexpr int CodeCol = 1;
constexpr int DescriptionCol = 2;
constexpr int DosageCol = 3;
constexpr int QuantityCol = 4;
constexpr int AmountCol = 5;
constexpr int RemarksCol = 6;
constexpr int GenericCol = 7;
constexpr int PriceCol = 8;
constexpr int FirstHiddenCol = GenericCol; // the generic flag and the unit price never take the box
constexpr int Cols = 9;
} // namespace transcription_grid

// frmTranscription's cmdMedOption buttons by index.
enum class TranscriptionOption { Save, Exit, DeleteRow };

class frmTranscription : public orders::GridEntryWindow
{
    Q_OBJECT
public:
    frmTranscription();

    QGroupBox *frame3 = nullptr;
    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtDoctor1 = nullptr;
    QLineEdit *txtDoctor2 = nullptr;
    QLineEdit *txtId = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtDateAdmitted = nullptr;
    QLineEdit *txtAccount = nullptr;
    QLineEdit *txtAssessment = nullptr;
    QLineEdit *txtDiagnosis = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtStatus = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtAge = nullptr;
    QGroupBox *fraOrders = nullptr;
    QPlainTextEdit *txtOrders = nullptr;
    // 0 Save, 1 Exit, 2 Delete.
    std::array<QPushButton *, 3> cmdMedOption {};
    QPushButton *cmdListTranscription = nullptr;

    // Entry 1 becomes the description column at the first code entered and stays so for the
    // rest of the run; the load sets the others.
    std::array<int, 6> ExemptCols {};

    void cmdMedOption_Click(int index);
    void cmdListTranscription_Click();

    bool ExcemptCol(int col) const override;
    // Leaves the instruction as it is: it follows the typed text.
    void PutTextBox(int col, int row) override;

protected:
    void onLoad() override;
    void onKeyDown(int &keyCode, Qt::KeyboardModifiers shift) override;
    bool commitColumn(int col) override;

private:
    void buildHeader();
    void buildControls();
    void fillHeader();
    void layOutGrid();
    void showInstruction();

    // Enter by column (frmTranscription_entry.cpp).
    bool enterCode();
    bool genericLookUp(const QString &code);
    bool itemLookUp(const QString &code);
    bool enterDosage(int row);
    bool enterQuantity(int row);
    void clearRow(int row);
    void writeAmount(int row);

    // Save and delete (frmTranscription_save.cpp).
    void save();
    // A line lacking only its quantity (emptied in its box) is refused as Enter refuses it, the
    // keyboard on that quantity: passed over as incomplete, it was dropped without a word.
    bool quantitiesEntered();
    QString saveLines();
    void deleteButton();

    bool m_instructionShown = false; // the typed text showed its column's instruction
};

} // namespace pharmacy
