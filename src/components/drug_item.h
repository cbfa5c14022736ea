#pragma once

// The drug item component (DrugItemLib.clsDrug): looks up a stock item of an inventory location
// and records stock movements. Every member is reached through its member object `Drug`.

#include "components/component.h"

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
};

// The 26 positions of one stock movement, by name; the omitted ones stay empty.
struct StockCardLine
{
    QString HospNum; // 1
    QString IDNum; // 2: the admission; a number ending in "B" bills the outpatient visit
    QString ItemID; // 3
    QString TransDate; // 4: "mm/dd/yyyy hh:mm:ss AM/PM"
    QString RefNum; // 5: the charge slip
    double Quantity = 0; // 6: negative for a revoke
    std::int16_t Position7 = 0; // 7
    double Amount = 0; // 8: negative for a revoke
    QString UserID; // 9
    QString DosageID; // 10
    QString Position11; // 11
    QString LocationID; // 12
    QString Position13; // 13
    QString RoomID; // 14
    std::int16_t Position15 = 1; // 15
    QString LocationType; // 16: "CS" central supply, else "PH"
    QString LocationType2; // 17: the same as 16
    QVariant Position18; // 18: omitted
    QVariant TransType; // 19: omitted for a posting, "D" for a revoke
    QVariant Position20; // 20: omitted
    QVariant Position21; // 21: omitted
    QString PatientType; // 22: "I" or "O"
    QVariant Position23; // 23: omitted
    QVariant Position24; // 24: omitted
    QVariant Position25; // 25: omitted
    std::int16_t Position26 = 0; // 26
    // The station whose bill line it is; the classic call takes it from the component's own
    // session, here the caller names it.
    QString StationID;
};

class clsDrug;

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
    explicit DrugRecord(clsDrug &owner) : m_owner(owner), Generic(owner) { }

    // True when the code is an item kept at `location`, or an item of that class when the text
    // is an item class (its stock then counts every location); the members below then describe
    // it until the next look-up. `location` is by reference as the classic call has it (this
    // component leaves it as it is). The four-argument form prices by the room class of the
    // admission's room where the item has a room-class price.
    bool SearchDrug(const QString &itemCode, QString &location);
    bool SearchDrug(const QString &itemCode, QString &location, const QVariant &omitted,
                    const QString &idNum);

    bool Status = false; // true: inactive
    QString DrugCode;
    QString DrugName;
    QString Description;
    InventInfo Invent;

    // Appends exactly one stock-card line (PackageID empty) and its bill line, and moves the
    // location's stock on hand, inside the caller's transaction when one is open (all or
    // nothing). A failing statement is thrown.
    void AppendStockCard(const StockCardLine &line);

private:
    void clear();
    bool searchByClass(const QString &itemCode, const QString &itemClass);
    clsDrug &m_owner;

public:
    GenericRecord Generic;
};

class clsDrug : public Component
{
public:
    DrugRecord Drug {*this};
};

} // namespace components::DrugItemLib
