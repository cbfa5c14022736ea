// The clinical assessment window driven offscreen through the workspace's seam: its opening,
// grid tables and buttons, and the entry rules of its columns with their texts.
#include "clinical_fixture.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/msgbox.h"

#include <QPushButton>

namespace clinicaltest {
namespace {

using widgets::vbNo;
using widgets::vbOK;
using widgets::vbYes;

// Adds nothing to ClinicalTest, but gives these tests a suite name of their own. googletest builds
// a fresh fixture object for each TEST_F, so the members the bodies use, such as w, boxes and
// modal, do not carry over from one test to the next.
class ClinicalWindow : public ClinicalTest
{
};

TEST_F(ClinicalWindow, OpensModallyWithItsDepartmentsHeaderAndEmptyList)
{
    settings({{"IsShowAmount", 0}}, {}, {});
    run([this] {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Assessment Entry For Clinical Department"));
        // The count is asserted before row 2 is read. Inside this lambda a failed ASSERT returns
        // from the lambda alone, not from the test, so the check after run is still reached.
        ASSERT_EQ(w->lvwDepartments->itemCount(), 6);
        EXPECT_EQ(w->lvwDepartments->itemText(2), QStringLiteral("LB"));
        EXPECT_EQ(w->lvwDepartments->subItem(2, 1), QStringLiteral("DEPT LB"));
        EXPECT_EQ(w->txtId->text(), QStringLiteral("A001"));
        EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("txtDiagnosis"))->text(),
                  QStringLiteral("DIAGNOSIS"));
        EXPECT_FALSE(w->txtMessage->isHidden());
        EXPECT_EQ(w->txtMessage->text(), QStringLiteral("No Assessment Entered"));
        EXPECT_FALSE(w->mshflexList->isEnabled());
        EXPECT_FALSE(w->cmdOption[0]->isEnabled());
        EXPECT_FALSE(w->cmdOption[1]->isEnabled());
        ASSERT_EQ(w->mshflexEntry->cols(), ColStatSurcharge + 1); // its surcharge hidden last
        // Row 0 holds the headings, so the first entry line is row 1. It is numbered as soon as
        // the window opens, with a blank in front of the digit.
        EXPECT_EQ(at(1, ColNumber), QStringLiteral(" 1"));
        // Entry 0 is the width of the column just before ColQty, which is why the loop starts at
        // ColQty - 1 and the index is c - ColQty + 1. A column added or moved in the grid means
        // this list has to move with it.
        const QList<int> widths {4000, 1000, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
        for (int c = ColQty - 1; c < 17; ++c)
            EXPECT_EQ(w->mshflexEntry->colWidth(c), widths[c - ColQty + 1]) << c;
        EXPECT_EQ(w->mshflexEntry->textMatrix(0, ColDescription).trimmed(),
                  QStringLiteral("Item   Description"));
    });
    // Checked after run has returned: a step still queued here would mean that a dialog the test
    // expected did not open.
    EXPECT_EQ(modal.pending(), 0);
}

// Walks the cursor through laboratory, doctor, X-ray and CT lines in one grid, because the columns
// skipped depend on the department of the row and not on the grid as a whole. The same walk is
// made with a limit of 5 items and with 0.
TEST_F(ClinicalWindow, RowsFollowTheirOwnExemptColumnsMovesAndItemLimit)
{
    for (const int maxItems : {5, 0}) {
        settings({{"IsShowAmount", 1}}, {{"AssessmentMaxItems", maxItems}}, {});
        run([this, maxItems] {
            examLine(1, "LB", "LB101");
            EXPECT_EQ(w->mshflexEntry->col(), ColQty) << "the description is skipped";
            EXPECT_TRUE(w->ExcemptCol(ColUnitPrice)) << "no hand price on a laboratory row";
            quantity(1, "2");
            // With the unit price exempt on this row, the quantity is its last entry, so accepting
            // it moves straight to the department of the next line.
            EXPECT_EQ((std::pair {w->mshflexEntry->row(), w->mshflexEntry->col()}),
                      (std::pair {2, int(ColDept)}));
            go(2, ColDept);
            enter(QStringLiteral("MD"));
            go(2, ColItem);
            enter(QStringLiteral("D001"));
            EXPECT_EQ(at(2, ColDescription), QStringLiteral("REYES, JOSE"));
            // The doctor's code brings a name but a price of 0, and the line is kept all the same.
            // That is why the price column is open on this row and the cursor stops there after
            // the quantity.
            EXPECT_EQ(at(2, ColUnitPrice), QStringLiteral("0"));
            EXPECT_FALSE(w->ExcemptCol(ColUnitPrice)) << "a doctor's fee is typed";
            quantity(2, "1");
            EXPECT_EQ(w->mshflexEntry->col(), ColUnitPrice);
            // Up is ignored in the unit price column, so the row stays 2. The same key pressed in
            // the quantity column of row 5 further down does move up, to row 4.
            key(Qt::Key_Up); // the unit price column holds the box
            EXPECT_EQ(w->mshflexEntry->row(), 2);
            enter(QStringLiteral("500"));
            // The amount follows from the typed fee: quantity 1 times 500. The line is then
            // complete, and the cursor goes on to row 3.
            EXPECT_EQ(at(2, ColAmount), QStringLiteral("500"));
            EXPECT_EQ((std::pair {w->mshflexEntry->row(), w->mshflexEntry->col()}),
                      (std::pair {3, int(ColDept)}));
            examLine(3, "LB", "LB105");
            // Queued ahead of the line because the question comes up while the X-ray exam is being
            // entered. The laboratory and CT lines around it need no answer.
            boxes.answer(vbNo); // no portable machine
            examLine(4, "XR", "XR201");
            examLine(5, "CT", "CT401");
            // With a limit of 5 the grid stops at the heading plus five lines, 6 rows, and no
            // blank line is added after the fifth. A limit of 0 means no limit, so the blank sixth
            // line appears and there are 7 rows.
            EXPECT_EQ(w->mshflexEntry->rows(), maxItems == 5 ? 6 : 7);
            go(5, ColQty);
            key(Qt::Key_Up);
            EXPECT_EQ(w->mshflexEntry->row(), 4);
        });
    }
}

// Compares the two ways of removing a line, F3 in the entry box and button 4, and then the
// clearing of the grid by button 1. F3 acts without a question and leaves the line numbers alone;
// button 4 asks first and renumbers. The steps build on each other, so the row counts hold in this
// order alone.
TEST_F(ClinicalWindow, DeleteIgnoreAndFThree)
{
    run([this] {
        boxes.answer(vbOK);
        w->Command1_Click(4);
        EXPECT_EQ(boxes.texts(),
                  QStringList {"Row can not be deleted because there are no entries yet."});
        examLine(1, "LB", "LB101");
        examLine(2, "LB", "LB105");
        examLine(3, "CT", "CT401");
        // The heading, three filled lines and the blank line that follows the last complete one
        // make 5 rows.
        ASSERT_EQ(w->mshflexEntry->rows(), 5);
        go(4, ColDept);
        QTest::keyClick(w->txtEntry, Qt::Key_F3); // the empty last row
        EXPECT_EQ(w->mshflexEntry->rows(), 4);
        go(2, ColQty); // leaving the complete last row adds one again
        QTest::keyClick(w->txtEntry, Qt::Key_F3);
        // Leaving row 3 had brought the count back to 5, and removing row 2 makes it 4 again.
        // CT401 moves up from row 3 to row 2 and brings its old number with it.
        ASSERT_EQ(w->mshflexEntry->rows(), 4);
        EXPECT_EQ(at(2, ColItem), QStringLiteral("CT401"));
        EXPECT_EQ(at(2, ColNumber), QStringLiteral(" 3")) << "F3 renumbers nothing";
        // The counter equals the grid rows less the heading: 4 rows give 3 here, and 3 rows give 2
        // after the button's deletion below.
        EXPECT_EQ(w->rowCounter(), 3);
        go(1, ColQty);
        // Row 1 is emptied in place by F3 instead of being taken out, so the lines below it do not
        // move up.
        QTest::keyClick(w->txtEntry, Qt::Key_F3);
        for (int c = 0; c < 17; ++c)
            EXPECT_EQ(at(1, c), QString()) << c;
        EXPECT_EQ(w->rowCounter(), 3) << "emptying row 1 leaves the counter";

        // This script takes over the message boxes from the fixture's own one, so its texts begin
        // empty and hold just the two questions of the button.
        widgets::MsgBoxScript shown;
        shown.answer(vbNo).answer(vbYes);
        go(2, ColQty);
        w->Command1_Click(4);
        EXPECT_EQ(at(2, ColItem), QStringLiteral("CT401")) << "No keeps the row";
        w->Command1_Click(4);
        EXPECT_EQ(shown.texts(),
                  (QStringList {"Are you sure to delete this item?",
                                "Are you sure to delete this item?"}));
        EXPECT_EQ(shown.shown()[0].title, QStringLiteral("Confirmation"));
        ASSERT_EQ(w->mshflexEntry->rows(), 3);
        // The button renumbers the remaining rows from 1, the emptied first row included, and
        // writes the numbers without the leading blank that a newly entered line gets.
        EXPECT_EQ(at(1, ColNumber) + u'|' + at(2, ColNumber), QStringLiteral("1|2"));
        EXPECT_EQ(w->rowCounter(), 2);

        examLine(1, "LB", "LB101");
        examLine(2, "LB", "LB105");
        w->Command1_Click(1);
        // Button 1 leaves the heading and one blank, unnumbered line, with the cursor at the
        // department, ready for a new entry.
        EXPECT_EQ(w->mshflexEntry->rows(), 2);
        EXPECT_EQ(at(1, ColNumber), QString());
        EXPECT_EQ(w->mshflexEntry->col(), ColDept);
    });
}

// Takes a pharmacy line through its refusals in the order of entry: department, item, quantity,
// and last a change of department under a filled line. Row 1 holds a good item throughout the
// refusals on row 2, because the duplicate check needs something to collide with.
TEST_F(ClinicalWindow, DepartmentAndStockRoadsRefuseWithTheirTexts)
{
    fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                   {{"ItemID", "20009"}, {"DrugName", "OLD STOCK"}, {"Status", 1}});
    // The inactive item is given a stock of 5, so its refusal can come from its status and not
    // from an empty shelf. The next item is the reverse: active, with nothing on hand.
    ward.item("PHA", "20009", {}, {{"OnHand", 5}});
    fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                   {{"ItemID", "20010"}, {"DrugName", "EMPTY SHELF"}, {"Status", 0}});
    ward.item("PHA", "20010", {}, {{"OnHand", 0}});
    unpricedItem("20011", "NO PRICE", 5);
    // Even with this switch at 1, item 20010 with nothing on hand is refused below.
    settings({{"AllowZeroOnHand", 1}}, {}, {});
    run([this] {
        boxes.answer(vbOK);
        go(1, ColDept);
        enter(QStringLiteral("ZZ"));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("Department code does not exist! Please "
                                 "refer to the list of department codes."));
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification!"));
        // The unknown code is not kept in the cell, so the line still has no department when PH is
        // typed next.
        EXPECT_EQ(at(1, ColDept), QString());

        go(1, ColDept);
        enter(QStringLiteral("PH"));
        go(1, ColItem);
        enter(QStringLiteral("20001"));
        EXPECT_EQ((QStringList {at(1, ColItem), at(1, ColDescription), at(1, ColQty),
                                at(1, ColUnitPrice), at(1, ColAmount), at(1, ColLocation)}),
                  (QStringList {"20001", "OXYTOCIN", "1", "150", "150", "PHA"}));

        struct Case
        {
            const char *typed, *text;
            int icon;
        };
        const Case refusals[] = {
            {"99999", "Code does not exist!", widgets::vbInformation},
            {"OXY", "Code does not exist.", widgets::vbInformation}, // the list, nothing picked
            {"20009", "Record is inactive. Please check build file of items.",
             widgets::vbExclamation},
            {"20001", "Can't charge the same Medicine/Supply!", widgets::vbInformation},
            {"20010",
             "EMPTY SHELF has no stocks left. The system can't process the specified "
             "item.",
             widgets::vbCritical},
            // Named as missing, not as a zero amount: the item has no selling price.
            {"20011",
             "The unit price of this item is missing. \r\nPlease contact EDP for further "
             "assistance.",
             widgets::vbInformation},
        };
        // The department is typed once for the whole loop; each case then goes back to the item
        // cell alone.
        go(2, ColDept);
        enter(QStringLiteral("PH"));
        for (const Case &c : refusals) {
            // A new script for each case makes the expected count of 1 apply to that case, and so
            // also shows that a refusal stops at its first message.
            widgets::MsgBoxScript shown;
            shown.answer(vbOK);
            if (QLatin1String(c.typed) == u"OXY")
                noPick(); // the drug list of the name, closed without a pick
            go(2, ColItem);
            enter(QLatin1String(c.typed));
            ASSERT_EQ(shown.shown().size(), 1) << c.typed;
            EXPECT_EQ(shown.shown()[0].text, QLatin1String(c.text));
            EXPECT_EQ(shown.shown()[0].title, QStringLiteral("Notification"));
            // The mask keeps the icon bits of the style and drops the button bits, so the case
            // table can name the icon alone.
            EXPECT_EQ(shown.shown()[0].style & 0xF0, c.icon) << c.typed;
            EXPECT_EQ(at(2, ColItem), QString()) << "nothing written: " << c.typed;
            EXPECT_EQ(at(2, ColDescription), QString()) << c.typed;
        }

        widgets::MsgBoxScript stock;
        stock.answer(vbOK);
        // Two pieces are left in stock, so 3 is refused. Unlike the laboratory limit, which puts
        // the old quantity back, this refusal empties the cell and keeps the cursor in it.
        quantity(1, "3");
        EXPECT_EQ(stock.texts(),
                  QStringList {"Stock is not enough for the quantity entered. Remaining stock "
                               "is: 2"});
        EXPECT_EQ(at(1, ColQty), QString());
        EXPECT_EQ(w->mshflexEntry->col(), ColQty);

        // A department changed under an item asks first.
        widgets::MsgBoxScript question;
        // The first answer, No, must restore PH over the typed LB. The second, Yes, lets LB in and
        // clears item, location and price, since they belonged to the pharmacy line.
        question.answer(vbNo).answer(vbYes);
        go(1, ColDept);
        enter(QStringLiteral("LB"));
        EXPECT_EQ(at(1, ColDept), QStringLiteral("PH"));
        go(1, ColDept);
        enter(QStringLiteral("LB"));
        EXPECT_EQ(question.texts(),
                  (QStringList {"This will remove OXYTOCIN.\r\n\r\nAre you sure you want to "
                                "continue?",
                                "This will remove OXYTOCIN.\r\n\r\nAre you sure you want to "
                                "continue?"}));
        EXPECT_EQ(question.shown()[0].title, QStringLiteral("Confirmation"));
        EXPECT_EQ(at(1, ColDept), QStringLiteral("LB"));
        EXPECT_EQ(at(1, ColItem) + at(1, ColLocation) + at(1, ColUnitPrice), QString());
    });
}

// Without a location for the pharmacy there is no stock record to go by, so the item, its status
// and its price come from the item master. The outcomes are those of the stocked pharmacy, but the
// location column stays empty.
TEST_F(ClinicalWindow, PharmacyWithoutALocationLooksItemsUpByCode)
{
    fixture.connection().execute(QStringLiteral(
        "UPDATE BUILD_FILE..tbCoRevenueCode SET LocationID = '' WHERE RevenueID = 'PH'"));
    fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                   {{"ItemID", "20009"}, {"DrugName", "OLD STOCK"}, {"Status", 1}});
    unpricedItem("20011", "NO PRICE");
    run([this] {
        struct Case
        {
            const char *code, *text;
        };
        // The wording depends on the road taken: the unknown code 99999 is answered here with a
        // period at the end, and with an exclamation mark where the pharmacy has a location.
        for (const Case &c : {Case {"20011",
                                    "The unit price of this item is missing. \r\nPlease "
                                    "contact EDP for further assistance."},
                              Case {"99999", "Code does not exist."},
                              Case {"20009",
                                    "Record is inactive. Please check build file of "
                                    "items."}}) {
            widgets::MsgBoxScript shown;
            shown.answer(vbOK);
            go(1, ColDept);
            enter(QStringLiteral("PH"));
            go(1, ColItem);
            enter(QLatin1String(c.code)); // no service of that code: no list opens
            EXPECT_EQ(shown.texts(), QStringList {QLatin1String(c.text)});
            EXPECT_EQ(at(1, ColItem), QString());
        }
        go(1, ColItem);
        // The remark has to be queued before the code is entered, because it is asked for while
        // the item is being accepted.
        remarks(QStringLiteral("BEDSIDE"));
        enter(QStringLiteral("20001"));
        EXPECT_EQ((QStringList {at(1, ColItem), at(1, ColDescription), at(1, ColUnitPrice),
                                at(1, ColLocation), at(1, ColRemark)}),
                  (QStringList {"20001", "OXYTOCIN", "150", "", "BEDSIDE"}))
            << "the master file's price, no location";
    });
}

// Follows one exam price from the rate table to the line: the plain rate, the rate with the
// portable machine, the portable charge alone, and no price at all.
TEST_F(ClinicalWindow, ExamRoadsPriceByRateLetterWithPortableAndPriceTest)
{
    run([this] {
        examLine(1, "LB", "LB101", QStringLiteral("FASTING"));
        EXPECT_EQ(
            (QStringList {at(1, ColItem), at(1, ColDescription), at(1, ColQty), at(1, ColUnitPrice),
                          at(1, ColAmount), at(1, ColSpecimen), at(1, ColRemark)}),
            (QStringList {"LB101", "COMPLETE BLOOD COUNT", "1", "100", "100", "01", "FASTING"}));
        widgets::MsgBoxScript shown;
        shown.answer(vbOK);
        go(2, ColDept);
        enter(QStringLiteral("LB"));
        go(2, ColItem);
        enter(QStringLiteral("LB101"));
        EXPECT_EQ(shown.texts(), QStringList {"Can't charge the same exam!"});
        EXPECT_EQ(at(2, ColItem), QString());

        // The script already holds the box of the refused duplicate, so the portable question is
        // the second entry, index 1.
        shown.answer(vbYes);
        examLine(2, "XR", "XR201");
        ASSERT_EQ(shown.shown().size(), 2);
        EXPECT_EQ(shown.shown()[1].text, QStringLiteral("Use Portable Machine?"));
        EXPECT_EQ(shown.shown()[1].style & 0xF0, widgets::vbInformation);
        // The portable machine adds 100: XR201 costs 500 when the question is answered No, as
        // other tests here show, and 600 with Yes. XR202 has no rate of its own, so 0 plus 100
        // still makes a valid price.
        EXPECT_EQ(at(2, ColUnitPrice), QStringLiteral("600"));
        shown.answer(vbYes);
        examLine(3, "XR", "XR202");
        EXPECT_EQ(at(3, ColUnitPrice), QStringLiteral("100")) << "no rate, portable only";

        widgets::MsgBoxScript zero;
        // No to the portable machine leaves XR203 with a price of 0, and the OK closes the refusal
        // that follows. This differs from an accepted price of 0 on a doctor's line, where the fee
        // is typed.
        zero.answer(vbNo).answer(vbOK);
        examLine(4, "XR", "XR203"); // no rate and no portable machine
        EXPECT_EQ(at(4, ColItem), QString());
        EXPECT_EQ(at(4, ColNumber), QString()) << "the refusal empties the whole row";
        examLine(4, "CT", "CT401");
        EXPECT_EQ(at(4, ColNumber), QStringLiteral(" 4")) << "filled again, it is numbered again";
        go(5, ColDept);
        enter(QStringLiteral("LB"));
        go(5, ColItem);
        remarks();
        zero.answer(vbOK);
        // The rate is removed while the window is open and row 5 waits for its code, so the
        // refusal shows that the rate is read when the code is entered. A NULL rate counts as a
        // zero amount.
        fixture.connection().execute(QStringLiteral(
            "UPDATE BUILD_FILE..tbCoLabExam SET RateA = NULL WHERE LabExamID = 'LB105'"));
        enter(QStringLiteral("LB105"));
        // The three boxes are the portable question for XR203, its refusal, and the refusal of
        // LB105. The loop therefore looks at entries 1 and 2 and passes over the question.
        ASSERT_EQ(zero.shown().size(), 3);
        for (int i : {1, 2}) {
            EXPECT_EQ(zero.shown()[i].text,
                      QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! "
                                     "\r\nPlease contact EDP for further assistance."));
            EXPECT_EQ(zero.shown()[i].style & 0xF0, widgets::vbCritical);
        }
        for (int c = 0; c < 17; ++c)
            EXPECT_EQ(at(5, c), QString()) << c;
        // The department went with the rest of the row, so entry has to start again from there.
        EXPECT_EQ(w->mshflexEntry->col(), ColDept);
    });
}

// Each case opens the window anew for one patient, site and set of switches, and reads the rate
// chosen from the resulting unit price.
TEST_F(ClinicalWindow, RateLetterByPatientSiteAndSetting)
{
    struct Case
    {
        const char *idNum, *site;
        QVariantMap switches;
        const char *dept, *code;
        const char *price;
    };
    // The prices tell the rates apart. LB101 costs 100 without a switch and 120 with the rate
    // switch at C, yet the same switch gives 110 at the other site, so the site goes before the
    // setting there. CT401 costs 4030 by accommodation, whether a switch or the site asks for it,
    // and OX001 costs 310 at B instead of its usual 300.
    const Case cases[] = {
        {.idNum = "A001",
         .site = "TOVA",
         .switches = {},
         .dept = "LB",
         .code = "LB101",
         .price = "100"},
        {.idNum = "A001",
         .site = "TOVA",
         .switches = {{"DRClinicalAssessmentRate", "C"}},
         .dept = "LB",
         .code = "LB101",
         .price = "120"},
        {.idNum = "A001",
         .site = "TOVA",
         .switches = {{"DRClinicalAssessmentRateByAccomodation", "1"}},
         .dept = "CT",
         .code = "CT401",
         .price = "4030"},
        {.idNum = "A001",
         .site = "FELAN",
         .switches = {{"DRClinicalAssessmentRate", "C"}},
         .dept = "LB",
         .code = "LB101",
         .price = "110"},
        {.idNum = "A001",
         .site = "FELAN",
         .switches = {},
         .dept = "CT",
         .code = "CT401",
         .price = "4030"},
        {.idNum = "V001B",
         .site = "WIRAN",
         .switches = {},
         .dept = "LB",
         .code = "LB101",
         .price = "160"},
        {.idNum = "V001B",
         .site = "TOVA",
         .switches = {},
         .dept = "CT",
         .code = "CT401",
         .price = "4000"},
        {.idNum = "A001",
         .site = "TOVA",
         .switches = {{"DRClinicalAssessmentRate", "B"}},
         .dept = "OX",
         .code = "OX001",
         .price = "310"},
    };
    for (const Case &c : cases) {
        // The switches go in before run, so each case's window opens with its own set.
        settings({{"clientname", c.site}}, {}, c.switches);
        run(
            [this, &c] {
                go(1, ColDept);
                enter(QLatin1String(c.dept));
                go(1, ColItem);
                remarks(); // kind 21 first: the oxygen item is found there, the rest go on
                           // to their catalogue without an empty list of services
                enter(QLatin1String(c.code));
                EXPECT_EQ(at(1, ColUnitPrice), QLatin1String(c.price))
                    << c.idNum << " " << c.site << " " << c.code;
            },
            setupFor(QLatin1String(c.idNum)));
    }
    EXPECT_EQ(modal.pending(), 0);
}

// Laboratory lines have an upper limit of 3, while X-ray lines are tested just for being above
// zero, hence the two different texts for 0. Fractions are refused on both.
TEST_F(ClinicalWindow, QuantityLimitsWholeNumbersAndStat)
{
    settings({{"isstat", 1}, {"CashStatRate", 30}}, {}, {});
    run([this] {
        examLine(1, "LB", "LB101");
        for (const auto &[typed, text] :
             {std::pair {"4", "Quantity should be > 0 and <=  3!"},
              std::pair {"0", "Quantity should be > 0 and <=  3!"},
              std::pair {"1.5", "You are only allowed to enter whole number for quantity."}}) {
            widgets::MsgBoxScript shown;
            shown.answer(vbOK);
            quantity(1, typed);
            // One box and no more: the Stat question is not reached until the quantity itself has
            // been accepted.
            ASSERT_EQ(shown.shown().size(), 1) << typed;
            EXPECT_EQ(shown.shown()[0].text, QLatin1String(text));
            // The next keys go to the quantity again, over the quantity the line holds.
            EXPECT_TRUE(w->txtEntry->isVisible());
            EXPECT_EQ(w->focusWidget(), w->txtEntry);
            EXPECT_EQ(w->mshflexEntry->col(), ColQty);
            EXPECT_EQ(w->txtEntry->text(), QStringLiteral("1"));
            EXPECT_EQ(at(1, ColQty), QStringLiteral("1"));
        }
        // Two exams at 100 make 200, and the 30 percent surcharge makes 260. The surcharge goes
        // into the amount and the unit price stays 100, so answering No on the same line
        // afterwards gives back the plain 200.
        for (const auto &[answer, amount] : {std::pair {vbYes, "260"}, std::pair {vbNo, "200"}}) {
            widgets::MsgBoxScript stat;
            stat.answer(answer);
            quantity(1, "2");
            EXPECT_EQ(stat.texts(), QStringList {"Is it Stat/Holiday?"});
            EXPECT_EQ(at(1, ColAmount), QLatin1String(amount));
            EXPECT_EQ(at(1, ColUnitPrice), QStringLiteral("100"));
        }
        boxes.answer(vbNo);
        examLine(2, "XR", "XR201");
        for (const auto &typed : {"0", "1.5"}) {
            widgets::MsgBoxScript shown;
            shown.answer(vbOK);
            quantity(2, typed);
            // value(0) gives an empty string when no box was shown, so a missing message fails the
            // comparison instead of reading past the end of the list.
            EXPECT_EQ(shown.texts().value(0),
                      QLatin1String(QLatin1String(typed) == u"0"
                                        ? "Quantity should be greater than zero(0)!"
                                        : "You are only allowed to enter whole number for "
                                          "quantity."));
        }
    });
}

// A changed unit price takes the Stat surcharge by the line's own answer, not by the last answer
// given on any line.
TEST_F(ClinicalWindow, AChangedUnitPriceFollowsItsOwnLinesStatAnswer)
{
    settings({{"isstat", 1}, {"CashStatRate", 30}, {"isAllowEditAmount", 1}}, {}, {});
    run([this] {
        examLine(1, "LB", "LB101");
        boxes.answer(vbNo); // no portable machine
        examLine(2, "XR", "XR201");
        struct Step
        {
            const char *name;
            int row, col;
            const char *typed;
            QList<int> answers;
            const char *amount;
        };
        // The order matters: each price change comes right after the opposite answer on the other
        // line. Row 1 at 120 is 2 x 120 x 1.3 = 312 although No was given last, and row 2 at 600
        // stays 600 although Yes was. Answering Yes again on row 1 still gives 312, so the
        // surcharge is worked out afresh and not piled on the old amount.
        const Step steps[] = {
            {"Stat on 2 at 100", 1, ColQty, "2", {vbYes}, "260"},
            {"not Stat on the other line", 2, ColQty, "1", {vbNo}, "500"},
            {"the Stat line's new price keeps its surcharge", 1, ColUnitPrice, "120", {}, "312"},
            {"Stat answered again on the first line", 1, ColQty, "2", {vbYes}, "312"},
            {"the other line's new price takes none", 2, ColUnitPrice, "600", {}, "600"},
        };
        for (const Step &step : steps) {
            SCOPED_TRACE(step.name);
            widgets::MsgBoxScript shown;
            for (int answer : step.answers)
                shown.answer(answer);
            go(step.row, step.col);
            enter(QLatin1String(step.typed));
            // Makes sure the Stat question really came up in the steps that queue an answer;
            // without this an unused answer would go unnoticed.
            EXPECT_EQ(shown.pending(), 0);
            EXPECT_EQ(at(step.row, ColAmount), QLatin1String(step.amount));
        }
    });
}

// A unit price of 0 is refused as a price; the quantity's message was shown for it.
TEST_F(ClinicalWindow, AUnitPriceOfZeroIsRefusedAsAPrice)
{
    settings({{"isAllowEditAmount", 1}}, {}, {});
    run([this] {
        examLine(1, "LB", "LB101");
        widgets::MsgBoxScript shown;
        shown.answer(vbOK);
        go(1, ColUnitPrice);
        enter(QStringLiteral("0"));
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.shown()[0].text,
                  QStringLiteral("Unit price should be greater than zero(0)!"));
        EXPECT_EQ(shown.shown()[0].title, QStringLiteral("Notification"));
        // The refused price leaves the line as it was, with its price of 100 and the amount for
        // one exam.
        EXPECT_EQ((QStringList {at(1, ColUnitPrice), at(1, ColAmount)}),
                  (QStringList {"100", "100"}));
        EXPECT_EQ(w->mshflexEntry->col(), ColUnitPrice) << "the box stays on the price";
    });
}

// An oxygen quantity comes either from a pressure reading in a second dialog or from the typed
// text, depending on the answer to the first question. Both roads and the change between them on
// one line are tested.
TEST_F(ClinicalWindow, OxygenByPsiReadingOrTypedQuantity)
{
    settings({{"isstat", 1}, {"CashStatRate", 30}, {"isAllowEditAmount", 1}}, {}, {});
    // Queues the handling of the next dialog, so it has to be called before the quantity is
    // entered. It fills the selected row with a start of 1000 and an end of 1000 less the
    // consumption, and puts the consumption into the application's shared field before closing the
    // dialog.
    const auto reading = [this](int consumed) {
        modal.then([consumed](QDialog *dialog) {
            auto *psi = qobject_cast<charges::frmPSIReading *>(dialog);
            ASSERT_NE(psi, nullptr) << "expected the PSI reading";
            psi->Grid->setTextMatrix(psi->SelectedRow, ColInitialPSI, QStringLiteral("1000"));
            psi->Grid->setTextMatrix(psi->SelectedRow, ColLastPSI,
                                     QString::number(1000 - consumed));
            psi->Grid->setTextMatrix(psi->SelectedRow, ColTank, QStringLiteral("7"));
            core::app().PSIConsumedQty = std::int16_t(consumed);
            psi->unload();
        });
    };
    struct Case
    {
        int consumed;
        const char *quantity, *amount;
    };
    // At a price of 300 the charge is per 100 consumed: 250 gives 2.5 x 300 = 750. A consumption
    // of 60 would come to 180 but is charged the full 300, and so is 0, which also leaves the
    // quantity blank.
    for (const Case &c :
         {Case {0, "", "300"}, Case {60, " 60", "300"}, Case {250, " 250", "750"}}) {
        run([&, this] {
            go(1, ColDept);
            enter(QStringLiteral("OX"));
            go(1, ColItem);
            remarks();
            enter(QStringLiteral("OX001"));
            widgets::MsgBoxScript shown;
            // The answers are used in the order asked: the oxygen question first, then Stat once
            // the reading is done.
            shown.answer(vbYes).answer(vbNo);
            reading(c.consumed);
            quantity(1, "5"); // the typed text is not used
            EXPECT_EQ(shown.texts(),
                      (QStringList {"Is this a PSI Oxygen?", "Is it Stat/Holiday?"}));
            EXPECT_EQ(at(1, ColQty), QLatin1String(c.quantity));
            EXPECT_EQ(at(1, ColAmount), QLatin1String(c.amount)) << c.consumed;
            EXPECT_EQ(at(1, ColOxygenMark), QStringLiteral("1"));
        });
    }
    run([&, this] {
        go(1, ColDept);
        enter(QStringLiteral("OX"));
        go(1, ColItem);
        remarks();
        enter(QStringLiteral("OX001"));
        boxes.answer(vbYes).answer(vbYes);
        reading(250);
        quantity(1, "");
        // The surcharge is 30 percent of the unit price and not of the amount: 750 + 90 = 840,
        // where a surcharge on the whole would give 975.
        EXPECT_EQ(at(1, ColAmount), QStringLiteral("840")) << "the PSI amount plus one surcharge";
        go(1, ColUnitPrice);
        enter(QStringLiteral("999"));
        // The setting that lets prices be edited does not reach a line charged by reading, so the
        // typed 999 is dropped.
        EXPECT_EQ(at(1, ColUnitPrice), QStringLiteral("300")) << "an oxygen row keeps its price";

        // The typed road tests its quantity.
        widgets::MsgBoxScript typed;
        typed.answer(vbNo).answer(vbOK);
        quantity(1, "1/2");
        EXPECT_EQ(typed.texts(),
                  (QStringList {"Is this a PSI Oxygen?",
                                "You are only allowed to enter whole number for quantity."}));
        EXPECT_EQ(at(1, ColQty), QStringLiteral(" 250"));
        // The mark is already changed to 0 by the answer No, before the typed text is tested. The
        // refused text thus leaves the old reading of 250 as the quantity, on a line no longer
        // marked for a reading.
        EXPECT_EQ(at(1, ColOxygenMark), QStringLiteral("0"));

        // Another row's price is typed whatever the oxygen row holds.
        examLine(2, "LB", "LB101");
        // A single answer is enough here, as a laboratory line is asked about Stat but not about
        // oxygen. With No the new price gives a plain 2 x 150 = 300.
        typed.answer(vbNo);
        quantity(2, "2");
        go(2, ColUnitPrice);
        enter(QStringLiteral("150"));
        EXPECT_EQ(at(2, ColAmount), QStringLiteral("300"));
    });
}

} // namespace
} // namespace clinicaltest
