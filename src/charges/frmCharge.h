#pragma once

// Post Charges: the station user enters the open admission's charges (stock items, procedures,
// fees, oxygen, meals) one row per charge in the entry grid and sees the charges already
// entered. The workspace opens it through its showCharge seam with the admission's header.
// Enter in the edit box runs the column rules (frmCharge_entry.cpp: department and item code,
// stock items; frmCharge_amounts.cpp: quantity and unit price).

#include "charges/charge_row.h"
#include "charges/charge_slip.h"
#include "orders/grid_entry_window.h"

#include <QHash>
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

namespace data {
class Recordset;
}

namespace charges {

// The admission the window charges, captured when the window is opened: every rule reads it,
// never the workspace or the current patient of a later moment.
struct ChargeAdmission
{
    QString IDNum;
    QString HospNum;
    QString Room;
    QString PatientType; // "I" or "O"
    QString PHICMembership;
    QString Company;
    QString ADMType;
    // A number ending in "B" is an outpatient or emergency visit.
    bool isVisit() const { return IDNum.trimmed().endsWith(QLatin1Char('B')); }
};

class frmCharge : public orders::GridEntryWindow
{
    Q_OBJECT
public:
    frmCharge();

    // The header boxes, in the order of workspace::headerCopyBoxes().
    std::array<QLineEdit *, 16> header {};
    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtId = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtRoom = nullptr;
    QFrame *frame3 = nullptr;
    QGroupBox *Frame1 = nullptr;
    widgets::ListView *lvwDepartments = nullptr;
    QFrame *fraCharges = nullptr;
    QGroupBox *fraList = nullptr;
    widgets::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr;
    // 0 Save, 1 View DR Packages, 2 Exit, 3 Refresh, 4 Delete, 5 Ignore All
    std::array<QPushButton *, 6> Command1 {};
    std::array<QPushButton *, 2> cmdOption {}; // 0 Reprint, 1 Revoke
    QPushButton *cmdCDF = nullptr; // hidden and disabled
    QLabel *lblNote = nullptr;
    QLabel *lblDeptCode = nullptr;
    widgets::FlexGrid *mshflexPackageItems = nullptr;

    // The opening road: departments, station code, caption, header and the admission.
    void open(const workspace::ChargeWindowSetup &setup);
    const ChargeAdmission &admission() const { return m_admission; }

    // Written by the doctors' meals dialog.
    void setMealAmount(double amount) { m_mealAmount = amount; }
    void setMealRemarks(const QString &remarks) { m_mealRemarks = remarks; }
    double MealAmount() const { return m_mealAmount; }
    QString MealRemarks() const { return m_mealRemarks; }
    bool DoctorMealsEnabled() const { return m_doctorMeals; }

    void InitEntryGrid();
    void LoadChargesEntered();
    void PutTextBox(int col, int row) override;
    bool CompleteRow(int row) const override;
    void AddRow(int row) override;
    bool CheckDepartment(const QString &dept) const;
    bool Check_Code(const QString &code) const override;
    bool HasDuplicateItems() const;
    bool HasZeroAmountRow() const;
    bool IsPackageRow(int row) const;
    bool HasSeparateAccount(const QString &idNum) const;
    bool IsHMOPatient(const QString &idNum) const;
    void LoadMealSetting();
    void AddMealAmount(int row);
    void MarkPackageRows();
    void HidePackagePrices();

    void Command1_Click(int index);
    void cmdOption_Click(int index);

protected:
    void onLoad() override;
    void onActivate() override;
    bool commitColumn(int col) override;
    void enterCell() override;
    bool isLastEditable(int col) const override;
    bool mayMoveToRow(int row) const override;

private:
    void buildHeader();
    void buildDepartments();
    void buildEntry();
    void buildList();
    void buildButtons();
    void pickDepartment();
    void listClick();
    void viewPackages();
    void exitWindow();
    void deleteCurrentRow();
    void ignoreAll();

    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    void clearCells(int row, int first, int last);
    bool isFeeDepartment(const QString &dept) const; // "MD" or a DR/CR "P" revenue
    void setExemptFromRow(int row);

    // Column rules (frmCharge_entry.cpp)
    bool commitDepartment();
    bool commitItem();
    bool inventoryRoad(int row);
    bool findStockItem(bool &picked);
    bool stockItemRefused(int row, bool picked);
    void fillStockRow(int row);
    bool dosageRefused(int row);
    bool closingCheck(int row);
    // Column rules (frmCharge_amounts.cpp)
    bool commitQuantity();
    bool plainQuantity(int row, const QString &typed);
    bool oxygenQuantity(int row, const QString &typed);
    void psiOxygen(int row);
    bool statSurcharge(int row);
    void doctorsMeal(int row);
    bool commitUnitPrice();
    bool supervisorApproval(int row, const QString &typed);
    bool refuseQuantity(const QString &text);

    ChargeAdmission m_admission;
    double m_mealAmount = 0;
    QString m_mealRemarks;
    bool m_doctorMeals = false;

    // --- Column 2 of a department without a stock location (frmCharge_fees.cpp): doctors'
    // fees and other revenue items, priced by class, HMO, emergency, procedure rate, mark-up and
    // the international rate; and the package list (frmCharge_packages.cpp). ---
    bool feeRoad(int row);
    bool doctorRoad(int row);
    bool doctorFee(int row);
    bool otherRevenueRoad(int row);
    QString otherRevenueClass() const;
    bool priceByClass(int row, const QString &rateClass);
    void procedureRate(int row);
    void markUp(int row);
    void refuseFeeRow(int row);

    // --- Posting (frmCharge_post.cpp), the charge slip and revoking (frmCharge_revoke.cpp) ---
public:
    // Save (Command1(0)): every complete row posted under one charge-slip number, in one
    // transaction, then the slip printed and the list reloaded.
    void saveCharges();
    // Reprint (cmdOption(0)) of the list's current slip; Revoke (cmdOption(1), and a double-click
    // on the list) of the list's current line.
    void reprintChargeSlip();
    void revokeCharge();
    // One station-log row for a doctor's meal posted with a "DR" charge; part of the save.
    void LogDoctorMeal(const QString &idNum, const QString &slip, const QString &item, double meal,
                       const QString &remarks, const QString &userId);

private:
    bool saveChecksPass();
    bool rowsReadyToPost();
    bool confirmSave();
    bool userValidatedForSave();
    bool postAll(QString &slip);
    void postRow(int row, QString &slip);
    void postStockRow(int row, const QString &slip);
    void postChargeRow(int row, const QString &slip);
    void postOxygen(int row, const QString &slip);
    void postSupervisorLog(int row, const QString &slip);
    void tagPackageLine(const QString &item, const QString &slip, const QString &package);
    QString locationType(const QString &location);
    void reloadAfterSave();
    void printAfterSave(const QString &slip);
    ChargeSlipPrint slipHeader() const;
    // Revoke
    bool revokeChecksPass(const data::Recordset &line);
    bool revokeAsked(const data::Recordset &line);
    bool revokeUserValidated(const QString &description);
    bool revokeSupervisorApproved();
    void writeRevoke(const data::Recordset &line);
    void revokeStockLine(const data::Recordset &line);
    void revokeChargeLine(const data::Recordset &line);
    QHash<QString, QString> m_locationTypes; // "CS"/"PH" by location, within one save or revoke
};

// The workspace's showCharge seam: opens Post Charges for the setup's admission.
void showCharge(const workspace::ChargeWindowSetup &setup);

} // namespace charges
