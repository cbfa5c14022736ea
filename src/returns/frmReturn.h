#pragma once

// The medication return window: issued medicines or supplies picked by charge slip into a fixed
// grid of 30 lines, with the quantity returned, posted under one credit memo (frmReturn_post).
// Its editor is its own (a box, a "..." button and a spinner over the grid), not the grid-entry
// engine's.

#include "platform/widgets/window_model.h"

#include <QStringList>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace widgets {
class FlexGrid;
class GridEditBox;
class UpDown;
} // namespace widgets

namespace returns {

class frmReturn : public widgets::Window
{
    Q_OBJECT
public:
    static constexpr int Lines = 30;
    enum Column {
        ColSlip,
        ColCode,
        ColDescription,
        ColIssued,
        ColReturned,
        ColStock,
        ColAmount,
        ColRemarks,
        ColUnitAmount = 10,
        Cols = 12
    };
    // The header boxes the post reads.
    enum Box {
        BoxHospNum = 0,
        BoxStation = 1,
        BoxName = 2,
        BoxDoctor = 3,
        BoxRoom = 4,
        BoxMemo = 5,
        BoxTotal = 6,
        BoxAge = 7,
        BoxSex = 8,
        BoxIdNum = 9
    };

    frmReturn();

    // Set by the opener before the window loads.
    bool isCSRMode = false;
    QString PatientID;
    int ReturnOrAdjustment = 1;
    int InorOut = 0;

    QGroupBox *fraPatInfo = nullptr;
    QGroupBox *Frame1 = nullptr;
    std::array<QLabel *, 10> lblPatInfo {};
    std::array<QLabel *, 10> Label1 {};
    widgets::FlexGrid *flexMSEntry = nullptr;
    widgets::GridEditBox *txtEntry = nullptr;
    QPushButton *cmdEntry = nullptr;
    widgets::UpDown *UpDown = nullptr;
    QPushButton *cmdClearRow = nullptr;
    QPushButton *cmdPosted = nullptr;
    QPushButton *cmdPrintSave = nullptr;
    QPushButton *cmdClose = nullptr;

    // Line tests.
    bool CompleteRow(int line) const;
    bool HasCompleteRow() const;
    bool EmptyRow(int line) const;
    QString TotalAmount() const;

    // The work list of the post: entry columns 0 to 6 of every complete line, in order.
    void BuildReturnList();
    const QList<QStringList> &returnList() const { return m_returnList; }

protected:
    void onLoad() override;
    void onKeyDown(int &keyCode, Qt::KeyboardModifiers shift) override;
    void onUnload(bool &cancel) override;

private:
    enum class Move { None, Advance, Home, Up, Down, PageUp, PageDown };

    // frmReturn.cpp: layout, load, editor placement, moves.
    void buildHeader();
    void buildEntry();
    void buildButtons();
    void layOutGrid();
    void startAfresh();
    void loadPatient();
    void setMemoBox(const QString &number);
    void PutTextBox(int line, int col);
    bool ExcemptCol(int col) const;
    int editorKind(int col) const;
    void hideEditor();
    void enterCell();
    void gridKey(int &keyCode, Qt::KeyboardModifiers shift);
    void boxKeyDown(int &keyCode, Qt::KeyboardModifiers shift);
    void boxKeyPress(int &keyAscii);
    void recordMove(Move move);
    void carryOutMove();
    void enableButtons();
    void scrolled();
    void askToClose();

    // frmReturn_entry.cpp: picks, quantities, Clear Row, the spinner.
    void acceptBox();
    void pick();
    bool fillLine(int line, const QString &code, const QString &slip, double issued);
    bool acceptQuantity();
    QString GetActualAmount(const QString &chargeSlip, const QString &code);
    int FindChargeSlipItem(const QString &code, const QString &chargeSlip) const;
    void spin(int step);
    void clearRow();
    void showPosted();
    double leftToReturn(int line) const;

    // frmReturn_post.cpp.
    void post();
    bool postAllowed();
    bool userValidated();
    bool supervisorApproved();
    bool rowsChecked();
    QString SaveReturns();
    void printSlip(const QString &memo);

    QList<QStringList> m_returnList;
    Move m_pendingMove = Move::None;
    bool m_firstFocus = false;
    bool m_ReturnsSaved = false;
    QString m_savedMemo; // the memo the saved lines went under, until the fresh load
    bool m_closing = false;
    int m_editLine = 1;
};

// Sets the three members and shows the window modally (the pharmacy menu's returns button).
void showReturn(bool isCSRMode, const QString &patientID, int returnOrAdjustment);

} // namespace returns
