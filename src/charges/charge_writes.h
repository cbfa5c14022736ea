#pragma once

// The posting and revoking writes of the charge-entry windows: one charge row becomes a stock-card
// line (with its package tag and print-buffer line) or a charge line, plus its oxygen reading; a
// posted line is taken back by a negative stock movement or a reversing charge line. Every write
// runs on the shared connection inside the caller's transaction; failures are thrown.

#include <QHash>
#include <QString>
#include <functional>

namespace data {
class Recordset;
}

namespace widgets {
class FlexGrid;
}

namespace charges {

// Whose lines these are and who posts them: the same for every row of one save or revoke.
struct ChargePosting
{
    QString HospNum;
    QString IDNum;
    QString Room; // the stock card's room
    QString PatientType; // "I" or "O"
    QString StationID; // the stock card's station
    QString ChargeStation; // the charge line's station
    QString DoctorCode; // the requesting doctor of the charge line
    QString DoctorName;
    QString UserID;
    QString TransDate; // "mm/dd/yyyy hh:mm:ss AM/PM"
};

// The cells of one charge row as typed (charge_row.h names the columns).
struct ChargeLine
{
    QString Dept;
    QString Item;
    QString Description;
    QString Qty;
    QString UnitPrice;
    QString Amount;
    QString Location;
    QString ARCode;
    QString PriceBefore;
    QString OxygenMark;
    QString InitialPSI;
    QString LastPSI;
    QString Tank;
    QString Package;
    QString Dosage;

    bool isStock() const { return !Location.trimmed().isEmpty(); }
};

// The server clock as the lines carry it: "mm/dd/yyyy hh:mm:ss AM/PM".
QString ServerTimeText();

// The row's cells; columns the grid does not have read empty.
ChargeLine ChargeLineAt(const widgets::FlexGrid &grid, int row);

// "CS" for a central-supply location, "PH" for any other; each location is looked up once.
class LocationTypes
{
public:
    QString of(const QString &location);
    void clear() { m_types.clear(); }

private:
    QHash<QString, QString> m_types;
};

// The stock-card line of a stock row (through the drug item component). While the stock is
// checked at entry (AllowZeroOnHand), a quantity above what is on hand now throws
// components::DrugItemLib::StockNotEnough and nothing of it is written.
void AppendStockLine(const ChargePosting &posting, const ChargeLine &line, const QString &slip,
                     const QString &locationType);
// Gives the stock-card line just appended (the admission's line of the item under the slip that
// carries no package yet) the package; nothing without a package.
void TagPackageLine(const QString &idNum, const QString &item, const QString &slip,
                    const QString &package);
// The row's line in this workstation's print buffer.
void SaveChargePrintLine(const ChargeLine &line);
// The bill line of a row without a location.
void AppendChargeLine(const ChargePosting &posting, const ChargeLine &line, const QString &slip);
// The oxygen reading of an "OX" row read with PSI (mark above 0); nothing for other rows.
void SaveOxygenReading(const ChargePosting &posting, const ChargeLine &line, const QString &slip);

// The station's charges of an admission, by STATION..List_All_DRCharges, each stock line less the
// returns of its slip and item recorded without a stock-card credit: the window offers what the
// line still holds.
data::Recordset ChargesEntered(const QString &hospNum, const QString &idNum,
                               const QString &station);

// What is left of a posted line (a record of List_All_DRCharges) by STATION..sp_VerifyDR_Charges:
// the posting less its reversals and the returns of its stock, a stock line's returns recorded
// without a stock-card credit counted too. `listed` is false when the check answers no row.
struct SlipLineLeft
{
    bool listed = false;
    double Quantity = 0;
    double Amount = 0;
};
SlipLineLeft SlipLineRemaining(const QString &idNum, const data::Recordset &posted);

// Runs `write` in one transaction on the shared connection once `stillOpen`, read inside that
// transaction (under its write lock), answers that the line was not taken back meanwhile, so a
// line revoked from two workstations at once is written once. False, with nothing written, when
// it was. Failures are thrown, with nothing written.
bool RevokeOnce(const std::function<bool()> &stillOpen, const std::function<void()> &write);

// What a revoke makes of a check that answers no row: Post Charges goes on with the list's own
// figures, the receivable update counts the line as taken back.
enum class UnlistedLine { GoesOn, IsTakenBack };

// Revoke of a posted line in one transaction (RevokeOnce): what is left of it is read again and
// only that is taken back, a stock line by its negative stock movement with its bill-adjustment
// note (supervisor and remarks of the validation) and the new line's package tag, any other line
// by its reversing charge line for `room`, dated `date`. False when nothing was left.
bool RevokePostedLine(const ChargePosting &posting, const data::Recordset &posted,
                      LocationTypes &locationTypes, const QString &room, const QString &date,
                      UnlistedLine unlisted);

} // namespace charges
