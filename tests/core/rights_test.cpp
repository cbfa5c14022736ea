/*
 * These tests cover the check that a user holds a right and the two dialogs around it, the rights
 * editor and the user pick. Rights are stored per user as codes separated by bars, and
 * HasUserRight compares whole codes in that text. The editor opens behind a supervisor check and a
 * password recheck, then goes from search to pick to ticked list, and saving writes the text that
 * the check reads. Because the dialogs are modal, every step inside them is scripted before the
 * dialog is opened.
 */
#include "access_test_support.h"
#include "core/frmUser.h"
#include "core/frmUserRights.h"
#include "core/user_rights.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/picture_button.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using core::app;
using core::frmUser;
using core::frmUserRights;
using core::HasUserRight;
using widgets::ModalScript;
using widgets::MsgBoxScript;

namespace {

// --- The rights check --------------------------------------------------------------------------

class HasUserRightTest : public AccessTest
{
};

// The stored text is cut at the bars and whole pieces are compared, so "6" is not found inside
// "16". The piece before the first bar does not count, hence "1|3" grants 3 and not 1.
TEST_F(HasUserRightTest, StoredCodesGrantExactlyTheirRights)
{
    struct Case
    {
        // QVariant lets a case store Null, which must grant nothing, just like an empty text or a
        // lone bar.
        QVariant stored; // invalid = Null
        QString asked;
        bool granted;
    };
    const Case cases[] = {
        {QStringLiteral("|1|3|16"), QStringLiteral("1"), true},
        {QStringLiteral("|1|3|16"), QStringLiteral("3"), true},
        {QStringLiteral("|1|3|16"), QStringLiteral("16"), true},
        {QStringLiteral("|1|3|16"), QStringLiteral("6"), false},
        {QStringLiteral("1|3"), QStringLiteral("1"), false}, // before the first bar: no code
        {QStringLiteral("1|3"), QStringLiteral("3"), true},
        {QStringLiteral("|16|"), QStringLiteral("16"), true},
        {QStringLiteral("|16|"), QStringLiteral(""), false},
        {QStringLiteral("| 3 |22"), QStringLiteral("3"), true}, // stored blanks are trimmed
        {QStringLiteral("|1|3"), QStringLiteral(" 3 "), true}, // asked blanks too
        {QStringLiteral("|3"), QStringLiteral("03"), false}, // compared as text
        {QStringLiteral("|100"), QStringLiteral("100"), true},
        {QStringLiteral(""), QStringLiteral("1"), false},
        {QStringLiteral("|"), QStringLiteral("1"), false},
        {QVariant(), QStringLiteral("1"), false},
    };
    for (const Case &c : cases) {
        setRights(QStringLiteral("N001"), c.stored);
        // The user ID is padded in every case, so all of them also show that it is trimmed.
        EXPECT_EQ(HasUserRight(c.asked, QStringLiteral(" N001 ")), c.granted)
            << c.stored.toString().toStdString() << " asked " << c.asked.toStdString();
    }
    // A user without any stored rights is refused like one whose text is empty.
    EXPECT_FALSE(HasUserRight(QStringLiteral("1"), QStringLiteral("NOBODY")));
}

TEST_F(HasUserRightTest, EmptyIdAsksForTheSignedInUser)
{
    // The two users hold different codes, so each answer shows whose rights were read: 5 belongs
    // to the signed-in N002, 4 to N001.
    setRights(QStringLiteral("N001"), QStringLiteral("|4"));
    setRights(QStringLiteral("N002"), QStringLiteral("|5"));
    signIn(QStringLiteral("N002"));
    EXPECT_TRUE(HasUserRight(QStringLiteral("5")));
    // An ID of blanks counts as empty and falls back to the signed-in user too.
    EXPECT_TRUE(HasUserRight(QStringLiteral("5"), QStringLiteral("  ")));
    EXPECT_FALSE(HasUserRight(QStringLiteral("4")));
    EXPECT_TRUE(HasUserRight(QStringLiteral("4"), QStringLiteral("N001")));
}

TEST_F(HasUserRightTest, FailingReadNeverGrantsAndIsLogged)
{
    setRights(QStringLiteral("N001"), QStringLiteral("|29"));
    // N001 does hold right 29, so the refusal that follows can only come from the failed read.
    fixture.connection().failStatement(1);
    EXPECT_FALSE(HasUserRight(QStringLiteral("29"), QStringLiteral("N001")));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("HasUserRight")));
    // The same question succeeds on the next call. A failed read is therefore not remembered as a
    // refusal.
    EXPECT_TRUE(HasUserRight(QStringLiteral("29"), QStringLiteral("N001")));

    // Without a connection the check must answer false instead of using the null pointer. This
    // comes last, because nothing after it could read the database.
    core::app().SqlConnection = nullptr; // signed out: no connection at all
    EXPECT_FALSE(HasUserRight(QStringLiteral("29"), QStringLiteral("N001")));
}

// --- The rights editor -------------------------------------------------------------------------

class RightsEditorTest : public AccessTest
{
protected:
    // Builds a catalogue of five rights, one of them inactive, and three users with different
    // stored codes, then signs in the supervisor S001. The tests count on exactly these rows, for
    // example on four active rights.
    void SetUp() override
    {
        AccessTest::SetUp();
        // Each entry holds code, description and status. Code 7 has status "I" and must not be
        // offered in the editor.
        const QStringList catalogue[] = {
            {QStringLiteral("1"), QStringLiteral("Request exams and medicines"),
             QStringLiteral("A")},
            {QStringLiteral("3"), QStringLiteral("Post charges"), QStringLiteral("A")},
            {QStringLiteral("7"), QStringLiteral("Retired right"), QStringLiteral("I")},
            {QStringLiteral("29"), QStringLiteral("Supervisor"), QStringLiteral("A")},
            {QStringLiteral("100"), QStringLiteral("A newer right"), QStringLiteral("A")},
        };
        for (const QStringList &right : catalogue)
            fixture.insert(QStringLiteral("STATION..tbNurseUserSettings"),
                           {{QStringLiteral("ItemID"), right.at(0)},
                            {QStringLiteral("Description"), right.at(1)},
                            {QStringLiteral("Status"), right.at(2)}});
        // Right 29 is the supervisor right that the editor's gate asks for.
        addUser(QStringLiteral("S001"), QStringLiteral("GARCIA"), QStringLiteral("ELENA"),
                QStringLiteral("TAN"), QStringLiteral("HEAD7"), QStringLiteral("|29"));
        // The blanks in "| 3 |100" are deliberate. Saving writes codes without blanks, so finding
        // this exact text later proves that the record was not rewritten.
        addUser(QStringLiteral("N001"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"),
                QStringLiteral("SANTOS"), QStringLiteral("ROSE12"), QStringLiteral("| 3 |100"));
        addUser(QStringLiteral("N002"), QStringLiteral("DELA PAZ"), QStringLiteral("JUAN"),
                QString(), QStringLiteral("PW2"), QStringLiteral("|1"));
        signIn(QStringLiteral("S001"));
    }

    // Opens the editor past its gate and lets `act` drive it.
    void openEditor(const std::function<void(frmUserRights *)> &act)
    {
        // The script is filled before the editor opens, because the opening call returns only when
        // the dialog has closed. The act passed in must therefore close the dialog itself, by
        // Close or by a save that succeeds.
        ModalScript modal;
        modal.then([&](QDialog *d) { act(static_cast<frmUserRights *>(d)); });
        // The lambda takes the place of the password recheck and confirms it. The signed-in user
        // still has to hold the supervisor right, which SetUp sees to.
        ASSERT_TRUE(core::openUserRightsEditor([] { return true; }));
        ASSERT_EQ(modal.shownDialogs().size(), 1);
        EXPECT_TRUE(modal.shownDialogs().at(0).endsWith(QStringLiteral("frmUserRights")));
    }

    // Types a search like a user would and starts it with Return. After a pick the field is
    // read-only, so cmdSearch must be clicked before this can be used again.
    static void searchFor(frmUserRights *d, const QString &text)
    {
        d->txtEmployeeID->clear();
        QTest::keyClicks(d->txtEmployeeID, text);
        QTest::keyClick(d->txtEmployeeID, Qt::Key_Return);
    }

    // Chooses a user by keyboard. Row 0 holds the headings, so the first user found is row 1.
    static void pickRow(frmUserRights *d, int row)
    {
        d->grdUsers->setRow(row);
        QTest::keyClick(d->grdUsers, Qt::Key_Return);
    }

    // Collects the codes of the ticked lines in list order, so the tests can compare with codes
    // instead of positions.
    static QStringList ticked(frmUserRights *d)
    {
        QStringList codes;
        for (int i = 0; i < d->lstRights->listCount(); ++i) {
            if (d->lstRights->selected(i))
                codes << d->lineCode(i);
        }
        return codes;
    }

    // Finds the line of a code, or -1 if the list does not have it. The tests tick by code because
    // a position would shift when the catalogue changes.
    static int lineOf(frmUserRights *d, const QString &code)
    {
        for (int i = 0; i < d->lstRights->listCount(); ++i) {
            if (d->lineCode(i) == code)
                return i;
        }
        return -1;
    }
};

TEST_F(RightsEditorTest, OpensOnlyForASupervisorAfterOnePasswordRecheck)
{
    struct Case
    {
        const char *name;
        QString signedIn;
        bool recheck;
        // The recheck is asked once for a supervisor and not at all for others, so a user without
        // the right is never troubled for a password.
        int rechecksAsked;
        bool opens;
    };
    const Case cases[] = {
        {"supervisor, password confirmed", QStringLiteral("S001"), true, 1, true},
        {"supervisor, password refused", QStringLiteral("S001"), false, 1, false},
        {"no supervisor right", QStringLiteral("N001"), true, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.signedIn);
        int asked = 0;
        MsgBoxScript boxes;
        // The refusal box appears only when the right is missing. A refused password closes the
        // gate without a message, so no answer is queued there.
        if (c.rechecksAsked == 0)
            boxes.answer(widgets::vbOK);
        ModalScript modal;
        // The dialog is scripted to close itself only in the case where it opens. Without this
        // step the modal call would have nobody to end it.
        if (c.opens)
            modal.then([](QDialog *d) {
                QTest::mouseClick(static_cast<frmUserRights *>(d)->cmdClose, Qt::LeftButton);
            });
        // Counts its calls and returns the scripted outcome, so the test sees both whether the
        // password was asked for and what followed from it.
        const bool opened = core::openUserRightsEditor([&] {
            ++asked;
            return c.recheck;
        });
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(asked, c.rechecksAsked);
        EXPECT_EQ(modal.shownDialogs().size(), c.opens ? 1 : 0);
        if (c.rechecksAsked == 0) {
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown().at(0).text,
                      QStringLiteral("Sorry, you don't have supervisory rights."));
            EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
        }
    }
}

TEST_F(RightsEditorTest, ListsTheActiveCatalogueWithNothingChosen)
{
    openEditor([](frmUserRights *d) {
        QStringList lines;
        // Joins text and code of each line, such as "Post charges=3", so that one comparison
        // checks order, wording and the code behind each line.
        for (int i = 0; i < d->lstRights->listCount(); ++i)
            lines << d->lstRights->list(i).trimmed() + QLatin1Char('=') + d->lineCode(i);
        EXPECT_EQ(lines,
                  QStringList({QStringLiteral("Request exams and medicines=1"),
                               QStringLiteral("Post charges=3"), QStringLiteral("Supervisor=29"),
                               QStringLiteral("A newer right=100")}));
        // Until a user is picked there is nobody to save for, so both the rights list and Save
        // stay disabled.
        EXPECT_FALSE(d->fraRights->isEnabled());
        EXPECT_FALSE(d->cmdSave->isEnabled());
        EXPECT_FALSE(d->fmeUsers->isVisible());
        EXPECT_EQ(d->fraSearch->title(), QStringLiteral("1. Search User"));
        EXPECT_EQ(d->fraRights->title(), QStringLiteral("2. Select User Rights"));
        QTest::mouseClick(d->cmdClose, Qt::LeftButton);
    });
}

TEST_F(RightsEditorTest, SearchPickTickAndSave)
{
    MsgBoxScript boxes;
    // Answers the confirmation that a successful save shows. It is queued outside the dialog
    // script, since the box appears while the editor is still running.
    boxes.answer(widgets::vbOK);
    openEditor([&](frmUserRights *d) {
        // "DELA" is the start of two last names, DELA CRUZ and DELA PAZ. Two users and the heading
        // make three rows.
        searchFor(d, QStringLiteral("DELA"));
        EXPECT_TRUE(d->fmeUsers->isVisible());
        EXPECT_TRUE(d->grdUsers->isEnabled());
        ASSERT_EQ(d->grdUsers->rows(), 3);
        EXPECT_EQ(d->grdUsers->textMatrix(0, 1), QStringLiteral(" Employee Code "));
        EXPECT_EQ(d->grdUsers->textMatrix(0, 2), QStringLiteral(" Employee Name "));
        EXPECT_EQ(d->grdUsers->textMatrix(1, 1), QStringLiteral("N001"));
        EXPECT_EQ(d->grdUsers->textMatrix(1, 2), QStringLiteral("DELA CRUZ, MARIA SANTOS"));
        EXPECT_EQ(d->grdUsers->textMatrix(2, 1), QStringLiteral("N002"));

        pickRow(d, 1);
        EXPECT_EQ(d->txtEmployeeID->text(), QStringLiteral("N001"));
        EXPECT_EQ(d->txtEmployee->text(), QStringLiteral("DELA CRUZ, MARIA SANTOS"));
        // The code is locked after the pick, so the ID on screen cannot drift away from the user
        // whose rights are shown.
        EXPECT_TRUE(d->txtEmployeeID->isReadOnly());
        EXPECT_FALSE(d->fmeUsers->isVisible());
        EXPECT_TRUE(d->fraRights->isEnabled());
        EXPECT_TRUE(d->cmdSave->isEnabled());
        // The stored "| 3 |100" ticks 3 and 100. The blanks around 3 are ignored, as in the rights
        // check.
        EXPECT_EQ(ticked(d), QStringList({QStringLiteral("3"), QStringLiteral("100")}));

        // Adds a tick to the two already loaded. The save must write all three, not just the
        // change, and in list order: "|1|3|100".
        d->lstRights->setSelected(lineOf(d, QStringLiteral("1")), true);
        QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("User rights updated."));
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbInformation);
    EXPECT_EQ(storedRights(QStringLiteral("N001")), QStringLiteral("|1|3|100"));
    // The record names the user who made the change, the signed-in supervisor, and not the one
    // whose rights were edited.
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbNurseUserRights"),
                            QStringLiteral("EmployeeID = ? AND UpdatedBy = ?"),
                            {QStringLiteral("N001"), QStringLiteral("S001")}),
              1);
    // A successful save also closes the editor, which is why this script never clicks Close.
    EXPECT_FALSE(widgets::instance<frmUserRights>().isVisible());
    // Closes the circle: what the editor wrote is read back by the check, and the new right counts
    // at once.
    EXPECT_TRUE(HasUserRight(QStringLiteral("1"), QStringLiteral("N001")));
}

TEST_F(RightsEditorTest, SecondPickShowsOnlyTheSecondUsersRightsAndSavesForThem)
{
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    openEditor([&](frmUserRights *d) {
        searchFor(d, QStringLiteral("N001"));
        pickRow(d, 1);
        // Makes sure that the first user's ticks were really loaded. Otherwise their absence after
        // the second pick would prove nothing.
        ASSERT_EQ(ticked(d), QStringList({QStringLiteral("3"), QStringLiteral("100")}));

        // A new search starts over: nothing can be saved until the next pick.
        QTest::mouseClick(d->cmdSearch, Qt::LeftButton);
        EXPECT_FALSE(d->txtEmployeeID->isReadOnly());
        EXPECT_FALSE(d->cmdSave->isEnabled());
        searchFor(d, QStringLiteral("N002"));
        pickRow(d, 1);
        // A user without a middle name gets no trailing blank.
        EXPECT_EQ(d->txtEmployee->text(), QStringLiteral("DELA PAZ, JUAN"));
        // Ticks of 3 or 100 left over from N001 would show up here, and the save would grant them
        // to N002.
        EXPECT_EQ(ticked(d), QStringList({QStringLiteral("1")}));
        d->lstRights->setSelected(lineOf(d, QStringLiteral("29")), true);
        QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    });
    EXPECT_EQ(storedRights(QStringLiteral("N002")), QStringLiteral("|1|29"));
    // Still with its blanks, so the first user's record was not touched by the save for the
    // second.
    EXPECT_EQ(storedRights(QStringLiteral("N001")), QStringLiteral("| 3 |100"));
}

TEST_F(RightsEditorTest, SelectAllAndSavingNothingTicked)
{
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    openEditor([&](frmUserRights *d) {
        searchFor(d, QStringLiteral("N001"));
        pickRow(d, 1);
        d->chkSelectAll->setChecked(true);
        // Four and not five, as the inactive right 7 is not in the list.
        EXPECT_EQ(ticked(d).size(), 4);
        d->chkSelectAll->setChecked(false);
        EXPECT_TRUE(ticked(d).isEmpty());
        // Saving with nothing ticked is allowed. It stores an empty text, which takes away every
        // right of the user.
        QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    });
    EXPECT_EQ(storedRights(QStringLiteral("N001")), QString());
    EXPECT_FALSE(HasUserRight(QStringLiteral("3"), QStringLiteral("N001")));
}

TEST_F(RightsEditorTest, SearchWithoutMatchOffersNothingToPick)
{
    openEditor([](frmUserRights *d) {
        searchFor(d, QStringLiteral("ZZZ"));
        EXPECT_EQ(d->grdUsers->rows(), 1) << "headings only";
        EXPECT_FALSE(d->grdUsers->isEnabled());
        EXPECT_FALSE(d->fmeUsers->isEnabled());
        EXPECT_TRUE(d->fmeUsers->isVisible());
        // Return on a grid with headings only must not take the heading row for a user, so the
        // name stays empty and Save stays disabled.
        QTest::keyClick(d->grdUsers, Qt::Key_Return);
        EXPECT_EQ(d->txtEmployee->text(), QString());
        EXPECT_FALSE(d->cmdSave->isEnabled());
        QTest::mouseClick(d->cmdClose, Qt::LeftButton);
    });
}

// The failed save keeps the ticks, and Close asks before it drops them.
TEST_F(RightsEditorTest, FailedSaveKeepsTheWindowAndItsTicks)
{
    MsgBoxScript boxes;
    // The answers are used in order: OK for the error box of the failed save, then Yes for the
    // question whether to exit.
    boxes.answer(widgets::vbOK).answer(widgets::vbYes);
    openEditor([&](frmUserRights *d) {
        searchFor(d, QStringLiteral("N001"));
        pickRow(d, 1);
        d->lstRights->setSelected(lineOf(d, QStringLiteral("29")), true);
        // Armed only after the pick, because search and pick read the database too and would
        // otherwise use up the failure before Save is clicked.
        fixture.connection().failStatement(1);
        QTest::mouseClick(d->cmdSave, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(ticked(d),
                  QStringList({QStringLiteral("3"), QStringLiteral("29"), QStringLiteral("100")}));
        // The changes are still unsaved, so Close asks first. The queued Yes lets the dialog go,
        // which the modal call needs in order to return.
        QTest::mouseClick(d->cmdClose, Qt::LeftButton);
    });
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(
        boxes.shown().at(0).text.endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(boxes.shown().at(1).text,
              QStringLiteral("You have unsaved entry.  Do you wish to exit?"));
    // The old text is unchanged down to its blanks, so the failed save left nothing half written.
    EXPECT_EQ(storedRights(QStringLiteral("N001")), QStringLiteral("| 3 |100"));
}

// --- The user pick -----------------------------------------------------------------------------

TEST_F(RightsEditorTest, UserPickHandsBackTheDoubleClickedUser)
{
    // Leftovers of an earlier pick. The dialog must clear them when it opens, so that closing it
    // without a choice cannot hand back the old user.
    app().SelectedUserCode = QStringLiteral("OLD");
    app().SelectedUserName = QStringLiteral("OLD NAME");
    ModalScript modal;
    modal.then([](QDialog *dlg) {
        auto *d = static_cast<frmUser *>(dlg);
        EXPECT_EQ(app().SelectedUserCode, QString());
        QTest::keyClicks(d->txtEmployeeID, QStringLiteral("DELA"));
        QTest::keyClick(d->txtEmployeeID, Qt::Key_Return);
        ASSERT_EQ(d->grdUsers->rows(), 3);
        // Row 2 is N002, the second match. Row 1 would not show whether the chosen row or simply
        // the first one is returned.
        d->grdUsers->setRow(2);
        QTest::keyClick(d->grdUsers, Qt::Key_Return); // Enter picks nothing here
        EXPECT_TRUE(d->isVisible());
        // The cell rectangle is given relative to the grid, while the click is sent to its
        // viewport, so the centre has to be converted first.
        const QPoint at
            = d->grdUsers->viewport()->mapFrom(d->grdUsers, d->grdUsers->cellRect(2, 2).center());
        QTest::mouseDClick(d->grdUsers->viewport(), Qt::LeftButton, {}, at);
    });
    // Returns only after the double click has closed the dialog, so the result can be read from
    // the application state right after it.
    widgets::instance<frmUser>().showModal();
    EXPECT_EQ(app().SelectedUserCode, QStringLiteral("N002"));
    EXPECT_EQ(app().SelectedUserName, QStringLiteral("DELA PAZ, JUAN"));

    // A second round that closes without a choice. N002 is still stored from the first one, so the
    // empty values below show that opening clears the result every time.
    ModalScript again;
    again.then(
        [](QDialog *d) { QTest::mouseClick(static_cast<frmUser *>(d)->cmdClose, Qt::LeftButton); });
    widgets::instance<frmUser>().showModal();
    EXPECT_EQ(app().SelectedUserCode, QString());
    EXPECT_EQ(app().SelectedUserName, QString());
}

} // namespace
