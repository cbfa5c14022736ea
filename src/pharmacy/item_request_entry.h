#pragma once

// ItemRequestEntry: the one design of the request entry windows of medicines and supplies. A
// window is a configuration: its columns by role (what each holds, heading, width, maximum
// length, numeric filter, exempt from the box) and its variant policy (department, item class,
// pick list, texts, which item checks run, form caption). Code entry, cell entry, save and the
// request form read cells by role, never by a column number, so a window that adds a column
// (the dosage and route windows) only lists it.

#include "orders/grid_entry_window.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>

class QFrame;
class QLabel;

namespace data {
class Connection;
}

namespace widgets {
class PictureButton;
}

namespace pharmacy {

// Records one requested item inside the caller's transaction: the request call with its 23
// values (Nurse_AppendNurseLogBook draws the request number), then the read-back of the number
// just written. No row read back is a failure (thrown), so the save rolls back.
QString appendItemRequest(data::Connection &connection, const QVariantList &values);

enum class Role {
    RowNumber,
    Code,
    Description,
    DosageCode, // picked from the dosage codes; sent as the request's dosage
    FreeDosage, // typed dosage text
    Route,
    Quantity,
    Amount,
    Remarks,
    Generic, // "1" for an item requested by generic name
    UnitPrice,
    Stat,
};

struct RequestColumn
{
    Role role;
    QString heading = {}; // as the heading row shows it, trailing blanks included
    int width = 0; // twips; the amount column is 0 wide while amounts are hidden
    int maxLength = 0; // 0: no limit
    bool numeric = false;
    bool exempt = false; // never takes the box (but in a row coded openRowCode)
    bool leftAligned = true;
    QString hint = {}; // shown while typing in the column ("": the hint stays)
    // Text typed here is kept when the box loses the focus or Save is clicked, not only by Enter.
    bool keptWithoutEnter = false;
};

struct ItemRequestPolicy
{
    QString caption;
    QString department; // "PH" or "CS"
    QString itemClass; // "20" medicines, "21" supplies
    bool supplyPickList = false; // DrugList2 with the class, else DrugList (generic by setting)
    bool medicineChecks = true; // generic search, unadministered medicines, formulary
    QString notice; // the fixed text on the band
    QString loadHint;
    QString duplicateText;
    QString noItemsText; // the first row names no item
    QString saveErrorText; // followed by the failure's description
    QString formCaption; // the request form's viewer
    bool formFailureWarning = true; // the form's failure: "Warning" box, else the common box

    // Code entry.
    QString inactiveText = QStringLiteral("Item is inactive. Please check build file of items.");
    QString inactivePickedText = QStringLiteral("Item is inactive. Please check build file of "
                                                "items.");
    bool keepRowOnInactivePick = true; // an inactive item picked from the list keeps its row
    QString duplicatePickedText; // "": duplicateText
    bool typedCodeKept = false; // the typed text stays in an empty code cell, found or not
    bool itemAlert = true; // high-alert and refrigeration notice
    bool defaultDosage = true; // the setup's default dosage code fills the dosage column
    bool quantityStartsAtOne = false; // every accepted item starts with quantity 1
    bool clearRowOnNewCode = true; // an accepted code first clears the row's older cells
    QString openRowCode = QStringLiteral("00"); // a row so coded has no exempt column ("": none)
    bool descriptionAlwaysExempt = false; // otherwise from the first code entered
    bool duplicateInLastRow = true; // the duplicate check also reads the grid's last row
    QString cellErrorText; // a failing cell entry: this + description, else the common box

    // Cell entry and save.
    QString statErrorText = QStringLiteral("Invalid entry! Please enter <Y> STAT and <N> Non "
                                           "STAT.");
    bool dosageRequired = true; // a complete row names a dosage code, the save asks for it
    QString validationQuestion = QStringLiteral("Entered request(s) will not be saved! \r\nDo you "
                                                "want to save and send the request(s)?");
    bool saveErrorWarning = false; // the save's failure: critical "Warning!", else "Notification"
};

// An item request window's cmdMedOption buttons by index.
enum class ItemRequestOption { Save, Close, DeleteRow };

class ItemRequestEntry : public orders::GridEntryWindow
{
    Q_OBJECT
public:
    QFrame *Shape1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    // 0 Save, 1 Close, 2 Delete.
    std::array<widgets::PictureButton *, 3> cmdMedOption {};

    // Window values kept from one opening to the next (the load sets only some of them).
    std::array<int, 11> ExemptCols {};
    std::array<int, 11> ColMaxLength {};
    std::array<bool, 11> NumericCols {};
    double CompanyPrice = 0;

    const ItemRequestPolicy &policy() const { return m_policy; }
    // The column of a role; -1 when the window has none.
    int col(Role role) const;
    QString cell(int row, Role role) const;
    void setCell(int row, Role role, const QString &text);

    void cmdMedOption_Click(int index);
    // The request numbers of the last committed save, one per saved row.
    const QStringList &lastRequestNumbers() const { return m_lastRequestNumbers; }

    bool ExcemptCol(int col) const override;
    // A column without a hint of its own leaves the last hint standing.
    void PutTextBox(int col, int row) override;

protected:
    ItemRequestEntry(ItemRequestPolicy policy, QList<RequestColumn> columns);

    void onLoad() override;
    void onKeyDown(int &keyCode, Qt::KeyboardModifiers shift) override;
    bool commitColumn(int col) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Enter in the typed-dosage column (the dosage window's own rule).
    virtual bool enterFreeDosage(int row);
    // After a row's request call inside the save's transaction (the dosage window writes its
    // free-text dosage there).
    virtual void rowSaved(int row, const QString &requestNum)
    {
        Q_UNUSED(row)
        Q_UNUSED(requestNum)
    }

private:
    void buildControls();
    void layOutGrid();
    void showHint();
    void putBoxBack(int col);
    void keepTypedText();
    // Runs a key handler or button action; a failure shows `errorText` + the description, or
    // the common error box when it is empty.
    template<class F> bool guarded(F &&action, const QString &errorText = QString());

    // --- code entry (item_request_code.cpp) ---
    enum class Route { G1, G2, I1, I2, I3, I4 };
    bool enterCode();
    bool findItem(bool picked, Route &route);
    bool requestChecksRefuse();
    bool formularyRefuses();
    void fillRow(int row, Route route);
    // The unit price and the amount; false, the refusal shown, for an item without a selling
    // price: a row is complete at its code and a save sends complete rows, so a missing price is
    // named here and the row goes, never sent as 0.
    bool priceRow(int row);
    bool stockRefuses(Route route);
    void deleteAndStop();
    bool CheckUnusedMedicines(const QString &itemCode);
    void ShowItemAlert();
    bool HasSeparateAccount(const QString &idNum);

    // --- cell entry (item_request_cells.cpp) ---
    bool enterDosage(int row);
    bool enterQuantity(int row);
    bool enterStat(int row);
    // The stock of the row's own item; none for a generic row or an item no longer found.
    std::optional<std::pair<double, QString>> rowStock(int row);
    void writeAmount(int row);

    // --- save, close, delete (item_request_save.cpp) ---
    void save();
    bool gatesRefuse();
    // The gates of a save (account closed, department cleared, final notice), thrown as
    // core::PostRefused: before its questions, and again inside its transaction.
    void requireGates();
    // Inside the save's transaction, with the stock checked at entry: a row whose item is no
    // longer on hand in its quantity throws components::DrugItemLib::StockNotEnough.
    void requireStock();
    bool rowsRefuse();
    bool askUserValidation();
    void saveRows();
    QString saveRow(int row);
    void deleteButton();
    void PrintRequestForm();

    ItemRequestPolicy m_policy;
    QList<RequestColumn> m_columns;
    QStringList m_lastRequestNumbers;
};

} // namespace pharmacy
