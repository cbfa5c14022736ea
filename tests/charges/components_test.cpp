// The drug look-up and the code-search kinds the charge entry reads: dosages (kind 16) and the
// ninth rate of the other-revenue items.
#include "components/code_search.h"
#include "components/drug_item.h"
#include "database/fixture.h"
#include "support/test_bases.h"

namespace {

// Checks two look-ups against rows written to a fixture database. The drug search gets an item
// code and a location and fills the record that holds the item and its stock at that location. The
// code search gets a code and a kind number and leaves its result in the record of that kind. Each
// object needs its connection set before the first search.
class ChargeComponents : public testsupport::DatabaseTest
{
};

TEST_F(ChargeComponents, SearchDrugFindsItemsOfTheLocationOnly)
{
    fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                   {{"ItemID", "10001"},
                    {"DrugName", "GAUZE"},
                    {"Description", "PACK"},
                    {"Status", 1},
                    {"SellingPriceIn", 45},
                    {"SellingPriceOut", 50}});
    ward.item("CSR", "10001", {}, {{"OnHand", 7}});
    components::DrugItemLib::clsDrug drug;
    drug.setConnection(&fixture.connection());
    QString location = QStringLiteral("PHA");
    // The item is in the master table, but its only stock row is at CSR, so a search at PHA finds
    // nothing even though the code exists.
    EXPECT_FALSE(drug.Drug.SearchDrug(QStringLiteral("10001"), location));
    location = QStringLiteral("CSR");
    ASSERT_TRUE(drug.Drug.SearchDrug(QStringLiteral("10001"), location));
    EXPECT_TRUE(drug.Drug.Status);
    EXPECT_EQ(drug.Drug.DrugName, u"GAUZE");
    EXPECT_EQ(drug.Drug.Invent.StockOnHand, 7);
    EXPECT_EQ(drug.Drug.Invent.SellingPriceOut, 50);
    EXPECT_EQ(location, u"CSR");
}

TEST_F(ChargeComponents, DosagesAndTheNinthRate)
{
    fixture.insert(QStringLiteral("INVENTORY..tbInvDosage"),
                   {{"DosageID", "Q6"}, {"Description", "EVERY 6 HOURS"}, {"Frequency", 4}});
    // RateB is left out on purpose: a rate without a value must read as empty text, not as 0.
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                   {{"OtherSectionID", "DR"},
                    {"OtherRevenueID", "DR001"},
                    {"Description", "DELIVERY"},
                    {"RateA", 3500},
                    {"RateI", 4299.5}});
    components::CodeFinderLib::clsCodeSearch search;
    search.setConnection(&fixture.connection());
    ASSERT_TRUE(search.SearchListing(QStringLiteral("Q6"), 16));
    EXPECT_EQ(search.DosageRecord.ResultCode, u"Q6");
    EXPECT_EQ(search.DosageRecord.Frequency, u"4");
    // The section must be set before a search of kind 21, as revenue item DR001 is stored under
    // section DR.
    search.OtherSectionID = QStringLiteral("DR");
    ASSERT_TRUE(search.SearchListing(QStringLiteral("DR001"), 21));
    EXPECT_EQ(search.OtherRevenueRecord.rateText(QStringLiteral("I")), u"4299.5");
    EXPECT_EQ(search.OtherRevenueRecord.rateText(QStringLiteral("A")), u"3500");
    EXPECT_EQ(search.OtherRevenueRecord.rateText(QStringLiteral("B")), u"");
}

} // namespace
