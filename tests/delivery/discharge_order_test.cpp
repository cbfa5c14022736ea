// The discharge order: a new order and the orders of each status, the "Y" order closing after its
// message, the values the send passes, the send's failure, and the revoke with its validation
// loop.
#include "../workspace/workspace_fixture.h"
#include "core/common_services.h"
#include "delivery/delivery_hooks.h"
#include "delivery/frmHBPS.h"
#include "delivery_fixture.h"
#include "platform/data/backend.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/status_bar.h"
#include "support/waiting.h"
#include "workspace/frmFinal.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using delivery::frmHBPS;

namespace {

// Passes every statement on to the fixture's database and keeps the arguments of each
// procedure call, as the procedure receives them.
class CallSpy : public data::Backend
{
public:
    // Only a reference is kept, so the wrapped backend must outlive the spy.
    explicit CallSpy(data::Backend &inner) : m_inner(inner) { }

    data::Recordset open(const QString &sql, const data::Params &params) override
    {
        return m_inner.open(sql, params);
    }
    int execute(const QString &sql, const data::Params &params) override
    {
        return m_inner.execute(sql, params);
    }
    data::Recordset call(const QString &procedure, const data::Params &params) override
    {
        // The call is recorded before it is passed on, so a procedure that fails still leaves its
        // arguments in the list.
        calls << std::make_pair(procedure, params);
        return m_inner.call(procedure, params);
    }
    // Transactions go to the same backend as the statements; swallowing them here would change
    // what a send commits or rolls back.
    void begin() override { m_inner.begin(); }
    void commit() override { m_inner.commit(); }
    void rollback() override { m_inner.rollback(); }
    void setCommandTimeout(int seconds) override { m_inner.setCommandTimeout(seconds); }
    QString connectionString() const override { return m_inner.connectionString(); }

    // The list only grows; a test that looks at fixed positions has to clear it first.
    QList<std::pair<QString, data::Params>> calls;

private:
    data::Backend &m_inner;
};

// Prepares one admission with a recorded history (A001) and one outpatient (B001B), and wraps the
// modal opening of the order, so that a test supplies only the steps taken inside the window.
class DischargeOrder : public DeliveryTest
{
protected:
    void SetUp() override
    {
        DeliveryTest::SetUp();
        // A new order for A001 takes its diagnosis and procedure from this row. The texts differ
        // from those in order(), which lets a test tell history from a stored order.
        fixture.insert(
            QStringLiteral("PATIENT_DATA..tbPatientHistory"),
            {{"IDNum", "A001"}, {"FinalDiagnosis", "G1P1 TERM DELIVERED"}, {"Procedures", "NSD"}});
        auto *search
            = core::app().PatientSearch.get<components::PatientFinderLib::clsPatientSearch>();
        search->ValidateAdmission(QStringLiteral("A001"));
        search->PatientClass.clsOutPatient.OpenOutPatient(QStringLiteral("B001B"), QString());
        // today() reads the application's server date, so it is refreshed before any test compares
        // a picker with it.
        core::RefreshServerDate();
    }

    // Opens the order for `idNum`; `body` drives it, and a window still open is closed after.
    // `users` answer the validations it asks, in order.
    void withOrder(const QString &idNum, const std::function<void(frmHBPS &)> &body,
                   const QStringList &users = {})
    {
        // Dialogs are answered in the order they open: the order window comes first, then the
        // validations it asks for, so this handler has to be queued before those of `users`.
        modal.then([body](QDialog *dialog) {
            auto *w = qobject_cast<frmHBPS *>(dialog);
            ASSERT_NE(w, nullptr) << "expected the discharge order";
            body(*w);
            if (w->isVisible()) {
                // A separate script takes the question on leaving, so it does not appear among the
                // messages that tests count in `boxes`.
                widgets::MsgBoxScript leaving; // what is left unsaved is dropped
                leaving.answer(widgets::vbYes);
                // Index 2 is the button that leaves the window; index 1 is the one that sends the
                // order.
                w->Command1_Click(2);
            }
        });
        for (const QString &user : users)
            answerValidation(modal, user);
        // The blanks around the name are intended: the send test expects the procedure to receive
        // "DELA CRUZ, MARIA" without them.
        delivery::showHBPS(idNum, QStringLiteral(" DELA CRUZ, MARIA "));
    }

    // Stores an order directly, without the window. The order, billing and notice dates all
    // differ, so a value shown in the wrong field is noticed. Without `operation` the operation
    // date is null although a procedure text is stored.
    void order(const QString &idNum, const QVariant &status, const QVariant &operation = {})
    {
        fixture.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                       {{"IDNUM", idNum},
                        {"HOSPNUM", "H001"},
                        {"STATIONID", "DR"},
                        {"RECORDSTATUS", status},
                        {"NOTICEDATE", QDateTime(QDate(2024, 3, 6), QTime(15, 5, 9))},
                        {"ORDEREDDATE", QDateTime(QDate(2024, 3, 6), QTime(14, 30, 0))},
                        {"BILLUPTO", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
                        {"OPERATIONDATE", operation},
                        {"PROCEDURES", "LOW SEGMENT CS"},
                        {"FINALDIAGNOSIS", "STORED DIAGNOSIS"},
                        {"MEDICALFEES", "DR. VILLANUEVA 5000"},
                        {"REMARKS", "STORED REMARKS"}});
    }

    // The server's date, not the computer's, because the pickers' values and bounds are compared
    // with it.
    QDate today() const { return core::app().ServerDateTime.date(); }

    // The earliest date the pickers accept for an existing order of A001; it has to agree with the
    // admission date in the fixture's rows.
    const QDate admitted {2024, 3, 4};
};

} // namespace

TEST_F(DischargeOrder, ANewOrderOpensAtTheServerDate)
{
    struct Case
    {
        const char *idNum;
        const char *diagnosis;
        const char *procedure;
    };
    // The first patient has a history row to start from; the second has none, so both texts must
    // open empty and not keep those of the first pass.
    const Case cases[] = {{"A001", "G1P1 TERM DELIVERED", "NSD"}, {"B001B", "", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.idNum);
        withOrder(QString::fromLatin1(c.idNum), [&](frmHBPS &w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Discharge Order"));
            for (widgets::DatePicker *picker : {w.dtpOrder, w.dtpBill, w.dtpOperation}) {
                EXPECT_EQ(picker->value().date(), today());
                // Without a stored order the lower bound is today; an existing order moves it back
                // to the admission date, as the next test checks.
                EXPECT_EQ(picker->minDate(), today());
            }
            // Together with the lower bound this leaves today as the only day an operation on a
            // new order can have.
            EXPECT_EQ(w.dtpOperation->maxDate(), today());
            // Index 0 is "Yes" and 1 is "No"; with "No" the operation date and text are disabled.
            EXPECT_TRUE(w.optWithOperation[1]->isChecked());
            EXPECT_FALSE(w.dtpOperation->isEnabled());
            EXPECT_FALSE(w.txtOperation->isEnabled());
            EXPECT_TRUE(w.Command1[1]->isEnabled());
            // Nothing is stored yet, so there is nothing to revoke, while sending is allowed.
            EXPECT_FALSE(w.cmdRevoke->isEnabled());
            EXPECT_EQ(w.StatusBar1->panelText(1), QStringLiteral("USERID"));
            EXPECT_EQ(w.StatusBar1->panelText(2), QStringLiteral("N001"));
            // Panels 4 and 6 hold the billing and the notice stamps; the next test fills them.
            EXPECT_EQ(w.StatusBar1->panelText(4), QString());
            EXPECT_EQ(w.StatusBar1->panelText(6), QString());
            EXPECT_EQ(w.txtMedDiagnosis->toPlainText(), QString::fromLatin1(c.diagnosis));
            EXPECT_EQ(w.txtOperation->text(), QString::fromLatin1(c.procedure));
        });
    }
}

// What each status allows, what the order shows and the pickers' bounds.
TEST_F(DischargeOrder, OrdersOfEachStatus)
{
    struct Case
    {
        QVariant status;
        bool send, revoke;
        QString notice;
    };
    const QString noticed = QStringLiteral("03/06/2024 03:05:09 PM");
    // Each row carries the same notice date, so an empty `notice` comes from the status alone:
    // only "F" and "P" show the stamp. Blank, null and the unlisted "S" behave alike, with both
    // buttons on.
    const Case cases[] = {{QStringLiteral("F"), true, true, noticed},
                          {QStringLiteral("P"), false, false, noticed},
                          {QStringLiteral("R"), false, false, QString()},
                          {QStringLiteral(" "), true, true, QString()},
                          {QVariant(), true, true, QString()},
                          {QStringLiteral("S"), true, true, QString()}};
    // The billing stamp belongs to the patient row, not the order, so setting it once is enough:
    // the deletes in the loop do not touch it. 16:00 must show as 04:00:00 PM.
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = 'A001'"),
        {QDateTime(QDate(2024, 3, 7), QTime(16, 0, 0))});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status.toString().toStdString());
        // order() only inserts, so the row of the previous status has to go first, or the window
        // would find two orders for one admission.
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE"));
        order(QStringLiteral("A001"), c.status);
        withOrder(QStringLiteral("A001"), [&](frmHBPS &w) {
            EXPECT_EQ(w.Command1[1]->isEnabled(), c.send);
            EXPECT_EQ(w.cmdRevoke->isEnabled(), c.revoke);
            EXPECT_TRUE(w.Command1[2]->isEnabled());
            EXPECT_EQ(w.StatusBar1->panelText(6), c.notice);
            EXPECT_EQ(w.StatusBar1->panelText(4), QStringLiteral("03/07/2024 04:00:00 PM"));
            // Both stamps show whole in their panels.
            for (int panel : {4, 6}) {
                const QLabel *label = w.StatusBar1->panelLabel(panel);
                // The text is measured in the label's own font against the space inside its frame,
                // so a change of font or panel width that would cut the stamp fails here.
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                          label->contentsRect().width())
                    << "panel " << panel << " cuts " << label->text().toStdString();
            }
            // One stored value is split over two pickers: 2024-03-06 14:30 gives the day here and
            // the time in dtpOrderTime.
            EXPECT_EQ(w.dtpOrder->value().date(), QDate(2024, 3, 6));
            EXPECT_EQ(w.dtpOrderTime->value().time(), QTime(14, 30, 0));
            EXPECT_EQ(w.dtpBill->value().date(), QDate(2024, 3, 7));
            EXPECT_EQ(w.dtpOrder->minDate(), admitted);
            EXPECT_EQ(w.dtpOrder->maxDate(), today());
            EXPECT_EQ(w.dtpBill->minDate(), admitted);
            EXPECT_EQ(w.dtpOperation->minDate(), admitted);
            EXPECT_EQ(w.dtpOperation->maxDate(), today());
            // The row does have a procedure text, so the choice follows the operation date and not
            // the text.
            EXPECT_TRUE(w.optWithOperation[1]->isChecked()) << "no operation date: No";
            // The stored text wins over the "G1P1 TERM DELIVERED" of the patient's history, which
            // only fills new orders.
            EXPECT_EQ(w.txtMedDiagnosis->toPlainText(), QStringLiteral("STORED DIAGNOSIS"));
            EXPECT_EQ(w.txtMedicalFees->toPlainText(), QStringLiteral("DR. VILLANUEVA 5000"));
            EXPECT_EQ(w.txtRemarks->toPlainText(), QStringLiteral("STORED REMARKS"));
        });
    }
    fixture.connection().execute(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE"));
    // The same order with an operation date switches the choice to "Yes", enables the picker and
    // splits 10:15:30 into the time picker.
    order(QStringLiteral("A001"), QStringLiteral("F"),
          QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30)));
    withOrder(QStringLiteral("A001"), [&](frmHBPS &w) {
        EXPECT_TRUE(w.optWithOperation[0]->isChecked());
        EXPECT_TRUE(w.dtpOperation->isEnabled());
        EXPECT_EQ(w.dtpOperation->value().date(), QDate(2024, 3, 5));
        EXPECT_EQ(w.dtpOperTime->value().time(), QTime(10, 15, 30));
        EXPECT_EQ(w.txtOperation->text(), QStringLiteral("LOW SEGMENT CS"));
    });
}

// "Y": the data shows with both buttons on; a second after the window shows, the message, then
// the window closes. The next opening for a patient without an order does not repeat it.
TEST_F(DischargeOrder, AForwardedSheetClosesAfterItsMessage)
{
    order(QStringLiteral("A001"), QStringLiteral("Y"));
    // Queued before the window opens, because the message comes up from a timer while the body
    // below is still waiting.
    boxes.answer(widgets::vbOK);
    bool closed = false;
    withOrder(QStringLiteral("A001"), [&](frmHBPS &w) {
        EXPECT_TRUE(w.Command1[1]->isEnabled());
        EXPECT_TRUE(w.cmdRevoke->isEnabled());
        // The body runs before the timer has fired, so the data and buttons can be checked while
        // no message is up.
        EXPECT_TRUE(boxes.shown().isEmpty());
        // The wait has to happen inside the body: once the body returns, withOrder would close the
        // window itself and hide whether the timer did.
        closed = testsupport::waitUntil([&w] { return !w.isVisible(); });
    });
    EXPECT_TRUE(closed);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              QStringLiteral("The Patient`s Processing Sheet Has Been Forwarded To Billing..."));
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Kestrum"));
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbOKOnly);

    withOrder(QStringLiteral("B001B"), [](frmHBPS &w) {
        int ticks = 0; // counted after the window's own handler has run
        // Qt calls slots in the order they were connected, so this count rises only after the
        // window's own handler for the same tick.
        QObject::connect(w.Timer1, &QTimer::timeout, &w, [&ticks] { ++ticks; });
        ASSERT_TRUE(testsupport::waitUntil([&ticks] { return ticks > 0; }));
        EXPECT_TRUE(w.isVisible());
    });
    // Still the one message of the first opening, although the timer has fired again.
    EXPECT_EQ(boxes.shown().size(), 1);
}

// The 13 values in order as the procedure receives them; the dates as date-time values, the
// admission number untrimmed, the procedure only with "Yes". The record is written as final.
TEST_F(DischargeOrder, TheSendPassesThirteenValues)
{
    auto spy = std::make_unique<CallSpy>(fixture.connection().backend());
    // Ownership moves into the connection on the next line, so this plain pointer is the only way
    // left to read the calls; it is good as long as `spied` lives.
    CallSpy *calls = spy.get();
    data::Connection spied(std::move(spy));
    // Only the application goes through the spy. The fixture keeps its own connection, so rows the
    // test inserts are not recorded.
    core::app().SqlConnection = &spied;
    // The send passes just the number N105; this row provides the name "REYES, ANA" that the
    // stored order is expected to show.
    fixture.insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                   {{"EmployeeID", "N105"}, {"LastName", "REYES"}, {"FirstName", "ANA"}});
    struct Case
    {
        bool operated;
        QVariant operation;
        QString procedure;
    };
    // Both passes enter the same operation data; in the second it is then switched to "No", so the
    // date must arrive as null and the procedure as empty text.
    const Case cases[] = {
        {true, QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30)), QStringLiteral("LOW SEGMENT CS")},
        {false, QVariant(), QString()}};
    // The second pass finds the order stored by the first, and the count of 1 checked in each
    // shows that sending again replaces the record instead of adding another.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operated);
        // Each pass ends by reopening the order, which makes one more check call; clearing puts
        // this pass's load at position 0 and its send at 1.
        calls->calls.clear();
        QDateTime before;
        withOrder(QStringLiteral(" A001 "),
                  [&](frmHBPS &w) {
                      // "Yes" comes first because the operation fields are disabled under "No".
                      w.optWithOperation_Click(0);
                      w.dtpOrder->setValue(today());
                      // The day in a time picker must not matter: 2000-01-01 14:30 combined with
                      // today in dtpOrder has to arrive as today at 14:30.
                      w.dtpOrderTime->setValue(QDateTime(QDate(2000, 1, 1), QTime(14, 30, 0)));
                      // The billing date has no time picker, so it is expected at midnight.
                      w.dtpBill->setValue(today().addDays(2));
                      w.dtpOperation->setValue(QDate(2024, 3, 5));
                      w.dtpOperTime->setValue(QDateTime(QDate(2000, 1, 1), QTime(10, 15, 30)));
                      w.txtOperation->setText(QStringLiteral("LOW SEGMENT CS"));
                      w.txtMedDiagnosis->setPlainText(QStringLiteral("G1P1"));
                      w.txtMedicalFees->setPlainText(QStringLiteral("DR. O'BRIEN 100"));
                      w.txtRemarks->setPlainText(QStringLiteral("HOME"));
                      if (!c.operated) {
                          // Switched to "No" after everything is entered: the text stays in its
                          // disabled box, yet the send must leave it out.
                          w.optWithOperation_Click(1);
                          EXPECT_FALSE(w.txtOperation->isEnabled());
                          EXPECT_EQ(w.txtOperation->text(), QStringLiteral("LOW SEGMENT CS"))
                              << "kept";
                      }
                      before = QDateTime::currentDateTime().addSecs(-1);
                      // This opens the validation, which the N105 queued through withOrder
                      // answers, and the window closes within the same call.
                      w.Command1_Click(1);
                      EXPECT_FALSE(w.isVisible()) << "closes without a message";
                  },
                  {QStringLiteral("N105")});
        EXPECT_TRUE(boxes.shown().isEmpty());
        ASSERT_EQ(calls->calls.size(), 2); // the load's check, then the send
        EXPECT_EQ(calls->calls.at(0).first, QStringLiteral("STATION..Nurse_CheckDcrNotice"));
        // The load's check looks the admission up trimmed, as "A001", while the send below passes
        // " A001 " with its blanks.
        EXPECT_EQ(calls->calls.at(0).second, data::Params {QStringLiteral("A001")});
        EXPECT_EQ(calls->calls.at(1).first, QStringLiteral("STATION..Nurse_SendDcrNotice"));
        const data::Params &v = calls->calls.at(1).second;
        ASSERT_EQ(v.size(), 13);
        EXPECT_EQ(v[0], QVariant(QStringLiteral(" A001 ")));
        EXPECT_EQ(v[1], QVariant(QStringLiteral("N105")));
        // The time of sending travels as text. Parsing it and formatting it again must give the
        // same text, which proves the layout; text that cannot be parsed becomes an invalid date
        // and fails.
        const QDateTime sent = values::toDateTime(v[2].toString()).value_or(QDateTime());
        EXPECT_EQ(v[2].toString(),
                  values::format(sent, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")));
        // The stamp comes from the clock, so it is bounded and not matched: at most a second ahead
        // of now, and at most 120 seconds after `before`.
        EXPECT_GE(sent.secsTo(QDateTime::currentDateTime()), -1);
        EXPECT_LE(before.secsTo(sent), 120);
        EXPECT_EQ(v[3], QVariant(QDateTime(today(), QTime(14, 30, 0))));
        EXPECT_EQ(v[4], QVariant(QDateTime(today().addDays(2), QTime(0, 0))));
        // Without an operation the value is null rather than some default date, so its validity is
        // checked first and its content only when there is one.
        EXPECT_EQ(v[5].isValid(), c.operated);
        if (c.operated) {
            EXPECT_EQ(v[5], c.operation);
        }
        EXPECT_EQ(v[6], QVariant(QStringLiteral("G1P1")));
        EXPECT_EQ(v[7], QVariant(c.procedure));
        EXPECT_EQ(v[8], QVariant(QStringLiteral("DR. O'BRIEN 100")));
        EXPECT_EQ(v[9], QVariant(QStringLiteral("HOME")));
        EXPECT_EQ(v[10], QVariant(QStringLiteral("F")));
        EXPECT_EQ(v[11], QVariant(QStringLiteral("DELA CRUZ, MARIA")));
        EXPECT_EQ(v[12], QVariant(QStringLiteral("I")));
        // One record for the admission, final, by the nurse; it reopens as it was sent.
        EXPECT_EQ(fixture.count(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE")), 1);
        // Reads back what the procedure made of the values: the number N105 has become the nurse's
        // name, the station is filled in, and the apostrophe in the fees is intact.
        EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(RECORDSTATUS, '|', DISCHARGENURSE, '|', "
                                       "MEDICALFEES, '|', STATIONID) "
                                       "FROM STATION..TBNURSEDISCHARGENOTICE")),
                  QVariant(QStringLiteral("F|REYES, ANA|DR. O'BRIEN 100|DR")));
        // Reopened without the blanks around the number, the order is still found, and its "Yes"
        // or "No" comes back from whether an operation date was stored.
        withOrder(QStringLiteral("A001"), [&](frmHBPS &w) {
            EXPECT_EQ(w.optWithOperation[0]->isChecked(), c.operated);
            EXPECT_EQ(w.dtpBill->value().date(), today().addDays(2));
            EXPECT_EQ(w.txtMedicalFees->toPlainText(), QStringLiteral("DR. O'BRIEN 100"));
        });
    }
    // `spied` is a local, so the application must get the fixture's connection back before it is
    // destroyed.
    core::app().SqlConnection = &fixture.connection();
}

// A refused validation ends the send quietly; a failing send is reported, leaves nothing written
// and no transaction open, and the window stays open with what was entered.
TEST_F(DischargeOrder, RefusedOrFailingSendsWriteNothing)
{
    // An empty user number scripts a refused validation; the window must stay open and show no
    // message.
    withOrder(QStringLiteral("A001"),
              [&](frmHBPS &w) {
                  w.Command1_Click(1);
                  EXPECT_TRUE(w.isVisible());
              },
              {QString()});
    EXPECT_TRUE(boxes.shown().isEmpty());

    // The condition "1" is true for each row, so any insert into the notice table fails while
    // other statements still work.
    failInsertsWhere(QStringLiteral("STATION"), QStringLiteral("TBNURSEDISCHARGENOTICE"),
                     QStringLiteral("1"));
    boxes.answer(widgets::vbOK);
    // The user is accepted this time, so the send gets as far as the insert and fails there.
    withOrder(QStringLiteral("A001"),
              [&](frmHBPS &w) {
                  w.txtRemarks->setPlainText(QStringLiteral("KEPT"));
                  w.Command1_Click(1);
                  EXPECT_TRUE(w.isVisible());
                  EXPECT_EQ(w.txtRemarks->toPlainText(), QStringLiteral("KEPT"));
              },
              {QStringLiteral("N101")});
    expectErrorBox(boxes, QStringLiteral("Injected failure for testing."));
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE")), 0);
    // The failure happens in the middle of the send; a transaction left open would swallow
    // whatever is written next on this connection.
    EXPECT_FALSE(fixture.connection().inTransaction());
}

// The question, then the validation as a cancellation until a user is validated or the nurse
// gives up; the revoke keeps the user and reason and logs an "E" row.
TEST_F(DischargeOrder, TheRevokeAsksUntilAUserIsValidated)
{
    // The order has to exist with a status that allows revoking, otherwise there would be nothing
    // for the button to act on.
    order(QStringLiteral("A001"), QStringLiteral("F"));
    // Compared character by character, so the line break and the two blanks before "Discharge"
    // belong to the expected text.
    const QString retry = QStringLiteral("You have entered invalid user information! \r\nAre you "
                                         "sure you want to revoke  Discharge Order?");
    boxes.answer(widgets::vbNo);
    // No validation is scripted here, since answering "No" has to end the revoke before a user is
    // asked for.
    withOrder(QStringLiteral("A001"), [&](frmHBPS &w) {
        w.cmdRevoke_Click();
        EXPECT_TRUE(w.isVisible());
    });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              QStringLiteral("Are you sure you want to Revoke the Discharge Order?"));
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Confirmation"));
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbYesNo | widgets::vbQuestion);

    // Refused twice: retried once, then given up.
    boxes.answer(widgets::vbYes).answer(widgets::vbYes).answer(widgets::vbNo);
    // Collects the mode in which each validation opens; 1 is expected both for the first one and
    // for the retry.
    QList<int> postOrCancel;
    // Plays a nurse who leaves the validation without being accepted: the user is emptied and the
    // window unloaded. It is queued again further down, so it keeps no state of its own beyond the
    // list.
    auto refuse = [&](QDialog *dialog) {
        postOrCancel << qobject_cast<core::frmTransaction_UserValidation *>(dialog)->PostOrCancel;
        core::app().ValidatedUserID.clear();
        qobject_cast<widgets::Window *>(dialog)->unload();
    };
    // withOrder only scripts validations by user number, so the order window is driven directly
    // here. Its handler is queued before the refusals because they open from within it.
    modal.then([&](QDialog *dialog) {
        auto *w = qobject_cast<frmHBPS *>(dialog);
        w->cmdRevoke_Click();
        EXPECT_TRUE(w->isVisible());
        w->Command1_Click(2);
    });
    modal.then(refuse).then(refuse);
    delivery::showHBPS(QStringLiteral("A001"), QStringLiteral("DELA CRUZ, MARIA"));
    // Two validations ran: the first, and the one after the retry was answered "Yes". The "No" to
    // the second retry ended the loop.
    EXPECT_EQ(postOrCancel, (QList<int> {1, 1}));
    // Entry 0 is the question from the opening answered "No". After it come the same question and
    // two retries, answered "Yes", "Yes" and "No".
    EXPECT_EQ(boxes.texts().mid(1), (QStringList {boxes.texts().at(0), retry, retry}));
    EXPECT_EQ(boxes.shown().at(2).style, widgets::vbYesNo | widgets::vbInformation);
    // Giving up must leave the order as it was.
    EXPECT_EQ(value(QStringLiteral("SELECT RECORDSTATUS FROM STATION..TBNURSEDISCHARGENOTICE")),
              QVariant(QStringLiteral("F")));

    // Validated after one refusal: revoked, then the box and the window closes.
    boxes.answer(widgets::vbYes).answer(widgets::vbYes).answer(widgets::vbOK);
    modal.then([&](QDialog *dialog) {
        auto *w = qobject_cast<frmHBPS *>(dialog);
        w->cmdRevoke_Click();
        // After a successful revoke the window closes by itself, so this body does not press the
        // leaving button.
        EXPECT_FALSE(w->isVisible());
    });
    // The second handler sets what an accepted validation leaves behind, the user and the reason,
    // before it unloads; the revoke reads both afterwards.
    modal.then(refuse).then([](QDialog *dialog) {
        core::app().ValidatedUserID = QStringLiteral("N101");
        core::app().ValidationRemarks = QStringLiteral("WRONG PATIENT'S ORDER");
        qobject_cast<widgets::Window *>(dialog)->unload();
    });
    // The blanks around the number must not keep the revoke from finding the order; the log below
    // shows it as plain "A001".
    delivery::showHBPS(QStringLiteral(" A001 "), QStringLiteral("DELA CRUZ, MARIA"));
    EXPECT_EQ(boxes.shown().last().text, QStringLiteral("Discharge Order Successfully Revoked!"));
    EXPECT_EQ(boxes.shown().last().title, QStringLiteral("Kestrum"));
    EXPECT_EQ(boxes.shown().last().style, widgets::vbExclamation);
    // The reason contains an apostrophe on purpose, to show that it reaches the table whole and
    // does not break the statement.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(RECORDSTATUS, '|', REVOKEDBY, '|', "
                                   "REVOKEREMARKS) FROM STATION..TBNURSEDISCHARGENOTICE")),
              QVariant(QStringLiteral("R|N101|WRONG PATIENT'S ORDER")));
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(UserID, '|', IDNum, '|', Remarks) FROM "
                                   "STATION..tbNurseUserLogs WHERE TransType = 'E'")),
              QVariant(QStringLiteral("N101|A001|WRONG PATIENT'S ORDER")));
}

// A failing revoke shows the common error box and no success box; the window stays open.
TEST_F(DischargeOrder, AFailingRevokeKeepsTheWindowOpen)
{
    order(QStringLiteral("A001"), QStringLiteral("F"));
    // The "Yes" is for the question and the "OK" for the error box; a success box would need a
    // third answer and would break the count of 2 below.
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    modal.then([&](QDialog *dialog) {
        auto *w = qobject_cast<frmHBPS *>(dialog);
        // Armed once the window is open, because arming it earlier would make the load fail
        // instead of the revoke.
        fixture.connection().failStatement(1);
        w->cmdRevoke_Click();
        EXPECT_TRUE(w->isVisible());
        w->Command1_Click(2);
    });
    // Queued after the order window's handler, as the validation opens from inside it.
    answerValidation(modal, QStringLiteral("N101"));
    delivery::showHBPS(QStringLiteral("A001"), QStringLiteral("DELA CRUZ, MARIA"));
    ASSERT_EQ(boxes.shown().size(), 2);
    // Only the end of the message is fixed, so the text of the error itself is left open.
    EXPECT_TRUE(boxes.shown().at(1).text.endsWith(
        QStringLiteral("\r\n\r\nPlease notify your IT department.")));
    EXPECT_EQ(value(QStringLiteral("SELECT RECORDSTATUS FROM STATION..TBNURSEDISCHARGENOTICE")),
              QVariant(QStringLiteral("F")));
}

// The apostrophe key never arrives, a pasted apostrophe does (as in the other windows); letters
// arrive upper-cased in the four boxes, and the order is stored as shown.
TEST_F(DischargeOrder, TypedApostrophesAreDroppedPastedOnesKeptAndStored)
{
    withOrder(QStringLiteral("A001"),
              [](frmHBPS &w) {
                  // Under "No" the operation box is disabled and would take neither focus nor
                  // keys.
                  w.optWithOperation_Click(0);
                  for (QWidget *box : {static_cast<QWidget *>(w.txtMedDiagnosis),
                                       static_cast<QWidget *>(w.txtMedicalFees),
                                       static_cast<QWidget *>(w.txtRemarks),
                                       static_cast<QWidget *>(w.txtOperation)}) {
                      box->setFocus();
                      // Three of the boxes are plain text editors and txtOperation is a line edit.
                      // They share no call for clearing or reading, so the null result of this
                      // cast picks the branch.
                      auto *line = qobject_cast<QLineEdit *>(box);
                      if (line)
                          line->clear();
                      else
                          static_cast<QPlainTextEdit *>(box)->clear();
                      // Typing "o'brien " gives "OBRIEN " and pasting "mother's" adds "MOTHER'S",
                      // so one text shows both the dropped and the kept apostrophe.
                      QTest::keyClicks(box, QStringLiteral("o'brien "));
                      QApplication::clipboard()->setText(QStringLiteral("mother's"));
                      QTest::keySequence(box, QKeySequence::Paste);
                      const QString shown
                          = line ? line->text() : static_cast<QPlainTextEdit *>(box)->toPlainText();
                      EXPECT_EQ(shown, QStringLiteral("OBRIEN MOTHER'S"))
                          << box->objectName().toStdString();
                  }
                  w.Command1_Click(1);
              },
              {QStringLiteral("N105")});
    // Each of the four columns must hold what its box showed, the pasted apostrophe included.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(FINALDIAGNOSIS, '|', MEDICALFEES, '|', REMARKS, "
                                   "'|', PROCEDURES) FROM STATION..TBNURSEDISCHARGENOTICE")),
              QVariant(QStringLiteral("OBRIEN MOTHER'S|OBRIEN MOTHER'S|OBRIEN MOTHER'S|OBRIEN "
                                      "MOTHER'S")));
}

namespace {

// Starts from the patient window and installs the delivery hooks, so that its Send Clearance
// button opens the real discharge order.
class SendClearance : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        delivery::installDeliveryHooks();
    }
};

} // namespace

// Send Clearance: the right, then the pending requests read afresh, then the order for the
// header's admission and patient.
TEST_F(SendClearance, OpensTheOrderOnlyWithoutPendingRequests)
{
    workspace::frmFinal &w = openPatient(QStringLiteral("H001"), QStringLiteral("A001"));
    boxes.answer(widgets::vbOK);
    // Index 6 is the Send Clearance button. No right has been given yet and no dialog is scripted,
    // so a message is all that may appear.
    w.cmdNextPatient_Click(6);
    EXPECT_EQ(
        boxes.texts(),
        QStringList {"Sorry, you don't have access right to Send Clearance/Discharge Order!"});

    // Grants the right for that same button, so the next click gets past the first check.
    rights(QStringLiteral("|6"));
    QString shownFor;
    QString patient;
    modal.then([&](QDialog *dialog) {
        auto *order = qobject_cast<frmHBPS *>(dialog);
        ASSERT_NE(order, nullptr);
        shownFor = order->HeaderIDNum;
        patient = order->HeaderPatient;
        // The order is left without sending, so the later click on the same patient is stopped by
        // the pending request alone.
        order->Command1_Click(2);
    });
    w.cmdNextPatient_Click(6);
    EXPECT_EQ(shownFor, w.txtId->text());
    EXPECT_EQ(patient, w.txtPatient->text());
    // Guards the comparison above, which two blank names would also satisfy.
    EXPECT_FALSE(patient.trimmed().isEmpty());

    // The request is added after the patient was opened, so it can only be noticed if the click
    // reads the table again. Its blank status makes it count as pending.
    fixture.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                   {{"RequestNum", "L1"},
                    {"IDNum", "A001"},
                    {"HospNum", "H001"},
                    {"RevenueID", "LB"},
                    {"ItemID", "101"},
                    {"Description", "CBC"},
                    {"Quantity", 1},
                    {"RequestDate", QDateTime(QDate(2024, 3, 8), QTime(9, 0))},
                    {"StationID", "DR"},
                    {"RecordStatus", ""}});
    boxes.answer(widgets::vbOK);
    w.cmdNextPatient_Click(6);
    EXPECT_EQ(boxes.texts().last(),
              QStringLiteral("You can`t send discharge order at this "
                             "time.There are still pending requests."));
    // The one dialog is that of the permitted click; neither refused click opened an order.
    EXPECT_EQ(modal.shownDialogs().size(), 1);
}
