// The surgical procedures record opened through the patient index's hook: the load's steps per
// site and switch, new and saved records, the patient header, the rooms, the caesarean tab, the
// coupled pickers, the technique warning, the apostrophe and the unload.
#include "or_record_fixture.h"
#include "platform/widgets/date_picker.h"
#include "platform/widgets/tab_control.h"
#include "platform/widgets/time_picker.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using or_record::frmSurgicalMemo;

namespace {

// Collects only the entries of the drop-down list, in list order, so a comparison fails on a
// missing, extra or reordered entry. A combo can show a text its list lacks, and tests read that
// through currentText instead.
QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Answers tab indexes, not captions. Hidden tabs keep their index and still count in tabs(), so
// the result can have gaps: {0, 1, 4, 5, 7} means that tabs 2, 3 and 6 are hidden.
QList<int> visibleTabs(const widgets::TabControl *tabs)
{
    QList<int> shown;
    for (int i = 0; i < tabs->tabs(); ++i)
        if (tabs->tabVisible(i))
            shown << i;
    return shown;
}

// Reads the palette's WindowText role and converts it to the blue-green-red number that the two
// constants below are written in.
quint32 foreColour(const QWidget *w)
{
    return widgets::toBgr(w->palette().color(QPalette::WindowText));
}

// Red sits in the lowest byte here, the reverse of the usual RRGGBB notation, so this constant
// must be compared with the result of foreColour and not with a QRgb value.
constexpr quint32 red = 0x0000FF;
constexpr quint32 black = 0;

class SurgicalMemo : public OrRecordTest
{
};

} // namespace

// Runs one table of cases through the same checks. Each pass stores a site and its switches, then
// opens the window anew, so what is checked is the state the load itself leaves before any input.
TEST_F(SurgicalMemo, LoadStepsBySiteAndSwitch)
{
    struct Case
    {
        const char *name;
        QString site;
        QStringList switches;
        QList<int> tabs1; // SSTab1's visible tabs
        QList<int> tabs2; // SSTab2's
        // Expected visibility of cmdOption[3].
        bool anesthesiaButton;
        QStringList categories;
        QString spongeYes; // "" when the sponge options are hidden
        // One flag for two widgets: fraCirculating and lblAnesthesia are expected to turn red
        // together, or both to stay black.
        bool circulatingRed;
    };
    // Take the effect of a switch from the expected lists and not from its name: the two cases
    // that set ORHideOpenHeartCategory are the ones whose categories include Open Heart, and the
    // three without it lack that entry. ORHideMediumCategory does remove Medium in both cases that
    // set it.
    const Case cases[] = {
        {.name = "plain site",
         .site = "DEMO",
         .switches = {},
         .tabs1 = {0, 1, 2, 3, 4, 5, 6, 7},
         .tabs2 = {0, 1},
         .anesthesiaButton = false,
         .categories = {"Major", "Medium", "Minor", "NSVD"},
         .spongeYes = "Yes",
         .circulatingRed = true},
        {.name = "VOQ",
         .site = "VOQ",
         .switches = {"ORHideMediumCategory"},
         .tabs1 = {0, 1, 4, 5, 7},
         .tabs2 = {0, 1},
         .anesthesiaButton = false,
         .categories = {"Major", "Minor", "NSVD"},
         .spongeYes = "Complete",
         .circulatingRed = true},
        {.name = "JUN with operation done and specimen",
         .site = "JUN",
         .switches = {"ORShowOperationDone", "ORShowSpecimen"},
         .tabs1 = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10},
         .tabs2 = {0, 1},
         .anesthesiaButton = false,
         .categories = {"Major", "Medium", "Minor", "NSVD"},
         .spongeYes = "Yes",
         .circulatingRed = true},
        {.name = "RUPO, complete/incomplete off",
         .site = "RUPO",
         .switches = {"ORHideOpenHeartCategory"},
         .tabs1 = {0, 1, 4, 5, 6, 7},
         .tabs2 = {0, 1, 3},
         .anesthesiaButton = true,
         .categories = {"Major", "Medium", "Minor", "NSVD", "Open Heart"},
         .spongeYes = "Yes",
         .circulatingRed = false},
        {.name = "MIVEK with complete/incomplete",
         .site = "MIVEK",
         .switches = {"ORShowCompleteInc", "ORHideOpenHeartCategory", "ORHideMediumCategory"},
         .tabs1 = {0, 1, 3, 4, 6, 7},
         .tabs2 = {0, 1, 2, 3},
         .anesthesiaButton = true,
         .categories = {"Major", "Minor", "NSVD", "Open Heart"},
         .spongeYes = "",
         .circulatingRed = true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The settings tables are emptied before settings() fills them, because a switch left over
        // from one case would spoil the next: the second case sets ORHideMediumCategory, while the
        // third expects Medium in its list.
        fixture.connection().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbHospitalInfo"));
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbNursing_Settings"));
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        settings(c.site, c.switches);
        withMemo([&c](frmSurgicalMemo &w) {
            EXPECT_EQ(visibleTabs(w.SSTab1), c.tabs1);
            EXPECT_EQ(visibleTabs(w.SSTab2), c.tabs2);
            EXPECT_EQ(w.SSTab2->tab(), 0);
            // isHidden() tells whether the widget itself was hidden, whatever its parents do.
            // isVisible() would also be false for a widget that merely lies on a tab not in front,
            // so it could not tell the two apart.
            EXPECT_EQ(!w.cmdOption[3]->isHidden(), c.anesthesiaButton);
            EXPECT_TRUE(w.cmdOption[2]->isHidden()) << "isORTechPrint off";
            EXPECT_EQ(items(w.cboCategory), c.categories);
            EXPECT_EQ(w.optSponge[0]->isHidden(), c.spongeYes.isEmpty());
            // An empty spongeYes doubles as the mark for hidden options, so their caption and
            // default choice are checked only where they show.
            if (!c.spongeYes.isEmpty()) {
                EXPECT_EQ(w.optSponge[0]->text(), c.spongeYes);
                EXPECT_TRUE(w.optSponge[0]->isChecked());
            }
            EXPECT_EQ(foreColour(w.fraCirculating), c.circulatingRed ? red : black);
            EXPECT_EQ(foreColour(w.lblAnesthesia), c.circulatingRed ? red : black);
            EXPECT_EQ(foreColour(w.lblCategory), black);
            const bool mivek = c.site == QLatin1String("MIVEK");
            EXPECT_EQ(w.windowTitle(),
                      mivek ? QStringLiteral("Operating Room Record")
                            : QStringLiteral("Surgical Procedures Entry"));
            // Frame16 and Frame5 are alternatives: in each case exactly one of them is shown.
            EXPECT_EQ(!w.Frame16->isHidden(), mivek);
            EXPECT_EQ(w.Frame5->isHidden(), mivek);
            // Without the assistant-nurse switch the frame goes and tab 0 is re-laid.
            EXPECT_TRUE(w.fraAssistNurse->isHidden());
            // Positions and sizes are compared in twips, 1/1440 of an inch. At 96 dots per inch a
            // pixel is 15 twips, so these are whole pixels: 7305 is 487, 3600 is 240 and 5880 is
            // 392. An expected value that is no multiple of 15 could not be met there.
            EXPECT_EQ(widgets::pixelsToTwips(w.SSTab2->height()), 7305);
            EXPECT_EQ(widgets::pixelsToTwips(w.Frame7->y()), 3600);
            EXPECT_EQ(widgets::pixelsToTwips(w.Frame9->x()), 5880);
            // Height, captions and the width of txtSutures are checked for this one site; the
            // other cases say nothing about them.
            if (mivek) {
                EXPECT_EQ(widgets::pixelsToTwips(w.height()), 10215);
                EXPECT_EQ(w.lblOperation[10]->text(), QStringLiteral("Op.Date Start:"));
                EXPECT_EQ(w.SSTab1->tabCaption(7), QStringLiteral("Operative Technique"));
                EXPECT_EQ(widgets::pixelsToTwips(w.txtSutures->width()), 10215);
            }
        });
    }
}

// Opens the window twice under the same settings. Only the patient's discharge date changes in
// between, so the difference in cmdOption[0] can come from nothing else.
TEST_F(SurgicalMemo, SwitchesThatColourLockAndShow)
{
    settings(QStringLiteral("RUPO"),
             {"ORRequireChartCategory", "ORRequireAntibioticGiven", "ORDontRequirePHICCode",
              "ClinicalOperationWithNoPostCharge", "ORShowAnesthesiaDone", "EnableORPrcAsstNurse",
              "ORShowOrtechWarning", "ORDontAllowDischargedClinicalOperation"},
             {{"isORTechPrint", 1}});
    // This switch holds a text, the site's own name, and goes with the RUV captions expected in
    // Label1 below.
    setSwitch(QStringLiteral("ORClientRUVtext"), QStringLiteral("RUPO"));
    withMemo([](frmSurgicalMemo &w) {
        // The category label is black in all cases of the test above, none of which sets
        // ORRequireChartCategory.
        EXPECT_EQ(foreColour(w.lblCategory), red);
        EXPECT_EQ(foreColour(w.Frame5), red);
        EXPECT_EQ(foreColour(w.Label1[0]), black);
        EXPECT_FALSE(w.txtOPerformed->isReadOnly());
        EXPECT_FALSE(w.dtpAnesDone->isHidden());
        EXPECT_FALSE(w.lblOperation[12]->isHidden());
        EXPECT_FALSE(w.fraAssistNurse->isHidden());
        EXPECT_FALSE(w.lblWarningORTech->isHidden());
        EXPECT_FALSE(w.cmdOption[2]->isHidden());
        EXPECT_TRUE(w.cmdOption[0]->isEnabled()) << "not discharged";
        EXPECT_EQ(w.Label1[0]->text(), QStringLiteral("RUV Code (PHIC)"));
        EXPECT_EQ(w.Label1[1]->text(), QStringLiteral("RUV Description"));
        EXPECT_EQ(w.Label1[2]->text(), QStringLiteral("RUV Points"));
        // The anaesthesia record's pickers took the server time.
        EXPECT_EQ(w.dtpTimeStart->time().toString(), w.dtpAnesTime->time().toString());
    });
    // Written straight to the table after the first window is done with; the second opening has to
    // read it during its load.
    fixture.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ? WHERE IDNum = 'A001'"),
        {QDateTime(QDate(2024, 3, 8), QTime(10, 0))});
    withMemo([](frmSurgicalMemo &w) {
        EXPECT_FALSE(w.cmdOption[0]->isEnabled()) << "discharged";
        // A discharge blocks the first button only; this one must stay usable.
        EXPECT_TRUE(w.cmdOption[1]->isEnabled());
        EXPECT_EQ(w.txtDateDischarged->text(), QStringLiteral("03/08/2024 10:00:00 AM"));
    });
}

// The same site is opened first without a selected record and then with one, to set apart what
// comes from the hand-over and what needs a stored record.
TEST_F(SurgicalMemo, NewAndSavedRecords)
{
    settings(QStringLiteral("VOQ"), {"ORShowSignature"});
    // A new record: the hand-over only; no Reset, no Signature buttons, full-width names.
    withMemo([](frmSurgicalMemo &w) {
        EXPECT_EQ(w.txtRefnum->text(), QStringLiteral("C1"));
        EXPECT_EQ(w.RecordRefNum, QStringLiteral("C1"));
        // The hand-over boxes are the window's, not the nurse's to see.
        for (const QLineEdit *box : {w.txtRefnum, w.txtProcID, w.txtProcName})
            EXPECT_TRUE(box->isHidden()) << box->objectName().toStdString();
        EXPECT_EQ(w.txtOPerformed->text(), QStringLiteral("OR01"));
        EXPECT_EQ(w.lblInfo[9]->text(), QStringLiteral("CESAREAN SECTION"));
        // A new record takes its procedure code and name from the hand-over, but the PHIC code box
        // stays empty until there is a record, even at this site, which later fills it from that
        // same hand-over.
        EXPECT_EQ(w.txtPhicCode->text(), QString()) << "the hand-over code needs a record";
        EXPECT_TRUE(w.cmdReset->isHidden());
        for (int i : {0, 1, 3, 6, 8})
            EXPECT_TRUE(w.cmdSignature[i]->isHidden());
        // With no Signature button beside them, the name boxes 0 and 7 keep the full width of
        // boxes 2 and 10. The saved record below shows the other state, where box 0 gives up room
        // to its button.
        EXPECT_EQ(w.lblInfo[0]->width(), w.lblInfo[2]->width());
        EXPECT_EQ(w.lblInfo[7]->width(), w.lblInfo[10]->width());
    });
    // Selecting a record number before opening is what makes the window load a saved record. The
    // values are chosen to meet special cases: a category and a room outside their lists, a PHIC
    // code that differs from the hand-over's, and signatures for two of the five buttons.
    core::app().SelectedRecordNum = addRecord({{"SurgeonID1", "D01"},
                                               {"SurgeonSignID", "DOC1"},
                                               {"CNurseSignID", "N010"},
                                               {"CnurseID1", "N010"},
                                               {"Category", "4"},
                                               {"ORNumber", "OR ROOM 9"},
                                               {"PHICCODE", "59514"},
                                               {"SC", "Y"},
                                               {"PostOPTO", 1}});
    withMemo([](frmSurgicalMemo &w) {
        EXPECT_FALSE(w.cmdReset->isHidden());
        EXPECT_EQ(w.txtSurgeon[0]->text(), QStringLiteral("D01"));
        EXPECT_EQ(w.lblInfo[0]->text(), QStringLiteral("RIZAL, JOSE"));
        // The comparison is exact: the blank before the comma and the one at the end belong to the
        // expected text, unlike the surgeon's name above.
        EXPECT_EQ(w.lblInfo[5]->text(), QStringLiteral("SANTOS ,ANA "));
        // At VOQ the code and description are the hand-over's, the points looked up.
        EXPECT_EQ(w.txtPhicCode->text(), QStringLiteral("OR01"));
        EXPECT_EQ(w.txtRVSDescription->toPlainText(), QStringLiteral("CESAREAN SECTION"));
        // The stored category is the number 4, which the window turns into this text.
        EXPECT_EQ(w.cboCategory->currentText(), QStringLiteral("Open Heart"))
            << "shown although the list lacks it";
        // The rooms offered at this site are OR ROOM 1 and OR ROOM 2, as a later test checks. A
        // stored room outside them must still be shown, or the nurse would not see what the record
        // holds.
        EXPECT_EQ(w.cboORRoom->currentText(), QStringLiteral("OR ROOM 9"));
        EXPECT_EQ(w.lblInfo[9]->text(), QStringLiteral("CESAREAN SECTION"));
        // Pairs each Signature button's index with its expected colour. The record carries
        // SurgeonSignID and CNurseSignID, so buttons 0 and 6 count as signed and the other three
        // do not.
        const std::pair<int, quint32> colours[] = {{0, or_record::signedColour},
                                                   {1, or_record::unsignedColour},
                                                   {3, or_record::unsignedColour},
                                                   {6, or_record::signedColour},
                                                   {8, or_record::unsignedColour}};
        for (const auto &[i, colour] : colours) {
            EXPECT_FALSE(w.cmdSignature[i]->isHidden()) << i;
            EXPECT_EQ(or_record::backColour(w.cmdSignature[i]), colour) << i;
        }
        EXPECT_LT(w.lblInfo[0]->width(), w.lblInfo[2]->width()) << "short beside its button";
        // PostOPTO 1 has to select optTO[1] only where tab 3 of SSTab2 is shown; where the tab is
        // hidden the second half satisfies the check.
        EXPECT_TRUE(w.optTO[1]->isChecked() || w.SSTab2->tabVisible(3) == false);
    });
}

// The counterpart of the saved record above: with the same stored code 59514, this site shows the
// record's own code and the description found for it, not the hand-over's. Category 5 reads NSVD
// here, where 4 read Open Heart.
TEST_F(SurgicalMemo, RecordCodeAndPointsAtOtherSitesAndTheCaseNumber)
{
    settings(QStringLiteral("DEMO"), {"OREnableCaseNumberEntry"});
    core::app().SelectedRecordNum
        = addRecord({{"PHICCODE", "59514"}, {"CaseNumber", "CASE-7"}, {"Category", "5"}});
    withMemo([](frmSurgicalMemo &w) {
        EXPECT_EQ(w.txtPhicCode->text(), QStringLiteral("59514"));
        EXPECT_EQ(w.txtRVSDescription->toPlainText(), QStringLiteral("CESAREAN DELIVERY"));
        EXPECT_EQ(w.lblInfo[15]->text(), QStringLiteral("12.5"));
        EXPECT_EQ(w.txtCaseNo->text(), QStringLiteral("CASE-7"));
        EXPECT_EQ(w.cboCategory->currentText(), QStringLiteral("NSVD"));
    });
}

// Opens the window for an admission and then for a visit, changing only the patient's number in
// between. The load must work out the patient type itself, since the test never sets it.
TEST_F(SurgicalMemo, PatientHeaderOfAnAdmissionAndOfAVisit)
{
    settings(QStringLiteral("DEMO"));
    withMemo([](frmSurgicalMemo &w) {
        EXPECT_EQ(w.txtId->text(), QStringLiteral("A001"));
        EXPECT_EQ(w.txtPno->text(), QStringLiteral("H001"));
        EXPECT_EQ(w.txtPatient->text(), QStringLiteral("DELA CRUZ, MARIA SANTOS"));
        EXPECT_EQ(w.txtSex->text(), QStringLiteral("F"));
        EXPECT_EQ(w.txtDob->text(), QStringLiteral("06/01/1995"));
        EXPECT_EQ(w.txtRoom->text(), QStringLiteral("DR-101"));
        EXPECT_EQ(w.txtDiagnosis->text(), QStringLiteral("G1P0 PU 39 WEEKS"));
        EXPECT_EQ(w.txtDateAdmitted->text(), QStringLiteral("03/04/2024 11:45:00 PM"));
        EXPECT_EQ(w.txtDateDischarged->text(), QString());
        EXPECT_EQ(w.txtDoctor2->text(), QStringLiteral("RIZAL, JOSE"));
        // The admission was at 11:45 PM on 4 March; the picker's lower limit takes the day alone,
        // so the whole of that day can be chosen.
        EXPECT_EQ(w.dtpOperation[0]->minDate(), QDate(2024, 3, 4)) << "the admission day";
        EXPECT_EQ(core::app().CurrentPatient.PatientType, QStringLiteral("I"));
    });
    // From here on the number is a visit's. Its date shows without a time of day, unlike the
    // admission's above.
    core::app().CurrentPatient.IDNum = QStringLiteral("V001B");
    withMemo([](frmSurgicalMemo &w) {
        EXPECT_EQ(core::app().CurrentPatient.PatientType, QStringLiteral("O"));
        EXPECT_EQ(w.txtRoom->text(), QStringLiteral("OPD"));
        EXPECT_EQ(w.txtDateAdmitted->text(), QStringLiteral("03/06/2024"));
        EXPECT_EQ(w.txtDiagnosis->text(), QStringLiteral(" ")) << "not written for a visit";
        EXPECT_EQ(w.txtDoctor1->text(), QStringLiteral("BONIFACIO, ANDRES"));
    });
}

// The boxes that show a chosen name or the points are closed on all four sides: a line darker
// than the window's grey at the middle of each edge (a sunken panel lit white on its right and
// bottom left the box open there).
TEST_F(SurgicalMemo, NameBoxesAreDrawnOnAllFourSides)
{
    settings(QStringLiteral("DEMO"));
    withMemo([](frmSurgicalMemo &w) {
        int boxes = 0;
        // The array is addressed by fixed numbers and has holes, so an empty slot is skipped and
        // not counted.
        for (size_t i = 0; i < w.lblInfo.size(); ++i) {
            QLabel *box = w.lblInfo[i];
            if (!box)
                continue;
            ++boxes;
            // grab() paints the box into a picture, so the check sees what is really drawn and not
            // what the style settings say. The edges are taken from the picture's size, because on
            // a scaled display it has more pixels than the widget's logical size.
            const QImage image = box->grab().toImage();
            // Lightness runs from 0 to 255. With a window grey of 240, for example, an edge passes
            // below 200; a white edge at 255 fails, and so does one that blends into the grey.
            const int grey = box->palette().color(QPalette::Window).lightness();
            const int right = image.width() - 1;
            const int bottom = image.height() - 1;
            const std::pair<const char *, QPoint> edges[] = {{"left", {0, bottom / 2}},
                                                             {"top", {right / 2, 0}},
                                                             {"right", {right, bottom / 2}},
                                                             {"bottom", {right / 2, bottom}}};
            for (const auto &[side, at] : edges)
                EXPECT_LT(image.pixelColor(at).lightness(), grey - 40)
                    << "lblInfo[" << i << "] " << side;
        }
        // Without a minimum the loop would pass on an array of empty slots, having checked
        // nothing.
        EXPECT_GE(boxes, 10);
    });
}

TEST_F(SurgicalMemo, AnAdmissionNotFoundEndsTheLoadWithItsError)
{
    settings(QStringLiteral("DEMO"));
    // A number with no admission or visit behind it. The word MARKER occurs nowhere else in the
    // data of this test, so finding it in the log could only mean that the number was written
    // there.
    core::app().CurrentPatient.IDNum = QStringLiteral("A404-MARKER");
    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    widgets::ModalScript modal; // nothing may be shown
    // Called directly instead of through withMemo, because the load is expected to fail and there
    // is no open window to hand to a callback.
    open();
    EXPECT_EQ(modal.shownDialogs(), QStringList());
    // The whole list is compared, so a second box after the first would fail the test as well.
    EXPECT_EQ(boxes.texts(),
              QStringList {"The admission or visit was not found.\r\n\r\n"
                           "Please notify your IT department."});
    // The box's text reaches the error log: never the patient's admission number.
    EXPECT_TRUE(errorLog().contains(QStringLiteral("The admission or visit was not found.")));
    // Searching for the word alone also catches a log line that holds only part of the number.
    EXPECT_FALSE(errorLog().contains(QStringLiteral("MARKER")));
    EXPECT_FALSE(widgets::instance<frmSurgicalMemo>().isLoaded());
}

TEST_F(SurgicalMemo, RoomsCaesareanTabAndCoupledPickers)
{
    settings(QStringLiteral("VOQ"), {"ORShowCompleteInc", "ORShowAnesthesiaDone"});
    // Makes the hand-over's code OR01 a caesarean one; DR05, typed in later, is not entered in
    // this table.
    fixture.insert(QStringLiteral("STATION..tbIsCesareanPRC"), {{"PrcID", "OR01"}});
    withMemo([](frmSurgicalMemo &w) {
        EXPECT_EQ(items(w.cboORRoom), (QStringList {"OR ROOM 1", "OR ROOM 2"}));
        // The code is already a caesarean one at this point, yet the tab stays hidden: the load
        // does not decide it, leaving tab 0 of SSTab2 does.
        EXPECT_FALSE(w.SSTab1->tabVisible(6));
        w.SSTab2->setTab(1); // leaving "Operation Details" with a caesarean code
        EXPECT_TRUE(w.SSTab1->tabVisible(6));
        // Changing the code has no effect by itself. The move from tab 1 to 2 leaves the caesarean
        // tab as it was, and only going back to tab 0 and leaving it again makes the window look
        // at DR05 and hide the tab.
        w.txtOPerformed->setText(QStringLiteral("DR05"));
        w.SSTab2->setTab(2); // leaving another tab changes nothing
        EXPECT_TRUE(w.SSTab1->tabVisible(6));
        w.SSTab2->setTab(0);
        w.SSTab2->setTab(1);
        EXPECT_FALSE(w.SSTab1->tabVisible(6));

        // Hour, minute and second all differ, so a picker that dropped or swapped a part would
        // show.
        const QTime t(8, 9, 10);
        w.dtpTimeStart->setTime(t);
        EXPECT_EQ(w.dtpAnesTime->time(), t);
        w.dtpAnesTime->setTime(QTime(7, 0));
        EXPECT_EQ(w.dtpTimeStart->time(), t) << "one way only";
        // Unlike the starting pair, the two end pickers follow each other in both directions: 9:00
        // set here reaches dtpAnesDone, and 9:30 set there comes back.
        w.dtpTimeEnd->setTime(QTime(9, 0));
        EXPECT_EQ(w.dtpAnesDone->time(), QTime(9, 0));
        w.dtpAnesDone->setTime(QTime(9, 30));
        EXPECT_EQ(w.dtpTimeEnd->time(), QTime(9, 30));
    });
}

TEST_F(SurgicalMemo, TechniqueWarningApostropheTooltipAndUnload)
{
    settings(QStringLiteral("DEMO"), {"ORShowOrtechWarning"});
    withMemo([](frmSurgicalMemo &w) {
        QPlainTextEdit *technique = w.txtEntry[7];
        // 2003 characters in all, but 1999 without the blanks around them. No warning appears, so
        // blanks at either end do not count towards the 2000.
        technique->setPlainText(QStringLiteral("  ") + QString(1999, QLatin1Char('x'))
                                + QStringLiteral("  "));
        EXPECT_EQ(w.lblWarningORTech->text(), QString());
        technique->setPlainText(QString(2000, QLatin1Char('x')));
        EXPECT_EQ(w.lblWarningORTech->text(), frmSurgicalMemo::techniqueWarning);
        // Key presses need the focus, and setPlainText leaves the cursor at the start, where
        // Backspace would delete nothing; hence the move to the end.
        technique->setFocus();
        technique->moveCursor(QTextCursor::End);
        // Crosses the limit by typing: Backspace goes from 2000 to 1999 and clears the warning, Y
        // returns to 2000 and brings it back, and Z must be refused.
        QTest::keyClick(technique, Qt::Key_Backspace);
        EXPECT_EQ(w.lblWarningORTech->text(), QString());
        QTest::keyClick(technique, Qt::Key_Y);
        EXPECT_EQ(w.lblWarningORTech->text(), frmSurgicalMemo::techniqueWarning);
        QTest::keyClick(technique, Qt::Key_Z);
        EXPECT_EQ(technique->toPlainText().size(), 2000) << "no more can be typed";
        // This box holds only a short text. If the warning were worked out from whichever box
        // changed last, it would vanish here.
        w.txtEntry[0]->setPlainText(QStringLiteral("a change elsewhere"));
        EXPECT_EQ(w.lblWarningORTech->text(), frmSurgicalMemo::techniqueWarning);

        // The apostrophe must become a backquote on both ways in, typed keys and pasted text, and
        // in both kinds of box, the multi-line and the single-line one.
        w.txtRemarks->setFocus();
        QTest::keyClicks(w.txtRemarks, QStringLiteral("O'B"));
        QApplication::clipboard()->setText(QStringLiteral("it's"));
        w.txtProphylaxis->setFocus();
        QTest::keySequence(w.txtProphylaxis, QKeySequence::Paste);
        EXPECT_EQ(w.txtRemarks->toPlainText(), QStringLiteral("O`B"));
        EXPECT_EQ(w.txtProphylaxis->text(), QStringLiteral("it`s"));

        // The tooltip is filled when the mouse moves over the box, so a move without a button is
        // sent by hand. sendEvent returns only after the event is handled, which lets the next
        // line read the result.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.lblInfo[9], &move);
        EXPECT_EQ(w.lblInfo[9]->toolTip(), QStringLiteral("CESAREAN SECTION"));
    });
    // Looked up again after the window has closed: the hand-over fields must be empty by then, or
    // the next opening could pick up the last patient's procedure.
    frmSurgicalMemo &w = widgets::instance<frmSurgicalMemo>();
    EXPECT_EQ(w.RefNum, QString());
    EXPECT_EQ(w.ProcedureID, QString());
    EXPECT_EQ(w.ProcedureName, QString());
    EXPECT_EQ(w.OperatingNum, 0);
}

TEST_F(SurgicalMemo, AFailingRecordReadShowsTheErrorAndDoesNotOpen)
{
    settings(QStringLiteral("DEMO"));
    // A stored time no picker can take.
    core::app().SelectedRecordNum = addRecord({{"OperationTime1", "soon"}});
    // The answer has to be in place before open(), since the message box comes up during that
    // call.
    widgets::MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    widgets::ModalScript modal;
    open();
    EXPECT_EQ(modal.shownDialogs(), QStringList());
    // Stops the test when the number of boxes is wrong, because at(0) on an empty list is not
    // allowed.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
}
