// The operation procedures entry through the patient index's hook: the load by site and switch,
// a saved record, the checks with the dated chain of times, the save through the record model
// with its six updates, print and reset.
#include "chart_fixture.h"
#include "core/frmReportMedicationsheet.h"
#include "database/embedded_backend.h"
#include "database/procedure_registry.h"
#include "platform/report/report.h"
#include "platform/system/program_files.h"
#include "platform/widgets/length_limit.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/text_fit.h"
#include "support/build_paths.h"
#include "support/report_values.h"
#include "support/waiting.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

using or_chart::frmChart;

namespace {

// Starts from entries that pass the save's checks, so a test can spoil one of them and know which
// check answered. Times are set through one helper, in the order in which things happen in the
// operating room.
class Chart : public ChartTest
{
protected:
    // Entries that pass every check, times in order on one day (Date Out left as it is when
    // not asked for).
    static void fillValid(frmChart &w, bool dateOut = true)
    {
        // The codes have to be ones the checks accept: the cases further down show that "ZZ" as
        // surgeon or "XX9" as procedure is refused although the box is not empty.
        w.txtPhicCode->setText(QStringLiteral("59514"));
        w.txtSurgeon[0]->setText(QStringLiteral("D01"));
        w.txtAnesthesiologist->setText(QStringLiteral("D02"));
        w.txtAnesthesia->setText(QStringLiteral("SPINAL ANESTHESIA"));
        w.txtCNurse[0]->setText(QStringLiteral("N010"));
        w.txtSNurse[0]->setText(QStringLiteral("N010"));
        w.cboORRoom->setEditText(QStringLiteral("OR ROOM 1"));
        // Operation date and Date Out fall on the same day here, so the five times must rise
        // strictly within that day. A test that needs times past midnight has to move Date Out
        // itself.
        w.dtpOp->setValue(QDateTime(saveDay, QTime(0, 0)));
        // Setting the picker gives it a date, so a test of a record stored without Date Out passes
        // false to keep it blank.
        if (dateOut)
            w.dtpOut->setValue(QDateTime(saveDay, QTime(0, 0)));
        setTimes(w, {QTime(8, 0), QTime(8, 10), QTime(8, 20), QTime(9, 0), QTime(10, 0)});
    }

    // Time In, Anesthesia, Cutting, Closing, Time Out.
    static void setTimes(frmChart &w, const QList<QTime> &times)
    {
        // The picker indexes do not follow the order of time. With the times of fillValid, 8:00
        // goes to picker 7, 8:10 to 4, 8:20 to 1, 9:00 to 2 and 10:00 to 8.
        const int pickers[5] = {7, 4, 1, 2, 8};
        // Every value carries saveDay, even a time meant for after midnight. Whether 00:15 belongs
        // to the next day is left to the window's checks, which work it out from the dates of
        // operation and Date Out.
        for (int i = 0; i < 5; ++i)
            w.dtpOperation[pickers[i]]->setValue(QDateTime(saveDay, times[i]));
    }

    // Without a condition the whole log table is counted, which lets a test show that nothing at
    // all was logged.
    int logRows(const QString &where = QString())
    {
        return fixture.count(QStringLiteral("STATION..tbStationLogs"), where);
    }
};

TEST_F(Chart, ANewRecordOpensWithDefaultsLaidOutBySiteAndSwitch)
{
    struct Case
    {
        const char *site;
        QStringList switches;
        // Indexes of the SSTab1 pages that must be hidden; the loop below expects the rest of the
        // ten to be visible.
        QList<int> hiddenNarratives;
        bool completeTab;
        bool anesDone;
        QString yesCaption;
    };
    // The first two rows differ in the site alone: it decides the hidden narrative pages and the
    // caption of the first sponge option. The third keeps the first row's site and turns both
    // switches on, so what changes there comes from the switches, while pages and caption stay as
    // they were.
    const Case cases[] = {
        {"DEMO", {}, {9}, false, false, "Yes"},
        {"VOQ", {}, {2, 3, 6}, false, false, "Complete"},
        {"DEMO", {"ORShowCompleteInc", "ORShowAnesthesiaDone"}, {9}, true, true, "Yes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        // The settings are written before the window opens, because the layout is checked as soon
        // as the body runs.
        resetSettings(QString::fromLatin1(c.site), c.switches);
        withChart([&](frmChart &w, widgets::ModalScript &) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Operation Procedures Entry"));
            for (int tab = 0; tab < 10; ++tab)
                EXPECT_EQ(w.SSTab1->tabVisible(tab), !c.hiddenNarratives.contains(tab)) << tab;
            EXPECT_FALSE(w.SSTab2->tabVisible(3));
            EXPECT_EQ(w.SSTab2->tabVisible(2), c.completeTab);
            // The sponge options give way to the extra page: they are hidden exactly when page 2
            // shows. isHidden reads the control's own flag, so the answer does not depend on which
            // page is in front, as isVisible would.
            EXPECT_EQ(w.optSponge[0]->isHidden(), c.completeTab);
            EXPECT_EQ(w.dtpAnesDone->isHidden(), !c.anesDone);
            EXPECT_EQ(w.optSponge[0]->text(), c.yesCaption);
            EXPECT_TRUE(w.optSponge[0]->isChecked());
            // There is no saved record to delete yet; the test of a saved record below expects the
            // button to show.
            EXPECT_TRUE(w.cmdReset->isHidden());
            EXPECT_FALSE(w.cmdOption[2]->isHidden()) << "Print is always offered";
            EXPECT_TRUE(w.cmdOption[3]->isHidden());
            EXPECT_EQ(w.SSTab2->tab(), 0);
            EXPECT_EQ(w.txtOPerformed->text(), QStringLiteral("OR01"));
            EXPECT_EQ(w.lblInfo[9]->text(), QStringLiteral("CESAREAN SECTION"));
            EXPECT_EQ(w.txtPatient->text(), QStringLiteral("DELA CRUZ, MARIA SANTOS"));
            EXPECT_EQ(w.cboCategory->currentText(), QString());
            EXPECT_EQ(w.txtPhicCode->text(), QString());
            // The default day is the server's date held by the application, so the expectation
            // must use it too and not the clock of the machine running the test.
            EXPECT_EQ(w.dtpOp->value().date(), core::app().ServerDateTime.date());
        });
    }
}

TEST_F(Chart, ASavedRecordLoadsItsSubsetAndShowsCategoryFive)
{
    settings(QStringLiteral("DEMO"));
    // The selected number is what makes the window load a stored record instead of starting a new
    // one, so it must be set before withChart opens the window.
    core::app().SelectedRecordNum
        = addRecord({{"SurgeonID1", "D01"},
                     {"CnurseID1", "N010"},
                     {"Nurse3", "N010"},
                     {"ORNumber", "OLD ROOM"},
                     {"PHICCODE", "59514"},
                     {"Category", "5"},
                     {"SC", ""},
                     {"OperationDate", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
                     {"OperationDateEnd", QDateTime(QDate(2024, 3, 6), QTime(0, 0))},
                     {"PatientIn", QDateTime(QDate(2024, 3, 5), QTime(23, 10))},
                     {"OperationTime2", QDateTime(QDate(2024, 3, 6), QTime(0, 40))},
                     {"Opfindings", "LIVE BABY"},
                     {"SpecificDesc", "LOW TRANSVERSE"}});
    withChart(
        [](frmChart &w, widgets::ModalScript &) {
            EXPECT_EQ(w.txtSurgeon[0]->text(), QStringLiteral("D01"));
            EXPECT_EQ(w.lblInfo[0]->text(), QStringLiteral("RIZAL, JOSE"));
            // Column Nurse3 fills the third scrub nurse box, index 2, and that nurse's name stands
            // in label 13.
            EXPECT_EQ(w.txtSNurse[2]->text(), QStringLiteral("N010"));
            EXPECT_TRUE(w.lblInfo[13]->text().startsWith(QStringLiteral("SANTOS ,ANA")));
            // The hook was handed "HANDED NAME" at the end of this call, so finding another text
            // here proves that a saved record does not take its title from the caller.
            EXPECT_EQ(w.lblInfo[9]->text(), QStringLiteral("CESAREAN SECTION"))
                << "the record's name";
            // The stored room is not the one fillValid uses, and it is shown as it was stored.
            EXPECT_EQ(w.cboORRoom->currentText(), QStringLiteral("OLD ROOM"));
            EXPECT_EQ(w.cboCategory->currentText(), QStringLiteral("NSVD"))
                << "shown though the list does not offer it";
            EXPECT_TRUE(w.optSponge[1]->isChecked()) << "any answer but Y is No";
            EXPECT_EQ(w.txtRVSDescription->toPlainText(), QStringLiteral("CESAREAN DELIVERY"));
            EXPECT_EQ(w.lblInfo[15]->text(), QStringLiteral("12.5"));
            EXPECT_EQ(w.dtpOut->value().date(), QDate(2024, 3, 6));
            // The stay crosses midnight: in at 23:10 on 5 March, closing at 00:40 on 6 March. Each
            // picker must show the clock time of its own column, and Date Out the later day.
            EXPECT_EQ(w.dtpOperation[7]->value().time(), QTime(23, 10));
            EXPECT_EQ(w.dtpOperation[2]->value().time(), QTime(0, 40));
            EXPECT_EQ(w.txtEntry[8]->toPlainText(), QStringLiteral("LIVE BABY"));
            EXPECT_EQ(w.txtEntry[9]->toPlainText(), QStringLiteral("LOW TRANSVERSE"));
            EXPECT_FALSE(w.cmdReset->isHidden());
        },
        QStringLiteral("OR01"), QStringLiteral("HANDED NAME"));
}

// A code typed into a staff box and left without Enter never stands beside the name of the
// person it replaced: a doctor's code is looked up, a nurse's name (picker only) is emptied.
TEST_F(Chart, ACodeLeftWithoutEnterNeverKeepsTheOldName)
{
    settings(QStringLiteral("DEMO"));
    core::app().SelectedRecordNum = addRecord({{"SurgeonID1", "D01"}, {"CnurseID1", "N010"}});
    withChart([](frmChart &w, widgets::ModalScript &) {
        // Key clicks raise the edit signals that real typing raises, which setText does not. The
        // focus event is sent directly to the box, so the test needs neither Enter nor a real
        // change of focus.
        const auto typeAndLeave = [](QLineEdit *box, const QString &text) {
            box->clear();
            QTest::keyClicks(box, text);
            QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(box, &leaving);
        };
        ASSERT_EQ(w.lblInfo[0]->text(), QStringLiteral("RIZAL, JOSE"));
        // Typed in lower case on purpose: leaving the box must both turn d02 into D02 and replace
        // the name of D01 with that of D02.
        typeAndLeave(w.txtSurgeon[0], QStringLiteral("d02"));
        EXPECT_EQ(w.txtSurgeon[0]->text(), QStringLiteral("D02"));
        EXPECT_EQ(w.lblInfo[0]->text(), QStringLiteral("BONIFACIO, ANDRES"));
        // The label must hold a name at this point, or finding it empty afterwards would prove
        // nothing.
        ASSERT_FALSE(w.lblInfo[5]->text().isEmpty());
        typeAndLeave(w.txtCNurse[0], QStringLiteral("N011"));
        EXPECT_EQ(w.lblInfo[5]->text(), QString());
    });
}

// Opens one stored record per category code at site JUN and reads back the word shown, along with
// the procedure details that this site takes from the caller.
TEST_F(Chart, StoredCategoriesAndTheHandOverSites)
{
    // The code stands left, the expected word right. An empty code and one without a word, such as
    // 9, both leave the box blank rather than failing the load.
    const std::pair<const char *, const char *> categories[] = {
        {"1", "Medium"}, {"3", "Major"}, {"4", "Open Heart"}, {"5", "NSVD"}, {"", ""}, {"9", ""}};
    for (const auto &[code, word] : categories) {
        resetSettings(QStringLiteral("JUN"), {});
        // Each pass selects the number of the record it has just added. The stored code 99999
        // differs from the one handed over, so the two sources cannot be confused in the checks
        // below.
        core::app().SelectedRecordNum
            = addRecord({{"Category", code}, {"PHICCODE", "99999"}, {"SC", "Y"}});
        withChart(
            [&](frmChart &w, widgets::ModalScript &) {
                EXPECT_EQ(w.cboCategory->currentText(), QString::fromLatin1(word)) << code;
                EXPECT_TRUE(w.optSponge[0]->isChecked());
                // At JUN the code comes from the hand-over, whatever the record holds.
                EXPECT_EQ(w.txtPhicCode->text(), QStringLiteral("59514"));
                // The description is the name handed over, not the "CESAREAN DELIVERY" which the
                // test of a saved record gets for the same code at DEMO. The figure in label 15 is
                // the same in both tests.
                EXPECT_EQ(w.txtRVSDescription->toPlainText(), QStringLiteral("CS ONLY"));
                EXPECT_EQ(w.lblInfo[15]->text(), QStringLiteral("12.5"));
            },
            QStringLiteral("59514"), QStringLiteral("CS ONLY"));
    }
}

// Every box that writes a text column takes no more than its table's column holds: the record's
// table for this window, the nurses' record's for the nurses' record.
TEST_F(Chart, BoxesTakeNoMoreThanTheirColumnsHold)
{
    settings(QStringLiteral("DEMO"));
    withChart([](frmChart &w, widgets::ModalScript &) {
        // The room is an editable combo box, so its limit sits on the inner line edit and has to
        // be read from there.
        const std::pair<QWidget *, int> limits[] = {
            {w.txtSurgeon[0], 10}, {w.txtCNurse[0], 20},          {w.txtCOthers, 255},
            {w.txtRemarks, 2000},  {w.txtProphylaxis, 500},       {w.txtEntry[7], 8000},
            {w.txtPhicCode, 20},   {w.cboORRoom->lineEdit(), 50},
        };
        for (const auto &[box, length] : limits)
            EXPECT_EQ(widgets::lengthLimit(box), length) << box->objectName().toStdString();
    });
    // The same column name can have another size in the other table: CNOthers holds 200 characters
    // there, but the box above takes 255. A length of 0 means that the column has no declared
    // size, not that nothing fits.
    EXPECT_EQ(or_record::columnLength("CNOthers", or_record::ChartQZ), 200);
    EXPECT_EQ(or_record::columnLength("Remarks", or_record::ChartQZ), 0) << "unsized there";
}

TEST_F(Chart, AnAdmissionNotFoundOpensNoWindow)
{
    settings(QStringLiteral("DEMO"));
    // An admission number the fixture does not hold. It is changed after the settings and before
    // the hook is called, so that the window's load meets it.
    core::app().CurrentPatient.IDNum = QStringLiteral("A999");
    // No step is queued, as this script is there just to record dialogs. withChart cannot be used
    // here, because it fails when no window is shown.
    widgets::ModalScript script;
    // The answer has to be queued first, since the error box comes up inside openChart.
    boxes.answer(widgets::vbOK);
    openChart(QStringLiteral("frmChart"));
    expectErrorBox(boxes, QStringLiteral("The admission or visit was not found."));
    EXPECT_TRUE(script.shownDialogs().isEmpty());
}

// Two pairs are tied: picker 4 with the start of anesthesia, and the anesthesia-done picker with
// its end. Each is changed from both sides.
TEST_F(Chart, CoupledPickersFollowEachOtherBothWays)
{
    settings(QStringLiteral("DEMO"), {"ORShowAnesthesiaDone"});
    withChart([](frmChart &w, widgets::ModalScript &) {
        // Every step sets a time not used before, 7:05, 7:15, 9:30 and 9:45, so a picker that
        // failed to follow would still show an older value and be caught.
        const QDateTime a(saveDay, QTime(7, 5));
        w.dtpOperation[4]->setValue(a);
        EXPECT_EQ(w.dtpTimeStart->value().time(), a.time());
        w.dtpTimeStart->setValue(QDateTime(saveDay, QTime(7, 15)));
        EXPECT_EQ(w.dtpOperation[4]->value().time(), QTime(7, 15));
        w.dtpAnesDone->setValue(QDateTime(saveDay, QTime(9, 30)));
        EXPECT_EQ(w.dtpTimeEnd->value().time(), QTime(9, 30));
        w.dtpTimeEnd->setValue(QDateTime(saveDay, QTime(9, 45)));
        EXPECT_EQ(w.dtpAnesDone->value().time(), QTime(9, 45));
    });
}

// Each case spoils valid entries in one way, then saves. The save must show exactly one box with
// the expected text and icon, bring the right page to the front and write no row; a case with an
// empty message must save instead.
TEST_F(Chart, ChecksRefuseWithTheirTextsIconsAndTabs)
{
    using Mutation = std::function<void(frmChart &)>;
    struct Case
    {
        const char *name;
        QStringList switches;
        Mutation change;
        QString message; // "" passes every check
        int icon;
        // The SSTab2 page that a refusal must bring to the front. Cases that save do not look at
        // it, nor at the icon.
        int tab;
    };
    // Missing or unknown entries are refused with the critical icon, while the times, the dates
    // and the category use the information icon.
    const int stop = widgets::vbCritical;
    const int info = widgets::vbInformation;
    const QDateTime nextDay(saveDay.addDays(1), QTime(0, 0));
    const Case cases[] = {
        {.name = "procedure first",
         .switches = {"ClinicalOperationWithNoPostCharge"},
         .change =
             [](frmChart &w) {
                 // Two entries are wrong at once here, so the message tells which check comes
                 // first under this switch: the procedure before the empty PHIC code.
                 w.txtOPerformed->setText("XX9");
                 w.txtPhicCode->clear();
             },
         .message = "Please provide operation procedure.",
         .icon = stop,
         .tab = 0},
        {.name = "blank PHIC",
         .switches = {},
         .change = [](frmChart &w) { w.txtPhicCode->setText(" "); },
         .message = "Can't save blank PHIC Code and RVS. Please enter RVS.",
         .icon = stop,
         .tab = 1},
        {.name = "surgeons",
         .switches = {},
         .change = [](frmChart &w) { w.txtSurgeon[0]->setText("ZZ"); },
         .message = "Please provide the surgeons.",
         .icon = stop,
         .tab = 0},
        {.name = "anesthesiologist",
         .switches = {},
         .change = [](frmChart &w) { w.txtAnesthesiologist->clear(); },
         .message = "Please provide the anesthesiologists.",
         .icon = stop,
         .tab = 0},
        {.name = "anesthesia type",
         .switches = {},
         .change = [](frmChart &w) { w.txtAnesthesia->setText(" "); },
         .message = "Please provide anesthesia type.",
         .icon = stop,
         .tab = 0},
        {.name = "procedure",
         .switches = {},
         .change = [](frmChart &w) { w.txtOPerformed->setText("XX9"); },
         .message = "Please provide operation procedure.",
         .icon = stop,
         .tab = 0},
        {.name = "procedure skipped",
         .switches = {"NurseValidateIfORProcedure"},
         .change = [](frmChart &w) { w.txtOPerformed->setText("XX9"); },
         .message = "",
         .icon = 0,
         .tab = 0},
        {.name = "a DR item passes its own check",
         .switches = {},
         .change = [](frmChart &w) { w.txtOPerformed->setText("DR05"); },
         .message = "",
         .icon = 0,
         .tab = 0},
        {.name = "circulating",
         .switches = {},
         .change = [](frmChart &w) { w.txtCNurse[0]->clear(); },
         .message = "Please provide circulating nurses.",
         .icon = stop,
         .tab = 0},
        {.name = "scrub",
         .switches = {},
         .change = [](frmChart &w) { w.txtSNurse[0]->clear(); },
         .message = "Please provide scrub nurses.",
         .icon = stop,
         .tab = 0},
        {.name = "room",
         .switches = {},
         .change = [](frmChart &w) { w.cboORRoom->setEditText(" "); },
         .message = "Please provide OR room.",
         .icon = stop,
         .tab = 0},
        {.name = "same second",
         .switches = {},
         .change =
             [](frmChart &w) {
                 // Both times are 8:10:05. The second is set on both sides to show that equal
                 // times are refused, not just earlier ones.
                 w.dtpOperation[7]->setValue(QDateTime(saveDay, QTime(8, 10, 5)));
                 w.dtpOperation[4]->setValue(QDateTime(saveDay, QTime(8, 10, 5)));
             },
         .message = "Anesthesia time must not be the same or earlier than Patient Time In.",
         .icon = info,
         .tab = 0},
        {.name = "cutting",
         .switches = {},
         .change
         = [](frmChart &w) { w.dtpOperation[1]->setValue(QDateTime(saveDay, QTime(8, 5))); },
         .message = "Cutting time must not be the same or earlier than Anesthesia Time.",
         .icon = info,
         .tab = 0},
        {.name = "closing after midnight on one day",
         .switches = {},
         .change =
             [](frmChart &w) {
                 // Closing at 00:15 follows cutting at 23:50 in real life, but with Date Out on
                 // the operation day there is no next day to place it in. It counts as 00:15 of
                 // the same day and is refused.
                 setTimes(w,
                          {QTime(23, 0), QTime(23, 10), QTime(23, 50), QTime(0, 15), QTime(1, 0)});
             },
         .message = "Closing time must not be the same or earlier than Cutting Time.",
         .icon = info,
         .tab = 0},
        {.name = "closing after midnight with a later Date Out",
         .switches = {},
         .change =
             [nextDay](frmChart &w) {
                 // The same times as in the case before; only Date Out differs. The drop from
                 // 23:50 to 00:15 is now read as the step into the next day, and 01:00 follows on
                 // that day, so the chain holds.
                 setTimes(w,
                          {QTime(23, 0), QTime(23, 10), QTime(23, 50), QTime(0, 15), QTime(1, 0)});
                 w.dtpOut->setValue(nextDay);
             },
         .message = "",
         .icon = 0,
         .tab = 0},
        {.name = "a second wrap is refused",
         .switches = {},
         .change =
             [nextDay](frmChart &w) {
                 // The chain may pass midnight once. The step from 23:00 to 00:10 uses that up, so
                 // cutting at 23:50 already lies on the second day, and closing at 00:15 would
                 // need a third.
                 setTimes(w,
                          {QTime(23, 0), QTime(0, 10), QTime(23, 50), QTime(0, 15), QTime(1, 0)});
                 w.dtpOut->setValue(nextDay);
             },
         .message = "Closing time must not be the same or earlier than Cutting Time.",
         .icon = info,
         .tab = 0},
        {.name = "operation date after date out",
         .switches = {},
         .change =
             [](frmChart &w) {
                 // The times still rise in order, so the dates alone are wrong: the operation lies
                 // one day after Date Out.
                 w.dtpOp->setValue(QDateTime(saveDay.addDays(1), QTime(0, 0)));
                 setTimes(w, {QTime(8, 0), QTime(8, 10), QTime(8, 20), QTime(9, 0), QTime(10, 0)});
             },
         .message = "Operation Date must not be later than Date Out.",
         .icon = info,
         .tab = 0},
        {.name = "time out at closing",
         .switches = {},
         .change
         = [](frmChart &w) { w.dtpOperation[8]->setValue(QDateTime(saveDay, QTime(9, 0))); },
         .message = "Patient Time Out must not be the same or earlier than Closing Time.",
         .icon = info,
         .tab = 0},
        {.name = "time out next day",
         .switches = {},
         .change =
             [nextDay](frmChart &w) {
                 // Time Out at 7:00 is earlier by the clock than closing at 9:00, but with Date
                 // Out a day later it lies 22 hours after it and is accepted.
                 w.dtpOut->setValue(nextDay);
                 w.dtpOperation[8]->setValue(QDateTime(saveDay, QTime(7, 0)));
             },
         .message = "",
         .icon = 0,
         .tab = 0},
        {.name = "category in another case",
         .switches = {"ORRequireChartCategory"},
         .change = [](frmChart &w) { w.cboCategory->setEditText("major"); },
         .message = "Please select category of procedure.",
         .icon = info,
         .tab = 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetSettings(QStringLiteral("DEMO"), c.switches);
        withChart([&](frmChart &w, widgets::ModalScript &script) {
            fillValid(w);
            c.change(w);
            // The window starts on the page that is not expected, page 0 when 1 is due and page 1
            // otherwise. Without this a refusal that never switched pages would still pass.
            w.SSTab2->setTab(c.tab == 1 ? 0 : 1);
            // A script of its own for the message boxes, made after the window has opened, so its
            // list holds just what this save shows.
            widgets::MsgBoxScript shown;
            shown.answer(widgets::vbOK);
            if (c.message.isEmpty()) {
                // The validation dialog is answered only where the save gets that far. A queued
                // step that no dialog uses would stay pending and fail withChart's last check.
                answerValidation(script, QStringLiteral("N101"));
                EXPECT_TRUE(w.SaveOperationRecord());
                EXPECT_EQ(shown.texts(), QStringList {"Details of operation saved."});
                return;
            }
            EXPECT_FALSE(w.SaveOperationRecord());
            ASSERT_EQ(shown.shown().size(), 1);
            EXPECT_EQ(shown.shown()[0].text, c.message);
            EXPECT_EQ(shown.shown()[0].title, QStringLiteral("Notification"));
            EXPECT_EQ(shown.shown()[0].style, c.icon);
            EXPECT_EQ(w.SSTab2->tab(), c.tab);
        });
        EXPECT_EQ(records(), c.message.isEmpty() ? 1 : 0);
        // A case that saved leaves a row and its number behind. Both are cleared, or the next case
        // would open that record instead of a new one.
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRChart"));
        core::app().SelectedRecordNum = QStringLiteral("0");
    }
}

// The chain of times compares what its boxes show, to the second: a time seconds after the one
// before it, in the same minute, is later; the same second is not.
TEST_F(Chart, TheTimesCompareToTheSecondTheBoxesShow)
{
    const QString anesthesia
        = QStringLiteral("Anesthesia time must not be the same or earlier than Patient Time In.");
    const QString cutting
        = QStringLiteral("Cutting time must not be the same or earlier than Anesthesia Time.");
    const QString closing
        = QStringLiteral("Closing time must not be the same or earlier than Cutting Time.");
    const QString timeOut
        = QStringLiteral("Patient Time Out must not be the same or earlier than Closing Time.");
    // Both lie in the minute 10:30, at 0 and 45 seconds. A comparison by minutes would call them
    // equal, so this pair tells the two ways of comparing apart.
    const QTime in(10, 30), late(10, 30, 45);
    // Each of the four links in the chain is tried once 45 seconds apart, which saves, and once at
    // the same second, which is refused. The last row puts all five times 10 seconds apart, from
    // 10:30:00 to 10:30:40.
    const struct
    {
        const char *name;
        QList<QTime> times; // Time In, Anesthesia, Cutting, Closing, Time Out
        QString message; // "" saves
    } cases[] = {
        {"anaesthesia 45 s after Time In",
         {in, late, QTime(10, 40), QTime(11, 0), QTime(12, 0)},
         QString()},
        {"anaesthesia at Time In's second",
         {late, late, QTime(10, 40), QTime(11, 0), QTime(12, 0)},
         anesthesia},
        {"anaesthesia a second before Time In",
         {late, late.addSecs(-1), QTime(10, 40), QTime(11, 0), QTime(12, 0)},
         anesthesia},
        {"cutting 45 s after anaesthesia",
         {QTime(10, 0), in, late, QTime(11, 0), QTime(12, 0)},
         QString()},
        {"cutting at anaesthesia's second",
         {QTime(10, 0), late, late, QTime(11, 0), QTime(12, 0)},
         cutting},
        {"closing 45 s after cutting",
         {QTime(10, 0), QTime(10, 10), in, late, QTime(12, 0)},
         QString()},
        {"closing at cutting's second",
         {QTime(10, 0), QTime(10, 10), late, late, QTime(12, 0)},
         closing},
        {"time out 45 s after closing",
         {QTime(10, 0), QTime(10, 10), QTime(10, 20), in, late},
         QString()},
        {"time out at closing's second",
         {QTime(10, 0), QTime(10, 10), QTime(10, 20), late, late},
         timeOut},
        {"the whole chain inside one minute",
         {in, in.addSecs(10), in.addSecs(20), in.addSecs(30), in.addSecs(40)},
         QString()},
    };
    resetSettings(QStringLiteral("DEMO"), {});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        withChart([&](frmChart &w, widgets::ModalScript &script) {
            fillValid(w);
            setTimes(w, c.times);
            // What is compared is what the boxes show.
            EXPECT_TRUE(w.dtpOperation[4]->text().contains(c.times[1].toString(u"mm:ss")))
                << w.dtpOperation[4]->text().toStdString();
            widgets::MsgBoxScript shown;
            shown.answer(widgets::vbOK);
            // Queued for the saving cases alone, because a refused save shows no validation dialog
            // and the step would be left pending.
            if (c.message.isEmpty())
                answerValidation(script, QStringLiteral("N101"));
            EXPECT_EQ(w.SaveOperationRecord(), c.message.isEmpty());
            EXPECT_EQ(shown.texts(),
                      QStringList {c.message.isEmpty()
                                       ? QStringLiteral("Details of operation saved.")
                                       : c.message});
        });
        EXPECT_EQ(records(), c.message.isEmpty() ? 1 : 0);
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRChart"));
        core::app().SelectedRecordNum = QStringLiteral("0");
    }
}

// Runs the same entries with the two switches off and on, saves twice in one window, and then
// reads the columns of the single row.
TEST_F(Chart, SaveWritesTheRecordAndTheSixUpdatesPerSwitch)
{
    struct Case
    {
        QStringList switches;
        // The values expected in the columns. An invalid QVariant stands for NULL, a column the
        // save did not write, which is not the same as an empty text.
        QVariant instrument, sutures, anesthesiaEnd, sc;
    };
    // Both runs check the second instrument option and set the anesthesia end, yet with the
    // switches off those columns stay NULL. With them on, the option gives N, the untouched
    // sutures give an empty text, and SC is empty because the sponge options are hidden; otherwise
    // their default gives Y.
    const Case cases[] = {
        {{}, QVariant(), QVariant(), QVariant(), "Y"},
        {{"ORShowCompleteInc", "ORShowAnesthesiaDone"}, "N", "", "09:30:00 AM", ""},
    };
    for (const Case &c : cases) {
        resetSettings(QStringLiteral("DEMO"), c.switches);
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRChart"));
        core::app().SelectedRecordNum = QStringLiteral("0");
        withChart([&](frmChart &w, widgets::ModalScript &script) {
            fillValid(w);
            // The apostrophes are there on purpose: the save stores them as backquotes, so 'IV'
            // must come back as `IV`. The narrative with 'CPD' checks the same for a larger box.
            w.txtProphylaxis->setText(QStringLiteral("CEFAZOLIN 'IV'"));
            w.txtEntry[9]->setPlainText(QStringLiteral("LOW TRANSVERSE"));
            w.txtEntry[0]->setPlainText(QStringLiteral("G1P0 'CPD'"));
            w.cboCategory->setEditText(QStringLiteral("Major"));
            w.dtpOut->setValue(QDateTime(saveDay.addDays(1), QTime(0, 0)));
            w.optInstruments[1]->setChecked(true);
            w.dtpAnesDone->setValue(QDateTime(saveDay, QTime(9, 30)));
            // One validation and one message box are used up by each save, so both are queued
            // again before the second one.
            answerValidation(script, QStringLiteral("N101"));
            boxes.answer(widgets::vbOK);
            ASSERT_TRUE(w.SaveOperationRecord());
            // The first save must replace "0" with the new record's number. The second save finds
            // the row by that number, which is why it must stay the same.
            const QString number = core::app().SelectedRecordNum;
            EXPECT_NE(number, QStringLiteral("0"));
            // A second save updates the same row.
            w.txtRemarks->setPlainText(QStringLiteral("SECOND"));
            answerValidation(script, QStringLiteral("N101"));
            boxes.answer(widgets::vbOK);
            ASSERT_TRUE(w.SaveOperationRecord());
            EXPECT_EQ(core::app().SelectedRecordNum, number);
            EXPECT_TRUE(w.cmdReset->isHidden()) << "keeps the visibility it opened with";
        });
        ASSERT_EQ(records(), 1);
        // The query has no condition, so it relies on the assertion just above that the table
        // holds one row.
        const auto col = [this](const char *column) {
            return value(QStringLiteral("SELECT ") + QLatin1String(column)
                         + QStringLiteral(" FROM STATION..tbDRChart"));
        };
        EXPECT_EQ(col("ProphyLaxis").toString(), QStringLiteral("CEFAZOLIN `IV`"));
        EXPECT_EQ(col("prod").toString(), QStringLiteral("G1P0 `CPD`"));
        EXPECT_EQ(col("SpecificDesc").toString(), QStringLiteral("LOW TRANSVERSE"));
        EXPECT_EQ(col("Remarks").toString(), QStringLiteral("SECOND"));
        // The word Major goes into the table as its code, 3, the reverse of what the load does.
        EXPECT_EQ(col("Category").toString(), QStringLiteral("3"));
        // The row carries the person who answered the validation, N101, not the user N001 who
        // appears in the print log.
        EXPECT_EQ(col("USERID").toString(), QStringLiteral("N101"));
        EXPECT_EQ(col("REFNUM").toString(), QStringLiteral("C1"));
        EXPECT_EQ(col("ORNumber").toString(), QStringLiteral("OR ROOM 1"));
        EXPECT_TRUE(col("OperationDateEnd").toString().startsWith(QStringLiteral("2024-03-06")));
        EXPECT_EQ(col("SC").toString(), c.sc.toString());
        // Compared as variants and not as strings, because toString would make NULL and an empty
        // text look alike.
        EXPECT_EQ(col("Instrument"), c.instrument);
        EXPECT_EQ(col("Sutures"), c.sutures);
        if (c.anesthesiaEnd.isValid())
            EXPECT_TRUE(col("AnesthesiaEndTime").toString().contains(QStringLiteral("09:30")));
        else
            EXPECT_FALSE(col("AnesthesiaEndTime").isValid());
    }
}

// A saved record saved again keeps its NSVD category, and a role whose person changed loses its
// sign-off as in the full record; a role whose person stayed keeps it.
TEST_F(Chart, ASecondSaveKeepsNsvdAndClearsTheSignOffOfAChangedRole)
{
    // The switch makes a category compulsory, and NSVD is not in the list the window offers. The
    // save must accept it all the same, because it came with the record.
    settings(QStringLiteral("DEMO"), {"ORRequireChartCategory"});
    // The surgeon D01 is the one fillValid enters again, so DOC1 must survive as sign-off. The
    // scrub nurse N003 gets replaced, so her sign-off and its date must both go.
    core::app().SelectedRecordNum = addRecord({{"SurgeonID1", "D01"},
                                               {"SurgeonSignID", "DOC1"},
                                               {"SnurseID1", "N003"},
                                               {"SNurseSignID", "N003"},
                                               {"SnurseDateSign", QDateTime(saveDay, QTime(9, 0))},
                                               {"Category", "5"},
                                               {"PHICCODE", "59514"}});
    withChart([this](frmChart &w, widgets::ModalScript &script) {
        fillValid(w); // scrub nurse N010 in place of N003
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        EXPECT_TRUE(w.SaveOperationRecord());
    });
    // All conditions are put to one row, so a count of 1 means that they hold together in the same
    // record.
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChart"),
                            QStringLiteral("Category = '5' AND SnurseID1 = 'N010' AND "
                                           "SNurseSignID IS NULL AND SnurseDateSign IS NULL AND "
                                           "SurgeonSignID = 'DOC1'")),
              1);
}

// A record stored without Date Out shows none (today's date would be saved unnoticed as the
// day the patient left), the checks pass over it, and the save keeps it empty.
TEST_F(Chart, ARecordWithoutDateOutShowsNoneAndKeepsNone)
{
    settings(QStringLiteral("DEMO"));
    core::app().SelectedRecordNum
        = addRecord({{"OperationDate", QDateTime(saveDay, QTime(0, 0))}, {"PHICCODE", "59514"}});
    withChart([this](frmChart &w, widgets::ModalScript &script) {
        EXPECT_TRUE(w.dtpOut->isBlank());
        EXPECT_EQ(w.dtpOut->text(), QString());
        // Passing false matters: filling in Date Out would give the picker a date, and the save
        // would have nothing empty to keep.
        fillValid(w, false);
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        EXPECT_TRUE(w.SaveOperationRecord());
    });
    // A single box means the message after the save and no refusal before it.
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChart"),
                            QStringLiteral("OperatingNum = ") + core::app().SelectedRecordNum
                                + QStringLiteral(" AND OperationDateEnd IS NULL")),
              1);
}

// A server whose procedure answers no number and whose record the read-back does not find: the
// save is refused and rolled back, and nothing is written against record "0".
TEST_F(Chart, ASaveWhoseRecordCannotBeReadBackIsRefused)
{
    settings(QStringLiteral("DEMO"));
    // A copy of the standard procedures, with the save's own procedure replaced for this test.
    database::ProcedureRegistry registry = database::ProcedureRegistry::standard();
    registry.add(QStringLiteral("STATION..Save_DRChart"),
                 [](database::ProcedureContext &context, const data::Params &) {
                     // The row is filed under reference ELSEWHERE while the window works with C1,
                     // so the read-back cannot find it. The empty recordset returned below gives
                     // no number either, which leaves the save without any way to identify its
                     // record.
                     context.execute(QStringLiteral("INSERT INTO STATION..tbDRChart (IDNUM, "
                                                    "REFNUM) VALUES ('A001', 'ELSEWHERE')"));
                     return data::Recordset();
                 });
    // The second connection opens the fixture's own folder, so the fixture can later count what
    // the save left in the same tables.
    data::Connection server(
        std::make_unique<database::EmbeddedBackend>(fixture.folder(), registry));
    core::app().SqlConnection = &server;
    // A row with the number 0 is laid out as bait: updates run against the unset number "0" would
    // land on it, and its ProphyLaxis would no longer be NULL.
    addRecord({{"OperatingNum", 0}, {"Remarks", "RECORD ZERO"}});
    withChart([this](frmChart &w, widgets::ModalScript &script) {
        fillValid(w);
        w.txtProphylaxis->setText(QStringLiteral("CEFAZOLIN"));
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        EXPECT_FALSE(w.SaveOperationRecord());
        expectErrorBox(boxes, QStringLiteral("The saved operation record could not be read back."));
        EXPECT_EQ(core::app().SelectedRecordNum, QStringLiteral("0"));
    });
    // The application must get the fixture's connection back before this function ends, because
    // the server is a local object and the pointer would outlive it.
    core::app().SqlConnection = &fixture.connection();
    // Just the bait row may remain. A second one would be the ELSEWHERE row, which means that the
    // insert was not rolled back.
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChart"),
                            QStringLiteral("OperatingNum = 0 AND ProphyLaxis IS NULL")),
              1);
}

// The record's insert writes no row (a trigger swallows it) while the connection still holds
// the number of an earlier insert: the save gets no number, so it fails, rolls back and never
// says it saved.
TEST_F(Chart, ASaveWhoseInsertWritesNoRowIsRefused)
{
    settings(QStringLiteral("DEMO"));
    // The cast to a reference throws std::bad_cast if the fixture runs on another backend, so the
    // test stops here instead of going on without its trigger.
    auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
    // RAISE(IGNORE) in a BEFORE INSERT trigger makes SQLite skip the row without reporting an
    // error, so the insert looks successful to its caller.
    backend.executeScript(
        QStringLiteral("CREATE TRIGGER STATION.swallowed BEFORE INSERT ON tbDRChart "
                       "BEGIN SELECT RAISE(IGNORE); END;"));
    // This insert into another table leaves its row number on the connection. SQLite goes on
    // reporting that number after the swallowed insert, so a save that trusted it would take a log
    // row's number for its own.
    fixture.insert(QStringLiteral("STATION..tbStationLogs"), {{"Idnum", "A001"}});
    withChart([this](frmChart &w, widgets::ModalScript &script) {
        fillValid(w);
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        EXPECT_FALSE(w.SaveOperationRecord());
        expectErrorBox(boxes,
                       QStringLiteral("The new record was not saved: it was given no number."));
        EXPECT_EQ(core::app().SelectedRecordNum, QStringLiteral("0"));
    });
    EXPECT_EQ(records(), 0);
}

// Breaks the save halfway: the record has been inserted when one of the updates after it fails.
// Neither the row nor its number may remain.
TEST_F(Chart, AFailingUpdateLeavesNoRowAndTheNumberAsItWas)
{
    settings(QStringLiteral("DEMO"));
    auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
    // The trigger fires on the update of SpecificDesc, not on the insert. RAISE(ABORT) undoes that
    // one statement and leaves the transaction open, so the inserted row disappears only if the
    // save rolls back.
    backend.executeScript(QStringLiteral(
        "CREATE TRIGGER STATION.injectedFailure BEFORE UPDATE OF SpecificDesc ON tbDRChart "
        "BEGIN SELECT RAISE(ABORT, 'Injected failure for testing.'); END;"));
    withChart([this](frmChart &w, widgets::ModalScript &script) {
        fillValid(w);
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        EXPECT_FALSE(w.SaveOperationRecord());
        expectErrorBox(boxes, QStringLiteral("Injected failure for testing."));
        EXPECT_EQ(core::app().SelectedRecordNum, QStringLiteral("0"));
    });
    EXPECT_EQ(records(), 0);
}

TEST_F(Chart, PrintNeedsARecordShowsItAndLogs)
{
    settings(QStringLiteral("DEMO"));
    // The report is read from the program folder, which is pointed at the source tree for this
    // test and put back to empty at the end.
    sys::setProgramFolder(testsupport::sourceDir());
    withChart([this](frmChart &w, widgets::ModalScript &) {
        boxes.answer(widgets::vbOK);
        // No record has been saved, so Print, though offered, must stop at its message; the count
        // after the window closes shows that this attempt is not logged.
        w.cmdOption[2]->click();
        EXPECT_EQ(boxes.texts(), QStringList {"Sorry, no clinical operation record."});
    });
    EXPECT_EQ(logRows(), 0);
    const QString number = addRecord({{"PHICCODE", "59514"}});
    core::app().SelectedRecordNum = number;
    QStringList values;
    withChart([&](frmChart &w, widgets::ModalScript &script) {
        // Queued before the click, because the viewer is modal and the click does not return until
        // this step has closed it.
        script.then([&](QDialog *dialog) {
            auto *viewer = qobject_cast<core::frmReportMedicationsheet *>(dialog);
            ASSERT_NE(viewer, nullptr);
            EXPECT_EQ(viewer->windowTitle(), QStringLiteral("OperationProcedure")) // its report's
                << "the form is shown without a caption of its own";
            // The report is read while the viewer is open; its name and texts are copied out for
            // comparison after both windows have gone.
            const report::Report &form = *core::app().CurrentReport;
            values << form.name() << testsupport::reportTexts(form);
            EXPECT_EQ(logRows(), 0) << "logged after the viewer closes";
            viewer->close();
        });
        w.cmdOption[2]->click();
        // Closing the viewer must lead back to the chart, which stays open after printing.
        EXPECT_TRUE(w.isVisible());
    });
    // The two texts after the file name are the patient's number and the record's, so the report
    // was opened for the selected record.
    EXPECT_EQ(values, (QStringList {"OperationProcedure.RPT", "A001", number}));
    EXPECT_EQ(logRows(QStringLiteral("Remarks = 'PRINT CLINICAL OPERATION' AND Idnum = 'A001' "
                                     "AND UserID = 'N001' AND StationID = 'OR'")),
              1);
    sys::setProgramFolder(QString());
}

TEST_F(Chart, ResetDeletesTheRecordOrSaysThereIsNone)
{
    settings(QStringLiteral("DEMO"));
    const QString number = addRecord({{"PHICCODE", "59514"}});
    core::app().SelectedRecordNum = number;
    withChart([this](frmChart &w, widgets::ModalScript &script) {
        // The reason typed into the validation is passed here because it ends up in the log
        // remark, after "RESET OR CHART: ".
        answerValidation(script, QStringLiteral("N101"), QStringLiteral("WRONG PATIENT"));
        // Two boxes come up: the question, answered Yes, and then the result. The texts are
        // compared from the last one for that reason.
        boxes.answer(widgets::vbYes).answer(widgets::vbOK);
        w.cmdReset->click();
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Information successfully reset."));
        EXPECT_FALSE(w.isLoaded());
    });
    // Checked together with the log entry: the row is gone, and the log names N101, who answered
    // the validation, and the reason given.
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(logRows(QStringLiteral("Remarks = 'RESET OR CHART: WRONG PATIENT' AND UserID = "
                                     "'N101' AND StationID = 'OR'")),
              1);
    // The same number again: no row goes, nothing is logged, the window stays.
    withChart([this](frmChart &w, widgets::ModalScript &script) {
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbYes).answer(widgets::vbOK);
        w.cmdReset->click();
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Sorry, no clinical operation record."));
        EXPECT_TRUE(w.isLoaded());
    });
    // The one entry is from the first reset; the second, which found no row to delete, added none.
    EXPECT_EQ(logRows(), 1);
}

} // namespace

namespace {

// Nothing stray stands over the staff frames: the "Surgeons" frame, its tab's borders and the
// frames around it show whole.
// The staff code boxes beside their name labels show a whole code, never "D00" for D001.
TEST_F(Chart, TheStaffCodeBoxesShowAWholeCode)
{
    resetSettings(QStringLiteral("DEMO"), {});
    withChart([](frmChart &w, widgets::ModalScript &) {
        // The staff boxes are on this page, so it is brought to the front before their room is
        // measured.
        w.SSTab2->setTab(0);
        // A code of five characters is put in all ten boxes, so the narrowest box decides the
        // result.
        for (QLineEdit *box : {w.txtSurgeon[0], w.txtSurgeon[1], w.txtSurgeon[2],
                               w.txtAnesthesiologist, w.txtAnesth[0], w.txtAnesth[1],
                               w.txtCNurse[0], w.txtCNurse[1], w.txtSNurse[0], w.txtSNurse[1]})
            box->setText(QStringLiteral("N1001"));
        const QList<QLineEdit *> codes {w.txtSurgeon[0],       w.txtSurgeon[1], w.txtSurgeon[2],
                                        w.txtAnesthesiologist, w.txtAnesth[0],  w.txtAnesth[1],
                                        w.txtCNurse[0],        w.txtCNurse[1],  w.txtSNurse[0],
                                        w.txtSNurse[1]};
        // The names the codes find are laid out beside them through queued work.
        EXPECT_TRUE(testsupport::waitUntil([&codes] {
            // The wait ends as soon as no box overflows. Measuring straight after setText could
            // catch widths from before the names were laid out.
            return std::none_of(codes.cbegin(), codes.cend(), widgets::textOverflows);
        }));
        // Repeats the check box by box, so that a failure names the box and the width it has.
        for (QLineEdit *box : codes)
            EXPECT_FALSE(widgets::textOverflows(box))
                << box->objectName().toStdString() << " is " << widgets::textRoom(box) << " px";
    });
}

TEST_F(Chart, NoStrayControlCoversTheStaffFrames)
{
    resetSettings(QStringLiteral("DEMO"), {});
    withChart([](frmChart &w, widgets::ModalScript &) {
        w.SSTab2->setTab(0);
        // Lets pending layout work finish, as the rectangles compared below are only meaningful
        // once the controls have their final places.
        testsupport::settle();
        // geometry() is relative to the parent, so rectangles can be compared only among children
        // of the same page. This is also why the search below takes direct children and no deeper
        // ones.
        QWidget *page = w.Frame1->parentWidget();
        for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Hidden controls cover nothing. Group boxes are left out, which also skips Frame1
            // itself; it would otherwise intersect its own rectangle.
            if (child->isHidden() || qobject_cast<QGroupBox *>(child))
                continue;
            EXPECT_FALSE(child->geometry().intersects(w.Frame1->geometry()))
                << child->metaObject()->className() << " " << child->objectName().toStdString()
                << " covers the Surgeons frame";
        }
    });
}

} // namespace
