// The diet change and the precautions dialogs, opened from the workspace's buttons.
#include "components/code_search.h"
#include "components/key_press.h"
#include "components/pick_list_dialog.h"
#include "core/patient_flags.h"
#include "nursing/frmPostDiet.h"
#include "nursing/frmPrecautions.h"
#include "nursing/nursing_hooks.h"
#include "nursing_fixture.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using nursing::frmPostDiet;
using nursing::frmPrecautions;

namespace {

// Title of the boxes for a refused right, a posted diet and precautions that could not be saved;
// the question asked before precautions are saved carries "Confirmation" instead.
const QString notification = QStringLiteral("Notification");

// Adds the diet catalogue, the patient's remarks and the search components to the nursing set-up.
// Its helpers queue a handler on `modal`, and that must happen before the click that opens the
// dialog in question. Helpers nest: a `drive` function queues the diet list or the validation
// before it clicks a button of the dialog it was given.
class DietPrecautionsTest : public NursingTest
{
protected:
    // The base set-up runs first: the two UPDATE statements below need the rows REG and A001, and
    // this class inserts neither.
    void SetUp() override
    {
        NursingTest::SetUp();
        nursing::installDietAndPrecautions();
        // Includes 6, the right Change Diet asks for; ChangeDietNeedsRightSix replaces the string
        // with one that lacks it.
        rights(QStringLiteral("|1|6"));
        core::AppState &s = core::app();
        // The code search works on the fixture's own connection, the one the tests use to change
        // rows and read results.
        auto codes = std::make_shared<components::CodeFinderLib::clsCodeSearch>();
        codes->setConnection(&fixture.connection());
        s.CodeSearch = core::ComponentSlot(codes);
        s.KeyPressHelper
            = core::ComponentSlot(std::make_shared<components::KeyAssistLib::KeyPress>());
        // LOW SALT in the catalogue differs on purpose from the NO PORK stored for the patient
        // below, so an expectation on the remarks tells which of the two places they came from.
        fixture.connection().execute(QStringLiteral(
            "UPDATE BUILD_FILE..tbCoDiet SET Remarks = 'LOW SALT' WHERE DietID = 'REG'"));
        // The two diets cover the edge cases of remarks: SOFT has an apostrophe, which is
        // converted when stored, and NPO has an empty text, which must still replace what the box
        // held.
        for (const auto &[id, diet, remarks] : {std::tuple {"SOFT", "SOFT DIET", "MOTHER'S CHOICE"},
                                                std::tuple {"NPO", "NOTHING BY MOUTH", ""}})
            fixture.insert(QStringLiteral("BUILD_FILE..tbCoDiet"),
                           {{"DietID", id}, {"Diet", diet}, {"Remarks", remarks}});
        fixture.connection().execute(QStringLiteral(
            "UPDATE PATIENT_DATA..tbPatient2 SET DietRemarks = 'NO PORK' WHERE IDNum = 'A001'"));
    }

    // Clicks Change Diet; `drive` runs with the dialog shown and must leave it closed.
    void dietDialog(workspace::frmFinal &w, std::function<void(frmPostDiet &)> drive)
    {
        // Queued before the click at the end, because the modal dialog has to be driven while that
        // click is still running. A failed ASSERT in here leaves just this lambda, so the test
        // body carries on after the click.
        modal.then([drive](QDialog *dialog) {
            auto *diet = qobject_cast<frmPostDiet *>(dialog);
            ASSERT_NE(diet, nullptr) << "expected the diet change";
            drive(*diet);
            // A drive that saved has already closed the dialog. Otherwise the second button closes
            // it here, and a script of its own answers the question about unsaved entries, so
            // tests need not queue that answer in `boxes`.
            if (diet->isLoaded()) {
                widgets::MsgBoxScript leaving; // what is left unsaved is dropped
                leaving.answer(widgets::vbYes);
                diet->Command1[1]->click();
            }
        });
        w.cmdNextPatient[3]->click();
    }

    // Opens Precautions; `drive` runs with the dialog shown and must leave it closed.
    void precautionsDialog(workspace::frmFinal &w, std::function<void(frmPrecautions &)> drive)
    {
        // Same pattern as dietDialog, but the workspace's handler is called directly instead of
        // through a button.
        modal.then([drive](QDialog *dialog) {
            auto *precautions = qobject_cast<frmPrecautions *>(dialog);
            ASSERT_NE(precautions, nullptr) << "expected the precautions";
            drive(*precautions);
            // Button 0 is Close and button 1 switches between Edit and Save. A dialog still loaded
            // is closed here, with Yes ready for the question that follows when typed text is
            // unsaved.
            if (precautions->isLoaded()) {
                widgets::MsgBoxScript leaving; // what is left unsaved is dropped
                leaving.answer(widgets::vbYes);
                precautions->cmdBtn[0]->click();
            }
        });
        w.cmdPrecautions_Click();
    }

    // The diet pick-list: picks the row of `code`, or cancels with an empty code.
    void pickDiet(const QString &code, QString *searchText = nullptr)
    {
        // Only queues the choice, so call it before the button or Enter key that opens the list.
        // `searchText` is written when the list appears, so the string it points to must live
        // until then.
        modal.then([code, searchText](QDialog *dialog) {
            auto *list = qobject_cast<components::frmPickList *>(dialog);
            ASSERT_NE(list, nullptr) << "expected the diet list";
            if (searchText)
                *searchText = list->txtSearch->text();
            // Column 0 holds the diet code. Return on the matching row accepts it and ends the
            // handler. A code found in no row falls through to reject(), which is how an empty
            // code cancels; a misspelled code would cancel in the same way, without a failure
            // here.
            for (int row = 0; row < list->grdList->rowCount(); ++row)
                if (list->grdList->item(row, 0)->text() == code) {
                    list->grdList->setCurrentCell(row, 0);
                    QTest::keyClick(list->grdList, Qt::Key_Return);
                    return;
                }
            list->reject();
        });
    }

    // Stands in for a typed access code by setting the validated user directly and closing the
    // dialog. It sets the name as well as the ID because a diet posting stores the name. Empty
    // strings play a refused validation.
    void validateWithName(const QString &user, const QString &name)
    {
        modal.then([user, name](QDialog *dialog) {
            auto *validation = qobject_cast<core::frmTransaction_UserValidation *>(dialog);
            ASSERT_NE(validation, nullptr) << "expected the user validation";
            core::app().ValidatedUserID = user;
            core::app().ValidatedUserName = name;
            validation->unload();
        });
    }

    int postings() { return fixture.count(QStringLiteral("STATION..tbNurseDietPosting")); }
};

// The rights are replaced before the workspace opens. The refusal has to come before the diet
// dialog is created, hence the check that no dialog was shown.
TEST_F(DietPrecautionsTest, ChangeDietNeedsRightSix)
{
    rights(QStringLiteral("|1|4"));
    workspace::frmFinal &w = openOn(0);
    boxes.answer(widgets::vbOK);
    w.cmdNextPatient[3]->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Sorry, you don't have access right to Post New Diet!");
    EXPECT_EQ(boxes.shown()[0].title, notification);
    EXPECT_TRUE(modal.shownDialogs().isEmpty());
}

// The old diet is what the header showed; code and remarks come from the database.
TEST_F(DietPrecautionsTest, LoadsTheCurrentDietBesideTheHeaderText)
{
    workspace::frmFinal &w = openOn(0);
    ASSERT_EQ(w.txtAdiet->text(), "REGULAR DIET");
    // Changed after the window has opened, so header and database disagree: the header still says
    // REGULAR DIET while the row says NPO. The checks below can then tell which source fills which
    // box.
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = 'NPO' WHERE IDNum = 'A001'"));
    dietDialog(w, [](frmPostDiet &d) {
        EXPECT_EQ(d.windowTitle(), "Post New Diet");
        EXPECT_EQ(d.txtOldDiet->text(), "REGULAR DIET");
        EXPECT_TRUE(d.txtOldDiet->isReadOnly());
        EXPECT_EQ(d.txtDietCode->text(), "NPO");
        // The code box is hidden but already holds the current diet, while the new diet's name
        // starts empty. Save works from that code, which is why saving without a pick is possible.
        EXPECT_FALSE(d.txtDietCode->isVisible());
        EXPECT_EQ(d.txtRemarks->toPlainText(), "NO PORK");
        EXPECT_EQ(d.txtNewDiet->text(), "");
        EXPECT_FALSE(d.chkExtraMeal->isChecked());
    });
    // Nothing was saved in the dialog; the header changes because the workspace reads the diet
    // again once the dialog closes.
    EXPECT_EQ(w.txtAdiet->text(), "NOTHING BY MOUTH") << "read back after the dialog";
}

// Kind 6: a typed code is found at once; other text opens the list; a pick replaces the
// remarks. The apostrophe cannot be typed and the new diet is upper-cased.
TEST_F(DietPrecautionsTest, DietSearchFillsNameCodeAndRemarks)
{
    workspace::frmFinal &w = openOn(0);
    QString searched;
    dietDialog(w, [this, &searched](frmPostDiet &d) {
        // The cursor goes to the end so the typed text follows the stored remarks: NO PORK plus
        // NO'TE, less the blocked apostrophe, gives NO PORKNOTE.
        d.txtRemarks->moveCursor(QTextCursor::End);
        type(d.txtRemarks, QStringLiteral("NO'TE"));
        EXPECT_EQ(d.txtRemarks->toPlainText(), "NO PORKNOTE");
        d.txtNewDiet->setFocus();
        type(d.txtNewDiet, QStringLiteral("npo"));
        enter(d.txtNewDiet);
        EXPECT_EQ(d.txtNewDiet->text(), "NOTHING BY MOUTH");
        EXPECT_EQ(d.txtDietCode->text(), "NPO");
        // NPO has empty remarks in the catalogue, and they replace the patient's text together
        // with the note just typed.
        EXPECT_EQ(d.txtRemarks->toPlainText(), "");

        // SOF is no diet code, so Enter opens the list instead of filling the boxes. The handler
        // also copies the list's search box, to show that the typed text was handed over.
        pickDiet(QStringLiteral("SOFT"), &searched);
        d.txtNewDiet->setText(QStringLiteral("SOF"));
        enter(d.txtNewDiet);
        EXPECT_EQ(d.txtNewDiet->text(), "SOFT DIET");
        EXPECT_EQ(d.txtDietCode->text(), "SOFT");
        // The apostrophe filter acts on typing; remarks filled in from the catalogue keep theirs.
        EXPECT_EQ(d.txtRemarks->toPlainText(), "MOTHER'S CHOICE");

        pickDiet(QString()); // the button lists the whole catalogue; cancelled, nothing changes
        d.cmdSearchDiet->click();
        EXPECT_EQ(d.txtDietCode->text(), "SOFT");
    });
    EXPECT_EQ(searched, "SOF");
    EXPECT_EQ(postings(), 0);
}

// A patient without a current diet: Save opens the search instead and saves nothing.
TEST_F(DietPrecautionsTest, SaveWithoutAnyDietOpensTheSearch)
{
    // Removing the row leaves the patient with no current diet, so the hidden code box is empty
    // and Save has nothing to post.
    fixture.connection().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient2"));
    workspace::frmFinal &w = openOn(0);
    dietDialog(w, [this](frmPostDiet &d) {
        EXPECT_EQ(d.txtDietCode->text(), "");
        // Answers the list that Save itself opens. It is cancelled, so the dialog must stay open
        // with nothing chosen.
        pickDiet(QString());
        d.Command1[0]->click();
        EXPECT_TRUE(d.isLoaded());
    });
    // The two dialogs are the diet change and the list; a third would mean that Save went on to
    // the validation.
    EXPECT_EQ(modal.shownDialogs().size(), 2) << "the diet list, no validation";
    EXPECT_EQ(postings(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The posting's eight values and the log row, as stored; the header reads the diet back.
TEST_F(DietPrecautionsTest, PostsTheDietWithItsLogRow)
{
    workspace::frmFinal &w = openOn(0);
    dietDialog(w, [this](frmPostDiet &d) {
        // The pick must be queued before the search button is clicked, and the validation and the
        // OK before Save.
        pickDiet(QStringLiteral("SOFT"));
        d.cmdSearchDiet->click();
        d.chkExtraMeal->setChecked(true);
        // The name as the access-code check builds it for a user without a middle name.
        validateWithName(QStringLiteral("N002"), QStringLiteral("GARCIA, ROSA "));
        boxes.answer(widgets::vbOK);
        d.Command1[0]->click();
        EXPECT_FALSE(d.isLoaded());
    });
    EXPECT_EQ(boxes.texts(), QStringList {"Successfully updated patient's diet."});
    EXPECT_EQ(boxes.shown()[0].title, notification);
    data::Recordset p = fixture.connection().open(QStringLiteral(
        "SELECT IDNum, HospNum, DietID, TransDate, Remarks, UserName, ExtraMeal, Reference FROM "
        "STATION..tbNurseDietPosting"));
    ASSERT_FALSE(p.eof());
    EXPECT_EQ(p.text("IDNum"), "A001");
    EXPECT_EQ(p.text("HospNum"), "H001");
    EXPECT_EQ(p.text("DietID"), "SOFT");
    EXPECT_EQ(p.field("TransDate").toDateTime(), QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
    // 0x60 is the grave accent: the posting and the patient's row store it in place of the
    // apostrophe, while the station log below keeps the apostrophe.
    EXPECT_EQ(p.field("Remarks").toString(), QStringLiteral("MOTHER%1S CHOICE").arg(QChar(0x60)));
    EXPECT_EQ(p.field("UserName").toString(), "GARCIA, ROSA") << "stored without the blank";
    EXPECT_EQ(p.text("ExtraMeal"), "Y");
    EXPECT_EQ(p.field("Reference").toString(), "");
    // Posting also makes the new diet and its remarks the patient's current ones, which is what
    // the header reads back.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(DietID, '|', DietRemarks) FROM "
                                   "PATIENT_DATA..tbPatient2 WHERE IDNum = 'A001'"))
                  .toString(),
              QStringLiteral("SOFT|MOTHER%1S CHOICE").arg(QChar(0x60)));
    // In this log the UserID column receives the user's name, whereas the station log further down
    // receives the ID, N002.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(UserID, '|', IDNum) FROM "
                                   "STATION..tbNurseUserLogs WHERE TransType = 'B'"))
                  .toString(),
              "GARCIA, ROSA|A001");
    data::Recordset log = fixture.connection().open(
        QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs"));
    ASSERT_FALSE(log.eof());
    EXPECT_EQ(log.text("Idnum"), "A001");
    // The old remarks are the patient's NO PORK, not the catalogue's LOW SALT for the same diet.
    EXPECT_EQ(log.field("Remarks").toString(),
              "OLDDIET:REGULAR DIET OLDREMARKS:NO PORK NEWDIET:SOFT DIET NEWREMARKS:MOTHER'S "
              "CHOICE");
    EXPECT_EQ(log.text("UserID"), "N002");
    EXPECT_EQ(log.text("StationID"), "DR");
    EXPECT_EQ(w.txtAdiet->text(), "SOFT DIET");
    EXPECT_FALSE(fixture.connection().inTransaction());
}

// Without a pick the current diet goes again with the remarks shown; the header keeps showing
// it (read back).
TEST_F(DietPrecautionsTest, SaveWithoutAPickPostsTheCurrentDietAgain)
{
    workspace::frmFinal &w = openOn(0);
    dietDialog(w, [this](frmPostDiet &d) {
        validateWithName(QStringLiteral("N001"), QStringLiteral("SANTOS, MARIA"));
        boxes.answer(widgets::vbOK);
        d.Command1[0]->click();
    });
    // REG comes from the hidden code box and NO PORK from the patient's row. ExtraMeal is empty
    // when the box is not ticked, against Y when it is.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(DietID, '|', Remarks, '|', ExtraMeal) FROM "
                                   "STATION..tbNurseDietPosting"))
                  .toString(),
              "REG|NO PORK|");
    EXPECT_EQ(w.txtAdiet->text(), "REGULAR DIET");
}

// A refused validation ends silently; a failing log row undoes the posting and keeps the
// dialog open with its entries.
TEST_F(DietPrecautionsTest, RefusalAndFailureLeaveNothingWritten)
{
    // The log insert is made to fail for the whole test, yet the first attempt does not reach it,
    // because its validation is refused.
    failInserts(QStringLiteral("STATION"), QStringLiteral("tbStationLogs"));
    workspace::frmFinal &w = openOn(0);
    dietDialog(w, [this](frmPostDiet &d) {
        pickDiet(QStringLiteral("SOFT"));
        d.cmdSearchDiet->click();
        validateWithName(QString(), QString());
        d.Command1[0]->click();
        EXPECT_TRUE(boxes.shown().isEmpty());
        // The second attempt needs no new pick, since the refusal left the chosen diet in the
        // dialog.
        validateWithName(QStringLiteral("N001"), QStringLiteral("SANTOS, MARIA"));
        boxes.answer(widgets::vbOK);
        d.Command1[0]->click();
        EXPECT_TRUE(d.isLoaded());
        EXPECT_EQ(d.txtNewDiet->text(), "SOFT DIET");
    });
    expectErrorBox(boxes, QStringLiteral("Injected failure for testing."));
    // The posting, the user log and the patient's current diet are checked one by one, because all
    // three have to be undone with the failed log row.
    EXPECT_EQ(postings(), 0);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbNurseUserLogs")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT DietID FROM PATIENT_DATA..tbPatient2")), "REG");
    EXPECT_FALSE(fixture.connection().inTransaction());
    EXPECT_EQ(w.txtAdiet->text(), "REGULAR DIET");
}

// Viewing, then editing; an apostrophe is stored intact with its log row; the button blinks.
TEST_F(DietPrecautionsTest, PrecautionsEditAndSave)
{
    workspace::frmFinal &w = openOn(0);
    // Used in order: Yes to the question before saving, OK to the success message.
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    precautionsDialog(w, [this](frmPrecautions &p) {
        EXPECT_EQ(p.windowTitle(), "Precautions Entry");
        EXPECT_EQ(p.lblBand->text(),
                  "Please review the precautions that should be taken for the patient.");
        EXPECT_EQ(p.txtPrecautions->toPlainText(), "");
        EXPECT_TRUE(p.txtPrecautions->isReadOnly());
        EXPECT_EQ(p.cmdBtn[1]->text(), "Edit");
        // The first click unlocks the text and turns the button into Save; a second click on the
        // same button saves.
        p.cmdBtn[1]->click();
        EXPECT_FALSE(p.txtPrecautions->isReadOnly());
        EXPECT_EQ(p.cmdBtn[1]->text(), "Save");
        type(p.txtPrecautions, QStringLiteral("DON'T LIFT"));
        validateAs(QStringLiteral("N001"));
        p.cmdBtn[1]->click();
        EXPECT_FALSE(p.isLoaded());
    });
    EXPECT_EQ(boxes.texts(),
              (QStringList {"You are about to save the changes made. Do you want to continue?",
                            "Successfully updated precautions for the patient."}));
    EXPECT_EQ(boxes.shown()[0].title, "Confirmation");
    // Unlike the diet remarks, precautions keep the apostrophe as typed, both here and in the log
    // row.
    EXPECT_EQ(core::GetPrecautions(QStringLiteral("A001")), "DON'T LIFT");
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(Remarks, '|', UserID, '|', StationID) FROM "
                                   "STATION..tbStationLogs"))
                  .toString(),
              "UPDATE PRECAUTIONS: DON'T LIFT|N001|DR");
    EXPECT_TRUE(w.precautionsBlinking());
}

// No at the question or a refused validation keep editing; Close asks before it drops the typed
// text (it dropped it without a word).
TEST_F(DietPrecautionsTest, PrecautionsRefusalsKeepEditingAndCloseDiscards)
{
    fixture.connection().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET "
                                                "Precautions = 'FALL RISK' WHERE IDNum = 'A001'"));
    workspace::frmFinal &w = openOn(0);
    // The first save is stopped by No. The second gets Yes, but its validation is refused. The
    // last Yes answers Close, which asks before dropping the entry.
    boxes.answer(widgets::vbNo).answer(widgets::vbYes).answer(widgets::vbYes);
    precautionsDialog(w, [this](frmPrecautions &p) {
        EXPECT_EQ(p.txtPrecautions->toPlainText(), "FALL RISK");
        p.cmdBtn[1]->click();
        p.txtPrecautions->setPlainText(QStringLiteral("NONE"));
        p.cmdBtn[1]->click();
        validateAs(QString());
        p.cmdBtn[1]->click();
        EXPECT_TRUE(p.isLoaded());
        EXPECT_EQ(p.cmdBtn[1]->text(), "Save");
        EXPECT_EQ(p.txtPrecautions->toPlainText(), "NONE");
        p.cmdBtn[0]->click();
    });
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.texts().last(), "You have unsaved entry.  Do you wish to exit?");
    // Opening the dialog again reads the stored text, so FALL RISK in place of NONE proves that
    // the edit was dropped, and the dialog starts in its read-only state again.
    precautionsDialog(w, [](frmPrecautions &p) {
        EXPECT_EQ(p.txtPrecautions->toPlainText(), "FALL RISK");
        EXPECT_EQ(p.cmdBtn[1]->text(), "Edit");
    });
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbStationLogs")), 0);
}

// A "B" visit keeps its precautions in the outpatient history; an empty text stops the blink.
TEST_F(DietPrecautionsTest, VisitPrecautionsAndAnEmptyText)
{
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbOutpatientHistory SET Precautions = 'ISOLATION'"));
    workspace::frmFinal &w = openOn(0, QStringLiteral("0007B"));
    // Runs the check by hand so the button is known to blink beforehand; otherwise the final
    // expectation would hold even if saving had no effect on it.
    w.precautionsCheck();
    ASSERT_TRUE(w.precautionsBlinking());
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    precautionsDialog(w, [this](frmPrecautions &p) {
        EXPECT_EQ(p.txtPrecautions->toPlainText(), "ISOLATION");
        p.cmdBtn[1]->click();
        // An empty text is a valid entry: it is saved over ISOLATION after the same question and
        // validation as any other text.
        p.txtPrecautions->clear();
        validateAs(QStringLiteral("N001"));
        p.cmdBtn[1]->click();
    });
    EXPECT_EQ(value(QStringLiteral("SELECT Precautions FROM PATIENT_DATA..tbOutpatientHistory")),
              "");
    EXPECT_FALSE(w.precautionsBlinking());
}

// An admission without a history row: nothing is stored, so no success is claimed.
TEST_F(DietPrecautionsTest, PrecautionsWithoutAHistoryRowAreNotClaimedSaved)
{
    fixture.connection().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientHistory"));
    workspace::frmFinal &w = openOn(0);
    // The OK is for the box saying that nothing was saved, which takes the place of the success
    // message.
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    precautionsDialog(w, [this](frmPrecautions &p) {
        p.cmdBtn[1]->click();
        type(p.txtPrecautions, QStringLiteral("LATEX ALLERGY"));
        validateAs(QStringLiteral("N001"));
        p.cmdBtn[1]->click();
        // The dialog stays open after the failed save, so the typed text is not lost, and no log
        // row may claim an update.
        EXPECT_TRUE(p.isLoaded());
    });
    EXPECT_EQ(boxes.texts().last(),
              "Precautions were not saved: the admission has no history record.");
    EXPECT_EQ(boxes.shown().last().title, notification);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbStationLogs")), 0);
}

} // namespace
