// The delivery record: the load of a new and a stored delivery, the option codes, the doctor
// and staff look-ups, the refusals, the 36 values of the save and the all-or-nothing save.
#include "core/report_runner.h"
#include "core/report_test_support.h"
#include "delivery/frmDelivery.h"
#include "delivery/frmStaff.h"
#include "delivery_fixture.h"
#include "platform/report/report.h"
#include "platform/system/program_files.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/time_picker.h"
#include "support/build_paths.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <optional>

using delivery::frmDelivery;

namespace {

// Drives the real delivery window from scripted dialogs: a test seeds rows, opens the window
// through withDelivery, acts on its controls in the body, and afterwards compares the message
// boxes and the table rows. The helpers share the core::app() globals and the base fixture's
// database, so what one opening saves is there for the next opening in the same test.
class Delivery : public DeliveryTest
{
protected:
    // Opens the delivery window as the patient index does and runs `body` while it is shown;
    // the window is closed with Exit unless the body closed it (a change the body left is
    // dropped: Exit asks, answered Yes; an unchanged record leaves unasked).
    void withDelivery(const QString &idNum, const QString &recordNum,
                      const std::function<void(frmDelivery &)> &body,
                      widgets::ModalScript *modal = nullptr)
    {
        // The record number is not among the arguments of showDelivery; it travels through this
        // global, so it has to be set before the window opens. "0" opens a new delivery, any other
        // number here is that of a stored one.
        core::app().SelectedRecordNum = recordNum;
        // A second script would take over from the caller's: one only.
        std::optional<widgets::ModalScript> own;
        // A caller passes its own script when its body meets further dialogs, such as the
        // validation or a picker: the body then adds those steps to the same script while the
        // window is up.
        if (!modal)
            own.emplace();
        widgets::ModalScript &script = modal ? *modal : *own;
        // Proves that the body ran. Without it a window that did not open would leave the
        // expectations in the body unchecked and the test green.
        bool shown = false;
        script.then([&body, &shown](QDialog *dialog) {
            auto *window = qobject_cast<frmDelivery *>(dialog);
            // The ASSERT returns from this lambda alone, not from the test; `shown` then stays
            // false, so the check after showDelivery fails as well.
            ASSERT_NE(window, nullptr) << "expected the delivery window";
            shown = true;
            body(*window);
            // A body that saved has already closed the window, so Exit is pressed only while it is
            // still up.
            if (window->isVisible()) {
                // This script lives for the leaving alone, so the question Exit asks does not turn
                // up among the texts a test compares in its own script afterwards.
                widgets::MsgBoxScript leaving;
                if (window->holdsChange())
                    leaving.answer(widgets::vbYes);
                window->cmdOption[1]->click();
            }
        });
        // The tests find these values again: the birth date in lblInfo[15], H001 in lblInfo[6], 30
        // in lblInfo[9], R-77 as value 35 and DRP01 as value 36 of the save.
        delivery::showDelivery({idNum, QStringLiteral("03/12/1994"), QStringLiteral("H001"),
                                QStringLiteral("DRP01"), QStringLiteral("R-77"),
                                QStringLiteral("30")});
        EXPECT_TRUE(shown);
    }

    // Inserts a delivery of A001 with fixed times and answers the number it got. `columns` adds to
    // the defaults or replaces them.
    qlonglong storedDelivery(const QVariantMap &columns)
    {
        QVariantMap row {{"IDNum", "A001"},
                         {"RefNum", "R-77"},
                         {"DateofDelivery", QDateTime(QDate(2024, 3, 5), QTime(14, 20, 5))},
                         {"operationstart", QDateTime(QDate(2024, 3, 5), QTime(13, 50))},
                         {"operationend", QDateTime(QDate(2024, 3, 5), QTime(14, 40))}};
        // Inserting one map into another overwrites the keys both hold, so the caller's columns
        // win over the defaults above.
        row.insert(columns);
        fixture.insert(QStringLiteral("STATION..tbDRMasterFile"), row);
        // The row is given no DeliveryNum of its own; it is read back as the highest one, which
        // holds as long as a new row is numbered above those before it.
        return value(QStringLiteral("SELECT MAX(DeliveryNum) FROM STATION..tbDRMasterFile"))
            .toLongLong();
    }

    // A stored normal delivery of one baby girl of 3.1 kg (mode NSD); answers its number.
    qlonglong storedBabyGirl()
    {
        // Two code sets meet here: deliverymode "2" is the code of the window's second option,
        // normal delivery, while DELIVERYMODE 1 in the newborn row is the id of the mode NSD.
        const qlonglong number = storedDelivery({{"deliverymode", "2"}});
        fixture.insert(QStringLiteral("STATION..TBDELIVERYBABYINFO"),
                       {{"IDNUM", "A001"},
                        {"BABYNUMBER", "Baby #1"},
                        {"SEX", "Female"},
                        {"WEIGHT", "3.1"},
                        {"DELIVERYMODE", 1},
                        {"TRANSNUM", number}});
        return number;
    }

    // A click on a newborn cell, which opens its box or list.
    static void clickCell(frmDelivery &w, int row, int col)
    {
        // Mouse events of a scrolling view go to its viewport, while cellRect answers in the
        // grid's own coordinates; the cell's centre is therefore mapped before the click.
        QWidget *cells = w.mshFlexentry->viewport();
        QTest::mouseClick(
            cells, Qt::LeftButton, {},
            cells->mapFrom(w.mshFlexentry, w.mshFlexentry->cellRect(row, col).center()));
    }

    // Collects one column without the heading in row 0. The list has one entry per newborn row, so
    // comparing it also shows that no row is missing or left over.
    static QStringList babyColumn(const frmDelivery &w, int col)
    {
        QStringList texts;
        for (int r = 1; r < w.mshFlexentry->rows(); ++r)
            texts << w.mshFlexentry->textMatrix(r, col);
        return texts;
    }

    // Writes the number, sex and mode straight into the cells, without opening the box or the
    // lists. It adds no row: for a second baby the grid has to be given its rows first.
    static void fillBaby(frmDelivery &w, int row, const QString &name, const QString &sex,
                         const QString &mode)
    {
        w.mshFlexentry->setTextMatrix(row, 1, name);
        w.mshFlexentry->setTextMatrix(row, 2, sex);
        w.mshFlexentry->setTextMatrix(row, 15, mode);
    }
};

// Opens record "0" and checks what the load takes from the admission, what it takes from the call,
// and what it leaves blank until somebody enters it.
TEST_F(Delivery, ANewDeliveryShowsTheMotherAndStartsAtTheServerClock)
{
    core::app().CurrentPatient.HospNum = QStringLiteral("H001");
    withDelivery(QStringLiteral("A001"), QStringLiteral("0"), [](frmDelivery &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Delivery List Entry"));
        const QList<QPair<int, QString>> boxes {{5, "A001"},
                                                {6, "H001"},
                                                {7, "DELA CRUZ, MARIA SANTOS"},
                                                {16, "F"},
                                                {8, "DR-101"},
                                                {9, "30"},
                                                {10, "03/04/2024"},
                                                {11, ""},
                                                {15, "03/12/1994"},
                                                {31, "HARBOR HEALTH"}};
        for (const auto &[index, text] : boxes)
            EXPECT_EQ(w.lblInfo[index]->text(), text) << "lblInfo(" << index << ")";
        // The load also sets this global for the admission it found; the out-patient test below
        // shows a load that leaves it alone.
        EXPECT_EQ(core::app().CurrentPatient.AccountNumber, QStringLiteral("C01"));
        EXPECT_EQ(w.tabDelivery->currentIndex(), 1);
        EXPECT_EQ(w.tabDelivery->tabText(0), QStringLiteral("Delivery Information"));
        EXPECT_EQ(w.tabDelivery->tabText(1), QStringLiteral("Physicians / Witnesses"));
        EXPECT_TRUE(w.txtTrans->text().isEmpty());
        // Only the dates are compared, so the time that passes while the window opens cannot upset
        // the check.
        const QDate today = core::app().ServerDateTime.date();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w.dtpDel[i]->value().date(), today) << "dtpDel(" << i << ")";
        // Nothing is chosen in advance, which is why a save straight after opening is refused
        // until a procedure option is tagged.
        for (QRadioButton *option : w.findChildren<QRadioButton *>())
            EXPECT_FALSE(option->isChecked()) << option->text().toStdString();
        EXPECT_EQ(babyColumn(w, 1), (QStringList {"Baby #1"}));
        // The list offers the active modes alone, yet a newborn row may hold an inactive one: the
        // twins test saves FORCEPS and finds its id stored.
        EXPECT_EQ(w.lstDeliveryModes->count(), 2) << "active modes only";
        EXPECT_EQ(w.lstDeliveryModes->item(0)->text(), QStringLiteral("NSD"));
        EXPECT_TRUE(w.cmdOption[0]->isEnabled());
        EXPECT_TRUE(w.cmdOption[2]->isHidden());
        const QVariantList v = w.deliveryValues();
        // An ASSERT, since the lines below index into the list. Indexes start at 0 and the
        // messages count from 1, so v[5] is value 6.
        ASSERT_EQ(v.size(), 36);
        EXPECT_EQ(v[5].toString(), QString()) << "value 6: no delivery number yet";
        // An invalid QVariant stands for NULL. Its toString() would be empty as well, so isValid()
        // is what tells NULL from an empty text.
        EXPECT_FALSE(v[7].isValid()) << "value 8 is NULL";
    });
}

// Covers two loads that differ from the ordinary admission: an out-patient visit, which can be
// saved, and an IDNum without a record, which opens with a message and Save disabled.
TEST_F(Delivery, AnOutPatientVisitShowsOPDAndAMissingAdmissionKeepsSaveOff)
{
    // A marker value: if the load of an out-patient wrote this global, KEEP would be gone after
    // the window closed.
    core::app().CurrentPatient.AccountNumber = QStringLiteral("KEEP");
    withDelivery(QStringLiteral("B001B"), QStringLiteral("0"), [](frmDelivery &w) {
        EXPECT_EQ(w.lblInfo[8]->text(), QStringLiteral("OPD"));
        EXPECT_EQ(w.lblInfo[10]->text(), QStringLiteral("03/05/2024"));
        EXPECT_TRUE(w.cmdOption[0]->isEnabled());
    });
    EXPECT_EQ(core::app().CurrentPatient.AccountNumber, QStringLiteral("KEEP"));

    widgets::MsgBoxScript boxes;
    // The answer is queued before the window opens, because the message comes from the load itself
    // and not from anything the body does.
    boxes.answer(widgets::vbOK);
    withDelivery(QStringLiteral("A999"), QStringLiteral("0"), [](frmDelivery &w) {
        EXPECT_FALSE(w.cmdOption[0]->isEnabled()) << "nothing to file the delivery under";
        // The age comes from the call and not from the admission, so it is shown even though no
        // record was found.
        EXPECT_EQ(w.lblInfo[9]->text(), QStringLiteral("30"));
        EXPECT_EQ(babyColumn(w, 1), (QStringList {"Baby #1"}));
    });
    // Exactly one box, checked with ASSERT because the next lines read entry 0.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("No records found."));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(boxes.shown()[0].style, widgets::vbInformation);
}

// Runs stored codes through the window both ways: the load has to pick the right option for each
// group, and deliveryValues() has to give the codes back.
TEST_F(Delivery, StoredOptionCodesChooseTheOptionsAndTheSaveSendsThemBack)
{
    struct Case
    {
        const char *site, *mode, *anesth, *fetus, *terms;
        // Indexes of the options expected to be checked, -1 for none, and the number of newborn
        // rows expected.
        int procedureOption, anesthOption, fetusOption, termOption, babies;
        const char *markers;
    };
    // A code is one above its option's index: mode "1" is opt[0], anaesthesia "3" is optAnesth[2].
    // "9" matches no option and an empty code chooses none, hence -1. No newborns are stored here,
    // so the blank rows follow the fetus code: "2" gives two, "3" gives three, "1" and an empty
    // code give one.
    const Case cases[] = {
        {.site = "DEMO",
         .mode = "1",
         .anesth = "3",
         .fetus = "2",
         .terms = "2",
         .procedureOption = 0,
         .anesthOption = 2,
         .fetusOption = 1,
         .termOption = 1,
         .babies = 2,
         .markers = "0"},
        {.site = "DEMO",
         .mode = "2",
         .anesth = "4",
         .fetus = "3",
         .terms = "1",
         .procedureOption = 1,
         .anesthOption = 3,
         .fetusOption = 2,
         .termOption = 0,
         .babies = 3,
         .markers = ""},
        {.site = "QZ",
         .mode = "2",
         .anesth = "5",
         .fetus = "1",
         .terms = "1",
         .procedureOption = 1,
         .anesthOption = 4,
         .fetusOption = 0,
         .termOption = 0,
         .babies = 1,
         .markers = ""},
        {.site = "DEMO",
         .mode = "1",
         .anesth = "9",
         .fetus = "",
         .terms = "",
         .procedureOption = 0,
         .anesthOption = -1,
         .fetusOption = -1,
         .termOption = -1,
         .babies = 1,
         .markers = "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.site) + " mode " + c.mode + " anaesthesia " + c.anesth);
        // The site code has to be set before the window opens, since the captions and the
        // visibility of the anaesthesia options depend on it.
        core::app().HospitalSettings.SiteCode = QString::fromLatin1(c.site);
        const qlonglong number = storedDelivery({{"deliverymode", c.mode},
                                                 {"Anesthesiatype", c.anesth},
                                                 {"Fetus", c.fetus},
                                                 {"aogbs", c.terms}});
        withDelivery(QStringLiteral("A001"), QString::number(number), [&](frmDelivery &w) {
            // Answers the index of the first checked option of a group, or -1 when none is
            // checked.
            auto chosen = [](const auto &group) {
                for (int i = 0; i < int(group.size()); ++i)
                    if (group[i]->isChecked())
                        return i;
                return -1;
            };
            EXPECT_EQ(chosen(w.opt), c.procedureOption);
            EXPECT_EQ(chosen(w.optAnesth), c.anesthOption);
            EXPECT_EQ(chosen(w.optFetus), c.fetusOption);
            EXPECT_EQ(chosen(w.optTerms), c.termOption);
            // Row 0 is the heading, so three babies make four rows, and the last of them has to
            // read "Baby #3".
            EXPECT_EQ(w.mshFlexentry->rows() - 1, c.babies);
            EXPECT_EQ(w.mshFlexentry->textMatrix(c.babies, 1),
                      QStringLiteral("Baby #%1").arg(c.babies));
            const QVariantList v = w.deliveryValues();
            EXPECT_EQ(v[5].toString(), QString::number(number));
            EXPECT_EQ(v[11].toString(), QString::fromLatin1(c.mode));
            // A code without an option does not come back: stored "9" checks nothing and is sent
            // as an empty text. The other codes are returned as they were stored.
            EXPECT_EQ(v[12].toString(),
                      c.anesthOption < 0 ? QString() : QString::fromLatin1(c.anesth));
            EXPECT_EQ(v[13].toString(), QString::fromLatin1(c.fetus));
            EXPECT_EQ(v[14].toString(), QString::fromLatin1(c.terms));
            // Values 16 to 19 and 34 follow the procedure: "0" for a caesarean, empty for a normal
            // delivery.
            for (int i : {15, 16, 17, 18, 33})
                EXPECT_EQ(v[i].toString(), QString::fromLatin1(c.markers)) << "value " << i + 1;
            // This site has its own captions and hides the third and fourth options, but the
            // indexes stay put: code "5" is still optAnesth[4], here captioned General.
            if (QLatin1String(c.site) == QLatin1String("QZ")) {
                EXPECT_EQ(w.optAnesth[0]->text(), QStringLiteral("Local"));
                EXPECT_EQ(w.optAnesth[1]->text(), QStringLiteral("Spinal"));
                EXPECT_EQ(w.optAnesth[4]->text(), QStringLiteral("General"));
                EXPECT_TRUE(w.optAnesth[2]->isHidden());
                EXPECT_TRUE(w.optAnesth[3]->isHidden());
            } else {
                EXPECT_EQ(w.optAnesth[2]->text(), QStringLiteral("EPIDURAL"));
            }
        });
    }
}

// Reopens a record with known and unknown staff codes and checks three things side by side: the
// pickers, the names beside the boxes and the values that a save would send.
TEST_F(Delivery, AStoredRecordShowsItsDatesDoctorsAndNurses)
{
    // D001 has a name to look up and D999 has none, so one record shows both outcomes of the load.
    const qlonglong number = storedDelivery({{"deliverymode", "2"},
                                             {"Remarks", "NO COMPLICATIONS"},
                                             {"preopdiagnosis", "G1P0 PU 39 WKS"},
                                             {"Surgeon1", "D001"},
                                             {"Anesth1", "D999"},
                                             {"CNurse1", "N101"},
                                             {"SNurse2", "N102"}});
    withDelivery(QStringLiteral("A001"), QString::number(number), [&](frmDelivery &w) {
        EXPECT_EQ(w.txtTrans->text(), QString::number(number));
        EXPECT_EQ(w.deliveryNumber(), number);
        EXPECT_EQ(w.dtpDel[0]->value().date(), QDate(2024, 3, 5));
        // One stored date and time is split over two pickers: dtpDel[0] shows the day of
        // DateofDelivery and dtpDel[1] its time, seconds included.
        EXPECT_EQ(w.dtpDel[1]->value().time(), QTime(14, 20, 5));
        EXPECT_EQ(w.dtpOperation[2]->value().time(), QTime(14, 40));
        EXPECT_EQ(w.txtRemarks->toPlainText(), QStringLiteral("NO COMPLICATIONS"));
        EXPECT_EQ(w.txtEntry[0]->toPlainText(), QStringLiteral("G1P0 PU 39 WKS"));
        EXPECT_EQ(w.txtSurgeon[0]->text(), QStringLiteral("D001"));
        // The name labels run against the boxes: lblInfo[29] belongs to txtSurgeon[0] and
        // lblInfo[28] to txtSurgeon[1], and likewise 26 and 25 to the first two txtAnesth boxes.
        // The leading space is part of the text compared.
        EXPECT_EQ(w.lblInfo[29]->text(), QStringLiteral(" VILLANUEVA, CARLOS"));
        EXPECT_EQ(w.txtAnesth[0]->text(), QStringLiteral("D999")) << "kept, saved unchanged";
        EXPECT_TRUE(w.lblInfo[26]->text().isEmpty());
        EXPECT_EQ(w.txtCNurse[0]->text(), QStringLiteral("N101"));
        EXPECT_EQ(w.lblInfo[23]->text(), QStringLiteral("REYES, ANA"));
        EXPECT_EQ(w.lblInfo[20]->text(), QStringLiteral("SANTOS, ELENA"));
        const QVariantList v = w.deliveryValues();
        // The save sends date and time as one text on the 12-hour clock: 14:20:05 becomes 02:20:05
        // PM, and the operation times get their zero seconds.
        EXPECT_EQ(v[4].toString(), QStringLiteral("03/05/2024 02:20:05 PM"));
        EXPECT_EQ(v[8].toString(), QStringLiteral("03/05/2024 01:50:00 PM"));
        EXPECT_EQ(v[9].toString(), QStringLiteral("03/05/2024 02:40:00 PM"));
        // The staff codes sit in runs: surgeons start at v[21], and txtAnesth[0] to txtAnesth[2]
        // are v[24] to v[26]. D999 is sent although no name was found for it.
        EXPECT_EQ(v[21].toString(), QStringLiteral("D001"));
        EXPECT_EQ(v[24].toString(), QStringLiteral("D999"));
        EXPECT_EQ(v[27].toString(), QStringLiteral("N101"));
        EXPECT_EQ(v[30].toString(), QStringLiteral("N102"));
    });
}

// Enter either finds the typed doctor and moves on, or opens the doctors' list when the code is
// unknown.
TEST_F(Delivery, EnterInADoctorBoxLooksTheDoctorUp)
{
    // Created here and handed to withDelivery so that the body can queue a step for the list,
    // which opens on top of the delivery window.
    widgets::ModalScript modal;
    withDelivery(
        QStringLiteral("A001"), QStringLiteral("0"),
        [&modal](frmDelivery &w) {
            w.txtSurgeon[1]->setFocus();
            QTest::keyClicks(w.txtSurgeon[1], QStringLiteral("d002"));
            EXPECT_EQ(w.txtSurgeon[1]->text(), QStringLiteral("D002")) << "typed upper-cased";
            QTest::keyClick(w.txtSurgeon[1], Qt::Key_Return);
            EXPECT_EQ(w.lblInfo[28]->text(), QStringLiteral("MENDOZA, LUCIA"));
            EXPECT_FALSE(w.txtSurgeon[1]->hasFocus()) << "the focus moves on";

            // An unknown code opens the doctors' list; closing it keeps the typed text.
            modal.then([](QDialog *list) { list->reject(); });
            w.txtAnesth[2]->setText(QStringLiteral("ZZZ"));
            w.txtAnesth[2]->setFocus();
            // This key press does not return until the list is closed, so the step that rejects
            // the list had to be queued before it.
            QTest::keyClick(w.txtAnesth[2], Qt::Key_Return);
            EXPECT_EQ(w.txtAnesth[2]->text(), QStringLiteral("ZZZ"));
            EXPECT_EQ(w.deliveryValues()[26].toString(), QStringLiteral("ZZZ"));
        },
        &modal);
}

// A time typed in Time Ended, as a keyboard types it, is read whole when the box is left or at
// the save and stored as shown; one before the start (the picker's minimum on the start's day) is
// refused with the window's order message, never held at the start and saved.
TEST_F(Delivery, ATypedEndTimeIsStoredAsShownAndOneBeforeTheStartRefused)
{
    const QString refusal = QStringLiteral(
        "Date/time operation ended must not be earlier than date/time operation started.");
    enum Road { Tab, ClickSave, SaveKey }; // SaveKey: the save runs with the box still focused
    // "7:30 pm" is 19:30, before the start at 20:00, so it is refused on each road. "11:15 pm"
    // after 21:59:40 is stored as 23:15:00: the 40 seconds the box held before the typing must not
    // survive in it. "1115pm" shows that the colon may be left out.
    const struct
    {
        QTime start;
        const char *typed;
        Road road;
        QTime stored; // invalid: refused
    } cases[] = {
        {QTime(21, 59, 40), "11:15 PM", Tab, QTime(23, 15)},
        {QTime(21, 59, 40), "11:15 pm", ClickSave, QTime(23, 15)},
        {QTime(21, 59, 40), "11:15:00 PM", SaveKey, QTime(23, 15)},
        {QTime(21, 59, 40), "1115pm", Tab, QTime(23, 15)},
        {QTime(20, 0), "11:30 pm", ClickSave, QTime(23, 30)},
        {QTime(20, 0), "7:30 pm", Tab, QTime()},
        {QTime(20, 0), "7:30 pm", ClickSave, QTime()},
        {QTime(20, 0), "7:30 pm", SaveKey, QTime()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " road " << c.road);
        widgets::MsgBoxScript boxes;
        widgets::ModalScript modal;
        // Cases that were stored leave their rows behind, so a refusal is judged by an unchanged
        // count and not by an empty table.
        const int before = fixture.count(QStringLiteral("STATION..tbDRMasterFile"));
        // Filled in the body, because the day comes from the window's pickers, and compared once
        // the window is closed.
        QDateTime ended;
        withDelivery(
            QStringLiteral("A001"), QStringLiteral("0"),
            [&](frmDelivery &w) {
                w.tabDelivery->setCurrentIndex(0);
                const QDate day = w.dtpOperation[1]->value().date();
                // The start goes first, because it sets the earliest end the picker takes. The end
                // is then put on the start itself, so the typed time always differs from the one
                // already held.
                w.dtpOperation[1]->setValue(QDateTime(day, c.start));
                w.dtpOperation[2]->setValue(QDateTime(day, c.start));
                // The option and a complete newborn meet the save's other checks, which leaves the
                // order of the times as the one thing that can be refused.
                w.opt[0]->setChecked(true);
                fillBaby(w, 1, QStringLiteral("Baby #1"), QStringLiteral("Female"),
                         QStringLiteral("NSD"));
                widgets::DatePicker *end = w.dtpOperation[2];
                end->setFocus(Qt::TabFocusReason);
                testsupport::typeOnKeyboard(end, QString::fromLatin1(c.typed));
                EXPECT_EQ(end->text(), QString::fromLatin1(c.typed)) << "shown as typed";
                // The day of the end is held by dtpDel[3] and its time by dtpOperation[2]; the
                // stored column joins the two. For a refused case the result is not used.
                ended = QDateTime(w.dtpDel[3]->value().date(), c.stored);
                // Answers are queued before the keys, as the dialogs block. A stored case meets
                // the validation and then the success box. A refused one meets the order message
                // twice, once by its road and once by the repeated save below, and gets no
                // validation step.
                if (c.stored.isValid()) {
                    answerValidation(modal, QStringLiteral("N101"));
                    boxes.answer(widgets::vbOK);
                } else {
                    boxes.answer(widgets::vbOK).answer(widgets::vbOK);
                }
                // Tab and the click on Save take the focus out of the box, which reads the typed
                // text. The direct call leaves the focus where it is, so there the save has to
                // read the text itself.
                if (c.road == Tab)
                    QTest::keyClick(end, Qt::Key_Tab);
                else if (c.road == ClickSave)
                    QTest::mouseClick(w.cmdOption[0], Qt::LeftButton);
                else
                    w.cmdOption_Click(0);
                if (c.road == Tab && c.stored.isValid()) {
                    // Leaving the box rewrites an accepted time in full, so "1115pm" turns into
                    // "11:15:00 PM".
                    EXPECT_EQ(end->text(), c.stored.toString(QStringLiteral("h:mm:ss AP")));
                    // Tab only left the box; the save still has to be called.
                    w.cmdOption_Click(0);
                }
                // The window has closed after its save, so the checks on a refused entry below do
                // not apply.
                if (c.stored.isValid())
                    return;
                // The refusal puts the user back in the box, even when Tab or the click was about
                // to move the focus elsewhere.
                EXPECT_EQ(w.focusWidget(), end);
                EXPECT_EQ(end->text(), QString::fromLatin1(c.typed)) << "kept for the next keys";
                EXPECT_TRUE(w.isVisible());
                w.cmdOption_Click(0); // refused again
            },
            &modal);
        if (!c.stored.isValid()) {
            // Two identical messages, one per attempt, also show that the save stopped there
            // without a success box.
            EXPECT_EQ(boxes.texts(), (QStringList {refusal, refusal}));
            EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRMasterFile")), before);
            continue;
        }
        EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Data Successfully Saved!")});
        // The newest record comes first, so rows saved by earlier cases are not the ones read.
        EXPECT_EQ(value(QStringLiteral("SELECT operationend FROM STATION..tbDRMasterFile "
                                       "ORDER BY DeliveryNum DESC"))
                      .toDateTime(),
                  ended);
    }
}

// A date typed in Date Ended is read whole as the time is: one before Date Started is refused
// with the order message and stays for the next keys; the next day lets Time Ended take an hour
// earlier than the start, and the save stores both as shown.
TEST_F(Delivery, AnEndDateTypedIsReadWholeAndTheNextDayTakesAnEarlierHour)
{
    const QString refusal = QStringLiteral(
        "Date/time operation ended must not be earlier than date/time operation started.");
    widgets::MsgBoxScript boxes;
    widgets::ModalScript modal;
    QDateTime ended;
    withDelivery(
        QStringLiteral("A001"), QStringLiteral("0"),
        [&](frmDelivery &w) {
            w.tabDelivery->setCurrentIndex(0);
            // The day is taken from the window, which starts at the server's date, so the test
            // does not depend on a fixed calendar day.
            const QDate day = w.dtpOperation[1]->value().date();
            w.dtpOperation[1]->setValue(QDateTime(day, QTime(21, 59, 40)));
            w.dtpOperation[2]->setValue(QDateTime(day, QTime(21, 59, 40)));
            w.opt[0]->setChecked(true);
            fillBaby(w, 1, QStringLiteral("Baby #1"), QStringLiteral("Female"),
                     QStringLiteral("NSD"));
            widgets::DatePicker *date = w.dtpDel[3];
            widgets::DatePicker *time = w.dtpOperation[2];
            // Typed without separators: for a start on 03/05/2024 the keys are 03042024.
            const QString before = day.addDays(-1).toString(QStringLiteral("MMddyyyy"));
            date->setFocus(Qt::TabFocusReason);
            date->selectAll();
            testsupport::typeOnKeyboard(date, before);
            boxes.answer(widgets::vbOK);
            QTest::keyClick(date, Qt::Key_Tab);
            EXPECT_EQ(boxes.texts(), QStringList {refusal});
            EXPECT_EQ(w.focusWidget(), date);
            EXPECT_EQ(date->text(), before) << "kept for the next keys";
            // Text and value part here: the box goes on showing the refused typing while the
            // picker's value stays on the start's day.
            EXPECT_EQ(date->value().date(), day);

            const QString next = day.addDays(1).toString(QStringLiteral("MM/dd/yyyy"));
            testsupport::typeOnKeyboard(date, next); // over the refused typing
            QTest::keyClick(date, Qt::Key_Tab);
            EXPECT_EQ(date->text(), next);
            time->setFocus(Qt::TabFocusReason);
            time->selectAll();
            // 12:30 am is 00:30, earlier on the clock than the start at 21:59:40. It is accepted
            // because the end date is already the next day, so the date has to be entered before
            // the time.
            testsupport::typeOnKeyboard(time, QStringLiteral("12:30 am"));
            QTest::keyClick(time, Qt::Key_Return);
            EXPECT_EQ(time->text(), QStringLiteral("12:30:00 AM"));
            ended = QDateTime(day.addDays(1), QTime(0, 30));
            answerValidation(modal, QStringLiteral("N101"));
            boxes.answer(widgets::vbOK);
            w.cmdOption_Click(0);
        },
        &modal);
    // One refusal and one success: neither the corrected date nor the early hour brought the order
    // message up again.
    EXPECT_EQ(boxes.texts(), (QStringList {refusal, QStringLiteral("Data Successfully Saved!")}));
    EXPECT_EQ(value(QStringLiteral("SELECT operationend FROM STATION..tbDRMasterFile "
                                   "ORDER BY DeliveryNum DESC"))
                  .toDateTime(),
              ended);
}

// A code typed without Enter never keeps the previous person's name beside it: leaving a doctor's
// box shows that code's doctor or no name, leaving a nurse's box no name.
TEST_F(Delivery, ACodeLeftWithoutEnterNeverKeepsThePreviousName)
{
    // Three people with names on display, so that there is an old name to be lost in each box
    // typed over below.
    const qlonglong number = storedDelivery(
        {{"deliverymode", "2"}, {"Surgeon1", "D001"}, {"Anesth2", "D002"}, {"CNurse1", "N101"}});
    withDelivery(QStringLiteral("A001"), QString::number(number), [](frmDelivery &w) {
        // Replaces the text and sends the box a focus-out event directly. That runs what leaving
        // the box runs, without Enter and without depending on which control would take the focus
        // next.
        const auto typeAndLeave = [](QLineEdit *box, const QString &text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
            QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(box, &leaving);
        };
        // ASSERT, here and for the next two labels, because a label that was empty from the start
        // would prove nothing about the old name being cleared.
        ASSERT_EQ(w.lblInfo[29]->text(), QStringLiteral(" VILLANUEVA, CARLOS"));
        typeAndLeave(w.txtSurgeon[0], QStringLiteral("d002"));
        EXPECT_EQ(w.lblInfo[29]->text(), QStringLiteral("MENDOZA, LUCIA"));
        ASSERT_FALSE(w.lblInfo[25]->text().isEmpty());
        // No doctor has this code, so the name goes blank while the code stays and is sent.
        typeAndLeave(w.txtAnesth[1], QStringLiteral("D777"));
        EXPECT_EQ(w.txtAnesth[1]->text(), QStringLiteral("D777")) << "kept, saved as typed";
        EXPECT_TRUE(w.lblInfo[25]->text().isEmpty());
        ASSERT_EQ(w.lblInfo[23]->text(), QStringLiteral("REYES, ANA"));
        // N102 is a known nurse, whose name a load does show. Leaving a nurse's box looks nobody
        // up, though, and just clears the name.
        typeAndLeave(w.txtCNurse[0], QStringLiteral("N102"));
        EXPECT_TRUE(w.lblInfo[23]->text().isEmpty());
        const QVariantList v = w.deliveryValues();
        EXPECT_EQ(v[21].toString(), QStringLiteral("D002"));
        EXPECT_EQ(v[25].toString(), QStringLiteral("D777"));
        EXPECT_EQ(v[27].toString(), QStringLiteral("N102"));
    });
}

// Covers both ways out of the picker: a chosen row fills the code and the name, and leaving
// without a choice empties both.
TEST_F(Delivery, EnterInANurseBoxOpensTheStaffPicker)
{
    widgets::ModalScript modal;
    withDelivery(
        QStringLiteral("A001"), QStringLiteral("0"),
        [&modal](frmDelivery &w) {
            // Queued before Enter is pressed, because the picker blocks that key press until it
            // closes.
            modal.then([](QDialog *dialog) {
                auto *picker = qobject_cast<delivery::frmStaff *>(dialog);
                ASSERT_NE(picker, nullptr);
                // What was typed in the nurse's box is carried over into the picker's search box.
                EXPECT_EQ(picker->Text1->text(), QStringLiteral("RE"));
                EXPECT_EQ(picker->lblHead->text(), QStringLiteral("TEST HOSPITAL"));
                // The banner's italic first letter stands whole, clear of the left edge: the
                // first pixels of the band are its navy alone.
                const QImage band = picker->lblHead->grab().toImage();
                for (int x = 0; x < 3; ++x)
                    for (int y = 0; y < band.height(); ++y)
                        ASSERT_EQ(band.pixelColor(x, y), QColor(0x00, 0x00, 0x80))
                            << "a letter reaches the left edge at " << x << ", " << y;
                // Row 0 is the heading, so row 1 is the first person found; Enter on it makes the
                // choice and closes the picker.
                picker->MSHFlexGrid1->setRow(1);
                QTest::keyClick(picker->MSHFlexGrid1, Qt::Key_Return);
            });
            w.txtCNurse[0]->setText(QStringLiteral("RE"));
            w.txtCNurse[0]->setFocus();
            QTest::keyClick(w.txtCNurse[0], Qt::Key_Return);
            EXPECT_EQ(w.txtCNurse[0]->text(), QStringLiteral("N101"));
            // A picked name is written differently from a loaded one, which reads "REYES, ANA" in
            // the same label.
            EXPECT_EQ(w.lblInfo[23]->text(), QStringLiteral("REYES ,ANA CRUZ"));

            modal.then([](QDialog *dialog) {
                qobject_cast<delivery::frmStaff *>(dialog)->cmdExit->click();
            });
            w.txtSNurse[1]->setText(QStringLiteral("X"));
            // A name is planted, so that the empty label at the end can only come from the picker
            // being left.
            w.lblInfo[20]->setText(QStringLiteral("OLD"));
            w.txtSNurse[1]->setFocus();
            QTest::keyClick(w.txtSNurse[1], Qt::Key_Return);
            // This is unlike a doctor's box, which keeps an unknown code when its list is closed
            // without a choice.
            EXPECT_TRUE(w.txtSNurse[1]->text().isEmpty()) << "no pick empties the box";
            EXPECT_TRUE(w.lblInfo[20]->text().isEmpty());
        },
        &modal);
}

// Three saves in a row are stopped at successive points: no procedure option, a validation without
// a user, and a newborn without a sex.
TEST_F(Delivery, RefusalsKeepTheWindowOpenAndWriteNothing)
{
    widgets::MsgBoxScript boxes;
    widgets::ModalScript modal;
    withDelivery(
        QStringLiteral("A001"), QStringLiteral("0"),
        [&](frmDelivery &w) {
            boxes.answer(widgets::vbOK);
            w.cmdOption[0]->click();
            w.opt[0]->setChecked(true);
            // An empty user stops the save without a message of its own, which is why only two
            // texts are expected below. It also shows that the newborns are checked after the
            // validation, since this click does not yet complain about the sex.
            answerValidation(modal, QString());
            w.cmdOption[0]->click();
            answerValidation(modal, QStringLiteral("N101"));
            boxes.answer(widgets::vbOK);
            w.cmdOption[0]->click(); // "Baby #1" without a sex
            EXPECT_TRUE(w.isVisible());
        },
        &modal);
    EXPECT_EQ(boxes.texts(),
              (QStringList {"Please tag if Cesarian Section or Normal Delivery.",
                            "Please provide sex of baby."}));
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRMasterFile")), 0);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..TBDELIVERYBABYINFO")), 0);
}

// Follows one save from the values the window sends to the rows in the delivery, newborn and log
// tables, and then back into a reopened window.
TEST_F(Delivery, SavingTwinsWritesTheDeliveryAndItsNewbornsAndReopens)
{
    widgets::MsgBoxScript boxes;
    widgets::ModalScript modal;
    QVariantList sent;
    withDelivery(
        QStringLiteral("A001"), QStringLiteral("0"),
        [&](frmDelivery &w) {
            w.opt[0]->setChecked(true);
            w.optFetus[1]->setChecked(true);
            w.optTerms[0]->setChecked(true);
            w.txtRemarks->setPlainText(QStringLiteral("TWINS"));
            // The heading and two babies; a new delivery starts with a single newborn row.
            w.mshFlexentry->setRows(3);
            fillBaby(w, 1, QStringLiteral("Baby #1"), QStringLiteral("Female"),
                     QStringLiteral("CAESAREAN"));
            fillBaby(w, 2, QStringLiteral("Baby #2"), QStringLiteral("Male"),
                     QStringLiteral("FORCEPS"));
            w.mshFlexentry->setTextMatrix(2, 6, QStringLiteral("2.9"));
            answerValidation(modal, QStringLiteral("N101"));
            boxes.answer(widgets::vbOK);
            // Taken before the click, because the save closes the window.
            sent = w.deliveryValues();
            w.cmdOption[0]->click();
            EXPECT_FALSE(w.isVisible()) << "closes after the save";
        },
        &modal);
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Data Successfully Saved!")});
    ASSERT_EQ(sent.size(), 36);
    // Values 1 to 4: hospital number, IDNum, age and room, in the order in which the save sends
    // them.
    const QStringList expectedStart {"H001", "A001", "30", "DR-101"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sent[i].toString(), expectedStart[i]) << "value " << i + 1;
    EXPECT_EQ(sent[11].toString(), QStringLiteral("1"));
    EXPECT_EQ(sent[13].toString(), QStringLiteral("2"));
    EXPECT_EQ(sent[14].toString(), QStringLiteral("1"));
    EXPECT_EQ(sent[19].toString(), QStringLiteral("TWINS"));
    EXPECT_EQ(sent[34].toString(), QStringLiteral("R-77"));
    EXPECT_EQ(sent[35].toString(), QStringLiteral("DRP01"));

    // This test stores one delivery, so the query needs no condition to find it.
    const qlonglong number
        = value(QStringLiteral("SELECT DeliveryNum FROM STATION..tbDRMasterFile")).toLongLong();
    ASSERT_GT(number, 0);
    // Several columns are checked in one text. "00" is Marker1 followed by Marker5, both 0 for a
    // caesarean, and N101 is the user given in the validation.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(HospNum, '|', deliverymode, '|', Fetus, '|', "
                                   "Marker1, Marker5, '|', UserID, '|', ProcedureID) FROM "
                                   "STATION..tbDRMasterFile"))
                  .toString(),
              QStringLiteral("H001|1|2|00|N101|DRP01"));
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..TBDELIVERYBABYINFO"),
                            QStringLiteral("TRANSNUM = ?"), {number}),
              2)
        << "the newborns take the new delivery's number";
    EXPECT_EQ(value(QStringLiteral("SELECT DELIVERYMODE FROM STATION..TBDELIVERYBABYINFO "
                                   "WHERE BABYNUMBER = 'Baby #2'"))
                  .toInt(),
              3)
        << "an inactive mode keeps its id";
    // The log line ends in the new number: for delivery 7 it would read UPDATE BABY INFO:R-77:7.
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbStationLogs"), QStringLiteral("Remarks = ?"),
                            {QStringLiteral("UPDATE BABY INFO:R-77:%1").arg(number)}),
              1);
    EXPECT_EQ(
        fixture.count(QStringLiteral("STATION..tbNurseUserLogs"),
                      QStringLiteral("TransType = 'L' AND IDNum = 'A001' AND UserID = 'N101'")),
        1);

    // Reopening by number shows that the load reads back what the save wrote, including the
    // inactive mode and the weight of the second baby.
    withDelivery(QStringLiteral("A001"), QString::number(number), [&](frmDelivery &w) {
        EXPECT_EQ(w.txtTrans->text(), QString::number(number));
        EXPECT_TRUE(w.opt[0]->isChecked());
        EXPECT_TRUE(w.optFetus[1]->isChecked());
        EXPECT_EQ(babyColumn(w, 1), (QStringList {"Baby #1", "Baby #2"}));
        EXPECT_EQ(babyColumn(w, 15), (QStringList {"CAESAREAN", "FORCEPS"}));
        EXPECT_EQ(w.mshFlexentry->textMatrix(2, 6), QStringLiteral("2.9"));
        EXPECT_EQ(w.txtRemarks->toPlainText(), QStringLiteral("TWINS"));
    });
}

// The row Enter in Remarks starts and nobody types in is no newborn: the save stores the twins
// alone, and the record reopens with them and no blank third baby.
TEST_F(Delivery, AnEmptyNewbornRowStartedByEnterIsNotStored)
{
    const qlonglong number = storedDelivery({{"deliverymode", "1"}});
    for (const char *baby : {"Baby #1", "Baby #2"})
        fixture.insert(QStringLiteral("STATION..TBDELIVERYBABYINFO"),
                       {{"IDNUM", "A001"},
                        {"BABYNUMBER", baby},
                        {"SEX", "Female"},
                        {"DELIVERYMODE", 1},
                        {"TRANSNUM", number}});
    widgets::MsgBoxScript boxes;
    widgets::ModalScript modal;
    withDelivery(
        QStringLiteral("A001"), QString::number(number),
        [&](frmDelivery &w) {
            // Qt reports a focus widget only for the active window, and the loop below sends its
            // keys to that widget.
            QApplication::setActiveWindow(&w);
            w.tabDelivery->setCurrentIndex(0);
            ASSERT_EQ(w.mshFlexentry->rows(), 3);
            // Starts in the last stored row, so that Enter in its Remarks has no next row to go to
            // and begins a new one.
            w.mshFlexentry->setRow(2);
            w.mshFlexentry->setCol(1);
            // Enter from Baby Number through the lists to Remarks, then once more there.
            for (int col = 1; col <= 16; ++col) {
                // Asked for anew at each step, since Enter moves the focus between the grid's text
                // box and its lists.
                QWidget *keys = QApplication::focusWidget();
                ASSERT_NE(keys, nullptr) << "column " << col;
                QTest::keyClick(keys, Qt::Key_Return);
            }
            // Confirms that the blank row really exists before the save; otherwise the count of
            // two afterwards would prove nothing.
            ASSERT_EQ(w.mshFlexentry->rows(), 4) << "row 3 started";
            EXPECT_EQ(w.mshFlexentry->row(), 3);
            answerValidation(modal, QStringLiteral("N101"));
            boxes.answer(widgets::vbOK);
            w.cmdOption[0]->click();
            EXPECT_FALSE(w.isVisible()) << "closes after the save";
        },
        &modal);
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Data Successfully Saved!")});
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..TBDELIVERYBABYINFO")), 2);
    // The count alone could hide a blank row that took a twin's place, so rows without a number, a
    // sex or a mode are looked for as well.
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..TBDELIVERYBABYINFO"),
                            QStringLiteral("COALESCE(BABYNUMBER, '') = '' OR COALESCE(SEX, '') = "
                                           "'' OR DELIVERYMODE = 0")),
              0);
    withDelivery(QStringLiteral("A001"), QString::number(number), [&](frmDelivery &w) {
        EXPECT_EQ(babyColumn(w, 1), (QStringList {"Baby #1", "Baby #2"}));
    });
}

// What the newborn grid's open box or list shows is what the save stores: a weight or a baby's
// number typed over without Enter, or a sex highlighted in the open list, saved by a click on
// Save or by the button alone (as an access key presses it), never the cell's older value.
TEST_F(Delivery, TheSaveStoresWhatTheNewbornGridsOpenBoxOrListShows)
{
    // One editor of the grid, the way a value gets into it, the way Save is pressed, and the
    // column where the value must arrive.
    struct Case
    {
        const char *name;
        int col;
        std::function<void(frmDelivery &)> type;
        bool click; // Save clicked with the mouse, else the button's own click
        const char *column;
        const char *stored;
    };
    // The stored baby is a girl, so the open sex list starts on Female and one Up moves the
    // highlight to Male. The typed values replace the old cell, 3.1 becoming 3.4 and not 3.13.4.
    const Case cases[] = {
        {"a weight typed over", 6,
         [](frmDelivery &w) { QTest::keyClicks(w.txtEntryBaby, QStringLiteral("3.4")); }, true,
         "WEIGHT", "3.4"},
        {"a weight typed over, saved by the button", 6,
         [](frmDelivery &w) { QTest::keyClicks(w.txtEntryBaby, QStringLiteral("3.4")); }, false,
         "WEIGHT", "3.4"},
        {"a baby's number typed over", 1,
         [](frmDelivery &w) { QTest::keyClicks(w.txtEntryBaby, QStringLiteral("Baby A")); }, true,
         "BABYNUMBER", "Baby A"},
        {"a sex highlighted", 2, [](frmDelivery &w) { QTest::keyClick(w.lstSex, Qt::Key_Up); },
         true, "SEX", "Male"},
        {"a sex highlighted, saved by the button", 2,
         [](frmDelivery &w) { QTest::keyClick(w.lstSex, Qt::Key_Up); }, false, "SEX", "Male"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, because the save before it has changed its own baby.
        const qlonglong number = storedBabyGirl();
        widgets::MsgBoxScript boxes;
        widgets::ModalScript modal;
        withDelivery(
            QStringLiteral("A001"), QString::number(number),
            [&](frmDelivery &w) {
                QApplication::setActiveWindow(&w);
                w.tabDelivery->setCurrentIndex(0);
                clickCell(w, 1, c.col);
                c.type(w);
                answerValidation(modal, QStringLiteral("N101"));
                boxes.answer(widgets::vbOK);
                // A mouse click on Save takes the focus from the editor, which gives it a chance
                // to write its cell. The button's own click leaves the focus in the editor, so the
                // save has to fetch the value itself.
                if (c.click)
                    QTest::mouseClick(w.cmdOption[0], Qt::LeftButton);
                else
                    w.cmdOption[0]->click();
                EXPECT_FALSE(w.isVisible()) << "closes after the save";
            },
            &modal);
        EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Data Successfully Saved!")});
        // A column name cannot be a bound parameter, so it is put into the text; the record number
        // is bound.
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM STATION..TBDELIVERYBABYINFO WHERE "
                                       "TRANSNUM = ?")
                            .arg(QLatin1String(c.column)),
                        {number})
                      .toString(),
                  QString::fromLatin1(c.stored));
        // A changed baby's number must replace the row: "Baby A" next to a remaining "Baby #1"
        // would count as two.
        EXPECT_EQ(fixture.count(QStringLiteral("STATION..TBDELIVERYBABYINFO"),
                                QStringLiteral("TRANSNUM = ?"), {number}),
                  1);
    }
}

// A value typed or highlighted over a newborn cell and not entered is an unsaved entry: Exit,
// Escape and the close box ask, and No keeps the window with it. An editor left as its cell
// shows it is no change.
TEST_F(Delivery, LeavingWithANewbornValueNotEnteredAsks)
{
    enum Way { Exit, EscapeKey, CloseBox };
    struct Case
    {
        const char *name;
        int col;
        Way way;
        bool typed; // else the editor is left as it opened
    };
    const Case cases[] = {
        {"a weight typed, Exit", 6, Exit, true},
        {"a weight typed, Escape", 6, EscapeKey, true},
        {"a weight typed, the close box", 6, CloseBox, true},
        {"a sex highlighted, Exit", 2, Exit, true},
        {"a sex highlighted, the close box", 2, CloseBox, true},
        {"a weight's box opened, Exit", 6, Exit, false},
    };
    // One record serves all the cases, since none of them saves: after a No the helper leaves with
    // Yes and drops the entry.
    const qlonglong number = storedBabyGirl();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        withDelivery(QStringLiteral("A001"), QString::number(number), [&](frmDelivery &w) {
            QApplication::setActiveWindow(&w);
            w.tabDelivery->setCurrentIndex(0);
            clickCell(w, 1, c.col);
            // The cast gives both branches one pointer type, which the conditional operator needs.
            QWidget *editor = c.col == 2 ? static_cast<QWidget *>(w.lstSex) : w.txtEntryBaby;
            if (c.typed && c.col == 2)
                QTest::keyClick(editor, Qt::Key_Up);
            else if (c.typed)
                QTest::keyClicks(editor, QStringLiteral("3.4"));
            // Created after the typing and given an answer only where a question is due, so that
            // its list of boxes shows whether leaving asked at all.
            widgets::MsgBoxScript leaving;
            if (c.typed)
                leaving.answer(widgets::vbNo);
            if (c.way == Exit)
                w.cmdOption[1]->click();
            else if (c.way == EscapeKey)
                QTest::keyClick(editor, Qt::Key_Escape);
            else
                w.close();
            if (!c.typed) {
                EXPECT_TRUE(leaving.shown().isEmpty());
                EXPECT_FALSE(w.isVisible());
                return;
            }
            // The editor's text or highlight has not reached the cell yet, so the question shows
            // that leaving looks at the open editor too.
            EXPECT_EQ(
                leaving.texts(),
                QStringList {QStringLiteral("You have unsaved entry.  Do you wish to exit?")});
            EXPECT_TRUE(w.isVisible()) << "No keeps the window";
            if (c.col == 2) {
                // No must also leave the editor as it was: the highlight has not gone back to
                // Female, nor the weight to 3.1.
                EXPECT_EQ(w.lstSex->currentItem()->text(), QStringLiteral("Male"));
            } else {
                EXPECT_EQ(w.txtEntryBaby->text(), QStringLiteral("3.4"));
            }
        });
    }
}

// Breaks the save at its first statement and again after three have run, and expects the stored
// record unchanged both times.
TEST_F(Delivery, AFailedSaveLeavesNoPartOfItAndTheWindowOpen)
{
    const qlonglong number = storedDelivery({{"deliverymode", "2"}, {"Remarks", "BEFORE"}});
    fixture.insert(QStringLiteral("STATION..TBDELIVERYBABYINFO"),
                   {{"IDNUM", "A001"},
                    {"BABYNUMBER", "Baby #1"},
                    {"SEX", "Male"},
                    {"DELIVERYMODE", 1},
                    {"TRANSNUM", number}});
    // 1 the delivery statement, 2 the newborn delete, 3 the station log, 4 the first newborn.
    for (int failing : {1, 4}) {
        SCOPED_TRACE(failing);
        widgets::MsgBoxScript boxes;
        widgets::ModalScript modal;
        withDelivery(
            QStringLiteral("A001"), QString::number(number),
            [&](frmDelivery &w) {
                // Both the delivery and its newborn are changed, so that a save written in part
                // would show in one of the two tables.
                w.txtRemarks->setPlainText(QStringLiteral("AFTER"));
                fillBaby(w, 1, QStringLiteral("Baby #1"), QStringLiteral("Female"),
                         QStringLiteral("NSD"));
                answerValidation(modal, QStringLiteral("N101"));
                boxes.answer(widgets::vbOK);
                // Set right before the click, so that the statements of the load are not counted.
                fixture.connection().failStatement(failing);
                w.cmdOption[0]->click();
                EXPECT_TRUE(w.isVisible());
            },
            &modal);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Notification"));
        // The text of the failure is left open; what matters is that success is not reported.
        EXPECT_NE(boxes.texts()[0], QStringLiteral("Data Successfully Saved!"));
        // With statement 4 failing, the delivery update, the newborn delete and the station log
        // had already run, so the old remark and the old sex are here only because the whole save
        // was rolled back.
        EXPECT_EQ(value(QStringLiteral("SELECT Remarks FROM STATION..tbDRMasterFile")).toString(),
                  QStringLiteral("BEFORE"));
        EXPECT_EQ(value(QStringLiteral("SELECT SEX FROM STATION..TBDELIVERYBABYINFO")).toString(),
                  QStringLiteral("Male"));
        EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbNurseUserLogs")), 0);
    }
}

// Checks that two readers outside the window find a saved caesarean: the posted procedures of the
// patient index and the printed delivery list.
TEST_F(Delivery, ASavedCaesareanShowsInItsDailyReportAndThePatientIndex)
{
    // The posted item and its description carry DRP01 and R-77, the procedure and reference with
    // which withDelivery opens the window, so the saved delivery can be matched to them.
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                   {{"OtherSectionID", "DR"},
                    {"OtherRevenueID", "DRP01"},
                    {"Description", "CAESAREAN SECTION"},
                    {"SectionID", "PRC"}});
    fixture.insert(QStringLiteral("BILLING..tbBillDailyBill"),
                   {{"IDNum", "A001"},
                    {"RefNum", "R-77"},
                    {"RevenueID", "DR"},
                    {"ItemID", "DRP01"},
                    {"TransDate", QDateTime(QDate(2024, 3, 5), QTime(15, 0))}});
    widgets::MsgBoxScript boxes;
    widgets::ModalScript modal;
    withDelivery(
        QStringLiteral("A001"), QStringLiteral("0"),
        [&](frmDelivery &w) {
            w.opt[0]->setChecked(true);
            // The report below is asked for this one day, while a new delivery would otherwise
            // carry the server's date.
            w.dtpDel[0]->setValue(QDate(2024, 3, 5));
            // Without a baby's number the row is no newborn, so the save does not ask for a sex as
            // it does for "Baby #1".
            w.mshFlexentry->setTextMatrix(1, 1, QString());
            answerValidation(modal, QStringLiteral("N101"));
            boxes.answer(widgets::vbOK);
            w.cmdOption[0]->click();
        },
        &modal);
    const QString number
        = value(QStringLiteral("SELECT DeliveryNum FROM STATION..tbDRMasterFile")).toString();
    const data::Recordset posted = fixture.connection().call(
        QStringLiteral("Station..sp_Get_Patient_PostedProcedure"), {QStringLiteral("H001"), "DR"});
    // ASSERT, because the field of an empty result cannot be compared.
    ASSERT_FALSE(posted.eof());
    EXPECT_EQ(posted.field(6).toString(), number) << "the index's record number";

    // The report file is looked up under the program folder, so the folder points at the source
    // tree while the report runs.
    sys::setProgramFolder(testsupport::sourceDir());
    core::OpenReport(QStringLiteral("Delivery_List.RPT"),
                     {QStringLiteral("03/05/2024"), QStringLiteral("03/05/2024")});
    const QString pdf = fixture.folder() + QStringLiteral("/caesarean.pdf");
    core::app().CurrentReport->renderPdf(pdf);
    // The report is judged by the text taken out of its PDF, so its layout is not checked here.
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("DELA CRUZ"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CAESAREAN SECTION"))) << text.toStdString();
    // The program folder is a global setting and is put back for later tests. The checks since it
    // was set are all EXPECTs, so a failed one does not skip this line.
    sys::setProgramFolder(QString());
}

} // namespace
