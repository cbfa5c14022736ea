// The dosage, route and supply request windows: the cases every request window shares, run
// through all four, then what each configuration does of its own, and the menu's choice.
#include "components/drug_list.h"
#include "components/pick_list_dialog.h"
#include "core/app_state.h"
#include "database/embedded_backend.h"
#include "pharmacy/frmCSREntry.h"
#include "pharmacy/frmPHEntrywithDosage.h"
#include "pharmacy/frmPHEntrywithRouting.h"
#include "pharmacy/frmPharmacyRequest.h"
#include "pharmacy_fixture.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/text_fit.h"
#include "platform/widgets/window_model.h"
#include "workspace/workspace_hooks.h"

#include <QLabel>
#include <QTest>

using pharmacy::ItemRequestEntry;
using pharmacy::Role;

namespace {

const QString dosageHint
    = QStringLiteral("Type the Dosage (NA if not applicable) then Press <Enter>.");

// kindName uses these values as indexes into its names, so both must keep the same order.
enum class Kind { Plain, Dosage, Route, Supply };

// Adds two medicines, five supplies and one dosage to the ward. The supplies 2003 to 2005 are the
// special cases: an inactive record, a missing price and a price of 0.
class RequestWindows : public PharmacyTest
{
protected:
    void SetUp() override
    {
        PharmacyTest::SetUp();
        medicine(QStringLiteral("1001"), QStringLiteral("PARACETAMOL"), 12.5, 10,
                 {{"Route", "PO"}});
        // An empty QVariant is stored as null, so this medicine has a profile row but no route.
        medicine(QStringLiteral("1002"), QStringLiteral("AMOXICILLIN"), 7.25, 100,
                 {{"Route", QVariant()}});
        supply(QStringLiteral("2001"), QStringLiteral("SYRINGE 5CC"), 12.5);
        supply(QStringLiteral("2002"), QStringLiteral("GAUZE"), 3);
        supply(QStringLiteral("2003"), QStringLiteral("OLD GLOVES"), 1, {{"Status", 1}});
        // The null replaces the price of 0 given before it, because `master` is merged last. That
        // makes "no price" differ from the 0 of item 2005.
        supply(QStringLiteral("2004"), QStringLiteral("CORD CLAMP"), 0,
               {{"SellingPriceIn", QVariant()}});
        supply(QStringLiteral("2005"), QStringLiteral("SAMPLE PACK"), 0);
        // Q6 carries a frequency of 4, which becomes the quantity when none is typed: 1001 at 12.5
        // then comes to 4 x 12.5 = 50.
        dosage(QStringLiteral("Q6"), QStringLiteral("EVERY 6 HOURS"), 4);
        // A second list component, in a slot of its own beside the DrugList that
        // PharmacyTest::SetUp fills, on the same test database.
        auto list = std::make_shared<components::DrugListLib::clsListDrugs>();
        list->setConnection(&fixture.connection());
        core::app().DrugList2 = core::ComponentSlot(list);
    }

    void supply(const QString &id, const QString &name, double price,
                const QVariantMap &master = {})
    {
        // A supply is a medicine whose profile overrides class "20" with "21", with a fixed stock
        // of 50. The supply window looks up codes of this class and answers that medicine 1001
        // does not exist.
        medicine(id, name, price, 50, {{"ItemClass", "21"}}, master);
    }

    ItemRequestEntry &open(Kind kind)
    {
        switch (kind) {
        case Kind::Plain:
            return openWindow<pharmacy::frmPHEntry>();
        case Kind::Dosage:
            return openWindow<pharmacy::frmPHEntrywithDosage>();
        case Kind::Route:
            return openWindow<pharmacy::frmPHEntrywithRouting>();
        case Kind::Supply:
            break;
        }
        return openWindow<pharmacy::frmCSREntry>();
    }

    // Enters an item into the current row up to its quantity column.
    void item(Kind kind, const QString &medicineCode, const QString &supplyCode)
    {
        // A supply has no frequency, so its code alone leads to the quantity. The medicine windows
        // take the Q6 code next, and two of them one more column, so every kind ends on the
        // quantity.
        if (kind == Kind::Supply) {
            enter(supplyCode);
            return;
        }
        enter(medicineCode);
        enter(QStringLiteral("Q6"));
        if (kind == Kind::Dosage)
            enter(QStringLiteral("1 TAB"));
        if (kind == Kind::Route)
            enter(QStringLiteral("PO"));
    }

    // Takes the column from the window's own role mapping, so one check fits windows whose columns
    // stand in different places.
    QString c(Role role, int row = 1) const { return w->cell(row, role); }
    // Hides the base's at(row, col), which is why the tests write PharmacyTest::at to read a cell
    // by number. This one gives a position to compare with cell().
    QPoint at(Role role, int row = 1) const { return {row, w->col(role)}; }

    // The pick list answers with the first row found for `search`.
    void pick(const QString &search)
    {
        // Queued before the typing that opens the list. Enter in the search box is what makes the
        // list choose.
        modal.then([search](QDialog *dialog) {
            auto *list = qobject_cast<components::frmPickList *>(dialog);
            ASSERT_NE(list, nullptr) << "expected the pick list";
            list->txtSearch->setText(search);
            QTest::keyClick(list->txtSearch, Qt::Key_Return);
        });
    }

    void typeOnly(const QString &text)
    {
        // As enter(), but without the Enter key: the text stays in the box, so a test can look at
        // what the key filter let through or save with the cell still open.
        w->txtEntry->selectAll();
        w->txtEntry->del();
        QTest::keyClicks(w->txtEntry, text);
    }

    void save()
    {
        // The save asks for the doctor first and the user after that, so the answers are queued in
        // this order. A test that expects the save to stop before the dialogs clicks the button
        // itself.
        confirmDoctor();
        validateAs(QStringLiteral("N001"));
        w->cmdMedOption[0]->click();
    }
};

class SharedCases : public RequestWindows, public ::testing::WithParamInterface<Kind>
{
};

TEST_P(SharedCases, FiltersExemptColumnsRowsDeleteAndHomeEnd)
{
    const Kind kind = GetParam();
    open(kind);
    item(kind, QStringLiteral("1001"), QStringLiteral("2001"));
    ASSERT_EQ(cell(), at(Role::Quantity));
    // The heading, the filled row and the new one make three rows.
    EXPECT_EQ(w->mshflexEntry->rows(), 3) << "a complete row adds the next one";
    EXPECT_EQ(PharmacyTest::at(2, 0), u" 2");

    // Numeric column: letters and the apostrophe never reach the box.
    typeOnly(QStringLiteral("1a'2"));
    // Both items entered here cost 12.5, so the quantity 12 gives 12 x 12.5 = 150 in all four
    // windows.
    EXPECT_EQ(w->txtEntry->text(), u"12");
    key(Qt::Key_Return);
    EXPECT_EQ(c(Role::Amount), u"150");
    ASSERT_EQ(cell(), at(Role::Remarks));
    typeOnly(QStringLiteral("o'k"));
    EXPECT_EQ(w->txtEntry->text(), u"OK") << "upper-cased, apostrophe dropped";
    key(Qt::Key_Return);
    EXPECT_EQ(c(Role::Remarks), u"OK");
    EXPECT_EQ(cell(), at(Role::Stat)) << "the hidden columns are passed over";

    // These columns are filled by the window and passed over by the cursor, while the quantity is
    // typed.
    for (Role exempt : {Role::Description, Role::Amount, Role::UnitPrice})
        EXPECT_TRUE(w->ExcemptCol(w->col(exempt)));
    EXPECT_FALSE(w->ExcemptCol(w->col(Role::Quantity)));

    go(1, 1);
    key(Qt::Key_End);
    // End goes to the next column to fill in, not to the last one. A supply has no dosage code, so
    // from the code it goes straight to the quantity.
    const Role next = kind == Kind::Supply ? Role::Quantity : Role::DosageCode;
    EXPECT_EQ(cell(), at(next));
    key(Qt::Key_Home);
    EXPECT_EQ(cell(), QPoint(1, 1));

    // A second item, then Delete of the first renumbers the rows.
    go(2, 1);
    // The second item goes into the row that the first one added, and completing it adds another:
    // the heading, two items and an empty row.
    item(kind, QStringLiteral("1002"), QStringLiteral("2002"));
    ASSERT_EQ(w->mshflexEntry->rows(), 4);
    go(1, 1);
    boxes.answer(widgets::vbYes);
    w->cmdMedOption[2]->click();
    EXPECT_EQ(boxes.texts(), QStringList {"Are you sure to delete the request?"});
    // The row below moves up into the place of the deleted one, so row 1 now holds the second
    // item. The empty row after it becomes number 2.
    EXPECT_EQ(c(Role::Code), kind == Kind::Supply ? u"2002" : u"1002");
    EXPECT_EQ(PharmacyTest::at(1, 0), u"1");
    EXPECT_EQ(PharmacyTest::at(2, 0), u"2");
}

std::string kindName(const ::testing::TestParamInfo<Kind> &info)
{
    // Indexed by the enumerator's value, so a new Kind needs its name at the same place here.
    static const char *const names[] = {"Plain", "Dosage", "Route", "Supply"};
    return names[int(info.param)];
}

// Running the cases by kind shows in the test's name which window failed.
INSTANTIATE_TEST_SUITE_P(AllFour, SharedCases,
                         ::testing::Values(Kind::Plain, Kind::Dosage, Kind::Route, Kind::Supply),
                         kindName);

// --- the dosage window ---

TEST_F(RequestWindows, DosageWindowColumnsHintsAndTheDosageRule)
{
    ItemRequestEntry &d = open(Kind::Dosage);
    EXPECT_EQ(d.windowTitle(), u"Pharmacy Request Entry Dosage");
    QStringList headings;
    QList<int> widths;
    // Reads all columns, hidden ones too, so that a column added, dropped or moved shows up in
    // both lists.
    for (int col = 0; col < d.mshflexEntry->cols(); ++col) {
        headings << PharmacyTest::at(0, col).trimmed();
        widths << d.mshflexEntry->colWidth(col);
    }
    EXPECT_EQ(headings,
              (QStringList {"#", "Code", "Item Description", "Freq.", "Dosage", "Quantity",
                            "Amount", "Remarks", "", "", "STAT"}));
    // The description takes what the other columns leave, at most its design width, so the
    // grid fits the window; a frequency's name and a dosage show whole.
    EXPECT_GT(widths[2], 3000);
    EXPECT_LE(widths[2], 4900);
    // The description's width depends on the room left and has just been checked by range. Setting
    // it to 4900 lets the whole list be compared at once.
    widths[2] = 4900;
    EXPECT_EQ(widths, (QList<int> {0, 800, 4900, 1400, 1400, 1000, 0, 2200, 1, 1, 600}));
    enter(QStringLiteral("1001"));
    enter(QStringLiteral("Q6"));
    ASSERT_EQ(cell(), QPoint(1, 4));
    EXPECT_EQ(d.lblMessage->text(), dosageHint) << "the typed dosage has a hint of its own";
    // The answer must be queued before the blank is entered. The box only warns at this point: the
    // cursor goes on and the cell stays empty, and it is the save that refuses.
    boxes.answer(widgets::vbOK);
    enter(QString());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.texts()[0], "Dosage is required. (DEFAULT VALUE: NA if NOT APPLICABLE).");
    EXPECT_EQ(boxes.shown()[0].title, "Notification");
    // 0xF0 keeps the icon part of the style and drops the buttons, which are in the lowest four
    // bits.
    EXPECT_EQ(boxes.shown()[0].style & 0xF0, widgets::vbInformation);
    EXPECT_EQ(cell(), QPoint(1, 5)) << "the warning moves on";
    EXPECT_EQ(PharmacyTest::at(1, 4), QString());
    go(1, 4);
    typeOnly(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // Of the 26 letters typed, the first 20 are kept.
    EXPECT_EQ(d.txtEntry->text().size(), 20);
    enter(QStringLiteral("NA"));
    EXPECT_EQ(PharmacyTest::at(1, 4), u"NA");
    EXPECT_EQ(cell(), QPoint(1, 5));
}

// The plain window's Dosage box shows the station's default dosage whole, as long as a code the
// column takes (eight letters), and the description gives up the room it takes.
TEST_F(RequestWindows, ThePlainDosageBoxShowsTheDefaultDosageWhole)
{
    for (const char *code : {"AS DIR", "EVERY 4H"}) {
        SCOPED_TRACE(code);
        // Clears the switch of the pass before, so the table holds just one default dosage. The
        // field's name begins with the station code DR from SetUp.
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup"), {});
        setupSwitch(QStringLiteral("DRDefaultDosage"), QString::fromLatin1(code));
        ItemRequestEntry &p = open(Kind::Plain);
        enter(QStringLiteral("1001"));
        ASSERT_EQ(cell(), QPoint(1, 3));
        EXPECT_EQ(p.txtEntry->text(), QString::fromLatin1(code));
        EXPECT_FALSE(widgets::textOverflows(p.txtEntry))
            << widgets::textRoom(p.txtEntry) << " px for "
            << p.txtEntry->fontMetrics().horizontalAdvance(p.txtEntry->text());
        int widths = 0;
        // The grid gives its widths in twips and the viewport is measured in pixels, so each
        // column is converted before adding.
        for (int col = 0; col < p.mshflexEntry->cols(); ++col)
            widths += widgets::twipsToPixels(p.mshflexEntry->colWidth(col));
        EXPECT_LE(widths, p.mshflexEntry->viewport()->width()) << "the grid scrolls sideways";
        // Without this the second pass would meet the window still loaded with the first code.
        p.unload();
    }
}

TEST_F(RequestWindows, DosageSaveRefusesAnEmptyDosageBeforeAnyDialog)
{
    open(Kind::Dosage);
    enter(QStringLiteral("1001"));
    enter(QStringLiteral("Q6"));
    // Two answers: one for the warning when the blank is entered, one for the refusal when saving.
    boxes.answer(widgets::vbOK).answer(widgets::vbOK);
    enter(QString());
    w->cmdMedOption[0]->click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.texts()[1], "Dosage cannot be empty!");
    EXPECT_EQ(boxes.shown()[1].style & 0xF0, widgets::vbCritical);
    EXPECT_EQ(boxes.shown()[1].title, "Notification");
    // No answer was queued for the doctor or the user, since the refusal has to come before either
    // dialog. The empty table shows that nothing was written on the way.
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
    EXPECT_TRUE(w->isLoaded());
    // The box waits on the empty dosage, under the dosage's hint, not another column's.
    EXPECT_EQ(cell(), QPoint(1, 4));
    EXPECT_TRUE(w->txtEntry->isVisible());
    EXPECT_EQ(w->lblMessage->text(), dosageHint);
}

TEST_F(RequestWindows, DosageTypedWithoutEnterIsSavedIntoBothTablesWithABacktick)
{
    open(Kind::Dosage);
    enter(QStringLiteral("1001"));
    enter(QStringLiteral("Q6"));
    enter(QStringLiteral("NA"));
    // Goes straight to the second row, leaving the first with the quantity its frequency gave.
    go(2, 1);
    enter(QStringLiteral("1002"));
    enter(QStringLiteral("Q6"));
    // The text is still in the box when Save is clicked, so the save has to take it into the cell
    // first, or the dosage would count as empty.
    typeOnly(QStringLiteral("2 TABS"));
    save();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_FALSE(w->isLoaded());
    // The columns are named the other way round from the window: the typed dosage goes into
    // Frequency and the frequency code into Dosage.
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "ItemID = '1002' AND Frequency = '2 TABS' AND Dosage = 'Q6'"),
              1);
    EXPECT_EQ(count("STATION..tbNurseLogBook", "ItemID = '1002' AND Frequency = '2 TABS'"), 1);
    EXPECT_EQ(count("STATION..tbNurseLogBook", "ItemID = '1001' AND Frequency = 'NA'"), 1);

    // An apostrophe (pasted past the key filter) is stored as a backtick.
    medicine(QStringLiteral("1003"), QStringLiteral("CEFALEXIN"), 9, 100);
    open(Kind::Dosage);
    enter(QStringLiteral("1003"));
    // Writing into the grid goes past the box and its key filter, which would drop the apostrophe.
    // The frequency and the quantity are set the same way because the cursor never passes them.
    w->mshflexEntry->setTextMatrix(1, 3, QStringLiteral("Q6"));
    w->mshflexEntry->setTextMatrix(1, 4, QStringLiteral("1 TAB'S"));
    w->mshflexEntry->setTextMatrix(1, 5, QStringLiteral("1"));
    save();
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile", "Frequency = '1 TAB`S'"), 1);
    EXPECT_EQ(count("STATION..tbNurseLogBook", "Frequency = '1 TAB`S'"), 1);
}

TEST_F(RequestWindows, AFailingLogBookUpdateLeavesNoRequest)
{
    auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
    // The trigger makes any update of Frequency in the log book fail, which happens after rows
    // have already been written. Both tables being empty afterwards shows that the save runs in
    // one transaction.
    backend.executeScript(
        QStringLiteral("CREATE TRIGGER STATION.injectedFailure BEFORE UPDATE OF Frequency ON "
                       "tbNurseLogBook BEGIN SELECT RAISE(ABORT, 'log book locked'); END;"));
    open(Kind::Dosage);
    enter(QStringLiteral("1001"));
    enter(QStringLiteral("Q6"));
    enter(QStringLiteral("NA"));
    boxes.answer(widgets::vbOK);
    save();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("Error While Saving Pharmacy Requests  "));
    EXPECT_TRUE(boxes.texts()[0].contains("log book locked")) << boxes.texts()[0].toStdString();
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
    EXPECT_EQ(count("STATION..tbNurseLogBook"), 0);
    // After the failure the window stays open with its rows, so the nurse can save again without
    // retyping.
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(PharmacyTest::at(1, 4), u"NA");
}

// --- the route window ---

TEST_F(RequestWindows, RouteTakesThreeCharactersSilentlyAndIsNotSent)
{
    ItemRequestEntry &r = open(Kind::Route);
    EXPECT_EQ(r.windowTitle(), u"Pharmacy Request Entry Routing");
    EXPECT_EQ(PharmacyTest::at(0, 4).trimmed(), u"Route");
    enter(QStringLiteral("1001"));
    enter(QStringLiteral("Q6"));
    ASSERT_EQ(cell(), QPoint(1, 4));
    // The box takes three characters and upper-cases them, so "ivpb" becomes "IVP" and the last
    // letter is dropped without a message.
    typeOnly(QStringLiteral("ivpb"));
    EXPECT_EQ(r.txtEntry->text(), u"IVP");
    // Replaces the typed route with a blank. Unlike the dosage, an empty route brings no warning
    // and does not stop the save.
    enter(QString());
    EXPECT_EQ(cell(), QPoint(1, 5));
    EXPECT_EQ(PharmacyTest::at(1, 4), QString());
    save();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('|').toStdString();
    // The quantity was never typed: Q6 gives 4, and 4 x 12.5 = 50.
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "ItemID = '1001' AND Dosage = 'Q6' AND Quantity = 4 AND Amount = 50"),
              1);
}

TEST_F(RequestWindows, GetRouteReadsTheItemsRoute)
{
    // The code is trimmed before the look-up. A null route and an unknown item both come back as
    // an empty string, so a caller cannot tell them apart.
    const struct
    {
        const char *id;
        const char *route;
    } cases[] = {{"1001", "PO"}, {"  1001 ", "PO"}, {"1002", ""}, {"9999", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(pharmacy::frmPHEntrywithRouting::Get_Route(QString::fromUtf8(c.id)),
                  QString::fromUtf8(c.route))
            << c.id;
}

// --- the supply window ---

TEST_F(RequestWindows, SupplyCodeEntryPathsAndTheirTexts)
{
    // The look-up by number and the pick list refuse a repeated supply with texts that differ in
    // their capitals, so both paths are in the table. An unknown code stays in its cell, while an
    // inactive, repeated or unpriced one is taken out.
    const struct
    {
        const char *typed; // a number is looked up directly, else the pick list searches it
        const char *pickSearch;
        const char *message; // "" none
        int icon;
        const char *codeAfter; // row 2's code afterwards
    } cases[] = {
        {"2002", "", "", 0, "2002"},
        {"GAU", "GAUZE", "", 0, "2002"},
        {"9999", "", "Code does not exist!", widgets::vbInformation, "9999"},
        {"1001", "", "Code does not exist!", widgets::vbInformation, "1001"},
        {"2003", "", "Record is inactive. Please check build of items.", widgets::vbExclamation,
         ""},
        {"2001", "", "Can't request the same supply!", widgets::vbInformation, ""},
        {"SYR", "SYRINGE", "Can't Request the Same Supply!", widgets::vbInformation, ""},
        // No selling price: named, never requested at 0; a price of 0 is a price.
        {"2004", "",
         "The unit price of this item is missing. \r\nPlease contact EDP for further "
         "assistance.",
         widgets::vbInformation, ""},
        {"2005", "", "", 0, "2005"},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.typed);
        open(Kind::Supply);
        // Each case starts with 2001 in row 1, which is what the two cases of a repeated supply
        // run into.
        enter(QStringLiteral("2001"));
        go(2, 1);
        // A script for this pass alone, so its texts hold only the box of this case. An answer is
        // queued only where a message is expected.
        widgets::MsgBoxScript shown;
        if (*t.message)
            shown.answer(widgets::vbOK);
        if (*t.pickSearch)
            pick(QString::fromUtf8(t.pickSearch));
        enter(QString::fromUtf8(t.typed));
        EXPECT_EQ(shown.texts().join('|'), QString::fromUtf8(t.message));
        if (*t.message) {
            EXPECT_EQ(shown.shown().value(0).style & 0xF0, t.icon);
            EXPECT_EQ(shown.shown().value(0).title, "Notification");
        }
        const QString code = QString::fromUtf8(t.codeAfter);
        // A refused entry may leave no second row at all, so the row count is checked before the
        // cell is read.
        EXPECT_EQ(w->mshflexEntry->rows() > 2 ? c(Role::Code, 2) : QString(),
                  *t.message && code.isEmpty() ? QString() : code);
        // An accepted supply starts with quantity 1 and STAT N, has no frequency code and waits on
        // its quantity.
        if (!*t.message) {
            EXPECT_EQ(c(Role::Quantity, 2), u"1");
            EXPECT_EQ(c(Role::Stat, 2), u"N");
            EXPECT_EQ(c(Role::DosageCode, 2), QString());
            EXPECT_EQ(cell(), at(Role::Quantity, 2));
        }
        w->unload();
    }
}

TEST_F(RequestWindows, SupplyQuantityStatF3AndTheCellError)
{
    ItemRequestEntry &s = open(Kind::Supply);
    EXPECT_EQ(s.windowTitle(), u"Central Supply Request Entry");
    EXPECT_EQ(s.lblMessage->text(),
              "Type Item Code or first four letters of Item Name then Press <Enter>.");
    enter(QStringLiteral("2001"));
    // The first quantity is 1, so the amount is the price itself. Typing 2 later makes it 2 x 12.5
    // = 25.
    EXPECT_EQ(c(Role::Amount), u"12.5");
    boxes.answer(widgets::vbOK);
    // Zero is refused and the cursor stays, so the next entry below still goes into the quantity.
    enter(QStringLiteral("0"));
    EXPECT_EQ(boxes.texts(), QStringList {"Quantity should be greater than zero(0)!"});
    EXPECT_EQ(s.txtEntry->text(), u"1") << "the stored quantity again";
    enter(QStringLiteral("2"));
    EXPECT_EQ(c(Role::Amount), u"25");
    enter(QStringLiteral("sterile"));
    EXPECT_EQ(c(Role::Remarks), u"STERILE");
    ASSERT_EQ(cell(), at(Role::Stat));
    boxes.answer(widgets::vbOK);
    // A refused letter leaves the N in place and the cursor on STAT. The small y is then taken as
    // Y and, as STAT is the last column, moves on to the next row's code.
    enter(QStringLiteral("X"));
    EXPECT_EQ(boxes.texts().last(), "Invalid entry! Please Enter <Y> STAT and <N> Non STAT.");
    EXPECT_EQ(c(Role::Stat), u"N");
    enter(QStringLiteral("y"));
    EXPECT_EQ(c(Role::Stat), u"Y");
    EXPECT_EQ(cell(), QPoint(2, 1));

    // F3 deletes while the box has the focus.
    go(1, 4);
    boxes.answer(widgets::vbYes);
    QTest::keyClick(s.txtEntry, Qt::Key_F3);
    EXPECT_EQ(boxes.texts().last(), "Are you sure to delete the request?");
    EXPECT_EQ(c(Role::Code), QString());

    // A failing look-up keeps the window and its rows.
    go(1, 1);
    enter(QStringLiteral("2001"));
    // An empty slot stands for a component that is not there, so the next look-up fails with an
    // error the window has to catch. It comes after 2001 was entered, as that look-up still needs
    // the component.
    core::app().DrugItem = core::ComponentSlot();
    go(2, 1);
    boxes.answer(widgets::vbOK);
    enter(QStringLiteral("2002"));
    EXPECT_EQ(boxes.texts().last(),
              "Error While Selecting Supply.  The drug item component is not available.");
    EXPECT_EQ(boxes.shown().last().title, "Notification");
    EXPECT_TRUE(s.isLoaded());
    EXPECT_EQ(c(Role::Code), u"2001");
}

TEST_F(RequestWindows, SupplySaveSendsCSAndPrintsTheSupplyForm)
{
    // Turns on printing after a save, which is why a viewer has to be answered further down.
    nursingSetting(QStringLiteral("PrintPHCSRequest"), 1);
    open(Kind::Supply);
    enter(QStringLiteral("2001"));
    enter(QStringLiteral("2"));
    // The validation refused, then answered No: nothing is written.
    confirmDoctor();
    // The refused validation leads to a question, and No ends the save while keeping the window.
    // The second save below runs on the same row without entering it again.
    validateAs(QString());
    boxes.answer(widgets::vbNo);
    w->cmdMedOption[0]->click();
    EXPECT_EQ(boxes.texts(),
              QStringList {"You entered invalid user information. Entered request(s) will not "
                           "be saved! \r\nDo you want to save the request(s)?"});
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);

    QString caption;
    confirmDoctor();
    validateAs(QStringLiteral("N001"));
    // Queued third, since the viewer appears only after the doctor and the user have been
    // answered.
    modal.then([&caption](QDialog *viewer) {
        caption = viewer->windowTitle();
        viewer->close();
    });
    w->cmdMedOption[0]->click();
    EXPECT_EQ(caption, u"CSSR REQUEST FORM");
    // Two at 12.5 come to 25. ISNULL lets the missing dosage code be stored as null or as an empty
    // string.
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "RevenueID = 'CS' AND ItemID = '2001' AND Quantity = 2 AND Amount = 25 "
                    "AND ISNULL(Dosage, '') = '' AND Stat = 'N'"),
              1);
    EXPECT_EQ(count("STATION..tbNurseLogBook", "RevenueID = 'CS'"), 1);
}

TEST_F(RequestWindows, SupplySaveFailureRollsBackUnderWarning)
{
    open(Kind::Supply);
    enter(QStringLiteral("2001"));
    go(2, 1);
    enter(QStringLiteral("2002"));
    // Text in a numeric column makes the second row fail while the first one is good. The empty
    // table then shows that the first row was taken back too.
    w->mshflexEntry->setTextMatrix(2, 5, QStringLiteral("FREE"));
    boxes.answer(widgets::vbOK);
    save();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.texts()[0],
              "Error while saving requested supplies.  Error converting data "
              "type varchar to numeric.");
    // The supply window's save failure has a title of its own, unlike the "Notification" of its
    // other messages.
    EXPECT_EQ(boxes.shown()[0].title, "Warning!");
    EXPECT_EQ(boxes.shown()[0].style & 0xF0, widgets::vbCritical);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(c(Role::Code, 2), u"2002");
}

TEST_F(RequestWindows, TheWorkspacesCentralSupplyRoadOpensTheSupplyWindow)
{
    // Installing fills the workspace's hook with the function that opens the supply window. The
    // assertion guards the call below, as calling an empty function would throw.
    pharmacy::installPharmacyHooks();
    ASSERT_TRUE(bool(workspace::hooks().showCSREntry));
    modal.then([](QDialog *dialog) {
        EXPECT_NE(qobject_cast<pharmacy::frmCSREntry *>(dialog), nullptr);
        dialog->close();
    });
    workspace::hooks().showCSREntry();
    EXPECT_EQ(modal.pending(), 0);
    // TearDown clears only the pharmacy's hooks, so the workspace's are reset here for the tests
    // that follow.
    workspace::hooks() = {};
}

// --- the menu ---

TEST_F(RequestWindows, TheMenuChoosesTheWindowByTheTwoSwitches)
{
    // With both switches on, the dosage window wins over the route window. The last case repeats
    // the first, to show that the switches are read again at each opening.
    const struct
    {
        const char *dosage;
        const char *route;
        const char *title;
    } cases[] = {{"0", "0", "Pharmacy Request Entry"},
                 {"0", "1", "Pharmacy Request Entry Routing"},
                 {"1", "1", "Pharmacy Request Entry Dosage"},
                 // Turned off again, the plain window opens without a restart.
                 {"0", "0", "Pharmacy Request Entry"}};
    for (const auto &t : cases) {
        SCOPED_TRACE(t.title);
        // Removes the switches of the case before, so each field has one row when the menu reads
        // it.
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup"), {});
        setupSwitch(QStringLiteral("NurseShowDosage"), QString::fromUtf8(t.dosage));
        setupSwitch(QStringLiteral("NurseShowRoute"), QString::fromUtf8(t.route));
        auto &m = widgets::instance<pharmacy::frmPharmacyRequest>();
        // The department is set before the menu loads, as with the reprint window.
        m.SetRevenue(QStringLiteral("PH"));
        m.load();
        m.show();
        QString title;
        // The menu opens the window as a dialog and waits for it, so the answer that notes its
        // title and closes it must be queued before the click.
        modal.then([&title](QDialog *dialog) {
            title = dialog->windowTitle();
            dialog->close();
        });
        m.cmdRequest[1]->click();
        EXPECT_EQ(title, QString::fromUtf8(t.title));
        m.unload();
    }
}

} // namespace
