// The clinical assessment's save (refusals, the requesting doctor, the 14 values, the slip with
// its remark text, a failure at any write leaving nothing), the reprint and the revoke of a line.
#include "clinical_fixture.h"
#include "core/frmReportMedicationsheet.h"
#include "core/report_test_support.h"
#include "database/embedded_backend.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/system/program_files.h"
#include "support/build_paths.h"
#include "support/report_values.h"
#include "workspace/frmRequestingDoctor.h"

#include <QPushButton>
#include <QTemporaryDir>

namespace clinicaltest {
namespace {

using widgets::vbNo;
using widgets::vbOK;
using widgets::vbYes;

// Drives the clinical assessment window through saving, reprinting and revoking, and checks the
// message boxes, the grid, the slip and the stored rows. The window's handlers block on modal
// dialogs, so each test first queues the answers, in the order the dialogs will open, and only
// then calls Command1_Click(0) to save, cmdOption_Click(0) to reprint or cmdOption_Click(1) to
// revoke. What the window shows is checked inside run(), while it is open; stored rows and the
// counter, which starts at 42, are mostly checked after it closes. Lines to reprint or revoke are
// written straight into the table before the window opens.
class ClinicalSave : public ClinicalTest
{
protected:
    // Three lines: laboratory with a remark, x-ray without one, laboratory with a remark.
    void threeLines()
    {
        examLine(1, "LB", "LB101", QStringLiteral("FASTING"));
        boxes.answer(vbNo);
        examLine(2, "XR", "XR201");
        // LB103 takes two specimens, so the remarks dialog refuses OK until one is picked; row 2
        // of its list is SERUM, saved later as specimen 03. LB101 has a single specimen and needs
        // no pick.
        examLine(3, "LB", "LB103", QStringLiteral("AM"), 2);
    }

    // The slip's viewer: its 17 values, and the PDF text of the template rendered.
    void slip(QStringList &values, QString &caption, QString &text)
    {
        // The handler runs later, inside the click that opens the viewer, and fills the caller's
        // strings by reference, so these must outlive that click. The report is reached through
        // the viewer, hence everything is read from it before unload().
        modal.then([&values, &caption, &text](QDialog *dialog) {
            auto *viewer = qobject_cast<core::frmReportMedicationsheet *>(dialog);
            ASSERT_NE(viewer, nullptr) << "expected the modal slip viewer";
            caption = viewer->windowTitle();
            const report::Report &report = *viewer->CRViewer1->report();
            values << testsupport::reportTexts(report);
            // The folder and the PDF in it are deleted when the handler returns, so the text is
            // extracted here and only the string is handed out.
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("slip.pdf"));
            report.renderPdf(path);
            text = pdfText(path);
            viewer->unload();
        });
    }

    // Writes an assessment line without going through a save, which lets a test start from any
    // status; an empty status is an open line. All lines belong to admission A001 with quantity 1
    // and amount 100, and `day` is a day of March 2024, which decides their order in the list.
    void line(const char *number, const char *dept, const char *item, const char *description,
              const char *status, const char *remark, int day)
    {
        fixture.insert(QStringLiteral("STATION..tbDRAssessment"),
                       {{"AssessNum", number},
                        {"IDNum", "A001"},
                        {"HospNum", "H001"},
                        {"PatientName", "O'NEIL, ANA"},
                        {"AssessDate", QDateTime(QDate(2024, 3, day), QTime(14, 5, 9))},
                        {"RevenueID", dept},
                        {"ItemID", item},
                        {"Description", description},
                        {"Quantity", 1},
                        {"Amount", 100},
                        {"Remarks", remark},
                        {"RecordStatus", status}});
    }
    // Finds a row by item because the list is sorted by date, not by the order of insertion. The
    // search starts at 1 to pass over the heading row, so a result of 0 means the item is not
    // listed. The first match wins, so a test should use an item once.
    int listRowOf(const char *item)
    {
        for (int r = 1; r < w->mshflexList->rows(); ++r)
            if (w->mshflexList->record(r).text(QStringLiteral("ItemID")) == QLatin1String(item))
                return r;
        return 0;
    }
    // Reads the status from the table rather than from the list, so it shows what was really
    // written. It takes the first row found, which again relies on one line per item.
    QString statusOf(const char *item)
    {
        return fixture.connection()
            .open(QStringLiteral("SELECT RecordStatus FROM STATION..tbDRAssessment WHERE "
                                 "ItemID = ?"),
                  {QLatin1String(item)})
            .field(0)
            .toString();
    }
};

// The refusals build on one another in a single window: each step mends just what the step before
// was refused for, so the save gets one check further each time.
TEST_F(ClinicalSave, RefusalsComeInOrderAndWriteNothing)
{
    run([this] {
        boxes.answer(vbOK);
        w->Command1_Click(0);
        EXPECT_EQ(boxes.texts(), QStringList {"Can't save a blank charge! Please enter charges."});
        // The mask keeps only the icon bits of the box style: the buttons sit in the low four bits
        // and the default button above 0xFF. vbExclamation is 48, or 0x30.
        EXPECT_EQ(boxes.shown()[0].style & 0xF0, widgets::vbExclamation);

        // Each step has a message script of its own, so its texts() holds the boxes of that step
        // alone and not those of earlier refusals.
        widgets::MsgBoxScript blank;
        blank.answer(vbOK);
        go(1, ColDept);
        enter(QStringLiteral("LB"));
        w->Command1_Click(0);
        EXPECT_EQ(blank.texts(),
                  QStringList {"Can't save a blank data! Please enter charges first."});

        widgets::MsgBoxScript noQuantity;
        noQuantity.answer(vbOK);
        examLine(1, "LB", "LB101");
        // examLine() leaves the quantity at 1, so it is emptied directly in the grid to reach this
        // check.
        w->mshflexEntry->setTextMatrix(1, ColQty, QString());
        w->Command1_Click(0);
        EXPECT_EQ(noQuantity.texts(),
                  QStringList {"Please enter quantity to request for COMPLETE BLOOD COUNT."});

        widgets::MsgBoxScript incomplete;
        incomplete.answer(vbOK);
        // Row 1 is made whole again; otherwise its missing quantity would be refused before row 2
        // is looked at.
        w->mshflexEntry->setTextMatrix(1, ColQty, QStringLiteral("1"));
        go(2, ColDept);
        enter(QStringLiteral("MD"));
        go(2, ColItem);
        enter(QStringLiteral("D001"));
        quantity(2, "1"); // the fee stays 0
        w->Command1_Click(0);
        // The fixture stores the last name as "REYES " with a trailing blank; the message shows it
        // trimmed before the comma.
        EXPECT_EQ(incomplete.texts(),
                  QStringList {"Row 2 (REYES, JOSE) is not complete. Please complete or delete "
                               "it before saving."});
        EXPECT_EQ(incomplete.shown()[0].title, QStringLiteral("Notification"));

        // Validation refused, then No.
        widgets::MsgBoxScript refused;
        // An empty user ID from the validation brings up this question, and No ends the save with
        // the grid untouched. The fee of 500 entered next completes row 2, without which the
        // validation would not be reached.
        refused.answer(vbNo);
        go(2, ColUnitPrice);
        enter(QStringLiteral("500"));
        validateAs(QString());
        w->Command1_Click(0);
        EXPECT_EQ(refused.texts(),
                  QStringList {"You have entered invalid user information. Entered charges were "
                               "not saved! \r\nAre you sure you want to save these charges?"});
        EXPECT_EQ(refused.shown()[0].title, QStringLiteral("Confirmation"));
        EXPECT_EQ(at(2, ColAmount), QStringLiteral("500"));
    });
    // Holds for all the refusals above at once: no line was stored and no number was used up.
    EXPECT_TRUE(saved("ItemID").isEmpty());
    EXPECT_EQ(assessNum(), 42);
}

// The clinical number is refused as the cash one is: past its column before the questions, and
// a counter turned to text by another workstation while they are open, under the write lock.
TEST_F(ClinicalSave, ACounterNoNumberCanComeFromIsRefusedBeforeAndDuringTheSave)
{
    const QString fix
        = QStringLiteral(" Nothing was saved. Please notify your IT department to set "
                         "the charge slip counter.");
    // Takes a QVariant so that the same statement can store a number or a text in the counter.
    const auto setCounter = [](const QVariant &stored) {
        core::db().execute(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET AssessNum = ?"),
                           {stored});
    };
    run([&] {
        examLine(1, "LB", "LB101");
        // This value has 19 digits, so with the prefix DR the number would be 21 characters long,
        // one more than the column takes. It still fits a signed 64-bit integer, so the length is
        // what gets refused.
        setCounter(1000000000000000000LL);
        // Counted just before the click, because the window itself and the remarks dialog have
        // already been shown by now.
        const qsizetype dialogs = modal.shownDialogs().size();
        boxes.answer(vbOK);
        w->Command1_Click(0);
        EXPECT_EQ(modal.shownDialogs().size(), dialogs) << "no question was asked";
        EXPECT_EQ(boxes.texts(),
                  QStringList {QStringLiteral("The next assessment number, DR1000000000000000000, "
                                              "has more than the 20 characters an assessment "
                                              "number can have.")
                               + fix});
        EXPECT_EQ(boxes.shown()[0].style, widgets::vbCritical);

        setCounter(42);
        widgets::MsgBoxScript during;
        during.answer(vbOK);
        // Stands in for validateAs() because the counter has to change while the validation is
        // open: the check before the questions has then already passed with 42, and only the one
        // made during the save can notice "C0".
        modal.then([&](QDialog *dialog) {
            onSecondWorkstation([&] { setCounter(QStringLiteral("C0")); });
            core::app().ValidatedUserID = QStringLiteral("N101");
            core::app().ValidatedUserName = QStringLiteral("NURSE");
            static_cast<core::frmTransaction_UserValidation *>(dialog)->unload();
        });
        w->Command1_Click(0);
        // The queued validation was used, which proves that this refusal came after the questions
        // and not before them.
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(during.texts(),
                  QStringList {QStringLiteral("The charge slip counter AssessNum holds \"C0\", not "
                                              "a whole number from 0 up, so no assessment number "
                                              "can be drawn from it.")
                               + fix});
        EXPECT_EQ(at(1, ColItem), QStringLiteral("LB101")) << "the grid is kept";
    });
    EXPECT_TRUE(saved("ItemID").isEmpty());
    // Read as text, since the stored value is no number. The refused save leaves the counter as
    // the other workstation set it.
    EXPECT_EQ(fixture.connection()
                  .open(QStringLiteral("SELECT AssessNum FROM STATION..tbDRChargeSlip"))
                  .field(0)
                  .toString(),
              QStringLiteral("C0"));
}

// The stock is 2 and the entry asks for 2. Another workstation then takes 1, so the save finds 1
// left and must refuse, even with AllowZeroOnHand at 1.
TEST_F(ClinicalSave, StockTakenElsewhereSinceTheEntryIsRefusedAtTheWrite)
{
    settings({{"AllowZeroOnHand", 1}}, {}, {});
    run([this] {
        go(1, ColDept);
        enter(QStringLiteral("PH"));
        go(1, ColItem);
        enter(QStringLiteral("20001"));
        quantity(1, "2"); // all there is
        // Makes sure the entry accepted the full quantity, so that the later refusal can only come
        // from the save.
        ASSERT_EQ(at(1, ColQty), QStringLiteral("2"));
        onSecondWorkstation([] {
            core::db().execute(QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = "
                                              "OnHand - 1 WHERE ItemID = '20001'"));
        });
        boxes.answer(vbOK);
        validateAs(QStringLiteral("N101"));
        w->Command1_Click(0);
        EXPECT_EQ(boxes.texts(),
                  QStringList {"Stock of OXYTOCIN is not enough for the quantity entered. "
                               "Remaining stock is: 1"});
        EXPECT_EQ(at(1, ColQty), QStringLiteral("2")) << "the grid is kept";
    });
    EXPECT_TRUE(saved("ItemID").isEmpty());
    EXPECT_EQ(assessNum(), 42);
}

TEST_F(ClinicalSave, SavesEveryLineWithItsFourteenValuesAndPrintsTheSlip)
{
    sys::setProgramFolder(testsupport::sourceDir());
    // CSlipFormat pads the counter, so 42 becomes DR00042; tests without it get DR42. With
    // ClinAssessRequireDx on, the save also asks for the requesting doctor, which is why a dialog
    // is queued for it below.
    settings({{"IsPrintChargeSlip", 1}, {"IsShowAmount", 1}}, {},
             {{"CSlipFormat", "00000"}, {"ClinAssessRequireDx", "1"}});
    // The patient is shared application state, not part of the window's setup. Company comes back
    // as value 5 of the slip.
    core::PatientInfo &patient = core::app().CurrentPatient;
    patient.PHICMembership = QStringLiteral("MEMBER");
    patient.Company = QStringLiteral("PERSONAL");
    patient.ADMType = QStringLiteral("NEW");
    QStringList values;
    QString caption;
    QString text;
    run([&, this] {
        threeLines();
        // The save opens three dialogs in this order: requesting doctor, user validation, slip
        // viewer. The handlers must be queued in the same order, as each one expects its own kind
        // of dialog.
        modal.then([](QDialog *dialog) {
            auto *doctor = qobject_cast<workspace::frmRequestingDoctor *>(dialog);
            ASSERT_NE(doctor, nullptr) << "expected the requesting doctor";
            doctor->txtRequestingDoctor[1]->setText(QStringLiteral("D001"));
            // Setting the text from code is not typing, so the check of the doctor's code is
            // called by hand before OK.
            doctor->validateCode();
            doctor->cmdOption_Click();
        });
        validateAs(QStringLiteral("N101"));
        slip(values, caption, text);
        w->Command1_Click(0);
        // Two rows are the heading and one blank line. The list below has four: the heading and
        // the three lines just saved.
        EXPECT_EQ(w->mshflexEntry->rows(), 2) << "the grid starts again";
        EXPECT_EQ(at(1, ColNumber), QStringLiteral(" 1"));
        EXPECT_TRUE(w->txtMessage->isHidden());
        EXPECT_EQ(w->mshflexList->rows(), 4);
    });
    // The three lines share one number and one requesting doctor. The amounts are the base rates
    // of the exams (100, 500, 200), and the specimens are the only one of LB101, none for the
    // x-ray and the one picked for LB103.
    EXPECT_EQ(saved("AssessNum, IDNum, HospNum, PatientName, RevenueID, ItemID, Quantity, Amount, "
                    "UserID, RequestDocCode, Remarks, SpecimenID"),
              (QStringList {"DR00042|A001|H001|O'NEIL, ANA|LB|LB101|1|100|N101|D001|FASTING|01",
                            "DR00042|A001|H001|O'NEIL, ANA|XR|XR201|1|500|N101|D001||",
                            "DR00042|A001|H001|O'NEIL, ANA|LB|LB103|1|200|N101|D001|AM|03"}));
    // The counter moves by one for the whole save, not by one for each line.
    EXPECT_EQ(assessNum(), 43);
    EXPECT_EQ(caption, QStringLiteral("Print Assessment Slip"));
    ASSERT_EQ(values.size(), 17);
    EXPECT_EQ(values[0], QStringLiteral("DR00042"));
    EXPECT_EQ(values[3], QStringLiteral("F / 29"));
    EXPECT_EQ(values[5], QStringLiteral("PERSONAL"));
    EXPECT_EQ(values[10], QStringLiteral("DOCTOR2"));
    EXPECT_EQ(values[13], QStringLiteral("(N101) NURSE"));
    EXPECT_EQ(values[15], QStringLiteral("ORIGINAL COPY"));
    // Each remark is preceded by its department, and the x-ray line, having none, is left out. The
    // total checked below is 100 + 500 + 200 = 800.
    EXPECT_EQ(values[16], QStringLiteral("FOR LB: FASTING, FOR LB: AM"));
    for (const char *expected : {"Assessment #: DR00042", "LB101", "XR201", "TOTAL: 800.00",
                                 "FOR LB: FASTING, FOR LB: AM"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n"
                                                            << text.toStdString();
    // The program folder is process-wide, so it is put back for the tests that follow.
    sys::setProgramFolder(QString());
}

TEST_F(ClinicalSave, OxygenLinesRecordTheirReadings)
{
    settings({}, {}, {});
    run([this] {
        go(1, ColDept);
        enter(QStringLiteral("OX"));
        go(1, ColItem);
        remarks();
        enter(QStringLiteral("OX001"));
        // Both answers are queued ahead of quantity(), because entering the quantity of an oxygen
        // line is what leads to the question and then to the readings dialog.
        boxes.answer(vbYes);
        modal.then([](QDialog *dialog) {
            auto *psi = qobject_cast<charges::frmPSIReading *>(dialog);
            ASSERT_NE(psi, nullptr);
            psi->Grid->setTextMatrix(psi->SelectedRow, ColInitialPSI, QStringLiteral("1000"));
            psi->Grid->setTextMatrix(psi->SelectedRow, ColLastPSI, QStringLiteral("750"));
            psi->Grid->setTextMatrix(psi->SelectedRow, ColTank, QStringLiteral("7"));
            // The readings are put into the grid without typing, so the consumed quantity is
            // supplied by hand to match them: 1000 - 750 = 250.
            core::app().PSIConsumedQty = 250;
            psi->unload();
        });
        quantity(1, "1");
        validateAs(QStringLiteral("N101"));
        w->Command1_Click(0);
    });
    data::Recordset rs = fixture.connection().open(QStringLiteral(
        "SELECT IDNum, RefNum, ItemID, InitialR, LastR, Quantity, Amount, TankNum, UserID, "
        "StationID FROM STATION..tbDROxygenMonitoring"));
    ASSERT_FALSE(rs.eof());
    QStringList cells;
    for (int i = 0; i < 10; ++i)
        cells << rs.field(i).toString();
    // The quantity recorded is the consumed 250, not the 1 typed in the grid. The first 750 is the
    // last reading and the second is the amount, equal only by the figures chosen.
    EXPECT_EQ(cells.join(u'|'), QStringLiteral("A001|DR42|OX001|1000|750|250|750|7|N101|DR"));
}

TEST_F(ClinicalSave, AFailureAtAnyWriteLeavesNothingAndKeepsTheGrid)
{
    // One trigger for each kind of write: the counter, the assessment lines and the oxygen
    // readings. The second lets the first line in and fails on the next, since it fires once the
    // table holds a row. RAISE(ABORT) undoes only the statement that failed, so earlier writes
    // vanish only if the save rolls back its whole transaction.
    const char *triggers[] = {
        "CREATE TRIGGER STATION.injected BEFORE UPDATE ON tbDRChargeSlip BEGIN "
        "SELECT RAISE(ABORT, 'Injected failure for testing.'); END;",
        "CREATE TRIGGER STATION.injected BEFORE INSERT ON tbDRAssessment WHEN (SELECT COUNT(*) "
        "FROM STATION.tbDRAssessment) >= 1 BEGIN "
        "SELECT RAISE(ABORT, 'Injected failure for testing.'); END;",
        "CREATE TRIGGER STATION.injected BEFORE INSERT ON tbDROxygenMonitoring BEGIN "
        "SELECT RAISE(ABORT, 'Injected failure for testing.'); END;",
    };
    // The cast to a reference throws if the connection runs on another backend, so the test cannot
    // carry on without its triggers.
    auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
    for (const char *trigger : triggers) {
        backend.executeScript(QLatin1String(trigger));
        run([this, trigger] {
            go(1, ColDept);
            enter(QStringLiteral("OX"));
            go(1, ColItem);
            remarks();
            enter(QStringLiteral("OX001"));
            boxes.answer(vbYes);
            modal.then([](QDialog *dialog) {
                auto *psi = qobject_cast<charges::frmPSIReading *>(dialog);
                ASSERT_NE(psi, nullptr);
                psi->Grid->setTextMatrix(psi->SelectedRow, ColInitialPSI, QStringLiteral("900"));
                core::app().PSIConsumedQty = 100;
                psi->unload();
            });
            quantity(1, "1");
            // A second line is needed for the second trigger, which lets the first insert pass.
            examLine(2, "LB", "LB101");
            // Created after the entry, so the oxygen question stays with the earlier script and
            // this one holds only the error box.
            widgets::MsgBoxScript shown;
            shown.answer(vbOK);
            validateAs(QStringLiteral("N101"));
            w->Command1_Click(0);
            expectErrorBox(shown, QStringLiteral("Injected failure for testing."));
            EXPECT_EQ(at(2, ColItem), QStringLiteral("LB101")) << trigger;
            EXPECT_FALSE(core::app().SlipNumberDrawn);
        });
        EXPECT_TRUE(saved("ItemID").isEmpty()) << trigger;
        EXPECT_EQ(assessNum(), 42) << trigger;
        EXPECT_TRUE(fixture.connection()
                        .open(QStringLiteral("SELECT 1 FROM STATION..tbDROxygenMonitoring"))
                        .eof());
        // Every round creates a trigger of the same name, so it has to be gone before the next
        // one.
        backend.executeScript(QStringLiteral("DROP TRIGGER STATION.injected;"));
    }
}

TEST_F(ClinicalSave, WithoutSlipsReprintStaysOffAndPrintsNothing)
{
    settings({{"IsPrintChargeSlip", 0}}, {}, {});
    line("DR7", "LB", "LB101", "COMPLETE BLOOD COUNT", "", "", 1);
    run([this] {
        w->mshflexList_Click();
        EXPECT_FALSE(w->cmdOption[0]->isEnabled());
        EXPECT_TRUE(w->cmdOption[1]->isEnabled());
        validateAs(QStringLiteral("N101"));
        // The handler is called directly, as the button itself is disabled. This shows that the
        // handler too opens no viewer when slips are off.
        w->cmdOption_Click(0); // validated, then no viewer
        EXPECT_EQ(modal.pending(), 0);
    });
    // The two dialogs are the assessment window and the validation; a viewer would have made
    // three.
    EXPECT_EQ(modal.shownDialogs().size(), 2);
}

TEST_F(ClinicalSave, ReprintNamesEveryLineOfItsNumberAndRevokeActsOnOneOpenLine)
{
    sys::setProgramFolder(testsupport::sourceDir());
    settings({{"IsPrintChargeSlip", 1}, {"IsShowAmount", 0}}, {}, {});
    // DR7 has an open, a revoked and a given line, and DR8 one open line a day later. Together
    // they show what goes by the number (the reprint) and what by the single line (the revoke).
    line("DR7", "LB", "LB101", "COMPLETE BLOOD COUNT", "", "FASTING", 1);
    line("DR7", "XR", "XR201", "CHEST PA", "REVOKED", "", 1);
    line("DR7", "LB", "LB103", "BLOOD TYPING", "Given", "AM", 1);
    line("DR8", "CT", "CT401", "CT SCAN OF THE HEAD", "", "", 2);
    QStringList values;
    QString caption;
    QString text;
    run([&, this] {
        EXPECT_EQ(w->mshflexList->rows(), 5);
        EXPECT_EQ(w->mshflexList->colWidth(5), 0) << "amounts hidden";
        w->mshflexList_Click();
        EXPECT_TRUE(w->cmdOption[0]->isEnabled());

        // Reprint: refused on a revoked line, any other line prints its whole number.
        w->mshflexList->setRow(listRowOf("XR201"));
        boxes.answer(vbOK);
        w->cmdOption_Click(0);
        EXPECT_EQ(boxes.texts(),
                  QStringList {"Can't reprint this asssessment! It is already "
                               "been REVOKED."});
        w->mshflexList->setRow(listRowOf("LB103"));
        validateAs(QStringLiteral("N102"));
        slip(values, caption, text);
        w->cmdOption_Click(0);

        // Revoke: given and revoked lines refused, no right refused, then the open line.
        struct Case
        {
            const char *item, *text;
        };
        // No validation is queued here: a status already known from the list is refused before any
        // question is asked or a user is validated.
        for (const Case &c : {Case {"LB103",
                                    "Can't revoke this Assessment! It is already been "
                                    "PROCESSED BY the CASHIER."},
                              Case {"XR201",
                                    "Can't revoke this asssessment! It is already been "
                                    "REVOKED."}}) {
            widgets::MsgBoxScript shown;
            shown.answer(vbOK);
            w->mshflexList->setRow(listRowOf(c.item));
            w->cmdOption_Click(1);
            EXPECT_EQ(shown.texts(), QStringList {QLatin1String(c.text)});
            EXPECT_EQ(shown.shown()[0].style & 0xF0, widgets::vbExclamation);
        }
        widgets::MsgBoxScript noRight;
        // Yes answers the question and OK the refusal, with the validation between them. N102 is
        // accepted as a user, and could reprint above, but has no right to revoke.
        noRight.answer(vbYes).answer(vbOK);
        w->mshflexList->setRow(listRowOf("LB101"));
        validateAs(QStringLiteral("N102"));
        w->cmdOption_Click(1);
        EXPECT_EQ(noRight.texts(),
                  (QStringList {"Are you sure you want to revoke COMPLETE BLOOD COUNT?",
                                "Sorry, you don't have access right to revoke Assessment(s)!"}));
        EXPECT_EQ(statusOf("LB101"), QString());

        widgets::MsgBoxScript yes;
        yes.answer(vbYes);
        w->mshflexList->setRow(listRowOf("LB101"));
        validateAs(QStringLiteral("N101"));
        w->cmdOption_Click(1);
        EXPECT_EQ(statusOf("LB101"), QStringLiteral("REVOKED"));
        EXPECT_EQ(statusOf("CT401"), QString()) << "one line, not the whole number";
        EXPECT_FALSE(w->cmdOption[1]->isEnabled());

        // Paid at the cashier after the list was loaded: refused, shown as it now stands.
        fixture.connection().execute(QStringLiteral(
            "UPDATE STATION..tbDRAssessment SET RecordStatus = 'Given' WHERE ItemID = 'CT401'"));
        // The list still shows CT401 as open, so the question and the validation go ahead. The
        // refusal has to come from the status in the table at the time of the write, after which
        // the list row is brought up to date.
        widgets::MsgBoxScript late;
        late.answer(vbYes).answer(vbOK);
        w->mshflexList->setRow(listRowOf("CT401"));
        validateAs(QStringLiteral("N101"));
        w->cmdOption_Click(1);
        EXPECT_EQ(late.texts(),
                  (QStringList {"Are you sure you want to revoke CT SCAN OF THE HEAD?",
                                "Can't revoke this Assessment! It is already been PROCESSED BY "
                                "the CASHIER."}));
        EXPECT_EQ(w->mshflexList->record(listRowOf("CT401")).text(QStringLiteral("STATUS")),
                  QStringLiteral("Given"));
    });
    EXPECT_EQ(caption, QStringLiteral("Reprint Assessment Slip"));
    ASSERT_EQ(values.size(), 17);
    EXPECT_EQ(values[0], QStringLiteral("DR7"));
    // The time stored with the line, 14:05:09 on March 1, and not the time of the reprint.
    EXPECT_EQ(values[8], QStringLiteral("03/01/2024 02:05:09 PM"));
    EXPECT_EQ(values[13], QStringLiteral("(N102) NURSE"));
    EXPECT_EQ(values[15], QStringLiteral("REPRINTED COPY"));
    // Newest line first, as the list shows them; the line without a remark adds no bare "FOR XR: ".
    EXPECT_EQ(values[16], QStringLiteral("FOR LB: AM, FOR LB: FASTING"));
    // The slip lists and totals only what is still payable.
    EXPECT_TRUE(text.contains(u"TOTAL: 200.00")) << text.toStdString();
    // The given line stays on the slip, and 200 is the two lines of DR7 that were not revoked, at
    // 100 each. LB101 counts among them because the slip was printed before it was revoked.
    EXPECT_TRUE(text.contains(u"BLOOD TYPING"));
    EXPECT_FALSE(text.contains(u"CHEST PA")) << "the revoked line";
    // validateAs() fills in the reason only when the validation dialog has PostOrCancel at 1, so
    // finding it here also shows that the revoke opened the dialog in that mode.
    data::Recordset revoked = fixture.connection().open(
        QStringLiteral("SELECT RevokedBy, RevokeReason FROM STATION..tbDRAssessment "
                       "WHERE ItemID = 'LB101'"));
    EXPECT_EQ(revoked.field(0).toString() + u'|' + revoked.field(1).toString(),
              QStringLiteral("N101|WRONG PATIENT"));
    sys::setProgramFolder(QString());
}

} // namespace
} // namespace clinicaltest
