// The staff picker: the department's staff narrowed per keystroke, the keys of the search box
// and the grid, the pick, and Exit clearing an earlier pick.
#include "delivery/frmStaff.h"
#include "delivery_fixture.h"
#include "platform/widgets/flex_grid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using delivery::frmStaff;

namespace {

// The picker is modal, so showStaffPicker returns only once the dialog has closed. A test
// therefore hands its checks to withPicker as a body that runs inside that call, and reads the
// pick from core::app() afterwards.
class StaffPicker : public DeliveryTest
{
protected:
    // Opens the picker with `key` and runs `body` while it is shown.
    void withPicker(const QString &key, const std::function<void(frmStaff &)> &body)
    {
        widgets::ModalScript modal;
        modal.then([&body](QDialog *dialog) {
            auto *picker = qobject_cast<frmStaff *>(dialog);
            ASSERT_NE(picker, nullptr);
            body(*picker);
            // A body that picked has closed the picker itself. Otherwise Exit is clicked so that
            // the modal call can return; clicking it after a pick would clear that pick.
            if (picker->isVisible())
                picker->cmdExit->click();
        });
        delivery::showStaffPicker(key);
        // Without this check a picker that never opened would pass, its body never having run.
        EXPECT_EQ(modal.pending(), 0);
    }

    static QStringList listed(const frmStaff &picker, int col)
    {
        QStringList texts;
        // Row 0 holds the headings, so the staff start at row 1. A blank row in the grid still
        // adds an empty text to the list.
        for (int r = 1; r < picker.MSHFlexGrid1->rows(); ++r)
            texts << picker.MSHFlexGrid1->textMatrix(r, col);
        return texts;
    }
};

TEST_F(StaffPicker, ListsTheDepartmentAndNarrowsWithEveryKeystroke)
{
    withPicker(QString(), [](frmStaff &picker) {
        EXPECT_EQ(picker.lblHead->text(), QStringLiteral("TEST HOSPITAL"));
        EXPECT_EQ(picker.lblTitle->text(), QStringLiteral("DR Staff"));
        EXPECT_EQ(picker.lblHelpTip->text(),
                  QStringLiteral("Type the Lastname to Search, Use the Arrow Keys to Select and  "
                                 "then Press <Enter> Press <Esc> Key to change search item"));
        // Ordered by the composed name; the missing parts keep their separators.
        EXPECT_EQ(
            listed(picker, 2),
            (QStringList {"O'BRIEN ,ROSE A", "REYES ,ANA CRUZ", "SALAZAR , ", "SANTOS ,ELENA "}));
        // The codes follow the names, not their own order: N103 comes first because it is O'BRIEN.
        EXPECT_EQ(listed(picker, 1), (QStringList {"N103", "N101", "N104", "N102"}));

        picker.Text1->setFocus();
        QTest::keyClicks(picker.Text1, QStringLiteral("s"));
        EXPECT_EQ(picker.Text1->text(), QStringLiteral("S")) << "typed upper-cased";
        EXPECT_EQ(listed(picker, 1), (QStringList {"N104", "N102"}));
        // The box now holds SAN, which SALAZAR (N104) does not begin with. Backspace leaves SA,
        // which fits both names again.
        QTest::keyClicks(picker.Text1, QStringLiteral("an"));
        EXPECT_EQ(listed(picker, 1), (QStringList {"N102"}));
        QTest::keyClick(picker.Text1, Qt::Key_Backspace);
        EXPECT_EQ(listed(picker, 1), (QStringList {"N104", "N102"})) << "widens again";
        QTest::keyClick(picker.Text1, Qt::Key_Return);
        EXPECT_TRUE(picker.isVisible()) << "Enter in the box searches, it does not pick";
        EXPECT_TRUE(core::app().SelectedStaffCode.isEmpty());
    });
}

TEST_F(StaffPicker, AKeyWithAnApostropheOrWildcardsIsPlainText)
{
    withPicker(QStringLiteral("O'BR"), [](frmStaff &picker) {
        EXPECT_EQ(listed(picker, 1), (QStringList {"N103"}));
        // As a wildcard, % would match all four. Joining the codes accepts both a grid with no
        // rows left and one that keeps a blank row.
        picker.Text1->setText(QStringLiteral("%"));
        EXPECT_TRUE(listed(picker, 1).join(QString()).isEmpty()) << "no staff row";
        picker.Text1->setText(QStringLiteral("   "));
        EXPECT_EQ(listed(picker, 1).size(), 4) << "blanks only: every last name";
    });
    EXPECT_TRUE(core::app().SelectedStaffCode.isEmpty());
}

TEST_F(StaffPicker, EnterOrDoubleClickPicksAndEscReturnsToTheBox)
{
    withPicker(QStringLiteral("re"), [](frmStaff &picker) {
        QTest::keyClick(picker.Text1, Qt::Key_Down);
        // A QDialog closes on Esc by default, so the grid must keep this key from it.
        QTest::keyClick(picker.MSHFlexGrid1, Qt::Key_Escape);
        EXPECT_TRUE(picker.isVisible());
        // The row is set by hand so that the pick does not depend on where Down and Esc left the
        // grid. Only REYES begins with RE, so row 1 is N101.
        picker.MSHFlexGrid1->setRow(1);
        QTest::keyClick(picker.MSHFlexGrid1, Qt::Key_Return);
        EXPECT_FALSE(picker.isVisible());
    });
    EXPECT_EQ(core::app().SelectedStaffCode, QStringLiteral("N101"));
    EXPECT_EQ(core::app().SelectedStaffName, QStringLiteral("REYES ,ANA CRUZ"));

    withPicker(QStringLiteral("SANTOS"), [](frmStaff &picker) {
        picker.MSHFlexGrid1->setRow(1);
        emit picker.MSHFlexGrid1->dblClick();
    });
    EXPECT_EQ(core::app().SelectedStaffCode, QStringLiteral("N102"));
    EXPECT_EQ(core::app().SelectedStaffName, QStringLiteral("SANTOS ,ELENA "));

    // N102 is still stored from the pick above. The empty body makes withPicker click Exit, which
    // must clear it.
    withPicker(QString(), [](frmStaff &) {});
    EXPECT_TRUE(core::app().SelectedStaffCode.isEmpty()) << "Exit leaves no pick";
    EXPECT_TRUE(core::app().SelectedStaffName.isEmpty());
}

// Opened with the staff box's text, the search is made already: Enter picks the first one found
// at once. With nothing typed, or nothing found, the search box keeps the keys.
TEST_F(StaffPicker, OpenedAlreadySearchedEnterPicksTheFirstFound)
{
    withPicker(QStringLiteral("RE"), [](frmStaff &picker) {
        QWidget *focus = picker.focusWidget(); // what has the focus when the picker is active
        ASSERT_EQ(focus, picker.MSHFlexGrid1);
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_FALSE(picker.isVisible());
    });
    EXPECT_EQ(core::app().SelectedStaffCode, QStringLiteral("N101"));

    // A filled grid is not enough to take the keys: the empty key lists all four staff, yet the
    // search box keeps the focus.
    for (const char *key : {"", "ZZZ"})
        withPicker(QString::fromLatin1(key), [](frmStaff &picker) {
            EXPECT_NE(picker.focusWidget(), picker.MSHFlexGrid1) << "the search box keeps the keys";
        });
}

TEST_F(StaffPicker, AFailingSearchIsReportedAndThePickerStays)
{
    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    withPicker(QString(), [this](frmStaff &picker) {
        // The failure is armed only once the picker is open, so it hits the search started by the
        // new text and not the one that filled the grid on opening.
        fixture.connection().failStatement(1);
        picker.Text1->setText(QStringLiteral("R"));
        EXPECT_TRUE(picker.isVisible());
    });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().title, QStringLiteral("Notification"));
    EXPECT_TRUE(
        boxes.texts().first().endsWith(QStringLiteral("Please notify your IT department.")));
}

} // namespace
