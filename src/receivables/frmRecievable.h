#pragma once

// Receivable Update: late charges for a mother who has left the ward (discharged or billed) while
// her account still takes them. The window picks its own patient through frmSearchRecievable and
// keeps it in app().Receivable… and ReceivablePatient, never in CurrentPatient. Rows are entered
// through the grid-entry engine (frmRecievable_entry.cpp) and posted under one charge-slip number
// in one transaction (frmRecievable_post.cpp).

#include "charges/charge_row.h"
#include "charges/charge_slip.h"
#include "components/patient_search.h"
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

namespace receivables {

class frmRecievable : public orders::GridEntryWindow
{
    Q_OBJECT
public:
    frmRecievable();

    QFrame *frame3 = nullptr;
    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtStatus = nullptr;
    QLineEdit *txtDob = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtId = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtDateAdmitted = nullptr;
    QLineEdit *txtDateDischarged = nullptr;
    QLineEdit *txtDiagnosis = nullptr;
    QLineEdit *txtDoctor1 = nullptr;
    QLineEdit *txtDoctor2 = nullptr;
    QLineEdit *txtDoctor3 = nullptr;
    QLineEdit *txtBloodType = nullptr;
    QLineEdit *txtAdiet = nullptr;
    QFrame *fraCharges = nullptr;
    QGroupBox *Frame1 = nullptr;
    widgets::ListView *lvwDepartments = nullptr;
    QGroupBox *fraList = nullptr;
    widgets::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr;
    // 0 Save, 1 View DR PACKAGES, 2 Exit, 3 Search Patient, 4 Delete, 5 Refresh
    std::array<QPushButton *, 6> Command1 {};
    std::array<QPushButton *, 2> cmdOption {}; // 0 Reprint, 1 Revoke
    widgets::FlexGrid *mshflexPackageItems = nullptr;
    QLabel *lblDeptCode = nullptr;
    QLabel *lblNote = nullptr;

    // The window's own patient search; the shared PatientSearch never moves.
    components::PatientFinderLib::clsPatientSearch &patientSearch() { return m_search; }
    // The admission or visit the header found ("" while none): rows post and revoke only for it.
    const QString &loadedIDNum() const { return m_loadedIDNum; }

    void LoadPatientInfo();
    void LoadDepartmentCodes();
    void LoadChargesEntered();
    void PutTextBox(int col, int row) override;
    bool CompleteRow(int row) const override;
    void AddRow(int row) override;
    bool CheckDepartment(const QString &code) const;
    bool Check_Code(const QString &code) const override;
    bool QualifiedRow(int row) const override;
    bool HasDuplicateRows() const;
    bool HasZeroAmountRow() const;

    void Command1_Click(int index);
    void cmdOption_Click(int index);

    // Save (Command1(0)): every row checked first, then one number and one transaction.
    void saveCharges();

protected:
    void onLoad() override;
    void onUnload(bool &cancel) override;
    bool commitColumn(int col) override;
    void enterCell() override;

private:
    void buildHeader();
    void buildDepartments();
    void buildEntry();
    void buildList();
    void buildButtons();
    void InitEntryGrid();
    void clearHeader();
    bool loadVisitHeader();
    bool loadAdmissionHeader();
    void searchPatient();
    void pickDepartment();
    void listClick();
    void deleteCurrentRow();

    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);

    // Entry rules (frmRecievable_entry.cpp)
    bool commitDepartment();
    bool commitQuantity();
    bool commitAmount();
    void lockColumnsFor(const QString &dept);

    // Posting (frmRecievable_post.cpp)
    bool saveChecksPass();
    bool rowsReadyToPost();
    bool confirmSave();
    bool userValidatedForSave();
    bool postAll(QString &slip);
    void postRow(int row, QString &slip);
    void postStockRow(int row, const QString &slip);
    void postChargeRow(int row, const QString &slip);
    void postOxygen(int row, const QString &slip);
    void saveUnusedPackageItems(const QString &slip);
    void resetAfterSave();
    void printAfterSave(const QString &slip);
    QString patientType() const;

    components::PatientFinderLib::clsPatientSearch m_search;
    QString m_loadedIDNum;
};

// The main window's showReceivable seam: loads the window once, then brings it to the front.
void showReceivable();

} // namespace receivables
