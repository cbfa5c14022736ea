// The walk-in assessment window driven offscreen: opened through the main window's entry, lines
// entered by department and item, the save under a charge-slip number on the account "CASH" with
// its slip, the list's reprint and revoke.
#include "assessment/frmAssessmentEntry.h"
#include "assessment_fixture.h"
#include "core/frmReportViewer.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/report_test_support.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "shell/mdiDRMenu.h"
#include "shell/shell_hooks.h"
#include "support/build_paths.h"
#include "support/report_values.h"
#include "support/waiting.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace charges;
using widgets::vbNo;
using widgets::vbOK;
using widgets::vbYes;

// Drives the entry window as a user would: it opens it from the main window's menu, types into the
// line grid, clicks the buttons and checks the cells, the message boxes and the stored rows. The
// data is seeded before open(), which sets w, so open() comes before any step on the window. Boxes
// and dialogs are modal, so their answers are queued before the action that raises them. Tests
// that print also set the program folder and the area where viewers open, and put both back at the
// end.
class WalkIn : public assessmenttest::AssessmentTest<assessment::frmAssessmentEntry>
{
protected:
    void SetUp() override
    {
        AssessmentTest::SetUp();
        core::AppState &state = core::app();
        state.StationDescription = QStringLiteral("DELIVERY ROOM");
        state.User.EmployeeCode = QStringLiteral("N100");
        // The order runs 1, 2, 3 for PH, LB, MD. The labels follow it from index 0, so index 1
        // shows LB and index 3 stays blank.
        int order = 0;
        for (const auto &[code, name] :
             {std::pair {"PH", "PHARMACY"}, std::pair {"LB", "LABORATORY"},
              std::pair {"MD", "PROFESSIONAL FEES"}})
            fixture.insert(QStringLiteral("STATION..tbNurseChargingDepartment"),
                           {{"StationID", "DR"},
                            {"RevenueID", code},
                            {"ItemName", name},
                            {"SortOrder", ++order}});
        revenues({"LB"});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "MD"}, {"DRCR", "P"}, {"LocationID", ""}});
        // The code AR-PH ends up in the last column of a drug line.
        fixture.insert(
            QStringLiteral("BUILD_FILE..tbCoRevenueARCode"),
            {{"RevenueID", "PH"}, {"ModuleID", "ERM"}, {"Kind", "1"}, {"ARCode", "AR-PH"}});
        stockDrugs(20);
        QVariantMap test {{"OtherSectionID", "LB"},
                          {"OtherRevenueID", "LB101"},
                          {"Description", "COMPLETE BLOOD COUNT"},
                          {"SectionID", ""}};
        // Gives the test eight rates, RateA 350 up to RateH 700 in steps of 50. As they all
        // differ, a price taken from the wrong class shows at once; a walk-in gets 350.
        for (int i = 0; i < 8; ++i)
            test.insert(QStringLiteral("Rate") + QChar(u'A' + i), 350 + 50 * i);
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"), test);
        ward.doctor(QStringLiteral("D1"), QStringLiteral("SANTOS"), QStringLiteral("MARIA"));
        // The first walk-in save then draws C41D and leaves the charge-slip counter at 42.
        counter(41, 7);
        fixture.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"),
                       {{"HospitalID", 1}, {"IsShowAmount", 1}, {"isAllowEditAmount", 1}});
        // Gives N100, the user signed in above, the right the menu entry asks for. Without it
        // open() would stop at a refusal box.
        fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                       {{"EmployeeID", "N100"}, {"EmployeeRights", "|9"}});
        rightsHolders();
        connectComponents();
    }

    // The main window stays while the test runs: closing it unloads its children.
    assessment::frmAssessmentEntry &open()
    {
        // Created at the first open() and kept, so a second open() in the same test goes through
        // the same main window.
        if (!menu)
            menu = std::make_unique<shell::mdiDRMenu>();
        menu->mnuAssessment_Click();
        w = &widgets::instance<assessment::frmAssessmentEntry>();
        return *w;
    }
    // Queues what to do with the next dialog, so it has to be called before the click that opens
    // it. The user is set before the dialog is unloaded, so it is in place when the dialog closes;
    // an empty one stands for a validation that was given up.
    void validateAs(const QString &user)
    {
        modal.then([user](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr) << "expected the user validation";
            core::app().ValidatedUserID = user;
            validation->unload();
        });
    }

    std::unique_ptr<shell::mdiDRMenu> menu;
};

TEST_F(WalkIn, TheMenuEntryNeedsRightNineThenOpensTheWindow)
{
    core::app().User.EmployeeCode = QStringLiteral("N102");
    boxes.answer(vbOK);
    open();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Sorry, you don't have access right for Assessment Entry."));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    // The instance exists even after a refusal, so w can be asked; what counts is that the window
    // was not loaded.
    EXPECT_FALSE(w->isLoaded());

    // Only the signed-in user changes, so the opening that follows depends on the right alone.
    core::app().User.EmployeeCode = QStringLiteral("N100");
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ASSESSMENT ENTRY"));
    EXPECT_EQ(w->lblDeptCode->text(), QStringLiteral("DR"));
    EXPECT_EQ(w->lblDepartment[1]->text(), QStringLiteral("LB - LABORATORY"));
    EXPECT_EQ(w->lblDepartment[3]->text(), QString());
    EXPECT_EQ(w->mshflexEntry->cols(), 9);
    EXPECT_EQ(at(1, ColNumber), QStringLiteral(" 1"));
    EXPECT_FALSE(w->mshflexList->isEnabled()) << "the list waits for Refresh";
    EXPECT_EQ(w->lblMessage->text(),
              QStringLiteral("Type the Charging Code..(See Department Codes for the list)"));
}

// Enter in the name goes on to the first line's department, where the next keys are typed (they
// once went to the grid and were lost).
TEST_F(WalkIn, EnterInTheNameGoesOnToTheDepartment)
{
    open();
    menu->show();
    // Keyboard focus needs an active window. Without this focusWidget() could be null and the keys
    // below would have nowhere to go.
    QApplication::setActiveWindow(menu.get());
    w->txtName->setFocus();
    QTest::keyClicks(w->txtName, QStringLiteral("reyes"));
    QTest::keyClick(w->txtName, Qt::Key_Return);
    EXPECT_EQ(w->txtName->text(), QStringLiteral("REYES"));
    // Stops the test here if the focus went elsewhere, as the next keys are sent to whichever
    // control has it.
    ASSERT_EQ(QApplication::focusWidget(), w->txtEntry);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ph"));
    EXPECT_EQ(w->txtEntry->text(), QStringLiteral("PH"));
    EXPECT_EQ(w->mshflexEntry->col(), ColDept);
}

// Left by its Exit, with or without a line left unsaved (Yes to the question), the window opens
// again whole: its second opening once wrote the station code through the label of the first,
// gone with the other controls, and the program crashed.
TEST_F(WalkIn, OpensAgainAfterItsExitWithOrWithoutAnUnsavedLine)
{
    for (const bool unsaved : {false, true}) {
        SCOPED_TRACE(unsaved ? "an unsaved line" : "no line");
        open();
        // A new script for each pass, so the count of questions below starts at zero.
        widgets::MsgBoxScript asked;
        if (unsaved) {
            line(1, "LB", "LB101", "1");
            // Queued only for the pass with a line; leaving an empty window must ask nothing.
            asked.answer(vbYes);
        }
        w->Command1[2]->click(); // Exit
        EXPECT_EQ(asked.texts().size(), unsaved ? 1 : 0);
        ASSERT_FALSE(w->isLoaded());
        testsupport::settle(); // the controls left are deleted, as the program's loop deletes them
        open();
        ASSERT_TRUE(w->isLoaded());
        // The label must belong to the controls of this opening, not to those deleted after the
        // first.
        EXPECT_TRUE(w->isAncestorOf(w->lblDeptCode));
        EXPECT_EQ(w->lblDeptCode->text(), QStringLiteral("DR"));
        EXPECT_EQ(w->lblDepartment[0]->text(), QStringLiteral("PH - PHARMACY"));
        EXPECT_EQ(at(1, ColItem), QString()) << "the line left is not kept";
        // Closes the window again, so the second pass also begins with a real opening under the
        // same main window.
        w->unload();
        testsupport::settle();
    }
}

// A refused quantity puts the box back on the quantity, showing the quantity it holds, and the
// next keys correct it there: they once reached the name box, and the walk-in's name was saved
// and printed with them.
TEST_F(WalkIn, AfterARefusedQuantityTheKeysGoBackToTheQuantity)
{
    open();
    menu->show();
    QApplication::setActiveWindow(menu.get());
    w->txtName->setFocus();
    // Types into the control that has the focus, not into a named box. Keys that went astray would
    // then turn up in the wrong field, as they would for a user.
    const auto type = [](const QString &keys) {
        QTest::keyClicks(QApplication::focusWidget(), keys);
    };
    const auto enterKey = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    type(QStringLiteral("juan perez"));
    enterKey();
    type(QStringLiteral("LB"));
    enterKey();
    type(QStringLiteral("LB101"));
    enterKey();
    ASSERT_EQ(w->mshflexEntry->col(), ColQty);
    for (const auto &[typed, refusal] :
         {std::pair {"1.5", "You are only allowed to enter whole number for quantity."},
          std::pair {"0", "Quantity should be greater than Zero!"}}) {
        SCOPED_TRACE(typed);
        widgets::MsgBoxScript shown;
        shown.answer(vbOK);
        // The box already shows 1. If the keys were added to it instead of replacing it, 0 would
        // make 10, a valid quantity, and no refusal would come.
        type(QLatin1String(typed));
        enterKey();
        EXPECT_EQ(shown.texts(), QStringList {QLatin1String(refusal)});
        ASSERT_EQ(QApplication::focusWidget(), w->txtEntry);
        EXPECT_TRUE(w->txtEntry->isVisible());
        EXPECT_EQ(w->mshflexEntry->col(), ColQty);
        EXPECT_EQ(w->txtEntry->text(), QStringLiteral("1")) << "the quantity the line holds";
    }
    type(QStringLiteral("2"));
    enterKey();
    EXPECT_EQ(w->txtName->text(), QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(at(1, ColQty), QStringLiteral("2"));
    // 2 x 350 = 700, so the corrected quantity also reached the amount.
    EXPECT_EQ(at(1, ColAmount), QStringLiteral("700"));
}

TEST_F(WalkIn, EnterRulesPriceEachKindOfLine)
{
    open();
    boxes.answer(vbOK);
    go(1, ColDept);
    // XR is not among the station's three seeded departments, which is enough for it to be
    // refused.
    enter(QStringLiteral("XR"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Department code does not exist!"));
    EXPECT_EQ(w->txtEntry->text(), QString()) << "the box shows the code the line keeps";

    // A department typed with blanks is stored trimmed, so its item is looked up.
    go(1, ColDept);
    enter(QStringLiteral(" PH"));
    EXPECT_EQ(at(1, ColDept), QStringLiteral("PH"));
    go(1, ColItem);
    enter(QStringLiteral("20001"));
    // One Enter on a drug's code fills the whole line: quantity 1, the price, the same value as
    // amount, and in columns 7 and 8 the location and the AR code.
    EXPECT_EQ((QStringList {at(1, ColItem), at(1, ColDescription), at(1, ColQty),
                            at(1, ColUnitPrice), at(1, ColAmount), at(1, 7), at(1, 8)}),
              (QStringList {"20001", "OXYTOCIN", "1", "160.25", "160.25", "PHA", "AR-PH"}));
    // The price found is kept apart from the cell, because it remains the floor when another price
    // is typed.
    EXPECT_EQ(w->LookedUpUnitPrice(1), QStringLiteral("160.25"));
    EXPECT_EQ(at(2, ColNumber), QStringLiteral(" 2")) << "a priced drug line is complete";

    // Other revenue at class "A"; the amount waits for the quantity.
    go(2, ColDept);
    enter(QStringLiteral("LB"));
    go(2, ColItem);
    enter(QStringLiteral("LB101"));
    EXPECT_EQ((QStringList {at(2, ColQty), at(2, ColUnitPrice), at(2, ColAmount)}),
              (QStringList {"1", "350", ""}));
    go(2, ColQty);
    enter(QStringLiteral("2"));
    EXPECT_EQ(at(2, ColAmount), QStringLiteral("700"));

    // The doctor's fee is typed; its floor is 0.
    go(3, ColDept);
    enter(QStringLiteral("MD"));
    go(3, ColItem);
    enter(QStringLiteral("D1"));
    // A doctor's line takes the name from the doctor's record and has no price to look up. With a
    // floor of 0 the 500 typed next is accepted, and the amount follows as 1 x 500.
    EXPECT_EQ((QStringList {at(3, ColDescription), at(3, ColQty), at(3, ColUnitPrice)}),
              (QStringList {"SANTOS, MARIA", "1", "0"}));
    go(3, ColUnitPrice);
    enter(QStringLiteral("500"));
    EXPECT_EQ(at(3, ColAmount), QStringLiteral("500"));

    struct Case
    {
        int row, col;
        const char *typed, *text;
        const char *cellAfter; // the column's cell afterwards
    };
    const Case refusals[] = {
        {.row = 4,
         .col = ColItem,
         .typed = "LB101",
         .text = "Can't charge the same Service !",
         .cellAfter = ""},
        {.row = 2,
         .col = ColQty,
         .typed = "0",
         .text = "Quantity should be greater than Zero!",
         .cellAfter = "2"},
        {.row = 2,
         .col = ColQty,
         .typed = "1.5",
         .text = "You are only allowed to enter whole number for quantity.",
         .cellAfter = "2"},
        {.row = 2,
         .col = ColUnitPrice,
         .typed = "300",
         .text = "Unit Price should be greater >= 350",
         .cellAfter = "350"},
        {.row = 2,
         .col = ColAmount,
         .typed = "0",
         .text = "Amoount should be greater than Zero!",
         .cellAfter = "700"},
        {.row = 2,
         .col = ColAmount,
         .typed = "600",
         .text = "Total Amount should be greater than or equal to QTY * Unit Price!",
         .cellAfter = "700"},
    };
    go(4, ColDept);
    enter(QStringLiteral("LB"));
    for (const Case &c : refusals) {
        // A new script for each case, so exactly one box must come from this entry.
        widgets::MsgBoxScript shown;
        shown.answer(vbOK);
        go(c.row, c.col);
        enter(QLatin1String(c.typed));
        ASSERT_EQ(shown.shown().size(), 1) << c.typed;
        EXPECT_EQ(shown.shown()[0].text, QLatin1String(c.text));
        EXPECT_EQ(at(c.row, c.col), QLatin1String(c.cellAfter)) << c.text;
    }
    // A refused duplicate drug keeps the line's item and description.
    widgets::MsgBoxScript duplicate;
    duplicate.answer(vbOK);
    go(4, ColDept);
    enter(QStringLiteral("PH"));
    go(4, ColItem);
    enter(QStringLiteral("20002"));
    EXPECT_EQ(duplicate.shown().size(), 0);
    go(4, ColItem);
    enter(QStringLiteral("20001"));
    ASSERT_EQ(duplicate.shown().size(), 1);
    EXPECT_EQ(duplicate.shown()[0].text, QStringLiteral("Can't charge the same Medicine/Supply !"));
    EXPECT_EQ(at(4, ColDescription), QStringLiteral("PARACETAMOL"));
}

// A supply whose selling price is Null shows no price and no amount, its quantity says the price
// is missing, and the save refuses the line: it was once stored at 0.
TEST_F(WalkIn, ASupplyWithoutASellingPriceIsNamedAndNeverSavedAtZero)
{
    unpricedItem("20003", "CORD CLAMP", 5);
    open();
    w->txtName->setText(QStringLiteral("DELA CRUZ, ANA"));
    go(1, ColDept);
    enter(QStringLiteral("PH"));
    go(1, ColItem);
    enter(QStringLiteral("20003"));
    // The quantity is filled in as usual, but price and amount stay empty; a 0 there would look
    // like a real price.
    EXPECT_EQ((QStringList {at(1, ColQty), at(1, ColUnitPrice), at(1, ColAmount)}),
              (QStringList {"1", "", ""}));
    widgets::MsgBoxScript shown;
    shown.answer(vbOK);
    go(1, ColQty);
    enter(QStringLiteral("2"));
    ASSERT_EQ(shown.shown().size(), 1);
    assessmenttest::expectMissingPriceNotice(shown.shown()[0]);
    // The refused 2 is put back to 1, the quantity held before, and the amount stays empty.
    EXPECT_EQ((QStringList {at(1, ColQty), at(1, ColAmount)}), (QStringList {"1", ""}));
    EXPECT_EQ(w->mshflexEntry->col(), ColQty);
    // This answers the save's refusal. The script keeps its earlier box, so the new one is the
    // second.
    shown.answer(vbOK);
    w->Command1[0]->click();
    ASSERT_EQ(shown.shown().size(), 2);
    EXPECT_EQ(shown.shown()[1].text,
              QStringLiteral("Row 1 (CORD CLAMP) is not complete. Please complete or delete it "
                             "before saving."));
    EXPECT_TRUE(saved().isEmpty());
}

TEST_F(WalkIn, TheLookedUpPriceMovesWithItsLine)
{
    open();
    // The two lines have different prices, 350 and 13.5, so a floor left behind by the deleted
    // line can be told from the right one.
    line(1, "LB", "LB101", "1");
    line(2, "PH", "20002", "1");
    boxes.answer(vbYes);
    go(1, ColDept);
    w->Command1[4]->click(); // Delete line 1
    EXPECT_EQ(at(1, ColItem), QStringLiteral("20002"));
    EXPECT_EQ(at(1, ColNumber), QStringLiteral("1"));
    EXPECT_EQ(w->LookedUpUnitPrice(1), QStringLiteral("13.5"));
    widgets::MsgBoxScript shown;
    shown.answer(vbOK);
    go(1, ColUnitPrice);
    // 10 is under both prices, so a refusal alone would prove little. The 13.5 named in the text
    // shows that the floor came up with its line.
    enter(QStringLiteral("10"));
    ASSERT_EQ(shown.shown().size(), 1);
    EXPECT_EQ(shown.shown()[0].text, QStringLiteral("Unit Price should be greater >= 13.5"));
}

TEST_F(WalkIn, IgnoreLeavesOneEmptyLineNumberedOne)
{
    open();
    line(1, "LB", "LB101", "1");
    line(2, "PH", "20002", "1");
    w->Command1[1]->click(); // Ignore
    // Two rows are the heading and one empty line.
    ASSERT_EQ(w->mshflexEntry->rows(), 2);
    EXPECT_EQ(at(1, ColNumber), QStringLiteral(" 1"));
    EXPECT_EQ(at(1, ColItem), QString());
    EXPECT_EQ(w->rowCounter(), 1);
    line(1, "LB", "LB101", "1");
    EXPECT_EQ(at(2, ColNumber), QStringLiteral(" 2"));
}

// A save stops at its first objection, so the test mends one at a time: first the name, then the
// missing charges, then the quantity. Boxes add up in the script, which is why last() is read
// after each click.
TEST_F(WalkIn, SaveRefusalsInOrder)
{
    open();
    boxes.answer(vbOK);
    w->Command1[0]->click();
    EXPECT_EQ(boxes.shown().last().text, QStringLiteral("Please enter the patient`s name!"));
    w->txtName->setText(QStringLiteral("DELA CRUZ, ANA"));
    boxes.answer(vbOK);
    w->Command1[0]->click();
    EXPECT_EQ(boxes.shown().last().text,
              QStringLiteral("Can't save a blank charge! Please enter charges first."));
    line(1, "LB", "LB101", "1");
    // Written straight into the cell, past the rules that run on Enter, to reach the save's own
    // check of the quantity.
    w->mshflexEntry->setTextMatrix(1, ColQty, QString());
    boxes.answer(vbOK);
    w->Command1[0]->click();
    EXPECT_EQ(boxes.shown().last().text,
              QStringLiteral("Please enter quantity to request for COMPLETE BLOOD COUNT."));
    EXPECT_TRUE(saved().isEmpty());
}

TEST_F(WalkIn, OneCompleteLineSavesUnderAChargeSlipNumberAndPrintsTheSlip)
{
    open();
    QMdiArea mdi; // the slip's viewer opens here
    sys::setProgramFolder(testsupport::sourceDir());
    widgets::Window::setMdiArea(&mdi);
    w->txtName->setText(QStringLiteral("O'NEIL, ANA"));
    line(1, "LB", "LB101", "2");
    w->Command1[0]->click();
    // 41 gives C41D and 2 x 350 gives 700. Only one row is stored, although completing the line
    // had opened an empty one below it.
    EXPECT_EQ(saved(), (QStringList {"C41D|CASH|CASH|O'NEIL, ANA|LB|LB101|2|700|N100"}));
    EXPECT_EQ(fixture.connection()
                  .open(QStringLiteral("SELECT Chargeslip FROM STATION..tbDRChargeSlip"))
                  .field(0)
                  .toInt(),
              42);
    EXPECT_EQ(w->txtName->text(), QString());
    EXPECT_EQ(w->mshflexEntry->rows(), 2);
    EXPECT_FALSE(w->mshflexList->isEnabled()) << "the walk-in list is not reloaded";
    const QList<core::frmReportViewer *> viewers = testsupport::reportViewers(mdi);
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers[0]->windowTitle(), QStringLiteral("Print Assessment Slip"));
    const report::Report &slip = *viewers[0]->CRViewer1->report();
    EXPECT_EQ(slip.name(), QStringLiteral("Assessment_Slip.RPT"));
    const QStringList values = testsupport::reportTexts(slip);
    ASSERT_EQ(values.size(), 9);
    EXPECT_EQ(values[0], QStringLiteral("C41D"));
    EXPECT_EQ(values[2], QStringLiteral("O'NEIL, ANA"));
    EXPECT_EQ(values.mid(3, 3), (QStringList {"CASH", "CASH", "ER/OPD"}));
    EXPECT_EQ(values[8], QStringLiteral("DELIVERY ROOM"));
    // The viewers are unloaded while the area that holds them still exists; it is a local and goes
    // at the end of the test.
    for (QMdiSubWindow *sub : mdi.subWindowList())
        if (auto *viewer = qobject_cast<widgets::Window *>(sub->widget()))
            viewer->unload();
    w->unload();
    // The area is shared by all windows and points to a local here. Left set, it would point to a
    // destroyed object in the next test.
    widgets::Window::setMdiArea(nullptr);
    sys::setProgramFolder(QString());
}

TEST_F(WalkIn, RevokeAsksAgainNeedsRightTwentyTwoAndReprintTakesRevokedOnes)
{
    // The digit in the number is also the day: C3D is dated March 3. Sorted newest first, the list
    // has C3D in row 1, C2D in row 2 and C1D in row 3.
    for (const auto &[number, status] :
         {std::pair {"C1D", "REVOKED"}, std::pair {"C2D", "Given"}, std::pair {"C3D", ""}})
        fixture.insert(QStringLiteral("STATION..tbDRAssessment"),
                       {{"AssessNum", number},
                        {"IDNum", "CASH"},
                        {"HospNum", "CASH"},
                        {"PatientName", "REYES, ROSA"},
                        {"AssessDate", QDateTime(QDate(2024, 3, number[1] - '0'), QTime(9, 5))},
                        {"RevenueID", "LB"},
                        {"ItemID", "LB101"},
                        {"Amount", 350},
                        {"RecordStatus", status}});
    open();
    w->Command1[3]->click(); // Refresh
    ASSERT_TRUE(w->mshflexList->isEnabled());
    // Reads the status from the table and not from the list, so it shows what was really stored.
    const auto statusOf = [this](const char *number) {
        return fixture.connection()
            .open(QStringLiteral("SELECT RecordStatus FROM STATION..tbDRAssessment WHERE "
                                 "AssessNum = ?"),
                  {QLatin1String(number)})
            .field(0)
            .toString();
    };
    // Newest first: C3D open, C2D given, C1D revoked.
    w->mshflexList->setRow(2);
    boxes.answer(vbOK);
    w->cmdOption_Click(1);
    EXPECT_EQ(boxes.shown().last().text,
              QStringLiteral("Can't Revoke this Assessment! It is already been PROCESSED BY "
                             "the CASHIER.."));
    w->mshflexList->setRow(1);
    // The queue follows the order in which the window asks: a validation given up, Yes to trying
    // again, a validation by N102, who lacks the right, and OK to the refusal.
    validateAs(QString());
    boxes.answer(vbYes);
    validateAs(QStringLiteral("N102"));
    boxes.answer(vbOK);
    w->cmdOption_Click(1);
    // The last two boxes are the question and the refusal, so the question is second from the end.
    EXPECT_EQ(boxes.shown().at(boxes.shown().size() - 2).text,
              QStringLiteral("Selected Assessment(s) were not revoked! \r\nAre you sure you want "
                             "to revoke this assessment?"));
    EXPECT_EQ(boxes.shown().last().text,
              QStringLiteral("Sorry, you don't have access right to revoke this assessment!"));
    EXPECT_EQ(statusOf("C3D"), QString());
    // N101 holds the right, so one validation is enough and no box needs an answer.
    validateAs(QStringLiteral("N101"));
    w->cmdOption_Click(1);
    EXPECT_EQ(statusOf("C3D"), QStringLiteral("REVOKED"));

    QMdiArea mdi;
    sys::setProgramFolder(testsupport::sourceDir());
    widgets::Window::setMdiArea(&mdi);
    w->mshflexList->setRow(3); // C1D, revoked: reprinted without objection
    w->cmdOption_Click(0);
    const QList<core::frmReportViewer *> viewers = testsupport::reportViewers(mdi);
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers[0]->windowTitle(), QStringLiteral("Reprint Assessment Slip"));
    const report::Report &slip = *viewers[0]->CRViewer1->report();
    const QStringList values = testsupport::reportTexts(slip);
    ASSERT_EQ(values.size(), 9);
    // The date and the time on the reprint are those of the stored assessment, March 1 at 9:05,
    // not those of the printing.
    EXPECT_EQ(values.mid(0, 3), (QStringList {"C1D", "03/01/2024", "REYES, ROSA"}));
    EXPECT_EQ(values[6], QStringLiteral("09:05:00 AM"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slip.pdf"));
    // The notice about revoked lines is part of the printed page and not of the report's values,
    // so the slip is rendered and its text read back. The folder and the PDF are removed when dir
    // goes out of scope.
    slip.renderPdf(path);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(u"Nothing is payable: every line of this assessment is revoked."))
        << text.toStdString();
    EXPECT_FALSE(text.contains(u"TOTAL:")) << "no zero total as if it were a slip";
    for (QMdiSubWindow *sub : mdi.subWindowList())
        if (auto *viewer = qobject_cast<widgets::Window *>(sub->widget()))
            viewer->unload();
    w->unload();
    widgets::Window::setMdiArea(nullptr);
    sys::setProgramFolder(QString());
}

TEST_F(WalkIn, NoLineBeyondTheAssessmentLimit)
{
    // The limit is stored before the window opens, and two is the smallest value that still lets
    // one completed line open another.
    fixture.insert(QStringLiteral("STATION..tbNursing_Settings"),
                   {{"SettingID", 1}, {"AssessmentMaxItems", 2}});
    open();
    w->txtName->setText(QStringLiteral("REYES, ROSA"));
    line(1, "LB", "LB101", "1");
    line(2, "PH", "20001", "1");
    // Three rows are the heading and two lines. Without the limit, completing the second line
    // would have opened a third.
    EXPECT_EQ(w->mshflexEntry->rows(), 3) << "two lines, no third";
}

} // namespace
