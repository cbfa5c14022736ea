// Contracts of the stand-ins the medication returns call (procedures/returns_*.cpp).
#include "procedure_contracts.h"

using database::Fixture;

namespace {

// Stands for the empty column list of a procedure that answers no recordset.
const QStringList none;

TEST(ReturnsProcedures, AmountsReturnRecordsAndMemoLines)
{
    Fixture fx;
    fx.insert("INVENTORY..tbInvMaster",
              {{"ItemID", "20001"}, {"DrugName", "OXYTOCIN"}, {"Description", "AMPULE"}});
    fx.insert("PASSWORD..tbPasswordMain",
              {{"EmployeeID", "N1"}, {"LastName", "CRUZ"}, {"FirstName", "ANA"}});
    // Slip C1D issued 4 units for 50. The next row takes one unit back on memo CM1 with quantity
    // and amount negative. Either row works out at 12.5 a unit.
    fx.insert(
        "INVENTORY..tbInvStockCard",
        {{"IDNum", "A1"}, {"RefNum", "C1D"}, {"ItemID", "20001"}, {"Quantity", 4}, {"Amount", 50}});
    fx.insert("INVENTORY..tbInvStockCard",
              {{"IDNum", "A1"},
               {"RefNum", "C1D"},
               {"ItemID", "20001"},
               {"Quantity", -1},
               {"Amount", -12.5},
               {"TransType", "C"},
               {"CreditMemoNum", "CM1"},
               {"QtyIssued", 4},
               {"UserID", "N1"},
               {"EncoderID", "N2"}});
    // The print query answers the line of memo CM1, and for the unknown CM2 the same columns
    // without rows. The save call comes last and writes the rows counted below; it passes 4 as
    // issued and 1 as returned.
    expectContracts(fx,
                    {
                        {"INVENTORY..Pharma_GetActualAmount", {"C1D", "20001"}, {"Amount"}, 1},
                        {"INVENTORY..Pharma_GetActualAmount", {"C1D", "99999"}, {"Amount"}, 0},
                        {"INVENTORY..Pharma_GetCMPrint",
                         {"A1", "CM1"},
                         {"ItemID", "Quantity", "Amount", "RefNum", "QtyIssued", "Description",
                          "DispenserName", "Encoder"},
                         1},
                        {"INVENTORY..Pharma_GetCMPrint",
                         {"A1", "CM2"},
                         {"ItemID", "Quantity", "Amount", "RefNum", "QtyIssued", "Description",
                          "DispenserName", "Encoder"},
                         0},
                        {"STATION..sp_Nurse_Save_CreditMemo_CommunicationFile",
                         {"H1", "A1", "PC", "20001", 4, 1, 12.5, "C1D", "CM1", "", "N1", "DR"},
                         none},
                    });
    // The returned quantity is sent as 1 and stored as -1, with the memo as the request number and
    // the slip as its reference.
    EXPECT_EQ(fx.count("STATION..tbNurseCommunicationFile",
                       "RequestNum = 'CM1' AND ReferenceNum = 'C1D' AND Quantity = -1 AND "
                       "RecordStatus = 'X'"),
              1);
    // The description is put together from the item's drug name and description, with a blank
    // between them.
    EXPECT_EQ(fx.count("INVENTORY..tbInvCMPrint",
                       "CreditMemoNum = 'CM1' AND Description = 'OXYTOCIN AMPULE' AND "
                       "QtyIssued = 4"),
              1);
    data::Recordset print
        = fx.connection().call("INVENTORY..Pharma_GetCMPrint", {QString("A1"), QString("CM1")});
    // N1 has a user record, so the name is shown. N2 has none, and the encoder column falls back
    // to the bare code.
    EXPECT_EQ(print.text("DispenserName"), u"CRUZ, ANA");
    EXPECT_EQ(print.text("Encoder"), u"N2");
    // The stock card holds -12.5 for the return; the print shows it without the sign.
    EXPECT_EQ(print.field("Amount").toDouble(), 12.5);
    EXPECT_EQ(print.field("QtyIssued").toInt(), 4) << "what the slip issued, for a reprint";
    // The amount for one unit, not for the slip: 50 for 4 units gives 12.5.
    EXPECT_EQ(fx.connection()
                  .call("INVENTORY..Pharma_GetActualAmount", {QString("C1D"), QString("20001")})
                  .field("Amount")
                  .toDouble(),
              12.5);
    // A unit amount is money: four places, cut as the server cuts money divided by a count.
    fx.insert(
        "INVENTORY..tbInvStockCard",
        {{"IDNum", "A1"}, {"RefNum", "C2D"}, {"ItemID", "20001"}, {"Quantity", 3}, {"Amount", 10}});
    // 10 for 3 units must come out as exactly 3.3333. The comparison is exact, so a quotient with
    // more places would fail.
    EXPECT_EQ(fx.connection()
                  .call("INVENTORY..Pharma_GetActualAmount", {QString("C2D"), QString("20001")})
                  .field("Amount")
                  .toDouble(),
              3.3333);
}

} // namespace
