// Enter in the item code column: the six routes (generic or item, typed or picked, by the
// Bygeneric setting), the refusals and whether they delete the row, PRN, company price and the
// item alert.
#include "components/drug_list.h"
#include "components/pick_list_dialog.h"
#include "core/app_state.h"
#include "core/frmMessage.h"
#include "pharmacy_fixture.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Enters item codes in column 1 of the request grid and checks what the row, the cursor and the
// message boxes show afterwards. SetUp inserts one stock item and two generics; a test adds its
// own items, settings and patient data before it opens the window. A typed code can go directly
// into the row or through a pick list, whose answer must be queued with pick() before Enter opens
// it. The refusals fall into two kinds: some leave the typed code in the box for correction,
// others empty the row.
class CodeEntry : public PharmacyTest
{
protected:
    // Item 1001 and generic 5001 share a name, so a test can tell by the code which of the two
    // lists was used.
    void SetUp() override
    {
        PharmacyTest::SetUp();
        medicine(QStringLiteral("1001"), QStringLiteral("PARACETAMOL"), 12.5, 10);
        generic(QStringLiteral("5001"), QStringLiteral("PARACETAMOL"), QStringLiteral("ANALGESIC"));
        // A code made of letters and a name with an apostrophe serve the apostrophe test at the
        // end.
        generic(QStringLiteral("CHILD"), QStringLiteral("CHILDREN'S SYRUP"),
                QStringLiteral("ANALGESIC"));
    }

    // The medicine pick list: the generic names or the items.
    void useGenericList(bool generic)
    {
        // Both kinds of list go into the same slot of the shared application state, so the last
        // call decides which one the window gets.
        core::AppState &state = core::app();
        if (generic) {
            auto list = std::make_shared<components::GenericListLib::clsListGeneric>();
            list->setConnection(&fixture.connection());
            state.DrugList = core::ComponentSlot(list);
        } else {
            auto list = std::make_shared<components::DrugListLib::clsListDrugs>();
            list->setConnection(&fixture.connection());
            state.DrugList = core::ComponentSlot(list);
        }
    }

    // The pick list answers with the first row found for `search`; "" closes it without a pick.
    void pick(const QString &search)
    {
        // The dialog holds up the caller while it is open, so its handler is queued beforehand.
        // The search text is captured by value because pick() has returned by the time the handler
        // runs.
        modal.then([search](QDialog *dialog) {
            auto *list = qobject_cast<components::frmPickList *>(dialog);
            ASSERT_NE(list, nullptr) << "expected the pick list";
            if (search.isEmpty()) {
                // Closes the list as a user would who picks nothing.
                list->reject();
                return;
            }
            list->txtSearch->setText(search);
            // Return in the search field picks the row found, so the search has to be set first.
            QTest::keyClick(list->txtSearch, Qt::Key_Return);
        });
    }
};

TEST_F(CodeEntry, TheSixRoutesFillTheRowByTheirTable)
{
    struct Case
    {
        const char *name;
        bool byGeneric;
        const char *typed; // a number is a typed code, else the pick list searches it
        const char *pickSearch;
        const char *defaultDosage;
        // Says which kind of list is put in the slot, apart from the Bygeneric setting: I1 and I3
        // have the setting on but use the item list.
        bool genericList;
        QStringList cells; // columns 1 to 9
        // The cell the cursor should be in afterwards, as (row, column).
        QPoint next;
    };
    // The routes differ mostly in the quantity. A typed generic with PRN leaves it blank where a
    // picked one gets 1, and a typed item gets 1 only with Bygeneric on. Column 7 is 1 for a
    // generic and 0 for an item; column 8 is the unit price, 0 for a generic. Item I2 shows 12.5
    // as its amount even with no quantity.
    const Case cases[] = {
        {.name = "G1 generic typed, PRN keeps the quantity",
         .byGeneric = true,
         .typed = "5001",
         .pickSearch = "",
         .defaultDosage = "PRN",
         .genericList = true,
         .cells
         = {"5001", "PARACETAMOL(ANALGESIC)", "PRN", "", "0", "PRN/REPLACEMENT", "1", "0", "N"},
         .next = {1, 3}},
        {.name = "G2 generic picked, PRN gives quantity 1",
         .byGeneric = true,
         .typed = "PARA",
         .pickSearch = "5001",
         .defaultDosage = "PRN",
         .genericList = true,
         .cells
         = {"5001", "PARACETAMOL(ANALGESIC)", "PRN", "1", "0", "PRN/REPLACEMENT", "1", "0", "N"},
         .next = {1, 3}},
        {.name = "I1 item typed with Bygeneric on",
         .byGeneric = true,
         .typed = "1001",
         .pickSearch = "",
         .defaultDosage = "",
         .genericList = false,
         .cells = {"1001", "PARACETAMOL", "", "1", "12.5", "", "0", "12.5", "N"},
         .next = {1, 3}},
        {.name = "I2 item typed, no PRN: no quantity",
         .byGeneric = false,
         .typed = "1001",
         .pickSearch = "",
         .defaultDosage = "",
         .genericList = false,
         .cells = {"1001", "PARACETAMOL", "", "", "12.5", "", "0", "12.5", "N"},
         .next = {1, 3}},
        {.name = "I3 item picked with Bygeneric on",
         .byGeneric = true,
         .typed = "PARA",
         .pickSearch = "1001",
         .defaultDosage = "Q6",
         .genericList = false,
         .cells = {"1001", "PARACETAMOL", "Q6", "1", "12.5", "", "0", "12.5", "N"},
         .next = {1, 3}},
        {.name = "I4 item picked, PRN",
         .byGeneric = false,
         .typed = "PARA",
         .pickSearch = "1001",
         .defaultDosage = "PRN",
         .genericList = false,
         .cells = {"1001", "PARACETAMOL", "PRN", "1", "12.5", "PRN/REPLACEMENT", "0", "12.5", "N"},
         .next = {1, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hospitalSetting(QStringLiteral("Bygeneric"), c.byGeneric);
        // Empties the setup table so that the default dosage of the case before cannot carry over.
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup"), {});
        setupSwitch(QStringLiteral("DRDefaultDosage"), QString::fromLatin1(c.defaultDosage));
        // Bygeneric is kept through a reload; the load reads it afresh only when set.
        core::app().HospitalSettings.Bygeneric = c.byGeneric;
        // The list is put in the slot before the window opens, for each case anew.
        useGenericList(c.genericList);
        openEntry();
        // A typed code opens no list, so a handler queued for it would be left over and answer a
        // later dialog.
        if (*c.pickSearch)
            pick(QString::fromLatin1(c.pickSearch));
        enter(QString::fromLatin1(c.typed));
        EXPECT_EQ(rowCells(1), c.cells);
        // The cursor stops at the dosage even where a default has already filled it.
        EXPECT_EQ(cell(), c.next);
        EXPECT_TRUE(boxes.shown().isEmpty());
        // The next case needs a fresh load to get its own settings and an empty row.
        w->unload();
    }
}

TEST_F(CodeEntry, RefusalsStopOrDeleteTheRow)
{
    // The item has 10 in stock, so only its status can cause the refusal.
    medicine(QStringLiteral("1002"), QStringLiteral("OLD TABLET"), 5, 10, {}, {{"Status", 1}});
    // An active item with a stock of 0, the counterpart of the one above.
    medicine(QStringLiteral("1003"), QStringLiteral("EMPTY VIAL"), 5, 0);
    medicine(QStringLiteral("1004"), QStringLiteral("PENDING DROP"), 5, 10);
    // Puts an earlier pharmacy request for item 1004 on file for patient A001. The item itself is
    // active and in stock.
    fixture.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                   {{"RequestNum", "9"},
                    {"IDNum", "A001"},
                    {"ItemID", "1004"},
                    {"RevenueID", "PH"},
                    {"RecordStatus", ""},
                    {"RequestDate", QDateTime(QDate(2024, 7, 3), QTime(8, 0))}});
    // The refusal for an empty stock is expected with this setting at 1.
    hospitalSetting(QStringLiteral("AllowZeroOnHand"), 1);
    struct Case
    {
        const char *code;
        QString text;
        int icon;
        bool deleted; // the row emptied (else the box keeps the text)
    };
    const Case cases[] = {
        {"9999", "Code does not exist!", widgets::vbInformation, false},
        {"1002", "Item is inactive. Please check build file of items.", widgets::vbExclamation,
         true},
        {"1003",
         "There is no stock left for EMPTY VIAL. The system can't process the specified item.",
         widgets::vbCritical, true},
    };
    openEntry();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // A new script for each case keeps the count at one box per code.
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        enter(QString::fromLatin1(c.code));
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.shown()[0].text, c.text);
        EXPECT_EQ(shown.shown()[0].title, "Notification");
        // The mask keeps the icon part of the style and drops the buttons: vbCritical is 16,
        // vbExclamation 48 and vbInformation 64.
        EXPECT_EQ(shown.shown()[0].style & 0xF0, c.icon);
        // An unknown code stays in the box to be corrected; an item that was found but refused is
        // cleared away.
        EXPECT_EQ(w->txtEntry->text(), c.deleted ? QString() : QString::fromLatin1(c.code));
        EXPECT_EQ(at(1, 2), QString());
        EXPECT_EQ(cell(), QPoint(1, 1));
    }
    {
        SCOPED_TRACE("pending");
        // Stands apart from the table because only the beginning of this message is compared.
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        enter(QStringLiteral("1004"));
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_TRUE(shown.texts()[0].startsWith("The same exam had been requested at..."));
        EXPECT_EQ(w->txtEntry->text(), QString());
    }
}

TEST_F(CodeEntry, DuplicateInAnotherRowDeletesButTheSameRowIsFilledAnew)
{
    openEntry();
    enter(QStringLiteral("1001"));
    // Headings and row 1 make 2; the next row is added when the row is complete.
    EXPECT_EQ(w->mshflexEntry->rows(), 2) << "no dosage yet: the row is not complete";
    go(1, 1);
    // Entering the same code again in its own row must not be compared with the row itself.
    enter(QStringLiteral("1001"));
    EXPECT_TRUE(boxes.shown().isEmpty()) << "its own row is no duplicate";
    EXPECT_EQ(at(1, 1), u"1001");
    // A second row with the same item.
    w->mshflexEntry->setRows(3);
    go(2, 1);
    boxes.answer(widgets::vbOK);
    enter(QStringLiteral("1001"));
    // Unlike the unknown code, a duplicate is also taken out of its row once the box is answered.
    EXPECT_EQ(boxes.texts(),
              QStringList {"Can't request the same medicine! Please check previous requests."});
    EXPECT_EQ(w->mshflexEntry->rows(), 3) << "the last row is blanked, not removed";
    EXPECT_EQ(at(2, 1), QString());
    EXPECT_EQ(cell(), QPoint(2, 1));
}

TEST_F(CodeEntry, ZeroZeroEmptiesTheBoxAndAnEmptyPickStops)
{
    openEntry();
    // The blanks around the zeros do not matter. The code is not stored, yet the cursor moves on
    // as after an accepted entry.
    enter(QStringLiteral(" 00 "));
    EXPECT_EQ(at(1, 1), QString());
    EXPECT_EQ(cell(), QPoint(1, 2));
    EXPECT_FALSE(w->txtEntry->isVisible()) << "no box right of the code while no description";
    go(1, 1);
    const qsizetype dialogs = modal.shownDialogs().size();
    // Only exactly two zeros are special; a third makes it a search text like others.
    enter(QStringLiteral("000"));
    // Three zeros go to the pick list, which holds nothing for them: no list opens.
    EXPECT_EQ(modal.shownDialogs().size(), dialogs);
    EXPECT_EQ(cell(), QPoint(1, 1));
}

TEST_F(CodeEntry, ProcessedTodayDeclinedAndUnadministeredDeleteTheRow)
{
    // The request and process dates are the current time, so that the request counts as processed
    // today.
    fixture.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                   {{"RequestNum", "7"},
                    {"IDNum", "A001"},
                    {"ItemID", "1001"},
                    {"RevenueID", "PH"},
                    {"RecordStatus", "X"},
                    {"RequestDate", QDateTime::currentDateTime()},
                    {"ProcessDate", QDateTime::currentDateTime()}});
    openEntry();
    // No to the question about today's request gives up the entry and empties the row.
    boxes.answer(widgets::vbNo);
    enter(QStringLiteral("1001"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("This Request has been PROCCESSED TODAY AT "));
    EXPECT_EQ(at(1, 1), QString());

    // The setting is changed between two openings, so the second load finds it.
    nursingSetting(QStringLiteral("ValidateUnusedMedClearance"), 1);
    w->unload();
    openEntry();
    widgets::MsgBoxScript second;
    // Yes gets past the first question, and only then does the box about unadministered medicines
    // appear, answered with OK.
    second.answer(widgets::vbYes).answer(widgets::vbOK);
    enter(QStringLiteral("1001"));
    EXPECT_EQ(second.texts().last(),
              "Please administer previously requested medicines before requesting again. \r\n"
              "Please check list of medicines for this patient.");
    EXPECT_EQ(at(1, 1), QString());
    // One medicine is on file for the patient although the new request was refused.
    EXPECT_EQ(count("STATION..tbNursePatientMedicines"), 1);
}

TEST_F(CodeEntry, FormularyRuleAsksOrRefuses)
{
    // The rule is tested with both this switch and the patient's membership set.
    setupSwitch(QStringLiteral("CheckPNF"), QStringLiteral("1"));
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET PHICMembership = 'M' WHERE IDNum = ?"),
        {QStringLiteral("A001")});
    openEntry();
    boxes.answer(widgets::vbNo);
    enter(QStringLiteral("1001"));
    EXPECT_EQ(boxes.texts(),
              QStringList {"Item is not under PNF list. Would you like to continue?"});
    EXPECT_EQ(boxes.shown()[0].title, "Confirmation");
    // The code stays in the box here, whereas No to the question about a request processed today
    // empties the row.
    EXPECT_EQ(w->txtEntry->text(), u"1001") << "No stops without deleting";
    EXPECT_EQ(at(1, 2), QString());

    // With this second switch the question becomes a plain refusal: the text has no "Would you
    // like to continue?" and OK is the one answer queued.
    setupSwitch(QStringLiteral("NoPNFByPass"), QStringLiteral("1"));
    w->unload();
    openEntry();
    widgets::MsgBoxScript bypass;
    bypass.answer(widgets::vbOK);
    enter(QStringLiteral("1001"));
    EXPECT_EQ(bypass.texts(), QStringList {"Item is not under PNF list."});
    // The list is changed while the window is open and the next Enter already passes, so it is
    // looked up at each entry and not kept from the load.
    fixture.insert(QStringLiteral("INVENTORY..tbInvPNFList"), {{"ItemID", "1001"}});
    enter(QStringLiteral("1001"));
    // Still 1, the refusal from before: the second Enter brought no new box.
    EXPECT_EQ(bypass.shown().size(), 1) << "an item on the list passes";
    EXPECT_EQ(at(1, 1), u"1001");
}

TEST_F(CodeEntry, CompanyPriceOnlyWithARowAndForASeparateAccount)
{
    // This item gets no company price, to compare with 1001, which does.
    medicine(QStringLiteral("1005"), QStringLiteral("CEFUROXIME"), 80, 10);
    fixture.insert(QStringLiteral("INVENTORY..tbInvCompanyPrice"),
                   {{"ItemID", "1001"}, {"LocationID", "PHA"}, {"CompanyPrice", 10.75}});
    hospitalSetting(QStringLiteral("IsCompanyPrice"), 1);
    // Gives the patient an account number of its own, the second condition for the company price.
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = 'C-01' WHERE IDNum = ?"),
        {QStringLiteral("A001")});
    openEntry();
    enter(QStringLiteral("1001"));
    // 10.75 takes the place of the selling price of 12.5, both as the amount and as the unit price
    // in column 8.
    EXPECT_EQ(at(1, 5), u"10.75");
    EXPECT_EQ(at(1, 8), u"10.75");
    // The window keeps the price as well, next to the two cells.
    EXPECT_EQ(w->CompanyPrice, 10.75);
    go(2, 1);
    // Row 1 has no dosage and so adds no row; the second one is made by hand.
    w->mshflexEntry->setRows(3);
    go(2, 1);
    enter(QStringLiteral("1005"));
    EXPECT_EQ(at(2, 5), u"80") << "without a company-price row the selling price stays";
}

TEST_F(CodeEntry, ItemAlertShowsTheOneButtonMessage)
{
    // Two flags are set at once to see them joined by AND in a single notice.
    medicine(QStringLiteral("1006"), QStringLiteral("INSULIN"), 300, 5,
             {{"HighAlert", 1}, {"Refrigerated", 1}});
    hospitalSetting(QStringLiteral("HighAlert"), 1);
    QString text;
    bool yesHidden = false;
    // The locals are captured by reference and checked after Enter returns, when the dialog has
    // closed.
    modal.then([&](QDialog *dialog) {
        auto *message = qobject_cast<core::frmMessage *>(dialog);
        ASSERT_NE(message, nullptr);
        text = message->lblMessage->text();
        // Read while the dialog is open, because a button in a closed window counts as not visible
        // in any case.
        yesHidden = !message->cmdOption[0]->isVisible();
        EXPECT_EQ(message->cmdOption[1]->text(), u"OK");
        EXPECT_FALSE(message->lblMessage->geometry().intersects(message->cmdOption[1]->geometry()))
            << "the button is drawn over the notice";
        // Enter answers it: the one button has the focus.
        QTest::keyClick(message->focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(message->isVisible());
    });
    openEntry();
    enter(QStringLiteral("1006"));
    EXPECT_EQ(text, u"ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED!");
    EXPECT_TRUE(yesHidden);
    // The alert only informs: the item is in the row after it is answered.
    EXPECT_EQ(at(1, 1), u"1006");
}

TEST_F(CodeEntry, AnItemWithAnApostropheCanBeRequestedAndPastedApostrophesGo)
{
    // The setting is written to the database and also to the copy in memory, since a load does not
    // always read it afresh.
    hospitalSetting(QStringLiteral("Bygeneric"), 1);
    core::app().HospitalSettings.Bygeneric = true;
    useGenericList(true);
    openEntry();
    // CHILD is not a number, so it goes through the pick list, and the answer has to be waiting.
    pick(QStringLiteral("CHILD"));
    enter(QStringLiteral("CHILD"));
    // The description is the generic name followed by its class in brackets, with the apostrophe
    // intact.
    EXPECT_EQ(at(1, 2), u"CHILDREN'S SYRUP(ANALGESIC)");
    go(1, 6);
    // Setting the text directly stands in for a paste, which sends no single keys. The apostrophe
    // is dropped and the letters become capitals, so don't turns into DONT.
    w->txtEntry->setText(QStringLiteral("don't"));
    EXPECT_EQ(w->txtEntry->text(), u"DONT");
}

} // namespace
