// The remarks dialog as every order writer shows it: the laboratory specimen, Routine and Stat
// with the morning pick-up, the reason rule, Escape, Enter writing the admission's flags, and
// where the keyboard starts.
#include "components/key_press.h"
#include "platform/widgets/flex_grid.h"
#include "support/waiting.h"
#include "workspace/frmRemarks.h"
#include "workspace_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using workspace::frmRemarks;

namespace {

// Works the remarks dialog through its own widgets and checks the answer it hands back. Each test
// gives ask() a callback that acts while the dialog is open and closes it by Enter, Escape or
// cancel; what only the open dialog can show is checked there, the answer after ask() returns.
// SetUp() seeds the exams and specimens for department LB and opens admission A001. Flags and
// settings sit in the shared application state, so tests set what a case depends on before asking.
class RemarksTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        fixture.insert(QStringLiteral("BUILD_FILE..tbcoLabSpecimen"),
                       {{"SpecimenID", "01"}, {"Specimen", "BLOOD"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbcoLabSpecimen"),
                       {{"SpecimenID", "02"}, {"Specimen", "URINE"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbcoLabSpecimen"), {{"SpecimenID", "09"}});
        labExam("100", {}, "N");
        labExam("101", {"01"}, "N");
        labExam("102", {"01", "02"}, "N");
        labExam("103", {"09"}, "N");
        labExam("104", {}, "Y");
        core::app().KeyPressHelper
            = core::ComponentSlot(std::make_shared<components::KeyAssistLib::KeyPress>());
        openPatient(QStringLiteral("H001"), QStringLiteral("A001"));
    }

    // Writes one exam row and one link row per specimen. An empty list writes no link, so exam 100
    // has no specimen at all, while {"01", "02"} gives exam 102 two links.
    void labExam(const QString &code, const QStringList &specimens, const QString &stat)
    {
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                       {{"LabExamID", code}, {"Description", "EXAM " + code}, {"Stat", stat}});
        for (const QString &s : specimens)
            fixture.insert(QStringLiteral("BUILD_FILE..tbcoLabSpecimenExam"),
                           {{"LabExamID", code}, {"SpecimenID", s}});
    }

    // Shows the dialog for an exam; `drive` acts in it while it is open.
    const workspace::RemarksEntryResult &ask(const QString &dept, const QString &exam,
                                             std::function<void(frmRemarks &)> drive)
    {
        // The callback is queued before the dialog opens, because frmRemarks::ask() returns only
        // once the dialog has closed. The cast is unchecked: the next modal dialog has to be a
        // frmRemarks.
        modal.then([drive](QDialog *d) { drive(*static_cast<frmRemarks *>(d)); });
        return frmRemarks::ask(dept, exam);
    }

    static QString specimenBox(frmRemarks &r) { return r.lblSpecimen[1]->text(); }
};

} // namespace

TEST_F(RemarksTest, LaboratorySpecimenFromNoneOneOrSeveral)
{
    struct Case
    {
        const char *exam;
        QString shown; // in the specimen box at opening
        bool panel; // the specimen list offered
        QString specimen; // SpecimenID at Enter
    };
    // Exam 102 opens with an empty box and the list; picking row 2 shows URINE and Enter returns
    // "02". Exam 100 has nothing to pick and returns "0".
    const Case cases[] = {
        {"100", "None", false, "0"},
        {"101", "BLOOD", false, "01"},
        {"102", "", true, "02"},
        // A specimen without a description shows its code and is accepted.
        {"103", "09", false, "09"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exam);
        // Starts false and is set on the callback's last line, so an ASSERT that leaves the
        // callback early also fails the check after ask().
        bool closed = false;
        const auto &answer = ask("LB", c.exam, [&](frmRemarks &r) {
            EXPECT_EQ(specimenBox(r), c.shown);
            EXPECT_EQ(r.Picture1->isVisible(), c.panel);
            EXPECT_TRUE(r.chkAMPickUp->isVisible());
            EXPECT_FALSE(r.chkPortable->isVisible());
            if (c.panel) {
                // Enter without a pick asks for one and offers the list again.
                boxes.answer(widgets::vbOK);
                r.Command1_Click();
                ASSERT_EQ(boxes.shown().size(), 1);
                EXPECT_EQ(boxes.shown()[0].text, "Please select specimen!");
                EXPECT_EQ(boxes.shown()[0].title, "Notification");
                // The mask 0x70 keeps the icon part of the message box style, so the check doesn't
                // depend on the buttons.
                EXPECT_EQ(boxes.shown()[0].style & 0x70, widgets::vbExclamation);
                EXPECT_TRUE(r.isVisible());
                EXPECT_EQ(r.mshflexSpecimen->textMatrix(0, 2), "List of Specimens");
                EXPECT_EQ(r.mshflexSpecimen->textMatrix(2, 2), "URINE");
                // Row 0 holds the heading, so row 2 is the second specimen. The row is set first
                // because the click handler takes the current row.
                r.mshflexSpecimen->setRow(2);
                r.mshflexSpecimen_Click();
                EXPECT_EQ(specimenBox(r), "URINE");
                EXPECT_FALSE(r.Picture1->isVisible());
            }
            r.Command1_Click();
            closed = !r.isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_FALSE(answer.Cancelled);
        EXPECT_EQ(answer.SpecimenID, c.specimen);
        EXPECT_EQ(answer.IsStat, "N");
    }
}

TEST_F(RemarksTest, MorningPickUpHoldsRoutineAndTheStatRuleComesBack)
{
    const auto &answer = ask("LB", "104", [&](frmRemarks &r) {
        // A Stat-only exam opens on Stat with Routine disabled.
        EXPECT_TRUE(r.Option1[1]->isChecked());
        EXPECT_FALSE(r.Option1[0]->isEnabled());
        EXPECT_EQ(r.txtRemarks->toPlainText(), "STAT");
        r.chkAMPickUp->click();
        EXPECT_TRUE(r.Option1[0]->isChecked());
        EXPECT_FALSE(r.Option1[1]->isEnabled());
        EXPECT_EQ(r.txtRemarks->toPlainText(), "In AM PICK UP");
        // The flag is in the application state as soon as the box is clicked, before Enter.
        EXPECT_TRUE(core::app().RemarksEntryResult.AMPickUp);
        r.chkAMPickUp->click();
        EXPECT_EQ(r.txtRemarks->toPlainText(), "STAT");
        EXPECT_TRUE(r.Option1[1]->isChecked());
        EXPECT_FALSE(core::app().RemarksEntryResult.AMPickUp);
        r.chkAMPickUp->click();
        r.Command1_Click();
    });
    // The exam is Stat only, yet the pick-up wins: the answer is Routine with the pick-up text as
    // remarks.
    EXPECT_EQ(answer.IsStat, "N");
    EXPECT_EQ(answer.Remarks, "In AM PICK UP");
    EXPECT_TRUE(answer.AMPickUp);
}

TEST_F(RemarksTest, ReasonRuleBySiteSettingAndDepartment)
{
    struct Case
    {
        const char *site;
        bool setting;
        const char *dept;
        const char *reason;
        bool demanded;
    };
    // In this table site VOQ demands a reason for MR, MI and CT with the setting off, and DEMO for
    // US and XR with it on. Three blanks count as no reason, while " WHY " is accepted and keeps
    // its blanks.
    const Case cases[] = {
        {.site = "VOQ", .setting = false, .dept = "MR", .reason = "", .demanded = true},
        {.site = "VOQ", .setting = false, .dept = "MI", .reason = "   ", .demanded = true},
        {.site = "VOQ", .setting = false, .dept = "CT", .reason = "", .demanded = true},
        {.site = "DEMO", .setting = true, .dept = "US", .reason = "", .demanded = true},
        {.site = "DEMO", .setting = true, .dept = "XR", .reason = "", .demanded = true},
        {.site = "DEMO", .setting = false, .dept = "XR", .reason = "", .demanded = false},
        {.site = "VOQ", .setting = false, .dept = "AU", .reason = "", .demanded = false},
        {.site = "VOQ", .setting = false, .dept = "", .reason = "", .demanded = false},
        {.site = "VOQ", .setting = false, .dept = "CT", .reason = " WHY ", .demanded = false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.dept + " [" + c.reason + "]");
        core::app().HospitalSettings.SiteCode = QString::fromLatin1(c.site);
        core::app().HospitalSettings.blnRequireRadioReason = c.setting;
        // A script for this case alone, so the box count starts at zero. An answer is queued only
        // where a box is expected.
        widgets::MsgBoxScript shown;
        if (c.demanded)
            shown.answer(widgets::vbOK);
        bool stayed = false;
        const auto &answer = ask(c.dept, {}, [&](frmRemarks &r) {
            EXPECT_EQ(r.chkPortable->isVisible(),
                      QString(c.dept) == "US" || QString(c.dept) == "XR");
            EXPECT_FALSE(r.cmdSpecimen->isEnabled());
            r.txtReason->setPlainText(QString::fromLatin1(c.reason));
            r.Command1_Click();
            stayed = r.isVisible();
            if (stayed)
                r.cancel();
        });
        EXPECT_EQ(stayed, c.demanded);
        if (c.demanded) {
            ASSERT_EQ(shown.shown().size(), 1);
            EXPECT_EQ(shown.shown()[0].text, "Please enter reason of procedure!");
            EXPECT_EQ(shown.shown()[0].style & 0x70, widgets::vbCritical);
            // The dialog was left through cancel(), so the cancelled mark is cleared before the
            // next case.
            core::app().RemarksEntryResult.Cancelled = false;
        } else {
            EXPECT_TRUE(shown.shown().isEmpty());
            EXPECT_EQ(answer.Reason, QString::fromLatin1(c.reason));
        }
    }
}

// Two rounds on the same form: the first is entered, the second escaped. What Enter writes must
// still be from the first round, while the pick-up click of the second has already been stored.
TEST_F(RemarksTest, EscapeLeavesTheLastEnterAndMarksCancelled)
{
    ask("XR", {}, [](frmRemarks &r) {
        // Stat is chosen so that IsStat becomes "Y". Exam 101 isn't Stat only, so the "Y" seen
        // after Escape comes from this round.
        r.Option1[1]->click();
        r.chkPortable->setChecked(true);
        r.Command1_Click();
    });
    auto &dialog = widgets::instance<frmRemarks>();
    dialog.ExamID = "101";
    const auto &answer = ask("LB", "101", [](frmRemarks &r) {
        r.txtReason->setPlainText("TYPED");
        r.chkAMPickUp->click();
        // The key goes to the remarks box, not to the form, so Escape has to work while the user
        // is typing.
        QTest::keyClick(r.txtRemarks, Qt::Key_Escape);
    });
    EXPECT_TRUE(answer.Cancelled);
    EXPECT_TRUE(answer.AMPickUp);
    EXPECT_EQ(answer.IsStat, "Y");
    EXPECT_TRUE(answer.Remarks.isEmpty());
    EXPECT_TRUE(answer.Reason.isEmpty());
    EXPECT_TRUE(dialog.DeptID.isEmpty());
    EXPECT_EQ(dialog.ExamID, "101");
    EXPECT_FALSE(dialog.isVisible());
}

// Enter maps the two label texts to codes, writes them to the patient row and refreshes the main
// form's caption. The transplant code is checked in the row and in the application state, which
// have to agree.
TEST_F(RemarksTest, EnterWritesTheFlagsAndRefreshesTheCaption)
{
    core::AppState &s = core::app();
    struct Case
    {
        const char *transplantLabel, *dialysisLabel;
        const char *transplantBefore;
        const char *transplantStored, *dialysisStored;
    };
    // Read across: "Transplant" over a previous "0" stores "1", and "Post-Dialysis" stores "2".
    // "None" stores "0" as the dialysis code.
    const Case cases[] = {
        {"Transplant", "Post-Dialysis", "0", "1", "2"},
        // "Non_Transplant" is none of the texts Enter maps: the mark stays as it was.
        {"Non_Transplant", "None", "1", "1", "0"},
        {"", "", "0", "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.transplantLabel);
        s.TransplantLabel = c.transplantLabel;
        s.DialysisLabel = c.dialysisLabel;
        s.RemarksEntryResult.TransplantID = c.transplantBefore;
        s.RemarksEntryResult.DialysisID = "0";
        auto &w = widgets::instance<workspace::frmFinal>();
        // A marker title: any refresh replaces it, whatever the new caption is.
        w.setWindowTitle("STALE");
        const auto &answer = ask("AU", {}, [](frmRemarks &r) {
            r.txtRemarks->setPlainText("LINE ONE\nLINE TWO");
            r.Command1_Click();
        });
        EXPECT_EQ(answer.Remarks, "LINE ONE\nLINE TWO");
        data::Recordset rs = fixture.connection().open(
            "SELECT transplantID, dialysisID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = 'A001'");
        EXPECT_EQ(rs.field(0).toString(), c.transplantStored);
        EXPECT_EQ(rs.field(1).toString(), c.dialysisStored);
        EXPECT_NE(w.windowTitle(), "STALE");
        EXPECT_EQ(s.RemarksEntryResult.TransplantID, c.transplantStored);
    }
}

TEST_F(RemarksTest, AFailingWriteShowsTheErrorBoxAndKeepsTheDialogOpen)
{
    boxes.answer(widgets::vbOK);
    bool stayed = false;
    ask("AU", {}, [&](frmRemarks &r) {
        // Armed only once the dialog is open, so the failure hits a statement of Enter and isn't
        // used up while the dialog loads.
        fixture.connection().failStatement(1);
        r.Command1_Click();
        stayed = r.isVisible();
        r.cancel();
    });
    EXPECT_TRUE(stayed);
    expectErrorBox(boxes);
}

// The keyboard starts in the remarks, unless a specimen must be picked first: the list then takes
// the arrow keys and Enter, and the remarks have the keyboard after the pick.
TEST_F(RemarksTest, TheKeyboardStartsInTheRemarksOrInTheSpecimenList)
{
    ask("XR", {}, [](frmRemarks &r) {
        // Qt reports a focus widget only for the active window, so the dialog is activated before
        // the focus is checked.
        QApplication::setActiveWindow(&r);
        EXPECT_EQ(QApplication::focusWidget(), r.txtRemarks);
        QTest::keyClicks(QApplication::focusWidget(), "portable");
        EXPECT_EQ(r.txtRemarks->toPlainText(), "PORTABLE");
        r.cancel();
    });
    const auto &answer = ask("LB", "102", [](frmRemarks &r) {
        QApplication::setActiveWindow(&r);
        ASSERT_TRUE(r.Picture1->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), r.mshflexSpecimen);
        // From row 1, Down moves to row 2 and Return picks it, which is URINE.
        r.mshflexSpecimen->setRow(1);
        QTest::keyClick(r.mshflexSpecimen, Qt::Key_Down);
        QTest::keyClick(r.mshflexSpecimen, Qt::Key_Return);
        EXPECT_EQ(specimenBox(r), "URINE");
        EXPECT_FALSE(r.Picture1->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), r.txtRemarks);
        // "..." offers the list again, with the keyboard.
        r.cmdSpecimen->click();
        EXPECT_EQ(QApplication::focusWidget(), r.mshflexSpecimen);
        // The other way round: from row 2, Up moves to row 1, and the second pick replaces the
        // first, so the answer is "01".
        r.mshflexSpecimen->setRow(2);
        QTest::keyClick(r.mshflexSpecimen, Qt::Key_Up);
        QTest::keyClick(r.mshflexSpecimen, Qt::Key_Return);
        r.Command1_Click();
    });
    EXPECT_EQ(answer.SpecimenID, "01");
}

// The dialog is finished from the keyboard: an Alt+letter types nothing into the remarks, Tab
// leaves them for the reason, and Alt+E is Enter (Alt+E once stored "E" as the remarks).
TEST_F(RemarksTest, TheKeyboardFinishesTheDialog)
{
    const auto &answer = ask("CT", {}, [](frmRemarks &r) {
        QApplication::setActiveWindow(&r);
        ASSERT_EQ(QApplication::focusWidget(), r.txtRemarks);
        QTest::keyClicks(r.txtRemarks, "with contrast");
        QTest::keyClick(r.txtRemarks, Qt::Key_Q, Qt::AltModifier);
        // A plain text edit takes Tab as a character by default; here it has to move the focus.
        QTest::keyClick(r.txtRemarks, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), r.txtReason);
        QTest::keyClicks(r.txtReason, "mass");
        // The ampersand makes E the button's Alt key, which the next key press relies on.
        EXPECT_EQ(r.Command1->text(), "&Enter");
        QTest::keyClick(r.txtReason, Qt::Key_E, Qt::AltModifier);
        // The button's click is animated: it comes a moment later.
        EXPECT_TRUE(testsupport::waitUntil([&r] { return !r.isVisible(); }));
        // If the key didn't reach the button, the dialog is closed here so that the test fails
        // instead of waiting for ever.
        if (r.isVisible())
            r.cancel();
    });
    EXPECT_FALSE(answer.Cancelled);
    EXPECT_EQ(answer.Remarks, "WITH CONTRAST");
    EXPECT_EQ(answer.Reason, "MASS");
}

TEST_F(RemarksTest, TypingDropsApostrophesUpperCasesAndStopsAtOneHundred)
{
    ask("AU", {}, [](frmRemarks &r) {
        r.txtRemarks->setFocus();
        // Four keys give three letters: the apostrophe is dropped and the rest turned to capitals.
        QTest::keyClicks(r.txtRemarks, "it's");
        EXPECT_EQ(r.txtRemarks->toPlainText(), "ITS");
        // The text is set straight to the limit of 100, and the cursor goes to the end so the next
        // key would be character 101.
        r.txtRemarks->setPlainText(QString(100, 'A'));
        r.txtRemarks->moveCursor(QTextCursor::End);
        QTest::keyClicks(r.txtRemarks, "b");
        EXPECT_EQ(r.txtRemarks->toPlainText().size(), 100);
        r.cancel();
    });
}
