// Labour tagging and the list of mothers in labour: the three load states, the order check,
// the overwrite question, the validation loops, the rows written, Edit, Revoke and the alert.
#include "database/tsql_functions.h"
#include "delivery/frmLabor.h"
#include "delivery/frmLaborComm.h"
#include "delivery_fixture.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/text_fit.h"
#include "shell/alert_polls.h"
#include "support/keyboard.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <optional>

using delivery::frmLabor;
using delivery::frmLaborComm;

namespace {

class Labor : public DeliveryTest
{
protected:
    // Opens the labour dialog; `users` answer the validations it asks, in order.
    void withLabor(const QString &idNum, const std::function<void(frmLabor &)> &body,
                   widgets::ModalScript *modal = nullptr, const QStringList &users = {},
                   const QString &heading = QStringLiteral("Mother in Labor - DELA CRUZ, MARIA"))
    {
        // A second script would take over from the caller's: one only.
        std::optional<widgets::ModalScript> own;
        if (!modal)
            own.emplace();
        widgets::ModalScript &script = modal ? *modal : *own;
        script.then([&body](QDialog *dialog) {
            auto *w = qobject_cast<frmLabor *>(dialog);
            ASSERT_NE(w, nullptr) << "expected the labour dialog";
            body(*w);
            if (w->isVisible()) {
                widgets::MsgBoxScript leaving; // what is left unsaved is dropped
                leaving.answer(widgets::vbYes);
                w->lblHeading_Click(3);
            }
        });
        for (const QString &user : users)
            answerValidation(script, user);
        delivery::showLabor(idNum, heading);
    }

    void laborRow(const QString &idNum, const QDateTime &start, const QVariant &end,
                  int previous = 0)
    {
        fixture.insert(QStringLiteral("STATION..TBMOTHERLABOR"),
                       {{"IDNUM", idNum},
                        {"STARTEDLABOR", start},
                        {"ENDLABOR", end},
                        {"TRANSDATE", start},
                        {"USERID", "N101"},
                        {"PREVIOUS", previous}});
    }

    // Enters the start and then the end as a nurse would, each picker in turn; the window's
    // limits apply as they do for her.
    static void enterTimes(frmLabor &w, const QDateTime &start, const QDateTime &end)
    {
        w.DTPicker1[0]->setValue(start.date());
        w.DTPicker1[1]->setValue(QDateTime(QDate(2000, 1, 1), start.time()));
        w.DTPicker1[2]->setValue(end.date());
        w.DTPicker1[3]->setValue(QDateTime(QDate(2000, 1, 1), end.time()));
    }

    const QString laborNotSaved
        = QStringLiteral("Labor data was not saved! \r\nAre you sure this mother is in labor?");

    int current(const QString &idNum)
    {
        return fixture.count(QStringLiteral("STATION..TBMOTHERLABOR"),
                             QStringLiteral("IDNUM = ? AND ISNULL(PREVIOUS, 0) = 0"), {idNum});
    }
};

TEST_F(Labor, OpensInEachOfTheThreeStates)
{
    withLabor(QStringLiteral("A001"), [](frmLabor &w) {
        EXPECT_EQ(w.lblHeading[0]->text(), QStringLiteral("Mother in Labor - DELA CRUZ, MARIA"));
        EXPECT_FALSE(w.chkEnded->isChecked());
        EXPECT_FALSE(w.DTPicker1[2]->isEnabled());
        const QDateTime now = core::app().ServerDateTime;
        EXPECT_EQ(w.DTPicker1[0]->value().date(), now.date());
        EXPECT_EQ(w.DTPicker1[2]->value().date(), now.date());
        EXPECT_EQ(w.DTPicker1[1]->value().time().secsTo(w.DTPicker1[3]->value().time()), 1)
            << "the end proposed at the opening, held a second after a start at that moment";
    });
    const QDateTime start(QDate(2024, 3, 5), QTime(6, 30));
    laborRow(QStringLiteral("A001"), start.addDays(-3), start.addDays(-3).addSecs(600), 1);
    laborRow(QStringLiteral("A001"), start, QVariant());
    withLabor(QStringLiteral("A001"), [&](frmLabor &w) {
        EXPECT_EQ(w.DTPicker1[0]->value().date(), start.date());
        EXPECT_EQ(w.DTPicker1[1]->value().time(), start.time());
        EXPECT_FALSE(w.chkEnded->isChecked()) << "in labour";
        const QDateTime now = core::app().ServerDateTime;
        EXPECT_EQ(w.DTPicker1[2]->value().date(), now.date());
        EXPECT_EQ(w.DTPicker1[3]->value().time(),
                  QTime(now.time().hour(), now.time().minute(), now.time().second()))
            << "the end proposed at the opening";
    });
    laborRow(QStringLiteral("A002"), start, start.addSecs(5 * 3600));
    withLabor(QStringLiteral("A002"), [&](frmLabor &w) {
        EXPECT_TRUE(w.chkEnded->isChecked()) << "labour ended";
        EXPECT_TRUE(w.DTPicker1[3]->isEnabled());
        EXPECT_EQ(w.DTPicker1[3]->value().time(), QTime(11, 30));
    });
}

// The pickers keep the end after the start: an end date before the start date becomes the
// start date, and on the start date the end time comes at least a second after the start; on a
// later day any time stands. What they hold passes the save's order check.
// The heading shows the mother's whole name, however long: on more lines, the strip and the
// window grown, the form moved down under it; a run of letters longer than the strip is broken
// where its line ends. Every opening starts from the design size (the dialog grew at each one).
TEST_F(Labor, TheHeadingShowsALongNameWhole)
{
    const QString headings[] = {
        QStringLiteral("Mother in Labor - OBRIEN-WOLFENSTEIN DE LOS SANTOS Y VILLAVICENCIO, MARIA "
                       "WILHELMINA WENCESLAWA DE LA SANTISIMA TRINIDAD"),
        QStringLiteral("Mother in Labor - ABCDEFGHIJKLMNOPQRSTUVWXYZABCD, MARIA"),
        QStringLiteral("Mother in Labor - CRUZ, ANA"),
    };
    const auto letters = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    QList<int> heights;
    for (int opening = 0; opening < 2; ++opening)
        for (const QString &heading : headings) {
            SCOPED_TRACE(heading.toStdString());
            withLabor(
                QStringLiteral("A001"),
                [&](frmLabor &w) {
                    QLabel *strip = w.lblHeading[0];
                    EXPECT_EQ(letters(strip->text()), letters(heading)) << "whole, in order";
                    EXPECT_LE(strip->heightForWidth(strip->width()), strip->height());
                    EXPECT_LE(strip->geometry().bottom(), w.shpLogin->geometry().top());
                    EXPECT_TRUE(w.rect().contains(w.lblHeading[3]->geometry()));
                    const QList<widgets::ClippedText> clipped = widgets::clippedTexts(&w);
                    EXPECT_TRUE(clipped.isEmpty()) << widgets::describe(clipped).toStdString();
                    heights << w.height();
                },
                nullptr, {}, heading);
        }
    ASSERT_EQ(heights.size(), 6);
    EXPECT_EQ(heights.mid(3), heights.mid(0, 3)) << "each opening as tall as the last one";
    EXPECT_EQ(heights[2], widgets::twipsToPixels(3540)) << "a short name: the design height";
}

TEST_F(Labor, TheEndMustFollowTheStart)
{
    const QDateTime start(QDate(2024, 3, 5), QTime(10, 0, 0));
    struct Case
    {
        QDateTime entered;
        QDateTime held;
    };
    const Case cases[] = {{start, start.addSecs(1)},
                          {start.addSecs(1), start.addSecs(1)},
                          {start.addDays(1).addSecs(-3600), start.addDays(1).addSecs(-3600)},
                          {start.addDays(-1).addSecs(3600), start.addSecs(3600)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entered.toString(Qt::ISODate).toStdString());
        widgets::MsgBoxScript boxes;
        widgets::ModalScript modal;
        boxes.answer(widgets::vbNo); // no user and no retry: only the check matters here
        withLabor(QStringLiteral("A001"),
                  [&](frmLabor &w) {
                      w.chkEnded->click();
                      enterTimes(w, start, c.entered);
                      EXPECT_EQ(
                          QDateTime(w.DTPicker1[2]->value().date(), w.DTPicker1[3]->value().time()),
                          c.held);
                      w.lblHeading_Click(2);
                  },
                  &modal, {QString()});
        EXPECT_EQ(boxes.texts(), QStringList {laborNotSaved}) << "accepted, then asked for a user";
    }
}

// A time typed in the start or end box, as a keyboard types it ("1255AM" with Shift held for the
// capitals), is read whole when the box is left or at the save (a label button leaves the box
// where it is) and stored as shown; an end before the start is refused with the order message,
// never held at the minimum and saved.
TEST_F(Labor, ATypedTimeIsStoredAsShownAndAnEndBeforeTheStartRefused)
{
    const QDate day(2024, 3, 5);
    // Late in the day, so that every end typed has come by the save.
    database::setServerClock([day] { return QDateTime(day, QTime(23, 30)); });
    const QString refusal = QStringLiteral(
        "Date/time labor ended must not be equal or earlier than date/time started labor.");
    enum Road { Tab, ClickSave, SaveCall }; // SaveCall: the save runs with the box focused
    const struct
    {
        int box; // 1 the start time, 3 the end time (labour ended)
        const char *typed;
        Road road;
        QTime start;
        QTime end; // the end stored (the start stored for box 1); invalid: refused
    } cases[] = {
        {1, "1255AM", ClickSave, QTime(0, 55), QTime()},
        {1, "12:55:00 AM", Tab, QTime(0, 55), QTime()},
        {1, "1255am", SaveCall, QTime(0, 55), QTime()},
        {3, "11:15 pm", ClickSave, QTime(1, 5), QTime(23, 15)},
        {3, "12:55:00 AM", Tab, QTime(1, 5), QTime()},
        {3, "1255AM", ClickSave, QTime(1, 5), QTime()},
        {3, "12:55 am", SaveCall, QTime(1, 5), QTime()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " road " << c.road);
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..TBMOTHERLABOR"));
        const bool refused = c.box == 3 && !c.end.isValid();
        widgets::MsgBoxScript boxes;
        widgets::ModalScript modal;
        withLabor(
            QStringLiteral("A001"),
            [&](frmLabor &w) {
                if (c.box == 3) {
                    w.chkEnded->click();
                    enterTimes(w, QDateTime(day, c.start), QDateTime(day, c.start.addSecs(60)));
                }
                widgets::DatePicker *box = w.DTPicker1[c.box];
                box->setFocus(Qt::TabFocusReason);
                testsupport::typeOnKeyboard(box, QString::fromLatin1(c.typed));
                boxes.answer(widgets::vbOK);
                if (c.road == Tab)
                    QTest::keyClick(box, Qt::Key_Tab);
                if (c.road == ClickSave)
                    QTest::mouseClick(w.lblHeading[2], Qt::LeftButton);
                else if (!refused || c.road == SaveCall)
                    w.lblHeading_Click(2);
                if (!refused)
                    return;
                EXPECT_EQ(boxes.texts(), QStringList {refusal});
                EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "kept for the next keys";
                EXPECT_EQ(w.focusWidget(), box);
                EXPECT_TRUE(w.isVisible());
            },
            &modal, refused ? QStringList() : QStringList {QStringLiteral("N101")});
        if (refused) {
            EXPECT_EQ(fixture.count(QStringLiteral("STATION..TBMOTHERLABOR")), 0);
            continue;
        }
        EXPECT_EQ(boxes.texts(),
                  QStringList {QStringLiteral("Mother successfully tagged as in labor.")});
        EXPECT_EQ(
            value(QStringLiteral("SELECT STARTEDLABOR FROM STATION..TBMOTHERLABOR")).toDateTime(),
            QDateTime(day, c.start));
        if (c.box == 3) {
            EXPECT_EQ(
                value(QStringLiteral("SELECT ENDLABOR FROM STATION..TBMOTHERLABOR")).toDateTime(),
                QDateTime(day, c.end));
        }
    }
}

// The one end the pickers leave at or before the start: a start in the last second of a day
// with the end on that day, as the dialog proposes it when opened then. The save refuses it,
// writes nothing and stays open; an end on the next day takes any time (once it has come) and
// is accepted.
TEST_F(Labor, AStartInTheDaysLastSecondNeedsTheEndOnTheNextDay)
{
    const QDateTime lastSecond(QDate(2024, 3, 5), QTime(23, 59, 59));
    QDateTime clock = lastSecond;
    database::setServerClock([&clock] { return clock; });
    widgets::MsgBoxScript boxes;
    widgets::ModalScript modal;
    boxes.answer(widgets::vbOK).answer(widgets::vbOK).answer(widgets::vbOK);
    withLabor(QStringLiteral("A001"),
              [&](frmLabor &w) {
                  w.lblHeading_Click(2); // not ended: the proposed end is checked all the same
                  EXPECT_TRUE(w.isVisible());
                  w.chkEnded->click();
                  w.lblHeading_Click(2);
                  EXPECT_TRUE(w.isVisible());
                  w.DTPicker1[2]->setValue(lastSecond.date().addDays(1));
                  w.DTPicker1[3]->setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 5)));
                  clock = clock.addSecs(10);
                  w.lblHeading_Click(2);
                  EXPECT_FALSE(w.isVisible());
              },
              &modal, {QStringLiteral("N101")});
    const QString refusal = QStringLiteral(
        "Date/time labor ended must not be equal or earlier than date/time started labor.");
    EXPECT_EQ(boxes.texts(),
              (QStringList {refusal, refusal,
                            QStringLiteral("Mother successfully tagged as in labor.")}));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbInformation);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..TBMOTHERLABOR")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT ENDLABOR FROM STATION..TBMOTHERLABOR")).toDateTime(),
              QDateTime(lastSecond.date().addDays(1), QTime(0, 0, 5)));
}

// Labour ended, the end kept as proposed while the nurse takes her time: the end stored is the
// one the box shows, the moment the dialog opened, never later than the save. An end typed
// ahead of the clock is refused, the keyboard on the end time, and nothing is written.
TEST_F(Labor, TheEndStoredIsNeverLaterThanItsSave)
{
    const QDateTime opened(QDate(2024, 3, 5), QTime(5, 38, 52));
    QDateTime clock = opened;
    database::setServerClock([&clock] { return clock; });
    const QDateTime start(QDate(2024, 3, 5), QTime(1, 10));
    laborRow(QStringLiteral("A001"), start, QVariant());
    const QString later
        = QStringLiteral("Date/time labor ended must not be later than the current date/time.");

    widgets::MsgBoxScript boxes;
    widgets::ModalScript modal;
    boxes.answer(widgets::vbOK);
    withLabor(
        QStringLiteral("A001"),
        [&](frmLabor &w) {
            w.chkEnded->click();
            clock = opened.addSecs(28);
            w.DTPicker1[3]->setValue(QDateTime(QDate(2000, 1, 1), QTime(5, 45)));
            w.lblHeading_Click(2);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.focusWidget(), w.DTPicker1[3]);
        },
        &modal);
    EXPECT_EQ(boxes.texts(), QStringList {later});
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbInformation);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..TBMOTHERLABOR")), 1) << "nothing written";

    clock = opened;
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    QDateTime shown;
    withLabor(QStringLiteral("A001"),
              [&](frmLabor &w) {
                  w.chkEnded->click();
                  shown = QDateTime(w.DTPicker1[2]->value().date(), w.DTPicker1[3]->value().time());
                  clock = opened.addSecs(28);
                  w.lblHeading_Click(2);
                  EXPECT_FALSE(w.isVisible());
              },
              &modal, {QStringLiteral("N101")});
    EXPECT_EQ(shown, opened);
    data::Recordset row = fixture.connection().open(QStringLiteral(
        "SELECT ENDLABOR, TRANSDATE FROM STATION..TBMOTHERLABOR WHERE ISNULL(PREVIOUS, 0) = 0"));
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.field(0).toDateTime(), shown) << "stored as the box showed it";
    EXPECT_LE(row.field(0).toDateTime(), row.field(1).toDateTime()) << "not later than its save";
}

TEST_F(Labor, SavingAsksBeforeOverwritingAndKeepsAskingForAUser)
{
    const QDateTime earlier(QDate(2024, 3, 4), QTime(22, 0));
    laborRow(QStringLiteral("A001"), earlier, QVariant());
    widgets::MsgBoxScript boxes;
    widgets::ModalScript modal;

    // No at the overwrite question: nothing written.
    boxes.answer(widgets::vbNo);
    withLabor(
        QStringLiteral("A001"), [](frmLabor &w) { w.lblHeading_Click(2); }, &modal);
    EXPECT_EQ(current(QStringLiteral("A001")), 1);

    // Yes, then no user and No: the current row is left as it was.
    boxes.answer(widgets::vbYes).answer(widgets::vbNo);
    withLabor(QStringLiteral("A001"), [](frmLabor &w) { w.lblHeading_Click(2); }, &modal,
              {QString()});
    EXPECT_EQ(current(QStringLiteral("A001")), 1) << "an abandoned validation changes nothing";

    // Yes, no user, Yes again, a user: the end is recorded on a new current row.
    boxes.answer(widgets::vbYes).answer(widgets::vbYes).answer(widgets::vbOK);
    const QDateTime end(QDate(2024, 3, 5), QTime(3, 15, 20));
    withLabor(QStringLiteral("A001"),
              [&](frmLabor &w) {
                  w.chkEnded->click();
                  enterTimes(w, earlier, end);
                  w.lblHeading_Click(2);
                  EXPECT_FALSE(w.isVisible());
              },
              &modal, {QString(), QStringLiteral("N101")});
    const QString overwrite = QStringLiteral(
        "Previous labor record will be overwritten. Are you sure to perform this transaction?");
    EXPECT_EQ(boxes.texts(),
              (QStringList {overwrite, overwrite, laborNotSaved, overwrite, laborNotSaved,
                            QStringLiteral("Mother successfully tagged as in labor.")}));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Confirmation"));
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbYesNo | widgets::vbInformation);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..TBMOTHERLABOR")), 2);
    data::Recordset row = fixture.connection().open(QStringLiteral(
        "SELECT STARTEDLABOR, ENDLABOR, USERID, PREVIOUS FROM STATION..TBMOTHERLABOR "
        "WHERE ISNULL(PREVIOUS, 0) = 0"));
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.field(0).toDateTime(), earlier);
    EXPECT_EQ(row.field(1).toDateTime(), end);
    EXPECT_EQ(row.text(QStringLiteral("USERID")), QStringLiteral("N101"));
    EXPECT_FALSE(shell::hasMothersInLabor(fixture.connection())) << "labour ended";
}

TEST_F(Labor, AFirstTaggingAsksNothingAndAFailureKeepsTheCurrentRow)
{
    widgets::MsgBoxScript boxes;
    widgets::ModalScript modal;
    boxes.answer(widgets::vbOK);
    withLabor(QStringLiteral("A001"), [](frmLabor &w) { w.lblHeading_Click(2); }, &modal,
              {QStringLiteral("N101")});
    EXPECT_EQ(boxes.texts(),
              QStringList {QStringLiteral("Mother successfully tagged as in labor.")});
    EXPECT_TRUE(value(QStringLiteral("SELECT ENDLABOR FROM STATION..TBMOTHERLABOR")).isNull());
    EXPECT_TRUE(shell::hasMothersInLabor(fixture.connection()));

    // The insert fails after the flagging: both are undone.
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    withLabor(QStringLiteral("A001"),
              [this](frmLabor &w) {
                  // 1 the earlier-rows check, 2 the flagging, 3 the insert.
                  fixture.connection().failStatement(3);
                  w.lblHeading_Click(2);
                  EXPECT_TRUE(w.isVisible());
              },
              &modal, {QStringLiteral("N101")});
    EXPECT_EQ(boxes.shown().last().title, QStringLiteral("lblheading_click"));
    EXPECT_EQ(boxes.shown().last().style, widgets::vbCritical);
    EXPECT_EQ(current(QStringLiteral("A001")), 1);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..TBMOTHERLABOR")), 1);
}

class LaborList : public Labor
{
protected:
    void withList(const std::function<void(frmLaborComm &)> &body)
    {
        delivery::showLaborComm();
        auto &list = widgets::instance<frmLaborComm>();
        ASSERT_TRUE(list.isVisible());
        body(list);
        if (list.isVisible())
            list.lblbutton_Click(3);
    }

    static QStringList column(const frmLaborComm &list, int col)
    {
        QStringList texts;
        for (int r = 1; r < list.mshflexLabor->rows(); ++r)
            texts << list.mshflexLabor->textMatrix(r, col);
        return texts;
    }
};

TEST_F(LaborList, ListsTheMothersAndEditReloads)
{
    const QDateTime start = QDateTime::currentDateTime().addSecs(-2 * 3600 - 600);
    laborRow(QStringLiteral("A001"), start, QVariant());
    laborRow(QStringLiteral("XA009"), start, QVariant());
    widgets::MsgBoxScript boxes;
    widgets::ModalScript modal;
    withList([&](frmLaborComm &list) {
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Mothers in Labor"));
        EXPECT_EQ(list.lblHeading0->text(), QStringLiteral("Mothers in Labor"));
        EXPECT_FALSE(list.lblbutton[1]->isEnabled());
        EXPECT_EQ(column(list, 1), QStringList {QStringLiteral("DELA CRUZ, MARIA SANTOS")});
        EXPECT_EQ(column(list, 3), QStringList {QStringLiteral("2 hr(s) 10 min(s)")});
        EXPECT_EQ(column(list, 4), QStringList {QStringLiteral("REYES, ANA")});
        EXPECT_EQ(column(list, 6), QStringList {QStringLiteral("A001")});
        EXPECT_EQ(list.mshflexLabor->colWidth(6), 0);

        list.mshflexLabor->setRow(1);
        emit list.mshflexLabor->click();
        EXPECT_TRUE(list.lblbutton[1]->isEnabled());
        // Edit: the end of labour is recorded; the list no longer shows her.
        boxes.answer(widgets::vbYes).answer(widgets::vbOK);
        modal.then([](QDialog *dialog) {
            auto *labor = qobject_cast<frmLabor *>(dialog);
            ASSERT_NE(labor, nullptr);
            EXPECT_EQ(labor->lblHeading[0]->text(),
                      QStringLiteral("Mother in Labor - DELA CRUZ, MARIA SANTOS"));
            EXPECT_EQ(labor->IDNum, QStringLiteral("A001"));
            labor->chkEnded->click();
            labor->lblHeading_Click(2);
        });
        answerValidation(modal, QStringLiteral("N101")); // asked from inside the labour dialog
        list.lblbutton_Click(1);
        EXPECT_TRUE(column(list, 1).join(QString()).isEmpty()) << "reloaded";
    });
    EXPECT_FALSE(shell::hasMothersInLabor(fixture.connection()));
}

TEST_F(LaborList, RevokeAsksForAUserMarksEveryRowAndLogs)
{
    const QDateTime start = QDateTime::currentDateTime().addSecs(-3600);
    laborRow(QStringLiteral("A001"), start.addDays(-1), QVariant(), 1);
    laborRow(QStringLiteral("A001"), start, QVariant());
    widgets::MsgBoxScript boxes;
    widgets::ModalScript modal;
    withList([&](frmLaborComm &list) {
        list.mshflexLabor->setRow(1);
        emit list.mshflexLabor->click();
        // No user, No: nothing changes.
        answerValidation(modal, QString());
        boxes.answer(widgets::vbNo);
        list.lblbutton_Click(2);
        EXPECT_EQ(column(list, 6), QStringList {QStringLiteral("A001")});
        // No user, Yes, a user: revoked.
        answerValidation(modal, QString());
        answerValidation(modal, QStringLiteral("N102"));
        boxes.answer(widgets::vbYes).answer(widgets::vbOK);
        list.mshflexLabor->setRow(1);
        list.lblbutton_Click(2);
        EXPECT_TRUE(column(list, 1).join(QString()).isEmpty());
    });
    const QString revokeNotSaved = QStringLiteral(
        "Transaction was not saved! \r\nAre you sure to revoke patient's labor record?");
    EXPECT_EQ(
        boxes.texts(),
        (QStringList {revokeNotSaved, revokeNotSaved, QStringLiteral("Labor record revoked.")}));
    EXPECT_EQ(
        fixture.count(QStringLiteral("STATION..TBMOTHERLABOR"), QStringLiteral("IDNUM = 'XA001'")),
        2);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbStationLogs"),
                            QStringLiteral("Remarks = 'REVOKE LABOR: A001' AND UserID = 'N102'")),
              1);
    EXPECT_FALSE(shell::hasMothersInLabor(fixture.connection()));

    // Tagged again afterwards: no overwrite question.
    boxes.answer(widgets::vbOK);
    withLabor(QStringLiteral("A001"), [](frmLabor &w) { w.lblHeading_Click(2); }, &modal,
              {QStringLiteral("N101")});
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Mother successfully tagged as in labor."));
    EXPECT_EQ(boxes.texts().size(), 4);
}

// The marking and its station-log row go together: a lost log row leaves the record in use.
TEST_F(LaborList, ARevokeWhoseLogRowFailsChangesNothing)
{
    laborRow(QStringLiteral("A001"), QDateTime::currentDateTime().addSecs(-3600), QVariant());
    widgets::MsgBoxScript boxes;
    widgets::ModalScript modal;
    withList([&](frmLaborComm &list) {
        list.mshflexLabor->setRow(1);
        emit list.mshflexLabor->click();
        modal.then([this](QDialog *dialog) {
            core::app().ValidatedUserID = QStringLiteral("N102");
            static_cast<widgets::Window *>(dialog)->unload();
            fixture.connection().failStatement(2); // 1 the marking, 2 the log row
        });
        boxes.answer(widgets::vbOK);
        list.lblbutton_Click(2);
        EXPECT_EQ(column(list, 6), QStringList {QStringLiteral("A001")});
    });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("Injected failure")));
    EXPECT_EQ(
        fixture.count(QStringLiteral("STATION..TBMOTHERLABOR"), QStringLiteral("IDNUM = 'A001'")),
        1);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbStationLogs")), 0);
}

TEST_F(LaborList, EmptyListAndAFailingLoadAreHarmless)
{
    widgets::MsgBoxScript boxes;
    withList([&](frmLaborComm &list) {
        EXPECT_EQ(list.mshflexLabor->rows(), 2) << "headers and one empty row";
        list.mshflexLabor->setRow(1);
        emit list.mshflexLabor->click();
        list.lblbutton_Click(1);
        list.lblbutton_Click(2);
        boxes.answer(widgets::vbOK);
        fixture.connection().failStatement(1);
        list.LoadList();
        EXPECT_TRUE(list.isVisible());
    });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
}

// Relative luminance as the contrast guidelines define it.
double luminance(const QColor &c)
{
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The disabled Edit and Revoke stay plainly readable on the band, paler than the enabled white
// only: their text's lightest pixel against the navy at a contrast of 7 or more.
TEST_F(LaborList, DisabledButtonsReadOnTheBand)
{
    withList([&](frmLaborComm &list) {
        for (int i : {1, 2}) {
            QLabel *button = list.lblbutton[i];
            ASSERT_FALSE(button->isEnabled());
            const QImage image = button->grab().toImage();
            const double band = luminance(image.pixelColor(1, 1));
            double text = band;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    text = std::max(text, luminance(image.pixelColor(x, y)));
            EXPECT_GE((text + 0.05) / (band + 0.05), 7.0) << button->text().toStdString();
        }
    });
}

} // namespace
