#pragma once

// The drug item component (DrugItemLib.clsDrug): looks up a stock item of an inventory location
// and records stock movements. Every member is reached through its member object `Drug`.

#include "components/component.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace components::DrugItemLib {

// The look-up's figures of the item found.
struct InventInfo
{
    double StockOnHand = 0;
    double SellingPriceIn = 0; // inpatients
    double SellingPriceOut = 0; // outpatients
    // The item has no price (Null) where the figure above reads 0; a price of 0 is a price. A
    // price of the admission's room class stands for both.
    bool SellingPriceInMissing = false;
    bool SellingPriceOutMissing = false;

    // A selling price as a grid's unit price cell holds it: its number text, or "" for a price
    // the item does not have, so that the line asks for it (unitPriceMissingText) and never
    // prices at 0.
    QString sellingPriceInText() const;
    QString sellingPriceOutText() const;
};

// The positions of one stock movement, by name (26 for a charge or a revoke, 28 for a return);
// the omitted ones stay empty.
struct StockCardLine
{
    QString HospNum; // 1
    QString IDNum; // 2: the admission; a number ending in "B" bills the outpatient visit
    QString ItemID; // 3
    QString TransDate; // 4: "mm/dd/yyyy hh:mm:ss AM/PM"
    QString RefNum; // 5: the charge slip
    double Quantity = 0; // 6: negative for a revoke
    double QuantityIssued = 0; // 7: a return's quantity issued on the slip it credits
    double Amount = 0; // 8: negative for a revoke
    QString UserID; // 9
    QString DosageID; // 10
    QString Position11; // 11: the doctor
    QString LocationID; // 12: a stock location, or a return's item class ("20", "21")
    QString Position13; // 13
    QString RoomID; // 14
    std::int16_t Position15 = 1; // 15
    QString LocationType; // 16: "CS" central supply, else "PH"; a return's revenue "PC"/"CC"
    QString LocationType2; // 17: the same as 16
    QVariant Position18; // 18: omitted
    QVariant TransType; // 19: omitted for a posting, "D" for a revoke, "C" for a return
    QVariant Position20; // 20: omitted
    QVariant Position21; // 21: omitted
    QString PatientType; // 22: "I" or "O"
    QVariant Position23; // 23: omitted
    QVariant Position24; // 24: omitted; a return passes 2
    QString CreditMemoNum; // 25: a return's credit memo
    std::int16_t Position26 = 0; // 26
    QVariant Position27; // 27: omitted
    QString EncoderID; // 28: who entered a return
    // The station whose bill line it is; the classic call takes it from the component's own
    // session, here the caller names it.
    QString StationID;
    // A take (a positive quantity) may not go beyond the location's stock on hand: the caller
    // sets it while stock is checked at entry (the hospital setting AllowZeroOnHand).
    bool KeepOnHand = false;
};

// A save would take more of an item than there is on hand. Thrown inside the save's transaction,
// so nothing of the save stands; the text is the entry's refusal of such a quantity naming the
// item (by its name, else its code): a save of several lines, a package's among them, says which.
class StockNotEnough : public data::DbError
{
public:
    StockNotEnough(const QString &itemId, double onHand, const QString &itemName);

    QString ItemID;
    double OnHand = 0;
};

// "Stock is not enough for the quantity entered. Remaining stock is: <on hand>": the entry's
// refusal of the quantity typed on one row.
QString stockNotEnoughText(double onHand);
// "Stock of <item> is not enough for the quantity entered. Remaining stock is: <on hand>"
QString stockNotEnoughText(double onHand, const QString &item);

// The refusal of a line whose item has no unit price (no selling price, no rate for the patient's
// class): "The unit price of this item is missing. " CR LF "Please contact EDP for further
// assistance." (information, "Notification"), shown by refuseMissingUnitPrice.
QString unitPriceMissingText();
void refuseMissingUnitPrice();

class clsDrug;

// The next number of a text counter: the trailing digits go up by one, keeping their width
// ("CM0009" -> "CM0010"); a text without trailing digits gets "1" appended.
QString nextCounterText(const QString &number);

// What uncreditedReturnsSql adds up: the units returned, or the amount they credit (positive).
enum class ReturnedFigure { Units, Amount };

// An SQL expression: the units of an admission's item returned from a charge slip that no
// stock-card credit carries yet (or, with ReturnedFigure::Amount, what they credit). A return
// posted while the station does not return supplies directly leaves only the station's return
// record (STATION..tbNurseCommunicationFile, remarks "RETURNED", the slip in ReferenceNum, the
// memo in RequestNum) until a credit of that memo is written; those units are returned all the
// same. The arguments are SQL expressions (columns or "?", bound in this order).
QString uncreditedReturnsSql(const QString &idNum, const QString &chargeSlip,
                             const QString &itemCode,
                             ReturnedFigure figure = ReturnedFigure::Units);

// Classification of the current item.
struct ClassificationInfo
{
    QString ClassificationCode;
    QString Classification;
};

// The refusal of a credit memo counter that does not end in digits: its number goes on from its
// trailing digits ("CM0009", then "CM0010"), so "XYZ", "CM" or nothing gives no next number.
QString creditMemoCounterUnusableText(const QVariant &stored);
// The refusal of a credit memo counter whose next number would not fit the columns a credit memo
// number is kept in (CreditMemoNumberSize): "CM99999999" would be posted and leave "CM100000000",
// which no later return could use.
QString creditMemoCounterFullText(const QVariant &stored);
// The characters a credit memo number may have: its counter's and its print lines' columns (10,
// as the inventory procedures take it).
int CreditMemoNumberSize();

// The credit memo and adjustment slip counters of the component (INVENTORY..tbInvSlipCounter).
// Without the counter row the numbers read "" and a draw or an advance is refused (thrown).
class SlipCounters
{
public:
    explicit SlipCounters(clsDrug &owner) : m_owner(owner) { }

    QString CurrentCreditMemo();
    QString CurrentAdjustmentSlip();
    // The check before a post's questions that a credit memo number can be drawn: throws
    // data::DbError without the counter row and CounterRefused for a counter that does not end
    // in digits or whose next number would not fit (CreditMemoNumberSize), as the draw would.
    void RequireCreditMemo();
    // Moves the credit memo counter to its next number. Throws as RequireCreditMemo, the counter
    // unchanged.
    void UpdateCreditMemo();
    // Takes the credit memo number a post uses: numbers already standing on a stock-card line
    // are skipped, and the counter is left past the number taken. One transaction (joined with
    // the caller's), so two workstations drawing at once never take the same number. Throws as
    // RequireCreditMemo, the caller's transaction then rolled back.
    QString DrawCreditMemo();

private:
    QString current(const QString &column);
    QString usableCreditMemo();
    // Writes the number after `now` to the counter, in the caller's transaction.
    void advanceCreditMemo(const QString &now);
    clsDrug &m_owner;
};

// True for a text that names an item class ("20" medicines, "21" supplies) rather than a stock
// location: the request windows look items up by class, the charge windows by location.
bool isItemClass(const QString &locationOrClass);

// A generic name that medicines are requested by (INVENTORY..tbInvGeneric).
class GenericRecord
{
public:
    explicit GenericRecord(clsDrug &owner) : m_owner(owner) { }

    // True when a generic of that code exists; the names below then describe it.
    bool Search(const QString &genericCode);

    QString GenericName;
    QString ClassificationName;

private:
    clsDrug &m_owner;
};

class DrugRecord
{
public:
    explicit DrugRecord(clsDrug &owner) : m_owner(owner), Generic(owner), Chargeslip(owner) { }

    // True when the code is an item kept at `location`, or an item of that class when the text
    // is an item class (its stock then counts every location); the members below then describe
    // it until the next look-up. `location` is by reference as the classic call has it (this
    // component leaves it as it is). The four-argument form prices by the room class of the
    // admission's room where the item has a room-class price.
    bool SearchDrug(const QString &itemCode, QString &location);
    bool SearchDrug(const QString &itemCode, QString &location, const QVariant &omitted,
                    const QString &idNum);
    // True when the code is an item of the master file, wherever it is kept: its own prices,
    // no location and no stock on hand.
    bool SearchDrug(const QString &itemCode);

    bool Status = false; // true: inactive
    QString DrugCode;
    QString DrugName;
    QString Description;
    QString GenericName;
    ClassificationInfo Classification;
    InventInfo Invent;

    // What the admission was issued of the item (issues less revokes; returns are not counted);
    // 0 for none and for an empty code.
    double QuantityIssued(const QString &idNum, const QString &itemCode);
    // What has been returned of the item issued on that charge slip to the admission: the
    // stock card's credits and the returns recorded without one (uncreditedReturnsSql).
    double QuantityReturned(const QString &idNum, const QString &chargeSlip,
                            const QString &itemCode);
    // What the slip still holds of the item for the admission: issued less revokes and returns,
    // those recorded without a stock-card credit included.
    double QuantityLeftOnSlip(const QString &idNum, const QString &chargeSlip,
                              const QString &itemCode);

    // The admission's stock lines of medicines (class "20") or supplies ("21"), oldest first,
    // 14 fields: TransDate, RefNum (the credit memo on a returned line), IssuedBy, DrugName,
    // ItemID, Transaction ("ISSUED", "Returned", "ADJUSTED"), Quantity, Amount (positive,
    // "#,##0.00"), Encoder, Description, LocationID, ChargeSlip, Remarks, Note (the row's tool
    // tip). The mode is accepted and not used.
    data::Recordset ListPostedDrugs(const QString &idNum, int mode);
    data::Recordset ListPostedCSR(const QString &idNum, int mode);
    // The same lines of medicines or supplies with a 15th field, AmountValue: the amount as a
    // number (positive), which totals add up; the text of Amount is only shown.
    data::Recordset PostedLines(const QString &idNum, bool supplies);

    // Appends exactly one stock-card line (PackageID empty) and its bill line, and moves the
    // location's stock on hand, inside the caller's transaction when one is open (all or
    // nothing). A "C" line (a return) is a credit: its quantity goes back on hand at the
    // location the item was issued from, and the bill gets one credit line under the memo.
    // With KeepOnHand, a take beyond the stock on hand throws StockNotEnough: the stock is
    // taken by one guarded update, so two workstations can never both take the last units.
    // A movement that takes units back (a revoke, a return) is refused (thrown) beyond what the
    // slip still holds of the item at its location and, returns recorded without a credit
    // counted, on the slip as a whole (QuantityLeftOnSlip), read inside the transaction.
    // A failing statement is thrown.
    void AppendStockCard(const StockCardLine &line);

    // For a save that checked the stock at entry without taking it (requests, assessments):
    // throws StockNotEnough when `quantity` is above what is on hand now of the item at the
    // location, or of the class when the text is an item class (as SearchDrug counts it).
    // Called inside the save's transaction, it reads under its write lock.
    void RequireOnHand(const QString &itemCode, const QString &locationOrClass, double quantity);

private:
    void clear();
    void readDetails();
    data::Recordset listPosted(const QString &idNum, const QString &itemClass, bool amountValues);
    void appendCredit(const StockCardLine &line);
    bool searchByClass(const QString &itemCode, const QString &itemClass);
    // A found item's own fields (the master's columns of a look-up's result).
    void takeItem(const data::Recordset &item);
    // An item looked up with its stock: its fields, the stock on hand and its details; false
    // when the look-up found none.
    bool takeStockedItem(const data::Recordset &item);
    clsDrug &m_owner;

public:
    GenericRecord Generic;
    SlipCounters Chargeslip;
};

class clsDrug : public Component
{
public:
    DrugRecord Drug {*this};
};

} // namespace components::DrugItemLib
