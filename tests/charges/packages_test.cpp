// The delivery room's packages: the package list of Post Charges (stock warning, marks, Accept's
// checks in order, the copied rows) and the package builder (opening, entry rules, the save and
// its refusals, a failing save).
#include "charge_fixture.h"
#include "charges/frmBuildPackage.h"
#include "charges/frmListPackage.h"
#include "core/app_state.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/picture_label_button.h"
#include "platform/widgets/tab_control.h"
#include "support/waiting.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using charges::frmBuildPackage;
using charges::frmListPackage;
using widgets::vbCritical;
using widgets::vbExclamation;
using widgets::vbInformation;
using widgets::vbOK;
using widgets::vbYes;

// Drives the package list as Post Charges opens it. SetUp stores two packages: PK1, with a stock
// item that runs short, and PK2, with a single plain charge. Each test queues its message box
// answers, opens the list through viewPackages, which hands the dialog to a callback, and then
// reads the entry grid to see which rows were copied. The builder tests further down reuse the
// same packages.
class Packages : public ChargeTest
{
protected:
    void SetUp() override
    {
        ChargeTest::SetUp();
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                       {{"OtherSectionID", "DR"},
                        {"OtherRevenueID", "S100"},
                        {"Description", "DR USE"},
                        {"RateA", 1000}});
        package("PK1", "NORMAL DELIVERY", 4500);
        item("PK1", "MS", "10001", "GAUZE", "3", 100, "CSR");
        item("PK1", "MS", "10002", "SYRINGE", "10", 125, "CSR"); // 5 in stock
        item("PK1", "DR", "S100", "DR USE", "2", 1, "");
        package("PK2", "CESAREAN", 9000);
        item("PK2", "DR", "S100", "DR USE", "1", 1000, "");
    }
    // RateH is set 8 above Gross so that a test can tell which of the two a column shows: 4500
    // becomes 4508.
    void package(const char *id, const char *description, double gross)
    {
        fixture.insert(QStringLiteral("INVENTORY..tbInvPackage"),
                       {{"PackageID", id},
                        {"Description", description},
                        {"RateA", gross},
                        {"RateH", gross + 8},
                        {"Gross", gross},
                        {"Status", "A"}});
    }
    // The quantity is text, as the builder can store a fraction such as 1/2. The amount is for the
    // whole quantity, so the unit price has to be divided out when the row is copied.
    void item(const char *package, const char *dept, const char *code, const char *description,
              const char *qty, double amount, const char *location)
    {
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoPackageItems"),
                       {{"PackageID", package},
                        {"ModuleID", "DR"},
                        {"RevenueID", dept},
                        {"ItemID", code},
                        {"Description", description},
                        {"Quantity", qty},
                        {"Amount", amount},
                        {"LocationID", location},
                        {"RecordStatus", "A"}});
    }
    // Switches a parameter on for the rest of the test. It stays on until resetToDefaults is
    // called.
    void on(const char *key)
    {
        core::app().Parameters.applyRow(QString::fromLatin1(key), QStringLiteral("1"));
    }
    // Opens the list from Post Charges and runs `drive` on it.
    void viewPackages(std::function<void(frmListPackage *)> drive)
    {
        // The callback is queued before the click that opens the dialog. Each one must end by
        // closing the list, since it runs while the list is open.
        modal.then([drive](QDialog *dialog) { drive(qobject_cast<frmListPackage *>(dialog)); });
        w->Command1[1]->click();
    }
    // Chooses a package as a mouse click would: the row alone does not load the items, so the
    // signal is sent as well. Row 0 is the heading, and PK1 is row 1.
    static void choose(frmListPackage *d, int row)
    {
        d->mshflexPackage->setRow(row);
        emit d->mshflexPackage->click();
    }
};

// Chooses PK1, whose 10 syringes exceed the 5 on hand, and follows the short item from the warning
// to its absence from the copied rows.
TEST_F(Packages, StockWarningMarksAndAcceptedRows)
{
    open();
    core::AppState &state = core::app();
    // The stock warning depends on this setting. The tests below choose PK1 without it and get no
    // such box.
    state.HospitalSettings.AllowZeroOnHand = true;
    boxes.answer(vbOK);
    viewPackages([this](frmListPackage *d) {
        EXPECT_EQ(d->windowTitle(), u"DELIVERY ROOM PACKAGES");
        // The exit "X" stands on the navy title strip, written as the strip's title is.
        EXPECT_TRUE(d->lblPSI->geometry().contains(d->imgLegend[2]->geometry()));
        EXPECT_EQ(d->imgLegend[2]->captionColour(),
                  d->lblPSI->palette().color(QPalette::WindowText));
        EXPECT_FALSE(d->cmdOption[1]->isEnabled());
        EXPECT_EQ(d->cmdOption[1]->text(), u"Accept ");
        ASSERT_EQ(d->mshflexPackage->rows(), 3);
        choose(d, 1);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text,
                  u"There is not enough stock left for SYRINGE (5 on hand, 10 needed). The item "
                  u"will not be included in the request.");
        EXPECT_EQ(boxes.shown().at(0).style, vbCritical);
        EXPECT_EQ(boxes.shown().at(0).title, u"Notification");
        EXPECT_EQ(d->lblInfo[1]->text(), u"NORMAL DELIVERY");
        EXPECT_EQ(d->lblInfo[2]->text(), u"Gross: 4500");
        // The package itself is marked too, in red and underlined, so the shortage can be seen
        // after the box is gone.
        EXPECT_EQ(d->mshflexPackage->cellForeColor(1, 2), QColor(255, 0, 0));
        EXPECT_TRUE(d->mshflexPackage->cellFontUnderline(1, 2));
        const auto *items = d->mshflexPackageItems;
        ASSERT_EQ(items->rows(), 4);
        // Column 8 holds the mark of each item: 1 is taken, 2 is left out. The gauze is taken, and
        // the short syringes were set to 2 by the warning.
        EXPECT_EQ(items->textMatrix(1, 8), u"1");
        EXPECT_EQ(items->textMatrix(2, 8), u"2");
        // A package with a short item can still be accepted here; the parameter set further down
        // takes that away.
        EXPECT_TRUE(d->cmdOption[1]->isEnabled());
        d->cmdOption[1]->click();
    });
    // Row 1 was empty: the first item fills it, the others follow.
    ASSERT_EQ(w->mshflexEntry->rows(), 3);
    const QStringList first {at(1, 0), at(1, 1), at(1, 2), at(1, 3),  at(1, 4),
                             at(1, 5), at(1, 6), at(1, 7), at(1, 10), at(1, 15)};
    // The unit price is 100 / 3, kept to fifteen digits, while the amount stays at 100. Had the
    // amount been rebuilt from a rounded price, it could drift from the package's.
    EXPECT_EQ(first,
              (QStringList {" 1", "MS", "10001", "GAUZE", "3", "33.3333333333333", "100", "CSR",
                            "33.3333333333333", "PK1"}));
    // DR USE gets number 2, not 3: the syringes are skipped without leaving a gap.
    EXPECT_EQ(at(2, 0), u" 2");
    EXPECT_EQ(at(2, 2), u"S100");
    // 1 / 2 is written without a leading zero.
    EXPECT_EQ(at(2, 5), u".5");
    EXPECT_EQ(at(2, 6), u"1");
    EXPECT_EQ(at(2, 15), u"PK1");
    EXPECT_EQ(w->mshflexEntry->cellBackColor(1, 3), QColor(255, 192, 192));
    // The cursor ends on the last copied row, with the entry box closed.
    EXPECT_EQ(w->mshflexEntry->row(), 2);
    EXPECT_EQ(w->mshflexEntry->col(), 1);
    EXPECT_FALSE(w->txtEntry->isVisible());

    // With incomplete packages refused, Accept stays off.
    on("DRDontAllowINCPackage");
    // The warning still comes up and needs its answer before the button is looked at.
    boxes.answer(vbOK);
    viewPackages([](frmListPackage *d) {
        choose(d, 1);
        EXPECT_FALSE(d->cmdOption[1]->isEnabled());
        d->cmdOption[0]->click();
    });
}

// Goes through the reasons Accept refuses a package: no item selected, a clash with rows already
// entered, and an item without a quantity. In each case nothing may be copied.
TEST_F(Packages, AcceptChecksInOrder)
{
    open();
    // Every item unused.
    boxes.answer(vbOK);
    viewPackages([this](frmListPackage *d) {
        choose(d, 2);
        d->mshflexPackageItems->setRow(1);
        // A click on an item flips its mark from 1 to 2. PK2 has one item, so that leaves none
        // selected.
        emit d->mshflexPackageItems->click();
        EXPECT_EQ(d->mshflexPackageItems->textMatrix(1, 8), u"2");
        d->cmdOption[1]->click();
        EXPECT_EQ(boxes.texts().last(), u"Please select package items.");
        EXPECT_EQ(boxes.shown().last().style, vbCritical);
        // The row is still 1, so this click flips the mark back and the next Accept goes through.
        emit d->mshflexPackageItems->click(); // selected again
        d->cmdOption[1]->click();
    });
    ASSERT_EQ(at(1, 15), u"PK2");

    // row1 is what the entry grid holds before the list opens, package is the row chosen in the
    // list, and noMix turns on DontMixPackages. text is the refusal expected.
    struct Case
    {
        const char *name;
        bool noMix;
        QStringList row1;
        int package;
        const char *text;
    };
    // PK2 is the fifteenth text of its row, matching column 15, where the package of a copied row
    // is read. The second case runs with noMix off: adding the same package twice is refused
    // without that switch.
    const Case cases[] = {
        {"ordinary row first",
         true,
         {"DR", "X1", "X", "1", "5", "5"},
         1,
         "Please don't mix non-package and package items."},
        {"same package twice",
         false,
         {"DR", "S100", "DR USE", "1", "1000", "1000", "", "", "", "", "", "", "", "", "PK2"},
         2,
         "Package was previously added to the list of charges."},
        {"another package first",
         true,
         {"DR", "S100", "DR USE", "1", "1000", "1000", "", "", "", "", "", "", "", "", "PK2"},
         1,
         "Please don't mix two or more packages in a single chargeslip."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the switch set by the previous case, so that each case depends on its own noMix
        // alone.
        core::app().Parameters.resetToDefaults();
        if (c.noMix)
            on("DontMixPackages");
        // Empties the grid, as a row left over from the last case would change which refusal
        // comes.
        w->InitEntryGrid();
        writeRow(1, c.row1);
        // A script of its own for each case, so the count below takes in only this case's boxes.
        widgets::MsgBoxScript shown;
        shown.answer(vbOK);
        viewPackages([&](frmListPackage *d) {
            choose(d, c.package);
            d->cmdOption[1]->click();
            // Exactly one box: the first clash found ends Accept.
            ASSERT_EQ(shown.shown().size(), 1);
            EXPECT_EQ(shown.shown().at(0).text, QString::fromLatin1(c.text));
            EXPECT_EQ(shown.shown().at(0).style, vbInformation);
            EXPECT_EQ(shown.shown().at(0).title, u"Notification");
            d->imgLegend[2]->click(); // the exit picture closes as Close does
        });
        // The heading and the row written beforehand; the refused package added none.
        EXPECT_EQ(w->mshflexEntry->rows(), 2);
    }

    // A selected item without a quantity is refused before anything is copied.
    core::app().Parameters.resetToDefaults();
    w->InitEntryGrid();
    // A second item for PK2 with quantity 0, next to DR USE, which has one.
    item("PK2", "MS", "10001", "GAUZE", "0", 0, "CSR");
    boxes.answer(vbOK);
    viewPackages([this](frmListPackage *d) {
        choose(d, 2);
        d->cmdOption[1]->click();
        EXPECT_EQ(boxes.texts().last(), u"GAUZE has no quantity in this package.");
        EXPECT_EQ(boxes.shown().last().style, vbCritical);
        d->cmdOption[0]->click();
    });
    // DR USE could have been copied by itself, but the check covers all selected items before the
    // first row is written.
    EXPECT_EQ(at(1, 1), u"");
}

TEST_F(Packages, ExclusionSwitchesAndAnEmptyList)
{
    open();
    // Go by the effect checked here: with this switch on, column 1 has no width and a click on an
    // item leaves its mark at 1, so items cannot be taken out.
    on("NurseAllowExcludePackageItems");
    viewPackages([](frmListPackage *d) {
        choose(d, 1);
        EXPECT_EQ(d->mshflexPackageItems->colWidth(1), 0);
        d->mshflexPackageItems->setRow(1);
        emit d->mshflexPackageItems->click();
        EXPECT_EQ(d->mshflexPackageItems->textMatrix(1, 8), u"1");
        d->cmdOption[0]->click();
    });
    // With no packages stored, the list must still open and close. Its grid and Accept are
    // disabled, as there is nothing to choose.
    fixture.connection().execute(QStringLiteral("DELETE FROM INVENTORY..tbInvPackage"));
    viewPackages([](frmListPackage *d) {
        EXPECT_FALSE(d->mshflexPackage->isEnabled());
        EXPECT_FALSE(d->cmdOption[1]->isEnabled());
        d->cmdOption[0]->click();
    });
    EXPECT_EQ(at(1, 1), u"");
}

// The list closed, the keyboard stays in the entry grid: a character typed there opens the box
// over the grid's cell with it, as a click would, and nothing typed is lost.
TEST_F(Packages, KeysTypedAfterTheListClosedReachTheGrid)
{
    open();
    viewPackages([](frmListPackage *d) { d->cmdOption[0]->click(); });
    ASSERT_FALSE(w->txtEntry->isVisible());
    // A widget only has the keyboard focus while its window is active, so the window is activated
    // before the focus is looked at.
    QApplication::setActiveWindow(w->window());
    // The focus may arrive through the event loop after the dialog closes, hence the wait instead
    // of a single look.
    ASSERT_TRUE(testsupport::waitUntil([this] { return w->mshflexEntry->hasFocus(); }))
        << "the keyboard is with "
        << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                  : QStringLiteral("nothing"));
    // The target is asked for again for each key. M goes to the grid and opens the box; S must
    // then find the box holding the focus.
    for (const char key : {'M', 'S'}) // each where the keyboard is, as a person types
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_TRUE(w->txtEntry->isVisible());
    EXPECT_TRUE(w->txtEntry->hasFocus());
    EXPECT_EQ(w->txtEntry->text(), u"MS");
    EXPECT_EQ(w->mshflexEntry->row(), 1);
    EXPECT_EQ(w->mshflexEntry->col(), 1);
}

// The section comes from the examination's own record, and the specimen from the table that links
// the examination to it. Both are looked up when the package is chosen.
TEST_F(Packages, ALaboratoryItemTakesItsSpecimenAndSection)
{
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                   {{"LabExamID", "CBC"}, {"Description", "CBC"}, {"LabSectionID", "HEM"}});
    fixture.insert(QStringLiteral("BUILD_FILE..tbcoLabSpecimen"),
                   {{"SpecimenID", "12"}, {"Specimen", "WHOLE BLOOD"}});
    fixture.insert(QStringLiteral("BUILD_FILE..tbcoLabSpecimenExam"),
                   {{"LabExamID", "CBC"}, {"SpecimenID", "12"}});
    // Becomes the second item of PK2, so the plain charge in row 1 can show that other departments
    // get no specimen.
    item("PK2", "LB", "CBC", "CBC", "1", 350, "");
    open();
    core::app().NursingSettings.DRShowLabSpecimen = true;
    viewPackages([](frmListPackage *d) {
        choose(d, 2);
        EXPECT_EQ(d->mshflexPackageItems->textMatrix(2, 9), u"12");
        EXPECT_EQ(d->mshflexPackageItems->textMatrix(2, 10), u"HEM");
        EXPECT_EQ(d->mshflexPackageItems->textMatrix(1, 9), u""); // not a laboratory item
        d->cmdOption[1]->click();
    });
    // The entry grid carries the section in its dosage column for a laboratory row.
    EXPECT_EQ(at(2, charges::ColDosage), u"HEM");
    EXPECT_EQ(at(2, charges::ColUnitPrice), u"350");
}

// Adds what the builder needs on top of the packages above: a revenue code for packages, the
// station's charging departments and an empty package, PK3. withBuilder opens the window, runs the
// test's steps and closes it whatever state they left it in; active then reads the stored items
// back from the database.
class Builder : public Packages
{
protected:
    void SetUp() override
    {
        Packages::SetUp();
        // The builder takes its heading from this code, shown as DR PACKAGES and PK.
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "PK"},
                        {"Description", "DR PACKAGES"},
                        {"dractive", "y"},
                        {"recordstatus", "A"},
                        {"IsPackage", 1}});
        // Counts up in the order of the list, so MS, DR and PH get 1, 2 and 3 and MS comes first
        // in the legend.
        int order = 0;
        for (const char *code : {"MS", "DR", "PH"})
            fixture.insert(QStringLiteral("STATION..tbNurseChargingDepartment"),
                           {{"StationID", "DR"},
                            {"RevenueID", code},
                            {"ItemName", QStringLiteral(" DEPT ") + code},
                            {"SortOrder", ++order}});
        package("PK3", "EMPTY", 100);
    }
    // Runs the steps while the builder is open, and returns once it has closed. The window has to
    // be closed here, or showBuildPackage would not come back to the test.
    void withBuilder(std::function<void(frmBuildPackage &)> drive)
    {
        modal.then([drive](QDialog *dialog) {
            auto *b = qobject_cast<frmBuildPackage *>(dialog);
            ASSERT_TRUE(b);
            drive(*b);
            // Made only after the steps have run, so this Yes cannot answer a question that a test
            // meant to check.
            widgets::MsgBoxScript leaving; // a package left changed asks first
            leaving.answer(vbYes);
            // Exit sits on the Details tab, which a save leaves disabled: then the close box.
            if (b->isLoaded() && b->cmdItemOption[3]->isEnabled())
                b->cmdItemOption[3]->click();
            else if (b->isLoaded())
                b->close();
        });
        charges::showBuildPackage();
        // Proves that the builder opened and the steps ran; without it, a window that never came
        // up would pass unseen.
        EXPECT_EQ(modal.pending(), 0);
    }
    // The builder opens a package on a double click, where the list above takes a single one.
    static void openRow(frmBuildPackage &b, int row)
    {
        b.mshflexPackage->setRow(row);
        emit b.mshflexPackage->dblClick();
    }
    // Replaces the whole text of the box and confirms it with Return. It therefore cannot show
    // whether old text was left in the box; a test for that has to press keys.
    static void type(frmBuildPackage &b, const QString &text)
    {
        b.txtEntry->setText(text);
        QTest::keyClick(b.txtEntry, Qt::Key_Return);
    }
    // Active items of a package as "dept item qty amount", in order.
    QStringList active(const char *package)
    {
        // Reads the table and not the grid, so it tells what was saved and not what is on screen.
        QStringList rows;
        data::Recordset rs = fixture.connection().open(
            QStringLiteral("SELECT RevenueID, ItemID, Quantity, Amount FROM "
                           "BUILD_FILE..tbCoPackageItems WHERE PackageID = ? AND RecordStatus = "
                           "'A' ORDER BY PackageItemID"),
            {QString::fromLatin1(package)});
        for (; !rs.eof(); rs.moveNext())
            rows << QStringList {rs.text(QStringLiteral("RevenueID")),
                                 rs.text(QStringLiteral("ItemID")),
                                 rs.text(QStringLiteral("Quantity")),
                                 rs.field(QStringLiteral("Amount")).toString()}
                        .join(QLatin1Char(' '));
        return rows;
    }
};

// Opens PK1 and checks both tabs, then the one step that allows entry: Add Item.
TEST_F(Builder, OpensAPackageWithItsItemsAndLegend)
{
    withBuilder([](frmBuildPackage &b) {
        EXPECT_EQ(b.windowTitle(), u"Package Entry");
        EXPECT_EQ(b.lblPackage[1]->text(), u" DR PACKAGES");
        EXPECT_EQ(b.lblPackage[2]->text(), u" PK");
        EXPECT_FALSE(b.tabPackage->tabEnabled(1));
        // The heading and the three packages PK1, PK2 and PK3, in that order.
        ASSERT_EQ(b.mshflexPackage->rows(), 4);
        // RateH is 4500 + 8, so 4508 shows that this column does not repeat Gross.
        EXPECT_EQ(b.mshflexPackage->textMatrix(1, 10), u"4508"); // rate H
        openRow(b, 1);
        EXPECT_EQ(b.tabPackage->tab(), 1);
        EXPECT_EQ(b.lblDetails[10]->text(), u" PK1");
        EXPECT_EQ(b.lblDetails[11]->text(), u" NORMAL DELIVERY");
        EXPECT_EQ(b.lblDepartment[0]->text(), u"MS - DEPT MS");
        // There are three departments, so the fourth label stays blank.
        EXPECT_EQ(b.lblDepartment[3]->text(), u"");
        // All three items are listed, the short syringes included: the builder shows the package
        // as stored, whatever the stock.
        ASSERT_EQ(b.mshflexEntry->rows(), 4);
        EXPECT_EQ(b.mshflexEntry->textMatrix(3, 0), u"3");
        EXPECT_EQ(b.mshflexEntry->textMatrix(2, 4), u"10");
        EXPECT_FALSE(b.txtEntry->isVisible()) << "no entry before Add Item";
        // Add Item appends a blank row after the complete last one.
        b.cmdItemOption[0]->click();
        EXPECT_EQ(b.mshflexEntry->rows(), 5);
        EXPECT_EQ(b.mshflexEntry->row(), 4);
        EXPECT_EQ(b.mshflexEntry->col(), 1);
        EXPECT_TRUE(b.txtEntry->isVisible());
    });
}

// Walks through one entry session: wrong department, wrong quantity, duplicate item, unfinished
// row, removal, and finally a save. The steps build on one another, so their order has to stay.
TEST_F(Builder, EntersAndSavesItems)
{
    withBuilder([this](frmBuildPackage &b) {
        openRow(b, 3); // EMPTY: one blank row numbered " 1"
        EXPECT_EQ(b.mshflexEntry->textMatrix(1, 0), u" 1");
        b.cmdItemOption[0]->click();
        // Still the heading and one row: Add Item uses the blank row that is there and does not
        // add a second.
        EXPECT_EQ(b.mshflexEntry->rows(), 2);
        boxes.answer(vbOK);
        type(b, QStringLiteral("XX"));
        EXPECT_EQ(boxes.texts().last(), u"Department Code Not Exist!!!");
        EXPECT_EQ(boxes.shown().last().title, widgets::programTitle());
        // After a refusal the cursor stays on the same column, so the next text typed replaces the
        // wrong one.
        EXPECT_EQ(b.mshflexEntry->col(), 1);
        type(b, QStringLiteral("MS"));
        // The code alone fills the description, the location and its type, and the cursor skips to
        // the quantity in column 4.
        type(b, QStringLiteral("10001"));
        EXPECT_EQ(b.mshflexEntry->textMatrix(1, 3), u"GAUZE");
        EXPECT_EQ(b.mshflexEntry->textMatrix(1, 5), u"CSR");
        EXPECT_EQ(b.mshflexEntry->textMatrix(1, 6), u"CS");
        EXPECT_EQ(b.mshflexEntry->col(), 4);
        boxes.answer(vbOK);
        type(b, QStringLiteral("0"));
        EXPECT_EQ(boxes.texts().last(), u"Quantity should be greater than Zero!");
        // A fraction is accepted as a quantity and stored just as typed. It completes the row, so
        // a blank one follows.
        type(b, QStringLiteral("1/2"));
        EXPECT_EQ(b.mshflexEntry->rows(), 3);
        type(b, QStringLiteral("DR"));
        type(b, QStringLiteral("S100"));
        // The amount saved is 2 x 1000 = 2000, from the rate stored in SetUp.
        type(b, QStringLiteral("2"));
        // The same item under its department again.
        type(b, QStringLiteral("MS"));
        boxes.answer(vbOK);
        type(b, QStringLiteral("10001"));
        EXPECT_EQ(boxes.texts().last(), u"Can't charge the same Medicine/Supply !");
        // The refused code brought in no description, so row 3 holds only its department.
        EXPECT_EQ(b.mshflexEntry->textMatrix(3, 3), u"");

        boxes.answer(vbOK);
        // Row 3 is begun but not finished, and that blocks the save.
        b.cmdItemOption[1]->click();
        EXPECT_EQ(boxes.texts().last(),
                  u"Row 3 is not complete. Please complete or delete it before saving.");
        // Remove Item works on the current row, so the row is set first.
        b.mshflexEntry->setRow(3);
        boxes.answer(vbYes);
        b.cmdItemOption[2]->click();
        EXPECT_EQ(boxes.texts().last(), u"Are you sure to delete the item in row 3?");
        EXPECT_EQ(boxes.shown().last().title, u"MESSAGE");
        ASSERT_EQ(b.mshflexEntry->rows(), 4) << "an empty row waits for the next item";
        EXPECT_FALSE(b.QualifiedRow(3));
        EXPECT_EQ(b.mshflexEntry->row(), 3);
        boxes.answer(vbOK);
        // Row 3 is now wholly blank, and a blank last row does not block the save as the
        // unfinished one did.
        b.cmdItemOption[1]->click();
        EXPECT_EQ(boxes.texts().last(), u"Package Item(s) successfully saved!");
        EXPECT_EQ(boxes.shown().last().style, vbInformation);
        EXPECT_EQ(boxes.shown().last().title, u"Notification");
        // The save goes back to the first tab and disables the other. Exit cannot be reached
        // there, so withBuilder closes the window itself.
        EXPECT_EQ(b.tabPackage->tab(), 0);
        EXPECT_FALSE(b.tabPackage->tabEnabled(1));
    });
    // The blank third row was not written.
    EXPECT_EQ(active("PK3"), (QStringList {"MS 10001 1/2 45", "DR S100 2 2000"}));
}

// Before Add Item the grid only chooses a row: a click on row 2 chooses it (a disabled grid kept
// row 1, and Remove Item took GAUZE), adds no row and opens no box; the question names the row.
TEST_F(Builder, RemoveItemTakesTheRowTheNurseClicked)
{
    withBuilder([this](frmBuildPackage &b) {
        openRow(b, 1);
        QApplication::setActiveWindow(&b);
        // Mouse events go to the viewport, while cellRect is measured on the grid, so the point is
        // converted first.
        const QPoint second = b.mshflexEntry->viewport()->mapFrom(
            b.mshflexEntry, b.mshflexEntry->cellRect(2, 3).center());
        // A real click instead of setRow, because the click choosing the row is the very thing
        // tested.
        QTest::mouseClick(b.mshflexEntry->viewport(), Qt::LeftButton, {}, second);
        ASSERT_EQ(b.mshflexEntry->row(), 2);
        EXPECT_EQ(b.mshflexEntry->rows(), 4) << "choosing a row adds none";
        EXPECT_FALSE(b.txtEntry->isVisible()) << "no entry before Add Item";
        // The first removal is declined and the second confirmed.
        boxes.answer(widgets::vbNo).answer(vbYes);
        b.cmdItemOption[int(charges::PackageItemOption::RemoveItem)]->click();
        EXPECT_EQ(b.mshflexEntry->rows(), 4) << "No keeps it";
        b.cmdItemOption[int(charges::PackageItemOption::RemoveItem)]->click();
        // The same question twice: declining it left the chosen row as it was.
        EXPECT_EQ(boxes.texts(),
                  QStringList(2,
                              QStringLiteral("Are you sure to delete the item in row 2 "
                                             "(SYRINGE)?")));
        ASSERT_EQ(b.mshflexEntry->rows(), 3);
        EXPECT_EQ(b.mshflexEntry->textMatrix(1, 3), u"GAUZE");
        // DR USE moved up from row 3 and took number 2, so the numbers run on without a gap.
        EXPECT_EQ(b.mshflexEntry->textMatrix(2, 3), u"DR USE");
        EXPECT_EQ(b.mshflexEntry->textMatrix(2, 0), u"2");
    });
}

// Leaving a package whose items changed asks on every way out, and No keeps the items; a package
// left as it opened closes unasked. Exit once dropped an added item without a word.
TEST_F(Builder, LeavingAChangedPackageAsksAndNoKeepsIt)
{
    withBuilder([this](frmBuildPackage &b) {
        openRow(b, 2);
        // A script without answers: an empty list of texts shows that no question was put.
        widgets::MsgBoxScript unasked;
        b.cmdItemOption[int(charges::PackageItemOption::Exit)]->click();
        EXPECT_EQ(unasked.texts(), QStringList {});
        EXPECT_FALSE(b.isLoaded()) << "an unchanged package closes";
    });
    withBuilder([this](frmBuildPackage &b) {
        openRow(b, 2);
        // PK2 has one item, so the gauze goes into row 2.
        b.cmdItemOption[int(charges::PackageItemOption::AddItem)]->click();
        type(b, QStringLiteral("MS"));
        type(b, QStringLiteral("10001"));
        type(b, QStringLiteral("2"));
        ASSERT_EQ(b.mshflexEntry->textMatrix(2, 3), u"GAUZE");
        // Each way out is tried on the same open window, which works only because No keeps it open
        // after each.
        const std::function<void()> ways[] = {
            [&] { b.cmdItemOption[int(charges::PackageItemOption::Exit)]->click(); },
            [&] { QTest::keyClick(b.txtEntry, Qt::Key_Escape); },
            [&] { b.close(); }, // the close box, Alt+F4
        };
        for (const auto &way : ways) {
            // A new script for each way, so that one question per way is counted and none is
            // carried over.
            widgets::MsgBoxScript asked;
            asked.answer(widgets::vbNo);
            way();
            EXPECT_EQ(asked.texts(), QStringList {"You have unsaved entry.  Do you wish to exit?"});
            ASSERT_TRUE(b.isLoaded()) << "No keeps the window";
            EXPECT_EQ(b.mshflexEntry->textMatrix(2, 3), u"GAUZE");
        }
    });
    // withBuilder answers Yes at the end and leaves for good, so the added gauze is dropped and
    // the stored package is as before.
    EXPECT_EQ(active("PK2"), QStringList {"DR S100 1 1000"}) << "nothing written";
}

// A refused code does not stay in the box as if it stood: the box shows the cell again, and
// what is typed next is taken whole.
TEST_F(Builder, ARefusedCodeDoesNotStayInTheBox)
{
    withBuilder([this](frmBuildPackage &b) {
        openRow(b, 3);
        b.cmdItemOption[0]->click();
        type(b, QStringLiteral("MS"));
        boxes.answer(vbOK);
        type(b, QStringLiteral("99999"));
        EXPECT_EQ(boxes.texts().last(), u"Code Not Exists!");
        // The cursor stays on the code, as the department before it was accepted.
        EXPECT_EQ(b.mshflexEntry->col(), 2);
        // The cell was still blank, so the box goes back to blank.
        EXPECT_EQ(b.txtEntry->text(), u"");
        // Pressed key by key, since type would replace the text and hide a leftover. With 99999
        // still in the box, these digits would not make 10001 by themselves.
        QTest::keyClicks(b.txtEntry, QStringLiteral("10001"));
        QTest::keyClick(b.txtEntry, Qt::Key_Return);
        EXPECT_EQ(b.mshflexEntry->textMatrix(1, 2), u"10001");
    });
}

// Three saves that must not change anything: an empty package, a duplicate item, and a database
// failure partway through.
TEST_F(Builder, SaveRefusalsAndAFailingSave)
{
    withBuilder([this](frmBuildPackage &b) {
        openRow(b, 3);
        boxes.answer(vbOK);
        b.cmdItemOption[1]->click();
        EXPECT_EQ(boxes.texts().last(), u"Can't Save a blank item!! Enter a package item first.");
        EXPECT_EQ(boxes.shown().last().style, vbExclamation);

        openRow(b, 1);
        // A duplicate in the last row, which the entry check never looks at.
        b.mshflexEntry->setRows(5);
        // Writes the gauze row into row 4 directly, past the checks made on entry, so only the
        // check at saving can find it.
        for (int c = 1; c <= 4; ++c)
            b.mshflexEntry->setTextMatrix(4, c, b.mshflexEntry->textMatrix(1, c));
        boxes.answer(vbOK);
        b.cmdItemOption[1]->click();
        EXPECT_EQ(boxes.texts().last(), u"Please double-check list for duplicate items.");
        EXPECT_EQ(boxes.shown().last().title, u"Notification");

        // The second item's save fails: the package keeps the items it had.
        b.mshflexEntry->setRows(4);
        // Changes the syringes from 10 to 4, so a save that kept part of its work would be seen in
        // the table.
        b.mshflexEntry->setTextMatrix(2, 4, QStringLiteral("4"));
        widgets::MsgBoxScript shown;
        shown.answer(vbOK);
        // The third statement is made to fail, so the save has already done some work by then.
        fixture.connection().failStatement(3);
        // Through the event loop's guard, as a click of the nurse's.
        QTest::mouseClick(b.cmdItemOption[1], Qt::LeftButton);
        // The error leaves the builder open, with the nurse's changes still at hand.
        EXPECT_TRUE(b.isVisible());
        expectErrorBox(shown);
    });
    // All three items are back with the old quantity of 10, so what ran before the failure was
    // undone too.
    EXPECT_EQ(active("PK1"), (QStringList {"MS 10001 3 100", "MS 10002 10 125", "DR S100 2 1"}));
}

} // namespace
