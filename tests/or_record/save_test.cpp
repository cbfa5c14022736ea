// The surgical record's save: the sixteen checks in their order, the validation loop and right
// "36", the 47 values of the head, the update plan by site and switch, the all-or-nothing write
// and the sign-offs cleared by a changed person.
#include "components/code_search.h"
#include "database/embedded_backend.h"
#include "or_record/chart_field_update.h"
#include "or_record_fixture.h"
#include "platform/data/db_error.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/time_picker.h"
#include "support/keyboard.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using or_record::frmSurgicalMemo;

namespace {

using Mutation = std::function<void(frmSurgicalMemo &)>;

// The fixture for saving through the record window. A save runs the checks, asks for the user,
// tests the right and then writes the head and the column updates; the tests stop it at one of
// these points or read back the stored row. core::app().SelectedRecordNum links the steps: 0 makes
// a new record, and a successful save leaves the new number there.
class Save : public OrRecordTest
{
protected:
    void SetUp() override
    {
        OrRecordTest::SetUp();
        // The rights are numbers with a bar before them. N101 holds 36, which the save asks for;
        // N102 holds 3 but not 36, so a user who is valid can still be refused.
        grantRights(QStringLiteral("N101"), QStringLiteral("|36|37"));
        grantRights(QStringLiteral("N102"), QStringLiteral("|1|3"));
    }

    void resetSettings(const QString &site, const QStringList &switchesOn)
    {
        // settings() only adds rows. Without this, the switches of one case would stay on for the
        // next in the tests that loop over cases.
        for (const char *table : {"PATIENT_DATA..tbHospitalInfo", "STATION..tbNursing_Settings",
                                  "STATION..tbNurseSetup"})
            fixture.connection().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        settings(site, switchesOn);
    }

    static components::CodeFinderLib::clsCodeSearch &search()
    {
        // The same object that setUpStation() put into the slot, so the SearchMode read here is
        // the one the window changes.
        return *core::app().CodeSearch.get<components::CodeFinderLib::clsCodeSearch>();
    }
};

TEST_F(Save, ChecksRefuseInTheirOrder)
{
    // One refused save: `change` spoils a single entry of a valid record, and the other members
    // say what must be seen afterwards.
    struct Case
    {
        const char *name;
        QStringList switches;
        Mutation change;
        QString message;
        int icon;
        int tab2; // -1: unchanged
        int tab1; // -1: unchanged
        QString focus; // "" not checked
        // SearchMode is raised before the save. This tells whether the refusing check left it
        // raised or lowered it.
        bool searchModeAfter;
    };
    // Builds the change for a plain text box. A pointer to member cannot name one element of an
    // array, so boxes such as txtSurgeon[0] have a lambda of their own in the table.
    const auto set = [](QLineEdit *frmSurgicalMemo::*box, const char *text) {
        return [box, text](frmSurgicalMemo &w) {
            (w.*box)->setText(QString::fromLatin1(text));
        };
    };
    const int stop = widgets::vbCritical;
    const int info = widgets::vbInformation;
    // Cases 1 and 6 spoil the procedure alike and differ in the switch
    // ClinicalOperationWithNoPostCharge. Anaesthesia done at 10:00 is refused because it equals
    // Time Out, and closing at 8:15 because cutting is at 8:20. The operation date is set to 11:00
    // against a Date Out at midnight of the same day, so the hour in a date box counts. In the
    // second case of check 13 a lone blank is enough for the pre-operative text, which lets the
    // empty post-operative one be reached.
    const Case cases[] = {
        {.name = "1 procedure first",
         .switches = {"ClinicalOperationWithNoPostCharge"},
         .change = set(&frmSurgicalMemo::txtOPerformed, "XX9"),
         .message = "Please provide operation procedure.",
         .icon = stop,
         .tab2 = 0,
         .tab1 = -1,
         .focus = "",
         .searchModeAfter = true},
        {.name = "2 blank PHIC code",
         .switches = {},
         .change = set(&frmSurgicalMemo::txtPhicCode, "  "),
         .message = "Can't save blank PHIC Code and RVS. Please enter RVS.",
         .icon = stop,
         .tab2 = 1,
         .tab1 = -1,
         .focus = "txtPhicCode",
         .searchModeAfter = true},
        {.name = "3 surgeons",
         .switches = {},
         .change = [](frmSurgicalMemo &w) { w.txtSurgeon[0]->setText("ZZ"); },
         .message = "Please provide the surgeons.",
         .icon = stop,
         .tab2 = 0,
         .tab1 = -1,
         .focus = "",
         .searchModeAfter = true},
        {.name = "4 anesthesiologist",
         .switches = {},
         .change = set(&frmSurgicalMemo::txtAnesthesiologist, ""),
         .message = "Please provide the anesthesiologists.",
         .icon = stop,
         .tab2 = 0,
         .tab1 = -1,
         .focus = "",
         .searchModeAfter = true},
        {.name = "5 anesthesia type",
         .switches = {},
         .change = set(&frmSurgicalMemo::txtAnesthesia, " "),
         .message = "Please provide anesthesia type.",
         .icon = stop,
         .tab2 = 0,
         .tab1 = -1,
         .focus = "",
         .searchModeAfter = true},
        {.name = "6 procedure",
         .switches = {},
         .change = set(&frmSurgicalMemo::txtOPerformed, "XX9"),
         .message = "Please provide operation procedure.",
         .icon = stop,
         .tab2 = 0,
         .tab1 = -1,
         .focus = "",
         .searchModeAfter = true},
        {.name = "7 circulating nurses",
         .switches = {},
         .change = [](frmSurgicalMemo &w) { w.txtCNurse[0]->setText("  "); },
         .message = "Please provide circulating nurses.",
         .icon = stop,
         .tab2 = 0,
         .tab1 = -1,
         .focus = "txtCNurse(0)",
         .searchModeAfter = false},
        {.name = "8 scrub nurses",
         .switches = {},
         .change = [](frmSurgicalMemo &w) { w.txtSNurse[0]->clear(); },
         .message = "Please provide scrub nurses.",
         .icon = stop,
         .tab2 = 0,
         .tab1 = -1,
         .focus = "txtSNurse(0)",
         .searchModeAfter = false},
        {.name = "9 room",
         .switches = {},
         .change = [](frmSurgicalMemo &w) { w.cboORRoom->setEditText(" "); },
         .message = "Please provide OR room.",
         .icon = stop,
         .tab2 = 0,
         .tab1 = -1,
         .focus = "cboORRoom",
         .searchModeAfter = false},
        {.name = "10 prophylaxis",
         .switches = {"ORRequireAntibioticGiven"},
         .change = set(&frmSurgicalMemo::txtProphylaxis, ""),
         .message = "Please provide Antibiotic Prophylaxis Given.",
         .icon = stop,
         .tab2 = 0,
         .tab1 = -1,
         .focus = "txtProphylaxis",
         .searchModeAfter = false},
        {.name = "11 anaesthesia at time in",
         .switches = {},
         .change = [](frmSurgicalMemo &w) { w.dtpAnesTime->setTime(QTime(8, 0)); },
         .message = "Anesthesia time must not be the same or earlier than Patient Time In.",
         .icon = info,
         .tab2 = 0,
         .tab1 = -1,
         .focus = "",
         .searchModeAfter = false},
        {.name = "11 closing before cutting",
         .switches = {},
         .change = [](frmSurgicalMemo &w) { w.dtpClosingTime->setTime(QTime(8, 15)); },
         .message = "Closing time must not be the same or earlier than Cutting Time.",
         .icon = info,
         .tab2 = 0,
         .tab1 = -1,
         .focus = "",
         .searchModeAfter = false},
        {.name = "11 out before anaesthesia done",
         .switches = {"ORShowAnesthesiaDone"},
         .change = [](frmSurgicalMemo &w) { w.dtpAnesDone->setTime(QTime(10, 0)); },
         .message = "Patient Time Out must not be the same or earlier than Anesthesia Done Time.",
         .icon = info,
         .tab2 = 0,
         .tab1 = -1,
         .focus = "",
         .searchModeAfter = false},
        {.name = "11 date in later than date out",
         .switches = {},
         .change = [](frmSurgicalMemo &w) { w.dtpOp->setValue(QDateTime(saveDay, QTime(11, 0))); },
         .message = "Operation Date must not be later than Date Out.",
         .icon = info,
         .tab2 = 0,
         .tab1 = -1,
         .focus = "",
         .searchModeAfter = false},
        {.name = "12 specimen out at in",
         .switches = {"ORShowSpecimen"},
         .change = [](frmSurgicalMemo &w) { w.dtpSpecimenOut->setTime(QTime(8, 30)); },
         .message = "Specimen out time must not be the same or earlier than Specimen in Time.",
         .icon = info,
         .tab2 = -1,
         .tab1 = 10,
         .focus = "",
         .searchModeAfter = false},
        {.name = "12 specimen before date in",
         .switches = {"ORShowSpecimen"},
         .change = [](frmSurgicalMemo &w) { w.dateSpecimenIn->setValue(saveDay.addDays(-1)); },
         .message = "Specimen In Date must not be earlier than Date In.",
         .icon = info,
         .tab2 = -1,
         .tab1 = 10,
         .focus = "",
         .searchModeAfter = false},
        {.name = "13 pre-op diagnosis",
         .switches = {"ORRequireOperativeDiagnosis"},
         .change = [](frmSurgicalMemo &w) { w.txtEntry[1]->setPlainText("X"); },
         .message = "Please provide Prep-Operative Diagnosis.",
         .icon = stop,
         .tab2 = -1,
         .tab1 = 0,
         .focus = "txtEntry(0)",
         .searchModeAfter = false},
        {.name = "13 post-op diagnosis",
         .switches = {"ORRequireOperativeDiagnosis"},
         .change = [](frmSurgicalMemo &w) { w.txtEntry[0]->setPlainText(" "); },
         .message = "Please provide Post-Operative Diagnosis.",
         .icon = stop,
         .tab2 = -1,
         .tab1 = 1,
         .focus = "txtEntry(1)",
         .searchModeAfter = false},
        {.name = "15 category differing in case",
         .switches = {"ORRequireChartCategory"},
         .change = [](frmSurgicalMemo &w) { w.cboCategory->setEditText("major"); },
         .message = "Please select category of procedure.",
         .icon = info,
         .tab2 = 0,
         .tab1 = -1,
         .focus = "",
         .searchModeAfter = true},
        {.name = "16 case number",
         .switches = {"OREnableCaseNumberEntry"},
         .change = set(&frmSurgicalMemo::txtCaseNo, ""),
         .message = "Please enter Case Number.",
         .icon = info,
         .tab2 = -1,
         .tab1 = -1,
         .focus = "txtCaseNo",
         .searchModeAfter = true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetSettings(QStringLiteral("DEMO"), c.switches);
        withMemoScript([&](frmSurgicalMemo &w, widgets::ModalScript &) {
            fillValid(w);
            c.change(w);
            // Starts on a tab other than the one expected, so a move can be seen: a case that
            // expects 1 starts on 0, the others on 1. With -1 the tab must still be 1 afterwards.
            const int tab2Before = c.tab2 == 1 ? 0 : 1;
            w.SSTab2->setTab(tab2Before);
            // No case expects tab 4, so a check that moves SSTab1 to 0, 1 or 10 shows, and one
            // that leaves it alone does too.
            w.SSTab1->setTab(4);
            search().SearchMode = true;
            widgets::MsgBoxScript shown;
            // One OK is queued and no user validation is scripted: the refusal has to come before
            // the save asks who is saving.
            shown.answer(widgets::vbOK);
            EXPECT_FALSE(w.SaveOperationRecord());
            ASSERT_EQ(shown.shown().size(), 1);
            EXPECT_EQ(shown.shown()[0].text, c.message);
            EXPECT_EQ(shown.shown()[0].title, QStringLiteral("Notification"));
            EXPECT_EQ(shown.shown()[0].style, c.icon);
            EXPECT_EQ(w.SSTab2->tab(), c.tab2 >= 0 ? c.tab2 : tab2Before);
            EXPECT_EQ(w.SSTab1->tab(), c.tab1 >= 0 ? c.tab1 : 4);
            if (!c.focus.isEmpty()) {
                ASSERT_NE(w.focusWidget(), nullptr);
                EXPECT_EQ(w.focusWidget()->objectName(), c.focus);
            }
            EXPECT_EQ(search().SearchMode, c.searchModeAfter);
        });
        EXPECT_EQ(records(), 0);
    }
}

TEST_F(Save, BlankPassesWhereOnlyEmptyIsRefusedAndTimesOneSecondApart)
{
    // These three switches turn on checks that refuse an empty box but accept one with a blank in
    // it, unlike the anaesthesia type, where a blank is refused.
    settings(
        QStringLiteral("DEMO"),
        {"ORRequireAntibioticGiven", "ORRequireOperativeDiagnosis", "OREnableCaseNumberEntry"});
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        fillValid(w);
        w.txtProphylaxis->setText(" ");
        w.txtEntry[0]->setPlainText(" ");
        w.txtEntry[1]->setPlainText(" ");
        w.txtCaseNo->setText(" ");
        // Only the free-text box among the circulating nurses: no code is looked up.
        w.txtCNurse[0]->clear();
        w.txtCOthers->setText(QStringLiteral("CRUZ"));
        // One second after Time In at 8:00:00 is late enough; 8:00:00 itself is refused by check
        // 11.
        w.dtpAnesTime->setTime(QTime(8, 0, 1));
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        EXPECT_TRUE(w.SaveOperationRecord());
        EXPECT_EQ(boxes.texts(), QStringList {"Details of operation saved."});
    });
    EXPECT_EQ(records(), 1);
}

// The case number is stored only while its switch is on: without it the box takes no typing
// (a typed number was once dropped by the save that said it saved the details).
TEST_F(Save, ACaseNumberIsTypedOnlyWhereItIsStored)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        resetSettings(QStringLiteral("DEMO"),
                      on ? QStringList {"OREnableCaseNumberEntry"} : QStringList {});
        // The first round's save leaves its number here. Without the reset the second round would
        // open that record instead of starting a new one.
        core::app().SelectedRecordNum = QStringLiteral("0");
        withMemoScript([&](frmSurgicalMemo &w, widgets::ModalScript &script) {
            fillValid(w);
            EXPECT_EQ(w.txtCaseNo->isReadOnly(), !on);
            w.txtCaseNo->setFocus();
            // The keys are sent as a user would press them, because setText() would fill the box
            // even when it is read-only.
            QTest::keyClicks(w.txtCaseNo, QStringLiteral("CN77"));
            EXPECT_EQ(w.txtCaseNo->text(), on ? QStringLiteral("CN77") : QString());
            answerValidation(script, QStringLiteral("N101"));
            boxes.answer(widgets::vbOK);
            EXPECT_TRUE(w.SaveOperationRecord());
            EXPECT_EQ(boxes.texts().last(), QStringLiteral("Details of operation saved."));
        });
        const QVariant stored = value(
            QStringLiteral("SELECT CaseNumber FROM STATION..tbDRChart WHERE OperatingNum = ?"),
            {core::app().SelectedRecordNum});
        // With the switch off the column must be Null, not an empty text; an absent row would come
        // back from value() as a text and fail too.
        if (on)
            EXPECT_EQ(stored.toString(), QStringLiteral("CN77"));
        else
            EXPECT_TRUE(stored.isNull()) << stored.toString().toStdString();
    }
}

TEST_F(Save, ValidationLoopAndRightThirtySix)
{
    settings(QStringLiteral("DEMO"));
    // Compared to the letter, the two blanks after "details" and the line break included.
    const QString question
        = QStringLiteral("Entered operating procedure details  will not be saved! \r\nAre you "
                         "sure you want to save this operating procedure details?");
    withMemoScript([&](frmSurgicalMemo &w, widgets::ModalScript &script) {
        fillValid(w);
        // Two refused validations for one save: the first is followed by Yes, which brings the
        // validation form back, the second by No, which ends the save with false. So the question
        // is shown twice.
        answerValidation(script, QString());
        answerValidation(script, QString());
        boxes.answer(widgets::vbYes).answer(widgets::vbNo);
        EXPECT_FALSE(w.SaveOperationRecord());
        EXPECT_EQ(boxes.texts(), (QStringList {question, question}));
        EXPECT_EQ(boxes.shown()[0].style, widgets::vbYesNo | widgets::vbInformation);

        // The same window is saved again, now by a user who passes the validation but lacks right
        // 36. This refusal ends the save after one message, with no question and no second
        // validation.
        answerValidation(script, QStringLiteral("N102"));
        boxes.answer(widgets::vbOK);
        EXPECT_FALSE(w.SaveOperationRecord());
        EXPECT_EQ(boxes.texts().last(),
                  QStringLiteral("Sorry, you don't have access to save clinical operation."));
    });
    EXPECT_EQ(records(), 0);
    // A save that was given up must leave the record new, or the next one would look for a row
    // that does not exist.
    EXPECT_EQ(core::app().SelectedRecordNum, QStringLiteral("0"));
}

TEST_F(Save, TheHeadsFortySevenValuesAndTheStoredRecord)
{
    settings(QStringLiteral("DEMO"), {"ORShowCompleteInc"});
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        fillValid(w);
        // The entries hold apostrophes in both kinds of text: free texts, in which the save turns
        // them into backquotes, and the names of other surgeons, which stay as typed.
        w.txtRemarks->setPlainText(QStringLiteral("O'BRIEN"));
        w.txtPhicCode->setText(QStringLiteral("59514"));
        w.txtEntry[0]->setPlainText(QStringLiteral("G1P0's"));
        w.txtOtherSurgeons->setText(QStringLiteral("DR. O'NEIL"));
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        ASSERT_TRUE(w.SaveOperationRecord());
        const QString number = core::app().SelectedRecordNum;
        EXPECT_NE(number, QStringLiteral("0"));

        // As the next save sends them.
        const QVariantList v = w.headValues(QString());
        // The positions run from 0 to 46, and STATION..Save_DRChart takes the values by position,
        // so a value put in or left out would shift those that follow it.
        ASSERT_EQ(v.size(), 47);
        EXPECT_EQ(v[0], QStringLiteral("H001"));
        EXPECT_EQ(v[1], QStringLiteral("A001"));
        EXPECT_EQ(v[3], QStringLiteral("N101"));
        EXPECT_EQ(v[13], QStringLiteral("03/05/2024")) << "date in, a fixed form";
        EXPECT_EQ(v[14], QStringLiteral("03/05/2024 08:20:00 AM")) << "a time with its day";
        EXPECT_EQ(v[17], QString()) << "no category";
        EXPECT_EQ(v[18], QString()) << "no sponge-count option";
        EXPECT_EQ(v[19], QStringLiteral("G1P0`s"));
        EXPECT_EQ(v[29], QStringLiteral("C1"));
        EXPECT_EQ(v[30], number.toLongLong()) << "sent bare";
        EXPECT_EQ(v[34], QStringLiteral("O`BRIEN"));
        EXPECT_EQ(v[35], QStringLiteral("59514"));
        EXPECT_EQ(v[36], QStringLiteral("03/05/2024 08:00:00 AM ")) << "time in keeps its blank";
        EXPECT_EQ(v[37], QStringLiteral("03/05/2024 10:00:00 AM"));
        EXPECT_EQ(v[38], QStringLiteral("OR ROOM 1"));
        EXPECT_EQ(v[46], QStringLiteral("DR. O'NEIL")) << "codes and names go unchanged";
        // The number tells a new record from a stored one, so it is set to 0 for one look and then
        // put back; the count below needs the real number.
        core::app().SelectedRecordNum = QStringLiteral("0");
        EXPECT_EQ(w.headValues(QString())[30], 0) << "a new record: a bare 0";
        core::app().SelectedRecordNum = number;
    });
    const QString where = QStringLiteral("OperatingNum = ") + core::app().SelectedRecordNum;
    // The conditions are joined by AND, so the count of 1 needs all of them to hold for the one
    // row. They show the times sent as month-first text stored as date-times: "03/05/2024 08:20:00
    // AM" as 2024-03-05 08:20:00, and the blank after Time In lost on the way.
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChart"),
                            where
                                + QStringLiteral(" AND Remarks = 'O`BRIEN' AND USERID = 'N101' "
                                                 "AND REFNUM = 'C1' AND SC = '' AND "
                                                 "OperationDate = '2024-03-05 00:00:00' AND "
                                                 "PatientIn = '2024-03-05 08:00:00' AND "
                                                 "OperationTime1 = '2024-03-05 08:20:00'")),
              1);
}

// A record stored without the dates of anaesthesia, cutting, closing, Date Out, the specimen,
// menarche and LMP shows none there (today's date would be saved unnoticed), the checks pass
// over them, and they stay empty.
TEST_F(Save, DatesARecordLacksShowNoneAndStayNone)
{
    settings(QStringLiteral("DEMO"), {"ORShowSpecimen"});
    const auto at = [](int hour, int minute) {
        return QDateTime(saveDay, QTime(hour, minute));
    };
    // The times are stored with their days, but the columns that hold a date by itself are left
    // out, apart from OperationDate. Those are the ones that must stay Null through a load and a
    // save.
    core::app().SelectedRecordNum = addRecord({{"OperationDate", at(0, 0)},
                                               {"PatientIn", at(8, 0)},
                                               {"AnesthesiaTime", at(8, 10)},
                                               {"OperationTime1", at(8, 20)},
                                               {"OperationTime2", at(9, 0)},
                                               {"PatientOut", at(10, 0)}});
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        for (const widgets::DatePicker *date :
             {w.dtpAnesDate, w.dtpCutDate, w.dtpCloseDate, w.dtpOut, w.dateSpecimenIn,
              w.dateSpecimenOut, w.dtpMenarche, w.dtpLMP}) {
            EXPECT_TRUE(date->isBlank()) << date->objectName().toStdString();
            EXPECT_EQ(date->text(), QString());
        }
        EXPECT_EQ(w.dtpOp->value().date(), saveDay);
        // fillValid cannot be used here: it would put saveDay into date boxes that have to stay
        // blank, so the entries the checks ask for are set one by one.
        w.txtPhicCode->setText(QStringLiteral("59514"));
        w.txtSurgeon[0]->setText(QStringLiteral("D01"));
        w.txtAnesthesiologist->setText(QStringLiteral("D02"));
        w.txtAnesthesia->setText(QStringLiteral("SPINAL ANESTHESIA"));
        w.txtCNurse[0]->setText(QStringLiteral("N010"));
        w.txtSNurse[0]->setText(QStringLiteral("N010"));
        w.cboORRoom->setEditText(QStringLiteral("OR ROOM 1"));
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        ASSERT_TRUE(w.SaveOperationRecord());
    });
    EXPECT_EQ(fixture.count(
                  QStringLiteral("STATION..tbDRChart"),
                  QStringLiteral("OperatingNum = ") + core::app().SelectedRecordNum
                      + QStringLiteral(" AND AnesthesiaDate IS NULL AND CuttingDate IS NULL AND "
                                       "ClosingDate IS NULL AND OperationDateEnd IS NULL AND "
                                       "SpecimenInDate IS NULL AND SpecimenOutDate IS NULL AND "
                                       "Menarche IS NULL AND LMP IS NULL")),
              1);
}

TEST_F(Save, TheUpdatePlanBySiteSwitchAndAnaesthesiaTab)
{
    struct Case
    {
        const char *site;
        QStringList switches;
        bool tab3;
        QList<int> numbers;
    };
    // Both ends are included: range(22, 24) gives 22, 23 and 24.
    const auto range = [](int from, int to) {
        QList<int> r;
        for (int i = from; i <= to; ++i)
            r << i;
        return r;
    };
    // The updates that DEMO gets with no switch on: 3 + 3 + 49, that is 55 numbers.
    const QList<int> plain = QList<int> {1, 2, 3} + range(22, 24) + range(31, 79);
    // MIVEK drops 38 to 75 from the plain plan. The specimen and case number switches add 26 to 30
    // and 80. Only the RUPO case, with five switches and tab3 set, reaches 4 to 21 and 25, and so
    // the whole range of 80.
    const Case cases[] = {
        {"DEMO", {}, false, plain},
        {"MIVEK", {}, false, QList<int> {1, 2, 3} + range(22, 24) + range(31, 37) + range(76, 79)},
        {"DEMO",
         {"ORShowSpecimen", "OREnableCaseNumberEntry"},
         false,
         QList<int> {1, 2, 3} + range(22, 24) + range(26, 79) + QList<int> {80}},
        {"RUPO",
         {"EnableORPrcAsstNurse", "ORShowCompleteInc", "ORShowAnesthesiaDone", "ORShowSpecimen",
          "OREnableCaseNumberEntry"},
         true,
         range(1, 80)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            (QString::fromLatin1(c.site) + c.switches.join(QLatin1Char(','))).toStdString());
        resetSettings(QString::fromLatin1(c.site), c.switches);
        withMemo([&c](frmSurgicalMemo &w) {
            // tab3 is handed in by the test, not read from the window, so a case can set it apart
            // from the site and the switches.
            const or_record::RecordContext context {QString::fromLatin1(c.site),
                                                    &core::app().Parameters, c.tab3};
            QList<int> numbers;
            QHash<QString, QVariant> values;
            for (const or_record::ChartUpdate &u :
                 chartUpdatePlan(w.controls(), context, or_record::SurgicalMemo)) {
                // The list keeps the order in which the plan gives its updates, so the comparison
                // below fails on a wrong order as well as on a number left out, added or repeated.
                numbers << u.number;
                values.insert(u.column, u.value);
            }
            EXPECT_EQ(numbers, c.numbers);
            EXPECT_EQ(numbers.size(), c.numbers.size());
            // The values are those of an untouched new record: PostOPTO starts at 5 and no
            // instrument option is chosen. The brackets belong to the column's name in the plan.
            if (c.tab3) {
                EXPECT_EQ(values.value(QStringLiteral("PostOPTO")), QStringLiteral("5"));
                EXPECT_EQ(values.value(QStringLiteral("Instrument")), QString());
                EXPECT_TRUE(values.contains(QStringLiteral("[Maintenance]")));
            }
            if (QString::fromLatin1(c.site) == QLatin1String("DEMO")) {
                EXPECT_EQ(values.value(QStringLiteral("PresentationCBF")), QString());
                // A date goes as a date-time at its midnight, a time with its day.
                EXPECT_EQ(values.value(QStringLiteral("OperationDateEnd")).toDateTime().time(),
                          QTime(0, 0));
                EXPECT_EQ(values.value(QStringLiteral("Babyout")).typeId(), QMetaType::QDateTime);
            }
        });
    }
}

TEST_F(Save, UpdatesReachTheRecordAndTheTwoVitalSignBoxesAgree)
{
    settings(QStringLiteral("RUPO"), {"ORShowCompleteInc"});
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        fillValid(w);
        w.txtProphylaxis->setText(QStringLiteral("CEFAZOLIN 'STAT'"));
        w.txtVSBP->setText(QStringLiteral("120/80"));
        // The boxes follow each other in both directions: the pressure is typed in txtVSBP and
        // read in txtPreop[0], the rate typed in txtPreop[3] and read in txtVSRR. Each pair is
        // stored in one column, so if its boxes differed, one of the two entries would be lost.
        EXPECT_EQ(w.txtPreop[0]->text(), QStringLiteral("120/80")) << "one value, two boxes";
        w.txtPreop[3]->setText(QStringLiteral("18"));
        EXPECT_EQ(w.txtVSRR->text(), QStringLiteral("18"));
        w.txtMaintenance->setPlainText(QStringLiteral("SEVO"));
        w.optInstruments[1]->setChecked(true);
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        ASSERT_TRUE(w.SaveOperationRecord());
    });
    // The count covers columns the test filled and two it did not touch: PostOPTO keeps its 5, and
    // Sutures becomes an empty text, not Null.
    EXPECT_EQ(
        fixture.count(QStringLiteral("STATION..tbDRChart"),
                      QStringLiteral("Prophylaxis = 'CEFAZOLIN `STAT`' AND PreOPBP = "
                                     "'120/80' AND PreOPRR = '18' AND [Maintenance] = "
                                     "'SEVO' AND PostOPTO = 5 AND Instrument = 'N' AND "
                                     "Sutures = '' AND OperationDateEnd = '2024-03-05 00:00:00'")),
        1);
}

TEST_F(Save, OnlyTheTablesUpdateColumnsReachSql)
{
    // A column name cannot be bound as a parameter like a value, so UpdateChartField accepts just
    // the names of the update columns and throws on others. Remarks exists in the table but is
    // written with the head, so it is refused here.
    EXPECT_THROW(or_record::UpdateChartField(QStringLiteral("1"), QStringLiteral("Remarks"), "x"),
                 std::logic_error)
        << "a position of the head, not an update";
    // The whole text must match a listed name; one that merely begins with a column is refused.
    EXPECT_THROW(
        or_record::UpdateChartField(QStringLiteral("1"), QStringLiteral("Remarks = 'x' --"), "x"),
        std::logic_error);
    EXPECT_TRUE(or_record::isChartUpdateColumn(QStringLiteral("[Maintenance]")));
    EXPECT_TRUE(or_record::isChartUpdateColumn(QStringLiteral("ProphyLaxis")));
}

TEST_F(Save, AFailingUpdateLeavesNothing)
{
    settings(QStringLiteral("DEMO"));
    // The trigger needs the embedded database itself; the cast to a reference throws if the
    // connection runs on another backend.
    auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
    // The trigger fires on an update, not on an insert, so the new row has been written before
    // InstrumentsFinal fails. SQLite's ABORT undoes just the failing statement and leaves the
    // transaction open, so the empty table below proves that the save itself rolls back what it
    // wrote earlier.
    backend.executeScript(QStringLiteral(
        "CREATE TRIGGER STATION.injectedFailure BEFORE UPDATE OF InstrumentsFinal ON tbDRChart "
        "BEGIN SELECT RAISE(ABORT, 'Injected failure for testing.'); END;"));
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        fillValid(w);
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        EXPECT_FALSE(w.SaveOperationRecord());
        expectErrorBox(boxes, QStringLiteral("Injected failure for testing."));
        // The number of the row that was rolled back must not stay behind, or a second try would
        // update a record that is gone.
        EXPECT_EQ(core::app().SelectedRecordNum, QStringLiteral("0"));
    });
    EXPECT_EQ(records(), 0);
}

TEST_F(Save, AChangedPersonLosesTheRolesSignOff)
{
    settings(QStringLiteral("DEMO"), {"ORShowSignature"});
    // Two roles are signed, DOC1 for the surgeon and DOC2 for the anaesthesiologist. The persons
    // stored are the same as fillValid enters, so filling the form changes nobody.
    core::app().SelectedRecordNum = addRecord({{"SurgeonID1", "D01"},
                                               {"SurgeonSignID", "DOC1"},
                                               {"SurgeonDateSign", QDateTime(saveDay, QTime(9, 0))},
                                               {"AnestheID", "D02"},
                                               {"AnestSignID", "DOC2"},
                                               {"CnurseID1", "N010"},
                                               {"SnurseID1", "N010"},
                                               {"PHICCODE", "59514"},
                                               {"ORNumber", "OR ROOM 1"},
                                               {"Anesthesia", "SPINAL ANESTHESIA"}});
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        fillValid(w);
        w.txtSurgeon[0]->setText(QStringLiteral("D02")); // another surgeon, typed
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        ASSERT_TRUE(w.SaveOperationRecord());
        // The colours change within the open window, without a reload: button 0, the surgeon's,
        // turns unsigned, and button 3 keeps its signature because the anaesthesiologist is still
        // D02.
        EXPECT_EQ(or_record::backColour(w.cmdSignature[0]), or_record::unsignedColour);
        EXPECT_EQ(or_record::backColour(w.cmdSignature[3]), or_record::signedColour);
    });
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChart"),
                            QStringLiteral("SurgeonSignID IS NULL AND SurgeonDateSign IS NULL AND "
                                           "AnestSignID = 'DOC2' AND SurgeonID1 = 'D02'")),
              1);
}

} // namespace

namespace {

TEST_F(Save, ASavedRecordOpensAgainAsItWasEntered)
{
    settings(QStringLiteral("DEMO"));
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        fillValid(w);
        w.cboCategory->setEditText(QStringLiteral("Major"));
        // Typed in one box of the pair and read back from the other after the reload, as both show
        // the same column.
        w.txtVSBP->setText(QStringLiteral("110/70"));
        w.optP1[2]->setChecked(true);
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        ASSERT_TRUE(w.SaveOperationRecord());
    });
    // The save left the new number in SelectedRecordNum, so this second window loads the stored
    // row instead of starting a new record.
    withMemo([](frmSurgicalMemo &w) {
        EXPECT_EQ(w.dtpOp->value().date(), saveDay);
        EXPECT_EQ(w.dtpTimeIn->time(), QTime(8, 0));
        EXPECT_EQ(w.dtpAnesTime->time(), QTime(8, 10));
        EXPECT_EQ(w.dtpCuttingTime->time(), QTime(8, 20));
        EXPECT_EQ(w.dtpClosingTime->time(), QTime(9, 0));
        EXPECT_EQ(w.dtpTimeOut->time(), QTime(10, 0));
        EXPECT_EQ(w.dtpOut->value().date(), saveDay);
        EXPECT_EQ(w.txtSurgeon[0]->text(), QStringLiteral("D01"));
        EXPECT_EQ(w.cboCategory->currentText(), QStringLiteral("Major"));
        EXPECT_EQ(w.txtPreop[0]->text(), QStringLiteral("110/70"));
        EXPECT_TRUE(w.optP1[2]->isChecked());
        EXPECT_FALSE(w.cmdReset->isHidden());
    });
}

} // namespace

namespace {

TEST_F(Save, TheHeadStandInRefusesWhatItCannotStore)
{
    data::Connection &c = fixture.connection();
    QVariantList values;
    for (int i = 0; i < 47; ++i)
        values << QString();
    // The dates and times are made readable before the first call, so that a refusal comes from
    // the record number and not from an empty date.
    values[2] = QStringLiteral("03/05/2024 10:00:00 AM");
    values[13] = QStringLiteral("03/05/2024");
    for (int i : {14, 15, 31, 32, 36, 37})
        values[i] = QStringLiteral("08:00:00 AM ");
    values[30] = 999;
    EXPECT_THROW(c.call(QStringLiteral("STATION..Save_DRChart"), values), data::DbError)
        << "a number that names no record";
    // A number of another admission's record is no record of this admission's save.
    const QString other = addRecord({{"IDNUM", "A002"}, {"Remarks", "KEEP"}});
    // The record exists, but it belongs to A002 while the call names A001. The number alone must
    // not be enough, or the save would write over another admission's record.
    values[1] = QStringLiteral("A001");
    values[30] = other.toInt();
    EXPECT_THROW(c.call(QStringLiteral("STATION..Save_DRChart"), values), data::DbError);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChart"),
                            QStringLiteral("IDNUM = 'A002' AND Remarks = 'KEEP'")),
              1);
    // The table is emptied so that the last count of 0 shows that no refused call has inserted a
    // row.
    fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRChart"));
    // With 0 the call would make a new record, so the number can no longer be the cause: it is the
    // date "soon" that cannot be read.
    values[30] = 0;
    values[13] = QStringLiteral("soon");
    EXPECT_THROW(c.call(QStringLiteral("STATION..Save_DRChart"), values), data::DbError);
    values.removeLast();
    EXPECT_THROW(c.call(QStringLiteral("STATION..Save_DRChart"), values), data::DbError);
    EXPECT_EQ(records(), 0);
}

} // namespace

namespace {

// Every column of a record as stored, by name, but those a save always writes anew: the time and
// the user of the save.
QVariantMap storedRecord(data::Connection &c, const QString &table, const QString &number)
{
    data::Recordset rs = c.open(QStringLiteral("SELECT * FROM ") + table
                                    + QStringLiteral(" WHERE OperatingNum = ?"),
                                {number});
    QVariantMap row;
    if (rs.eof())
        return row;
    // The two names are skipped whatever their case; left in, they could differ after a save that
    // changed nothing else.
    for (const QString &name : rs.fieldNames())
        if (name.compare(QLatin1String("TransDate"), Qt::CaseInsensitive) != 0
            && name.compare(QLatin1String("USERID"), Qt::CaseInsensitive) != 0)
            row.insert(name, rs.field(name));
    return row;
}

// A record of the night of 5 March: in at 11:29:40 PM, closed and out after midnight, every
// time with its own day; no dates of anaesthesia, cutting and closing (the operation entry keeps
// none), no hidden operation time, anaesthesia done, specimen, baby or placenta out, induction.
QString addRecordAcrossMidnight(const std::function<QString(const QVariantMap &)> &add)
{
    // The caller passes addRecord() in through `add`, since this free function cannot reach a
    // protected member of the fixture.
    const QDate night(2024, 3, 5);
    // The seconds are fixed at 40, so a save that cuts times to the minute is caught. at(1, 0, 39)
    // is 6 March, 00:39:40.
    const auto at = [night](int days, int hour, int minute) {
        return QDateTime(night.addDays(days), QTime(hour, minute, 40));
    };
    QVariantMap row;
    for (const auto &[column, value] : caesareanRecordColumns)
        row.insert(QString::fromLatin1(column), QString::fromLatin1(value));
    // Anaesthesia and cutting lie on 5 March, closing and out on 6 March. Judged by the clock
    // alone, closing at 00:19 would come before cutting at 23:49, and the checks would refuse a
    // record that is in order.
    row.insert(QVariantMap {{"Remarks", "STABLE"},
                            {"OperationDate", QDateTime(night, QTime(0, 0))},
                            {"OperationDateEnd", QDateTime(night.addDays(1), QTime(0, 0))},
                            {"PatientIn", at(0, 23, 29)},
                            {"AnesthesiaTime", at(0, 23, 39)},
                            {"OperationTime1", at(0, 23, 49)},
                            {"OperationTime2", at(1, 0, 19)},
                            {"PatientOut", at(1, 0, 39)}});
    return add(row);
}

// Saved without a change, the record keeps every column as stored: each time its own day, the
// times never given Null (and shown as none), the Null texts Null.
TEST_F(Save, AnUnchangedRecordAcrossMidnightIsWrittenBackAsLoaded)
{
    // The two switches bring the specimen and anaesthesia done times into the checks; stored as
    // Null, they must not stop the save.
    settings(QStringLiteral("DEMO"), {"ORShowSpecimen", "ORShowAnesthesiaDone"});
    // The new number is both kept here and made the selected record, which the window then loads.
    const QString number = core::app().SelectedRecordNum
        = addRecordAcrossMidnight([this](const QVariantMap &row) { return addRecord(row); });
    // Taken before the window opens, so a change made by loading alone would show as well.
    const QVariantMap before
        = storedRecord(fixture.connection(), QStringLiteral("STATION..tbDRChart"), number);
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        // The list's type is written out because it mixes date and time pickers; the time picker
        // is used through its base, DatePicker.
        for (const widgets::DatePicker *none : std::initializer_list<const widgets::DatePicker *> {
                 w.dtpSpecimenIn, w.dtpSpecimenOut, w.dtpBabyOutTime, w.dtpPlacentaOutTime,
                 w.dtpTimeOfInduction, w.dtpAnesDone, w.dtpAnesDate, w.dtpAnesDoneDate})
            EXPECT_TRUE(none->isBlank()) << none->objectName().toStdString();
        EXPECT_EQ(w.dtpOut->value().date(), QDate(2024, 3, 6));
        EXPECT_EQ(w.dtpTimeOut->text(), QStringLiteral("12:39:40 AM"));
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        ASSERT_TRUE(w.SaveOperationRecord());
        EXPECT_EQ(boxes.shown().last().text, QStringLiteral("Details of operation saved."));
    });
    const QVariantMap after
        = storedRecord(fixture.connection(), QStringLiteral("STATION..tbDRChart"), number);
    ASSERT_EQ(after.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
}

// What the nurse changes is stored as shown: Time Out moves with a later Date Out, a closing
// time changed keeps its own day, a time typed where none was stored lies on the operation's
// day, a text typed into a box left Null is stored.
TEST_F(Save, AChangedDateTakesItsTimeAlongAndATimeGivenLiesOnTheOperationsDay)
{
    settings(QStringLiteral("DEMO"));
    const QString number = core::app().SelectedRecordNum
        = addRecordAcrossMidnight([this](const QVariantMap &row) { return addRecord(row); });
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        // PatientOut was 6 March 00:39:40. It takes the new day and keeps its time, which gives 7
        // March 00:39:40 in the check below.
        w.dtpOut->setValue(QDate(2024, 3, 7));
        // setTime() changes the time and leaves the day: the closing time stays on 6 March, now at
        // 00:25:40, though the operation began on 5 March.
        w.dtpClosingTime->setTime(QTime(0, 25, 40));
        // This time was Null and has no day of its own, so it gets that of the operation, 5 March,
        // and not that of Date Out.
        w.dtpBabyOutTime->setTime(QTime(23, 45));
        EXPECT_FALSE(w.dtpBabyOutTime->isBlank());
        w.txtFluids->setText(QStringLiteral("1 L"));
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        ASSERT_TRUE(w.SaveOperationRecord());
    });
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChart"),
                            QStringLiteral("OperatingNum = ? AND OperationDateEnd = "
                                           "'2024-03-07 00:00:00' AND PatientOut = '2024-03-07 "
                                           "00:39:40' AND OperationTime2 = '2024-03-06 00:25:40' "
                                           "AND Babyout = '2024-03-05 23:45:00' AND TotalFluids "
                                           "= '1 L' AND PlacentaOut IS NULL AND CuttingDate IS "
                                           "NULL AND OperationTime1 = '2024-03-05 23:49:40'"),
                            {number}),
              1);
}

// The memo's date and time boxes take what is typed over them on the keyboard as every picker
// does, read whole when the box is left or Enter is pressed: "03072024" over Date Out, a time
// in lower case with its seconds in Time Out; the save stores them as shown.
TEST_F(Save, ADateAndTimeTypedOverTheMemosBoxesAreStoredAsShown)
{
    settings(QStringLiteral("DEMO"));
    const QString number = core::app().SelectedRecordNum
        = addRecordAcrossMidnight([this](const QVariantMap &row) { return addRecord(row); });
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        // Date Out comes first and Time Out second, so the time typed lands on the day typed: 7
        // March, 01:05:10. One box is left by Tab and the other read by Enter, which covers both
        // ways.
        const struct
        {
            widgets::DatePicker *box;
            const char *typed;
            Qt::Key leave;
            const char *shown;
        } cases[] = {
            {w.dtpOut, "03072024", Qt::Key_Tab, "03/07/2024"},
            {w.dtpTimeOut, "1:05:10 am", Qt::Key_Return, "1:05:10 AM"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            c.box->setFocus(Qt::TabFocusReason);
            // Without the selection the keys would go into the old text instead of replacing it.
            c.box->selectAll();
            testsupport::typeOnKeyboard(c.box, QString::fromLatin1(c.typed));
            QTest::keyClick(c.box, c.leave);
            // The box rewrites the entry in its own form once it is read: 03072024 gains its
            // slashes and am becomes AM.
            EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown));
        }
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        ASSERT_TRUE(w.SaveOperationRecord());
        EXPECT_EQ(boxes.shown().last().text, QStringLiteral("Details of operation saved."));
    });
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChart"),
                            QStringLiteral("OperatingNum = ? AND OperationDateEnd = "
                                           "'2024-03-07 00:00:00' AND PatientOut = '2024-03-07 "
                                           "01:05:10'"),
                            {number}),
              1);
}

} // namespace
