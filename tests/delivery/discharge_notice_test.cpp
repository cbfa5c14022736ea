// The discharge-notice list: its rows, icons and legend, Select and Close with their results reset
// at each opening, a failing load, and the road from the character's click to the clearance.
#include "../shell/shell_fixture.h"
#include "delivery/delivery_hooks.h"
#include "delivery/frmDischargeNotice.h"
#include "delivery_fixture.h"
#include "platform/widgets/image_list.h"
#include "platform/widgets/list_view.h"
#include "shell/frmClearPatient.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using delivery::frmDischargeNotice;

namespace {

// Tests add notice rows straight to the table and then open the real list over them. Opening is
// modal, so whatever should happen inside the window has to be scripted before the call that shows
// it.
class DischargeNotices : public DeliveryTest
{
protected:
    // The defaults, status "F" at station "DR", describe a row that the list shows; a test
    // overrides one of them to get a row that must be left out. A null QVariant stands for a date
    // that was not set.
    void notice(const QString &idNum, const QVariant &noticed, const QVariant &cleared,
                const QVariant &status = QStringLiteral("F"), const QString &station = "DR")
    {
        fixture.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                       {{"IDNUM", idNum},
                        {"HOSPNUM", "H001"},
                        {"STATIONID", station},
                        {"RECORDSTATUS", status},
                        {"NOTICEDATE", noticed},
                        {"DISCHARGENURSE", "REYES, ANA"},
                        {"CLEARDATE", cleared}});
    }

    // Opens the list; `body` drives it and a list still open is closed with its close box.
    bool withList(const std::function<void(frmDischargeNotice &)> &body, QString *idNum)
    {
        // The handler is queued before the list opens, because the opening call returns only once
        // the dialog is closed. A failed ASSERT leaves just this lambda, so the test itself goes
        // on to its later checks.
        modal.then([body](QDialog *dialog) {
            auto *w = qobject_cast<frmDischargeNotice *>(dialog);
            ASSERT_NE(w, nullptr) << "expected the notice list";
            body(*w);
            if (w->isVisible())
                w->close();
        });
        // The result is written through the reference, so `idNum` must point to a string that
        // outlives the call, and must not be null.
        return delivery::showDischargeNotice(*idNum);
    }

    // QPixmap has no comparison by content, while two QImages are equal when their pixels are;
    // icons are therefore compared as images.
    static QImage image(const QPixmap &picture) { return picture.toImage(); }
};

} // namespace

// Four rows go in and two come out: A003 drops out for its status "R" and A004 for its station
// "OB", each differing from a listed row in that one respect.
TEST_F(DischargeNotices, ListsTheNoticesWithTheirIcons)
{
    // An afternoon time with single-digit parts shows the whole format at work: 15:05:09 must
    // appear as 03:05:09 PM, with zeros kept and seconds included.
    notice(QStringLiteral("A001"), QDateTime(QDate(2024, 3, 6), QTime(15, 5, 9)), QVariant());
    // This row covers two cases at once: without a notice date it sorts last with an empty time,
    // and with a clear date it gets the other icon.
    notice(QStringLiteral("A002"), QVariant(), QDateTime(QDate(2024, 3, 7), QTime(8, 0)));
    notice(QStringLiteral("A003"), QDateTime(QDate(2024, 3, 6), QTime(9, 0)), QVariant(),
           QStringLiteral("R"));
    notice(QStringLiteral("A004"), QDateTime(QDate(2024, 3, 6), QTime(9, 0)), QVariant(),
           QStringLiteral("F"), QStringLiteral("OB"));
    QString idNum;
    withList(
        [](frmDischargeNotice &w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Discharge Notice"));
            EXPECT_EQ(w.Label1->text(), QStringLiteral("Discharge Notice"));
            QStringList headings;
            for (int c = 0; c < w.lvwRequest->columnCount(); ++c)
                headings << w.lvwRequest->headerItem()->text(c);
            EXPECT_EQ(
                headings,
                (QStringList {"Patient", "Room", "Adm. #", "Discharge Nurse", "Notice Time"}));
            // This has to be an ASSERT, since the lines below reach into rows 1 and 2 and would
            // use a null item if the list were shorter.
            ASSERT_EQ(w.lvwRequest->itemCount(), 2) << "revoked and other stations' left out";
            // Newest first: the one without a notice date sorts last.
            EXPECT_EQ(w.lvwRequest->itemText(1), QStringLiteral("DELA CRUZ , MARIA SANTOS"));
            // Rows count from 1, but a sub-item number equals the zero-based heading position:
            // sub-item 1 is "Room" and 4 is "Notice Time".
            EXPECT_EQ(w.lvwRequest->subItem(1, 1), QStringLiteral("DR-101"));
            EXPECT_EQ(w.lvwRequest->subItem(1, 2), QStringLiteral("A001"));
            EXPECT_EQ(w.lvwRequest->subItem(1, 3), QStringLiteral("REYES, ANA"));
            EXPECT_EQ(w.lvwRequest->subItem(1, 4), QStringLiteral("03/06/2024 03:05:09 PM"));
            EXPECT_EQ(w.lvwRequest->subItem(2, 2), QStringLiteral("A002"));
            EXPECT_EQ(w.lvwRequest->subItem(2, 4), QString());
            const QImage open = image(w.imlStatus->picture(QStringLiteral("open")));
            const QImage clear = image(w.imlStatus->picture(QStringLiteral("clear")));
            // Without this check the icon comparisons below would pass even if both keys gave the
            // same picture.
            EXPECT_NE(open, clear);
            // topLevelItem is Qt's own call and counts from 0, so item 0 here is row 1 above, the
            // notice not yet cleared.
            EXPECT_EQ(image(w.lvwRequest->topLevelItem(0)->icon(0).pixmap(16, 16)), open);
            EXPECT_EQ(image(w.lvwRequest->topLevelItem(1)->icon(0).pixmap(16, 16)), clear);
            EXPECT_EQ(image(w.imgOpen->pixmap()), open);
            EXPECT_EQ(image(w.imgClear->pixmap()), clear);
            EXPECT_EQ(w.Label2->text(), QStringLiteral("Legend:"));
            EXPECT_EQ(w.Label3->text(), QStringLiteral("Cleared"));
            EXPECT_EQ(w.Label4->text(), QStringLiteral("Not Cleared"));
        },
        &idNum);
}

// Select hands back the row's "Adm. #"; Select without a row does nothing; Close, Esc and the
// close box hand back nothing, even after a Select in an earlier opening.
TEST_F(DischargeNotices, SelectAndCloseResults)
{
    // The leading space is deliberate: the number must come back exactly as stored, so a trimmed
    // "A001" would fail the comparison after closing.
    notice(QStringLiteral(" A001"), QDateTime(QDate(2024, 3, 6), QTime(15, 5, 9)), QVariant());
    QString idNum;
    EXPECT_TRUE(withList(
        [](frmDischargeNotice &w) {
            EXPECT_EQ(w.cmdSelect->text(), QStringLiteral("&Select"));
            EXPECT_EQ(w.cmdClose->text(), QStringLiteral("&Close"));
            EXPECT_EQ(w.cancelButton(), w.cmdClose);
            w.lvwRequest->setSelectedItem(0);
            w.lvwRequest->clearSelection();
            // Select is clicked only if the list really reports no selected row; with a row
            // selected the click would close the window, and the steps below would drive a hidden
            // dialog.
            if (w.lvwRequest->selectedItem() == 0) {
                w.cmdSelect->click();
                EXPECT_TRUE(w.isVisible()) << "no row: nothing";
            }
            w.lvwRequest->setSelectedItem(1);
            w.cmdSelect->click();
            EXPECT_FALSE(w.isVisible());
        },
        &idNum));
    EXPECT_EQ(idNum, QStringLiteral(" A001"));
    // The window object outlives its closing and keeps its result, which is why each opening has
    // to reset it; the loop below relies on this earlier success.
    EXPECT_TRUE(widgets::instance<frmDischargeNotice>().Valid()) << "readable after closing";

    const std::function<void(frmDischargeNotice &)> closings[]
        = {[](frmDischargeNotice &w) { w.cmdClose->click(); },
           [](frmDischargeNotice &w) { w.close(); },
           [](frmDischargeNotice &w) {
               // The Select above left a valid result behind, so false here can only come from the
               // new load. This body leaves the window open and withList closes it.
               EXPECT_FALSE(w.Valid()) << "reset by the load";
               EXPECT_EQ(w.IDNum(), QString());
           }};
    for (const auto &closing : closings) {
        // The seeded "X" shows that the call overwrites the caller's string even when nothing was
        // picked; an untouched string would still hold it.
        idNum = QStringLiteral("X");
        EXPECT_FALSE(withList(closing, &idNum));
        EXPECT_EQ(idNum, QString());
    }
}

// An empty or failing load opens the list under its headings; a failure is reported.
TEST_F(DischargeNotices, EmptyAndFailingLoads)
{
    QString idNum;
    EXPECT_FALSE(withList(
        [](frmDischargeNotice &w) {
            EXPECT_EQ(w.lvwRequest->columnCount(), 5);
            EXPECT_EQ(w.lvwRequest->itemCount(), 0);
            w.cmdSelect->click();
            EXPECT_TRUE(w.isVisible());
        },
        &idNum));
    EXPECT_TRUE(boxes.shown().isEmpty());

    notice(QStringLiteral("A001"), QDateTime(QDate(2024, 3, 6), QTime(15, 5, 9)), QVariant());
    // Armed after the row is stored, so the failure falls on the list's load. As a working load
    // would show that row, the count of 0 below comes from the failure and not from an empty
    // table.
    fixture.connection().failStatement(1);
    boxes.answer(widgets::vbOK);
    EXPECT_FALSE(withList(
        [](frmDischargeNotice &w) {
            EXPECT_EQ(w.lvwRequest->columnCount(), 5);
            EXPECT_EQ(w.lvwRequest->itemCount(), 0);
        },
        &idNum));
    expectErrorBox(boxes);
}

namespace {

// Runs the started main window with the delivery hooks installed, so that a click in the shell
// reaches the real notice list and the real clearance window.
class NoticeRoad : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        settings(QStringLiteral("DEMO"));
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a window that did not start.
        ASSERT_TRUE(startUp(boxes));
        leaveTheStartBehind();
        delivery::installDeliveryHooks();
        testsupport::WardRows(*connection)
            .patient(QStringLiteral("H1"), QStringLiteral("CRUZ"), QStringLiteral("ANA"))
            .admission(QStringLiteral("A1"), QStringLiteral("H1"), {{"RoomID", "DR-101"}});
        insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
               {{"IDNUM", "A1"},
                {"HOSPNUM", "H1"},
                {"STATIONID", "DR"},
                {"RECORDSTATUS", "F"},
                {"NOTICEDATE", QDateTime(QDate(2024, 3, 7), QTime(9, 30))}});
    }

    widgets::MsgBoxScript boxes;
};

} // namespace

// The character's click stops the poll, the list picks the notice and re-arms the poll as it
// closes, and the clearance window opens for the picked admission.
TEST_F(NoticeRoad, TheCharacterOpensTheListAndTheClearance)
{
    widgets::ModalScript modal;
    // Both flags start as false, so a dialog that never opens fails the test just as a wrong poll
    // state does.
    bool pollStoppedWhileListed = false;
    bool pollBackForClearance = false;
    QString clearanceFor;
    modal.then([&](QDialog *dialog) {
        auto *list = qobject_cast<frmDischargeNotice *>(dialog);
        ASSERT_NE(list, nullptr);
        // The timer has to be read from inside the dialog; by the time the click returns, the list
        // has closed and the poll is running again.
        pollStoppedWhileListed = !window->tmrNotice->isActive();
        list->lvwRequest->setSelectedItem(1);
        list->cmdSelect->click();
    });
    modal.then([&](QDialog *dialog) {
        auto *clear = qobject_cast<shell::frmClearPatient *>(dialog);
        ASSERT_NE(clear, nullptr);
        pollBackForClearance = window->tmrNotice->isActive();
        clearanceFor = clear->txtAdmNo->text();
        clear->cmdIgnore->click();
    });
    // The click returns after both dialogs are done, so the locals captured by reference above are
    // still alive when the handlers use them.
    window->Agent1_Click(QStringLiteral("merlin"));
    EXPECT_TRUE(pollStoppedWhileListed);
    EXPECT_TRUE(pollBackForClearance);
    EXPECT_EQ(clearanceFor, QStringLiteral("A1"));
    EXPECT_EQ(modal.shownDialogs().size(), 2);
}
