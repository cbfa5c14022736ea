#pragma once

// Receivable Update: late charges for a mother who has left the ward (discharged or billed) while
// her account still takes them. The window picks its own patient through frmSearchRecievable and
// keeps it in app().Receivable… and ReceivablePatient, never in CurrentPatient. Rows are entered
// through the grid-entry engine (frmRecievable_entry.cpp) and posted under one charge-slip number
// in one transaction (frmRecievable_post.cpp).

#include "charges/charge_entry_window.h"
#include "charges/charge_slip.h"
#include "charges/charge_writes.h"
#include "components/patient_search.h"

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

namespace data {
class Recordset;
}

namespace receivables {

// frmRecievable's command buttons by index: Command1[...] and cmdOption[...].
enum class ReceivableCommand { Save, Packages, Exit, SearchPatient, DeleteRow, Refresh };
enum class ReceivableOption { Reprint, Revoke };

class frmRecievable : public charges::ChargeEntryWindow
{
    Q_OBJECT
public:
    frmRecievable();

    // Command1: 0 Save, 1 View DR PACKAGES, 2 Exit, 3 Search Patient, 4 Delete, 5 Refresh

    // The window's own patient search; the shared PatientSearch never moves.
    components::PatientFinderLib::clsPatientSearch &patientSearch() { return m_search; }
    // The admission or visit the header found ("" while none): rows post and revoke only for it.
    const QString &loadedIDNum() const { return m_loadedIDNum; }

    // Whether the search may load the admission or visit `idNum`: another patient's load empties
    // the lines typed, so it asks first as Exit does; No keeps the patient and the lines.
    bool mayLoadPatient(const QString &idNum);

    void LoadPatientInfo();
    void InitEntryGrid();
    void LoadDepartmentCodes();
    void LoadChargesEntered();
    void PutTextBox(int col, int row) override;
    bool CompleteRow(int row) const override;
    bool QualifiedRow(int row) const override;

    void Command1_Click(int index) override;
    void cmdOption_Click(int index) override;

    // Save (Command1(0)): every row checked first, then one number and one transaction.
    void saveCharges();
    static charges::SlipNumberForms lateChargeSlipForms();
    // Reprint (cmdOption(0)) of the list's current slip; Revoke (cmdOption(1), or a double-click
    // on the list) of the list's current line.
    void reprintChargeSlip();
    void revokeCharge();

protected:
    void onLoad() override;
    void onUnload(bool &cancel) override;
    bool commitColumn(int col) override;
    void enterCell() override;

private:
    void buildEntry();
    void buildButtons();
    void clearHeader();
    bool loadVisitHeader();
    bool loadAdmissionHeader();
    void searchPatient();
    void viewPackages();

    // Entry rules (frmRecievable_entry.cpp)
    bool commitDepartment();
    bool isOxygenRow() const;
    bool commitQuantity();
    bool commitAmount();
    bool isLastEditable(int col) const override;
    charges::ChargeRoadRules receivableRoads() const;
    void lockColumnsFor(const QString &dept);

    // Posting (frmRecievable_post.cpp)
    bool saveChecksPass();
    bool postAll(QString &slip);
    void postRow(int row, QString &slip);
    charges::ChargePosting posting() const;
    void saveUnusedPackageItems(const QString &slip);
    void resetAfterSave();
    void printAfterSave(const QString &slip);
    QString patientType() const;
    charges::ChargeSlipPrint slipHeader() const;
    // Reprint and revoke (frmRecievable_revoke.cpp)
    bool lineStillCharged(const data::Recordset &line) const;
    bool revokeAllowed();

    components::PatientFinderLib::clsPatientSearch m_search;
    QString m_loadedIDNum;
    bool m_linesKept = false; // the search's pick was declined over the lines typed
    charges::LocationTypes m_locationTypes; // within one save or revoke
};

// The main window's showReceivable seam: loads the window once, then brings it to the front.
void showReceivable();

} // namespace receivables
