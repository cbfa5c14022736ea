// The surgical record's command buttons: sign-offs of the roles against the stored record, the
// signature gate and the printed forms with their station-log rows, close and reset; and the
// three forms rendered from a fixture record.
#include "core/frmReportMedicationsheet.h"
#include "core/report_runner.h"
#include "core/report_test_support.h"
#include "or_record_fixture.h"
#include "platform/report/report.h"
#include "platform/system/program_files.h"
#include "support/build_paths.h"
#include "support/report_values.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using or_record::frmSurgicalMemo;

namespace {

// Fixture behind the tests of the memo's command buttons. A test stores a record with savedRecord
// (or none, for a new memo), opens the memo through withMemoScript, queues the answers for the
// coming dialogs and clicks. It then compares the messages, the button colours and the rows in
// tbDRChart and tbStationLogs. The answers have to be queued before the click, since a modal
// dialog keeps the click from returning until it is closed.
class Commands : public OrRecordTest
{
protected:
    // The base set-up comes first because the rights, the doctor and the images are all written
    // through what it prepares. N101 and N102 get different rights on purpose: the reset test
    // expects the first to be let through and the second to be turned away.
    void SetUp() override
    {
        OrRecordTest::SetUp();
        grantRights(QStringLiteral("N101"), QStringLiteral("|36|37"));
        grantRights(QStringLiteral("N102"), QStringLiteral("|1|3"));
        ward.doctor(QStringLiteral("D03"), QStringLiteral("LUNA"), QStringLiteral("ANTONIO"),
                    {{"UserID", "DOC3"}});
        // The images are keyed by user id, so the surgeon D01 appears here as DOC1. N011 is left
        // out so that a rightful scrub nurse still fails for want of an image; adding her here
        // would break that sign-off case.
        for (const char *id : {"DOC1", "DOC3", "N010"})
            fixture.insert(QStringLiteral("BUILD_FILE..tbDBImage"),
                           {{"TableName", "tbCoDoctor"},
                            {"FieldName", "Signature"},
                            {"IDKey", id},
                            {"Image", QByteArray("img")}});
    }

    // Stores a record with a full team and returns its number. Entries in `more` replace defaults
    // with the same key and add the others, so a test names only what differs.
    QString savedRecord(const QVariantMap &more = {})
    {
        QVariantMap row {{"SurgeonID1", "D01"},     {"SurgeonID2", "D02"}, {"AnestheID", "D03"},
                         {"CnurseID1", "N010"},     {"SnurseID1", "N011"}, {"PHICCODE", "59514"},
                         {"Remarks", "UNEVENTFUL"}, {"prod", "G1P0 CPD"}};
        row.insert(more);
        // The selected number is application-wide state, and a memo opened afterwards works on
        // this record. A test that wants a new, unsaved memo has to open it before calling this.
        core::app().SelectedRecordNum = addRecord(row);
        return core::app().SelectedRecordNum;
    }

    int logRows(const QString &where = QString())
    {
        return fixture.count(QStringLiteral("STATION..tbStationLogs"), where);
    }

    // Queues a step that runs when the viewer opens, long after this function has returned. The
    // lambda therefore holds copies of its arguments, and the list behind `values` must outlive
    // the click. A dialog of another type fails the assertion, which leaves only the lambda, so
    // this step does not close that dialog.
    static void closeViewer(widgets::ModalScript &script, const QString &caption,
                            QStringList *values = nullptr, std::function<void()> check = {})
    {
        script.then([caption, values, check](QDialog *dialog) {
            auto *viewer = qobject_cast<core::frmReportMedicationsheet *>(dialog);
            ASSERT_NE(viewer, nullptr) << "expected the report viewer";
            EXPECT_EQ(viewer->windowTitle(), caption);
            if (values) {
                // Read while the viewer is open, when CurrentReport is the form on show. The
                // form's name goes first and its values follow, for example
                // SurgicalMemorandum.RPT, A001 and the record number.
                const report::Report &form = *core::app().CurrentReport;
                *values << form.name() << testsupport::reportTexts(form);
            }
            // Runs before the close, so a check that counts log rows sees the state while the form
            // is still on screen.
            if (check)
                check();
            viewer->close();
        });
    }
};

// All cases work on one stored record, so their order matters: the refusals run first against an
// unsigned record, then three roles sign. The button indexes used are 0 surgeon, 1 assistant, 3
// anesthesiologist, 6 circulating nurse and 8 scrub nurse.
TEST_F(Commands, SignOffsPerRole)
{
    settings(QStringLiteral("DEMO"), {"ORShowSignature"});
    const QString number = savedRecord();
    struct Case
    {
        const char *name;
        int button;
        QString user;
        QString message;
        int icon;
        const char *signedWhere; // "" when nothing may be written
    };
    const int info = widgets::vbInformation;
    const int error = widgets::vbCritical;
    // DOC3 belongs to D03, the record's anesthesiologist, so the same user is refused at button 0
    // and accepted at button 3. N011 is the record's scrub nurse and gets past the signatory
    // check, stopping only at the missing image. The lower-case n010 shows that nurse ids are
    // compared with regard to case.
    const Case cases[] = {
        {.name = "validation closed",
         .button = 0,
         .user = "",
         .message = "Saving Failed!",
         .icon = info,
         .signedWhere = ""},
        {.name = "another doctor",
         .button = 0,
         .user = "DOC3",
         .message = "Sorry, you are not a valid signatory for surgeon.",
         .icon = error,
         .signedWhere = ""},
        {.name = "a doctor for a nurse",
         .button = 6,
         .user = "DOC1",
         .message = "Sorry, you are not a valid signatory for Circulating nurse.",
         .icon = error,
         .signedWhere = ""},
        {.name = "a nurse's id in other case",
         .button = 6,
         .user = "n010",
         .message = "Sorry, you are not a valid signatory for Circulating nurse.",
         .icon = error,
         .signedWhere = ""},
        {.name = "no signature image",
         .button = 8,
         .user = "N011",
         .message = "No electronic signature. Please contact IT department.",
         .icon = error,
         .signedWhere = ""},
        {.name = "assistant without a user account",
         .button = 1,
         .user = "DOC1",
         .message = "Sorry, you are not a valid signatory for Surgical Assistant.",
         .icon = error,
         .signedWhere = ""},
        {.name = "surgeon",
         .button = 0,
         .user = "DOC1",
         .message = "Successfully Saved!",
         .icon = info,
         .signedWhere = "SurgeonSignID = 'DOC1' AND SurgeonDateSign IS NOT NULL"},
        {.name = "anesthesiologist",
         .button = 3,
         .user = "DOC3",
         .message = "Successfully Saved!",
         .icon = info,
         .signedWhere = "AnestSignID = 'DOC3' AND AnesDateSign IS NOT NULL"},
        {.name = "circulating nurse",
         .button = 6,
         .user = "N010",
         .message = "Successfully Saved!",
         .icon = info,
         .signedWhere = "CNurseSignID = 'N010' AND CnurseDateSign IS NOT NULL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        withMemoScript([&](frmSurgicalMemo &w, widgets::ModalScript &script) {
            // Taken before the click because a refusal must leave the colour as it was, whatever
            // it was.
            const quint32 before = or_record::backColour(w.cmdSignature[c.button]);
            answerValidation(script, c.user);
            // A script of its own for each case, so the count of one and index 0 below refer to
            // this case's message alone.
            widgets::MsgBoxScript shown;
            shown.answer(widgets::vbOK);
            w.cmdSignature[c.button]->click();
            // Guards the index access that follows. A failure leaves only the lambda; the database
            // check after it still runs for the case.
            ASSERT_EQ(shown.shown().size(), 1);
            EXPECT_EQ(shown.shown()[0].text, c.message);
            EXPECT_EQ(shown.shown()[0].style, c.icon);
            EXPECT_EQ(shown.shown()[0].title, QStringLiteral("Notification"));
            const bool signs = *c.signedWhere != 0;
            // A successful sign-off must recolour the button at once, without the memo being
            // reopened.
            EXPECT_EQ(or_record::backColour(w.cmdSignature[c.button]),
                      signs ? or_record::signedColour : before);
        });
        if (*c.signedWhere) {
            EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChart"),
                                    QString::fromLatin1(c.signedWhere)),
                      1);
        }
    }
    // The assistant and the scrub nurse were both refused above, so their columns must still be
    // null after the other three roles have signed the same row.
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbDRChart"),
                            QStringLiteral("ASurgeonSignID IS NULL AND SNurseSignID IS NULL")),
              1);
    EXPECT_EQ(logRows(), 0);
    Q_UNUSED(number)
}

TEST_F(Commands, ATypedUnsavedCodeAndAVanishedRecordSignNothing)
{
    settings(QStringLiteral("DEMO"), {"ORShowSignature"});
    savedRecord();
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        // DOC3 is the user of D03 and would match the typed code, but the stored row still names
        // D01. The refusal proves that the check goes by the record and not by the field.
        w.txtSurgeon[0]->setText(QStringLiteral("D03")); // typed, not saved
        answerValidation(script, QStringLiteral("DOC3"));
        boxes.answer(widgets::vbOK);
        w.cmdSignature[0]->click();
        EXPECT_EQ(boxes.texts().last(),
                  QStringLiteral("Sorry, you are not a valid signatory for surgeon."));

        // Empties the table under the open memo. DOC1 is the rightful surgeon, so the only thing
        // left to stop the sign-off is the missing row.
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRChart"));
        answerValidation(script, QStringLiteral("DOC1"));
        boxes.answer(widgets::vbOK);
        w.cmdSignature[0]->click();
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Sorry, no clinical operation record."));
        EXPECT_EQ(or_record::backColour(w.cmdSignature[0]), or_record::unsignedColour);
    });
    EXPECT_EQ(logRows(), 0);
}

TEST_F(Commands, TheSignatureGateComesFirstInItsOrder)
{
    settings(QStringLiteral("DEMO"), {"ORShowSignature"});
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &) {
        boxes.answer(widgets::vbOK);
        w.cmdOption[2]->click();
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Surgeon Signature is Required"))
            << "a new record: the gate before the record check";
    });
    // Everyone but the assistant has signed. D02 is still named as assistant, so that signature is
    // the one the gate has to miss.
    savedRecord({{"SurgeonSignID", "DOC1"},
                 {"AnestSignID", "DOC3"},
                 {"CNurseSignID", "N010"},
                 {"SNurseSignID", "N011"}});
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &) {
        ASSERT_FALSE(w.lblInfo[1]->text().isEmpty()) << "an assistant is named";
        boxes.answer(widgets::vbOK);
        w.cmdOption[2]->click();
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Surgical Assistant Signature is Required"));
        // Only the colours change here; the stored row keeps its signatures. The message still
        // moves from the assistant to the surgeon, so the gate goes by the button colours. With
        // surgeon, anesthesiologist and assistant all unsigned, the surgeon is the one reported.
        or_record::setBackColour(w.cmdSignature[0], or_record::unsignedColour);
        or_record::setBackColour(w.cmdSignature[3], or_record::unsignedColour);
        boxes.answer(widgets::vbOK);
        w.cmdOption[2]->click();
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Surgeon Signature is Required"));
        EXPECT_EQ(boxes.shown().last().style, widgets::vbInformation);
    });
    EXPECT_EQ(logRows(), 0);
}

TEST_F(Commands, PrintShowsEachFormAndLogsItAfterItsViewerCloses)
{
    settings(QStringLiteral("DEMO"));
    // A process-wide setting, which is why the test puts it back to empty at its end; otherwise
    // later tests would run with this folder.
    sys::setProgramFolder(testsupport::sourceDir());
    // Listing OR01 here is what brings up the post partum form after the memorandum. DR05, entered
    // further down, is not listed and gets the memorandum alone.
    fixture.insert(QStringLiteral("STATION..tbIsCesareanPRC"), {{"PrcID", "OR01"}});
    const QString number = savedRecord();
    QStringList memo, postpartum;
    withMemoScript([&](frmSurgicalMemo &w, widgets::ModalScript &script) {
        // The two checks pin the moment of logging: no row while the first viewer is open, one row
        // while the second is. Each row is thus written after its own viewer closes and before the
        // next form opens.
        closeViewer(script, QStringLiteral("SURGICAL MEMORANDUM"), &memo,
                    [this] { EXPECT_EQ(logRows(), 0); });
        closeViewer(script, QStringLiteral("POST PARTUM FORM"), &postpartum,
                    [this] { EXPECT_EQ(logRows(), 1); });
        w.cmdOption[2]->click();
        EXPECT_TRUE(w.isVisible()) << "stays open";
        // Another procedure: the memorandum alone.
        w.txtOPerformed->setText(QStringLiteral("DR05"));
        closeViewer(script, QStringLiteral("SURGICAL MEMORANDUM"));
        w.cmdOption[2]->click();
    });
    EXPECT_EQ(memo, (QStringList {"SurgicalMemorandum.RPT", "A001", number}));
    EXPECT_EQ(postpartum, (QStringList {"Postpartum.RPT", "A001", number}));
    // Two rows, one for each click on print; the post partum form was shown only on the first.
    EXPECT_EQ(logRows(QStringLiteral("Remarks = 'PRINT SURGICAL MEMORANDUM' AND Idnum = 'A001' "
                                     "AND UserID = 'N001' AND StationID = 'OR'")),
              2);
    EXPECT_EQ(logRows(QStringLiteral("Remarks = 'PRINT POST PARTUM FORM'")), 1);
    sys::setProgramFolder(QString());
}

TEST_F(Commands, AnesthesiaRecordNeedsASavedRecordButNoSignature)
{
    // The signature setting is switched on deliberately: the record saved below is unsigned, and
    // this form must print all the same.
    settings(QStringLiteral("RUPO"), {"ORShowSignature"});
    sys::setProgramFolder(testsupport::sourceDir());
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &) {
        ASSERT_FALSE(w.cmdOption[3]->isHidden());
        boxes.answer(widgets::vbOK);
        w.cmdOption[3]->click();
        EXPECT_EQ(boxes.texts(), QStringList {"Sorry, no anesthesia record to print."});
    });
    const QString number = savedRecord();
    QStringList values;
    withMemoScript([&](frmSurgicalMemo &w, widgets::ModalScript &script) {
        closeViewer(script, QStringLiteral("AnesthesiaRecord"), &values);
        w.cmdOption[3]->click();
    });
    EXPECT_EQ(values, (QStringList {"AnesthesiaRecord.RPT", "A001", number}));
    // Unlike the memorandum and the post partum form, this form leaves no station-log row.
    EXPECT_EQ(logRows(), 0);
    sys::setProgramFolder(QString());
}

TEST_F(Commands, SaveBringsUpTheSignatureButtons)
{
    // No PHIC code is entered below and the save must still succeed, hence the second key.
    settings(QStringLiteral("DEMO"), {"ORShowSignature", "ORDontRequirePHICCode"});
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        w.txtSurgeon[0]->setText(QStringLiteral("D01"));
        w.txtAnesthesiologist->setText(QStringLiteral("D03"));
        w.txtAnesthesia->setText(QStringLiteral("SPINAL"));
        w.txtCNurse[0]->setText(QStringLiteral("N010"));
        w.txtSNurse[0]->setText(QStringLiteral("N010"));
        w.cboORRoom->setEditText(QStringLiteral("OR ROOM 1"));
        // Each time is set one minute after the previous one, up to four minutes after the time
        // in. QTime wraps at midnight, so 23:57 plus 240 seconds would give 00:01 and put the time
        // out before the time in. The skip below avoids this: at 23:55 the last time is still
        // 23:59.
        w.dtpAnesTime->setTime(w.dtpTimeIn->time().addSecs(60));
        w.dtpCuttingTime->setTime(w.dtpTimeIn->time().addSecs(120));
        w.dtpClosingTime->setTime(w.dtpTimeIn->time().addSecs(180));
        w.dtpTimeOut->setTime(w.dtpTimeIn->time().addSecs(240));
        if (w.dtpTimeIn->time() > QTime(23, 55))
            GTEST_SKIP() << "the server clock is too close to midnight for a chain of times";
        answerValidation(script, QStringLiteral("N101"));
        boxes.answer(widgets::vbOK);
        w.cmdOption[0]->click();
        EXPECT_EQ(boxes.texts(), QStringList {"Details of operation saved."});
        // These four buttons match the four people entered above; the assistant's button stays
        // hidden because that field was left empty.
        for (int i : {0, 3, 6, 8})
            EXPECT_FALSE(w.cmdSignature[i]->isHidden()) << i;
        EXPECT_TRUE(w.cmdSignature[1]->isHidden()) << "no assistant named";
        EXPECT_TRUE(w.cmdReset->isHidden()) << "a new record resets after reopening";
    });
}

// Close asks while the memo holds a change; a memo left as it was loaded closes unasked.
TEST_F(Commands, CloseAsksWhileTheMemoHoldsAChange)
{
    settings(QStringLiteral("DEMO"));
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &) {
        // No answer is queued, as an untouched memo must close without asking.
        w.cmdOption[1]->click();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_TRUE(boxes.shown().isEmpty());
    });
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &) {
        w.txtSurgeon[0]->setText(QStringLiteral("D01"));
        // Used up in order: No keeps the memo open at the first click, Yes closes it at the
        // second.
        boxes.answer(widgets::vbNo).answer(widgets::vbYes);
        w.cmdOption[1]->click();
        EXPECT_TRUE(w.isLoaded());
        w.cmdOption[1]->click();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Are you sure to close this window?"));
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Confirmation"));
        EXPECT_EQ(boxes.shown()[0].style, widgets::vbYesNo | widgets::vbQuestion);
    });
}

// Walks through each way a reset can stop before letting one succeed. All attempts share one open
// memo, so every refusal must also leave it usable.
TEST_F(Commands, ResetAsksValidatesChecksRightDeletesLogsAndCloses)
{
    settings(QStringLiteral("DEMO"));
    const QString number = savedRecord();
    fixture.insert(QStringLiteral("STATION..tbORSpongeCount"),
                   {{"IDNum", "A001"}, {"OperatingNum", number.toInt()}, {"EntryNum", 1}});
    const QString question
        = QStringLiteral("Are you sure want to reset saved information for this operation?");
    withMemoScript([&](frmSurgicalMemo &w, widgets::ModalScript &script) {
        ASSERT_FALSE(w.cmdReset->isHidden());
        boxes.answer(widgets::vbNo);
        w.cmdReset->click();
        boxes.answer(widgets::vbYes);
        // An empty user stands for a validation that was closed. The reset then ends without a
        // message, which is why the list below holds three questions but only one refusal.
        answerValidation(script, QString());
        w.cmdReset->click();
        boxes.answer(widgets::vbYes).answer(widgets::vbOK);
        answerValidation(script, QStringLiteral("N102"));
        w.cmdReset->click();
        EXPECT_EQ(boxes.texts(),
                  (QStringList {question, question, question,
                                "Sorry, you don't have access to reset clinical operations."}));
        EXPECT_EQ(boxes.shown()[0].style, widgets::vbYesNo | widgets::vbExclamation);
        EXPECT_EQ(records(), 1);

        boxes.answer(widgets::vbYes).answer(widgets::vbOK);
        // The third argument is the reason given for the reset; it turns up in the log row as
        // "RESET OR CHART: WRONG PATIENT".
        answerValidation(script, QStringLiteral("N101"), QStringLiteral("WRONG PATIENT"));
        w.cmdReset->click();
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Information successfully reset."));
        EXPECT_FALSE(w.isLoaded());
    });
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(fixture.count(QStringLiteral("STATION..tbORSpongeCount")), 1) << "sponge rows stay";
    EXPECT_EQ(logRows(QStringLiteral("Remarks = 'RESET OR CHART: WRONG PATIENT' AND UserID = "
                                     "'N101' AND StationID = 'OR' AND Idnum = 'A001'")),
              1);
}

TEST_F(Commands, AResetOfAVanishedRecordLogsNothing)
{
    settings(QStringLiteral("DEMO"));
    savedRecord();
    withMemoScript([this](frmSurgicalMemo &w, widgets::ModalScript &script) {
        // The row disappears after the memo has loaded it. N101 has the right to reset, so the
        // missing record alone must stop it: the memo stays open and no log row claims a reset
        // that did not happen.
        fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRChart"));
        boxes.answer(widgets::vbYes).answer(widgets::vbOK);
        answerValidation(script, QStringLiteral("N101"));
        w.cmdReset->click();
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Sorry, no clinical operation record."));
        EXPECT_TRUE(w.isLoaded());
    });
    EXPECT_EQ(logRows(), 0);
}

TEST_F(Commands, TheThreeFormsRenderFromARecord)
{
    useReportDatabase(fixture);
    sys::setProgramFolder(testsupport::sourceDir());
    // Several values are stored as codes and expected as words: category 3 prints as MAJOR and
    // presentation B as BREECH. Others are joined, such as gravida 2 and para 1 into "G2 P1", or
    // code 59514 and unit 12.5 into "59514 / 12.5".
    const QString number
        = savedRecord({{"ORNumber", "OR ROOM 2"},
                       {"Category", "3"},
                       {"RVSUnit", "12.5"},
                       {"OperationDate", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
                       {"PatientIn", QDateTime(QDate(2024, 3, 5), QTime(8, 0))},
                       {"ot", "PFANNENSTIEL INCISION"},
                       {"SurgeonSignID", "DOC1"},
                       {"Gravida", "2"},
                       {"Para", "1"},
                       {"PresentationCBF", "B"},
                       {"Babyout", QDateTime(QDate(2024, 3, 5), QTime(8, 40))},
                       {"PreOPBP", "120/80"},
                       {"PostOPTO", 2},
                       {"Premedication", "NONE GIVEN"}});
    const std::pair<const char *, QStringList> forms[] = {
        {"SurgicalMemorandum.RPT",
         {"SURGICAL MEMORANDUM", "DELA CRUZ, MARIA SANTOS", "RIZAL, JOSE", "SANTOS, ANA",
          "CESAREAN SECTION", "59514 / 12.5", "MAJOR", "OR ROOM 2", "G1P0 CPD",
          "PFANNENSTIEL INCISION", "UNEVENTFUL", "03/05/2024 08:00 AM", "DOC1"}},
        {"Postpartum.RPT", {"POST PARTUM FORM", "G2 P1", "BREECH", "08:40 AM"}},
        {"AnesthesiaRecord.RPT",
         {"ANESTHESIA RECORD", "LUNA, ANTONIO", "120/80", "ICU", "NONE GIVEN"}},
    };
    for (const auto &[name, expected] : forms) {
        SCOPED_TRACE(name);
        // Opens the report directly, without memo or viewer, with the same two parameters the
        // print buttons pass: the patient's number and the record number.
        core::OpenReport(QString::fromLatin1(name), {QStringLiteral("A001"), number});
        // Every form is written to the same path, so its text has to be read before the next pass
        // replaces it.
        const QString pdf = fixture.folder() + QStringLiteral("/form.pdf");
        core::app().CurrentReport->renderPdf(pdf);
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(hospitalName)) << text.toStdString();
        // Looks for each part anywhere in the extracted text, so a change of layout passes as long
        // as the part itself stays in one piece.
        for (const QString &part : expected)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    }
    sys::setProgramFolder(QString());
}

} // namespace
