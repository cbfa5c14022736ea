#pragma once

// The department request entry window: the nurse types the codes (or first letters of the
// names) of one department's exams into the entry grid; each is looked up, priced by the
// patient's rate letter, checked against duplicates, pending and repeated requests and, for
// the laboratory, profiles, and given its remarks. Accept appends the rows to the workspace's
// order grid and the exams of entered profiles to its profile grid; the window itself writes
// nothing to the database.

#include "orders/grid_entry_window.h"

#include <optional>

class QFrame;
class QLineEdit;
class QPushButton;

namespace orders {

// The entry grid's columns.
enum RequestColumn : int {
    ReqNumber = 0,
    ReqCode,
    ReqDescription,
    ReqQty,
    ReqAmount,
    ReqSection,
    ReqStat,
    ReqRemarks,
    ReqSpecimen,
    ReqTransplant,
    ReqDialysis,
    ReqMorningPickup,
    ReqPortable,
    ReqReason,
    ReqColumnCount
};

// frmRequest's cmdOption buttons by index.
enum class RequestOption { Accept, Exit, DeleteRow };

class frmRequest : public GridEntryWindow
{
    Q_OBJECT
public:
    frmRequest();

    // The department code; the opener sets it, txtDept and the caption before showing.
    QString Department() const { return m_department; }
    void setDepartment(const QString &department) { m_department = department; }

    QFrame *fraReq = nullptr;
    QLineEdit *txtDept = nullptr;
    QPushButton *cmdOption[3] = {}; // 0 Accept, 1 Exit, 2 Delete
    widgets::FlexGrid *mshflexProfileList = nullptr;

    // True when the workspace's order grid already holds the code under this department.
    bool Check_Code_Exist(const QString &code) const;
    // Copies the exams of the entered profiles into the workspace's profile grid.
    void TransferProfiles();
    // F3: also drops the row's profile members, so a removed profile never reaches the
    // workspace.
    void DeleteRow(int row) override;

    void cmdOption_Click(int index);

protected:
    void onLoad() override;
    void onActivate() override;
    bool commitColumn(int col) override;

private:
    void buildControls();
    void layOutGrids();
    QString dept() const; // txtDept, trimmed
    bool quantityRuled() const; // "LB", "XR", "US": QTY by the exam's maximum
    double maxQuantity(const QString &code) const;
    void setQtyReadOnly(bool readOnly);
    void clearCells(int row, int first, int last);

    bool commitCode();
    bool lookUp(const QString &searchText, int row);
    bool refusedHere(int row);
    bool profileRefuses(int row, const QString &code);
    void removeEntryRowsInProfile();
    bool takeRemarks(int row, const QString &code);
    bool commitQty();
    void refuseQty(double max);
    // A QTY emptied in its box is refused as Enter refuses it, the keyboard on it.
    bool quantitiesEntered();
    bool commitStat();

    void accept();
    bool reasonMissing();
    void transferRows();
    void deleteCurrentRow();

    QString m_department;
};

// Opens the window modally for one department, with its caption (the workspace's seam).
void showRequestWindow(const QString &caption, const QString &department);

// The AMOUNT a row this window gave the workspace gets when it is priced again for the patient
// as the workspace's header stands: the exam found by its code, its rate times QTY; nothing
// when the exam is no longer found or has no price (the window would refuse it). A failing
// read is thrown.
std::optional<QString> requestRowAmount(const QString &department, const QString &code,
                                        const QString &quantity);

} // namespace orders
