#pragma once

// The charge-entry family (Post Charges, Receivable Update, the assessments): a grid-entry window
// with the patient's sixteen-box header, the department codes, the charge rows and below them the
// list of what was posted, a stack of command buttons and the Reprint/Revoke pair. What the
// windows share lives here; what differs is passed in (tables, texts) or overridden.

#include "charges/charge_row.h"
#include "charges/charge_slip.h"
#include "core/user_validation.h"
#include "orders/grid_entry_window.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>

namespace workspace {
struct AdmissionHeader;
struct ChargeWindowSetup;
} // namespace workspace

class QFont;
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

namespace components::DrugItemLib {
class DrugRecord;
}

namespace components::CodeFinderLib {
class clsCodeSearch;
struct OtherRevenueRecordInfo;
} // namespace components::CodeFinderLib

namespace charges {

// One stacked command button: caption and place (twips); the height is the family's 495.
struct ButtonPlace
{
    const char *caption;
    int left;
    int top;
    int width = 1740; // wide enough for "View DR PACKAGES"
};

// The list of what was posted: the frame's title, the text shown while it is empty, the frame's
// height and the top of that text (twips).
struct ListFrame
{
    QString title;
    QString emptyText;
    int height = 3240;
    int messageTop = 1300;
};

// The admission the window charges: every road reads it, never the workspace or the current
// patient of a later moment.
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
    bool isVisit() const { return IDNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive); }
};

// What the column roads say and do differently in each window of the family.
struct ChargeRoadRules
{
    // Stock items: the refusal of a picked code the search does not find.
    QString pickedMissingText = QStringLiteral("Item code does not exist.");
    bool inactiveWhenPicked = false; // a picked inactive item is refused as well as a typed one
    bool declineRepeats = true; // the repeat-charge question comes first
    bool pnfBeforeDuplicate = false; // the PNF check before the duplicate check
    QString pickedDuplicateText = QStringLiteral("Can't charge the same medicine/supply.");
    QString stockARModule = QStringLiteral("DR");
    QString stockARKind = QStringLiteral("1");
    bool companyPrice = true; // a separate account pays the company price
    // Doctors: with amounts shown and no fee line, the doctor's rate by class.
    bool doctorRateByClass = true;
    // Other revenue
    QString serviceDuplicateText = QStringLiteral("Can't charge the same service.");
    QString noRateText = QStringLiteral("No rate set for room class ");
    bool keepTypedQty = true; // a quantity already in the row stays (otherwise "1")
    bool orSection = true; // "DR" rows get their OR section in column 9
    bool markUpPercent = true; // the old mark-up scheme keeps its percent in ColMarkUpPercent
};

class ChargeEntryWindow : public orders::GridEntryWindow
{
    Q_OBJECT
public:
    // The design width of the windows (the ward's screen) and of the posted list across it.
    static constexpr int designWidth = 20400;
    static constexpr int listWidth = 20280;

    // The header boxes, each showing one text of the workspace's header.
    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtDoctor1 = nullptr;
    QLineEdit *txtDoctor2 = nullptr;
    QLineEdit *txtDoctor3 = nullptr;
    QLineEdit *txtId = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtDateAdmitted = nullptr;
    QLineEdit *txtDateDischarged = nullptr;
    QLineEdit *txtDob = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtBloodType = nullptr;
    QLineEdit *txtStatus = nullptr;
    QLineEdit *txtAdiet = nullptr;
    QLineEdit *txtDiagnosis = nullptr;
    QFrame *frame3 = nullptr;
    QGroupBox *Frame1 = nullptr;
    widgets::ListView *lvwDepartments = nullptr;
    QFrame *fraCharges = nullptr;
    QGroupBox *fraList = nullptr;
    widgets::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr;
    QList<QPushButton *> Command1;
    std::array<QPushButton *, 2> cmdOption {}; // 0 Reprint, 1 Revoke
    QLabel *lblNote = nullptr;
    QLabel *lblDeptCode = nullptr;
    widgets::FlexGrid *mshflexPackageItems = nullptr;

    // Appends the next empty row, numbered, after a complete row (CompleteRow is the window's).
    void AddRow(int row) override;
    // Whether the code is one of the department list's codes (a window that lists its
    // departments elsewhere answers from there).
    virtual bool CheckDepartment(const QString &code) const;
    // Whether another row above the waiting last row holds the code under the current row's
    // department.
    bool Check_Code(const QString &code) const override;
    // Two rows of one (department, item, description), compared whole; blank rows skipped.
    bool HasDuplicateItems() const;
    // A row with a description and a zero amount.
    bool HasZeroAmountRow() const;

    virtual void Command1_Click(int index) = 0;
    virtual void cmdOption_Click(int index) = 0;

    const ChargeAdmission &admission() const { return m_admission; }
    // Whether the admission's account is kept apart from the patient's own.
    bool HasSeparateAccount(const QString &idNum) const;

protected:
    using orders::GridEntryWindow::GridEntryWindow;

    // The family's face: Arial at `points`.
    static QFont arial(double points, bool bold = false);
    // The full reading of a cell: a text that is no number is refused ("Please enter a valid
    // number.") and gives no value, so nothing is computed from it.
    static std::optional<double> readNumber(const QString &text);
    // The full reading of the row's unit price; an empty one is refused as missing
    // (unitPriceMissingRefused), not as a number typed wrong: the nurse typed none.
    std::optional<double> readUnitPrice(int row) const;
    // The row has no unit price (an item without a rate for the patient's class or without a
    // selling price; a mark-up cancelled gives it none either): says so
    // (components::DrugItemLib::refuseMissingUnitPrice) and answers true. A price of 0 is a price.
    bool unitPriceMissingRefused(int row) const;
    // A Yes/No question titled "Confirmation", No the default.
    static bool askConfirmation(const QString &question);

    // --- building ---
    // The header: four columns of labelled read-only boxes; the diagnosis box may be smaller.
    void buildHeader(double diagnosisPoints = 8.25);
    // "Department Codes" at the right; a double-click puts the code into the department cell.
    void buildDepartments();
    // The opener's departments, department code, caption and header.
    void applySetup(const workspace::ChargeWindowSetup &setup);
    // The patient's header in the header boxes.
    void showHeader(const workspace::AdmissionHeader &header);
    // The frame of the rows (its height in twips); the package-items grid, hidden.
    void buildEntryFrame(int height = 3960);
    // The posted list; a click enables Reprint/Revoke, a double-click or Enter revokes.
    void buildList(const ListFrame &frame);
    // The stacked command buttons Command1(0..), each calling Command1_Click(index).
    void buildCommandButtons(std::initializer_list<ButtonPlace> buttons);
    // Reprint and Revoke side by side from `left` at `top`, disabled; the note after them.
    void buildOptionButtons(int left, int top, const QString &note, int noteLeft, int noteWidth,
                            int noteHeight);

    // --- the posted list ---
    // The list's columns (fields of List_All_DRCharges); amounts only while they are shown.
    void setChargeListColumns();
    // Binds the posted lines, or shows the empty text and disables the list.
    void showChargeList(const data::Recordset &lines);
    // The empty text over no row (the rows and records shown before dropped), the list,
    // Reprint and Revoke disabled.
    void showEmptyChargeList();
    // Reprint (when slips print) and Revoke become available for the clicked line.
    void listClick();
    // A double-click or Enter on the posted list: the line is revoked, and the keyboard goes
    // back to the entry grid.
    void revokeFromList();
    // After Reprint or a revoke: the box over the entry grid's cell, else the grid.
    void keyboardBackToEntry();

    // A charge slip's patient part from the header boxes, with the account's membership,
    // company and admission type.
    ChargeSlipPrint slipHeaderOf(const QString &membership, const QString &company,
                                 const QString &admType) const;

    // --- rows ---
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    void clearCells(int row, int first, int last);
    // Delete: refuses an empty row, asks, then empties row 1 or removes the row and renumbers.
    void deleteEntryRow();

    // --- save and revoke, common steps ---
    // The grid checks before the confirmation: content (refused with `blankText`), quantities,
    // descriptions, duplicates and (NotifyZeroAmount) zero amounts.
    bool entryChecksPass(const QString &blankText);
    // A described row without a quantity is refused ("Please enter quantity to request for
    // …."), the keyboard on that quantity.
    bool quantitiesEntered();
    // Every row with content must post whole: a group "P" row without dosage (when
    // `dosageCheck`) or an incomplete row stops the save before anything is asked or written.
    bool rowsReadyToPost(bool dosageCheck);
    // "Important Message": Yes to post.
    bool confirmSave();
    // The user validation loop of a save; `question` (titled `title`) asks again after a cancel.
    std::optional<core::ValidatedUser> userValidatedForSave(const QString &question,
                                                            const QString &title
                                                            = QStringLiteral("Confirmation"));
    // The user validation loop of a revoke; `question` asks again after a cancel.
    std::optional<core::ValidatedUser> revokeUserValidated(const QString &question);
    // The supervisor's code when the setting asks for one (else SupervisorUserID is emptied);
    // `question` asks again after a refusal.
    bool revokeSupervisorApproved(const QString &question);
    // What a save's transaction refused, shown once it has rolled back: a check of the account
    // read again inside it (core::PostRefused), or a stock row whose stock another workstation
    // took since the row was entered (the entry's refusal; the row's quantity becomes current
    // and the grid is kept). False for any other failure, which the caller reports.
    bool showSaveRefusal(const std::exception &failure);
    // Runs `check` of the number a save would draw, before its questions: a counter row
    // missing, a counter no number can be made of or a number past its columns is refused with
    // its box (critical, "Notification") and answers false; the draw checks again inside the
    // save's transaction.
    bool nextNumberCanBeDrawn(const std::function<void()> &check);

    // --- the column roads (charge_entry_window_roads.cpp) ---
    // Enter in the department: a code not listed is refused with `refusal` (information icon,
    // `refusalTitle`) and the previous code put back; a changed code of a described row asks
    // before it empties columns 2 on (No puts the previous code back and hides the box).
    bool commitDepartmentCode(const QString &refusal, const QString &refusalTitle);
    // Enter in the item code: stock item, doctor's fee or other revenue, then the zero-price
    // check.
    bool commitItem();
    // The drug item and code search components; a missing one throws (data::DbError).
    static components::DrugItemLib::DrugRecord &drug();
    static components::CodeFinderLib::clsCodeSearch &codeSearch();
    // Looks up the typed doctor's code and fills the row's code and name ("Last, First"), the
    // code also into the edit box with `codeToBox`; false when none was found or picked.
    bool pickDoctor(int row, bool codeToBox);
    // Looks up the typed code among the other revenue items of the row's department; the found
    // code goes into the edit box. The found item, or nullptr when none was found or picked.
    const components::CodeFinderLib::OtherRevenueRecordInfo *lookUpOtherRevenue(int row);
    // Whether an item code of the department takes the doctors' road ("MD").
    virtual bool isDoctorDepartment(const QString &dept) const;
    // The rate class letter that prices other revenue: a visit's OPD rate type, else the room's
    // class, with the HMO and emergency overrides.
    virtual QString otherRevenueClass() const;
    // The HMO ("H") and emergency ("I") overrides of a rate class.
    QString withRateOverrides(QString rateClass) const;
    // Enter in the quantity of a plain row and of an "OX" row (PSI reading or typed quantity).
    bool plainQuantity(int row, const QString &typed);
    bool oxygenQuantity(int row, const QString &typed);
    // Enter in the unit price of a row that is not oxygen: procedures with zero amounts take
    // it as the amount; others never go below the looked-up price.
    bool unitPriceStep(int row, const QString &typed);
    // What a row's amount carries beyond quantity x unit price and keeps when its unit price
    // changes (Post Charges' Stat/holiday surcharge); none unless a window says so.
    virtual double keptSurcharge(int row) const;
    bool refuseQuantity(const QString &text);
    // After a refused quantity: the box back on the line's quantity, showing what the cell
    // holds, so that the keys typed next correct it. A box only hidden left them to whatever
    // control took the focus (the walk-in's name box). False, the refusal's answer.
    bool enterQuantityAgain();
    void refuseFeeRow(int row);
    // The PSI reading of an "OX" row: its quantity and amount from the consumption.
    void psiOxygen(int row);

    ChargeAdmission m_admission;
    ChargeRoadRules m_roads;

private:
    void pickDepartment();
    bool closingCheck(int row);
    bool inventoryRoad(int row);
    bool findStockItem(bool &picked);
    bool stockItemRefused(int row, bool picked);
    bool duplicateStockRefused(int row, const QString &code, bool picked);
    bool outsidePNFRefused(const QString &code);
    void fillStockRow(int row);
    bool dosageRefused(int row);
    bool feeRoad(int row);
    bool doctorRoad(int row);
    bool doctorFee(int row);
    bool otherRevenueRoad(int row);
    bool priceByClass(int row, const QString &rateClass);
    void procedureRate(int row);
    void markUp(int row);
};

} // namespace charges
