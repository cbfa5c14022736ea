// The command buttons, the search buttons and the F6/F7 gates: rights, closed account,
// clearance, final notice, the cash rules of inpatients and outpatients, the setup switches,
// what each opens (fake hooks) with its charge-window setup, Send Clearance, the diet re-read,
// the inert button 8, and Back to Patient List saving the orders.
#include "core/frmMessage.h"
#include "save_orders_fixture.h"
#include "workspace/frmRemarks.h"

#include <QTest>

using workspace::ChargeWindowSetup;
using workspace::frmFinal;

namespace {

// Fixture for pressing the workspace's buttons and keys without opening real windows. SetUp
// replaces the hooks behind them with fakes that append a short label to `opened`, so a test
// proves which window would have opened, and that a refused press opened none, by comparing that
// list. The three charge-type hooks also keep the setup they were handed.
class CommandButtonsTest : public SaveOrdersTest
{
protected:
    void SetUp() override
    {
        // The base must run first: the rights, the hook fakes and the inserted rows below all
        // build on the station and database it prepares. It also leaves `ws` open, so a test can
        // press buttons without opening a patient itself.
        SaveOrdersTest::SetUp();
        // A right counts when its number follows a bar in this string. With this set the buttons,
        // keys and searches under test get past their right check, so a refusal in the case tables
        // comes from a later gate.
        rights(QStringLiteral("|1|3|4|5|6|9"));
        // The fakes capture this fixture, so they may only be called while the test object lives.
        // A test that needs the dialog to do something, as the diet test does, overwrites a single
        // hook after this setup.
        workspace::WorkspaceHooks &h = workspace::hooks();
        h.showPharmacyRequest = [this](const QString &revenue) {
            opened << "menu " + revenue;
        };
        h.showPHEntry = [this] {
            opened << "PH entry";
        };
        h.showCSREntry = [this] {
            opened << "CS entry";
        };
        h.showPostDiet = [this] {
            opened << "diet";
        };
        h.showDischargeMenu = [this] {
            opened << "room transfer";
        };
        h.showHBPS = [this] {
            opened << "discharge order";
        };
        h.showRequestEntry = [this](const QString &caption, const QString &dept) {
            opened << caption + " " + dept;
        };
        // Charge, cash and clinical windows take a ChargeWindowSetup, so these three go through
        // record() to keep its contents as well as the label.
        h.showCharge = [this](const ChargeWindowSetup &s) {
            record("charge", s);
        };
        h.showCashAssessment = [this](const ChargeWindowSetup &s) {
            record("cash", s);
        };
        h.showAssessmentClinical = [this](const ChargeWindowSetup &s) {
            record("clinical", s);
        };
        // Rows for station DR, told apart by Clinical. Post Charges must offer the two with 0 (DR
        // and MS) and Clinical Assessment the one with 1 (LB), so dropping the filter in either
        // window would show up in its department list.
        for (const auto &[revenue, name, clinical] :
             {std::tuple {"DR", "DELIVERY ROOM FEES", 0}, std::tuple {"MS", "MEDICAL SUPPLIES", 0},
              std::tuple {"LB", "LABORATORY", 1}})
            fixture.insert("STATION..tbNurseChargingDepartment",
                           {{"StationID", "DR"},
                            {"RevenueID", revenue},
                            {"ItemName", name},
                            {"Clinical", clinical}});
    }

    // Notes the label and keeps the setup. Each call overwrites `lastSetup`, so a test that
    // presses two charge buttons has to check the first setup before the second press.
    void record(const QString &what, const ChargeWindowSetup &setup)
    {
        opened << what;
        lastSetup = setup;
    }

    // Puts rights, settings and patient flags back to one baseline, so that cases sharing a test's
    // database don't leak into each other. It leaves the open window alone; the callers reopen the
    // patient afterwards.
    void resetCase()
    {
        opened.clear();
        rights(QStringLiteral("|1|3|4|5|6|9"));
        settings({}, {}, {});
        // These tables hold the rows that block a press, such as clearances and discharge notices.
        // They are emptied whole, because a row left by one case would refuse the next.
        for (const char *table : {"STATION..tbNurseDepartmentClearance",
                                  "STATION..TBNURSEDISCHARGENOTICE", "STATION..tbNurseLogBook"})
            fixture.connection().execute(QStringLiteral("DELETE FROM %1").arg(table));
        // The baseline allows pharmacy, supplies and laboratory on account, but OKeyDR = 0 puts DR
        // charges on cash basis. That is why the cash cases for inpatients need no arranging and
        // the chargeable ones must set OKeyDR to 1.
        fixture.connection().execute(
            "UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = 1, OkeyCS = 1, OkeyLab = 1, OKeyDR = 0, "
            "PatientsMed = 0");
        fixture.connection().execute("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL");
        // RateType 'B' is a charge visit and 'A' a cash visit. Outpatient cases therefore start as
        // charge visits and switch to 'A' where they need cash.
        fixture.connection().execute("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'B', "
                                     "BillingDate = NULL");
    }

    // Records a clearance of patient `id` by one department. The gates look for their own
    // department code: "PH" stops the pharmacy, "XR" the X-ray search, "DR" Post Charges.
    void cleared(const char *id, const char *dept)
    {
        fixture.insert("STATION..tbNurseDepartmentClearance",
                       {{"IDNum", id},
                        {"DepartmentID", dept},
                        {"ClearDate", QDateTime(QDate(2024, 3, 9), QTime(9, 0))}});
    }

    void sql(const QString &statement) { fixture.connection().execute(statement); }

    // Closes by setting BillingDate, on all rows of tbPatient but not on tbOutPatient. It
    // therefore suits inpatient cases only, and resetCase() undoes it by setting the date back to
    // NULL.
    void closeAccount()
    {
        fixture.connection().execute("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ?",
                                     {QDateTime(QDate(2024, 3, 9), QTime(11, 0))});
    }

    // Labels in the order the hooks were called. They pile up until a test or resetCase() clears
    // them, so a later check in the same test must list the earlier labels too.
    QStringList opened;
    ChargeWindowSetup lastSetup;
};

// Shared by the pharmacy button, F7 and Post Charges. F6 words its closed-account box differently,
// so its case spells out its own text. Boxes are compared whole, down to spaces and line breaks.
const QString closedAccount = "The patient's account has already been closed. \r\n\r\nIf you have "
                              "transactions to make, please notify the Billing staff immediately "
                              "for further instructions.";

// One row of a gate table: the patient to open, what to change in the database or settings, the
// press, and the boxes and windows that must result. `arrange` may be empty and is tested before
// it is called; `press` is called unchecked and must be set. The length of `texts` also decides
// how many box answers are scripted.
struct GateCase
{
    const char *name;
    bool outpatient;
    std::function<void()> arrange;
    std::function<void(frmFinal &)> press;
    QStringList texts; // the boxes shown, in order
    QStringList opened;
};

// Calls the click handler directly with the button's index, so the result doesn't depend on the
// state of the button widget.
void press(frmFinal &w, int index)
{
    w.cmdNextPatient_Click(index);
}

// Right "2" is granted alone because none of buttons 1 to 7 accepts it, so each of them must
// refuse. Exactly one box per press shows that the right is tested before the other gates get to
// speak.
TEST_F(CommandButtonsTest, EveryButtonChecksItsRightFirst)
{
    rights(QStringLiteral("|2"));
    const std::pair<int, QString> refusals[] = {
        {1, "Sorry, you don't have access right to request medicines!"},
        {2, "Sorry, you don't have access right to Request Central Supplies!"},
        {3, "Sorry, you don't have access right to Post New Diet!"},
        {4, "Sorry, you don't have access right to Discharge and Transfer Room of Patient!"},
        {5, "Sorry, you don't have access right to Post Charges!"},
        {6, "Sorry, you don't have access right to Send Clearance/Discharge Order!"},
        {7, "Sorry, you don't have access right for Assessment Entry!"},
    };
    for (const auto &[index, text] : refusals) {
        SCOPED_TRACE(index);
        // A new script per press, so that texts() holds the boxes of this button alone.
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        ws->cmdNextPatient_Click(index);
        // Stops the test on a mismatch, since the two checks below read the first box and would
        // run off an empty list if none had been shown.
        ASSERT_EQ(shown.texts(), QStringList {text});
        EXPECT_EQ(shown.shown()[0].style, widgets::vbInformation);
        EXPECT_EQ(shown.shown()[0].title, "Notification");
    }
    // A key never bypasses a button's right.
    widgets::MsgBoxScript keys;
    // One answer for each of the three presses below: F6, F7 and the laboratory search.
    keys.answer(widgets::vbOK).answer(widgets::vbOK).answer(widgets::vbOK);
    QTest::keyClick(ws, Qt::Key_F6);
    QTest::keyClick(ws, Qt::Key_F7);
    ws->cmdLabMore->click();
    EXPECT_EQ(keys.texts(),
              (QStringList {"Sorry, you don't have access right to request medicines!",
                            "Sorry, you don't have access right to Request Central Supplies!",
                            "Sorry, you don't have access right to Request Laboratory Exams!"}));
    EXPECT_TRUE(opened.isEmpty());
    // Clinical Assessment asks no right; button 8 does nothing at all.
    ws->cmdNextPatient_Click(8);
    EXPECT_TRUE(opened.isEmpty());
    ws->cmdNextPatient_Click(9);
    EXPECT_EQ(opened, QStringList {"clinical"});
    // Room transfer: either right "4" or "5" will do.
    for (const char *r : {"|4", "|5"}) {
        // The rights change while the workspace stays open, and the next press must already follow
        // them.
        rights(QString::fromLatin1(r));
        ws->cmdNextPatient_Click(4);
    }
    // "clinical" is still there from button 9, as the list isn't cleared in between.
    EXPECT_EQ(opened, (QStringList {"clinical", "room transfer", "room transfer"}));
}

TEST_F(CommandButtonsTest, GatesRunTheirChecksInOrder)
{
    const QString phCash = "The patient's account has been placed under cash basis for ( Pharmacy "
                           "Charges ) by the Billing Officer. Please advise the patient/watcher "
                           "to see the Billing staff immediately for further instructions.";
    // Not the pharmacy text with another name put in: it says "advice" and has no final full stop.
    // Keep such differences, since the comparison is exact.
    const QString csCash = "The patient's account has been placed under cash basis for ( Central "
                           "Supply Charges ) by the Billing Officer. Please advice the "
                           "patient/watcher to see the Billing staff immediately for further "
                           "instructions";
    const QString phCleared = "Patient is already cleared by (Pharmacy Department). If you have "
                              "requests to make, notify the Billing staff immediately for "
                              "further instructions.";
    const auto f6 = [](frmFinal &w) {
        QTest::keyClick(&w, Qt::Key_F6);
    };
    const auto f7 = [](frmFinal &w) {
        QTest::keyClick(&w, Qt::Key_F7);
    };
    // Makes a press for one button index. The index is captured by value because the returned
    // lambda outlives this call.
    const auto b = [](int index) {
        return [index](frmFinal &w) {
            press(w, index);
        };
    };
    // Where a case sets up two obstacles, the single expected box tells which gate runs first. A
    // box needn't mean a refusal: the own-medicine case shows its notice and still opens the menu.
    const QList<GateCase> cases = {
        {"pharmacy opens", false, {}, b(1), {}, {"menu PH"}},
        {"pharmacy closed", false, [this] { closeAccount(); }, b(1), {closedAccount}, {}},
        {"pharmacy cleared", false, [this] { cleared("A001", "PH"); }, b(1), {phCleared}, {}},
        {"pharmacy own medicine",
         false,
         [this] { sql("UPDATE PATIENT_DATA..tbPatient2 SET PatientsMed = 1"); },
         b(1),
         {"Records indicate that this Patient is under patients medicine."},
         {"menu PH"}},
        {"central supply menu ignores the account",
         false,
         [&] {
             // Closed and cleared at once, and the supplies menu still opens without a box. F7,
             // the other way to supplies, does stop at a closed account, as a later case shows.
             closeAccount();
             cleared("A001", "CS");
         },
         b(2),
         {},
         {"menu CS"}},
        {"F6 cleared before closed",
         false,
         [&] {
             // Both obstacles are present, and only the clearance box may appear, so F6 must look
             // at the clearance before the closed account.
             closeAccount();
             cleared("A001", "PH");
         },
         f6,
         {phCleared},
         {}},
        {"F6 closed",
         false,
         [this] { closeAccount(); },
         f6,
         {"The patient's account has already been closed . If you have charges to make, notify "
          "the Billing staff immediately for further instructions."},
         {}},
        {"F6 cash basis",
         false,
         [this] { sql("UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = 0"); },
         f6,
         {phCash},
         {}},
        {"F6 opens", false, {}, f6, {}, {"PH entry"}},
        {"F6 outpatient cash",
         true,
         [this] { sql("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'A'"); },
         f6,
         {phCash},
         {}},
        {"F6 outpatient cash allowed",
         true,
         [this] {
             // The same cash visit that the case above refuses. The setting alone makes the
             // difference, and PH entry opens without a box.
             sql("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'A'");
             settings({}, {}, {{"DRAllowRequestPersonalPx", "1"}});
         },
         f6,
         {},
         {"PH entry"}},
        {"CSR cash basis",
         false,
         [this] { sql("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCS = 0"); },
         f7,
         {csCash},
         {}},
        {"CSR closed", false, [this] { closeAccount(); }, f7, {closedAccount}, {}},
        {"CSR outpatient cash",
         true,
         [this] { sql("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'A'"); },
         f7,
         {csCash},
         {}},
        {"CSR outpatient charge", true, {}, f7, {}, {"CS entry"}},
        {"search opens",
         false,
         {},
         [](frmFinal &w) { w.cmdUltraMore->click(); },
         {},
         {"Ultrasound Request Entry US"}},
        {"search cleared",
         false,
         [this] { cleared("A001", "XR"); },
         [](frmFinal &w) { w.cmdXrayMore->click(); },
         {"Patient is already cleared by (Xray Department). If you have requests to make, notify "
          "the Billing staff immediately for further instructions."},
         {}},
        {"search final notice",
         false,
         [this] {
             // Needs both parts: the setting that forbids requests after a final notice, and a
             // notice with status 'F' for this admission.
             settings({}, {{"NoRequestingAfterFinalNotice", 1}}, {});
             fixture.insert("STATION..TBNURSEDISCHARGENOTICE",
                            {{"IDNUM", "A001"}, {"RECORDSTATUS", "F"}});
         },
         [](frmFinal &w) { w.cmdLabMore->click(); },
         {"Final discharge order was already sent for DELA CRUZ, MARIA SANTOS.\r\n\r\nYou have "
          "to revoke the discharge order to send additional requests."},
         {}},
        {"search cash basis",
         false,
         [this] { sql("UPDATE PATIENT_DATA..tbPatient2 SET OkeyLab = 0"); },
         [](frmFinal &w) { w.cmdLabMore->click(); },
         {"The patient's account has been placed under cash basis for ( Laboratory Charges ) by "
          "the Billing Officer. Please advise the patient/watcher to see the Billing staff "
          "immediately for further instructions"},
         {}},
        {"search outpatient passes",
         true,
         {},
         [](frmFinal &w) { w.cmdXrayMore_Click(); },
         {},
         {"Xray Request Entry XR"}},
    };
    // The order matters. The database is reset before the patient is opened, and `arrange` runs
    // after, so the gates must read accounts, clearances and settings at the press; values kept
    // from the opening would fail these cases.
    for (const GateCase &c : cases) {
        SCOPED_TRACE(c.name);
        resetCase();
        ws->unload();
        ws = c.outpatient ? &openPatient("H007", "0007B") : &openPatient("H001", "A001");
        if (c.arrange)
            c.arrange();
        widgets::MsgBoxScript shown;
        // One OK for each expected box, none for the cases that should open silently.
        for (qsizetype i = 0; i < c.texts.size(); ++i)
            shown.answer(widgets::vbOK);
        c.press(*ws);
        EXPECT_EQ(shown.texts(), c.texts);
        EXPECT_EQ(opened, c.opened);
    }
}

// Post Charges (5) and Cash Assessment (7) are opposites: for a given patient one opens and the
// other refuses. An inpatient is decided by OKeyDR, an outpatient visit by RateType. With OKeyDR
// 0, button 5 shows the cash box and 7 opens "cash"; with OKeyDR 1, 5 opens "charge" and 7
// refuses. Two settings lift one refusal each.
TEST_F(CommandButtonsTest, ChargeAndAssessmentWindowsByCashRules)
{
    const QString drCash = "The patient's account has been placed under cash basis for ( DR "
                           "Charges ) by the Billing Officer. Please advice the patient/watcher "
                           "to see the Billing staff immediately for further instructions";
    const QString notCash = "The patient's account has not been placed under cash basis \r\n for "
                            "( DR Charges ). Please use the Post Charges Option to enter charges.";
    const QString opdCash = "The patient's OPD registration is tag as OPD Cash. Please use the "
                            "Cash Assessment Entry Option to enter charges.";
    const QString opdCharge = "The patient's OPD registration is tag as OPD Charge. \r\n Please "
                              "use the Post Charges Option to enter charges.";
    const auto chargeable = [this] {
        sql("UPDATE PATIENT_DATA..tbPatient2 SET OKeyDR = 1");
    };
    const auto cashVisit = [this] {
        sql("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'A'");
    };
    const auto b = [](int index) {
        return [index](frmFinal &w) {
            press(w, index);
        };
    };
    // The closed-account case leaves OKeyDR at 0, so the cash refusal would apply as well.
    // Expecting only the closed box fixes that the account is checked before the cash basis.
    const QList<GateCase> cases = {
        {"inpatient on cash basis: no charges", false, {}, b(5), {drCash}, {}},
        {"inpatient on cash basis: assessment", false, {}, b(7), {}, {"cash"}},
        {"inpatient chargeable: charges", false, chargeable, b(5), {}, {"charge"}},
        {"inpatient chargeable: no assessment", false, chargeable, b(7), {notCash}, {}},
        {"inpatient chargeable: assessment for all",
         false,
         [&] {
             // A chargeable inpatient, whom button 7 refuses in the case above; with the setting
             // on, the assessment opens for this patient too.
             chargeable();
             settings({}, {}, {{"DREnableCashAssessmentForAll", "1"}});
         },
         b(7),
         {},
         {"cash"}},
        {"charges cleared by the station",
         false,
         [&] {
             // Made chargeable first, so that the cash basis can't be the reason for the refusal
             // and the DR clearance is the only obstacle.
             chargeable();
             cleared("A001", "DR");
         },
         b(5),
         {"Patient is already cleared by (DR Department). If you have charges to make, notify "
          "the Billing staff immediately for further instructions."},
         {}},
        {"charges closed", false, [this] { closeAccount(); }, b(5), {closedAccount}, {}},
        {"cash visit: no charges", true, cashVisit, b(5), {opdCash}, {}},
        {"cash visit: charges allowed",
         true,
         [&] {
             cashVisit();
             settings({}, {}, {{"DRAllowPostChargeCashBasisPx", "1"}});
         },
         b(5),
         {},
         {"charge"}},
        {"cash visit: assessment", true, cashVisit, b(7), {}, {"cash"}},
        {"charge visit: charges", true, {}, b(5), {}, {"charge"}},
        {"charge visit: no assessment", true, {}, b(7), {opdCharge}, {}},
    };
    for (const GateCase &c : cases) {
        SCOPED_TRACE(c.name);
        resetCase();
        ws->unload();
        ws = c.outpatient ? &openPatient("H007", "0007B") : &openPatient("H001", "A001");
        if (c.arrange)
            c.arrange();
        widgets::MsgBoxScript shown;
        for (qsizetype i = 0; i < c.texts.size(); ++i)
            shown.answer(widgets::vbOK);
        c.press(*ws);
        EXPECT_EQ(shown.texts(), c.texts);
        // The mask keeps only the icon part of the style, so the check doesn't depend on other
        // bits. The clearance box informs; the other refusals in this table warn.
        for (const widgets::ShownBox &box : shown.shown())
            EXPECT_EQ(box.style & 0x70,
                      box.text.startsWith("Patient is already cleared") ? widgets::vbInformation
                                                                        : widgets::vbExclamation);
        EXPECT_EQ(opened, c.opened);
    }
    EXPECT_TRUE(core::app().ReportPrintAllowed);
}

// Confirming an exam's remarks stores the transplant and dialysis marks on the admission; a
// visit has no record to take them, and none may appear that the cash rules would read.
TEST_F(CommandButtonsTest, RemarksLeaveTheChargeAndAssessmentAnswersAsTheyWere)
{
    const QString opdCash = "The patient's OPD registration is tag as OPD Cash. Please use the "
                            "Cash Assessment Entry Option to enter charges.";
    const QString opdCharge = "The patient's OPD registration is tag as OPD Charge. \r\n Please "
                              "use the Post Charges Option to enter charges.";
    const QString notCash = "The patient's account has not been placed under cash basis \r\n for "
                            "( DR Charges ). Please use the Post Charges Option to enter charges.";
    // `id` comes before `hospNum` here, while openPatient() takes the hospital number first. All
    // are plain strings, so swapping them would still compile.
    struct Case
    {
        const char *id, *hospNum;
        const char *arrange;
        QStringList charges, assessment; // the boxes shown, then what opened
    };
    const Case cases[] = {
        {"0007B",
         "H007",
         "UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'A'",
         {opdCash},
         {"cash"}},
        {"0007B", "H007", nullptr, {"charge"}, {opdCharge}},
        {"A001", "H001", "UPDATE PATIENT_DATA..tbPatient2 SET OKeyDR = 1", {"charge"}, {notCash}},
    };
    // Post Charges, then CASH Assessment Entry: the boxes each showed, then what opened.
    const auto answers = [this] {
        // Gives one string per button, box texts first and then labels, joined by a bar. For a
        // cash visit that is the OPD cash text for button 5 and "cash" for button 7. `opened` is
        // cleared before each press so that the strings don't mix.
        QStringList seen;
        for (int button : {5, 7}) {
            opened.clear();
            widgets::MsgBoxScript shown;
            shown.answer(widgets::vbOK);
            press(*ws, button);
            seen << QStringList(shown.texts() + opened).join('|');
        }
        return seen;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // Unlike in the gate tables, the arranging here comes before the patient is opened.
        resetCase();
        if (c.arrange)
            sql(c.arrange);
        ws->unload();
        ws = &openPatient(c.hospNum, c.id);
        const QStringList before = answers();
        // Pins the answers before the remarks are confirmed. Without it, the comparison at the end
        // would also pass if both rounds were wrong in the same way.
        ASSERT_EQ(before, QStringList({c.charges.join('|'), c.assessment.join('|')}));
        // Counts the whole table, so a row added under any patient's number is noticed.
        const int records = count("PATIENT_DATA..tbPatient2");
        // Must be queued before ask(), which returns only when its dialog has closed; the handler
        // is what presses the button that confirms it.
        modal.then([](QDialog *dialog) {
            auto *remarks = qobject_cast<workspace::frmRemarks *>(dialog);
            ASSERT_NE(remarks, nullptr);
            remarks->Command1->click();
        });
        EXPECT_FALSE(workspace::frmRemarks::ask("AU").Cancelled);
        // Nothing left pending means the dialog did appear and the handler was used.
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(count("PATIENT_DATA..tbPatient2"), records) << "no record appears";
        EXPECT_EQ(answers(), before);
    }
}

TEST_F(CommandButtonsTest, ChargeWindowsGetTheDepartmentsAndTheHeader)
{
    // With OKeyDR at 0 button 5 would show the cash box, and there would be no setup to look at.
    sql("UPDATE PATIENT_DATA..tbPatient2 SET OKeyDR = 1");
    press(*ws, 5);
    ASSERT_EQ(opened, QStringList {"charge"});
    EXPECT_EQ(lastSetup.caption, "POST CHARGES");
    EXPECT_EQ(lastSetup.deptCode, "DR");
    using Dept = std::pair<QString, QString>;
    // Pairs of RevenueID and ItemName from the rows inserted in SetUp. LB is missing because its
    // Clinical is 1.
    EXPECT_EQ(lastSetup.departments,
              (QList<Dept> {{"DR", "DELIVERY ROOM FEES"}, {"MS", "MEDICAL SUPPLIES"}}));
    // The header is compared with the workspace's own text boxes, so the charge window must show
    // the patient just as the workspace does.
    EXPECT_EQ(lastSetup.header.patientName, ws->txtPatient->text());
    EXPECT_EQ(lastSetup.header.idNum, "A001");
    EXPECT_EQ(lastSetup.header.hospNum, "H001");
    EXPECT_EQ(lastSetup.header.diet, ws->txtAdiet->text());
    EXPECT_EQ(lastSetup.header.diagnosis, ws->txtDiagnosis->text());
    // No rights at all, and button 9 must still open. From here on `lastSetup` is the clinical
    // one, which has no caption and lists only LB.
    rights(QString());
    press(*ws, 9);
    EXPECT_TRUE(lastSetup.caption.isEmpty());
    EXPECT_EQ(lastSetup.departments, (QList<Dept> {{"LB", "LABORATORY"}}));
    EXPECT_EQ(lastSetup.header.room, "DR-101");
}

TEST_F(CommandButtonsTest, SendClearanceWaitsForThePendingRequests)
{
    // An empty RecordStatus makes the request pending. The row is added after the workspace was
    // opened, so button 6 has to fetch it to refuse.
    fixture.insert("STATION..tbNurseCommunicationFile",
                   {{"RequestNum", "R1"},
                    {"IDNum", "A001"},
                    {"ItemID", "201"},
                    {"RevenueID", "XR"},
                    {"Description", "CHEST PA"},
                    {"RecordStatus", ""},
                    {"RequestDate", QDateTime(QDate(2024, 3, 9), QTime(9, 0))}});
    boxes.answer(widgets::vbOK);
    press(*ws, 6);
    EXPECT_EQ(boxes.texts(),
              QStringList {"You can`t send discharge order at this time.There are "
                           "still pending requests."});
    EXPECT_TRUE(opened.isEmpty());
    // Processed meanwhile: the list is read again first, so the order opens.
    sql("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X'");
    press(*ws, 6);
    EXPECT_EQ(opened, QStringList {"discharge order"});
    // Still the one box from the first press: the second opened the discharge order without asking
    // anything.
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(CommandButtonsTest, TheDietIsReadAgainAfterItsDialog)
{
    EXPECT_EQ(ws->txtAdiet->text(), "REGULAR DIET");
    fixture.insert("BUILD_FILE..tbCoDiet", {{"DietID", "SOFT"}, {"Diet", "SOFT DIET"}});
    // The fake does what the real dialog would, changing the patient's DietID while the hook runs.
    // The workspace must read it after the hook returns and look up the name: 'SOFT' becomes "SOFT
    // DIET".
    workspace::hooks().showPostDiet = [this] {
        sql("UPDATE PATIENT_DATA..tbPatient2 SET DietID = 'SOFT'");
    };
    press(*ws, 3);
    EXPECT_EQ(ws->txtAdiet->text(), "SOFT DIET");
    // With the patient's record gone there is no diet to read, and the box must be emptied instead
    // of keeping "SOFT DIET".
    workspace::hooks().showPostDiet = [this] {
        sql("DELETE FROM PATIENT_DATA..tbPatient2");
    };
    press(*ws, 3);
    EXPECT_TRUE(ws->txtAdiet->text().isEmpty());
}

TEST_F(CommandButtonsTest, BackToPatientListYesSavesTheOrders)
{
    order("XR", "201", "CHEST PA", " 500.00");
    // Answers the save question with its first option, which is Yes. It has to be in place before
    // cmdExit_Click(), which runs the dialogs itself.
    modal.then([](QDialog *dialog) {
        auto *message = qobject_cast<core::frmMessage *>(dialog);
        ASSERT_NE(message, nullptr);
        message->cmdOption[0]->click();
    });
    validateAs(QStringLiteral("N001"));
    confirmDoctor();
    // No to closing the window, asked after the save. The handler then returns false and the
    // workspace stays open, which lets the grid be read below.
    boxes.answer(widgets::vbNo);
    EXPECT_FALSE(ws->cmdExit_Click());
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(boxes.texts(), QStringList {"Do you want to close the current window?"});
    // The order is stored once, under the user who validated it, even though the window was not
    // closed.
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile", "ItemID = '201' AND UserID = 'N001'"), 1);
    // Only the blank entry row is left, so the saved order can't be sent a second time from the
    // grid.
    EXPECT_EQ(gridCodes(), QStringList {""});
}

} // namespace
