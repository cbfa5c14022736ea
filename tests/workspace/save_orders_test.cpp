// Saving the orders: the refusals before anything is written, the requests of a save in grid
// order with their values, the laboratory work rows and direct charging, a failing row rolling
// the whole save back, and the laboratory numbers of the save.
#include "save_orders_fixture.h"

#include <QTest>

using workspace::frmFinal;

namespace {

// `column` is pasted into the SELECT as it stands, so an expression such as CONCAT(Transplant,
// Dialysis) works as well as a column name. Rows come in RequestID order, joined with '|', and an
// empty value keeps its place: "HEM||||" is five requests of which the first has a section. An
// empty result can mean no rows or one row with an empty value, so check the row count separately
// where that matters.
QString requestColumn(database::Fixture &fixture, const QString &column)
{
    QStringList values;
    data::Recordset rs = fixture.connection().open(
        QStringLiteral("SELECT %1 AS V FROM STATION..tbNurseCommunicationFile ORDER BY RequestID")
            .arg(column));
    for (; !rs.eof(); rs.moveNext())
        values << rs.field(QStringLiteral("V")).toString();
    return values.join(QLatin1Char('|'));
}

// Every case sets up one obstacle, presses Save once and expects one box, no request written and
// the grid as it was. No dialog is scripted, because these refusals come before the user
// validation and the requesting doctor are asked for.
TEST_F(SaveOrdersTest, RefusalsBeforeAnythingIsWrittenKeepTheRows)
{
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        QString text;
        int icon;
        QString title;
        // False for the case that enters no order; the grid is then expected to hold its single
        // blank row.
        bool keepsRows = true;
    };
    const QList<Case> cases = {
        {"closed account",
         [this] {
             fixture.connection().execute(
                 "UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = 'A001'",
                 {QDateTime(QDate(2024, 3, 9), QTime(11, 0))});
         },
         "The patient's account has already been closed. \r\n\r\nIf you have transactions to "
         "make, please notify the Billing staff immediately for further instructions.",
         widgets::vbExclamation, "Notification"},
        {"final notice",
         [this] {
             // The notice blocks a save while this setting is on. The notice row itself stays in
             // the table after the case, so the later cases depend on the settings reset at the
             // end of the loop to get past it.
             settings({}, {{"NoRequestingAfterFinalNotice", 1}}, {});
             fixture.insert("STATION..TBNURSEDISCHARGENOTICE",
                            {{"IDNUM", "A001"}, {"RECORDSTATUS", "F"}});
         },
         "Final discharge order was already sent for DELA CRUZ, MARIA SANTOS.\r\n\r\nYou have to "
         "revoke the discharge order to send additional requests.",
         widgets::vbCritical, "Notification"},
        {"no data", [] {}, "No data to save.", widgets::vbInformation, "Notification", false},
        // A QBTK admission without a history row counts as an empty diagnosis.
        {"admitting diagnosis",
         [this] {
             settings({{"clientname", "QBTK"}}, {}, {});
             // The loop does not put the deleted history row back, so a case added after this one
             // would run without it.
             fixture.connection().execute(
                 "DELETE FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = 'A001'");
         },
         "Please provide admitting diagnosis before sending any requests.", widgets::vbCritical,
         "Information"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the grid of the row the previous case was refused with; otherwise the codes
        // would read 101, 101.
        ws->Form_Initialize();
        // The order is entered before the obstacle is arranged, so it is the save that runs into
        // it and not the entry of the order.
        if (c.keepsRows)
            order("LB", "101", "COMPLETE BLOOD COUNT", " 900.00", "HEM");
        c.arrange();
        // A script of its own for each case, so the count and the index 0 below refer to this
        // case's box alone.
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        ws->cmdSave->click();
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.shown()[0].text, c.text);
        // The mask keeps the icon bits of the style and drops the button bits: vbYesNo |
        // vbInformation is 4 + 64 = 68, and 68 & 0x70 gives 64, vbInformation.
        EXPECT_EQ(shown.shown()[0].style & 0x70, c.icon);
        EXPECT_EQ(shown.shown()[0].title, c.title);
        EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
        // A grid without orders still has one blank row under its header, so "no orders" reads as
        // a list with one empty code, not as an empty list.
        EXPECT_EQ(gridCodes(), QStringList {c.keepsRows ? "101" : ""});
        EXPECT_TRUE(ws->cmdSave->isEnabled());
        // Undoes the obstacles for the next case. An account left closed, for example, would be
        // refused for that reason before the case's own obstacle was reached.
        fixture.connection().execute("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL");
        fixture.connection().execute("DELETE FROM STATION..tbNurseLogBook");
        settings({}, {}, {});
    }
    EXPECT_TRUE(modal.shownDialogs().isEmpty());
}

// Only a numeric admission number is checked; the balance shown leaves out the orders being
// saved: 1000 - 300 posted - 200 pending.
TEST_F(SaveOrdersTest, CreditLineRefusalShowsTheBalanceWithoutTheNewOrders)
{
    admitWithCreditLine();
    fixture.insert("BILLING..tbBillDailyBill", {{"IDNum", "24001"}, {"Amount", 300}});
    fixture.insert("STATION..tbNurseLogBook",
                   {{"IDNum", "24001"}, {"Amount", 200}, {"RecordStatus", ""}});
    settings({}, {}, {{"CheckCredLim", "1"}});
    // SetUp opened admission A001, whose number is not numeric and so would skip the credit check.
    // The tab is reopened on 24001, and `ws` must be reassigned because order() and gridCodes()
    // work through it.
    ws->unload();
    ws = &openPatient(QStringLiteral("H001"), QStringLiteral("24001"));
    // The order of 900 exceeds the 500 left, hence the refusal. Were it counted in the balance,
    // the box would show -400 instead of 500.
    order("LB", "101", "COMPLETE BLOOD COUNT", " 900.00", "HEM");
    boxes.answer(widgets::vbOK);
    ws->cmdSave->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.texts()[0], "Credit amount not enough. Remaining credit balance is 500.");
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbInformation);
    EXPECT_EQ(boxes.shown()[0].title, "Notification");
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
    EXPECT_EQ(gridCodes(), QStringList {"101"});
    EXPECT_TRUE(modal.shownDialogs().isEmpty());
}

// What Billing changes while the validation is open (account closed, final notice sent, bill run
// up to the credit line) is found inside the save's transaction and refused with the words of the
// checks before the questions: nothing is sent and the orders stay.
TEST_F(SaveOrdersTest, WhatChangedDuringTheQuestionsIsRefusedAtTheWrite)
{
    struct Case
    {
        const char *name;
        const char *meanwhile;
        QString text;
        int style;
    };
    // In the last case the first check passes, since a line of 1000 covers the order of 900. The
    // bill of 600.5 added during the validation leaves 1000 - 600.5 = 399.5, which no longer does.
    const Case cases[] = {
        {"the account closed",
         "UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2024-03-09 11:00:00' WHERE IDNum = "
         "'24001'",
         "The patient's account has already been closed. \r\n\r\nIf you have transactions to "
         "make, please notify the Billing staff immediately for further instructions.",
         widgets::vbExclamation},
        {"the final notice sent",
         "INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS) VALUES ('24001', 'F')",
         "Final discharge order was already sent for DELA CRUZ, MARIA SANTOS.\r\n\r\nYou have to "
         "revoke the discharge order to send additional requests.",
         widgets::vbCritical},
        {"the bill run up to the credit line",
         "INSERT INTO BILLING..tbBillDailyBill (IDNum, Amount) VALUES ('24001', 600.5)",
         "Credit amount not enough. Remaining credit balance is 399.5.", widgets::vbInformation},
    };
    admitWithCreditLine();
    // Both checks are on for all three cases, so each change has to trigger its own refusal and
    // not one of the others.
    settings({}, {{"NoRequestingAfterFinalNotice", 1}}, {{"CheckCredLim", "1"}});
    ws->unload();
    ws = &openPatient(QStringLiteral("H001"), QStringLiteral("24001"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        order("LB", "101", "COMPLETE BLOOD COUNT", " 900.00", "HEM");
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        // The dialogs are scripted before the click because cmdSave's handler runs them modally
        // and returns when the save is over. The change is made inside the validation, after the
        // first checks have passed and before the write.
        validateAs(QStringLiteral("N001"), [&] {
            onSecondWorkstation([&] { core::db().execute(QString::fromLatin1(c.meanwhile)); });
        });
        confirmDoctor();
        ws->cmdSave->click();
        // Both scripted dialogs were used, which shows that the refusal came after the questions
        // and not from the checks before them.
        EXPECT_EQ(modal.pending(), 0);
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.shown()[0].text, c.text);
        EXPECT_EQ(shown.shown()[0].style, c.style);
        EXPECT_EQ(shown.shown()[0].title, "Notification");
        EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
        EXPECT_EQ(count("STATION..tbNurseLogBook"), 0);
        EXPECT_EQ(gridCodes(), QStringList {"101"});
        EXPECT_TRUE(ws->cmdSave->isEnabled());
        // The refusal happens inside the transaction, so the save has to end it; one left open
        // would carry over into the clean-up and the next case.
        EXPECT_FALSE(fixture.connection().inTransaction());
        // All three changes are taken back whichever case ran. One left behind would stop the next
        // save before its questions, with its dialog scripts unused.
        fixture.connection().execute("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL");
        fixture.connection().execute("DELETE FROM STATION..TBNURSEDISCHARGENOTICE");
        fixture.connection().execute("DELETE FROM BILLING..tbBillDailyBill");
        ws->Form_Initialize();
    }
}

// The patient is moved in the database after SetUp has opened the tab, so the tab still holds the
// old room when Save compares them. The first save stops with a notice, and the second goes
// through once the header has been read again.
TEST_F(SaveOrdersTest, ARoomChangeKeepsTheOrdersAndReloadsTheHeader)
{
    ward.room(QStringLiteral("W-201"), QStringLiteral("WARD2"), {{"RoomClassID", "C"}});
    fixture.connection().execute(
        "UPDATE PATIENT_DATA..tbPatient SET RoomID = 'W-201' WHERE IDNum = 'A001'");
    order("XR", "201", "CHEST PA", " 500.00");
    boxes.answer(widgets::vbOK);
    ws->cmdSave->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.texts()[0], "Patient is transfered to room W-201  -WARD2");
    EXPECT_EQ(boxes.shown()[0].title, widgets::programTitle());
    EXPECT_TRUE(ws->roomMoved());
    EXPECT_EQ(gridCodes(), QStringList {"201"});
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
    EXPECT_TRUE(modal.shownDialogs().isEmpty()) << "no validation is asked";
    EXPECT_TRUE(ws->cmdSave->isEnabled());
    // The header reloads, so the next save finds the patient in her room and sends the orders.
    ASSERT_TRUE(ws->headerPending());
    // The reload is driven by calling the timer's handler directly, so the test need not wait for
    // the event loop.
    ws->Timer1_Timer();
    EXPECT_EQ(ws->txtRoom->text(), "W-201");
    save();
    // Still the one box from the first save: the second raised none.
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile", "ItemID = '201'"), 1);
    EXPECT_EQ(gridCodes(), QStringList {""});
}

// The sequence is validation refused, Yes, validation refused again, No. Yes reopens the
// validation and No ends the save. No requesting doctor is scripted, as the save must not get that
// far.
TEST_F(SaveOrdersTest, ValidationRefusedAsksAgainUntilNo)
{
    order("LB", "101", "COMPLETE BLOOD COUNT", " 900.00", "HEM");
    validateAs(QString());
    validateAs(QString());
    boxes.answer(widgets::vbYes).answer(widgets::vbNo);
    ws->cmdSave->click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.texts()[0],
              "Entered request(s) will not be save! \r\nDo you want to save and "
              "send the request(s)?");
    EXPECT_EQ(boxes.shown()[0].title, "Confirmation");
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbYesNo | widgets::vbInformation);
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
    EXPECT_EQ(gridCodes(), QStringList {"101"});
    EXPECT_TRUE(ws->cmdSave->isEnabled());
}

// Escape in the requesting doctor asks the validation's question; No calls the save off with the
// orders kept (there was no way out but OK).
TEST_F(SaveOrdersTest, EscapeInTheRequestingDoctorCallsTheSaveOff)
{
    order("LB", "101", "COMPLETE BLOOD COUNT", " 900.00", "HEM");
    validateAs(QStringLiteral("N001"));
    modal.then([](QDialog *dialog) {
        ASSERT_NE(qobject_cast<workspace::frmRequestingDoctor *>(dialog), nullptr);
        // The key goes to the dialog itself, so the result does not depend on which of its boxes
        // has the focus.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    boxes.answer(widgets::vbNo);
    ws->cmdSave->click();
    EXPECT_EQ(boxes.texts(),
              QStringList {"Entered request(s) will not be save! \r\nDo you want "
                           "to save and send the request(s)?"});
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
    EXPECT_EQ(gridCodes(), QStringList {"101"});
    EXPECT_TRUE(ws->cmdSave->isEnabled());
}

// Five rows over four departments, with x-ray at both ends of its run, show that requests follow
// the grid and not the department. The expected strings below have one place per row, in the order
// the rows are entered.
TEST_F(SaveOrdersTest, OneRequestPerRowInGridOrderWithItsValues)
{
    // Laboratory direct charging stays off, so the LB row brings no charge. The charges are
    // grouped by department, unlike the requests: XR 202 is charged before CT 501 although it
    // stands last in the grid.
    settings({{"IsXRDirectCharging", 1}, {"IsCTDirectCharging", 1}, {"IsUSDirectCharging", 1}}, {},
             {});
    core::AppState &s = core::app();
    s.SupervisorUserID = QStringLiteral("SUP9"); // left by another window
    // These two values belong to the save as a whole and are copied to all its requests, which is
    // why the CONCAT below reads 12 five times.
    s.RemarksEntryResult.TransplantID = QStringLiteral("1");
    s.RemarksEntryResult.DialysisID = QStringLiteral("2");
    // An earlier work row of the user who will validate; the save has to replace it with the row
    // for exam 101.
    fixture.insert("STATION..tbNurse_StatRequest", {{"UserID", "N002"}, {"ExamID", "OLD"}});
    order("LB", "101", "COMPLETE BLOOD COUNT", " 900.00", "HEM", "Y", "01", "1", {}, "LABOR");
    order("XR", "201", "CHEST PA", " 500.00", {}, "N", "0", "0", "1");
    // The pick-up and portable cells are empty here and must be stored as 0, just like the "0"
    // cells of the other rows.
    order("CT", "501", "CT PELVIS", " 4000.00", {}, "N", "0", "", "");
    order("PT", "601", "PT SESSION", " 300.00");
    order("XR", "202", "PELVIC AP", " 450.00");
    save(QStringLiteral("N002"));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(requestColumn(fixture, "RevenueID"), "LB|XR|CT|PT|XR");
    EXPECT_EQ(requestColumn(fixture, "ItemID"), "101|201|501|601|202");
    EXPECT_EQ(requestColumn(fixture, "Amount"), "900|500|4000|300|450");
    EXPECT_EQ(requestColumn(fixture, "Stat"), "Y|N|N|N|N");
    EXPECT_EQ(requestColumn(fixture, "AMPickup"), "1|0|0|0|0");
    EXPECT_EQ(requestColumn(fixture, "Portable"), "0|1|0|0|0");
    EXPECT_EQ(requestColumn(fixture, "LabSectionID"), "HEM||||");
    EXPECT_EQ(requestColumn(fixture, "SpecimenID"), "01|0|0|0|0");
    EXPECT_EQ(requestColumn(fixture, "Reason"), "LABOR||||");
    EXPECT_EQ(requestColumn(fixture, "Remarks"), "REM 101|REM 201|REM 501|REM 601|REM 202");
    EXPECT_EQ(requestColumn(fixture, "CONCAT(Transplant, Dialysis)"), "12|12|12|12|12");
    EXPECT_EQ(requestColumn(fixture, "CONCAT(DoctorID, ', ', DoctorName)"),
              "D001, REYES, JOSE|D001, REYES, JOSE|D001, REYES, JOSE|D001, REYES, JOSE|D001, "
              "REYES, JOSE");
    // Reads as H001, A001, I, N002, DR: hospital number, admission, patient type, the validated
    // user and the station.
    EXPECT_EQ(requestColumn(fixture, "CONCAT(HospNum, IDNum, PatientType, UserID, StationID)"),
              "H001A001IN002DR|H001A001IN002DR|H001A001IN002DR|H001A001IN002DR|H001A001IN002DR");
    // Comparing for the exact time works because SetUp fixes the server's clock to saveTime().
    EXPECT_EQ(fixture.count("STATION..tbNurseCommunicationFile",
                            "RequestDate = ? AND RecordStatus = ''", {saveTime()}),
              5);
    // Every request has its own number and its pending row in the log book.
    EXPECT_EQ(fixture.count("STATION..tbNurseCommunicationFile",
                            "RequestNum IN (SELECT "
                            "RequestNum FROM "
                            "STATION..tbNurseLogBook)"),
              5);
    EXPECT_EQ(fixture.connection()
                  .open("SELECT COUNT(DISTINCT RequestNum) FROM STATION..tbNurseCommunicationFile")
                  .field(0)
                  .toInt(),
              5);
    // The laboratory row's work row replaced the user's earlier ones; other users keep theirs.
    EXPECT_EQ(count("STATION..tbNurse_StatRequest", "UserID = 'N002'"), 1);
    EXPECT_EQ(count("STATION..tbNurse_StatRequest",
                    "UserID = 'N002' AND ExamID = '101' AND "
                    "Stat = 'Y' AND SectionID = 'HEM'"),
              1);
    // X-ray and CT are charged (both x-ray rows), ultrasound had no row.
    EXPECT_EQ(charges(), "XR:201|XR:202|CT:501");
    EXPECT_EQ(s.SupervisorUserID, "SUP9");
    EXPECT_EQ(gridCodes(), QStringList {""}) << "a commit starts the tab afresh";
    EXPECT_TRUE(ws->cmdSave->isEnabled());
    // The pending list shows the new requests.
    EXPECT_FALSE(ws->mshflexProcessed[workspace::PendingList]->textMatrix(1, 1).isEmpty());
}

// The third amount, "FREE", cannot be converted to a number, so the save fails after two good
// rows. Everything it did before that has to be rolled back, and the orders stay in the grid to be
// corrected.
TEST_F(SaveOrdersTest, AFailingThirdRowLeavesNothingAndKeepsTheOrders)
{
    fixture.insert("STATION..tbNurse_StatRequest", {{"UserID", "N001"}, {"ExamID", "OLD"}});
    order("LB", "101", "COMPLETE BLOOD COUNT", " 900.00", "HEM");
    order("XR", "201", "CHEST PA", " 500.00");
    order("XR", "202", "PELVIC AP", "FREE");
    validateAs(QStringLiteral("N001"));
    confirmDoctor();
    boxes.answer(widgets::vbOK);
    ws->cmdSave->click();
    expectErrorBox(boxes, QStringLiteral("Error converting data type varchar to numeric."));
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
    EXPECT_EQ(count("STATION..tbNurseLogBook"), 0);
    // A save replaces the user's work rows, so the rollback has to bring OLD back as well as
    // remove the new row for 101. The two counts together prove it: OLD is there and nothing else
    // is.
    EXPECT_EQ(count("STATION..tbNurse_StatRequest", "ExamID = 'OLD'"), 1);
    EXPECT_EQ(count("STATION..tbNurse_StatRequest"), 1);
    EXPECT_EQ(gridCodes(), (QStringList {"101", "201", "202"}));
    EXPECT_TRUE(ws->cmdSave->isEnabled());
    EXPECT_TRUE(viewers().isEmpty());
}

// First a save without laboratory rows must clear the numbers left over from before, then one with
// two laboratory rows must set them anew.
TEST_F(SaveOrdersTest, LaboratoryNumbersBelongToTheSave)
{
    core::AppState &s = core::app();
    s.LabRequestNum = QStringLiteral("OLD-R");
    s.LabReferenceNum = QStringLiteral("OLD-X");
    order("XR", "201", "CHEST PA", " 500.00");
    save();
    EXPECT_TRUE(s.LabRequestNum.isEmpty());
    EXPECT_TRUE(s.LabReferenceNum.isEmpty());
    // With laboratory direct charging the save's requests get one reference number.
    settings({{"IsLBDirectCharging", 1}}, {}, {});
    order("LB", "101", "COMPLETE BLOOD COUNT", " 900.00", "HEM");
    order("LB", "104", "URINALYSIS", " 150.00", "CM");
    save();
    EXPECT_FALSE(s.LabRequestNum.isEmpty());
    ASSERT_FALSE(s.LabReferenceNum.isEmpty());
    // Both laboratory requests carry the same reference number, while request numbers differ per
    // row: LabRequestNum ends as that of the last laboratory row, 104.
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "RevenueID = 'LB' AND ReferenceNum = '" + s.LabReferenceNum + "'"),
              2);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "RequestNum = '" + s.LabRequestNum + "' AND ItemID = '104'"),
              1);
}

// A morning pick-up or portable cell that is not 0 or 1 is refused by the request, which
// rolls the save back rather than store a wrong flag.
TEST_F(SaveOrdersTest, RequestRefusesAFlagThatIsNeitherZeroNorOne)
{
    // The procedure is called directly, without the workspace. Most of the 25 arguments are
    // filler; those set below get a number or a date so that the flag of 2 is what stands out.
    data::Params args;
    for (int i = 0; i < 25; ++i)
        args << QStringLiteral("X");
    args[8] = QStringLiteral("03/09/2024 10:00:00 AM");
    args[4] = args[5] = 1;
    args[21] = 2;
    args[23] = 0;
    EXPECT_THROW(fixture.connection().call("STATION..Nurse_AppendNurseLogBook", args),
                 data::DbError);
    // The flag is valid again, and the call is now one argument short, 24 instead of 25, which
    // must be refused too.
    args[21] = 1;
    args.removeLast();
    EXPECT_THROW(fixture.connection().call("STATION..Nurse_AppendNurseLogBook", args),
                 data::DbError);
}

} // namespace
