// The charge-entry family's shared rules, seen through Post Charges: duplicate keys compared
// whole, and the row a shared write reads (columns a grid lacks read empty).
#include "charge_fixture.h"
#include "charges/charge_writes.h"
#include "platform/widgets/flex_grid.h"

namespace {

class ChargeEntryFamily : public ChargeTest
{
protected:
    // The window is opened once here, so each test starts with w set and an entry grid to write
    // to.
    void SetUp() override
    {
        ChargeTest::SetUp();
        open();
    }
};

TEST_F(ChargeEntryFamily, DuplicateKeysAreComparedWhole)
{
    struct Case
    {
        const char *name;
        QStringList first, second;
        bool duplicate;
    };
    // Each row lists department, item and description. In the second and third cases both sides
    // join to MS10001GAUZE, so comparing joined text would report a duplicate where there is none.
    const Case cases[] = {
        {"same department, item and description",
         {"MS", "10001", "GAUZE"},
         {"MS", "10001", "GAUZE"},
         true},
        {"item text run into the description",
         {"MS", "1000", "1GAUZE"},
         {"MS", "10001", "GAUZE"},
         false},
        {"department run into the item", {"M", "S10001", "GAUZE"}, {"MS", "10001", "GAUZE"}, false},
        {"blanks around are no difference",
         {"MS ", " 10001", "GAUZE"},
         {"MS", "10001", "GAUZE"},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a fresh grid, so only the two rows written below are compared.
        w->InitEntryGrid();
        writeRow(1, c.first);
        writeRow(2, c.second);
        EXPECT_EQ(w->HasDuplicateItems(), c.duplicate);
    }
}

TEST_F(ChargeEntryFamily, AChargeLineReadsTheRowByColumn)
{
    // The first cell goes to column 1, so the tank T-7 lands in column 14 and the dosage DOS in
    // column 18.
    writeRow(1,
             {"OX", "O1", "OXYGEN", "2", "10", "20", "", "AR", "", "10", "1", "100", "300", "T-7",
              "PK", "", "", "DOS"});
    const charges::ChargeLine line = charges::ChargeLineAt(*w->mshflexEntry, 1);
    EXPECT_EQ((QStringList {line.Dept, line.Item, line.Qty, line.Amount, line.OxygenMark,
                            line.InitialPSI, line.LastPSI, line.Tank, line.Package, line.Dosage}),
              (QStringList {"OX", "O1", "2", "20", "1", "100", "300", "T-7", "PK", "DOS"}));
    EXPECT_FALSE(line.isStock());
    // This grid ends at column 4, so column 18 does not exist in it, while the department in
    // column 1 must still be read.
    widgets::FlexGrid narrow;
    narrow.setRows(2);
    narrow.setCols(5);
    narrow.setTextMatrix(1, 1, QStringLiteral("MS"));
    const charges::ChargeLine partial = charges::ChargeLineAt(narrow, 1);
    EXPECT_EQ(partial.Dept, u"MS");
    EXPECT_EQ(partial.Dosage, QString());
}

} // namespace
