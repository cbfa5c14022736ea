// The discharge window: the list and the chosen patient, stored ids, the disposition and result
// rules, each refusal of the save, the discharge in one transaction (billing date, reason
// against advice), injected failures, information-only mode and the choice lists.
#include "core/common_services.h"
#include "delivery/frmDischargeComm.h"
#include "delivery_fixture.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/tab_control.h"
#include "shell/frmSearch.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using delivery::frmDischargeComm;

namespace {

// The odd 15 seconds matter: a comparison or display that dropped the seconds would show up in the
// checks. Expected values are worked out from this moment, for example one hour later is 10:30:15.
const QDateTime admitted(QDate(2024, 3, 4), QTime(9, 30, 15));

// Each test starts with patient A001 admitted, on the discharge list through one notice, and with
// the result and disposition tables filled. A test passes its steps to withWindow, which runs them
// inside the open window, and then reads the stored row back through patientRow and historyRow.
class PatientDischarge : public DeliveryTest
{
protected:
    void SetUp() override
    {
        // An override replaces the base SetUp, so it has to be called, and called first: the
        // UPDATE below changes nothing unless the row of A001 is already there.
        DeliveryTest::SetUp();
        core::app().HospitalSettings.IsAllowNurseToDischarge = true;
        fixture.connection().execute(
            QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AdmDate = ?, AttendingDr1 = 'D001' "
                           "WHERE IDNum = 'A001'"),
            {admitted});
        fixture.insert(QStringLiteral("PATIENT_DATA..tbPatientHistory"),
                       {{"IDNum", "A001"}, {"FinalDiagnosis", "STORED DIAGNOSIS"}});
        // This notice is what puts the patient on the list; the test that deletes it gets an empty
        // one. The three times differ so that the grid columns can be told apart: notice 15:05:09
        // in column 4, ordered 14:00 in column 5, cleared 16:00 in column 9.
        fixture.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                       {{"IDNUM", "A001"},
                        {"HOSPNUM", "H001"},
                        {"STATIONID", "DR"},
                        {"RECORDSTATUS", "P"},
                        {"NOTICEDATE", QDateTime(QDate(2024, 3, 6), QTime(15, 5, 9))},
                        {"ORDEREDDATE", QDateTime(QDate(2024, 3, 6), QTime(14, 0))},
                        {"CLEARDATE", QDateTime(QDate(2024, 3, 6), QTime(16, 0))}});
        // The stored id is the position plus one, and the option buttons are indexed from 0. So
        // optResults[3] is DIED with id 4, and a click on optResults[4] is stored as "5".
        const char *results[] = {"RECOVERED", "IMPROVED", "UNIMPROVED", "DIED", "DIAGNOSIS ONLY"};
        for (int i = 0; i < 5; ++i)
            fixture.insert(QStringLiteral("PATIENT_DATA..tbAdmResult"),
                           {{"ResultID", QString::number(i + 1)}, {"Result", results[i]}});
        // The same numbering holds here: DAMA/HAMA is button 4 and id 5. The order of both arrays
        // is therefore part of what the tests expect.
        const char *dispositions[]
            = {"DISCHARGED", "TRANSFERRED", "ABSCONDED", "AUTOPSIED", "DAMA/HAMA", "HPR"};
        // The last entry, HPR, gets Status 0 and the others 1. The choice list must leave it out,
        // which TheChoiceListsRefuse checks. The loop bound is written by hand and must follow the
        // array's length.
        for (int i = 0; i < 6; ++i)
            fixture.insert(QStringLiteral("PATIENT_DATA..tbAdmDisposition"),
                           {{"DispositionID", QString::number(i + 1)},
                            {"Disposition", dispositions[i]},
                            {"Status", i == 5 ? 0 : 1}});
    }

    // Opens the window; `body` drives it, `users` answer its validations, and a window still
    // open is closed after.
    void withWindow(const std::function<void(frmDischargeComm &)> &body,
                    const QStringList &users = {})
    {
        // The steps are queued before showDischargeComm opens the window at the end. The lambda
        // holds its own copy of `body`, so it does not depend on how long the caller's function
        // object lives.
        modal.then([body](QDialog *dialog) {
            auto *w = qobject_cast<frmDischargeComm *>(dialog);
            // A failed ASSERT here leaves the lambda only; the test goes on after withWindow
            // returns.
            ASSERT_NE(w, nullptr) << "expected the discharge window";
            body(*w);
            // A body may close the window itself, as CloseAfterASaveAsksNothing does; then there
            // is nothing left to close.
            if (w->isVisible()) {
                // The question on leaving gets a script of its own, made only after the body has
                // run. The caller's script therefore keeps the refusal or success message as its
                // last entry, which many tests read after withWindow returns.
                widgets::MsgBoxScript leaving; // what is left unsaved is dropped
                leaving.answer(widgets::vbYes);
                // Index 0 is Close and index 1 is the save.
                w->lblExit_Click(0);
            }
        });
        // The users are queued after the window's own step, in the order in which the save will
        // ask. With two entries the first validation is turned down, the window asks whether to go
        // on, and the second entry answers the repeated validation.
        for (const QString &user : users)
            answerValidation(modal, user);
        delivery::showDischargeComm();
    }

    // Row 0 holds the headings, so row 1 is the first patient. The handler takes no row and works
    // on the current one, which is why the row is set first. It is called directly, without mouse
    // events; the test of failing reads uses the real mouse instead.
    static void choose(frmDischargeComm &w)
    {
        w.mshFlexDcrList->setRow(1);
        w.mshFlexDcrList_DblClick();
    }

    // click() acts as the user does and emits clicked(), which setChecked() would not do, so rules
    // tied to the click run too.
    static void click(QRadioButton *button) { button->click(); }

    // With this settings row the window offers the two combo boxes in place of the option buttons.
    // Call it before withWindow, and once per test, as the row stays in the database.
    void choiceLists()
    {
        fixture.insert(QStringLiteral("STATION..tbNursing_Settings"),
                       {{"SettingID", 1}, {"isAllowShowNewResult", 1}});
    }

    // Every update of `column` in `table` fails from now on.
    void failUpdatesOf(const QString &database, const QString &table, const QString &column)
    {
        // The cast to a reference throws if the connection runs on another backend, so a test
        // cannot go on without its trigger.
        auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
        // The trigger fires only for an UPDATE that names the column, so the other statements of
        // the save still run. ABORT undoes the failing statement but leaves the transaction open;
        // undoing the earlier writes is up to the save, and that is what the tests look at. The
        // trigger's name is fixed, so it has to be dropped before another one is made.
        backend.executeScript(
            QStringLiteral("CREATE TRIGGER %1.injectedUpdateFailure BEFORE UPDATE OF %3 ON %2 "
                           "BEGIN SELECT RAISE(ABORT, 'Injected failure for testing.'); END;")
                .arg(database, table, column));
    }

    // Gives discharge date, result id, disposition id and billing date in one text, with "-" for
    // NULL. A patient nobody has touched reads "-|-|-|-"; a discharge may read "2024-03-04
    // 10:30:15|5|5|-". Style 120 writes the date as year-month-day with seconds.
    std::string patientRow()
    {
        return value(QStringLiteral(
                         "SELECT CONCAT(ISNULL(CONVERT(varchar(30), DcrDate, 120), '-'), '|', "
                         "ISNULL(ResultID, '-'), '|', ISNULL(DispositionID, '-'), '|', "
                         "ISNULL(CONVERT(varchar(30), BillingDate, 120), '-')) "
                         "FROM PATIENT_DATA..tbPatient WHERE IDNum = 'A001'"))
            .toString()
            .toStdString();
    }

    // The "-" keeps a NULL reason apart from an empty one: "STORED DIAGNOSIS|-" means the reason
    // was never written, "STORED DIAGNOSIS|" that the save stored an empty text.
    std::string historyRow()
    {
        return value(QStringLiteral("SELECT CONCAT(FinalDiagnosis, '|', ISNULL(HAMAReason, '-')) "
                                    "FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = 'A001'"))
            .toString()
            .toStdString();
    }

    const QString confirmation
        = QStringLiteral("The patient is about to be discharged. Do you want to proceed?");
};

} // namespace

// Three windows are opened in turn on the same data: as a nurse who may discharge, as one who may
// not, and with no notice left. Each part keeps the changes made before it, so their order
// matters.
TEST_F(PatientDischarge, TheListAndTheChosenPatient)
{
    withWindow([](frmDischargeComm &w) {
        EXPECT_EQ(w.lblInfo->text(), QStringLiteral("Discharge Menu"));
        EXPECT_EQ(w.tabDcr->tabCaption(0), QStringLiteral("List of Patients for Discharge"));
        EXPECT_EQ(w.tabDcr->tabCaption(1), QStringLiteral("Discharge Patient"));
        EXPECT_FALSE(w.tabDcr->tabEnabled(1));
        EXPECT_FALSE(w.lblPatient->isVisibleTo(&w));
        widgets::FlexGrid *grid = w.mshFlexDcrList;
        // The heading row and one patient.
        ASSERT_EQ(grid->rows(), 2);
        EXPECT_TRUE(grid->isEnabled());
        EXPECT_EQ(grid->textMatrix(0, 3), QStringLiteral("Patient Name"));
        EXPECT_EQ(grid->textMatrix(1, 3), QStringLiteral("DELA CRUZ , MARIA SANTOS"));
        EXPECT_EQ(grid->textMatrix(1, 4), QStringLiteral("03/06/2024 03:05:09 PM"));
        EXPECT_EQ(grid->textMatrix(1, 5), QStringLiteral("03/06/2024 02:00:00 PM"));
        EXPECT_EQ(grid->textMatrix(1, 9), QStringLiteral("03/06/2024 04:00:00 PM"));
        // These columns count as hidden at a width of one pixel or none.
        for (int col : {0, 1, 2, 6, 7, 8})
            EXPECT_LE(grid->colWidth(col), 1) << col;
        // The dates whole; the name takes the room left.
        EXPECT_GE(grid->colWidth(3), 2800);
        choose(w);
        EXPECT_EQ(w.txtADMDate->text(), QStringLiteral("03/04/2024"));
        EXPECT_EQ(w.txtADMTime->text(), QStringLiteral("09:30:15 AM"));
        EXPECT_EQ(w.dtpDCR[0]->minimumDateTime(), admitted);
        // secsTo() drops what is less than a second, so milliseconds in the server's time do not
        // make this fail.
        EXPECT_EQ(w.dtpDCR[0]->maximumDateTime().secsTo(core::app().ServerDateTime), 0);
        // The time box beside it shows the discharge's time and takes no typing: the discharge
        // stores the first box's value, so a time typed there would be silently ignored.
        widgets::DatePicker *shown = w.dtpDCR[1];
        // 09:30:15 plus 7200 seconds is 11:30:15, which the second picker must follow without
        // being set itself.
        w.dtpDCR[0]->setValue(admitted.addSecs(7200));
        EXPECT_EQ(shown->text(), QStringLiteral("11:30:15 AM"));
        EXPECT_FALSE(shown->isEnabled());
        QTest::keyClicks(shown, QStringLiteral("7:30 pm"));
        QTest::keyClick(shown, Qt::Key_Return);
        EXPECT_EQ(shown->text(), QStringLiteral("11:30:15 AM"));
        EXPECT_EQ(w.lblPatient->text(), QStringLiteral("DELA CRUZ , MARIA SANTOS"));
        EXPECT_TRUE(w.lblPatient->isVisibleTo(&w));
        EXPECT_EQ(w.txtFinalDiagnosis->toPlainText(), QStringLiteral("STORED DIAGNOSIS"));
        EXPECT_TRUE(w.tabDcr->tabEnabled(1));
        EXPECT_EQ(w.tabDcr->tab(), 1);
        // Back on the list: everything is forgotten.
        w.tabDcr->setTab(0);
        EXPECT_FALSE(w.tabDcr->tabEnabled(1));
        EXPECT_EQ(w.txtADMDate->text(), QString());
        EXPECT_FALSE(w.lblPatient->isVisibleTo(&w));
    });

    // Without the right to discharge, a double-click still reads the patient into the boxes, but
    // the second tab stays off and the list stays in front.
    core::app().HospitalSettings.IsAllowNurseToDischarge = false;
    withWindow([](frmDischargeComm &w) {
        choose(w);
        EXPECT_EQ(w.txtADMDate->text(), QStringLiteral("03/04/2024")) << "filled";
        EXPECT_FALSE(w.tabDcr->tabEnabled(1));
        EXPECT_EQ(w.tabDcr->tab(), 0);
    });

    fixture.connection().execute(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE"));
    withWindow([](frmDischargeComm &w) {
        // An empty list still has its headings and one blank row, so the row count is 2 as with
        // one patient. Only the disabled grid tells the two apart.
        EXPECT_EQ(w.mshFlexDcrList->rows(), 2);
        EXPECT_FALSE(w.mshFlexDcrList->isEnabled());
        EXPECT_FALSE(w.tabDcr->tabEnabled(1));
    });
}

// Stored ids switch their buttons on (with the click rules); unknown ids switch nothing, not
// even off.
TEST_F(PatientDischarge, StoredIdsSwitchTheOptions)
{
    // The expected values are button indexes, one below the stored ids. Result "2" with
    // disposition "4" gives 3 and 3 instead of 1 and 3, because switching on Autopsied brings Died
    // with it.
    struct Case
    {
        QVariant result, disposition;
        int resultOn, dispositionOn; // -1 none
    };
    // Unknown ids leave the buttons of the case before.
    const Case cases[] = {{"2", "1", 1, 0}, {"2", "4", 3, 3}, {"9", "X", 3, 3}, {{}, {}, 3, 3}};
    // All four cases run in one window on purpose: the last two check that unknown and NULL ids
    // leave the buttons as the second case set them, which a new window could not show.
    withWindow([&](frmDischargeComm &w) {
        // Two buttons are on before the first case, so that it must also move the choice away from
        // them, to buttons 1 and 0.
        click(w.optResults[0]);
        click(w.optDisposition[5]);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.result.toString().toStdString());
            fixture.connection().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET "
                                                        "ResultID = ?, DispositionID = ?"),
                                         {c.result, c.disposition});
            choose(w);
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(w.optResults[std::size_t(i)]->isChecked(), i == c.resultOn) << i;
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(w.optDisposition[std::size_t(i)]->isChecked(), i == c.dispositionOn) << i;
        }
    });
    choiceLists();
    // In the combo boxes the stored ids appear as names: 3 is UNIMPROVED and 2 is TRANSFERRED.
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET ResultID = '3', DispositionID = '2'"));
    withWindow([](frmDischargeComm &w) {
        choose(w);
        EXPECT_EQ(w.cboResult->currentText(), QStringLiteral("UNIMPROVED"));
        EXPECT_EQ(w.cboDisposition->currentText(), QStringLiteral("TRANSFERRED"));
    });
}

TEST_F(PatientDischarge, DispositionAndResultRules)
{
    withWindow([](frmDischargeComm &w) {
        choose(w);
        // Died and Autopsied are tied both ways. Autopsied switches Died on, and choosing another
        // result, here Improved, switches Autopsied off again.
        click(w.optDisposition[3]); // Autopsied
        EXPECT_TRUE(w.optResults[3]->isChecked()) << "Died switched on";
        click(w.optResults[1]);
        EXPECT_FALSE(w.optDisposition[3]->isChecked()) << "Autopsied switched off";
        click(w.optResults[3]);
        click(w.optDisposition[0]); // Discharged leaves the result
        EXPECT_TRUE(w.optResults[3]->isChecked());
        // The dispositions that cannot go with Died. Indexes 0 and 3 are left out because
        // Discharged keeps the result and Autopsied demands Died. Died is switched on again in
        // each pass, as the pass before has cleared it.
        for (int i : {1, 2, 4, 5}) {
            click(w.optResults[3]);
            click(w.optDisposition[std::size_t(i)]);
            EXPECT_FALSE(w.optResults[3]->isChecked()) << i;
        }
        // The loop ended on button 5, so DAMA/HAMA has to be chosen again. Closing the frame only
        // hides it, and pctHama brings it back with the reason still there; moving to another
        // disposition hides the button and clears the reason.
        click(w.optDisposition[4]); // DAMA/HAMA
        EXPECT_TRUE(w.pctHama->isVisibleTo(&w));
        EXPECT_TRUE(w.frHama->isVisibleTo(&w));
        w.txtHamaReason->setPlainText(QStringLiteral("FAMILY DECISION"));
        w.cmdCloseHama->click();
        EXPECT_FALSE(w.frHama->isVisibleTo(&w));
        EXPECT_EQ(w.txtHamaReason->toPlainText(), QStringLiteral("FAMILY DECISION"));
        w.pctHama->click();
        EXPECT_TRUE(w.frHama->isVisibleTo(&w));
        click(w.optDisposition[0]);
        EXPECT_FALSE(w.pctHama->isVisibleTo(&w));
        EXPECT_EQ(w.txtHamaReason->toPlainText(), QString());
    });
}

// The admission's own second and the server time's own second pass; one second outside fails.
TEST_F(PatientDischarge, TheDischargeDateLiesBetweenAdmissionAndServerTime)
{
    withWindow([](frmDischargeComm &w) {
        choose(w);
        // Both bounds belong to the range. One second before admission is 09:30:14, in the same
        // minute, so a check by the minute would let it through and fail this test.
        const QDateTime now = core::app().ServerDateTime;
        EXPECT_FALSE(w.IsValidDischargeDate(admitted.addSecs(-1)));
        EXPECT_TRUE(w.IsValidDischargeDate(admitted));
        EXPECT_TRUE(w.IsValidDischargeDate(now));
        EXPECT_FALSE(w.IsValidDischargeDate(now.addSecs(1)));
    });
}

// Each refusal shows its message and writes nothing.
TEST_F(PatientDischarge, TheSaveRefuses)
{
    // `prepare` runs after the patient is chosen and leaves out just one thing, so the message can
    // only be about that one. `icon` is compared with the whole style of the box.
    struct Case
    {
        const char *name;
        std::function<void(frmDischargeComm &)> prepare;
        QString text;
        int icon;
    };
    // Builds a step that clicks a result and a disposition by button index; a negative index skips
    // that group. options(0, 4) means RECOVERED with DAMA/HAMA.
    auto options = [](int result, int disposition) {
        return [result, disposition](frmDischargeComm &w) {
            if (result >= 0)
                click(w.optResults[std::size_t(result)]);
            if (disposition >= 0)
                click(w.optDisposition[std::size_t(disposition)]);
        };
    };
    const Case cases[] = {
        {"blank diagnosis",
         [&](frmDischargeComm &w) {
             options(0, 0)(w);
             // Spaces and line breaks alone count as blank. After the refusal the box shows the
             // stored diagnosis again.
             w.txtFinalDiagnosis->setPlainText(QStringLiteral(" \n \r\n "));
         },
         QStringLiteral("Please enter FINAL DIAGNOSIS."), widgets::vbCritical},
        {"no result", options(-1, 0),
         QStringLiteral("Please choose discharge result for the patient."), widgets::vbInformation},
        {"no disposition", options(0, -1),
         QStringLiteral("Please choose discharge disposition for the patient."),
         widgets::vbInformation},
        {"no reason", options(0, 4), QStringLiteral("Please provide reason for HAMA."),
         widgets::vbInformation},
    };
    core::app().Parameters.applyRow(QStringLiteral("AskForHAMADetails"), QStringLiteral("1"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.answer(widgets::vbOK);
        withWindow([&](frmDischargeComm &w) {
            choose(w);
            c.prepare(w);
            w.lblExit_Click(1);
            if (QString::fromLatin1(c.name) == QLatin1String("blank diagnosis")) {
                EXPECT_EQ(w.txtFinalDiagnosis->toPlainText(), QStringLiteral("STORED DIAGNOSIS"));
            }
            if (QString::fromLatin1(c.name) == QLatin1String("no reason")) {
                // The frame for the reason is open after the refusal, ready for the missing text.
                EXPECT_TRUE(w.frHama->isVisibleTo(&w));
            }
        });
        // The script is shared by the cases and its record grows, so each case looks at the last
        // box. last() must not be called on an empty list, hence the ASSERT.
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_EQ(boxes.shown().last().text, c.text);
        EXPECT_EQ(boxes.shown().last().title, QStringLiteral("Notification"));
        EXPECT_EQ(boxes.shown().last().style, c.icon);
        EXPECT_EQ(patientRow(), "-|-|-|-");
    }
    // A date outside its bounds.
    boxes.answer(widgets::vbOK);
    withWindow([&](frmDischargeComm &w) {
        choose(w);
        options(0, 0)(w);
        // The upper bound becomes 09:29:15, a minute before the lower one, so no date can pass. It
        // is set after choose, so the patient is read and the picker filled under the ordinary
        // time, and only the save meets the changed one.
        core::app().ServerDateTime = admitted.addSecs(-60); // as if the clock went back
        w.lblExit_Click(1);
    });
    EXPECT_EQ(boxes.shown().last().text, QStringLiteral("Invalid discharge date."));
    EXPECT_EQ(boxes.shown().last().style, widgets::vbExclamation);
    EXPECT_EQ(patientRow(), "-|-|-|-");
}

TEST_F(PatientDischarge, TheChoiceListsRefuse)
{
    choiceLists();
    struct Case
    {
        QString result, disposition, text;
    };
    // A missing or blank entry in either box gives the common message, and a lone space counts as
    // blank. A name that is not in the table gives the message of its own box.
    const Case cases[] = {{QString(), QStringLiteral("DISCHARGED"),
                           QStringLiteral("Please provide RESULT and DISPOSITION.")},
                          {QStringLiteral("IMPROVED"), QStringLiteral(" "),
                           QStringLiteral("Please provide RESULT and DISPOSITION.")},
                          {QStringLiteral("BETTER"), QStringLiteral("DISCHARGED"),
                           QStringLiteral("Invalid selection for RESULT.")},
                          {QStringLiteral("IMPROVED"), QStringLiteral("GONE"),
                           QStringLiteral("Invalid selection for DISPOSITION.")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        boxes.answer(widgets::vbOK);
        withWindow([&](frmDischargeComm &w) {
            // isHidden() reads the widget's own state. The check therefore works here, while the
            // tab with these frames is not yet in front.
            EXPECT_TRUE(w.Frame4->isHidden());
            EXPECT_TRUE(w.Frame5->isHidden());
            EXPECT_FALSE(w.frmNewDisposition->isHidden());
            QStringList listed;
            for (int i = 0; i < w.cboDisposition->count(); ++i)
                listed << w.cboDisposition->itemText(i);
            EXPECT_EQ(
                listed,
                (QStringList {"DISCHARGED", "TRANSFERRED", "ABSCONDED", "AUTOPSIED", "DAMA/HAMA"}))
                << "Status 1 only";
            choose(w);
            // Text that is not among the items, such as "BETTER", can be set only because the box
            // is editable; otherwise the call would leave the selection as it was.
            w.cboResult->setCurrentText(c.result);
            w.cboDisposition->setCurrentText(c.disposition);
            w.lblExit_Click(1);
        });
        EXPECT_EQ(boxes.shown().last().text, c.text);
        EXPECT_EQ(boxes.shown().last().style, widgets::vbCritical);
    }
    EXPECT_EQ(patientRow(), "-|-|-|-");
}

// The component's discharge, the final diagnosis (inner line breaks kept), the billing date only
// when none and only with AutoBillingDate, and the reason: one transaction, then the message, and
// the patient leaves the list.
TEST_F(PatientDischarge, ADischargeWritesEverythingTogether)
{
    // The three cases in turn: automatic billing off leaves the date NULL, on with no date stores
    // the present time, on with a date already there keeps that date.
    struct Case
    {
        bool autoBilling;
        QVariant billed;
        bool billedNow;
    };
    const QDateTime earlier(QDate(2024, 3, 6), QTime(8, 0));
    const Case cases[] = {{false, {}, false}, {true, {}, true}, {true, earlier, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.autoBilling);
        core::app().HospitalSettings.AutoBillingDate = c.autoBilling;
        // The case before has discharged the patient. Clearing DcrDate is enough to bring A001
        // back to the list, as the notice is still there.
        fixture.connection().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate "
                                                    "= NULL, ResultID = NULL, DispositionID = "
                                                    "NULL, BillingDate = ?"),
                                     {c.billed});
        const QString retry = QStringLiteral("Selected patient will not be discharged! \r\nAre "
                                             "you sure you want to discharge this patient?");
        // In order: yes to the confirmation, yes to trying again after the first validation is
        // turned down, and OK to the success message.
        boxes.answer(widgets::vbYes).answer(widgets::vbYes).answer(widgets::vbOK);
        QDateTime discharged;
        withWindow(
            [&](frmDischargeComm &w) {
                choose(w);
                click(w.optResults[4]);
                click(w.optDisposition[4]);
                // The blanks at both ends go and the apostrophe stays: "FAMILY'S DECISION" is
                // stored.
                w.txtHamaReason->setPlainText(QStringLiteral(" FAMILY'S DECISION "));
                w.txtFinalDiagnosis->setPlainText(QStringLiteral(" G1P1\nDELIVERED "));
                discharged = admitted.addSecs(3600);
                w.dtpDCR[0]->setValue(discharged);
                w.lblExit_Click(1);
                EXPECT_EQ(w.mshFlexDcrList->rows(), 2);
                EXPECT_FALSE(w.mshFlexDcrList->isEnabled()) << "discharged: off the list";
                EXPECT_EQ(w.tabDcr->tab(), 0);
            },
            {QString(), QStringLiteral("N101")});
        EXPECT_EQ(boxes.texts(),
                  (QStringList {confirmation, retry,
                                QStringLiteral("Patient successfully discharged.")}));
        EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("WARNING"));
        EXPECT_EQ(boxes.shown().at(0).style, widgets::vbYesNo | widgets::vbCritical);
        EXPECT_EQ(boxes.shown().at(1).style, widgets::vbYesNo | widgets::vbQuestion);
        EXPECT_EQ(boxes.shown().at(2).style, widgets::vbInformation);
        // With a date set by the save itself, the expected text is read from the table, so the
        // comparison below cannot test its value; the check against the clock does. A date left
        // NULL would give an empty text here and "-" in patientRow, and the comparison would fail.
        const QString billing = c.billedNow
            ? value(QStringLiteral("SELECT BillingDate FROM PATIENT_DATA..tbPatient"))
                  .toDateTime()
                  .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            : (c.billed.isValid() ? QStringLiteral("2024-03-06 08:00:00") : QStringLiteral("-"));
        // Admission at 09:30:15 plus 3600 seconds gives 10:30:15, and button 4 in both groups
        // gives id 5 twice.
        EXPECT_EQ(patientRow(), "2024-03-04 10:30:15|5|5|" + billing.toStdString());
        if (c.billedNow) {
            // Two minutes of room between the stored time and the computer's clock.
            EXPECT_LE(qAbs(QDateTime::fromString(billing, Qt::ISODate)
                               .secsTo(QDateTime::currentDateTime())),
                      120);
        }
        EXPECT_EQ(historyRow(), "G1P1\nDELIVERED|FAMILY'S DECISION");
        EXPECT_FALSE(fixture.connection().inTransaction());
        // A new script for the next case, because texts() is compared as a whole and must not
        // carry over these three boxes.
        boxes = widgets::MsgBoxScript {};
    }
}

// The patient list open behind the window drops the patient as soon as the discharge is saved.
TEST_F(PatientDischarge, TheDischargedPatientLeavesThePatientListAtOnce)
{
    auto &list = widgets::loaded<shell::frmSearch>();
    // Reads the rows afresh at each call, so the same lambda serves before and after the
    // discharge. Row 0 holds the headings.
    const auto listed = [&list] {
        QStringList ids;
        for (int r = 1; r < list.mshflexList->rows(); ++r)
            ids << list.mshflexList->record(r).optionalText(QStringLiteral("IDNum"));
        return ids;
    };
    // Without this the later check would also pass for a list that never held the patient.
    ASSERT_TRUE(listed().contains(QStringLiteral("A001")));
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    withWindow(
        [&](frmDischargeComm &w) {
            choose(w);
            click(w.optResults[0]);
            click(w.optDisposition[0]);
            w.lblExit_Click(1);
            // Checked inside the body, while the discharge window is still open: closing it must
            // not be what refreshes the list.
            EXPECT_FALSE(listed().contains(QStringLiteral("A001")));
        },
        {QStringLiteral("N101")});
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Patient successfully discharged."));
}

// A discharge the component refuses writes nothing and says so; the window reloads.
TEST_F(PatientDischarge, ARefusedDischargeWritesNothing)
{
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    withWindow(
        [&](frmDischargeComm &w) {
            choose(w);
            click(w.optResults[0]);
            click(w.optDisposition[0]);
            w.txtFinalDiagnosis->setPlainText(QStringLiteral("NEW DIAGNOSIS"));
            // Discharged elsewhere meanwhile.
            fixture.connection().execute(
                QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?"),
                {admitted.addDays(1)});
            // The window still holds the patient as it read them, without a discharge date, so
            // only the save itself can notice the change.
            w.lblExit_Click(1);
            EXPECT_EQ(w.tabDcr->tab(), 0);
        },
        {QStringLiteral("N101")});
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Patient could not be discharged."));
    EXPECT_EQ(historyRow(), "STORED DIAGNOSIS|-");
    // The date is the one set by the other discharge, a day after admission. The chosen ids were
    // not added to it.
    EXPECT_EQ(patientRow(), "2024-03-05 09:30:15|-|-|-");
    EXPECT_FALSE(fixture.connection().inTransaction());
}

// A failure at the component's call, at the billing date or at the reason rolls the whole save
// back and shows the common error box; the window keeps what was entered.
TEST_F(PatientDischarge, InjectedFailuresLeaveNothingWritten)
{
    // Without automatic billing the save leaves BillingDate alone, and the trigger on that column
    // would never fire.
    core::app().HospitalSettings.AutoBillingDate = true;
    const char *columns[] = {"DcrDate", "BillingDate", "HAMAReason"};
    for (const char *column : columns) {
        SCOPED_TRACE(column);
        // The trigger has to sit on the table that owns the column. The disposition chosen below
        // needs no reason, yet the save still writes HAMAReason, so that trigger fires as well.
        const QString table = QString::fromLatin1(column) == QLatin1String("HAMAReason")
            ? QStringLiteral("tbPatientHistory")
            : QStringLiteral("tbPatient");
        failUpdatesOf(QStringLiteral("PATIENT_DATA"), table, QString::fromLatin1(column));
        // A script for each pass, so that exactly two boxes are counted: the confirmation and the
        // error.
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbYes).answer(widgets::vbOK);
        withWindow(
            [&](frmDischargeComm &w) {
                choose(w);
                click(w.optResults[0]);
                click(w.optDisposition[0]);
                w.txtFinalDiagnosis->setPlainText(QStringLiteral("NEW DIAGNOSIS"));
                w.lblExit_Click(1);
                // Unlike a refused discharge, which goes back to the list, a failure stays on the
                // patient so the save can be tried again.
                EXPECT_EQ(w.tabDcr->tab(), 1);
                EXPECT_EQ(w.txtFinalDiagnosis->toPlainText(), QStringLiteral("NEW DIAGNOSIS"));
            },
            {QStringLiteral("N101")});
        ASSERT_EQ(shown.shown().size(), 2);
        EXPECT_TRUE(
            shown.shown().at(1).text.startsWith(QStringLiteral("Injected failure for testing.")));
        // Whatever the save had written before the blocked column must be gone as well, in both
        // tables.
        EXPECT_EQ(patientRow(), "-|-|-|-");
        EXPECT_EQ(historyRow(), "STORED DIAGNOSIS|-");
        EXPECT_FALSE(fixture.connection().inTransaction());
        auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
        // Frees the name for the next pass and lets that pass fail at its own column only.
        backend.executeScript(QStringLiteral("DROP TRIGGER PATIENT_DATA.injectedUpdateFailure;"));
    }
}

// A read that fails under the mouse (the patient's double-click on the list, the save's look-up
// of a chosen list entry) shows the common error box; the window stays open as it was and opens
// again afterwards.
TEST_F(PatientDischarge, AFailingReadUnderTheMouseShowsTheErrorBox)
{
    // `act` brings about the failure and `kept` checks what the window still holds after it.
    // `lists` switches the combo boxes on for good, so a case with it has to come after those that
    // need the option buttons.
    struct Case
    {
        const char *name;
        bool lists;
        std::function<void(frmDischargeComm &)> act;
        std::function<void(frmDischargeComm &)> kept;
    };
    const Case cases[] = {
        {"the double-click on the list", false,
         [this](frmDischargeComm &w) {
             widgets::FlexGrid *grid = w.mshFlexDcrList;
             // The cell's rectangle is given in the grid's coordinates, but the mouse events go to
             // its viewport. Column 3 is aimed at because the ones before it are at most a pixel
             // wide.
             const QPoint at = grid->viewport()->mapFrom(grid, grid->cellRect(1, 3).center());
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
             // The row must be current before the failure is armed, and arming it only now keeps
             // statements run by this first click out of the count.
             ASSERT_EQ(grid->row(), 1);
             fixture.connection().failStatement(2); // past the server's time
             QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
         },
         [](frmDischargeComm &w) {
             // Half read is not chosen: no save goes on with it.
             EXPECT_EQ(w.tabDcr->tab(), 0);
             EXPECT_FALSE(w.tabDcr->tabEnabled(1));
             EXPECT_EQ(w.txtADMDate->text(), QString());
             EXPECT_FALSE(w.lblPatient->isVisibleTo(&w));
             // Saving with nobody chosen must write nothing, which patientRow confirms after the
             // window is closed.
             w.lblExit_Click(1);
         }},
        {"the save's look-up of the lists", true,
         [this](frmDischargeComm &w) {
             choose(w);
             w.cboResult->setCurrentText(QStringLiteral("IMPROVED"));
             w.cboDisposition->setCurrentText(QStringLiteral("DISCHARGED"));
             // The next statement fails. It is armed after the patient is chosen, so the failure
             // meets the save and not the reading of the patient.
             fixture.connection().failStatement(1);
             QTest::mouseClick(w.lblExit[1], Qt::LeftButton);
         },
         [](frmDischargeComm &w) {
             // Here the patient had been read in full, so the choice and the entries stay, unlike
             // in the case above.
             EXPECT_EQ(w.tabDcr->tab(), 1);
             EXPECT_EQ(w.txtADMDate->text(), QStringLiteral("03/04/2024"));
             EXPECT_EQ(w.cboResult->currentText(), QStringLiteral("IMPROVED"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.lists)
            choiceLists();
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        withWindow([&](frmDischargeComm &w) {
            c.act(w);
            EXPECT_TRUE(w.isVisible());
            c.kept(w);
        });
        expectErrorBox(shown);
        EXPECT_EQ(patientRow(), "-|-|-|-");
        EXPECT_FALSE(fixture.connection().inTransaction());
        // The failure was for one statement only. A new window must read the same patient as if
        // nothing had happened.
        withWindow([](frmDischargeComm &w) {
            choose(w);
            EXPECT_EQ(w.txtADMDate->text(), QStringLiteral("03/04/2024"));
        });
    }
}

// Information-only mode: no date, no component, no billing date; the ids, the diagnosis and the
// reason are saved after the validation's confirmation loop.
TEST_F(PatientDischarge, InformationOnlyModeSavesWithoutDischarging)
{
    core::app().NursingSettings.NurseResultDispositionOnly = true;
    // Switched on to show that this mode writes no billing date even then.
    core::app().HospitalSettings.AutoBillingDate = true;
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    withWindow(
        [&](frmDischargeComm &w) {
            EXPECT_EQ(w.tabDcr->tabCaption(1), QStringLiteral("Discharge Information"));
            EXPECT_EQ(w.Frame2->title(), QStringLiteral("Admission Information"));
            EXPECT_EQ(w.lblExit[1]->text(), QStringLiteral("Save"));
            choose(w);
            EXPECT_FALSE(w.dtpDCR[0]->isVisibleTo(&w));
            EXPECT_FALSE(w.dtpDCR[1]->isVisibleTo(&w));
            click(w.optResults[1]);
            click(w.optDisposition[1]);
            // The same setting makes an ordinary discharge fail with "Invalid discharge date.";
            // here the save must go through.
            core::app().ServerDateTime = admitted.addSecs(-60); // no date is tested
            w.lblExit_Click(1);
        },
        {QString(), QStringLiteral("N101")});
    // The question comes only because the first validation is turned down. With one user who
    // passes, as in the next test, the success message is the only box.
    EXPECT_EQ(boxes.texts(),
              (QStringList {"Do you really want to save this information?",
                            "Information successfully saved."}));
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Confirmation"));
    EXPECT_EQ(patientRow(), "-|2|2|-");
    // Nothing after the bar: the reason is stored as an empty text, not left NULL.
    EXPECT_EQ(historyRow(), "STORED DIAGNOSIS|");
}

// After a save (a discharge, or the information only) the list is read again and nothing is left
// unsaved: Close asks nothing.
TEST_F(PatientDischarge, CloseAfterASaveAsksNothing)
{
    for (const bool infoOnly : {false, true}) {
        SCOPED_TRACE(infoOnly);
        core::app().NursingSettings.NurseResultDispositionOnly = infoOnly;
        // The first pass has discharged the patient; without this the second would find nobody on
        // the list to choose.
        fixture.connection().execute(
            QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL, ResultID = NULL, "
                           "DispositionID = NULL"));
        widgets::MsgBoxScript shown;
        // Only the discharge asks for confirmation first, so the script for the information mode
        // starts with the success message.
        if (!infoOnly)
            shown.answer(widgets::vbYes);
        shown.answer(widgets::vbOK);
        bool closed = false;
        withWindow(
            [&](frmDischargeComm &w) {
                choose(w);
                click(w.optResults[0]);
                click(w.optDisposition[0]);
                w.txtFinalDiagnosis->setPlainText(QStringLiteral("G1P1 DELIVERED"));
                w.lblExit_Click(1);
                w.lblExit_Click(0);
                // Noted inside the body, because withWindow closes a window that is still open and
                // the difference could not be seen afterwards.
                closed = !w.isVisible();
            },
            {QStringLiteral("N101")});
        EXPECT_TRUE(closed);
        EXPECT_EQ(shown.texts().last(),
                  infoOnly ? QStringLiteral("Information successfully saved.")
                           : QStringLiteral("Patient successfully discharged."));
        // The two blanks after the full stop belong to the window's text. With one, this check
        // would pass whatever was shown.
        EXPECT_FALSE(shown.texts().contains(
            QStringLiteral("You have unsaved entry.  Do you wish to exit?")));
    }
}

// The apostrophe key is dropped, a pasted apostrophe is kept and saved.
TEST_F(PatientDischarge, PastedTextKeepsItsApostrophes)
{
    core::app().NursingSettings.NurseResultDispositionOnly = true;
    boxes.answer(widgets::vbOK);
    withWindow(
        [&](frmDischargeComm &w) {
            choose(w);
            click(w.optResults[1]);
            click(w.optDisposition[1]);
            // The stored diagnosis has to go first, or the pasted text would be added to it.
            w.txtFinalDiagnosis->clear();
            w.txtFinalDiagnosis->setFocus();
            QApplication::clipboard()->setText(QStringLiteral("PT'S "));
            QTest::keySequence(w.txtFinalDiagnosis, QKeySequence::Paste);
            // The pasted "PT'S " keeps its apostrophe; of the three keys typed after it the middle
            // one is dropped, which makes "PT'S OK".
            QTest::keyClicks(w.txtFinalDiagnosis, QStringLiteral("O'K"));
            EXPECT_EQ(w.txtFinalDiagnosis->toPlainText(), QStringLiteral("PT'S OK"));
            w.lblExit_Click(1);
        },
        {QStringLiteral("N101")});
    EXPECT_EQ(boxes.texts(), QStringList({"Information successfully saved."}));
    EXPECT_EQ(historyRow(), "PT'S OK|");
}

// Choice lists: the ids come from the chosen names, and "DAMA/HAMA" asks no reason.
// The choices typed, each list then opened and Enter pressed on it: each opens on the value
// typed and Enter keeps it (the lists opened on their first items, which Enter put in the boxes
// and the save stored).
TEST_F(PatientDischarge, TheChoiceListsGiveTheIds)
{
    choiceLists();
    // With this parameter on, TheSaveRefuses is turned down for DAMA/HAMA without a reason. Here
    // no reason is entered either and the save has to succeed, so the difference lies in the
    // choice lists.
    core::app().Parameters.applyRow(QStringLiteral("AskForHAMADetails"), QStringLiteral("1"));
    boxes.answer(widgets::vbYes).answer(widgets::vbOK);
    withWindow(
        [&](frmDischargeComm &w) {
            choose(w);
            w.cboResult->setCurrentText(QStringLiteral("IMPROVED"));
            w.cboDisposition->setCurrentText(QStringLiteral("DAMA/HAMA"));
            for (QComboBox *list : {w.cboResult, w.cboDisposition}) {
                const QString typed = list->currentText();
                // The helper returns the index of the item that Enter took, so this checks the
                // item itself and the next line the text left in the box.
                EXPECT_EQ(list->itemText(testsupport::enterInOpenedList(list)), typed);
                EXPECT_EQ(list->currentText(), typed);
            }
            w.dtpDCR[0]->setValue(admitted.addSecs(60));
            w.lblExit_Click(1);
        },
        {QStringLiteral("N101")});
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Patient successfully discharged."));
    // One minute after admission is 09:31:15; IMPROVED is id 2 and DAMA/HAMA id 5.
    EXPECT_EQ(patientRow(), "2024-03-04 09:31:15|2|5|-");
}
