#pragma once

// The medication return window: issued medicines or supplies picked by charge slip into a fixed
// grid of 30 lines, with the quantity returned, posted under one credit memo (frmReturn_post).
// The rows are the grid-entry engine's (orders::GridEntryWindow) with a fixed number of lines;
// beside the engine's box the window puts a "..." button on the pick columns and a spinner on
// the quantity.

#include "orders/grid_entry_window.h"

#include <QStringList>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace widgets {
class UpDown;
} // namespace widgets

namespace returns {

class frmReturn : public orders::GridEntryWindow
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
    QPushButton *cmdEntry = nullptr;
    widgets::UpDown *UpDown = nullptr;
    QPushButton *cmdClearRow = nullptr;
    QPushButton *cmdPosted = nullptr;
    QPushButton *cmdPrintSave = nullptr;
    QPushButton *cmdClose = nullptr;

    // Line tests.
    bool CompleteRow(int line) const override;
    bool HasCompleteRow() const;
    bool EmptyRow(int line) const;
    QString TotalAmount() const;

    // The work list of the post: entry columns 0 to 6 of every complete line, in order.
    void BuildReturnList();
    const QList<QStringList> &returnList() const { return m_returnList; }

protected:
    void onLoad() override;
    void onActivate() override;
    // Escape leaves as Close does; F3 deletes nothing here (Clear Row does, after a question).
    void onKeyDown(int &keyCode, Qt::KeyboardModifiers shift) override;
    // The remarks take the apostrophe.
    void onKeyPress(int &keyAscii) override { Q_UNUSED(keyAscii) }
    // One question on every way out (Close, Escape, the close box, Alt+F4): about the unsaved
    // entry while a line is ready to post, else whether to leave. No gives the keyboard back
    // to the box over the cell it was in.
    bool confirmLeave() override;

    // The engine's box, narrowed for the "..." button or the spinner beside it; nothing while
    // no patient is loaded.
    void PutTextBox(int col, int row) override;
    // Only the code, the quantity and the remarks take the box; the pick fills the rest.
    bool ExcemptCol(int col) const override
    {
        return col != ColCode && col != ColReturned && col != ColRemarks;
    }
    bool commitColumn(int col) override;
    void amountsChanged() override;
    void enterCell() override;
    // The quantity and the remarks go on to the next line's code.
    bool isLastEditable(int col) const override { return col >= ColReturned; }
    void moveHome() override;
    void moveEnd() override;
    void typedKey(int col, int &keyAscii) override;

private:
    // frmReturn.cpp: layout, load, editor placement, moves.
    void buildHeader();
    void buildEntry();
    void buildButtons();
    void layOutGrid();
    void startAfresh();
    void loadPatient();
    void setMemoBox(const QString &number);
    void hideEditor();
    void enableButtons();
    void scrolled();

    // frmReturn_entry.cpp: picks, quantities, Clear Row, the spinner.
    bool pick();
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
    bool creditMemoCanBeDrawn();
    bool userValidated();
    bool supervisorApproved();
    bool rowsChecked();
    QString SaveReturns();
    void printSlip(const QString &memo);

    // Every amount of the grid and the total, a zero one included ("0.00", never "." or ".00").
    static inline const QString amountFormat = QStringLiteral("###0.00");

    QList<QStringList> m_returnList;
    bool m_ReturnsSaved = false;
    QString m_savedMemo; // the memo the saved lines went under, until the fresh load
    int m_editLine = 1;
    bool m_placeOnShow = false; // the editor goes over the first line once the window shows
};

// Sets the three members and shows the window modally (the pharmacy menu's returns button).
void showReturn(bool isCSRMode, const QString &patientID, int returnOrAdjustment);

} // namespace returns
