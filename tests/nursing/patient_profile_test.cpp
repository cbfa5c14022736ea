/*
 * Drives the patient-profile tab through its widgets and checks the result in the database, in the
 * message boxes and in what the tab shows afterwards. A typical test opens the tab on admission
 * A001 or outpatient visit 0007B, clicks cmdUpdate to enable saving, edits the boxes, calls save()
 * and reads the stored columns back joined into one string. Answers to dialogs and message boxes
 * are queued before the click or tick that raises them, because that call does not return until
 * they are answered. Rows the tab should show are inserted before openTab, since opening runs the
 * loader.
 */
#include "nursing_fixture.h"
#include "platform/widgets/tab_control.h"
#include "support/label_lines.h"
#include "support/waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using nursing::PatientProfileTab;
using workspace::TabPatientProfile;

namespace {

class PatientProfileTest : public NursingTest
{
protected:
    PatientProfileTab &openTab(const QString &idNum = QStringLiteral("A001"))
    {
        // Selecting the tab inside openOn runs its loader, so the returned reference is to a tab
        // already filled from the stored rows.
        return tab<PatientProfileTab>(openOn(TabPatientProfile, idNum));
    }

    // Saves with `user` validated and the success message answered.
    void save(PatientProfileTab &t, const QString &user = QStringLiteral("N001"))
    {
        // One save needs two queued answers: the validation dialog, which sets the user, and the
        // message box that follows. A test whose save fails or is refused queues its own answers
        // instead.
        validateAs(user);
        boxes.answer(widgets::vbOK);
        t.cmdSaveprofile->click();
    }

    QString row(const QString &sql, const data::Params &params = {})
    {
        // A null column turns into empty text, while a query without rows gives "<no row>", so a
        // comparison can tell an empty value from a missing row.
        return value(sql, params).toString();
    }
};

TEST_F(PatientProfileTest, TicksFillSlotsInBoxOrder)
{
    PatientProfileTab &t = openTab();
    t.cmdUpdate->click();
    // Boxes are ticked out of order on purpose. Box 7 stores M1 and box 0 stores F1, and the save
    // must fill the slots by box position, giving F1 then M1, not by the order of ticking.
    t.chkAllergy[7]->setChecked(true); // Penicillin first
    t.chkAllergy[0]->setChecked(true); // then Fish (tuna)
    for (int i : {2, 0, 1})
        t.chkPSH[std::size_t(i)]->setChecked(true);
    // The codes in these groups are the box index plus one: boxes 17 and 3 are saved as 18 and 4,
    // lowest first, and box 7 of the FH group as 8. Slots left over read back as empty text.
    t.chkPH[17]->setChecked(true);
    t.chkPH[3]->setChecked(true);
    t.chkFH[7]->setChecked(true);
    save(t);
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT(AllergyID1, '|', AllergyID2, '|', AllergyID3, "
                                 "'|', AllergyID4, '|', AllergyID5) FROM "
                                 "PATIENT_DATA..tbMasterAllergies WHERE Hospnum = 'H001'")),
              "F1|M1|||");
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT(PH1, '|', PH2, '|', PH3, '|', PH4, '/', FH1, '|', "
                                 "FH2, '/', PSH1, '|', PSH2, '|', PSH3) FROM "
                                 "STATION..tbNurseProfile WHERE Hospnum = 'H001' AND IDNum = "
                                 "'A001'")),
              "4|18||/8|/1|2|3");
}

TEST_F(PatientProfileTest, GroupsRefuseATickOverTheirLimit)
{
    PatientProfileTab &t = openTab();
    struct Case
    {
        // Points at the first box of a group, so groups held in arrays of different lengths can
        // share one table. The loop reads up to index limit, so each group needs at least limit +
        // 1 boxes.
        QCheckBox *const *boxes;
        int limit;
        QString message;
    };
    const Case cases[] = {
        {t.chkAllergy.data(), 5, QStringLiteral("You may only choose five(5) allergies.")},
        {t.chkPH.data(), 4, QStringLiteral("You may only choose four(4) items.")},
        {t.chkFH.data(), 4, QStringLiteral("You may only choose four(4) items.")},
    };
    for (const Case &c : cases) {
        // A new script for each group starts with nothing shown, so the later comparison covers
        // this group's single refusal.
        widgets::MsgBoxScript shown;
        // Filling the group exactly to its limit must raise no message. For allergies these are
        // boxes 0 to 4, and box 5 is the sixth tick that gets refused.
        for (int i = 0; i < c.limit; ++i)
            c.boxes[i]->setChecked(true);
        EXPECT_TRUE(shown.shown().isEmpty());
        // The answer is queued first because the message appears inside the setChecked call below.
        shown.answer(widgets::vbOK);
        c.boxes[c.limit]->setChecked(true);
        ASSERT_EQ(shown.texts(), QStringList {c.message});
        EXPECT_EQ(shown.shown().first().title, "Notification");
        EXPECT_EQ(shown.shown().first().style, widgets::vbInformation);
        // The refused tick is taken back by the tab itself, and the ticks made earlier must
        // survive it.
        EXPECT_FALSE(c.boxes[c.limit]->isChecked());
        for (int i = 0; i < c.limit; ++i)
            EXPECT_TRUE(c.boxes[i]->isChecked());
    }
}

TEST_F(PatientProfileTest, EditUnlocksByAdmissionKindAndSite)
{
    struct Case
    {
        const char *idNum;
        const char *site;
        bool admissionBoxes;
    };
    // Only the first case, an admission at the DEMO site, unlocks the admission boxes. The second
    // changes just the kind of visit and the third just the site, so each condition is tested
    // alone.
    for (const Case &c : {Case {"A001", "DEMO", true}, Case {"0007B", "DEMO", false},
                          Case {"A001", "ZELOR", false}}) {
        // The site is set before the tab is opened, so that opening and editing both run under it.
        settings({{"clientname", c.site}}, {}, {});
        PatientProfileTab &t = openTab(QString::fromLatin1(c.idNum));
        EXPECT_TRUE(w().txtADMDiagnosis->isReadOnly());
        EXPECT_FALSE(t.cmdSaveprofile->isEnabled());
        // Before cmdUpdate the examination texts already accept typing; what is locked is the save
        // button and the workspace's own admission boxes.
        EXPECT_FALSE(t.txtSkin->isReadOnly());
        t.cmdUpdate->click();
        EXPECT_TRUE(t.cmdSaveprofile->isEnabled());
        EXPECT_EQ(!w().txtADMDiagnosis->isReadOnly(), c.admissionBoxes) << c.idNum << c.site;
        EXPECT_EQ(!w().txtChiefComplaints->isReadOnly(), c.admissionBoxes);
        // These two stay read-only in all three cases, even where the diagnosis and the complaints
        // unlock.
        EXPECT_TRUE(w().txtImpression->isReadOnly());
        EXPECT_TRUE(w().txtMannerOfAdmission->isReadOnly());
        // The workspace is a shared instance, so it is unloaded to keep one case's lock state out
        // of the next.
        w().unload();
    }
}

TEST_F(PatientProfileTest, SaveWritesTheValuesTheLogRowAndReadsThemBack)
{
    // A time with seconds, different from the fixture's 10:00, makes it visible that TransDate
    // comes from the server clock at full precision.
    setServerTime(QDateTime(QDate(2024, 3, 9), QTime(11, 20, 5)));
    PatientProfileTab &t = openTab();
    t.cmdUpdate->click();
    t.chkAllergy[10]->setChecked(true);
    t.txtAllergyOthers->setPlainText(QStringLiteral("Latex"));
    t.txtFMOthers->setPlainText(QStringLiteral("Asthma (mother)"));
    // The outer spaces are deliberate: the nurse profile keeps this text as typed, while the
    // patient history stores it trimmed. The trailing space in txtOtherPE checks the same for the
    // examination text.
    t.txtBriefHistory->setPlainText(QStringLiteral("  G1P0, labour since morning  "));
    t.txtSkin->setPlainText(QStringLiteral("Warm"));
    t.txtNeurological->setPlainText(QStringLiteral("Alert"));
    t.txtOtherPE->setPlainText(QStringLiteral("Fundic height 33 cm "));
    w().txtADMDiagnosis->setText(QStringLiteral(" G1P0 PU 39 WEEKS "));
    w().txtChiefComplaints->setText(QStringLiteral("LABOR PAINS"));
    save(t, QStringLiteral("N002"));

    EXPECT_EQ(boxes.texts(), QStringList {"Patient Profile Successfully Updated!"});
    // The save must have closed its transaction by the time the click returns, and the tab must be
    // locked again.
    EXPECT_FALSE(fixture.connection().inTransaction());
    EXPECT_FALSE(t.cmdSaveprofile->isEnabled());
    EXPECT_TRUE(t.txtSkin->isReadOnly());
    EXPECT_TRUE(w().txtADMDiagnosis->isReadOnly());
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT(AllergyID1, '|', Others) FROM "
                                 "PATIENT_DATA..tbMasterAllergies")),
              "O1|Latex");
    // The untrimmed copy, with UserID taken from the validation and not from whoever is signed in.
    // Others holds txtFMOthers here, whereas the Others column of the allergy table holds
    // txtAllergyOthers.
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT(BriefHistory, '|', PEskin, '|', PEneurological, "
                                 "'|', PEOthers, '|', Others, '|', UserID, '|', TransDate) FROM "
                                 "STATION..tbNurseProfile")),
              "  G1P0, labour since morning  |Warm|Alert|Fundic height 33 cm |Asthma "
              "(mother)|N002|2024-03-09 11:20:05");
    // The same two texts in the history row, now without their outer spaces, as is the diagnosis
    // typed in the workspace header.
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT(ADMDiagnosis, '|', ChiefComplaint, '|', "
                                 "BriefHistory, '|', PhysicalExamination) FROM "
                                 "PATIENT_DATA..tbPatientHistory WHERE IDNum = 'A001'")),
              "G1P0 PU 39 WEEKS|LABOR PAINS|G1P0, labour since morning|Fundic height 33 cm");
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT(TransType, '|', UserID, '|', IDNum, '|', "
                                 "HospNum, '|', PatientName) FROM STATION..tbNurseUserLogs")),
              "D|N002|A001|H001|DELA CRUZ, MARIA SANTOS");
    // The header was loaded again from the saved history.
    EXPECT_EQ(w().txtADMDiagnosis->text(), "G1P0 PU 39 WEEKS");

    // Reloading shows which copy wins: the brief history comes back without its spaces, so it was
    // read from the history row and not from the nurse profile, while the skin text comes from the
    // nurse profile.
    t.cmdProfileRefresh->click();
    EXPECT_TRUE(t.chkAllergy[10]->isChecked());
    EXPECT_EQ(t.txtAllergyOthers->toPlainText(), "Latex");
    EXPECT_EQ(t.txtBriefHistory->toPlainText(), "G1P0, labour since morning")
        << "an admission shows the history's brief history";
    EXPECT_EQ(t.txtOtherPE->toPlainText(), "Fundic height 33 cm");
    EXPECT_EQ(t.txtSkin->toPlainText(), "Warm");
}

TEST_F(PatientProfileTest, OutpatientSaveSendsOnlyTheTwoProcedures)
{
    // An outpatient visit without a history row shows the brief history of its nurse profile,
    // unlike an admission.
    fixture.insert(QStringLiteral("STATION..tbNurseProfile"),
                   {{"Hospnum", "H007"}, {"IDNum", "0007B"}, {"BriefHistory", "Walk-in"}});
    PatientProfileTab &t = openTab(QStringLiteral("0007B"));
    EXPECT_EQ(t.txtBriefHistory->toPlainText(), "Walk-in");
    t.cmdUpdate->click();
    t.txtOtherPE->setPlainText(QStringLiteral("Normal"));
    save(t);
    // The query has no condition and reads the first row, so it relies on the save having updated
    // the seeded row. The count below checks that no history row was created for the visit.
    EXPECT_EQ(row(QStringLiteral("SELECT PEOthers FROM STATION..tbNurseProfile")), "Normal");
    EXPECT_EQ(fixture.count(QStringLiteral("PATIENT_DATA..tbPatientHistory"),
                            QStringLiteral("IDNum = '0007B'")),
              0);
}

TEST_F(PatientProfileTest, HistoryRowReplacesTheNurseProfileTextsEvenWhenEmpty)
{
    // Both texts are stored here yet must not show, because the history's empty texts take their
    // place. The ticks still come from this row: PH1 of 3 ticks box 2, and FH2 of 9 has no box.
    fixture.insert(QStringLiteral("STATION..tbNurseProfile"),
                   {{"Hospnum", "H001"},
                    {"IDNum", "A001"},
                    {"BriefHistory", "Nurse brief"},
                    {"PEOthers", "Nurse PE"},
                    {"PH1", "3"},
                    {"FH2", "9"}});
    PatientProfileTab &t = openTab();
    EXPECT_TRUE(t.txtBriefHistory->toPlainText().isEmpty());
    EXPECT_TRUE(t.txtOtherPE->toPlainText().isEmpty());
    EXPECT_TRUE(t.chkPH[2]->isChecked());
    for (QCheckBox *box : t.chkFH)
        EXPECT_FALSE(box->isChecked()) << "a code without a box ticks nothing";
}

// An allergy code without a box is shown, counts towards the five, and is written back.
TEST_F(PatientProfileTest, UnknownAllergyCodeIsKept)
{
    // M1 belongs to box 7, while X9 matches no box and is shown in the read-only txtAllergyKept.
    fixture.insert(QStringLiteral("PATIENT_DATA..tbMasterAllergies"),
                   {{"Hospnum", "H001"}, {"AllergyID1", "M1"}, {"AllergyID2", "X9"}});
    PatientProfileTab &t = openTab();
    EXPECT_TRUE(t.chkAllergy[7]->isChecked());
    EXPECT_EQ(t.txtAllergyKept->text(), "X9");
    EXPECT_TRUE(t.txtAllergyKept->isReadOnly());
    // Two stored codes and three new ticks make five, so the next tick is refused although only
    // four boxes are ticked.
    for (int i : {0, 1, 2})
        t.chkAllergy[std::size_t(i)]->setChecked(true);
    boxes.answer(widgets::vbOK);
    t.chkAllergy[3]->setChecked(true);
    EXPECT_EQ(boxes.texts(), QStringList {"You may only choose five(5) allergies."});
    EXPECT_FALSE(t.chkAllergy[3]->isChecked());
    t.cmdUpdate->click();
    save(t);
    // Ticked codes are written in box order and the kept code after them, which moves M1 from slot
    // 1 to 4 and X9 from slot 2 to 5.
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT(AllergyID1, '|', AllergyID2, '|', AllergyID3, "
                                 "'|', AllergyID4, '|', AllergyID5) FROM "
                                 "PATIENT_DATA..tbMasterAllergies")),
              "F1|F2|F3|M1|X9");
}

// The allergy row belongs to the patient: whoever saves it last is the one it names.
TEST_F(PatientProfileTest, TheAllergyRowNamesWhoSavedItLast)
{
    setServerTime(QDateTime(QDate(2024, 3, 9), QTime(11, 20, 5)));
    // The row starts with another user and an older date, so the check fails if the save changes
    // the codes but leaves either of those as it was.
    fixture.insert(QStringLiteral("PATIENT_DATA..tbMasterAllergies"),
                   {{"Hospnum", "H001"},
                    {"AllergyID1", "F1"},
                    {"UserID", "N009"},
                    {"TransDate", QDateTime(QDate(2023, 1, 2), QTime(8, 0))}});
    PatientProfileTab &t = openTab();
    t.cmdUpdate->click();
    t.chkAllergy[1]->setChecked(true);
    save(t, QStringLiteral("N002"));
    EXPECT_EQ(row(QStringLiteral("SELECT CONCAT(AllergyID2, '|', UserID, '|', TransDate) FROM "
                                 "PATIENT_DATA..tbMasterAllergies WHERE Hospnum = 'H001'")),
              "F2|N002|2024-03-09 11:20:05");
}

TEST_F(PatientProfileTest, NothingStoredShowsAnEmptyProfile)
{
    PatientProfileTab &t = openTab(QStringLiteral("0007B"));
    for (QCheckBox *box : t.chkAllergy)
        EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(t.txtBriefHistory->toPlainText().isEmpty());
    EXPECT_EQ(w().tabPatientProfile->tab(), 0);
    EXPECT_EQ(w().tabPatientProfile->tabCaption(0), "Admitting Information");
    EXPECT_EQ(w().tabPatientProfile->tabCaption(1), "Physical Examination");
}

TEST_F(PatientProfileTest, RefusedValidationAnsweredNoSavesNothing)
{
    PatientProfileTab &t = openTab();
    t.cmdUpdate->click();
    // Two rounds are queued. After the first refusal the question is answered Yes, which opens the
    // validation again; after the second it is answered No, which ends the attempt. The same
    // question is therefore expected twice.
    validateAs(QString());
    boxes.answer(widgets::vbYes);
    validateAs(QString());
    boxes.answer(widgets::vbNo);
    t.cmdSaveprofile->click();
    EXPECT_EQ(boxes.texts(),
              QStringList(2,
                          QStringLiteral("Unable to continue this transaction! \nAre you sure "
                                         "you want to update the Patient Profile?")));
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbNurseProfile")), 0);
    // Answering No leaves the tab in edit mode, so the user can still save.
    EXPECT_TRUE(t.cmdSaveprofile->isEnabled());
}

// A failing save keeps nothing of it (the allergy row written first goes too), shows its box,
// and leaves no transaction: the next save commits for another workstation to see.
TEST_F(PatientProfileTest, FailedSaveRollsBackWhole)
{
    PatientProfileTab &t = openTab();
    t.cmdUpdate->click();
    t.chkAllergy[1]->setChecked(true);
    t.txtSkin->setPlainText(QStringLiteral("Pale"));
    // The trigger hits the nurse profile, which is written after the allergy row, so the save
    // fails with one write already done that has to be undone.
    failInserts(QStringLiteral("STATION"), QStringLiteral("tbNurseProfile"));
    validateAs(QStringLiteral("N001"));
    boxes.answer(widgets::vbOK);
    t.cmdSaveprofile->click();
    // An ASSERT, because the lines below read the first box and an empty list has none.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().text,
              "Error While Saving Patient Profile  Injected failure for testing.");
    EXPECT_EQ(boxes.shown().first().style, widgets::vbOKOnly);
    EXPECT_EQ(fixture.count(QStringLiteral("PATIENT_DATA..tbMasterAllergies")), 0);
    EXPECT_FALSE(fixture.connection().inTransaction());
    // Only the database is rolled back: what was typed and ticked stays on screen, which lets the
    // second save below store the same values.
    EXPECT_EQ(t.txtSkin->toPlainText(), "Pale");
    EXPECT_TRUE(t.chkAllergy[1]->isChecked());

    healInserts(QStringLiteral("STATION"));
    t.cmdUpdate->click();
    save(t);
    // Read through a separate connection, which sees committed data only. The tab's own connection
    // would also show a change still waiting in an open transaction.
    auto second = secondConnection();
    EXPECT_EQ(second->open(QStringLiteral("SELECT PEskin FROM STATION..tbNurseProfile"))
                  .field(0)
                  .toString(),
              "Pale");
}

TEST_F(PatientProfileTest, EnterInLymphNodesMovesOn)
{
    PatientProfileTab &t = openTab();
    // The examination page is brought to the front first, since Qt gives keyboard focus only to a
    // visible widget.
    w().tabPatientProfile->setTab(1);
    t.txtLympNodes->setFocus();
    enter(t.txtLympNodes);
    // Enter must leave no line break in this box and must move the focus elsewhere. The skin box
    // below is the contrast: there the same key inserts a new line.
    EXPECT_TRUE(t.txtLympNodes->toPlainText().isEmpty());
    EXPECT_NE(w().focusWidget(), t.txtLympNodes);
    enter(t.txtSkin);
    EXPECT_EQ(t.txtSkin->toPlainText(), "\n");
}

TEST_F(PatientProfileTest, ViewSummaryFailureShowsTheErrorBox)
{
    PatientProfileTab &t = openTab();
    // Taking the connection away makes the summary fail. It is put back right after the click,
    // before the check, so that nothing later in the test or its tear-down meets a null pointer.
    core::app().SqlConnection = nullptr;
    boxes.answer(widgets::vbOK);
    t.cmdViewSummary->click();
    core::app().SqlConnection = &fixture.connection();
    expectErrorBox(boxes);
}

} // namespace

namespace {

// The design breaks two captions of the examination page after their hyphen: on one line they
// read as misspelt words.
TEST_F(PatientProfileTest, HyphenatedExaminationCaptionsTakeTwoLines)
{
    PatientProfileTab &t = openTab();
    QWidget *page = t.txtAbdomen->parentWidget();
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is two parents
    // above the page.
    auto *inner = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
    ASSERT_NE(inner, nullptr);
    inner->setCurrentWidget(page);
    // The page has to be current and its pending events handled before the labels have the layout
    // that shownLines measures.
    testsupport::settle();
    const struct
    {
        const char *caption;
        QStringList lines;
    } cases[] = {{"Abdo- men", {"Abdo-", "men"}}, {"Extre- meties", {"Extre-", "meties"}}};
    for (const auto &c : cases) {
        const QLabel *caption = nullptr;
        // Line breaks are turned into spaces before comparing, so "Abdo-", break, "men" is found
        // as "Abdo- men" however the caption is split. The shown lines are then checked
        // separately.
        for (QLabel *label : page->findChildren<QLabel *>())
            if (label->text().replace(u'\n', u' ') == QLatin1String(c.caption))
                caption = label;
        ASSERT_NE(caption, nullptr) << c.caption;
        EXPECT_FALSE(caption->isHidden()) << c.caption;
        EXPECT_EQ(testsupport::shownLines(caption), c.lines) << c.caption;
    }
}

} // namespace
