// The room transfer from the workspace: its refusals, the room check on leaving the box, the
// direct transfer with the maintained room, the transfer request, and a failure part-way.
#include "core/frmTransaction_UserValidation.h"
#include "database/embedded_backend.h"
#include "delivery/frmDischargeMenu.h"
#include "platform/widgets/time_picker.h"
#include "support/waiting.h"
#include "workspace/workspace_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>

using delivery::frmDischargeMenu;
using workspace::frmFinal;

namespace {

// Titles that the tests compare with the boxes shown: refusals and results carry the first, the
// question before a transfer the second.
const QString notification = QStringLiteral("Notification");
const QString confirmation = QStringLiteral("Confirmation");

// Builds on the workspace fixture with a second ward, a fixed clock and helpers that drive the
// dialogs. Dialog handlers go into `modal` and box answers into `boxes` before the click that
// needs them, because the dialog opens, is driven and closes within that click.
class RoomTransferTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        // Connects the workspace's button to the real transfer dialog, which the handlers below
        // expect to find.
        workspace::hooks().showDischargeMenu = delivery::showDischargeMenu;
        // The rate is static and outlives the dialog, so without this reset a test would start
        // with the 1250.5 left by an earlier one.
        frmDischargeMenu::RoomRate = 0;
        // Right 5 is enough to open the transfer; the first test replaces this string to try the
        // others.
        rights(QStringLiteral("|1|5"));
        // The destination lies in another station than the patient's DR-101, so old and new
        // station can't be confused, and the fractional rate shows up if a write rounds it.
        ward.station(QStringLiteral("OB"), QStringLiteral("Obstetrics Ward"))
            .room(QStringLiteral("OB-201"), QStringLiteral("OB"), {{"RoomRate", 1250.5}});
        // Fixes the server's time at 10:00 on 9 March 2024. The time checks rest on it: 9:30 is
        // past, 10:00 is exactly now and 12:24 is in the future.
        database::EmbeddedBackend::setClock(
            [] { return QDateTime(QDate(2024, 3, 9), QTime(10, 0)); });
    }

    // The reference is still used after a transfer has closed the workspace, when the tests ask it
    // for isLoaded().
    frmFinal &openWorkspace()
    {
        frmFinal &w = openPatient(QStringLiteral("H001"), QStringLiteral("A001"));
        mdi.show();
        return w;
    }

    // Clicks Room Transfer; `drive` runs with the dialog shown and must leave it closed.
    void transferDialog(frmFinal &w, std::function<void(frmDischargeMenu &)> drive)
    {
        // The handler is queued first, as the click at the end opens the dialog. Checks on the
        // open dialog belong in `drive`; by the time this helper returns the dialog is closed
        // again.
        modal.then([drive](QDialog *dialog) {
            auto *menu = qobject_cast<frmDischargeMenu *>(dialog);
            // ASSERT leaves only this lambda, not the test, so the statements after the click
            // still run when another dialog turns up.
            ASSERT_NE(menu, nullptr) << "expected the room transfer";
            // Focus moves (the room check on leaving the box) need the active window.
            menu->activateWindow();
            EXPECT_TRUE(testsupport::waitForWindowActive(menu));
            drive(*menu);
            // A refused transfer leaves the dialog open, and it is then closed with Cancel. A test
            // that expects it to stay open must therefore check isLoaded() inside `drive`.
            if (menu->isLoaded()) {
                // A script of its own takes the question about leaving, so it isn't added to
                // `boxes`. Tests that leave a room typed can still count exactly their own boxes
                // afterwards.
                widgets::MsgBoxScript leaving; // a room or time typed is asked about
                leaving.answer(widgets::vbYes);
                menu->cmdTransfer[1]->click();
            }
        });
        w.cmdNextPatient[4]->click();
    }

    // Types the room into the box and validates it with Enter.
    static void enterRoom(frmDischargeMenu &m, const QString &room)
    {
        // The text is replaced, not added to, so this can be called repeatedly on one dialog.
        // Enter runs the room check, which puts in the stored room id and the station when the
        // room is found.
        m.txtNewRoom->setFocus();
        m.txtNewRoom->setText(room);
        QTest::keyClick(m.txtNewRoom, Qt::Key_Return);
    }

    // `meanwhile`: what another workstation does while the validation is open.
    void validateAs(const QString &user, const std::function<void()> &meanwhile = {})
    {
        // Call this before clicking Save. Handlers are used in the order queued, so two calls
        // script a first and a second validation.
        modal.then([user, meanwhile](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr) << "expected the user validation";
            if (meanwhile)
                meanwhile();
            // The validated user is handed back through the application object, and the dialog is
            // simply unloaded without pressing any of its buttons. A null QString therefore plays
            // a validation that was refused.
            core::app().ValidatedUserID = user;
            validation->unload();
        });
    }

    // Gives the patient a maintained room in status M. A direct transfer turns it to R; a request
    // or a refused transfer must leave it at M.
    void maintainedRoom()
    {
        fixture.insert(QStringLiteral("STATION..tbNurseMaintainedRoom"),
                       {{"IDNum", "A001"}, {"RoomID", "DR-101"}, {"Status", "M"}});
    }

    QVariant value(const QString &sql)
    {
        // Reads the first column of the first row. With no row it returns a marker text, so a
        // missing record fails a comparison visibly and can't pass for a null field.
        data::Recordset rs = fixture.connection().open(sql);
        return rs.eof() ? QVariant(QStringLiteral("<no row>")) : rs.field(0);
    }

    int transfers() { return fixture.count(QStringLiteral("PATIENT_DATA..tbRoomTransfer")); }
    // Read from the patient's record, so it shows what was written and not what a window displays.
    QString currentRoom()
    {
        return value(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = "
                                    "'A001'"))
            .toString();
    }
};

// One refused click and then two allowed ones on the same open workspace.
TEST_F(RoomTransferTest, OpensWithTheWorkspaceRoomAndNeedsRightFourOrFive)
{
    rights(QStringLiteral("|1|6"));
    frmFinal &w = openWorkspace();
    boxes.answer(widgets::vbOK);
    w.cmdNextPatient[4]->click();
    // ASSERT, since the lines below index the first box.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              "Sorry, you don't have access right to Discharge and Transfer Room of Patient!");
    EXPECT_EQ(boxes.shown()[0].title, notification);
    EXPECT_TRUE(modal.shownDialogs().isEmpty());

    // The rights change while the workspace stays open, so they have to be read at the click and
    // not only when the workspace was opened.
    for (const char *right : {"|4", "|5"}) {
        rights(QString::fromLatin1(right));
        transferDialog(w, [](frmDischargeMenu &m) {
            EXPECT_EQ(m.windowTitle(), "Discharges /Room Transfer");
            EXPECT_EQ(m.txtOldRoom->text(), "DR-101");
            EXPECT_EQ(m.txtOldStation->text(), "Delivery Room");
            EXPECT_TRUE(m.txtOldRoom->isReadOnly());
            EXPECT_EQ(m.SSTab1->tabCaption(0), "Room Transfer");
        });
    }
    // One dialog for each of the two rights; the refused click added none.
    EXPECT_EQ(modal.shownDialogs().size(), 2);
}

// Each refusal keeps the dialog open, writes nothing and leaves the workspace loaded.
TEST_F(RoomTransferTest, RefusalsKeepTheDialogOpen)
{
    // Request R2 is stored before the workspace opens, so that it is in the pending list loaded
    // there. The same number goes into the log book below.
    fixture.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                   {{"RequestNum", "R2"},
                    {"IDNum", "A001"},
                    {"RevenueID", "XR"},
                    {"Description", "CHEST PA"},
                    {"Quantity", 1},
                    {"RequestDate", QDateTime(QDate(2024, 3, 8), QTime(9, 0))},
                    {"StationID", "DR"},
                    {"RecordStatus", ""}});
    fixture.insert(QStringLiteral("STATION..tbNurseLogBook"),
                   {{"RequestNum", "R2"}, {"IDNum", "A001"}, {"RecordStatus", ""}});
    frmFinal &w = openWorkspace();
    // One OK for each refusal in the first dialog: the missing room, then the pending request.
    boxes.answer(widgets::vbOK).answer(widgets::vbOK);
    transferDialog(w, [this](frmDischargeMenu &m) {
        m.cmdTransfer[0]->click();
        EXPECT_EQ(boxes.texts(), QStringList {"Please provide a new room."});
        enterRoom(m, QStringLiteral("OB-201"));
        m.cmdTransfer[0]->click();
        EXPECT_EQ(boxes.texts().last(),
                  "Patient can't be transferred at this time. There are still pending requests.");
        EXPECT_EQ(boxes.shown().last().title, notification);
        EXPECT_TRUE(m.isLoaded());
    });

    // Allowed with pending requests: the pending list is not even read again.
    settings({{"IsAllowRoomTransferWithPendingRequest", 1}}, {}, {});
    // The rows are deleted behind the open workspace. If the transfer read the list again, CHEST
    // PA would vanish from the grid checked further down.
    for (const char *table : {"STATION..tbNurseLogBook", "STATION..tbNurseCommunicationFile"})
        fixture.connection().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // No here ends the dialog, unlike No to the second question after a refused validation, which
    // keeps it open.
    boxes.answer(widgets::vbNo);
    transferDialog(w, [](frmDischargeMenu &m) {
        enterRoom(m, QStringLiteral("OB-201"));
        m.cmdTransfer[0]->click();
        EXPECT_FALSE(m.isLoaded()) << "No at the first question closes the dialog";
    });
    EXPECT_EQ(boxes.texts().last(),
              "Are you sure you want to send this notification of room transfer  to Room OB-201?");
    EXPECT_EQ(boxes.shown().last().title, confirmation);
    // Still the row loaded at opening, although its records are gone from the tables.
    EXPECT_EQ(w.mshflexProcessed[workspace::PendingList]->textMatrix(1, 1), "CHEST PA");

    // A closed account: IsAccountClosed's own box.
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2024-03-09 08:00:00'"));
    // The account now has a billing date, so Save is refused before any question and one OK is
    // enough.
    boxes.answer(widgets::vbOK);
    transferDialog(w, [this](frmDischargeMenu &m) {
        enterRoom(m, QStringLiteral("OB-201"));
        m.cmdTransfer[0]->click();
        EXPECT_TRUE(boxes.texts().last().startsWith(
            QStringLiteral("The patient's account has already been closed.")));
        EXPECT_TRUE(m.isLoaded());
    });
    // Covers all four attempts above: no room, pending request, No to the question and closed
    // account.
    EXPECT_EQ(transfers(), 0);
    EXPECT_TRUE(w.isLoaded());
}

// Leaving the room box for Save checks the room: an unknown room keeps the focus and swallows
// the click; Cancel leaves without the check, asking about the room typed (No stays).
TEST_F(RoomTransferTest, UnknownRoomKeepsTheFocusAndSwallowsTheSave)
{
    frmFinal &w = openWorkspace();
    transferDialog(w, [this](frmDischargeMenu &m) {
        m.txtNewRoom->setFocus();
        QTest::keyClicks(m.txtNewRoom, QStringLiteral("XX-9"));
        // A real mouse click is needed here. It moves the focus out of the room box and so starts
        // the room check, while click() would press the button without moving the focus.
        QTest::mouseClick(m.cmdTransfer[0], Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), m.txtNewRoom);
        EXPECT_TRUE(boxes.shown().isEmpty()) << "no message, and the click did not happen";
        EXPECT_EQ(m.txtNewStation->text(), "");

        // Typed in lower case, the room is still found, and the box then shows the id as stored.
        m.txtNewRoom->setText(QStringLiteral("ob-201"));
        QTest::keyClick(m.txtNewRoom, Qt::Key_Return);
        EXPECT_EQ(m.txtNewRoom->text(), "OB-201") << "the room id as stored";
        EXPECT_EQ(m.txtNewStation->text(), "Obstetrics Ward");
        EXPECT_EQ(frmDischargeMenu::RoomRate, 1250.5);

        // The station belongs to the room found: a room typed since, or not found, has none.
        QTest::keyClick(m.txtNewRoom, Qt::Key_Backspace);
        EXPECT_EQ(m.txtNewStation->text(), "");
        enterRoom(m, QStringLiteral("OB-201"));
        EXPECT_EQ(m.txtNewStation->text(), "Obstetrics Ward");
        enterRoom(m, QStringLiteral("XX-9"));
        EXPECT_EQ(m.txtNewRoom->text(), "XX-9");
        EXPECT_EQ(m.txtNewStation->text(), "");

        m.txtNewRoom->setText(QStringLiteral("XX-9"));
        // Takes the questions of the two Cancel clicks below: No for the first, Yes for the
        // second.
        widgets::MsgBoxScript leaving;
        leaving.answer(widgets::vbNo).answer(widgets::vbYes);
        // XX-9 is still unknown, yet this click gets through where the one on Save was swallowed.
        QTest::mouseClick(m.cmdTransfer[1], Qt::LeftButton);
        EXPECT_TRUE(m.isLoaded()) << "No keeps the room typed";
        EXPECT_EQ(m.txtNewRoom->text(), "XX-9");
        QTest::mouseClick(m.cmdTransfer[1], Qt::LeftButton);
        EXPECT_FALSE(m.isLoaded());
        EXPECT_EQ(leaving.texts(), QStringList(2, "You have unsaved entry.  Do you wish to exit?"));
    });
    EXPECT_EQ(transfers(), 0);
    // The static rate is still that of OB-201, although an unknown room was entered after it and
    // the dialog was cancelled.
    EXPECT_EQ(frmDischargeMenu::RoomRate, 1250.5) << "kept for the run";
}

// The picker opens at the server's time and takes a time typed as it is written; a time after
// the server's is refused before anything is asked or written.
TEST_F(RoomTransferTest, TheTransferTimeIsTypedAndNeverInTheFuture)
{
    frmFinal &w = openWorkspace();
    boxes.answer(widgets::vbOK);
    transferDialog(w, [this](frmDischargeMenu &m) {
        EXPECT_EQ(m.dtpTimeTransfer->value().time(), QTime(10, 0));
        enterRoom(m, QStringLiteral("OB-201"));
        m.dtpTimeTransfer->setFocus();
        // Typing starts at the selected section, so the hour is selected first.
        m.dtpTimeTransfer->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(m.dtpTimeTransfer, QStringLiteral("12:24:00 PM"));
        QTest::keyClick(m.dtpTimeTransfer, Qt::Key_Tab); // read whole as the box is left
        // 12:24 PM is read as 12:24 in the afternoon and not as 0:24, which would be before 10:00
        // and pass the check.
        EXPECT_EQ(m.dtpTimeTransfer->value().time(), QTime(12, 24));
        m.cmdTransfer[0]->click();
        EXPECT_EQ(
            boxes.texts(),
            QStringList {QStringLiteral("The time transferred must not be later than the current "
                                        "time.")});
        EXPECT_EQ(boxes.shown().last().title, notification);
        EXPECT_TRUE(m.isLoaded());
    });
    EXPECT_EQ(transfers(), 0);

    // The server's own second is no future.
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    // The limit itself is allowed: 10:00:00 equals the server's time, and only a later time is
    // refused.
    transferDialog(w, [this](frmDischargeMenu &m) {
        enterRoom(m, QStringLiteral("OB-201"));
        m.dtpTimeTransfer->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(m.dtpTimeTransfer, QStringLiteral("10:00:00 AM"));
        QTest::keyClick(m.dtpTimeTransfer, Qt::Key_Tab);
        validateAs(QStringLiteral("N001"));
        m.cmdTransfer[0]->click();
    });
    EXPECT_EQ(
        value(QStringLiteral("SELECT TransferDate FROM PATIENT_DATA..tbRoomTransfer")).toDateTime(),
        QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
}

// The direct transfer: one transaction with the maintained room's release, the message after
// the commit, then the dialog and the workspace close.
TEST_F(RoomTransferTest, TransfersAndReleasesTheMaintainedRoom)
{
    maintainedRoom();
    frmFinal &w = openWorkspace();
    // In order: Yes to the first question, Yes to trying again after the refused validation, OK to
    // the message of success.
    boxes.answer(widgets::vbYes).answer(widgets::vbYes).answer(widgets::vbOK);
    transferDialog(w, [this](frmDischargeMenu &m) {
        enterRoom(m, QStringLiteral("OB-201"));
        // The date is deliberately years off, so the check on TransferDate shows that only the
        // 9:30 is taken from the picker.
        m.dtpTimeTransfer->setValue(QDateTime(QDate(2020, 1, 1), QTime(9, 30)));
        // The first validation gives no user, which brings up the second question; its Yes opens
        // the validation again, now with a user.
        validateAs(QString());
        // The trailing space must be trimmed before writing, as N001 is expected in the transfer
        // row and in the maintained room.
        validateAs(QStringLiteral("N001 "));
        m.cmdTransfer[0]->click();
    });
    EXPECT_EQ(
        boxes.texts(),
        (QStringList {"Are you sure you want to send this notification of room transfer  to Room "
                      "OB-201?",
                      "Selected patient will not be transfered to room OB-201 \r\nAre you sure you "
                      "want to transfer this patient?",
                      "Patient successfully transfered to OB-201."}));
    EXPECT_EQ(boxes.shown().last().title, notification);
    data::Recordset row = fixture.connection().open(
        QStringLiteral("SELECT FromRoom, ToRoom, TransferDate, UserID, RoomRate, StationID FROM "
                       "PATIENT_DATA..tbRoomTransfer"));
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.text("FromRoom"), "DR-101");
    EXPECT_EQ(row.text("ToRoom"), "OB-201");
    // The picked time of day on the server's date.
    EXPECT_EQ(row.field("TransferDate").toDateTime(), QDateTime(QDate(2024, 3, 9), QTime(9, 30)));
    EXPECT_EQ(row.text("UserID"), "N001");
    EXPECT_EQ(row.field("RoomRate").toDouble(), 1250.5);
    // This is the station the patient leaves, not OB, the station of the new room.
    EXPECT_EQ(row.text("StationID"), "DR");
    EXPECT_EQ(currentRoom(), "OB-201");
    // The rate is written in two places, the transfer row and the patient's own record.
    EXPECT_EQ(value(QStringLiteral("SELECT RoomRate FROM PATIENT_DATA..tbPatient")).toDouble(),
              1250.5);
    // Checks two columns in one value: status R for released, followed by the user N001, gives
    // RN001. A row left untouched would still begin with M.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(Status, UserID) FROM "
                                   "STATION..tbNurseMaintainedRoom"))
                  .toString(),
              "RN001");
    // The connection must be out of its transaction once the transfer is done; the refusal and
    // failure tests check the same.
    EXPECT_FALSE(fixture.connection().inTransaction());
    EXPECT_FALSE(w.isLoaded()) << "back at the patient list";
}

// The second question decides: Yes validates again, as in the test before, and No returns to the
// dialog with nothing written.
TEST_F(RoomTransferTest, NoAfterARefusedValidationKeepsTheDialogOpen)
{
    frmFinal &w = openWorkspace();
    boxes.answer(widgets::vbYes).answer(widgets::vbNo);
    transferDialog(w, [this](frmDischargeMenu &m) {
        enterRoom(m, QStringLiteral("OB-201"));
        validateAs(QString());
        m.cmdTransfer[0]->click();
        EXPECT_TRUE(m.isLoaded());
    });
    EXPECT_EQ(transfers(), 0);
    EXPECT_TRUE(w.isLoaded());
}

// With the notice switch on, a request goes instead (trimmed user), and no maintained room is
// touched.
TEST_F(RoomTransferTest, SendsARequestWhileNoticesAreSwitchedOn)
{
    settings({}, {}, {{"DisableRoomTransferNotice", "1"}});
    maintainedRoom();
    frmFinal &w = openWorkspace();
    // Two boxes are enough on this path, the question and the message that the request was sent.
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    transferDialog(w, [this](frmDischargeMenu &m) {
        enterRoom(m, QStringLiteral("OB-201"));
        // As in the direct transfer, only the time of day counts and the date comes from the
        // server.
        m.dtpTimeTransfer->setValue(QDateTime(QDate(2020, 1, 1), QTime(9, 15)));
        validateAs(QStringLiteral("N001 "));
        m.cmdTransfer[0]->click();
    });
    EXPECT_EQ(boxes.texts().last(), "Request for room transfer to OB-201 sent.");
    data::Recordset row = fixture.connection().open(
        QStringLiteral("SELECT IDNum, RoomID, TransferDate, UserID, RoomRate, Flag, Status FROM "
                       "STATION..tbNurseRoomTransferRequest"));
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.text("IDNum"), "A001");
    EXPECT_EQ(row.text("RoomID"), "OB-201");
    EXPECT_EQ(row.field("TransferDate").toDateTime(), QDateTime(QDate(2024, 3, 9), QTime(9, 15)));
    EXPECT_EQ(row.field("UserID").toString(), "N001");
    EXPECT_EQ(row.field("RoomRate").toDouble(), 1250.5);
    EXPECT_EQ(row.text("Flag"), "0");
    EXPECT_EQ(transfers(), 0);
    // A request moves nobody: the patient stays in DR-101, although the workspace closes just as
    // after a transfer.
    EXPECT_EQ(currentRoom(), "DR-101");
    EXPECT_EQ(value(QStringLiteral("SELECT Status FROM STATION..tbNurseMaintainedRoom")), "M");
    EXPECT_FALSE(w.isLoaded());
}

// Billing closes the account while the validation is open: the transfer, or its request, is
// refused at the write with the closed account's box; nothing is written and the dialog stays.
TEST_F(RoomTransferTest, AnAccountClosedDuringTheValidationIsRefusedAtTheWrite)
{
    maintainedRoom();
    // Both ways of writing are tried, "0" for the direct transfer and "1" for the request, and
    // each must refuse.
    for (const char *notices : {"0", "1"}) {
        SCOPED_TRACE(notices);
        settings({}, {}, {{"DisableRoomTransferNotice", notices}});
        frmFinal &w = openWorkspace();
        // A new script for each pass, so the count of two boxes doesn't include those of the pass
        // before.
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbYes).answer(widgets::vbOK);
        transferDialog(w, [this](frmDischargeMenu &m) {
            enterRoom(m, QStringLiteral("OB-201"));
            // The account is still open when Save makes its first checks and is closed only while
            // the validation is shown. That leaves the check at the write as the one that can
            // refuse.
            validateAs(QStringLiteral("N001"), [this] {
                onSecondWorkstation([] {
                    core::db().execute(
                        QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = "
                                       "'2024-03-09 08:00:00' WHERE IDNum = 'A001'"));
                });
            });
            m.cmdTransfer[0]->click();
            EXPECT_TRUE(m.isLoaded());
        });
        // The queued validation must have been used. If it were left over, the refusal would have
        // come from the earlier check and the one at the write would be untested.
        EXPECT_EQ(modal.pending(), 0);
        // The question about the transfer and then the refusal, with no message of success between
        // or after them.
        ASSERT_EQ(shown.shown().size(), 2);
        EXPECT_EQ(shown.shown()[1].text,
                  "The patient's account has already been closed. \r\n\r\nIf you have "
                  "transactions to make, please notify the Billing staff immediately for further "
                  "instructions.");
        EXPECT_EQ(shown.shown()[1].style, widgets::vbExclamation);
        EXPECT_EQ(shown.shown()[1].title, notification);
        EXPECT_EQ(transfers(), 0);
        EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbNurseRoomTransferRequest")), 0);
        EXPECT_EQ(currentRoom(), "DR-101");
        EXPECT_EQ(value(QStringLiteral("SELECT Status FROM STATION..tbNurseMaintainedRoom")), "M");
        EXPECT_FALSE(fixture.connection().inTransaction());
        EXPECT_TRUE(w.isLoaded());
        // Opens the account again for the next pass, which would otherwise be refused before its
        // validation opened.
        fixture.connection().execute(
            QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL"));
    }
}

// A transfer to the room she is in is refused before any question, the room kept in the box;
// moved there by another workstation while the validation is open, it is refused at the write.
TEST_F(RoomTransferTest, TheRoomSheIsInIsRefused)
{
    frmFinal &w = openWorkspace();
    boxes.answer(widgets::vbOK);
    transferDialog(w, [this](frmDischargeMenu &m) {
        // The lower-case entry is turned into DR-101 by the room check, so the comparison with the
        // current room works on the stored id.
        enterRoom(m, QStringLiteral("dr-101"));
        m.cmdTransfer[0]->click();
        EXPECT_EQ(
            boxes.texts(),
            QStringList {"The patient is already in room DR-101. Please provide a new room."});
        EXPECT_EQ(boxes.shown().last().title, notification);
        EXPECT_TRUE(m.isLoaded());
        // The focus is back in the room box, ready for another room.
        EXPECT_EQ(QApplication::focusWidget(), m.txtNewRoom);
    });
    // The one dialog is the transfer itself; a validation would have been the second.
    EXPECT_EQ(modal.shownDialogs().size(), 1) << "no validation asked";

    // A new script, as `boxes` already holds the refusal from the first half.
    widgets::MsgBoxScript shown;
    shown.answer(widgets::vbYes).answer(widgets::vbOK);
    transferDialog(w, [this](frmDischargeMenu &m) {
        enterRoom(m, QStringLiteral("OB-201"));
        validateAs(QStringLiteral("N001"), [this] {
            onSecondWorkstation([] {
                // OB-201 differs from DR-101 when Save first compares them. This update makes them
                // equal before the write, where the room has to be compared again with the
                // patient's current record.
                core::db().execute(QStringLiteral(
                    "UPDATE PATIENT_DATA..tbPatient SET RoomID = 'OB-201' WHERE IDNum = 'A001'"));
            });
        });
        m.cmdTransfer[0]->click();
        EXPECT_TRUE(m.isLoaded());
    });
    ASSERT_EQ(shown.shown().size(), 2);
    EXPECT_EQ(shown.shown()[1].text,
              "The patient is already in room OB-201. Please provide a new room.");
    // The other workstation changed only the patient's record, so a row here could only come from
    // the refused transfer.
    EXPECT_EQ(transfers(), 0);
    EXPECT_FALSE(fixture.connection().inTransaction());
    EXPECT_TRUE(w.isLoaded());
}

// A failure at the maintained room's release undoes the transfer: the error box, no message of
// success, the dialog and the workspace stay open.
TEST_F(RoomTransferTest, FailureAtTheMaintainedRoomLeavesNothingWritten)
{
    maintainedRoom();
    // The cast to a reference throws if the backend is another one, so the test can't go on
    // without its trigger.
    dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend())
        .executeScript(QStringLiteral(
            "CREATE TRIGGER STATION.injectedFailure BEFORE UPDATE ON tbNurseMaintainedRoom BEGIN "
            "SELECT RAISE(ABORT, 'Injected failure for testing.'); END;"));
    frmFinal &w = openWorkspace();
    // Yes to the question, OK to the error box.
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    transferDialog(w, [this](frmDischargeMenu &m) {
        enterRoom(m, QStringLiteral("OB-201"));
        validateAs(QStringLiteral("N001"));
        m.cmdTransfer[0]->click();
        EXPECT_TRUE(m.isLoaded());
    });
    ASSERT_EQ(boxes.shown().size(), 2);
    // Only the beginning and end of the error text are fixed; whatever stands between them may
    // change.
    EXPECT_TRUE(boxes.texts().last().startsWith(QStringLiteral("Injected failure for testing.")));
    EXPECT_TRUE(boxes.texts().last().endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(transfers(), 0);
    // The room on the patient's record must be undone along with the transfer row, or the two
    // would disagree.
    EXPECT_EQ(currentRoom(), "DR-101");
    EXPECT_EQ(value(QStringLiteral("SELECT Status FROM STATION..tbNurseMaintainedRoom")), "M");
    EXPECT_FALSE(fixture.connection().inTransaction());
    EXPECT_TRUE(w.isLoaded());
}

} // namespace
