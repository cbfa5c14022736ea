// Demo rows of the medication returns: returns allowed, the credit memo counter, an item
// classification, and medicines and supplies issued to two demo mothers under charge slips
// (stock-card, bill and log-book lines as a posting leaves them), one partly returned already.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

#include <QDateTime>

namespace database {

namespace {

using Row = QVariantMap;

// One line of a charge slip, which the function issue spreads over the stock card, the bill and
// the log book.
struct Issue
{
    // The same issue is coded differently by table: kind goes to the stock card as LocationType,
    // revenue goes to the bill, and the log book code is derived from kind. Supplies have CS and
    // MS, medicines PH for both.
    const char *idNum, *hospNum, *room, *slip, *item, *location, *kind, *revenue, *user;
    // The amount is for one unit; the tables receive the line total.
    double quantity, unitAmount;
    int daysAgo;
};

// Keep the lines of one slip next to each other. The numbering in buildReturnsDemoData restarts
// whenever the slip changes, so a slip split in two places would get the number 1 twice.
const Issue issues[] = {
    {"2400101", "100201", "DR-101", "C0000501D", "20001", "PHA", "PH", "PH", "N1002", 4, 165, 1},
    {"2400101", "100201", "DR-101", "C0000501D", "20002", "PHA", "PH", "PH", "N1002", 10, 4, 1},
    {"2400101", "100201", "DR-101", "C0000502D", "10001", "CSR", "CS", "MS", "N1002", 6, 50, 1},
    {"2400101", "100201", "DR-101", "C0000502D", "10002", "CSR", "CS", "MS", "N1002", 5, 15, 1},
    {"2400104", "100204", "DR-301", "C0000503D", "20003", "PHA", "PH", "PH", "N1003", 3, 230, 2},
    {"2400104", "100204", "DR-301", "C0000503D", "20004", "PHA", "PH", "PH", "N1003", 2, 105, 2},
};

// The item's name, as a posting writes it on the stock card and the bill.
QString drugName(data::Connection &c, const char *item)
{
    // Reads the item master, which must be filled before this builder runs. The id is bound as a
    // parameter rather than put into the SQL text.
    return c
        .open(QStringLiteral("SELECT DrugName FROM INVENTORY..tbInvMaster WHERE ItemID = ?"),
              {QString::fromLatin1(item)})
        .text(QStringLiteral("DrugName"));
}

// Writes the three rows a posting leaves. They must agree on slip, item, quantity, amount and
// time, so these are worked out once and reused.
void issue(data::Connection &c, const Issue &i, int sequence, const QDateTime &now)
{
    // The extra two hours put an issue of one day ago at 26 hours before now, earlier than the
    // return, which is dated exactly one day ago.
    const QDateTime when = now.addDays(-i.daysAgo).addSecs(-2 * 3600);
    // Line total: 3 units of 20003 at 230 give 690, the sum the later return is taken from.
    const double amount = i.quantity * i.unitAmount;
    const QString name = drugName(c, i.item);
    // The one table of the three that keeps the line number within the slip.
    insertRow(c, QStringLiteral("INVENTORY..tbInvStockCard"),
              Row {{"HospNum", i.hospNum},
                   {"IDNum", i.idNum},
                   {"RefNum", i.slip},
                   {"LocationID", i.location},
                   {"ItemID", i.item},
                   {"Description", name},
                   {"Quantity", i.quantity},
                   {"Amount", amount},
                   {"TransDate", when},
                   {"UserID", i.user},
                   {"RoomID", i.room},
                   {"LocationType", i.kind},
                   {"PatientType", "I"},
                   {"SequenceNumber", sequence},
                   {"EncoderID", i.user}});
    insertRow(c, QStringLiteral("BILLING..tbBillDailyBill"),
              Row {{"IDNum", i.idNum},
                   {"HospNum", i.hospNum},
                   {"RefNum", i.slip},
                   {"RevenueID", i.revenue},
                   {"ItemID", i.item},
                   {"Description", name},
                   {"Quantity", i.quantity},
                   {"Amount", amount},
                   {"TransDate", when},
                   {"UserID", i.user},
                   {"StationID", "DR"},
                   {"LocationID", i.location},
                   {"RoomID", i.room},
                   {"PatientType", "I"}});
    // CS becomes CC and any other kind becomes PC. The kind is turned into a QString first so that
    // the text is compared, not the pointer. The slip number goes under ReferenceNum here, not
    // RefNum as in the other two tables.
    insertRow(c, QStringLiteral("STATION..tbNurseLogBook"),
              Row {{"HospNum", i.hospNum},
                   {"IDNum", i.idNum},
                   {"RevenueID", QString::fromLatin1(i.kind) == u"CS" ? "CC" : "PC"},
                   {"ItemID", i.item},
                   {"Quantity", i.quantity},
                   {"Amount", amount},
                   {"RequestDate", when},
                   {"UserID", i.user},
                   {"StationID", "PH"},
                   {"RecordStatus", "X"},
                   {"ReferenceNum", i.slip}});
}

} // namespace

// Needs the hospital row, the item master and the item profiles in place, because it updates or
// reads them without creating them. The profile of 20003 comes from buildPharmacyDemoData.
void buildReturnsDemoData(data::Connection &c, const QDateTime &now)
{
    // The pharmacy menu offers returns only where the hospital allows them.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET "
                             "IsAllowPostReturnMedicinesInDR = 1"));
    // The credit memo counter stands one past CM000100, the memo used for the return below. Raise
    // it if more memos are added, so that a new one does not repeat a number.
    insertRow(c, QStringLiteral("INVENTORY..tbInvSlipCounter"),
              Row {{"CounterID", 1}, {"CreditMemo", "CM000101"}, {"AdjustmentSlip", "AJ000041"}});
    // Returns are credited on the stock card at once; the switch's row is there to be turned.
    insertRow(c, QStringLiteral("STATION..tbNurseSetup"),
              Row {{"Field", "NoDirectReturnSupplies"}, {"value", "0"}, {"status", "1"}});
    insertRow(c, QStringLiteral("INVENTORY..tbInvClassification"),
              Row {{"ClassificationCode", "I"}, {"Classification", "IMPORTED"}});
    c.execute(QStringLiteral("UPDATE INVENTORY..tbInvItemProfile SET ClassificationCode = 'I' "
                             "WHERE ItemID = ?"),
              {QStringLiteral("20003")});
    // Line number within the current slip. The slip starts out empty, which differs from the first
    // issue's slip, so counting begins at 1.
    int sequence = 0;
    QString slip;
    for (const Issue &i : issues) {
        // Must run before the slip is replaced on the next line, or the comparison would hold for
        // each issue. The six issues are numbered 1, 2, 1, 2, 1, 2 over the three slips.
        sequence = slip == QLatin1String(i.slip) ? sequence + 1 : 1;
        slip = QLatin1String(i.slip);
        issue(c, i, sequence, now);
    }
    // One cefazolin vial of the second mother already went back under memo CM000100: her slip
    // line holds 2 vials (460.00) still, and a revoke takes back only those.
    const QDateTime returned = now.addDays(-1);
    const QString cefazolin = drugName(c, "20003");
    // A return is a row of its own with negative quantity and amount. It keeps the original slip
    // in RefNum and puts the memo in CreditMemoNum, so summing 20003 over the slip gives 3 - 1 = 2
    // units and 690 - 230 = 460. QtyIssued still tells the 3 first issued.
    insertRow(c, QStringLiteral("INVENTORY..tbInvStockCard"),
              Row {{"HospNum", "100204"},
                   {"IDNum", "2400104"},
                   {"RefNum", "C0000503D"},
                   {"CreditMemoNum", "CM000100"},
                   {"LocationID", "PHA"},
                   {"ItemID", "20003"},
                   {"Description", cefazolin},
                   {"Quantity", -1},
                   {"Amount", -230},
                   {"TransDate", returned},
                   {"UserID", "N1003"},
                   {"RoomID", "DR-301"},
                   {"LocationType", "PC"},
                   {"TransType", "C"},
                   {"PatientType", "I"},
                   {"QtyIssued", 3},
                   {"ItemClass", "20"},
                   {"RevenueID", "PC"},
                   {"TransKind", 2},
                   {"EncoderID", "N1003"},
                   {"Remarks", "NOT GIVEN - ORDER CHANGED"}});
    // On the bill the memo number takes the place of the slip in RefNum. The charge under
    // C0000503D therefore stays at 690, and the credit of 230 stands beside it under CM000100.
    insertRow(c, QStringLiteral("BILLING..tbBillDailyBill"),
              Row {{"IDNum", "2400104"},
                   {"HospNum", "100204"},
                   {"RefNum", "CM000100"},
                   {"RevenueID", "PC"},
                   {"ItemID", "20003"},
                   {"Description", cefazolin},
                   {"Quantity", -1},
                   {"Amount", -230},
                   {"TransDate", returned},
                   {"UserID", "N1003"},
                   {"StationID", "DR"},
                   {"LocationID", "PHA"},
                   {"RoomID", "DR-301"},
                   {"PatientType", "I"},
                   {"TransType", "C"}});
    // The printed memo has a positive quantity with a negative amount, and keeps the original slip
    // in ChargeSlip.
    insertRow(c, QStringLiteral("INVENTORY..tbInvCMPrint"),
              Row {{"CreditMemoNum", "CM000100"},
                   {"IDNum", "2400104"},
                   {"UserID", "N1003"},
                   {"Description", "CEFAZOLIN 1G VIAL"},
                   {"Quantity", 1},
                   {"Amount", -230},
                   {"ChargeSlip", "C0000503D"},
                   {"QtyIssued", 3},
                   {"TransDate", returned}});
    // Here both quantity and amount are positive, and RefNum is the memo. The remarks repeat the
    // reason on the stock card, so change the two together.
    insertRow(c, QStringLiteral("BILLING..tbBillAdjustInfo"),
              Row {{"IDNum", "2400104"},
                   {"LocationType", "PC"},
                   {"ItemID", "20003"},
                   {"Amount", 230},
                   {"ApprovedBy", ""},
                   {"Quantity", 1},
                   {"RefNum", "CM000100"},
                   {"Remarks", "NOT GIVEN - ORDER CHANGED"},
                   {"TransDate", returned}});
}

} // namespace database
