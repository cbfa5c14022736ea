#pragma once

// Cash Assessment Entry: the clerk prices the lines a cash-basis patient pays at the cashier
// before they are given (medicines and supplies, tests and services), saves them under one
// assessment number and hands over the slip. The workspace opens it through its
// showCashAssessment seam with the admission's header. Lines follow the charge entry row
// (charges/charge_row.h, columns 0 to 14), so the PSI reading dialog writes into it as well.

#include "orders/grid_entry_window.h"

#include <QString>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class ListView;
}

namespace workspace {
struct ChargeWindowSetup;
}

namespace assessment {

// The admission the window assesses, captured when it opens: the save, the slips and the list
// read it, never a later current patient.
struct AssessedAdmission
{
    QString IDNum;
    QString HospNum;
    QString PHICMembership;
    QString Company;
    QString ADMType;
};

class frmCashAssessment : public orders::GridEntryWindow
{
    Q_OBJECT
public:
    frmCashAssessment();

    std::array<QLineEdit *, 16> header {}; // in the order of workspace::headerCopyBoxes()
    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtId = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtDoctor2 = nullptr;
    widgets::ListView *lvwDepartments = nullptr;
    QGroupBox *fraList = nullptr;
    widgets::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr;
    // 0 Save, 1 Ignore All, 2 Exit, 3 Refresh, 4 Delete
    std::array<QPushButton *, 5> Command1 {};
    std::array<QPushButton *, 2> cmdOption {}; // 0 Reprint, 1 Revoke
    QLabel *lblDeptCode = nullptr;

    // The opening road: departments, station code, caption, header and the admission.
    void open(const workspace::ChargeWindowSetup &setup);
    const AssessedAdmission &admission() const { return m_admission; }

    void InitEntryGrid();
    void LoadAssessmentsEntered();
    bool CheckDepartment(const QString &dept) const;
    bool CompleteRow(int row) const override;
    // True when another line (the last line not looked at) holds the code under the current
    // line's department.
    bool Check_Code(const QString &code) const override;
    void PutTextBox(int col, int row) override;

    void Command1_Click(int index);
    void cmdOption_Click(int index);

protected:
    void onLoad() override;
    void onActivate() override;
    bool commitColumn(int col) override;
    void enterCell() override;
    bool isLastEditable(int col) const override;

private:
    void buildHeader();
    void buildEntry();
    void buildList();
    void buildButtons();
    void pickDepartment();
    void listClick();

    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    void clearLine(int row, int first);
    bool isFeeDepartment(const QString &dept) const;
    QString rateClass() const;

    // Enter rules
    bool commitDepartment();
    bool commitItem();
    bool stockItem(int row);
    bool otherRevenueItem(int row);
    bool finishLine(int row);
    bool commitQuantity();
    bool commitUnitPrice();
    void refuseLine(int row, const QString &text);

    // Save, reprint, revoke
    void save();
    bool rowsReadyToSave();
    bool userValidated(const QString &question, const QString &title);
    void printSlip(const QString &number, const QString &dateTime, const QString &copyMark,
                   const QString &caption);
    void reprint();
    void revoke();
    QString listCell(int col) const;

    AssessedAdmission m_admission;
};

// The workspace's showCashAssessment seam.
void showCashAssessment(const workspace::ChargeWindowSetup &setup);

} // namespace assessment
