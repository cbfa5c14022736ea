#pragma once

// Post Charges: the station user enters the open admission's charges (stock items, procedures,
// fees, oxygen, meals) one row per charge in the entry grid and sees the charges already
// entered. The workspace opens it through its showCharge seam with the admission's header.
// Enter in the edit box runs the column rules (frmCharge_entry.cpp: department and item code,
// stock items; frmCharge_amounts.cpp: quantity and unit price).

#include "charges/charge_entry_window.h"
#include "charges/charge_slip.h"
#include "charges/charge_writes.h"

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

// frmCharge's command buttons by index: Command1[...] and cmdOption[...].
enum class ChargeCommand { Save, Packages, Exit, Refresh, DeleteRow, IgnoreAll };
enum class ChargeOption { Reprint, Revoke };

class frmCharge : public ChargeEntryWindow
{
    Q_OBJECT
public:
    frmCharge();

    // Command1: 0 Save, 1 View DR Packages, 2 Exit, 3 Refresh, 4 Delete, 5 Ignore All
    QPushButton *cmdCDF = nullptr; // hidden and disabled

    // The opening road: departments, station code, caption, header and the admission.
    void open(const workspace::ChargeWindowSetup &setup);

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
    bool IsPackageRow(int row) const;
    bool IsHMOPatient(const QString &idNum) const;
    void LoadMealSetting();
    void AddMealAmount(int row);
    void MarkPackageRows();
    void HidePackagePrices();

    void Command1_Click(int index) override;
    void cmdOption_Click(int index) override;

protected:
    void onLoad() override;
    void onActivate() override;
    bool commitColumn(int col) override;
    void enterCell() override;
    bool isLastEditable(int col) const override;
    bool mayMoveToRow(int row) const override;
    // Every way out asks what Exit asks, with or without lines.
    bool confirmLeave() override;

private:
    void buildEntry();
    void buildButtons();
    void viewPackages();
    void exitWindow();
    void deleteCurrentRow();
    void ignoreAll();

    bool isFeeDepartment(const QString &dept) const; // "MD" or a DR/CR "P" revenue
    double keptSurcharge(int row) const override; // the Stat/holiday surcharge asked for
    bool isDoctorDepartment(const QString &dept) const override; // "SN", "MD", DR/CR "P"
    QString otherRevenueClass() const override;
    void setExemptFromRow(int row);

    // Column rules (frmCharge_entry.cpp)
    bool commitDepartment();
    bool commitItemColumn();
    // Column rules (frmCharge_amounts.cpp)
    bool commitQuantity();
    bool statSurcharge(int row);
    void doctorsMeal(int row);
    bool commitUnitPrice();
    bool supervisorApproval(int row, const QString &typed);

    double m_mealAmount = 0;
    QString m_mealRemarks;
    bool m_doctorMeals = false;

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
    // The account checks of a save (closed, cleared, credit line), thrown as core::PostRefused:
    // before its questions, and again inside its transaction.
    void requireAccountAllows();
    bool postAll(QString &slip);
    void postRow(int row, QString &slip);
    ChargePosting posting() const;
    void postDoctorMeal(int row, const QString &slip);
    void postSupervisorLog(int row, const QString &slip);
    void reloadAfterSave();
    void printAfterSave(const QString &slip);
    ChargeSlipPrint slipHeader() const;
    // Revoke
    // The account checks of a revoke (closed, cleared), thrown as core::PostRefused: before its
    // questions, and again inside its transaction.
    void requireRevokeAllowed();
    bool revokeChecksPass(const data::Recordset &line);
    bool revokeAsked(const data::Recordset &line);
    void refuseNothingLeft();
    LocationTypes m_locationTypes; // within one save or revoke
};

// The workspace's showCharge seam: opens Post Charges for the setup's admission.
void showCharge(const workspace::ChargeWindowSetup &setup);

} // namespace charges
