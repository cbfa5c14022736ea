// The cash assessment window driven offscreen: opened through the workspace's seam, lines
// entered by department and item code, the save (refusals, lines under one number, a failure
// leaving nothing), and the list's revoke.
#include "cash_fixture.h"
#include "support/build_paths.h"
#include "support/report_values.h"

namespace {

using namespace assessmenttest;
using namespace charges;
using widgets::vbNo;
using widgets::vbOK;
using widgets::vbYes;

// Opens the window three times. The same admission keeps its line, another admission gets an empty
// grid; otherwise one admission's charges could be saved to another.
TEST_F(CashAssessment, OpensThroughTheSeamAndNeverCarriesLinesToAnotherAdmission)
{
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("CASH Assessment Entry"));
    EXPECT_EQ(w->txtId->text(), QStringLiteral("A001"));
    EXPECT_EQ(w->lblDeptCode->text(), QStringLiteral("DR"));
    EXPECT_EQ(w->mshflexEntry->cols(), ColStatSurcharge + 1); // its surcharge hidden last
    EXPECT_EQ(at(1, ColNumber), QStringLiteral(" 1"));
    line(1, "PH", "20001", "2");
    EXPECT_EQ(at(1, ColDescription), QStringLiteral("OXYTOCIN"));
    open(); // the same admission again keeps the lines; the departments are not doubled
    EXPECT_EQ(at(1, ColItem), QStringLiteral("20001"));
    // PH and LB; a list filled again without being emptied would show four.
    EXPECT_EQ(w->lvwDepartments->itemCount(), 2);
    // The same name and hospital number under another admission number, so the admission number
    // alone decides.
    open(QStringLiteral("A002"));
    EXPECT_EQ(at(1, ColItem), QString());
}

// Walks one line through the entry checks. A refused department, item or quantity raises one box;
// a refused item leaves its cell empty, while a refused quantity leaves the value that stood
// there.
TEST_F(CashAssessment, EnterRulesPriceALineAndRefuseWithTheirTexts)
{
    open();
    boxes.answer(vbOK);
    go(1, ColDept);
    enter(QStringLiteral("XR"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Department code does not exist! Please "
                             "refer to the list of department codes."));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification!"));
    line(1, "PH", "20001", "2");
    // 2 x 150.25 = 300.5; the grid shows amounts without padding to two decimals, unlike the
    // printed slip.
    EXPECT_EQ((QStringList {at(1, ColItem), at(1, ColQty), at(1, ColUnitPrice), at(1, ColAmount),
                            at(1, ColLocation), at(1, ColPriceBefore)}),
              (QStringList {"20001", "2", "150.25", "300.5", "PHA", "150.25"}));
    EXPECT_EQ(at(2, ColNumber), QStringLiteral(" 2")) << "a complete line adds the next";

    struct Case
    {
        const char *typed, *text;
    };
    const Case refusals[]
        = {{"20001", "Can't charge the same Medicine/Supply!"}, {"99999", "Code does not exist!"}};
    for (const Case &c : refusals) {
        widgets::MsgBoxScript shown;
        shown.answer(vbOK);
        go(2, ColDept);
        enter(QStringLiteral("PH"));
        go(2, ColItem);
        enter(QLatin1String(c.typed));
        ASSERT_EQ(shown.shown().size(), 1) << c.typed;
        EXPECT_EQ(shown.shown()[0].text, QLatin1String(c.text));
        EXPECT_EQ(shown.shown()[0].title, QStringLiteral("Notification"));
        EXPECT_EQ(at(2, ColItem), QString());
    }
    // An empty quantity is refused with the same text as 0, and a fraction has its own. The
    // complete line keeps its 2 throughout.
    for (const auto &[qty, text] :
         {std::pair {"0", "Quantity should be greater than zero(0)!"},
          std::pair {"", "Quantity should be greater than zero(0)!"},
          std::pair {"1.5", "You are only allowed to enter whole number for quantity."}}) {
        widgets::MsgBoxScript shown;
        shown.answer(vbOK);
        go(1, ColQty);
        enter(QLatin1String(qty));
        ASSERT_EQ(shown.shown().size(), 1) << qty;
        EXPECT_EQ(shown.shown()[0].text, QLatin1String(text));
        EXPECT_EQ(at(1, ColQty), QStringLiteral("2"));
    }
}

// Saves two lines through a first validation that fails. The scripts are used in the order they
// occur: Yes, an empty user, Yes to try again, then N101. A plain save needs one Yes and one
// validation.
TEST_F(CashAssessment, SaveWritesEveryLineUnderOneNumberThenResets)
{
    open();
    line(1, "PH", "20001", "2");
    line(2, "PH", "20002", "1");
    boxes.answer(vbYes);
    validateAs(QString()); // refused once: asked again on Yes
    boxes.answer(vbYes);
    validateAs(QStringLiteral("N101"));
    w->Command1[0]->click();
    // Both lines share DR7, drawn once from the counter, and N101 as the user who saved.
    EXPECT_EQ(saved(),
              (QStringList {"DR7|A001|H001|O'NEIL, ANA|PH|20001|2|300.5|N101",
                            "DR7|A001|H001|O'NEIL, ANA|PH|20002|1|3.5|N101"}));
    EXPECT_EQ(assessNum(), 8);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Important Message"));
    // Row 0 is the heading, so two rows are one empty line.
    EXPECT_EQ(w->mshflexEntry->rows(), 2) << "the grid starts again";
    EXPECT_TRUE(w->txtMessage->isHidden());
    // The list is read again after the save, so the new assessment is its first row.
    EXPECT_EQ(w->mshflexList->textMatrix(1, 6), QStringLiteral("DR7"));
}

// Ignore All takes the grid back to one empty line numbered " 1" (the next line is " 2") and
// leaves the list of the assessments entered as it was, usable.
TEST_F(CashAssessment, IgnoreAllLeavesOneLineNumberedOneAndTheList)
{
    open();
    line(1, "PH", "20001", "2");
    boxes.answer(vbYes);
    validateAs(QStringLiteral("N101"));
    w->Command1[0]->click(); // a save fills the list
    ASSERT_TRUE(w->mshflexList->isEnabled());
    line(1, "PH", "20001", "2");
    line(2, "PH", "20002", "1");
    w->Command1[1]->click();
    EXPECT_EQ(w->mshflexEntry->rows(), 2);
    EXPECT_EQ((QStringList {at(1, ColNumber), at(1, ColDept), at(1, ColItem)}),
              (QStringList {" 1", "", ""}));
    EXPECT_TRUE(w->mshflexList->isEnabled());
    EXPECT_EQ(w->mshflexList->textMatrix(1, 6), QStringLiteral("DR7"));
    // Numbering has to start over as well: had the old count gone on, the next line would not be "
    // 2".
    line(1, "PH", "20001", "2");
    EXPECT_EQ(at(2, ColNumber), QStringLiteral(" 2"));
}

// Both refusals come before the validation, so no dialog is scripted. A blank grid is one case;
// the other is a complete line followed by one with just a department, which stops the save of the
// complete line too.
TEST_F(CashAssessment, RefusalsBeforeSaving)
{
    open();
    boxes.answer(vbOK);
    w->Command1[0]->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Can't save a blank charge! Please enter a charge first."));
    line(1, "PH", "20001", "2");
    go(2, ColDept);
    enter(QStringLiteral("PH")); // a line with content, not complete
    widgets::MsgBoxScript shown;
    shown.answer(vbOK);
    w->Command1[0]->click();
    ASSERT_EQ(shown.shown().size(), 1);
    EXPECT_EQ(shown.shown()[0].text,
              QStringLiteral("Row 2 is not complete. Please complete or "
                             "delete it before saving."))
        << "a row without a description is named by its number alone";
    EXPECT_TRUE(saved().isEmpty());
}

// A counter no assessment number can come from (its number past the 20 characters of its
// columns, text, Null, a negative, a value past a whole number) is refused before the questions;
// set so by another workstation while they are open, it is refused again under the write lock.
// Either way nothing is written and the counter keeps what it held.
TEST_F(CashAssessment, ACounterNoNumberCanComeFromIsRefusedBeforeAndDuringTheSave)
{
    const QString fix
        = QStringLiteral(" Nothing was saved. Please notify your IT department to set "
                         "the charge slip counter.");
    const auto unusable = [&](const char *held) {
        return QStringLiteral("The charge slip counter AssessNum holds %1, not a whole number from "
                              "0 up, so no assessment number can be drawn from it.")
                   .arg(QLatin1String(held))
            + fix;
    };
    struct Case
    {
        const char *name;
        QVariant stored;
        QString text;
    };
    // The counter holds the next number itself, as 7 gives DR7. The first value has 19 digits,
    // which still fit a 64-bit integer; with DR in front the number is 21 characters, one over the
    // limit of 20. 1e30 is beyond any 64-bit integer.
    const QList<Case> cases = {
        {"past the column", 1000000000000000000LL,
         QStringLiteral("The next assessment number, DR1000000000000000000, has more than the 20 "
                        "characters an assessment number can have.")
             + fix},
        {"text", QStringLiteral("C0"), unusable("\"C0\"")},
        {"Null", QVariant(), unusable("no value")},
        {"negative", -5, unusable("\"-5\"")},
        {"past the largest whole number", 1e30,
         QStringLiteral("The charge slip counter AssessNum holds \"1e+30\", past the largest "
                        "whole number it can hold, so no next assessment number exists.")
             + fix},
    };
    // Asks core::db() at the moment of the call, so it serves both this workstation and a call
    // made inside onSecondWorkstation().
    const auto setCounter = [this](const QVariant &stored) {
        core::db().execute(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET AssessNum = ?"),
                           {stored});
    };
    // Null is compared apart because its text equals that of an empty string; the rest is compared
    // as text, so the stored type does not matter.
    const auto counterHolds = [this](const QVariant &stored) {
        const QVariant now
            = fixture.connection()
                  .open(QStringLiteral("SELECT AssessNum FROM STATION..tbDRChargeSlip"))
                  .field(0);
        return now.isNull() == stored.isNull() && now.toString() == stored.toString();
    };
    open();
    line(1, "PH", "20001", "2");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Before the questions: the refusal is the only box.
            setCounter(c.stored);
            // shownDialogs() keeps adding up over the cases, so the count before the click is the
            // mark to compare with.
            const qsizetype dialogs = modal.shownDialogs().size();
            widgets::MsgBoxScript shown;
            shown.answer(vbOK);
            w->Command1[0]->click();
            EXPECT_EQ(modal.shownDialogs().size(), dialogs) << "no question was asked";
            ASSERT_EQ(shown.shown().size(), 1);
            EXPECT_EQ(shown.shown()[0].text, c.text);
            EXPECT_EQ(shown.shown()[0].style, widgets::vbCritical);
            EXPECT_EQ(shown.shown()[0].title, QStringLiteral("Notification"));
            EXPECT_TRUE(saved().isEmpty());
            EXPECT_TRUE(counterHolds(c.stored));
        }
        {
            // During the questions.
            setCounter(7);
            widgets::MsgBoxScript shown;
            // With 7 in place the first check passes and the save goes on to its questions: Yes
            // starts it, and the OK answers the refusal that comes from the second check.
            shown.answer(vbYes).answer(vbOK);
            // The other workstation spoils the counter while the user dialog is open, after the
            // first check and before the write. The captured references stay alive because the
            // click below runs it within this block.
            validateAs(QStringLiteral("N101"),
                       [&] { onSecondWorkstation([&] { setCounter(c.stored); }); });
            w->Command1[0]->click();
            EXPECT_EQ(modal.pending(), 0);
            ASSERT_EQ(shown.shown().size(), 2);
            EXPECT_EQ(shown.shown()[1].text, c.text);
            EXPECT_EQ(shown.shown()[1].style, widgets::vbCritical);
            EXPECT_TRUE(saved().isEmpty());
            EXPECT_TRUE(counterHolds(c.stored));
            EXPECT_EQ(at(1, ColItem), QStringLiteral("20001")) << "the grid is kept";
            // The flag must not say that a number was drawn when the save was undone.
            EXPECT_FALSE(core::app().SlipNumberDrawn);
        }
    }
    // Set right again, the counter gives the next number.
    setCounter(7);
    boxes.answer(vbYes);
    validateAs(QStringLiteral("N101"));
    w->Command1[0]->click();
    // One row under DR7: the ten refused saves left no trace, and the line kept in the grid
    // through all of them is still good to save.
    EXPECT_EQ(saved(), QStringList {"DR7|A001|H001|O'NEIL, ANA|PH|20001|2|300.5|N101"});
}

// A save of two lines is cut off between them, to show that the lines and the counter stand or
// fall together.
TEST_F(CashAssessment, AFailureAtTheSecondLineLeavesNothingAndKeepsTheGrid)
{
    open();
    line(1, "PH", "20001", "2");
    line(2, "PH", "20002", "1");
    // A cast to a reference throws if the connection has another backend, so the test stops there
    // instead of running without its trigger.
    auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
    // The count is taken before each insert: 0 at the first line lets it through, 1 at the second
    // raises the error. ABORT undoes the failing statement and leaves the transaction open, so the
    // first line disappears only if the save itself rolls back.
    backend.executeScript(
        QStringLiteral("CREATE TRIGGER STATION.injectedFailure BEFORE INSERT ON tbDRAssessment "
                       "WHEN (SELECT COUNT(*) FROM STATION.tbDRAssessment) >= 1 BEGIN "
                       "SELECT RAISE(ABORT, 'Injected failure for testing.'); END;"));
    boxes.answer(vbYes).answer(vbOK);
    validateAs(QStringLiteral("N101"));
    w->Command1[0]->click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.shown()[1].text.startsWith(u"Injected failure for testing."));
    EXPECT_TRUE(saved().isEmpty());
    EXPECT_EQ(assessNum(), 7) << "the counter rolls back with the lines";
    EXPECT_EQ(at(2, ColItem), QStringLiteral("20002"));
    EXPECT_FALSE(core::app().SlipNumberDrawn);
}

// The quantity is checked at entry and once more at the write. Two pieces of 20001 are on hand and
// both are entered; one is taken elsewhere during the validation, so the save finds 1 and refuses
// 2.
TEST_F(CashAssessment, StockTakenElsewhereDuringTheQuestionsIsRefusedAtTheWrite)
{
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET AllowZeroOnHand = 1"));
    open();
    line(1, "PH", "20002", "1");
    line(2, "PH", "20001", "2"); // all there is
    ASSERT_EQ(at(2, ColQty), QStringLiteral("2"));
    boxes.answer(vbYes).answer(vbOK);
    validateAs(QStringLiteral("N101"), [this] {
        onSecondWorkstation([] {
            core::db().execute(QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = "
                                              "OnHand - 1 WHERE ItemID = '20001'"));
        });
    });
    w->Command1[0]->click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(
        boxes.shown()[1].text,
        QStringLiteral("Stock of OXYTOCIN is not enough for the quantity entered. Remaining stock "
                       "is: 1"));
    EXPECT_EQ(boxes.shown()[1].style, widgets::vbInformation);
    EXPECT_TRUE(saved().isEmpty());
    EXPECT_EQ(assessNum(), 7) << "the number is not used";
    EXPECT_EQ(at(2, ColQty), QStringLiteral("2")) << "the grid is kept";
    EXPECT_EQ(w->mshflexEntry->row(), 2);
    EXPECT_EQ(w->mshflexEntry->col(), int(ColQty)) << "on the refused quantity";
}

// Takes the revoke through its four ends: an assessment already given, a user without the right, a
// user with it, and one already revoked. The first and last are refused before any validation, so
// no dialog is scripted for them.
TEST_F(CashAssessment, RevokeRefusesGivenAndRevokedAndNeedsRightTwentyTwo)
{
    // The last character sets the date: DR1 falls on 2 March and DR2 on 3 March, which makes DR2
    // the newer.
    for (const auto &[number, status] : {std::pair {"DR1", "Given"}, std::pair {"DR2", ""}})
        fixture.insert(QStringLiteral("STATION..tbDRAssessment"),
                       {{"AssessNum", number},
                        {"IDNum", "A001"},
                        {"HospNum", "H001"},
                        {"AssessDate", QDateTime(QDate(2024, 3, 1 + (number[2] - '0')), {})},
                        {"RevenueID", "PH"},
                        {"ItemID", "20001"},
                        {"Amount", 10},
                        {"RecordStatus", status}});
    open();
    const auto statusOf = [this](const char *number) {
        return fixture.connection()
            .open(QStringLiteral("SELECT RecordStatus FROM STATION..tbDRAssessment WHERE "
                                 "AssessNum = ?"),
                  {QLatin1String(number)})
            .field(0)
            .toString();
    };
    // Newest first: row 1 is DR2 (open), row 2 DR1 (given).
    w->mshflexList->setRow(2);
    w->cmdOption[1]->setEnabled(true);
    boxes.answer(vbOK);
    w->cmdOption_Click(1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Can't revoke this Assessment! It is already "
                             "been PROCESSED BY the CASHIER."));
    w->mshflexList->setRow(1);
    widgets::MsgBoxScript refused;
    refused.answer(vbOK);
    // N102 gets through the validation and still lacks the right; N101 below has it.
    validateAs(QStringLiteral("N102"));
    w->cmdOption_Click(1);
    ASSERT_EQ(refused.shown().size(), 1);
    EXPECT_EQ(refused.shown()[0].text,
              QStringLiteral("Sorry, you don't have access right to revoke this assessment!"));
    EXPECT_EQ(statusOf("DR2"), QString());
    validateAs(QStringLiteral("N101"));
    w->cmdOption_Click(1);
    EXPECT_EQ(statusOf("DR2"), QStringLiteral("REVOKED"));
    EXPECT_EQ(statusOf("DR1"), QStringLiteral("Given"));
    w->mshflexList->setRow(1);
    widgets::MsgBoxScript again;
    again.answer(vbOK);
    w->cmdOption_Click(1);
    ASSERT_EQ(again.shown().size(), 1);
    EXPECT_EQ(again.shown()[0].text,
              QStringLiteral("Can't revoke this Assessment! It is already been REVOKED."));
}

// The status is good when the revoke starts and changes while the validation is open, so it has to
// be checked again at the write. The first revoke wins and the second is refused.
TEST_F(CashAssessment, TwoWorkstationsRevokingOneAssessmentWriteItOnce)
{
    fixture.insert(QStringLiteral("STATION..tbDRAssessment"),
                   {{"AssessNum", "DR3"},
                    {"IDNum", "A001"},
                    {"HospNum", "H001"},
                    {"AssessDate", QDateTime(QDate(2024, 3, 4), {})},
                    {"RevenueID", "PH"},
                    {"ItemID", "20001"},
                    {"Amount", 10},
                    {"RecordStatus", ""}});
    open();
    w->mshflexList->setRow(1);
    w->cmdOption[1]->setEnabled(true);
    boxes.answer(vbOK);
    // The other workstation revokes it while this one's validation is open.
    validateAs(QStringLiteral("N101"), [this] {
        onSecondWorkstation([] {
            assessment::RevokeAssessment(core::db(), QStringLiteral("A001"), QStringLiteral("DR3"),
                                         QStringLiteral("N102"), QStringLiteral("DOUBLE ENTRY"));
        });
    });
    w->cmdOption_Click(1);
    EXPECT_EQ(boxes.texts(),
              QStringList {QStringLiteral("Can't revoke this Assessment! It is already been "
                                          "REVOKED.")});
    // N102 was first; N101 here would mean that the later revoke had overwritten it.
    EXPECT_EQ(fixture.connection()
                  .open(QStringLiteral("SELECT RevokedBy FROM STATION..tbDRAssessment"))
                  .field(0)
                  .toString(),
              QStringLiteral("N102"));
    EXPECT_EQ(w->mshflexList->record(1).text(QStringLiteral("STATUS")), u"REVOKED")
        << "the list shows it as it stands";
}

// The clinical window lists the cash lines too and revokes them one by one. An assessment with
// one line revoked there is still open with what is left: its total and its count of items are
// the open lines', its reprint is not refused, and its revoke takes the open lines, leaving the
// revoked one as it was. Revoked whole, it shows "REVOKED" with its whole total and count.
TEST_F(CashAssessment, ALineRevokedInTheClinicalWindowLeavesTheRestOpen)
{
    // DR4 has two lines, 100 and 50, so a total of 100, 150 or 50 tells which lines were counted.
    for (const auto &[item, amount] : {std::pair {"20001", 100}, std::pair {"20002", 50}})
        fixture.insert(QStringLiteral("STATION..tbDRAssessment"),
                       {{"AssessNum", "DR4"},
                        {"IDNum", "A001"},
                        {"HospNum", "H001"},
                        {"AssessDate", QDateTime(QDate(2024, 3, 5), {})},
                        {"RevenueID", "PH"},
                        {"ItemID", item},
                        {"Amount", amount},
                        {"RecordStatus", ""}});
    // LineID names a single line, where the assessment number would name both.
    const QString oneLine = fixture.connection()
                                .open(QStringLiteral("SELECT LineID FROM STATION..tbDRAssessment "
                                                     "WHERE ItemID = '20002'"))
                                .field(0)
                                .toString();
    // The third argument takes a line's ID here and an assessment number in the test above; with
    // the ID, the 50 line alone is revoked, by N102.
    assessment::RevokeAssessment(fixture.connection(), QStringLiteral("A001"), oneLine,
                                 QStringLiteral("N102"), QStringLiteral("NOT DONE"));
    open();
    // Builds status|total|items from the list's first record, fetched anew at each call so that it
    // follows the list after a revoke.
    const auto listed = [this] {
        const data::Recordset entry = w->mshflexList->record(1);
        return entry.text(QStringLiteral("STATUS")) + u'|'
            + QString::number(entry.field(QStringLiteral("TOTAL")).toDouble()) + u'|'
            + entry.text(QStringLiteral("ITEMS"));
    };
    EXPECT_EQ(listed(), u"|100|1") << "the items counted are those the total covers";

    w->mshflexList->setRow(1);
    validateAs(QStringLiteral("N101"));
    w->cmdOption_Click(0); // reprint: validated, then nothing printed without IsPrintChargeSlip
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(modal.pending(), 0);

    w->mshflexList->setRow(1);
    w->cmdOption[1]->setEnabled(true);
    validateAs(QStringLiteral("N101"));
    w->cmdOption_Click(1);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(saved("ItemID, RecordStatus, RevokedBy"),
              (QStringList {"20001|REVOKED|N101", "20002|REVOKED|N102"}));
    // Nothing is open any more, so the total goes back to 100 + 50 = 150 over 2 items.
    EXPECT_EQ(listed(), u"REVOKED|150|2");
}

// Prints the slip of a real save into a viewer and checks it twice, as report values and as PDF
// text. The MDI area and the program folder are set for the whole program, so they are put back at
// the end for the tests that follow.
TEST_F(CashAssessment, TheSlipPrintsAfterTheCommitFromItsOwnNumbersLinesOnly)
{
    QMdiArea mdi;
    QTemporaryDir dir;
    // The report layout is found under the program folder, here the source tree.
    sys::setProgramFolder(testsupport::sourceDir());
    widgets::Window::setMdiArea(&mdi);
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsPrintChargeSlip = 1"));
    // A row of another assessment waiting in the print table; the slip must not pick it up.
    fixture.insert(QStringLiteral("STATION..tbDRAssessPrint"),
                   {{"AssessNum", "DR3"}, {"RevenueID", "PH"}, {"Description", "NOT MINE"}});
    // A reference to the shared patient: the change after open() reaches the program, and the slip
    // still has to say PERSONAL.
    core::PatientInfo &patient = core::app().CurrentPatient;
    patient.PHICMembership = QStringLiteral("MEMBER");
    patient.Company = QStringLiteral("PERSONAL");
    patient.ADMType = QStringLiteral("NEW");
    open();
    patient.Company = QStringLiteral("LATER PATIENT"); // the window keeps its own admission
    line(1, "PH", "20001", "2");
    boxes.answer(vbYes);
    validateAs(QStringLiteral("N101"));
    w->Command1[0]->click();
    const QList<core::frmReportViewer *> viewers = testsupport::reportViewers(mdi);
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers[0]->windowTitle(), QStringLiteral("Print Assessment Slip"));
    const report::Report &slip = *viewers[0]->CRViewer1->report();
    EXPECT_EQ(slip.name(), QStringLiteral("Assessment_Slip_BlankForm.RPT"));
    const QStringList values = testsupport::reportTexts(slip);
    ASSERT_EQ(values.size(), 17);
    EXPECT_EQ(values[0], QStringLiteral("DR7"));
    EXPECT_EQ(values[1], QStringLiteral("O'NEIL, ANA"));
    EXPECT_EQ(values[5], QStringLiteral("PERSONAL"));
    EXPECT_EQ(values[13], QStringLiteral("(N101) NURSE"));
    EXPECT_EQ(values[15], QStringLiteral("ORIGINAL COPY"));
    const QString path = dir.filePath(QStringLiteral("slip.pdf"));
    slip.renderPdf(path);
    const QString text = pdfText(path);
    for (const char *expected : {"ASSESSMENT SLIP", "Assessment #: DR7", "O'NEIL, ANA",
                                 "20001 OXYTOCIN 2 300.50", "TOTAL: 300.50", "ORIGINAL COPY"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n"
                                                            << text.toStdString();
    EXPECT_FALSE(text.contains(u"NOT MINE"));
    // The viewers live in mdi, so they are unloaded before the area is taken away. subWindowList()
    // returns a copy, so closing windows inside the loop does not disturb it.
    for (QMdiSubWindow *sub : mdi.subWindowList())
        if (auto *viewer = qobject_cast<widgets::Window *>(sub->widget()))
            viewer->unload();
    w->unload();
    widgets::Window::setMdiArea(nullptr);
    sys::setProgramFolder(QString());
}

} // namespace
