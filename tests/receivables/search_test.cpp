// The receivable patient search: one criterion at a time, the last-name filter, Enter in an
// empty box, billed and cash-basis colours, and the refusal of an invoiced account.
#include "core/app_state.h"
#include "platform/widgets/flex_grid.h"
#include "receivable_fixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using receivables::frmSearchRecievable;

// Works on the search dialog alone. open() is not called, so w stays null and the helpers that use
// it are out of reach here.
class Search : public ReceivableTest
{
protected:
    // Runs `steps` inside the shown dialog, then closes it.
    void inDialog(std::function<void(frmSearchRecievable &)> steps)
    {
        auto &search = widgets::instance<frmSearchRecievable>();
        // Queued before showModal, which returns after the dialog has closed. `steps` is copied
        // into the handler; the dialog is taken by reference because it outlives the call.
        modal.then([&search, steps](QDialog *) {
            steps(search);
            // A successful pick may have closed the dialog already. Otherwise it must be closed
            // here or showModal would not return. An ASSERT that fails in `steps` leaves just that
            // lambda, so the closing still happens.
            if (search.isVisible())
                search.Command2->click();
        });
        search.showModal();
    }

    // The focus arrives as a person's click gives it, active window or not.
    static void focus(QLineEdit *box)
    {
        // Qt delivers FocusIn by itself when the window is active, so the box may receive the
        // event twice; its handler has to give the same result both times.
        box->setFocus();
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(box, &in);
    }

    // Collects the admission numbers from column 2. An empty list still keeps one blank row, so no
    // result reads as {""} and not as {}.
    static QStringList listed(const frmSearchRecievable &search)
    {
        QStringList ids;
        for (int r = 1; r < search.MSHFlexList->rows(); ++r)
            ids << search.MSHFlexList->textMatrix(r, 2);
        return ids;
    }
};

TEST_F(Search, BoxesClearEachOtherAndTheLastNameBoxTakesLettersOnly)
{
    inDialog([](frmSearchRecievable &search) {
        focus(search.txtSearch[0]);
        // The digit and the apostrophe are dropped and the rest is put in capitals, giving CRU.
        // The second box has no such filter and keeps h1 as typed.
        QTest::keyClicks(search.txtSearch[0], QStringLiteral("c1r'u"));
        EXPECT_EQ(search.txtSearch[0]->text(), QStringLiteral("CRU"));
        EXPECT_TRUE(search.Command1->isEnabled());
        // Gaining the focus is enough to clear the other box, before anything is typed.
        focus(search.txtSearch[1]);
        EXPECT_TRUE(search.txtSearch[0]->text().isEmpty());
        QTest::keyClicks(search.txtSearch[1], QStringLiteral("h1"));
        EXPECT_EQ(search.txtSearch[1]->text(), QStringLiteral("h1"));
        focus(search.txtSearch[0]);
        EXPECT_TRUE(search.txtSearch[1]->text().isEmpty());
        // With both boxes empty again there is nothing to search for, so Search is off.
        EXPECT_FALSE(search.Command1->isEnabled());
    });
}

TEST_F(Search, ListsPatientsWhoLeftByLastNamePrefixAndNoneOnEnterInAnEmptyBox)
{
    inDialog([](frmSearchRecievable &search) {
        focus(search.txtSearch[0]);
        QTest::keyClicks(search.txtSearch[0], QStringLiteral("cruz"));
        QTest::keyClick(search.txtSearch[0], Qt::Key_Return);
        // The name is matched from its start: "cruz" finds CRUZ (A001) and CRUZADO (A002).
        EXPECT_EQ(listed(search), (QStringList {"A001", "A002"}));
        EXPECT_EQ(search.MSHFlexList->textMatrix(1, 3), QStringLiteral("CRUZ, ANA REYES"));
        EXPECT_EQ(search.MSHFlexList->textMatrix(1, 5), QStringLiteral("03/04/2024"));
        EXPECT_EQ(search.MSHFlexList->row(), 1);
        // Read from the palette, so the check holds under any colour scheme. The two marked
        // colours have blue in the high byte and red in the low one: billed A002 is blue and
        // cash-basis A005 is red.
        const QColor text = QApplication::palette().color(QPalette::WindowText);
        EXPECT_EQ(search.MSHFlexList->cellForeColor(1, 3), text);
        EXPECT_EQ(search.MSHFlexList->cellForeColor(2, 3), widgets::bgr(0x00FF0000)); // billed

        // Enter in an empty box does what its disabled Search does: nothing. It listed every
        // patient who left, and a second Enter loaded the first of them, whom nobody chose.
        focus(search.txtSearch[1]);
        ASSERT_FALSE(search.Command1->isEnabled());
        QTest::keyClick(search.txtSearch[1], Qt::Key_Return);
        QTest::keyClick(search.txtSearch[1], Qt::Key_Return);
        EXPECT_EQ(listed(search), (QStringList {"A001", "A002"}));
        EXPECT_TRUE(search.isVisible());
        // An empty number shows that no patient was loaded by the two Enters.
        EXPECT_TRUE(core::app().ReceivableIDNum.isEmpty());

        focus(search.txtSearch[0]);
        QTest::keyClicks(search.txtSearch[0], QStringLiteral("FLORES"));
        QTest::keyClick(search.txtSearch[0], Qt::Key_Return);
        // A006 is still in the ward.
        EXPECT_EQ(listed(search), (QStringList {"A005"}));
        EXPECT_EQ(search.MSHFlexList->cellForeColor(1, 3), widgets::bgr(0x000000FF)); // cash

        // Changing the patient type drops the old result at once, so an in-patient row cannot be
        // picked under the out-patient option.
        search.optPatientType[1]->click();
        EXPECT_FALSE(search.MSHFlexList->isEnabled());
        EXPECT_EQ(listed(search), (QStringList {""}));
        search.txtSearch[0]->setText(QStringLiteral("ESTRADA"));
        QTest::keyClick(search.txtSearch[0], Qt::Key_Return);
        EXPECT_EQ(listed(search), (QStringList {"V004B"}));
    });
}

TEST_F(Search, WildcardsInTheLastNameAreTakenLiterally)
{
    inDialog([](frmSearchRecievable &search) {
        // setText gets round the letters-only filter on typing, so the percent sign reaches the
        // query. As a LIKE wildcard it would match each seeded name; taken literally it matches
        // none.
        search.txtSearch[0]->setText(QStringLiteral("%"));
        search.SearchReceivablePatients();
        EXPECT_EQ(listed(search), (QStringList {""}));
        EXPECT_FALSE(search.MSHFlexList->isEnabled());
    });
}

TEST_F(Search, AnInvoicedAccountIsRefusedAndTheDialogStays)
{
    inDialog([this](frmSearchRecievable &search) {
        search.txtSearch[2]->setText(QStringLiteral("A003"));
        // The invoiced account is still found and listed; the refusal comes in pick().
        search.SearchReceivablePatients();
        boxes.answer(widgets::vbOK);
        search.pick();
        // Stops here unless exactly one box was shown, since at(0) below needs it.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text,
                  QStringLiteral("Record indicates that the Patient's Account was already been "
                                 "invoiced ! \r\n Please contact Accounts Receivable Section.."));
        EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
        EXPECT_EQ(boxes.shown().at(0).style, widgets::vbInformation);
        EXPECT_TRUE(search.isVisible());
    });
    // Checked after the dialog has closed: the refused patient must leave neither number behind
    // for the receivable window to load.
    EXPECT_TRUE(core::app().ReceivableHospNum.isEmpty());
    EXPECT_TRUE(core::app().ReceivableIDNum.isEmpty());
}

} // namespace
