/*
 * Exercises the vital signs tab from typing to storage: which keys the boxes take, how Enter and
 * Save judge the values, where the keyboard goes next, and what ends up in the readings table, the
 * list and the print viewer. A test opens the tab for a patient, enters values by keys or by
 * setting text, queues message-box answers and a validating user, and clicks Save. A script
 * declared inside a test or loop takes the boxes shown while it lives, which keeps the cases
 * apart. Checks of the active keyboard focus first wait for the window to become active.
 */
#include "nursing_fixture.h"
#include "platform/widgets/window_model.h"
#include "support/qt_printers.h"
#include "support/waiting.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

using nursing::VitalSignsTab;
using workspace::TabVitalSigns;

namespace {

// Opens the tab with its window shown, since focus and key handling are part of what is tested.
class VitalSignsTest : public NursingTest
{
protected:
    // The default patient can save from the start; the outpatient test passes another number, for
    // which Save begins disabled.
    VitalSignsTab &openTab(const QString &idNum = QStringLiteral("A001"))
    {
        workspace::frmFinal &w = openOn(TabVitalSigns, idNum);
        mdi.show();
        return tab<VitalSignsTab>(w);
    }

    // Sets the texts directly, so no key is filtered and no Enter check runs: values reach Save
    // unconfirmed. Pulse comes before respiratory rate in the arguments, while the keyboard visits
    // them the other way round.
    void fill(VitalSignsTab &t, const QString &systolic, const QString &diastolic,
              const QString &temperature, const QString &pulse, const QString &respiratory,
              const QString &oxygen)
    {
        t.txtBloodPressure[0]->setText(systolic);
        t.txtBloodPressure[1]->setText(diastolic);
        t.txtTemperature->setText(temperature);
        t.txtPulserate->setText(pulse);
        t.txtRespiratoryrate->setText(respiratory);
        t.txtO2Sat->setText(oxygen);
    }

    // Counts the stored rows for all patients, so a test that saves more than once has to allow
    // for earlier readings or delete them.
    int readings() { return fixture.count(QStringLiteral("STATION..tbNurseVitalSigns")); }
};

TEST_F(VitalSignsTest, BoxesTakeDigitsPointAndSlashOnly)
{
    VitalSignsTab &t = openTab();
    // The letters, the apostrophe and also the slash are dropped here, leaving "37.5". The slash
    // is taken in the blood pressure box below.
    type(t.txtTemperature, QStringLiteral("3a7.'5x/"));
    EXPECT_EQ(t.txtTemperature->text(), "37.5");
    type(t.txtBloodPressure[0], QStringLiteral("12/"));
    EXPECT_EQ(t.txtBloodPressure[0]->text(), "12/");
}

// Each reading takes no more than its column holds and says so: the oxygen saturation took 14
// digits into its 10.
TEST_F(VitalSignsTest, ReadingsStopAtTheirColumnsSize)
{
    VitalSignsTab &t = openTab();
    // Fourteen digits are typed and the first ten stay; the last four are refused key by key, with
    // the limit shown as a tooltip.
    type(t.txtO2Sat, QStringLiteral("98765432109876"));
    EXPECT_EQ(t.txtO2Sat->text(), QStringLiteral("9876543210"));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("At most 10 characters."));
}

// The bounds are judged on this number, so reading stops at the first character that does not fit:
// "1.2.3" counts as 1.2. Text with no number in front, such as "/5" or an empty box, counts as 0.
TEST_F(VitalSignsTest, BoxValueIsItsLeadingNumber)
{
    for (const auto &[text, expected] : {std::pair {"12/", 12.0},
                                         {"12.", 12.0},
                                         {"", 0.0},
                                         {"42.2", 42.2},
                                         {"1.2.3", 1.2},
                                         {"/5", 0.0}})
        EXPECT_EQ(VitalSignsTab::boxValue(QString::fromLatin1(text)), expected) << text;
}

// Enter in each box: accepted at once inside its bounds (ends included), else its question.
TEST_F(VitalSignsTest, EnterChecksEachBoxAgainstItsBounds)
{
    // The texts are compared character for character, so spelling, spacing and full stops here
    // have to follow the tab's.
    const QString pressure = QStringLiteral("Is this entry correct?");
    const QString twoHundred
        = QStringLiteral("Is this Entry Correct? Value must be less that or equal to 200.");
    const QString oxygen = QStringLiteral("Is this Entry Correct?  Value must be from 20 to 100..");
    // A box is named by a pointer to member, which can't name one element of the blood pressure
    // array; a null pointer therefore means the pressure box at the given index.
    struct Case
    {
        QLineEdit *VitalSignsTab::*box;
        int index; // for the pressure boxes
        const char *text;
        QString question; // "" accepted at once
        QString title;
    };
    // The limits shown are up to 300 for pressure, 28 to 42.2 for temperature, up to 200 for
    // respiratory rate and pulse, and 20 to 100 for oxygen. An empty box counts as 0, which is why
    // it is accepted for pressure and the two rates but questioned for temperature and oxygen.
    const Case cases[] = {
        {.box = nullptr, .index = 0, .text = "300", .question = {}, .title = {}},
        {.box = nullptr, .index = 0, .text = "301", .question = pressure, .title = "Confirmation"},
        {.box = nullptr, .index = 0, .text = "", .question = {}, .title = {}},
        {.box = &VitalSignsTab::txtTemperature,
         .index = 0,
         .text = "42.2",
         .question = {},
         .title = {}},
        {.box = &VitalSignsTab::txtTemperature,
         .index = 0,
         .text = "28",
         .question = {},
         .title = {}},
        {.box = &VitalSignsTab::txtTemperature,
         .index = 0,
         .text = "42.3",
         .question = "Is this Entry Correct ?",
         .title = "Notification"},
        {.box = &VitalSignsTab::txtTemperature,
         .index = 0,
         .text = "27.9",
         .question = "Is this Entry Correct ?",
         .title = "Notification"},
        {.box = &VitalSignsTab::txtTemperature,
         .index = 0,
         .text = "",
         .question = "Is this Entry Correct ?",
         .title = "Notification"},
        {.box = &VitalSignsTab::txtRespiratoryrate,
         .index = 0,
         .text = "200",
         .question = {},
         .title = {}},
        {.box = &VitalSignsTab::txtRespiratoryrate,
         .index = 0,
         .text = "201",
         .question = twoHundred,
         .title = "Confirmation"},
        {.box = &VitalSignsTab::txtRespiratoryrate,
         .index = 0,
         .text = "",
         .question = {},
         .title = {}},
        {.box = &VitalSignsTab::txtPulserate,
         .index = 0,
         .text = "200",
         .question = {},
         .title = {}},
        {.box = &VitalSignsTab::txtPulserate,
         .index = 0,
         .text = "201",
         .question = twoHundred,
         .title = "Confirmation"},
        {.box = &VitalSignsTab::txtPulserate, .index = 0, .text = "", .question = {}, .title = {}},
        {.box = &VitalSignsTab::txtO2Sat, .index = 0, .text = "20", .question = {}, .title = {}},
        {.box = &VitalSignsTab::txtO2Sat, .index = 0, .text = "100", .question = {}, .title = {}},
        {.box = &VitalSignsTab::txtO2Sat,
         .index = 0,
         .text = "19",
         .question = oxygen,
         .title = "Confirmation"},
        {.box = &VitalSignsTab::txtO2Sat,
         .index = 0,
         .text = "100.5",
         .question = oxygen,
         .title = "Confirmation"},
        {.box = &VitalSignsTab::txtO2Sat,
         .index = 0,
         .text = "",
         .question = oxygen,
         .title = "Confirmation"},
    };
    VitalSignsTab &t = openTab();
    for (const Case &c : cases) {
        QLineEdit *box = c.box ? t.*c.box : t.txtBloodPressure[std::size_t(c.index)];
        box->setText(QString::fromLatin1(c.text));
        widgets::MsgBoxScript shown;
        // An answer is queued just for the cases that expect a question; No is chosen because it
        // must leave the focus where it is.
        if (!c.question.isEmpty())
            shown.answer(widgets::vbNo);
        box->setFocus();
        enter(box);
        if (c.question.isEmpty()) {
            EXPECT_TRUE(shown.shown().isEmpty()) << box->objectName().toStdString() << c.text;
            // The window's own focusWidget() remembers the focused child even while the window is
            // inactive, so this test needs no wait for activation.
            EXPECT_NE(w().focusWidget(), box) << "Enter moves on from " << c.text;
        } else {
            ASSERT_EQ(shown.shown().size(), 1) << box->objectName().toStdString() << c.text;
            EXPECT_EQ(shown.shown().first().text, c.question);
            EXPECT_EQ(shown.shown().first().title, c.title);
            EXPECT_EQ(shown.shown().first().style, widgets::vbYesNo | widgets::vbQuestion);
            EXPECT_EQ(w().focusWidget(), box) << "No keeps the focus in the box";
        }
        // Empties the box so that the value does not stay behind for the next cases.
        box->clear();
    }
}

// A nurse types a reading in one run from the systolic box, where the tab puts her, with Enter
// or Tab after each value; every value lands in its own box and the reading is stored whole.
// The systolic box once led to the monitoring profile and the diastolic value was lost.
TEST_F(VitalSignsTest, AReadingIsTypedInOneRunFromTheSystolicBox)
{
    VitalSignsTab &t = openTab();
    // hasFocus() and QApplication::focusWidget() depend on the active window, so the run can't
    // start before it is.
    ASSERT_TRUE(testsupport::waitUntil([&] { return mdi.isActiveWindow(); }));
    for (const Qt::Key next : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(next == Qt::Key_Tab ? "Tab" : "Enter");
        t.cmdVitalExit[1]->click(); // Refresh: empty boxes, the keyboard in the systolic box
        ASSERT_TRUE(t.txtBloodPressure[0]->hasFocus());
        // The order is that of the keyboard: systolic, diastolic, temperature, respiratory rate,
        // pulse, oxygen. Rate and pulse get different numbers, 20 and 88, so a swap would show.
        for (const char *value : {"120", "81", "37", "20", "88", "98"}) {
            // Looked up again for each value, because the key after the previous one moved the
            // focus. Keys sent to a fixed box would hide a wrong order.
            QWidget *box = QApplication::focusWidget();
            ASSERT_NE(box, nullptr) << value;
            QTest::keyClicks(box, QString::fromLatin1(value));
            QTest::keyClick(box, next);
        }
        EXPECT_EQ(t.txtBloodPressure[0]->text(), "120");
        EXPECT_EQ(t.txtBloodPressure[1]->text(), "81");
        EXPECT_EQ(t.txtTemperature->text(), "37");
        EXPECT_EQ(t.txtRespiratoryrate->text(), "20");
        EXPECT_EQ(t.txtPulserate->text(), "88");
        // Refresh leaves the oxygen box as it is, so in the second pass it still holds the first
        // pass's digits. The new ones have to replace them, or the text would be "9898".
        EXPECT_EQ(t.txtO2Sat->text(), "98");
        EXPECT_EQ(QApplication::focusWidget(), t.cmdSaveVitalSign);
    }
    validateAs(QStringLiteral("N001"));
    // Saves what the Enter pass left in the boxes. The Tab pass was wiped by Refresh without a
    // save, so there is one row to read.
    t.cmdSaveVitalSign->click();
    data::Recordset rs = fixture.connection().open(
        QStringLiteral("SELECT BloodPressure, Temperature, RespiratoryRate, PulseRate, O2Sat "
                       "FROM STATION..tbNurseVitalSigns"));
    ASSERT_FALSE(rs.eof());
    QStringList stored;
    for (int i = 0; i < 5; ++i)
        stored << rs.field(i).toString();
    EXPECT_EQ(stored.join(u' '), "120/81 37 20 88 98");
}

TEST_F(VitalSignsTest, DiastolicIsCheckedAgainstSystolic)
{
    VitalSignsTab &t = openTab();
    const QString refused
        = QStringLiteral("Invalid entry. Diastolic must not be highter than systolic.");
    // The answers are queued in the order of the expected texts: the bounds question first, then
    // the comparison of the pair.
    struct Case
    {
        const char *systolic;
        const char *diastolic;
        QList<int> answers;
        QStringList texts;
    };
    // Equal values pass and one more is refused. 310 is over the limit of 300, so it is questioned
    // first; Yes settles the bounds but not the comparison with 120, so a second box follows.
    const Case cases[] = {
        {"80", "80", {}, {}},
        {"80", "81", {widgets::vbOK}, {refused}},
        // A questioned diastolic confirmed with Yes is still compared.
        {"120",
         "310",
         {widgets::vbYes, widgets::vbOK},
         {QStringLiteral("Is this entry correct?"), refused}},
    };
    for (const Case &c : cases) {
        t.txtBloodPressure[0]->setText(QString::fromLatin1(c.systolic));
        t.txtBloodPressure[1]->setText(QString::fromLatin1(c.diastolic));
        widgets::MsgBoxScript shown;
        for (int a : c.answers)
            shown.answer(a);
        t.txtBloodPressure[1]->setFocus();
        enter(t.txtBloodPressure[1]);
        EXPECT_EQ(shown.texts(), c.texts) << c.diastolic;
        // An accepted diastolic moves on to the temperature; a refused pair goes back to the
        // systolic box, as either of the two may be the wrong one.
        if (c.texts.isEmpty())
            EXPECT_EQ(w().focusWidget(), t.txtTemperature);
        else
            EXPECT_EQ(w().focusWidget(), t.txtBloodPressure[0]);
    }
    // No to a questioned diastolic also goes back to the systolic box.
    t.txtBloodPressure[1]->setText(QStringLiteral("301"));
    widgets::MsgBoxScript shown;
    // 301 is just over the limit, and No ends the check there. The systolic box still holds 120
    // from the last case, yet the answer alone sends the keyboard back to it.
    shown.answer(widgets::vbNo);
    t.txtBloodPressure[1]->setFocus();
    enter(t.txtBloodPressure[1]);
    EXPECT_EQ(w().focusWidget(), t.txtBloodPressure[0]);
}

// Values typed box to box with a click, never Enter, meet Enter's checks when saved: the pair is
// refused, a value out of its bounds is asked about (No keeps the nurse in that box, Yes saves
// it), an empty box is no value, and a value confirmed on Enter is not asked about again.
TEST_F(VitalSignsTest, SaveChecksEachBoxAsEnterDoes)
{
    const QString pair
        = QStringLiteral("Invalid entry. Diastolic must not be highter than systolic.");
    const QString twoHundred
        = QStringLiteral("Is this Entry Correct? Value must be less that or equal to 200.");
    VitalSignsTab &t = openTab();
    ASSERT_TRUE(testsupport::waitUntil([&] { return mdi.isActiveWindow(); }));
    // Clicks into the box and types, so the value is left by the next click and the Enter check
    // does not run.
    const auto typeInto = [](QLineEdit *box, const char *text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, QString::fromLatin1(text));
    };
    typeInto(t.txtBloodPressure[0], "80");
    typeInto(t.txtBloodPressure[1], "81");
    // The temperature is filled because a reading without it is refused as incomplete; this leaves
    // the pair as the one thing wrong.
    typeInto(t.txtTemperature, "37");
    boxes.answer(widgets::vbOK);
    QTest::mouseClick(t.cmdSaveVitalSign, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList {pair});
    EXPECT_EQ(readings(), 0);
    EXPECT_EQ(w().focusWidget(), t.txtBloodPressure[0]);

    // One save with at most one question. A null refusedIn marks a case that must be stored, and
    // then the stored text is compared; otherwise refusedIn names the box that must get the
    // keyboard.
    struct Case
    {
        const char *name;
        std::array<const char *, 6> values; // systolic, diastolic, temperature, pulse, RR, O2
        int answer; // to the one question, 0: none asked
        QString question;
        QLineEdit *VitalSignsTab::*refusedIn;
        const char *stored; // the blood pressure, temperature and respiratory rate; "" none
    };
    // "3.7." counts as 3.7, below the 28 allowed, so it is questioned. The last case leaves four
    // boxes empty and none is asked about, although Enter in an empty oxygen box does ask; its
    // stored text ends in a space because the respiratory rate is empty.
    const Case cases[] = {
        {"a temperature of 3.7.",
         {"120", "80", "3.7.", "72", "18", ""},
         widgets::vbNo,
         QStringLiteral("Is this Entry Correct ?"),
         &VitalSignsTab::txtTemperature,
         ""},
        {"a respiratory rate of 500 answered No",
         {"120", "80", "37", "72", "500", "98"},
         widgets::vbNo,
         twoHundred,
         &VitalSignsTab::txtRespiratoryrate,
         ""},
        {"a respiratory rate of 500 answered Yes",
         {"120", "80", "37", "72", "500", "98"},
         widgets::vbYes,
         twoHundred,
         nullptr,
         "120/80 37 500"},
        {"empty boxes but the two needed",
         {"120", "", "36.5", "", "", ""},
         0,
         {},
         nullptr,
         "120/ 36.5 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table, so a count of 0 or the single value read belongs
        // to this save.
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbNurseVitalSigns"));
        fill(t, c.values[0], c.values[1], c.values[2], c.values[3], c.values[4], c.values[5]);
        widgets::MsgBoxScript shown;
        if (c.answer)
            shown.answer(c.answer);
        // A validation is queued just for the cases that get that far; a value refused with No
        // stops the save before it.
        if (!c.refusedIn)
            validateAs(QStringLiteral("N001"));
        t.cmdSaveVitalSign->click();
        EXPECT_EQ(shown.texts(), c.question.isEmpty() ? QStringList() : QStringList {c.question});
        if (c.refusedIn) {
            EXPECT_EQ(readings(), 0);
            EXPECT_EQ(w().focusWidget(), t.*c.refusedIn);
        } else {
            EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(BloodPressure, ' ', Temperature, ' ', "
                                           "RespiratoryRate) FROM STATION..tbNurseVitalSigns"))
                          .toString(),
                      QString::fromLatin1(c.stored));
        }
    }

    // Confirmed on Enter, a value is saved without a second question.
    fill(t, "120", "80", "42.5", "72", "18", "98");
    widgets::MsgBoxScript confirmed;
    confirmed.answer(widgets::vbYes);
    t.txtTemperature->setFocus();
    enter(t.txtTemperature);
    validateAs(QStringLiteral("N001"));
    t.cmdSaveVitalSign->click();
    EXPECT_EQ(confirmed.texts(), QStringList {"Is this Entry Correct ?"});
    // One row from the last case of the loop, which was not deleted, and one from this save.
    EXPECT_EQ(readings(), 2);
}

TEST_F(VitalSignsTest, OutpatientSaveWaitsForAnAcceptedPulseOrOxygen)
{
    VitalSignsTab &t = openTab(QStringLiteral("0007B"));
    // For this patient Save starts disabled, unlike for the default one.
    EXPECT_FALSE(t.cmdSaveVitalSign->isEnabled());
    t.txtBloodPressure[0]->setText(QStringLiteral("120"));
    t.txtPulserate->setText(QStringLiteral("72"));
    // The pulse already has its text at this point, but text alone is not enough: it takes Enter
    // in that box. An accepted blood pressure does not enable Save either.
    enter(t.txtBloodPressure[0]);
    EXPECT_FALSE(t.cmdSaveVitalSign->isEnabled());
    enter(t.txtPulserate);
    EXPECT_TRUE(t.cmdSaveVitalSign->isEnabled());
}

TEST_F(VitalSignsTest, SaveSendsTheElevenValuesAndReloads)
{
    // A time with seconds is used so that a loss of precision would show in the stored date and in
    // the schedule time derived from it.
    setServerTime(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 30)));
    VitalSignsTab &t = openTab();
    ASSERT_TRUE(t.cmdSaveVitalSign->isEnabled());
    EXPECT_FALSE(t.cmdPrintVitalSigns->isEnabled());
    // An empty list has its header and one blank row, so the count is also 2 after the first
    // reading, which takes the blank row's place.
    EXPECT_EQ(t.mshflexProcessed->rows(), 2);
    // The diastolic value has a leading space, which has to be gone from the stored "120/80".
    fill(t, QStringLiteral("120"), QStringLiteral(" 80"), QStringLiteral("37.5"),
         QStringLiteral("72"), QStringLiteral("18"), QStringLiteral("98"));
    // The third entry is "Every 2 hours". It is stored with the id 3, and it sets the next
    // schedule time: 14:05:30 plus two hours is 16:05:30.
    t.cmbProfile->setCurrentIndex(2);
    validateAs(QStringLiteral("N002"));
    t.cmdSaveVitalSign->click();

    data::Recordset rs = fixture.connection().open(
        QStringLiteral("SELECT IDNum, TransDate, BloodPressure, Temperature, PulseRate, "
                       "RespiratoryRate, UserID, O2Sat, Protocol, ProtocolID, Status, "
                       "ScheduleTime FROM STATION..tbNurseVitalSigns"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), "A001");
    EXPECT_EQ(rs.field(1).toDateTime(), QDateTime(QDate(2024, 3, 9), QTime(14, 5, 30)));
    EXPECT_EQ(rs.field(2).toString(), "120/80");
    EXPECT_EQ(rs.field(3).toString(), "37.5");
    EXPECT_EQ(rs.field(4).toString(), "72");
    EXPECT_EQ(rs.field(5).toString(), "18");
    EXPECT_EQ(rs.field(6).toString(), "N002");
    EXPECT_EQ(rs.field(7).toString(), "98");
    EXPECT_EQ(rs.field(8).toString(), "Every 2 hours");
    EXPECT_EQ(rs.field(9).toString(), "3");
    EXPECT_EQ(rs.field(10).toString(), "DONE");
    EXPECT_EQ(rs.field(11).toDateTime(), QDateTime(QDate(2024, 3, 9), QTime(16, 5, 30)));

    // After a save the oxygen box is emptied with the rest, which Refresh does not do.
    for (QLineEdit *box : {t.txtBloodPressure[0], t.txtBloodPressure[1], t.txtTemperature,
                           t.txtPulserate, t.txtRespiratoryrate, t.txtO2Sat})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    // The chosen profile outlasts the save, so the next reading starts with the same one.
    EXPECT_EQ(t.cmbProfile->currentText(), "Every 2 hours");
    EXPECT_TRUE(t.cmdPrintVitalSigns->isEnabled());
    const widgets::FlexGrid &grid = *t.mshflexProcessed;
    EXPECT_EQ(grid.rows(), 2);
    // The list writes month, day and hour without leading zeros.
    EXPECT_EQ(grid.textMatrix(1, 1), "3/9/2024 2:05:30 PM");
    EXPECT_EQ(grid.textMatrix(1, 2), "120/80");
    // The row was stored under N002; the list shows the name for that code.
    EXPECT_EQ(grid.textMatrix(1, 7), "GARCIA, ROSA");
    EXPECT_EQ(grid.textMatrix(1, 9), "Every 2 hours");
    EXPECT_EQ(grid.textMatrix(1, 12), "3/9/2024 4:05:30 PM");
    EXPECT_EQ(grid.textMatrix(0, 1), "Date / Time");
    EXPECT_EQ(grid.textMatrix(0, 6), "O.S.");
    // The date and time whole, however wide the tab leaves the list.
    EXPECT_GE(widgets::twipsToPixels(grid.colWidth(1)),
              grid.fontMetrics().horizontalAdvance(grid.textMatrix(1, 1)));
    // A width of at most 1 keeps this column out of sight while it stays in the grid, so the
    // column numbers after it still count it.
    EXPECT_LE(grid.colWidth(8), 1);
}

TEST_F(VitalSignsTest, NoProfileSendsEmptyProfileValues)
{
    VitalSignsTab &t = openTab();
    // With no diastolic value the pressure is stored as "110/": the slash stays, which tells a
    // missing second value from a missing first one.
    fill(t, "110", "", "36", "", "", "");
    validateAs(QStringLiteral("N001"));
    t.cmdSaveVitalSign->click();
    // The brackets make empty values visible in the joined text and show which of the columns is
    // empty.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT('[', BloodPressure, '][', Protocol, '][', "
                                   "ProtocolID, ']') FROM STATION..tbNurseVitalSigns"))
                  .toString(),
              "[110/][][]");
}

TEST_F(VitalSignsTest, IncompleteOrUnvalidatedReadingIsNotSaved)
{
    VitalSignsTab &t = openTab();
    // Systolic pressure and temperature are the two values a reading can't do without; each is
    // left out in turn while the rest is filled.
    for (const auto &[systolic, temperature] : {std::pair {"", "37"}, std::pair {"120", ""}}) {
        fill(t, systolic, "80", temperature, "72", "18", "98");
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        t.cmdSaveVitalSign->click();
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.shown().first().text, "Can't save incomplete Vital Signs.");
        EXPECT_EQ(shown.shown().first().title, "Notification");
        EXPECT_EQ(shown.shown().first().style, widgets::vbInformation);
    }
    fill(t, "120", "80", "37", "72", "18", "98");
    // Now the reading is complete and the validation is what fails. The count of 0 below covers
    // this attempt and the two before it, and the typed values stay.
    validateAs(QString());
    t.cmdSaveVitalSign->click();
    EXPECT_EQ(readings(), 0);
    EXPECT_EQ(t.txtTemperature->text(), "37");
}

// A failing save rolls back whole, keeps the typed values and leaves no transaction open: the
// next save commits, and another workstation sees it.
TEST_F(VitalSignsTest, FailedSaveRollsBackAndKeepsTheValues)
{
    VitalSignsTab &t = openTab();
    fill(t, "120", "80", "37", "72", "18", "98");
    // Makes inserts into the readings table fail, so the save gets past its checks and the
    // validation and breaks at the write.
    failInserts(QStringLiteral("STATION"), QStringLiteral("tbNurseVitalSigns"));
    validateAs(QStringLiteral("N001"));
    boxes.answer(widgets::vbOK);
    t.cmdSaveVitalSign->click();
    expectErrorBox(boxes, QStringLiteral("Injected failure for testing."));
    EXPECT_EQ(readings(), 0);
    // A transaction left open here would take in the next save, which could then look stored on
    // this connection without being committed.
    EXPECT_FALSE(fixture.connection().inTransaction());
    EXPECT_EQ(t.txtBloodPressure[0]->text(), "120");
    EXPECT_EQ(t.txtO2Sat->text(), "98");

    healInserts(QStringLiteral("STATION"));
    // The first save used up its validation, so the second needs its own. The boxes are not filled
    // again: the kept values are what gets saved.
    validateAs(QStringLiteral("N001"));
    t.cmdSaveVitalSign->click();
    // Counting on a separate connection shows that the row is committed, not just visible to the
    // connection that wrote it.
    auto second = secondConnection();
    EXPECT_EQ(second->open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns"))
                  .field(0)
                  .toInt(),
              1);
}

TEST_F(VitalSignsTest, PrintShowsTheChartWithTheHeaderValues)
{
    VitalSignsTab &t = openTab();
    // Printing is disabled while the list is empty, so a reading is saved first.
    fill(t, "120", "80", "37", "72", "18", "98");
    validateAs(QStringLiteral("N001"));
    t.cmdSaveVitalSign->click();
    ASSERT_TRUE(t.cmdPrintVitalSigns->isEnabled());
    t.cmdPrintVitalSigns->click();
    ASSERT_EQ(viewers().size(), 1);
    EXPECT_EQ(viewers().first()->windowTitle(), "Vital Signs");
}

TEST_F(VitalSignsTest, RefreshReloadsAndExitAsksToCloseTheWorkspace)
{
    VitalSignsTab &t = openTab();
    t.txtTemperature->setText(QStringLiteral("37"));
    t.txtO2Sat->setText(QStringLiteral("97"));
    t.cmdVitalExit[1]->click();
    EXPECT_TRUE(t.txtTemperature->text().isEmpty());
    // Refresh clears the temperature but keeps the oxygen value, so a test that relies on empty
    // boxes after it has to clear this one itself.
    EXPECT_EQ(t.txtO2Sat->text(), "97");
    // No keeps the workspace open; the question alone is checked.
    boxes.answer(widgets::vbNo);
    t.cmdVitalExit[0]->click();
    EXPECT_EQ(boxes.texts(), QStringList {"Do you want to close the current window?"});
}

} // namespace
