// Save: the gates and row checks in order, the doctor and validation dialogs, the 23 values of
// every complete row in one transaction, the read-back and the all-or-nothing rule.
#include "core/app_state.h"
#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "pharmacy/item_request_entry.h"
#include "pharmacy_fixture.h"
#include "platform/data/connection.h"
#include "platform/report/report.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/picture_button.h"
#include "support/report_values.h"

#include <QApplication>
#include <QSet>
#include <QTest>
#include <thread>

namespace {

// Fixture for saving a pharmacy request. Its helpers script the modal dialogs first and press Save
// last, because the click does not return until those dialogs are closed. Every test starts from
// the same three medicines and one dosage, so the amounts and stock figures expected further down
// can be worked out from SetUp().
class SaveTest : public PharmacyTest
{
protected:
    void SetUp() override
    {
        PharmacyTest::SetUp();
        // The last two arguments are the price and the stock on hand. 12.5 gives the 25 expected
        // for two PARACETAMOL, and the 10 on hand is what the stock case lowers to 1 and later
        // puts back. Changing either number breaks tests far from here.
        medicine(QStringLiteral("1001"), QStringLiteral("PARACETAMOL"), 12.5, 10);
        medicine(QStringLiteral("1002"), QStringLiteral("AMOXICILLIN"), 7.25, 100);
        medicine(QStringLiteral("1003"), QStringLiteral("CEFALEXIN"), 9, 100);
        dosage(QStringLiteral("Q6"), QStringLiteral("EVERY 6 HOURS"), 4);
    }

    // Opens the entry itself, so a caller must not have opened it already. The first row leaves
    // remarks and the urgent flag alone; the second is typed cell by cell in the order the
    // keyboard moves: item, dosage, quantity, remarks, Y. The two rows therefore cover both the
    // empty and the filled form of the optional cells.
    void twoRows()
    {
        openEntry();
        requestRow(QStringLiteral("1001"), QStringLiteral("Q6"), QStringLiteral("2"));
        enter(QStringLiteral("1002"));
        enter(QStringLiteral("Q6"));
        enter(QStringLiteral("3"));
        enter(QStringLiteral("AFTER MEALS"));
        enter(QStringLiteral("Y"));
    }

    // The order of the two answers matters: the doctor is confirmed before the user is validated.
    // Both are queued before the click. A test that expects a message box has to queue its answer
    // in boxes before calling this.
    void save()
    {
        confirmDoctor();
        validateAs(QStringLiteral("N001"));
        w->cmdMedOption[0]->click();
    }
};

// The plain successful path: two complete rows, both dialogs answered, no message box, and then
// the table compared value by value.
TEST_F(SaveTest, CompleteRowsAreSavedWithTheirValuesUnderOneTime)
{
    twoRows();
    save();
    // Nothing left in the queue proves that both the doctor and the validation dialog really
    // appeared; a save that skipped one would leave its answer pending.
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_FALSE(w->isLoaded()) << "a successful save closes the window";
    // Ordering by RequestID gives the rows in the order they were written, so the expected list
    // can follow the order of the grid.
    data::Recordset rows = fixture.connection().open(
        QStringLiteral("SELECT RequestNum, HospNum, IDNum, PatientType, ItemID, Amount, Quantity, "
                       "Dosage, LabSectionID, RequestDate, RevenueID, DoctorID, UserID, Remarks, "
                       "Description, StationID, Stat, DoctorName, RecordStatus "
                       "FROM STATION..tbNurseCommunicationFile ORDER BY RequestID"));
    QStringList got;
    // Sets drop duplicates, so their sizes tell how many different values occurred: two numbers
    // for two rows, but a single request time shared by both.
    QSet<QString> numbers;
    QSet<QString> times;
    for (; !rows.eof(); rows.moveNext()) {
        numbers << rows.text("RequestNum");
        times << rows.text("RequestDate");
        got << QStringList {rows.text("HospNum"),     rows.text("IDNum"),
                            rows.text("PatientType"), rows.text("ItemID"),
                            rows.text("Amount"),      rows.text("Quantity"),
                            rows.text("Dosage"),      rows.text("RevenueID"),
                            rows.text("DoctorID"),    rows.text("UserID"),
                            rows.text("Remarks"),     rows.text("Description"),
                            rows.text("StationID"),   rows.text("Stat"),
                            rows.text("DoctorName"),  rows.text("RecordStatus")}
                   .join('|');
    }
    // Amount is price times quantity, not the unit price: 12.5 x 2 = 25 and 7.25 x 3 = 21.75. Each
    // string ends in a bar because RecordStatus, the last value, is empty on a new request.
    EXPECT_EQ(got,
              (QStringList {"H001|A001|I|1001|25|2|Q6|PH|D001|N001||PARACETAMOL|DR|N|SANTOS, JOSE|",
                            "H001|A001|I|1002|21.75|3|Q6|PH|D001|N001|AFTER MEALS|AMOXICILLIN|DR|Y|"
                            "SANTOS, JOSE|"}));
    EXPECT_EQ(numbers.size(), 2);
    EXPECT_EQ(times.size(), 1) << "the server time is read once";
    EXPECT_EQ(count("STATION..tbNurseLogBook"), 2);
    // The count of two above could also be met by log rows with other numbers. This one passes
    // only when each log row carries the number of a request that was saved.
    EXPECT_EQ(count("STATION..tbNurseLogBook",
                    "RequestNum IN (SELECT RequestNum FROM "
                    "STATION..tbNurseCommunicationFile)"),
              2);
}

// A request keeps whether it asked for a generic or for the specific item.
TEST_F(SaveTest, TheGenericFlagIsStoredWithTheRequest)
{
    // The setting is written to the database and also set in the application state, both before
    // the window opens.
    hospitalSetting(QStringLiteral("Bygeneric"), 1);
    core::app().HospitalSettings.Bygeneric = true;
    generic(QStringLiteral("5001"), QStringLiteral("PARACETAMOL"), QStringLiteral("ANALGESIC"));
    openEntry();
    requestRow(QStringLiteral("5001"), QStringLiteral("Q6"), QStringLiteral("2"));
    requestRow(QStringLiteral("1002"), QStringLiteral("Q6"), QStringLiteral("3"));
    // Checks the flag in the grid before saving, so that a wrong stored value points to the save
    // and not to the entry of the row.
    ASSERT_EQ(at(1, 7), u"1");
    save();
    data::Recordset rows = fixture.connection().open(
        QStringLiteral("SELECT CONCAT(ItemID, ':', Generic) FROM STATION..tbNurseCommunicationFile "
                       "ORDER BY RequestID"));
    QStringList got;
    for (; !rows.eof(); rows.moveNext())
        got << rows.field(0).toString();
    // One generic and one specific item in the same save show that the flag belongs to the row and
    // not to the window: 1 for 5001, 0 for 1002.
    EXPECT_EQ(got, (QStringList {"5001:1", "1002:0"}));
}

// Covers the row checks first and the gates after them. The cases share one window and build on
// each other, so they cannot be reordered: each repairs what the previous one was refused for, or
// leaves the next fault in the same row.
TEST_F(SaveTest, RefusalsInOrderKeepTheWindowAndRows)
{
    openEntry();
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        const char *message;
    };
    const Case cases[] = {
        {"no item in the first row", [] {}, "Please enter medicines to request."},
        {"no dosage",
         [this] {
             go(1, 1);
             enter(QStringLiteral("1002"));
             // A single space has to count as no dosage, just as an empty cell would.
             w->mshflexEntry->setTextMatrix(1, 3, QStringLiteral(" "));
         },
         "Please provide dosage for AMOXICILLIN."},
        {"no quantity", [this] { w->mshflexEntry->setTextMatrix(1, 3, QStringLiteral("Q6")); },
         "Please enter quantity to request for AMOXICILLIN."},
        {"a quantity that is not a whole number",
         [this] { w->mshflexEntry->setTextMatrix(1, 4, QStringLiteral("0.5")); },
         "Please enter quantity to request for AMOXICILLIN."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // A script made anew for each case holds only that case's box, which allows an exact
        // comparison of the texts.
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        w->cmdMedOption[0]->click();
        EXPECT_EQ(shown.texts(), QStringList {QString::fromLatin1(c.message)});
        EXPECT_TRUE(w->isLoaded());
    }
    // None of the four refusals got as far as the doctor or validation dialog: the row checks run
    // before either is shown.
    EXPECT_EQ(modal.shownDialogs(), QStringList {});
    // The gates come first: a cleared pharmacy, then the final notice.
    nursingSetting(QStringLiteral("NoRequestingAfterFinalNotice"), 1);
    fixture.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                   {{"IDNUM", "A001"}, {"RECORDSTATUS", "F"}});
    core::app().NursingSettings.NoRequestingAfterFinalNotice = true;
    // The row still holds the quantity 0.5, yet the message is about the discharge order. That is
    // what proves the gate is tested before the rows.
    boxes.answer(widgets::vbOK);
    w->cmdMedOption[0]->click();
    EXPECT_EQ(boxes.texts().last(),
              "Final discharge order was already sent for CRUZ, ANA.\r\n\r\nYou have to revoke the "
              "discharge order to send additional requests.");
    fixture.insert(QStringLiteral("STATION..tbNurseDepartmentClearance"),
                   {{"IDNum", "A001"},
                    {"DepartmentID", "PH"},
                    {"ClearDate", QDateTime(QDate(2024, 7, 3), QTime(9, 0))}});
    // Now both gates apply at once, since the final notice is still there. Seeing the clearance
    // message shows that the clearance is checked ahead of the notice.
    boxes.answer(widgets::vbOK);
    w->cmdMedOption[0]->click();
    EXPECT_EQ(boxes.texts().last(),
              "Patient is already cleared by (Pharmacy Department). If you have requests to "
              "make, notify the Billing staff immediately for further instructions.");
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
}

// After "Please enter quantity to request for …" the keyboard is on that quantity: the digits
// typed next are the quantity (they were lost until the cell was clicked).
TEST_F(SaveTest, TheQuantityAskedForTakesTheDigitsTypedNext)
{
    openEntry();
    // Qt reports a focus widget only for an active window; without this, focusWidget() below could
    // return null.
    QApplication::setActiveWindow(w);
    go(1, 1);
    enter(QStringLiteral("1002"));
    // Columns are looked up by role here, so this test does not depend on their positions in the
    // grid.
    w->mshflexEntry->setTextMatrix(1, w->col(pharmacy::Role::DosageCode), QStringLiteral("Q6"));
    w->mshflexEntry->setTextMatrix(1, w->col(pharmacy::Role::Quantity), QString());
    boxes.answer(widgets::vbOK);
    QTest::mouseClick(w->cmdMedOption[0], Qt::LeftButton); // Save takes the focus
    ASSERT_EQ(boxes.texts().last(), "Please enter quantity to request for AMOXICILLIN.");
    // The widget is asked of the application, not named, because where the keyboard ended up after
    // the box closed is the very thing under test.
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, QStringLiteral("4"));
    // The focus is asked for again, since typing the first digit may have moved it to another
    // widget. Return then commits the quantity to the cell that is read below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(at(1, w->col(pharmacy::Role::Quantity)), u"4");
}

// Each case passes the checks made when Save is pressed, then another workstation changes the data
// while the user is being validated. The save has to notice this at the write, show one box, store
// nothing and keep the window.
TEST_F(SaveTest, WhatChangedDuringTheValidationIsFoundAtTheWrite)
{
    // With this setting on, the third case must still be refused: 1 left on hand does not cover
    // the 2 requested.
    hospitalSetting(QStringLiteral("AllowZeroOnHand"), 1);
    core::app().HospitalSettings.AllowZeroOnHand = true;
    struct Case
    {
        const char *name;
        const char *meanwhile; // another workstation's statement
        QString message;
        int style;
    };
    const Case cases[] = {
        {"the pharmacy cleared",
         "INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentID, ClearDate) "
         "VALUES ('A001', 'PH', '2024-07-03')",
         QStringLiteral("Patient is already cleared by (Pharmacy Department). If you have "
                        "requests to make, notify the Billing staff immediately for further "
                        "instructions."),
         widgets::vbInformation},
        {"the account closed",
         "UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2024-07-03' WHERE IDNum = 'A001'",
         QStringLiteral("The patient's account has already been closed. \r\n\r\nIf you have "
                        "transactions to make, please notify the Billing staff immediately for "
                        "further instructions."),
         widgets::vbExclamation},
        {"the medicine taken",
         "UPDATE INVENTORY..tbInvLocationStock SET OnHand = 1 WHERE ItemID = '1001'",
         QStringLiteral("Stock of PARACETAMOL is not enough for the quantity entered. Remaining "
                        "stock is: 1"),
         widgets::vbInformation},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        twoRows(); // 2 PARACETAMOL of the 10 on hand
        confirmDoctor();
        // The callback is tied to the validation step, so the change comes after the first checks
        // and before the write. Made any earlier, it would be caught by the ordinary gates and the
        // test would prove nothing about the second look.
        validateAs(QStringLiteral("N001"), [&] {
            onSecondWorkstation([&] { core::db().execute(QString::fromLatin1(c.meanwhile)); });
        });
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        w->cmdMedOption[0]->click();
        // Asserted, not just expected, because the next lines read the first element.
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.shown()[0].text, c.message);
        EXPECT_EQ(shown.shown()[0].style, c.style);
        EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
        EXPECT_TRUE(w->isLoaded()) << "the window stays with its rows";
        EXPECT_EQ(at(1, 1), QStringLiteral("1001"));
        // The refused save leaves the window loaded, and twoRows() opens it again in the next
        // pass, so it is closed here by hand.
        w->unload();
        // All three changes are undone whichever case has run. Otherwise the cleared pharmacy of
        // the first case would also stop the second and third.
        fixture.connection().execute(
            QStringLiteral("DELETE FROM STATION..tbNurseDepartmentClearance"));
        fixture.connection().execute(QStringLiteral(
            "UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IDNum = 'A001'"));
        fixture.connection().execute(QStringLiteral(
            "UPDATE INVENTORY..tbInvLocationStock SET OnHand = 10 WHERE ItemID = '1001'"));
    }
}

// A refused validation leads to a question. Yes asks for the validation again, and No gives up the
// save but not the rows.
TEST_F(SaveTest, RefusedValidationAsksAgainOrAbandons)
{
    twoRows();
    confirmDoctor();
    // An empty user stands for the refused validation. The doctor is confirmed only once although
    // the validation is shown twice, so Yes returns to the validation and not to the start.
    validateAs(QString());
    validateAs(QStringLiteral("N001"));
    boxes.answer(widgets::vbYes);
    w->cmdMedOption[0]->click();
    EXPECT_EQ(boxes.texts(),
              QStringList {"Entered request(s) will not be saved! \r\nDo you want "
                           "to save and send the request(s)?"});
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 2);

    openEntry();
    // Uses 1003 because 1001 and 1002 are pending from the first half, and the code entry refuses
    // an item already pending.
    requestRow(QStringLiteral("1003"), QStringLiteral("Q6"), QStringLiteral("1"));
    confirmDoctor();
    validateAs(QString());
    boxes.answer(widgets::vbNo);
    w->cmdMedOption[0]->click();
    // Still the two rows of the first half; the abandoned request added none.
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 2);
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(at(1, 1), u"1003");
}

// The first row is good and the second cannot be converted when it is written. Both tables must
// end up empty, which holds only if the first row's request and log entry are rolled back as well.
TEST_F(SaveTest, AFailureAtTheSecondRowLeavesNothingAndTheWindowFull)
{
    twoRows();
    // The text is put straight into the grid after entry, and the row checks look at item, dosage
    // and quantity, so the bad value gets through to the database.
    w->mshflexEntry->setTextMatrix(2, 5, QStringLiteral("FREE"));
    boxes.answer(widgets::vbOK);
    save();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.texts()[0],
              "Error While Saving Pharmacy Requests  Error converting data type "
              "varchar to numeric.");
    EXPECT_EQ(boxes.shown()[0].title, "Notification");
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
    EXPECT_EQ(count("STATION..tbNurseLogBook"), 0);
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(at(1, 1), u"1001");
    EXPECT_EQ(at(2, 1), u"1002");
}

// The older row has the same patient, item and department and is also pending. A read-back that
// searched by those values alone could return OLD1 in place of the new number.
TEST_F(SaveTest, ReadBackGivesTheRowJustWrittenBesideAnOlderPendingOne)
{
    fixture.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                   {{"RequestNum", "OLD1"},
                    {"IDNum", "A001"},
                    {"ItemID", "1001"},
                    {"RevenueID", "PH"},
                    {"RecordStatus", ""},
                    {"RequestDate", QDateTime(QDate(2024, 7, 1), QTime(8, 0))}});
    openEntry();
    // The row as entered (the code entry itself refuses an item already pending).
    w->mshflexEntry->setTextMatrix(1, 1, QStringLiteral("1001"));
    w->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("PARACETAMOL"));
    w->mshflexEntry->setTextMatrix(1, 3, QStringLiteral("Q6"));
    w->mshflexEntry->setTextMatrix(1, 4, QStringLiteral("1"));
    w->mshflexEntry->setTextMatrix(1, 5, QStringLiteral("12.5"));
    w->mshflexEntry->setTextMatrix(1, 9, QStringLiteral("N"));
    // A successful save closes the window, but lastRequestNumbers() is read afterwards, so the
    // object has to outlive its closing.
    pharmacy::ItemRequestEntry &window = *w;
    save();
    ASSERT_EQ(window.lastRequestNumbers().size(), 1);
    EXPECT_NE(window.lastRequestNumbers()[0], u"OLD1");
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile", "RequestNum = ?",
                    {window.lastRequestNumbers()[0]}),
              1);
}

// The insert itself succeeds; only the read-back fails, because the trigger blanks the number at
// once. The save must treat that like any other failure and undo the row.
TEST_F(SaveTest, AFailedReadBackNamesNoItemInItsMessage)
{
    // A request whose number is lost as it is written cannot be read back.
    database::embeddedBackend(fixture.connection())
        ->executeScript(QStringLiteral(
            "CREATE TEMP TRIGGER lostNumber AFTER INSERT ON STATION.tbNurseCommunicationFile "
            "BEGIN UPDATE tbNurseCommunicationFile SET RequestNum = '' WHERE rowid = NEW.rowid; "
            "END"));
    openEntry();
    w->mshflexEntry->setTextMatrix(1, 1, QStringLiteral("1001"));
    // A word that occurs nowhere else serves as the description, so finding it in the log could
    // only mean that the item was written there.
    w->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("ITEM-MARKER"));
    w->mshflexEntry->setTextMatrix(1, 3, QStringLiteral("Q6"));
    w->mshflexEntry->setTextMatrix(1, 4, QStringLiteral("1"));
    w->mshflexEntry->setTextMatrix(1, 5, QStringLiteral("12.5"));
    w->mshflexEntry->setTextMatrix(1, 9, QStringLiteral("N"));
    boxes.answer(widgets::vbOK);
    save();
    EXPECT_EQ(boxes.texts(),
              QStringList {"Error While Saving Pharmacy Requests  The request just saved could "
                           "not be read back."});
    // The failure is logged as every box's is, naming neither the item nor its code.
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(QStringLiteral("\tThe request just saved could not be read back.")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("MARKER")));
    // The row had been inserted before the read-back failed, so zero shows that the transaction
    // was undone and not merely that nothing was tried.
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 0);
}

// Two threads, each with its own connection to the same database folder, write ten requests
// apiece. All twenty carry identical values, request time included, so only the number tells them
// apart and a mix-up in drawing or reading back would show as a duplicate.
TEST_F(SaveTest, TwoConnectionsDrawingAtOnceGetNoDuplicate)
{
    const QString folder = fixture.folder();
    constexpr int perWorkstation = 10;
    // Each thread touches only the element of its own index and the test reads them after both
    // joins, so no lock is needed.
    QStringList drawn[2];
    QString failures[2];
    auto workstation = [&](int i) {
        try {
            std::unique_ptr<data::Connection> connection = database::openEmbedded(folder);
            for (int n = 0; n < perWorkstation; ++n) {
                // One transaction per request, not one around the loop, gives the two workstations
                // the chance to alternate between draws.
                data::Transaction transaction(*connection);
                drawn[i] << pharmacy::appendItemRequest(*connection,
                                                        {"H001",
                                                         "A001",
                                                         "I",
                                                         "1001",
                                                         "12.5",
                                                         "1",
                                                         "Q6",
                                                         " ",
                                                         "07/03/2024 02:05:09 PM",
                                                         "PH",
                                                         "D001",
                                                         " ",
                                                         "N001",
                                                         "",
                                                         "PARACETAMOL",
                                                         "DR",
                                                         "N",
                                                         "0",
                                                         "0",
                                                         "0",
                                                         "0",
                                                         0,
                                                         "SANTOS, JOSE"});
                transaction.commit();
            }
        } catch (const std::exception &e) {
            failures[i] = QString::fromUtf8(e.what());
        }
    };
    std::thread first(workstation, 0);
    std::thread second(workstation, 1);
    first.join();
    second.join();
    EXPECT_EQ(failures[0], QString());
    EXPECT_EQ(failures[1], QString());
    // Merging both lists catches a number repeated within one workstation as well as one shared by
    // the two: only 20 different numbers give a size of 20.
    const QSet<QString> all = QSet<QString>(drawn[0].cbegin(), drawn[0].cend())
        + QSet<QString>(drawn[1].cbegin(), drawn[1].cend());
    EXPECT_EQ(all.size(), 2 * perWorkstation) << "no number read back twice";
}

// The supervisor and remarks are set beforehand as if another window had left them. The save must
// neither use nor clear them, and the form may appear only once the rows are stored.
TEST_F(SaveTest, AStaleSupervisorWritesNoNoteAndPrintingFollowsTheCommit)
{
    core::app().SupervisorUserID = QStringLiteral("SUP9");
    core::app().ValidationRemarks = QStringLiteral("Allowed ");
    nursingSetting(QStringLiteral("PrintPHCSRequest"), 1);
    twoRows();
    // Filled by the lambda through a reference, so it has to be declared before the click and live
    // until after it.
    QVariantList values;
    confirmDoctor();
    validateAs(QStringLiteral("N001"));
    // Third in the queue, after the doctor and the validation. The report is read while its dialog
    // is open, and the dialog must then be closed or the click would never return.
    modal.then([this, &values](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"PHARMACY REQUEST FORM");
        EXPECT_EQ(count("STATION..tbNurseCommunicationFile"), 2) << "printed after the commit";
        const report::Report &form = *core::app().CurrentReport;
        values << testsupport::reportValues(form);
        dialog->close();
    });
    w->cmdMedOption[0]->click();
    // Also proves that the print dialog was shown; had it not been, the checks inside the lambda
    // would have been skipped without a failure.
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(core::app().SupervisorUserID, u"SUP9") << "left to the window that set it";
    // Guards the indexes below, the highest of which is 12.
    ASSERT_EQ(values.size(), 13);
    EXPECT_EQ(values[0].toString(), u"ORIGINAL COPY");
    EXPECT_EQ(values[3].toString(), u"29/F");
    EXPECT_EQ(values[8].toString(), u"PH");
    // The validated user is printed, not the SUP9 left in the application state.
    EXPECT_EQ(values[10].toString(), u"N001");
    EXPECT_EQ(values[11].toBool(), false);
    // Empty although ValidationRemarks still holds a text: the remark left over does not reach the
    // form.
    EXPECT_EQ(values[12].toString(), QString());
}

} // namespace
