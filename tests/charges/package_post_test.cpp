// A Post Charges save of rows copied from the package list tags the stock-card line and the
// charge line with the package.
#include "charges/frmListPackage.h"
#include "post_fixture.h"

#include <QPushButton>

namespace {

class PackagePost : public PostTest
{
protected:
    void SetUp() override
    {
        PostTest::SetUp();
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                       {{"OtherSectionID", "DR"},
                        {"OtherRevenueID", "S100"},
                        {"Description", "DR USE"},
                        {"RateA", 1000}});
        fixture.insert(
            QStringLiteral("INVENTORY..tbInvPackage"),
            {{"PackageID", "PK1"}, {"Description", "NORMAL"}, {"Gross", 1090}, {"Status", "A"}});
        const std::tuple<const char *, const char *, const char *, const char *, double,
                         const char *>
            items[]
            = {{"MS", "10001", "GAUZE", "2", 90, "CSR"}, {"DR", "S100", "DR USE", "1", 1000, ""}};
        for (const auto &[dept, item, description, qty, amount, location] : items)
            fixture.insert(QStringLiteral("BUILD_FILE..tbCoPackageItems"),
                           {{"PackageID", "PK1"},
                            {"ModuleID", "DR"},
                            {"RevenueID", dept},
                            {"ItemID", item},
                            {"Description", description},
                            {"Quantity", qty},
                            {"Amount", amount},
                            {"LocationID", location},
                            {"RecordStatus", "A"}});
    }
};

TEST_F(PackagePost, ASaveTagsTheStockCardAndTheChargeLine)
{
    openWindow();
    modal.then([](QDialog *dialog) {
        auto *list = qobject_cast<charges::frmListPackage *>(dialog);
        ASSERT_TRUE(list);
        list->mshflexPackage->setRow(1);
        emit list->mshflexPackage->click();
        list->cmdOption[1]->click();
    });
    w->Command1[1]->click();
    ASSERT_EQ(at(2, charges::ColPackage), u"PK1");

    boxes.answer(widgets::vbYes);
    validateAs(QStringLiteral("N101"));
    requestingDoctor(QStringLiteral("REYES, JOSE"));
    w->Command1[0]->click();
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(counter(), 1235);
    EXPECT_EQ(rowOf(QStringLiteral("SELECT ItemID, Quantity, Amount, PackageID FROM "
                                   "INVENTORY..tbInvStockCard WHERE RefNum = 'C1234D'")),
              (QStringList {"10001", "2", "90", "PK1"}));
    EXPECT_EQ(rowOf(QStringLiteral("SELECT ItemID, Amount, PackageID FROM BILLING..tbBillDailyBill "
                                   "WHERE RefNum = 'C1234D' AND ItemID = 'S100'")),
              (QStringList {"S100", "1000", "PK1"}));
}

} // namespace
