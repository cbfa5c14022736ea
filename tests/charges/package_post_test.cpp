// A Post Charges save of rows copied from the package list tags the stock-card line and the
// charge line with the package; a package line whose stock ran short meanwhile is named.
#include "charges/frmListPackage.h"
#include "post_fixture.h"

#include <QPushButton>

namespace {

// Follows a package from the list into a posted slip. SetUp stores package PK1 with one stock item
// and one plain charge; each test then copies PK1 into the entry grid through the list dialog,
// queues the answers the save will ask for, and saves. The tables and the slip counter are read
// afterwards to see what was written, or that nothing was.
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
        // Quantity is text and the amount covers the whole line, so 90 for the gauze and 1000 for
        // DR USE make up the Gross of 1090.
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
    // The handler has to be in place before Command1[1] is clicked, because that click opens the
    // list and the handler is what accepts and closes it.
    modal.then([](QDialog *dialog) {
        auto *list = qobject_cast<charges::frmListPackage *>(dialog);
        ASSERT_TRUE(list);
        // Setting the row does not stand for a click here, so the signal is sent by hand to load
        // the package's items.
        list->mshflexPackage->setRow(1);
        emit list->mshflexPackage->click();
        list->cmdOption[1]->click();
    });
    w->Command1[1]->click();
    // The rest makes no sense unless the package reached the grid, so the test stops here
    // otherwise.
    ASSERT_EQ(at(2, charges::ColPackage), u"PK1");

    // The answers to the question, the validation and the doctor's dialog are queued first, as the
    // save asks for them while the click is still running.
    boxes.answer(widgets::vbYes);
    validateAs(QStringLiteral("N101"));
    requestingDoctor(QStringLiteral("REYES, JOSE"));
    w->Command1[0]->click();
    // Zero pending shows that each queued dialog really opened.
    EXPECT_EQ(modal.pending(), 0);
    // The save took 1234 for its slip, seen below as C1234D, and left the counter on the next
    // number.
    EXPECT_EQ(counter(), 1235);
    EXPECT_EQ(rowOf(QStringLiteral("SELECT ItemID, Quantity, Amount, PackageID FROM "
                                   "INVENTORY..tbInvStockCard WHERE RefNum = 'C1234D'")),
              (QStringList {"10001", "2", "90", "PK1"}));
    EXPECT_EQ(rowOf(QStringLiteral("SELECT ItemID, Amount, PackageID FROM BILLING..tbBillDailyBill "
                                   "WHERE RefNum = 'C1234D' AND ItemID = 'S100'")),
              (QStringList {"S100", "1000", "PK1"}));
}

// Two stock lines of one package, the syringes taken elsewhere while the user validates: the
// refusal says which line is short (both once read "Remaining stock is: 2") and puts the box on
// that line's quantity. Nothing is posted.
TEST_F(PackagePost, AStockLineRunShortIsNamed)
{
    hospitalSetting("AllowZeroOnHand", 1);
    // Drops the items stored by SetUp, so that PK1 holds just the two stock lines.
    fixture.connection().execute(QStringLiteral("DELETE FROM BUILD_FILE..tbCoPackageItems"));
    for (const auto &[item, description, qty] :
         {std::tuple {"10001", "GAUZE", "2"}, std::tuple {"10002", "SYRINGE", "3"}})
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoPackageItems"),
                       {{"PackageID", "PK1"},
                        {"ModuleID", "DR"},
                        {"RevenueID", "MS"},
                        {"ItemID", item},
                        {"Description", description},
                        {"Quantity", qty},
                        {"Amount", 30},
                        {"LocationID", "CSR"},
                        {"RecordStatus", "A"}});
    openWindow();
    modal.then([](QDialog *dialog) {
        auto *list = qobject_cast<charges::frmListPackage *>(dialog);
        ASSERT_TRUE(list);
        list->mshflexPackage->setRow(1);
        emit list->mshflexPackage->click();
        list->cmdOption[1]->click();
    });
    w->Command1[1]->click();
    ASSERT_EQ(at(2, charges::ColItem), u"10002");

    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    // The callback runs during validation, after the rows were accepted and before they are
    // posted. It leaves 2 syringes on hand where the line needs 3, so only a check made at posting
    // time can notice.
    validateAs(QStringLiteral("N101"), QString(), [this] {
        onSecondWorkstation([] {
            core::db().execute(QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = "
                                              "2 WHERE ItemID = '10002'"));
        });
    });
    w->Command1[0]->click();
    EXPECT_EQ(modal.pending(), 0);
    // The first box is the question answered Yes, the second the refusal.
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].text,
              u"Stock of SYRINGE is not enough for the quantity entered. Remaining stock is: 2");
    EXPECT_EQ(boxes.shown()[1].style, widgets::vbInformation);
    // Row 2 holds the syringes; the gauze in row 1 has enough and must not be blamed.
    EXPECT_EQ(w->mshflexEntry->row(), 2);
    EXPECT_EQ(w->mshflexEntry->col(), charges::ColQty);
    // An empty stock card and an unmoved counter show that the gauze line and the slip number were
    // not kept either.
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard")), 0);
    EXPECT_EQ(counter(), 1234);
}

} // namespace
