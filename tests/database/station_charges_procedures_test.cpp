// Contracts of the stand-ins of posting and revoking charges (procedures/station_charges.cpp):
// the charge line and its reversal, the remaining amount, the print buffer per workstation, the
// oxygen, supervisor and bill-adjustment records.
#include "database/tsql_functions.h"
#include "procedure_contracts.h"

using database::Fixture;

namespace {

// Posts, revokes and reprints charges through the STATION procedures, then checks the rows left in
// the billing, stock and print tables. The arguments built here differ only in admission and slip;
// amount 600 and quantity 1 are fixed, and the reversals in both tests are measured against them.
// Contracts runs the accepted calls in order on one database and inspects the result, while
// Refusals checks that a call turned down gives its message and adds no billing row. The
// apostrophe in the doctor's name has to pass through as plain data.
data::Params chargeLine(const QString &idNum, const QString &slip)
{
    return {"H1",   idNum, "DR01", "600", "1",     "03/15/2024 02:05:09 PM",
            "DR",   "X",   "N1",   "FEE", "I",     "D",
            "DR-1", "DR",  "0",    slip,  "AR-DR", "DR. O'BRIEN",
            ""};
}

// The order of the entries matters: the charge on slip C9D is posted before Nurse_UpdateCharging
// takes it back, and a print line is saved before the reprint of C7D replaces it.
TEST(StationChargeProcedures, Contracts)
{
    Fixture fx;
    // Print lines are kept under this name. It is set by a free function and not held by the
    // fixture, so the test has to clear it at its end.
    database::setHostName(QStringLiteral("WS-1"));
    // Slip C7D issues 2 gauze for 90 here, and the next row takes back 2 for 90, so item 10001
    // nets to 0 in both quantity and amount.
    fx.insert(QStringLiteral("INVENTORY..tbInvStockCard"),
              {{"IDNum", "A1"},
               {"RefNum", "C7D"},
               {"ItemID", "10001"},
               {"LocationID", "CSR"},
               {"Quantity", 2},
               {"Amount", 90},
               {"Description", "GAUZE"},
               {"TransType", ""}});
    fx.insert(QStringLiteral("INVENTORY..tbInvStockCard"),
              {{"IDNum", "A1"},
               {"RefNum", "C7D"},
               {"ItemID", "10001"},
               {"LocationID", "CSR"},
               {"Quantity", -2},
               {"Amount", -90},
               {"TransType", "D"}});
    // A syringe issued under the same slip, one of them returned under a credit memo.
    fx.insert(QStringLiteral("INVENTORY..tbInvMaster"),
              {{"ItemID", "10002"}, {"DrugName", "SYRINGE 5CC"}});
    // 3 syringes for 37.5, or 12.5 each. The row has no Description, so the reprint can take the
    // name only from tbInvMaster.
    fx.insert(QStringLiteral("INVENTORY..tbInvStockCard"),
              {{"IDNum", "A1"},
               {"RefNum", "C7D"},
               {"ItemID", "10002"},
               {"LocationID", "CSR"},
               {"Quantity", 3},
               {"Amount", 37.5},
               {"TransType", ""}});
    // If the reprint subtracted this return, its line would read 2 for 25 and not the 3 for 37.5
    // checked below.
    fx.insert(QStringLiteral("INVENTORY..tbInvStockCard"),
              {{"IDNum", "A1"},
               {"RefNum", "C7D"},
               {"CreditMemoNum", "CM1"},
               {"ItemID", "10002"},
               {"LocationID", "CSR"},
               {"Quantity", -1},
               {"Amount", -12.5},
               {"TransType", "C"}});
    // A line of another workstation, which a reprint that emptied the whole table would lose.
    fx.insert(QStringLiteral("STATION..tbDRChargePrint"), {{"HostName", "WS-2"}, {"ItemID", "X"}});
    expectContracts(
        fx,
        {{"STATION..Nurse_AppendCharging", chargeLine("A1", "C9D"), {}, 0},
         {"STATION..Nurse_AppendCharging", chargeLine("A2B", "C9D"), {}, 0},
         {"STATION..Nurse_UpdateCharging",
          {"H1", "A1", "DR01", "600", "1", "03/16/2024 09:00:00 AM", "DR", "N2", "I", "C", "DR-1",
           "C9D", "AR-DR", "SUP1", "WRONG"},
          {},
          0},
         {"STATION..sp_VerifyDR_Charges", {"A1", "DR01", "C9D", "DR"}, {"Amount", "Quantity"}, 1},
         {"STATION..sp_VerifyDR_Charges", {"A1", "NONE", "C9D", "DR"}, {"Amount", "Quantity"}, 1},
         {"STATION..sp_Nurse_Append_tbBillAdjustInfo",
          {"A1", "CS", "10001", -150.5, "", -2.0, "C7D", "WRONG"},
          {},
          0},
         {"STATION..sp_Save_Oxygen_Monitoring",
          {"A1", "C9D", "OX01", 1250.0, 1000.0, "250", "750", "T9", "N1", "DR"},
          {},
          0},
         {"STATION..sp_Save_Supervisor_Transaction",
          {"A1", "DR", "DR01", "SUP1", "C9D", "Editing of Unit Price", "500", "600", "N1"},
          {},
          0},
         {"STATION..sp_DR_SaveChargePrint", {"10002", "37.5", "3", "MS", "SYRINGE"}, {}, 0},
         {"STATION..sp_DR_ReprintChargeSlip", {"C7D"}, {}, 0}});
    // The reversal nets the line to 0; the visit's line went to the outpatient bill.
    data::Recordset net = fx.connection().call(QStringLiteral("STATION..sp_VerifyDR_Charges"),
                                               {"A1", "DR01", "C9D", "DR"});
    // Field 0 is the Amount: 600 posted and 600 taken back.
    EXPECT_EQ(net.field(0).toDouble(), 0);
    // The two charge calls differ only in the admission, so A2B alone sends this line to the
    // outpatient table.
    EXPECT_EQ(
        fx.count(QStringLiteral("BILLING..tbBillOPDailyOut"), QStringLiteral("IDNum = 'A2B'")), 1);
    // The reprint replaced this workstation's lines with the slip's stock lines as they stand:
    // the gauze revoked whole is left out, the syringe stays as issued (its return is credited
    // under the memo) and is named from the item master.
    EXPECT_EQ(
        fx.count(QStringLiteral("STATION..tbDRChargePrint"), QStringLiteral("HostName = 'WS-1'")),
        1);
    // The line saved by sp_DR_SaveChargePrint was called SYRINGE, so the name SYRINGE 5CC shows
    // that this row comes from the reprint.
    EXPECT_EQ(fx.count(QStringLiteral("STATION..tbDRChargePrint"),
                       QStringLiteral("HostName = 'WS-1' AND ItemID = '10002' AND Quantity = 3 "
                                      "AND Amount = 37.5 AND Description = 'SYRINGE 5CC'")),
              1);
    EXPECT_EQ(
        fx.count(QStringLiteral("STATION..tbDRChargePrint"), QStringLiteral("HostName = 'WS-2'")),
        1);
    // LastR holds the second of the four figures passed for tank T9, 1000, not the 1250 before it.
    EXPECT_EQ(fx.count(QStringLiteral("INVENTORY..tbCSROxygen"),
                       QStringLiteral("TankNum = 'T9' AND LastR = 1000")),
              1);
    // The name outlives fx and would otherwise carry over into later tests of the same process.
    database::setHostName(QString());
}

TEST(StationChargeProcedures, Refusals)
{
    Fixture fx;
    fx.connection().call(QStringLiteral("STATION..Nurse_AppendCharging"), chargeLine("A1", "C5D"));
    // Slip C5D, admission A1 and DR01 point the reversal at the line just posted; only amount and
    // quantity vary.
    const auto reversal = [](const char *amount, const char *quantity) {
        return data::Params {"H1",    "A1", "DR01", amount, quantity, "03/16/2024 09:00:00 AM",
                             "DR",    "N2", "I",    "C",    "DR-1",   "C5D",
                             "AR-DR", "",   "WRONG"};
    };
    const QString belowZero
        = QStringLiteral("The charge is already taken back; a reversal would take it below zero.");
    // The line holds 600 and quantity 1. The first call takes back too many, the second too much
    // money; either one going below zero is enough for a refusal.
    expectRefusals(fx,
                   {{"STATION..Nurse_UpdateCharging", reversal("600", "2"), belowZero},
                    {"STATION..Nurse_UpdateCharging", reversal("700", "1"), belowZero}});
    // Taking back exactly what was posted is accepted, since both figures stop at 0. The same call
    // repeated below would bring the amount to -600 and is refused.
    fx.connection().call(QStringLiteral("STATION..Nurse_UpdateCharging"), reversal("600", "1"));
    expectRefusals(fx, {{"STATION..Nurse_UpdateCharging", reversal("600", "1"), belowZero}});
    EXPECT_EQ(fx.count(QStringLiteral("BILLING..tbBillDailyBill")), 2) << "one line, one reversal";
    // Starts the count again from nothing, so the 0 at the end shows that none of the next three
    // calls wrote a row.
    fx.connection().execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill"));
    // A slip of one blank counts as missing, just as an empty admission does. Slip C9D was not
    // posted in this test, so its revocation is answered with not found rather than below zero.
    expectRefusals(fx,
                   {{"STATION..Nurse_AppendCharging", chargeLine("A1", " "),
                     QStringLiteral("A charge line needs its admission and charge slip.")},
                    {"STATION..Nurse_AppendCharging", chargeLine("", "C9D"),
                     QStringLiteral("A charge line needs its admission and charge slip.")},
                    {"STATION..Nurse_UpdateCharging",
                     {"H1", "A1", "DR01", "600", "1", "03/16/2024 09:00:00 AM", "DR", "N2", "I",
                      "C", "DR-1", "C9D", "AR-DR", "", ""},
                     QStringLiteral("The charge to revoke was not found.")}});
    EXPECT_EQ(fx.count(QStringLiteral("BILLING..tbBillDailyBill")), 0);
}

} // namespace
